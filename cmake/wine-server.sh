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
        if ! wineboot -i </dev/null >/dev/null 2>&1; then
            echo "wine-server.sh: wineboot -i failed for $prefix" >&2
            exit 1
        fi
        wineserver -w </dev/null >/dev/null 2>&1
    fi
    # Exit status 2: a server of this prefix runs already, which is as good.
    wineserver -p30 </dev/null >/dev/null 2>&1
    status=$?
    if [ "$status" -ne 0 ] && [ "$status" -ne 2 ]; then
        echo "wine-server.sh: wineserver -p30 failed (exit status $status) for $prefix" >&2
        exit 1
    fi
    if ! wine cmd /c exit </dev/null >/dev/null 2>&1; then
        echo "wine-server.sh: wine cannot run a program in $prefix" >&2
        exit 1
    fi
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
