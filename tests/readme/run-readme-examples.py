#!/usr/bin/env python3
"""run-readme-examples.py README INCLUDE_DIR IMPORT_LIBRARY MSVC_IMPORT_LIBRARY BIN_DIR QZ_WINE
                         WORK_DIR SOURCE_DIR

The README's examples, as a reader would try them: every ```c and ```cpp snippet is saved as
app.c or app.cpp and built with every line of the first ```sh block after it (mingw-w64,
clang, llvm-dlltool, lld-link; the compilers with warnings as errors; PREFIX standing for the
build's include folder and a folder that holds both import libraries), checked to import
system DLLs and qzamqpws.dll only (a mingw runtime DLL is absent where the program is
deployed), and run under Wine next to the DLL; every command of the example session is run
under Wine from SOURCE_DIR and its output (stdout and stderr together) compared with the
README's.
"""
import os
import re
import shlex
import shutil
import subprocess
import sys

readme, include, implib, msvc_implib, bindir, wine, work, source = sys.argv[1:9]
text = open(readme, encoding="utf-8").read()
os.makedirs(work, exist_ok=True)
failures = []


def fenced(language):
    return re.findall(r"^```" + language + r"\n(.*?)^```$", text, re.M | re.S)


def run(command, **options):
    return subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                          stdin=subprocess.DEVNULL, **options)


# What every Windows has; anything else a program imports must be deployed beside it.
SYSTEM_DLLS = {"kernel32.dll", "msvcrt.dll", "user32.dll", "advapi32.dll", "ntdll.dll"}
# The README's compilers, and the flags a snippet must pass as well: warnings are errors.
STRICT = ["-Wall", "-Wextra", "-Werror"]
COMPILERS = {
    "i686-w64-mingw32-gcc": ["i686-w64-mingw32-gcc-posix", "-std=c99"] + STRICT,
    "i686-w64-mingw32-g++": ["i686-w64-mingw32-g++-posix", "-std=c++17"] + STRICT,
    "clang": ["clang"] + STRICT,
}
# PREFIX/lib as installed: both import libraries in one folder.
libdir = os.path.join(work, "lib")
os.makedirs(libdir, exist_ok=True)
for library in (implib, msvc_implib):
    shutil.copy(library, libdir)


def imports(program):
    dump = run(["i686-w64-mingw32-objdump", "-p", program]).stdout.decode(errors="replace")
    return re.findall(r"^\s*DLL Name: (\S+)$", dump, re.M)


def build_lines(at):
    """The commands of the first sh block behind offset `at` (its comment lines left out)."""
    block = re.compile(r"^```sh\n(.*?)^```$", re.M | re.S).search(text, at)
    if block is None:
        return []
    return [line for line in block.group(1).splitlines() if line and not line.startswith("#")]


def as_built_here(line):
    """One README line as words, PREFIX standing for this build's folders."""
    words = [w.replace("PREFIX/include", include).replace("PREFIX/lib", libdir)
             for w in shlex.split(line)]
    return COMPILERS.get(words[0], words[:1]) + words[1:]


snippets = [(m.group(1), m.group(2), m.end())
            for m in re.finditer(r"^```(c|cpp)\n(.*?)^```$", text, re.M | re.S)]
if len(snippets) < 4:
    failures.append("expected at least four C and C++ snippets, found %d" % len(snippets))
for number, (language, code, end) in enumerate(snippets, 1):
    folder = os.path.join(work, "snippet%d" % number)
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    with open(os.path.join(folder, "app." + language), "w", encoding="utf-8") as out:
        out.write(code)
    commands = build_lines(end)
    if not any("app." + language in shlex.split(line) for line in commands):
        failures.append("snippet %d: the sh block after it does not build app.%s" % (
            number, language))
        continue
    built = True
    for line in commands:
        # A file that a later line reads is written as the shell would write it.
        done = run(["sh", "-c", line] if line.startswith("printf ") else as_built_here(line),
                   cwd=folder)
        if done.returncode != 0:
            failures.append("snippet %d does not build with the README's line %r:\n%s\n%s" % (
                number, line, code, done.stdout.decode(errors="replace")))
            built = False
            break
    program = os.path.join(folder, "app.exe")
    if not built:
        continue
    if not os.path.exists(program):
        failures.append("snippet %d: the README's lines make no app.exe" % number)
        continue
    foreign = [dll for dll in imports(program) if dll.lower() not in SYSTEM_DLLS | {"qzamqpws.dll"}]
    if foreign:
        failures.append("snippet %d built with the README's lines imports %s, which Windows "
                        "does not have" % (number, ", ".join(foreign)))
        continue
    installed = os.path.join(bindir, "readme-snippet%d.exe" % number)
    shutil.move(program, installed)
    ran = run([wine, installed], cwd=bindir)
    os.remove(installed)
    output = ran.stdout.decode(errors="replace").replace("\r\n", "\n")
    # No host is installed in the test prefix: the snippet's own comment says what it prints,
    # or, without a C runtime, that the exit status is the answer.
    expected = "host not running\n" if "printf" in code or "std::cout" in code else ""
    if output != expected or ran.returncode != 1:
        failures.append("snippet %d printed %r with exit status %d, not %r with 1" % (
            number, output, ran.returncode, expected))
    else:
        print("snippet %d (%s): built with the README's lines, prints %r, exit status 1" % (
            number, language, output))

def example_bytes(span):
    """A code span of the format table as bytes: its text in UTF-8, <E9> and <C3 A9> in hex."""
    return re.sub(rb"<([0-9A-F]{2}(?: [0-9A-F]{2})*)>",
                  lambda m: bytes.fromhex(m.group(1).decode()), span.encode("utf-8"))


# The format table's row on names: what `get` finds for the names it says to type. Names are
# passed as UTF-8 bytes, as a Linux terminal gives them to Wine (qz-wine's locale is UTF-8).
row = re.search(r"^\| Names are bytes.*$", text, re.M)
if row is None:
    failures.append("the format table has no row on names")
else:
    cells = row.group(0).split(" | ")
    finds = re.findall(r"`get FILE (\S+) Tags` finds `\[(.*?)\]`|typed as 1252 shows its bytes: `(.*?)`",
                       cells[0])
    spans = re.findall(r"`(.*?)`", cells[1])
    sample = os.path.join(work, "names.ini")
    with open(sample, "wb") as out:
        out.write(b"".join(example_bytes(span) + b"\n" for span in spans))
    # Each [section] of the example and the value its Tags line gives.
    values = {}
    for header, line in zip(spans, spans[1:]):
        if header.startswith("[") and line.startswith("Tags="):
            values[example_bytes(header[1:-1])] = line[5:]
    wanted = []
    for typed, section, typed_bytes in finds:
        if typed:
            wanted.append((typed, values.get(example_bytes(section))))
        else:
            wanted.append((typed_bytes, values.get(example_bytes("Café"))))
    if len(wanted) != 2 or None in [value for _, value in wanted]:
        failures.append("the row on names names no typed name and section to check: %r" % wanted)
    for typed, value in wanted:
        ran = run([wine, os.path.join(bindir, "qzamqpws.exe"), "get", sample,
                   typed.encode("utf-8"), "Tags"])
        output = ran.stdout.decode("latin-1").replace("\r\n", "\n")
        if output != "%s\n" % value:
            failures.append("get FILE %s Tags printed %r, the README's row on names says %r" % (
                typed, output, value))
        else:
            print("get FILE %s Tags: %s, as the row on names says" % (typed, value))

match = re.search(r"^Example session.*?\n```\n(.*?)^```$", text, re.M | re.S)
if match is None:
    failures.append("no example session")
else:
    commands = []
    for line in match.group(1).splitlines():
        if line.startswith("$ "):
            commands.append([line[2:], ""])
        elif commands:
            commands[-1][1] += line + "\n"
    if not commands:
        failures.append("the example session has no commands")
    for command, expected in commands:
        words = command.split()
        if words[0] != "qzamqpws":
            failures.append("the session runs %s, not qzamqpws" % words[0])
            continue
        ran = run([wine, os.path.join(bindir, "qzamqpws.exe")] + words[1:], cwd=source)
        output = ran.stdout.decode(errors="replace").replace("\r\n", "\n")
        if output != expected:
            failures.append("$ %s\n--- README says:\n%s--- the tool says:\n%s---" % (
                command, expected, output))
        else:
            print("$ %s: as in the README" % command)

for failure in failures:
    print("FAILED: " + failure)
sys.exit(1 if failures else 0)
