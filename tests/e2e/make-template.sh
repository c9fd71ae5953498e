#!/bin/sh
# make-template.sh TEMPLATE
# Makes the Wine prefix that every end-to-end case copies, once per build
# tree. Nothing runs in it, so a copy never meets a file that changes under
# it (the shared test prefix has files come and go). It is built aside and
# renamed, so an interrupted run leaves no half-made template behind.
set -u
template=$1
[ -f "$template/system.reg" ] && exit 0
server="$(cd "$(dirname "$0")/../../cmake" && pwd)/wine-server.sh"
rm -rf "$template.new"
sh "$server" "$template.new" start || exit 1
sh "$server" "$template.new" stop
rm -rf "$template"
mv "$template.new" "$template"
