#!/bin/sh
# start|stop the wineserver of one prefix. Starting first keeps the server
# (and Wine's services) from inheriting ctest's pipes, which costs seconds
# on every cold start; the prefix is made here when it does not exist yet.
set -u
prefix=$1
action=$2
export WINEPREFIX="$prefix" WINEARCH=win32 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export HOME="${HOME:-/root}"
export LC_ALL=C.UTF-8 # as in qz-wine: Wine's Unix file names in UTF-8
case "$action" in
start)
    if [ ! -f "$prefix/system.reg" ]; then
        mkdir -p "$prefix"
        wineboot -i </dev/null >/dev/null 2>&1 || exit 1
        wineserver -w </dev/null >/dev/null 2>&1
    fi
    wineserver -p30 </dev/null >/dev/null 2>&1
    wine cmd /c exit </dev/null >/dev/null 2>&1
    ;;
stop)
    wineserver -k </dev/null >/dev/null 2>&1
    wineserver -w </dev/null >/dev/null 2>&1
    exit 0
    ;;
*)
    echo "usage: $0 PREFIX start|stop" >&2
    exit 2
    ;;
esac
