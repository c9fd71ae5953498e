#!/bin/sh
# wine-retry-test.sh WRAPPER
# The Wine wrapper (cmake/qz-wine.in) runs a GoogleTest case again only when every test passed
# and then the program died: a fake `wine` on PATH plays each outcome, counting its runs.
set -u
wrapper=$1
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"
cat >"$work/bin/wine" <<'FAKE'
#!/bin/sh
# wine PROGRAM ARGS...: PROGRAM names what this run does; run N of it prints "run N".
count=$FAKE_WINE_RUNS
runs=$(($(cat "$count" 2>/dev/null || echo 0) + 1))
echo "$runs" >"$count"
echo "run $runs"
passed() { echo "[==========] 2 tests from 1 test suite ran."; echo "[  PASSED  ] 2 tests."; }
failed() { echo "[  PASSED  ] 1 test."; echo "[  FAILED  ] 1 test, listed below:"; echo "[  FAILED  ] S.T"; }
case "$1" in
pass) passed ;;
fail) failed; exit 1 ;;
crash-once) passed; [ "$runs" -gt 1 ] || kill -SEGV $$ ;;
crash-always) passed; kill -SEGV $$ ;;
reported-crash-once) passed; [ "$runs" -gt 1 ] ||
    { echo "wine: Unhandled page fault on read access to 00000000 at address 7BC2A8F1" >&2; exit 5; } ;;
fail-then-crash) failed; kill -SEGV $$ ;;
fail-once) if [ "$runs" -gt 1 ]; then passed; else failed; exit 1; fi ;;
crash-before-summary) echo "[ RUN      ] S.T"; kill -SEGV $$ ;;
no-test-then-crash) echo "[  PASSED  ] 0 tests."; kill -SEGV $$ ;;
exit-after-pass) passed; exit 3 ;;
esac
FAKE
chmod +x "$work/bin/wine"

fail=0
# expect NAME PROGRAM [--gtest_filter=...] EXIT RUNS [MESSAGE]: runs the wrapper on the fake.
expect() {
    name=$1 program=$2 filter=$3 want_exit=$4 want_runs=$5 message=${6:-}
    rm -f "$work/runs"
    # shellcheck disable=SC2086
    out=$({ PATH="$work/bin:$PATH" FAKE_WINE_RUNS="$work/runs" WINEPREFIX="$work/prefix" \
        sh "$wrapper" "$program" $filter; } 2>&1)
    got_exit=$?
    got_runs=$(cat "$work/runs")
    if [ "$got_exit" != "$want_exit" ] || [ "$got_runs" != "$want_runs" ] ||
        { [ -n "$message" ] && ! printf '%s\n' "$out" | grep -q "$message"; }; then
        echo "FAIL $name: exit $got_exit after $got_runs runs, expected exit $want_exit after $want_runs runs${message:+ saying \"$message\"}"
        printf '%s\n' "$out" | sed 's/^/    /'
        fail=1
    else
        echo "ok   $name: exit $got_exit after $got_runs runs"
    fi
}

case=--gtest_filter=S.T
expect "a pass runs once" pass $case 0 1
expect "a failure runs once" fail $case 1 1
expect "a failure that passes when run again runs once" fail-once $case 1 1
expect "a failure, then a crash, runs once" fail-then-crash $case 139 1
expect "a crash before the summary runs once" crash-before-summary $case 139 1
expect "a crash after no test ran runs once" no-test-then-crash $case 139 1
expect "a plain exit status after passing runs once" exit-after-pass $case 3 1
expect "a crash after passing runs again" crash-once $case 0 2 "running it again (run 2 of 3)"
expect "a crash Wine reports after passing runs again" reported-crash-once $case 0 2 "running it again"
expect "a crash after passing every time fails after 3 runs" crash-always $case 139 3 "in all 3 runs: a failure"
expect "a program that is not a test case runs once" crash-always "" 139 1
exit "$fail"
