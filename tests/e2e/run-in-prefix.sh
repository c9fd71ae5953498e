#!/bin/sh
# run-in-prefix.sh TEMPLATE PREFIX COMMAND...
# Runs COMMAND with WINEPREFIX=PREFIX, a fresh copy of the prefix TEMPLATE
# with a wineserver, and so a Service Control Manager, of its own. The server
# is stopped and the copy deleted afterwards, whatever the outcome.
set -u
template=$1
prefix=$2
shift 2
server="$(cd "$(dirname "$0")/../../cmake" && pwd)/wine-server.sh"

cleanup() {
    sh "$server" "$prefix" stop
    rm -rf "$prefix"
}

rm -rf "$prefix"
mkdir -p "$(dirname "$prefix")"
cp -a "$template" "$prefix" || exit 1
trap cleanup EXIT
trap 'exit 1' HUP INT TERM
sh "$server" "$prefix" start || exit 1
WINEPREFIX="$prefix" "$@"
