#!/bin/sh
# reproducible-test.sh SOURCE BUILD WORK PYTHON
# The release is the same bytes from every build of one commit: BUILD (built already) and a
# second build of the same preset in WORK/build install byte-identical trees (the DLL, the
# programs, the import libraries, everything installed), stripped or not (`--strip` without
# SOURCE_DATE_EPOCH, as the README's install command), their packages, made seconds apart,
# are byte-identical zips, and no file of either names a folder of this machine.
set -u
src=$1 build=$2 work=$3 python=$4
rm -rf "$work"
mkdir -p "$work"
fail=0

# The first package before the second build, so that the two are made well apart in time.
"$python" "$build/make-package.py" "$work/dist-a" >/dev/null || exit 1
cmake --install "$build" --prefix "$work/installed-a" >/dev/null || exit 1
env -u SOURCE_DATE_EPOCH cmake --install "$build" --prefix "$work/stripped-a" --strip >/dev/null || exit 1

# The same preset in another folder; the tests and benchmarks are not part of the release.
(cd "$src" && cmake --preset win32 -B "$work/build" -DQZ_BUILD_TESTS=OFF -DQZ_BUILD_BENCH=OFF) \
    >"$work/configure.log" 2>&1 || { cat "$work/configure.log"; exit 1; }
cmake --build "$work/build" >"$work/build.log" 2>&1 || { cat "$work/build.log"; exit 1; }
cmake --install "$work/build" --prefix "$work/installed-b" >/dev/null || exit 1
env -u SOURCE_DATE_EPOCH cmake --install "$work/build" --prefix "$work/stripped-b" --strip >/dev/null || exit 1
"$python" "$work/build/make-package.py" "$work/dist-b" >/dev/null || exit 1

for kind in installed stripped; do
    if diff -r "$work/$kind-a" "$work/$kind-b"; then
        echo "ok   two builds, $kind, give the same bytes: $(cd "$work/$kind-a" && find . -type f | wc -l) files"
    else
        echo "FAIL two builds of one commit, $kind, give different files (above)"
        fail=1
    fi
done
for file in "$work/dist-a"/*; do
    name=${file##*/}
    if cmp "$file" "$work/dist-b/$name"; then
        echo "ok   $name is the same from both builds"
    else
        echo "FAIL $name differs between the two builds"
        fail=1
    fi
done

# No folder of this machine in any installed or packaged file (unpacked).
mkdir "$work/unpacked"
"$python" -m zipfile -e "$work"/dist-a/*.zip "$work/unpacked" || fail=1
for folder in "$src" "$build" "$work"; do
    found=$(grep -rlF "$folder" "$work/installed-a" "$work/installed-b" "$work/stripped-a" "$work/unpacked")
    if [ -n "$found" ]; then
        echo "FAIL these files name $folder:"
        echo "$found" | sed 's/^/    /'
        fail=1
    fi
done
[ "$fail" = 0 ] && echo "ok   no installed or packaged file names $src or $build" && rm -rf "$work"
exit "$fail"
