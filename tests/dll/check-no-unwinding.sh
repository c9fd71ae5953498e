#!/bin/sh
# check-no-unwinding.sh OBJDUMP DLL MAP
# The DLL is built without exceptions: neither its link map nor its imports may hold any of the
# C++ runtime's exception machinery, whose per-thread state stays behind after FreeLibrary.
set -eu
objdump=$1 dll=$2 map=$3
fail=0

[ -s "$map" ] || { echo "no link map: $map"; exit 1; }
# Symbols and archive members the link took: the throw and unwind entry points, the
# personality routine and emutls (the per-thread exception state).
found=$(grep -oE '__cxa_[A-Za-z0-9_]+|_Unwind_[A-Za-z0-9_]+|__gxx_personality_[A-Za-z0-9_]+|[A-Za-z0-9_]*emutls[A-Za-z0-9_]*' "$map" |
    sort -u)
if [ -n "$found" ]; then
    echo "the link map holds the exception runtime ($(echo "$found" | wc -l) names), among them:"
    echo "$found" | head -n 12 | sed 's/^/  /'
    fail=1
fi

imports=$("$objdump" -p "$dll" | grep -oE '\b(TlsAlloc|CreateSemaphore[AW]?(Ex[AW]?)?)\b' | sort -u || true)
if [ -n "$imports" ]; then
    echo "the DLL imports the runtime's per-thread machinery:"
    echo "$imports" | sed 's/^/  /'
    fail=1
fi

[ "$fail" = 0 ] && echo "no exception runtime in $(basename "$dll")"
exit "$fail"
