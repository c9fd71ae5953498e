#!/bin/sh
# run-consumer.sh BUILD_DIR SOURCE_DIR WORK_DIR [REQUIRED_FILE...]
# Installs the build into WORK_DIR/prefix, checks the layout, builds the
# consumer project against the installed package with mingw-w64 (GNU ld, through
# a toolchain file that confines packages to its root, as the README says to
# pass qzamqpws_DIR) and with clang for the MSVC target (lld-link, found through
# CMAKE_PREFIX_PATH), and runs its programs under Wine.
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
    share/doc/qzamqpws/README.md share/doc/qzamqpws/CHANGELOG.md share/doc/qzamqpws/LICENSE "$@"; do
    [ -f "$prefix/$f" ] || { echo "not installed: $f"; fail=1; }
done
unexpected=$(cd "$prefix" && find . -type f | sed 's|^\./||' | grep -Ev \
    '^(bin/(qzamqpws\.dll|qzamqpws\.exe|qzhostsvc\.exe)|lib/(libqzamqpws\.dll\.a|qzamqpws\.lib|cmake/qzamqpws/[^/]+\.cmake)|include/qzamqpws\.h|share/doc/qzamqpws/.+)$' ||
    true)
[ -z "$unexpected" ] || { echo "installed but not part of the package:"; echo "$unexpected"; fail=1; }
# Git's own files are no part of the examples.
gitfiles=$(cd "$prefix" && find . -name '.git*')
[ -z "$gitfiles" ] || { echo "git files installed: $gitfiles"; fail=1; }
[ "$fail" = 0 ] || exit 1
echo "installed: $(cd "$prefix" && find . -type f | sed 's|^\./||' | sort | tr '\n' ' ')"

# The header alone, as every C and C++ standard a caller may use sees it, warnings as errors:
# mingw-w64 gcc and g++, and clang for the MSVC target (which defines _MSC_VER).
header="$prefix/include"
printf '#include "qzamqpws.h"\nQzStartAmqpWebServiceHostFn start_fn;\nQzIsDuplicatedWSForDebugFn check_fn;\n' >"$work/header.c"
cp "$work/header.c" "$work/header.cpp"
strict="-Wall -Wextra -pedantic -Werror -fsyntax-only -I$header"
for std in c89 c99 c11 c++98 c++11 c++17; do
    case "$std" in
    c++*) source=$work/header.cpp gcc=i686-w64-mingw32-g++-posix clang=clang++ ;;
    *) source=$work/header.c gcc=i686-w64-mingw32-gcc-posix clang=clang ;;
    esac
    # shellcheck disable=SC2086
    "$gcc" -std="$std" $strict "$source" || { echo "header: $gcc -std=$std fails"; fail=1; }
    # shellcheck disable=SC2086
    "$clang" --target=i686-pc-windows-msvc -std="$std" $strict "$source" ||
        { echo "header: clang (MSVC target) -std=$std fails"; fail=1; }
done
[ "$fail" = 0 ] || exit 1
echo "header: clean as C89, C99, C11, C++98, C++11 and C++17 (gcc and clang for MSVC)"

# A 64-bit consumer is stopped with the reason, by the header and by the package.
if i686-w64-mingw32-gcc-posix -D_WIN64 -I"$header" -fsyntax-only "$work/header.c" 2>"$work/win64.log"; then
    echo "header: accepted in a 64-bit build"
    fail=1
elif ! grep -q 'error: #error "qzamqpws.dll is a 32-bit x86 DLL' "$work/win64.log"; then
    echo "header: a 64-bit build fails without saying why:"
    cat "$work/win64.log"
    fail=1
fi
mkdir -p "$work/project64"
cat >"$work/project64/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.25)
project(consumer64 LANGUAGES NONE)
set(CMAKE_SIZEOF_VOID_P 8) # what a 64-bit compiler gives
find_package(qzamqpws 1.0 REQUIRED)
CMAKE
if cmake -S "$work/project64" -B "$work/build64" -DCMAKE_PREFIX_PATH="$prefix" >"$work/cmake64.log" 2>&1; then
    echo "package: found by a 64-bit build"
    fail=1
# CMake wraps the reason over lines: the whole of it, as the README quotes it, with the lines joined.
elif ! tr -s ' \n' '  ' <"$work/cmake64.log" | grep -qF 'Reason given by package: qzamqpws.dll is a 32-bit x86 DLL and cannot be used from this 64-bit build: configure a 32-bit x86 build (-A Win32, vcvarsall x86, i686-w64-mingw32)'; then
    echo "package: a 64-bit build is turned away without saying why:"
    cat "$work/cmake64.log"
    fail=1
fi
[ "$fail" = 0 ] || exit 1
echo "64-bit: the header and the package say why"

# The other way the README gives for a toolchain that confines packages: the prefix added to
# its CMAKE_FIND_ROOT_PATH (finding is all that differs, so configuring is enough).
mkdir -p "$work/rooted"
printf 'include("%s")\nlist(APPEND CMAKE_FIND_ROOT_PATH "%s")\n' "$src/mingw-w64-i686.cmake" "$prefix" \
    >"$work/rooted/toolchain.cmake"
printf 'cmake_minimum_required(VERSION 3.25)\nproject(rooted LANGUAGES NONE)\nfind_package(qzamqpws 1.0 REQUIRED)\n' \
    >"$work/rooted/CMakeLists.txt"
if ! cmake -S "$work/rooted" -B "$work/rooted/build" -DCMAKE_TOOLCHAIN_FILE="$work/rooted/toolchain.cmake" \
    >"$work/rooted.log" 2>&1; then
    echo "package: not found through CMAKE_FIND_ROOT_PATH:"
    cat "$work/rooted.log"
    exit 1
fi
echo "package: found through the toolchain's CMAKE_FIND_ROOT_PATH"

for abi in gnu msvc; do
    case "$abi" in
    gnu) find="-DCMAKE_TOOLCHAIN_FILE=$src/mingw-w64-i686.cmake -Dqzamqpws_DIR=$prefix/lib/cmake/qzamqpws" ;;
    msvc) find="-DCMAKE_TOOLCHAIN_FILE=$src/clang-msvc-i686.cmake -DCMAKE_PREFIX_PATH=$prefix" ;;
    esac
    # shellcheck disable=SC2086
    if ! cmake -S "$src/project" -B "$work/$abi" -G Ninja -DCMAKE_BUILD_TYPE=Release $find >"$work/$abi.log" 2>&1 ||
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
