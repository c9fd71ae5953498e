#!/bin/sh
# run-consumer.sh BUILD_DIR SOURCE_DIR WORK_DIR [REQUIRED_FILE...]
# Installs the build into WORK_DIR/prefix, checks the layout, builds the
# consumer project against the installed package with mingw-w64 (GNU ld) and
# with clang for the MSVC target (lld-link), and runs its programs under Wine.
set -eu
build=$1 src=$2 work=$3
shift 3
prefix=$work/prefix
rm -rf "$work"
mkdir -p "$work"

# Stripped, as in the zip.
cmake --install "$build" --prefix "$prefix" --strip >"$work/install.log"

# Everything a caller needs is there, and nothing else (no test programs).
fail=0
for f in bin/qzamqpws.dll lib/libqzamqpws.dll.a lib/qzamqpws.lib include/qzamqpws.h \
    lib/cmake/qzamqpws/qzamqpwsConfig.cmake lib/cmake/qzamqpws/qzamqpwsConfigVersion.cmake \
    share/doc/qzamqpws/README.md share/doc/qzamqpws/CHANGELOG.md "$@"; do
    [ -f "$prefix/$f" ] || { echo "not installed: $f"; fail=1; }
done
unexpected=$(cd "$prefix" && find . -type f | sed 's|^\./||' | grep -Ev \
    '^(bin/(qzamqpws\.dll|qzamqpws\.exe|qzhostsvc\.exe)|lib/(libqzamqpws\.dll\.a|qzamqpws\.lib|cmake/qzamqpws/[^/]+\.cmake)|include/qzamqpws\.h|share/doc/qzamqpws/.+)$' ||
    true)
[ -z "$unexpected" ] || { echo "installed but not part of the package:"; echo "$unexpected"; fail=1; }
[ "$fail" = 0 ] || exit 1
echo "installed: $(cd "$prefix" && find . -type f | sed 's|^\./||' | sort | tr '\n' ' ')"

for abi in gnu msvc; do
    case "$abi" in
    gnu) toolchain=$src/../../cmake/mingw-i686.cmake ;;
    msvc) toolchain=$src/clang-msvc-i686.cmake ;;
    esac
    if ! cmake -S "$src/project" -B "$work/$abi" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_PREFIX_PATH="$prefix" >"$work/$abi.log" 2>&1 ||
        ! cmake --build "$work/$abi" >>"$work/$abi.log" 2>&1; then
        cat "$work/$abi.log"
        exit 1
    fi
done

for program in gnu/linked gnu/loaded msvc/linked msvc/loaded; do
    echo "== $program"
    "$build/qz-wine" "$work/$program.exe" </dev/null || { echo "$program failed"; fail=1; }
done
exit "$fail"
