#!/bin/sh
# run-in-prefix.sh TEMPLATE PREFIXES COMMAND...
# Runs one GoogleTest case (COMMAND holds --gtest_filter=CASE, as ctest runs each discovered
# case) with WINEPREFIX=PREFIXES/CASE, a fresh copy of the prefix TEMPLATE with a wineserver,
# and so a Service Control Manager, of its own. The server is stopped and the copy deleted
# afterwards, whatever the outcome. Anything else (listing the cases) runs as it is, in the
# build tree's shared prefix.
set -u
template=$1
prefixes=$2
shift 2
case_name=
for arg in "$@"; do
    case "$arg" in
    --gtest_filter=*) case_name=${arg#--gtest_filter=} ;;
    esac
done
[ -n "$case_name" ] || exec "$@"
prefix=$prefixes/$(printf '%s' "$case_name" | tr -c 'A-Za-z0-9._-' '_')
server="$(cd "$(dirname "$0")/../../cmake" && pwd)/wine-server.sh"

cleanup() {
    sh "$server" "$prefix" stop
    rm -rf "$prefix"
}

rm -rf "$prefix"
mkdir -p "$prefixes"
cp -a "$template" "$prefix" || exit 1
trap cleanup EXIT
trap 'exit 1' HUP INT TERM
sh "$server" "$prefix" start || exit 1
WINEPREFIX="$prefix" "$@"
