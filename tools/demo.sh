#!/usr/bin/env bash
# demo.sh BUILD_DIR: the DLL at work as a person deploying it sees it. In a fresh Wine prefix
# the stand-in host is installed, stopped, as "QZZentrixAMQPHost"; `qzamqpws status` shows it,
# `qzamqpws start` brings it up (the DLL's one 20-second wait), `qzamqpws check` looks at the
# example configuration files, `qzamqpws dump` shows one of them; then a host that stops at
# once makes `qzamqpws start` fail and say why. Everything it made is removed afterwards.
set -euo pipefail

build=$(cd "$1" && pwd)
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
server="$root/cmake/wine-server.sh"
demo="$build/demo"
prefix="$demo/wineprefix"
service=QZZentrixAMQPHost

for program in qzamqpws.dll qzamqpws.exe qzhostsvc.exe; do
    if [ ! -f "$build/bin/$program" ]; then
        echo "demo: $build/bin/$program is missing; build first (./dev build)" >&2
        exit 1
    fi
done

export WINEPREFIX="$prefix" WINEARCH=win32 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" LC_ALL=C.UTF-8
export HOME="${HOME:-/root}"

cleanup() {
    sh "$server" "$prefix" stop
    rm -rf "$demo"
}
rm -rf "$demo"
mkdir -p "$demo"
trap cleanup EXIT
trap 'exit 1' HUP INT TERM

say() { printf '\n== %s\n' "$*"; }
# Shows the command as a person would type it, then runs it from the install folder.
run() {
    printf '$ %s\n' "$*"
    local program=$1
    shift
    wine "$install/$program.exe" "$@"
}

say "a fresh Wine prefix"
# A copy of the end-to-end tests' template when there is one; else a new prefix (a few seconds).
if [ -f "$build/tests/e2e/template/system.reg" ]; then
    cp -a "$build/tests/e2e/template" "$prefix"
fi
sh "$server" "$prefix" start
install="$prefix/drive_c/qzamqpws"
mkdir -p "$install"
cp "$build/bin/qzamqpws.dll" "$build/bin/qzamqpws.exe" "$build/bin/qzhostsvc.exe" "$install/"
echo "installed qzamqpws.dll, qzamqpws.exe and the stand-in host qzhostsvc.exe in C:\\qzamqpws"

# Shows a command that may fail, and its exit status.
run_status() {
    local status=0
    run "$@" || status=$?
    echo "(exit status $status)"
}

say "the host service, installed and stopped"
run qzhostsvc install "$service"
run_status qzamqpws status

say "making sure the host runs"
run_status qzamqpws start
run_status qzamqpws status

say "which web services are debug copies?"
cd "$root"
status=0
run qzamqpws check examples/*.ini examples/missing.ini || status=$?
echo "(exit status $status: 1 when a file is a debug copy)"

say "how the reader sees one of them"
run qzamqpws dump examples/escaped-debug-tag.ini

say "a host that stops at once: start fails and says why"
run qzhostsvc remove "$service"
run qzhostsvc install "$service" --mode exit
run_status qzamqpws start
run_status qzamqpws status

say "cleaning up"
run qzhostsvc remove "$service"
