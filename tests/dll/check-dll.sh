#!/bin/sh
# check-dll.sh OBJDUMP DLL DEF
# The DLL must be PE32 for i386, export exactly the names of the .def file
# (undecorated, nothing else) and import only system DLLs.
set -eu
objdump=$1 dll=$2 def=$3
out=$(mktemp)
trap 'rm -f "$out"' EXIT
"$objdump" -p "$dll" >"$out"
fail=0

grep -q 'file format pei-i386' "$out" || { echo "not a PE32 i386 image"; fail=1; }

expected=$(sed -n '/^EXPORTS/,$p' "$def" | sed '1d' | awk 'NF {print $1}' | sort)
# The export name table: "[ordinal] name" lines after "[Ordinal/Name Pointer] Table".
actual=$(sed -n '/\[Ordinal\/Name Pointer\] Table/,/^$/p' "$out" | sed '1d' |
    sed -n 's/^[[:space:]]*\[[[:space:]]*[0-9]*\][[:space:]]*//p' | sort)
if [ "$expected" != "$actual" ]; then
    echo "exports differ"
    echo "expected:"; echo "$expected"
    echo "actual:"; echo "$actual"
    fail=1
fi

imports=$(sed -n 's/^[[:space:]]*DLL Name: //p' "$out" | tr 'A-Z' 'a-z' | sort -u)
for dllname in $imports; do
    case "$dllname" in
    kernel32.dll | advapi32.dll | ole32.dll | msvcrt.dll) ;;
    *) echo "imports a non-system DLL: $dllname"; fail=1 ;;
    esac
done
[ -n "$imports" ] || { echo "no import table found"; fail=1; }

[ "$fail" = 0 ] && echo "exports: $(echo $actual); imports: $(echo $imports)"
exit "$fail"
