#!/bin/sh
# version-rule-test.sh VERSION_SCRIPT WORK
# The build's version string in each git state a build can meet, from small repositories made
# here: only the commit that adds the release's CHANGELOG heading, unchanged, is the release.
set -u
script=$1 work=$2
rm -rf "$work"
mkdir -p "$work"
fail=0

git_in() {
    dir=$1
    shift
    git -C "$dir" -c user.name=qz -c user.email=qz@example.invalid -c commit.gpgsign=false "$@" >/dev/null 2>&1
}
short() { git -C "$1" rev-parse HEAD | cut -c1-12; }
commit_changelog() {
    printf '# Changelog\n\n## [Unreleased]\n%s\n## [1.0.0] - 2026-01-01\n' "$2" >"$1/CHANGELOG.md"
    git_in "$1" add CHANGELOG.md && git_in "$1" commit -m "$3"
}

# expect NAME DIR EXPECTED [CMAKE_ARG]: the script's answer for DIR is EXPECTED.
expect() {
    got=$(cmake -DSOURCE_DIR="$2" -DVERSION=1.1.0 ${4:+"$4"} -P "$script" 2>&1)
    if [ "$got" = "$3" ]; then
        echo "ok   $1: $3"
    else
        echo "FAIL $1: expected \"$3\", got \"$got\" ($0)"
        fail=1
    fi
}

repo=$work/repo
mkdir -p "$repo"
git_in "$repo" init -q -b main
commit_changelog "$repo" "" "1.0.0"
printf 'x\n' >"$repo/source.c" && git_in "$repo" add source.c && git_in "$repo" commit -m work
expect "a commit before the release names itself" "$repo" "1.1.0+g$(short "$repo")"
commit_changelog "$repo" "
## [1.1.0] - 2026-12-25
" "Release 1.1.0"
release=$(git -C "$repo" rev-parse HEAD)
expect "the commit that adds the heading is the release" "$repo" "1.1.0"
printf 'untracked\n' >"$repo/notes.txt"
expect "an untracked file changes nothing" "$repo" "1.1.0"
rm "$repo/notes.txt"
printf 'y\n' >"$repo/source.c"
expect "a changed tracked file is named dirty" "$repo" "1.1.0+g$(short "$repo").dirty"
git_in "$repo" commit -am later
expect "a later commit names itself" "$repo" "1.1.0+g$(short "$repo")"

# A branch that merges the release: the merge has a parent with the heading, so it is not it.
git_in "$repo" checkout -q -b other "$release~1"
printf 'z\n' >"$repo/other.c" && git_in "$repo" add other.c && git_in "$repo" commit -m other
git_in "$repo" merge -q --no-edit main
expect "a merge of the release is not the release" "$repo" "1.1.0+g$(short "$repo")"

# A shallow clone of the release commit alone cannot see that its parent lacks the heading.
git_in "$work" init -q shallow1
git_in "$work/shallow1" fetch -q --depth 1 "file://$repo" "$release"
git_in "$work/shallow1" checkout -q FETCH_HEAD
expect "a clone of depth 1 cannot tell the release" "$work/shallow1" "1.1.0+g$(short "$work/shallow1")"
git_in "$work" init -q shallow2
git_in "$work/shallow2" fetch -q --depth 2 "file://$repo" "$release"
git_in "$work/shallow2" checkout -q FETCH_HEAD
expect "a clone of depth 2 tells the release" "$work/shallow2" "1.1.0"

expect "no git program says so" "$work/shallow2" "1.1.0+nogit" -DGIT=/nonexistent/git

# No git work tree of its own: an archive unpacked alone, or inside another repository.
mkdir -p "$work/archive" && cp "$repo/CHANGELOG.md" "$work/archive/"
expect "an archive says there was no git" "$work/archive" "1.1.0+nogit"
mkdir -p "$repo/unpacked" && cp "$repo/CHANGELOG.md" "$repo/unpacked/"
expect "an archive inside another work tree says there was no git" "$repo/unpacked" "1.1.0+nogit"

[ "$fail" = 0 ] && rm -rf "$work"
exit "$fail"
