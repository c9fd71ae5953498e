#!/bin/sh
# console-get-test.sh WINE TOOL FIXTURE
# get writes to a console as check does, in the ANSI code page (1252 under the tests' Wine):
# the fixture's value Caf\xE9 must reach the terminal as Café, not as the console's own code
# page shows the byte (437: Θ). script(1) gives the program a terminal, and so Wine a console.
set -u
wine=$1 tool=$2 fixture=$3
shown=$(script -qec "$wine $tool get $fixture Service Tags" /dev/null </dev/null |
    sed 's/\x1b\[[0-9;?]*[a-zA-Z]//g' | tr -d '\r')
if [ "$shown" = "Café" ]; then
    echo "ok   get showed Café on the console"
    exit 0
fi
echo "FAIL get showed '$shown' on the console, expected 'Café'"
exit 1
