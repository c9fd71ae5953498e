#!/usr/bin/env python3
"""check-version-strings.py QZ_WINE BIN_DIR CMAKE VERSION_SCRIPT CMAKE_ARG...

What the built binaries call themselves, against what the version rule gives for the source
tree now (`cmake CMAKE_ARG... -P VERSION_SCRIPT`): `qzamqpws --version` under Wine, and the
ProductVersion string of each binary's version resource, read from the file (wrestool). A
build that did not follow a new commit, or a resource that kept an older string, fails here.
"""
import os
import re
import subprocess
import sys

wine, bindir, cmake, script = sys.argv[1:5]
rule_args = sys.argv[5:]
expected = subprocess.run([cmake] + rule_args + ["-P", script], stdout=subprocess.PIPE,
                          text=True, check=True).stdout.strip()
failures = []

tool = subprocess.run([wine, os.path.join(bindir, "qzamqpws.exe"), "--version"],
                      stdout=subprocess.PIPE, stdin=subprocess.DEVNULL, text=True)
said = tool.stdout.replace("\r\n", "\n")
if tool.returncode != 0 or said != "qzamqpws %s\n" % expected:
    failures.append("qzamqpws --version says %r (exit status %d), the rule %r" % (
        said, tool.returncode, expected))
else:
    print("ok   qzamqpws --version: %s" % expected)

for binary in ("qzamqpws.dll", "qzamqpws.exe", "qzhostsvc.exe"):
    raw = subprocess.run(["wrestool", "-x", "--raw", "--type=16", os.path.join(bindir, binary)],
                         stdout=subprocess.PIPE, check=True).stdout
    match = re.search("ProductVersion\0+([^\0]*)\0", raw.decode("utf-16-le", "replace"))
    found = match.group(1) if match else None
    if found != expected:
        failures.append("%s: ProductVersion %r, the rule %r" % (binary, found, expected))
    else:
        print("ok   %s ProductVersion: %s" % (binary, expected))

for failure in failures:
    print("FAIL %s (%s)" % (failure, sys.argv[0]))
sys.exit(1 if failures else 0)
