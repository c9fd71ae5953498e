#!/bin/sh
# Every C and C++ source of the project follows .clang-format.
set -eu
cd "$(dirname "$0")/.."
files=$(git ls-files --cached --others --exclude-standard -- '*.c' '*.cpp' '*.h' '*.hpp' | while read -r f; do [ -f "$f" ] && echo "$f"; done)
if [ -z "$files" ]; then
    echo "check-format: no C or C++ source found (not a git work tree?)" >&2
    exit 1
fi
# shellcheck disable=SC2086
clang-format --dry-run --Werror $files
echo "$(echo "$files" | wc -l) files formatted"
