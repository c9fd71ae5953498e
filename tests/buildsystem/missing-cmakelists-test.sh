#!/bin/sh
# missing-cmakelists-test.sh SOURCE WORK C_COMPILER CXX_COMPILER FOLDER...
# Configures a copy of the source tree once per FOLDER, with that folder's CMakeLists.txt
# removed: each configure must fail and name the folder, since a folder that silently drops
# out takes its tests with it.
set -u
src=$1 work=$2 cc=$3 cxx=$4
shift 4
tree=$work/tree
rm -rf "$work"
mkdir -p "$tree"
git -C "$src" ls-files -z --cached --others --exclude-standard |
    (cd "$src" && xargs -0 cp --parents -t "$tree" 2>/dev/null)
fail=0
for folder in "$@"; do
    lists=$tree/$folder/CMakeLists.txt
    [ -f "$lists" ] || { echo "FAIL $folder/CMakeLists.txt was not copied"; fail=1; continue; }
    mv "$lists" "$lists.aside"
    build=$work/build-$(echo "$folder" | tr / _)
    if cmake -S "$tree" -B "$build" -G Ninja -DCMAKE_C_COMPILER="$cc" -DCMAKE_CXX_COMPILER="$cxx" \
        >"$build.log" 2>&1; then
        echo "FAIL configure succeeded without $folder/CMakeLists.txt"
        fail=1
    elif grep -A2 -x " *$tree/$folder" "$build.log" |
        grep -q "does not contain a CMakeLists.txt file"; then
        echo "ok   configure fails without $folder/CMakeLists.txt"
    else
        echo "FAIL configure failed without $folder/CMakeLists.txt, but not for that:"
        cat "$build.log"
        fail=1
    fi
    mv "$lists.aside" "$lists"
done
[ "$fail" = 0 ] && rm -rf "$work"
exit "$fail"
