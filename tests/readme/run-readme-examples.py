#!/usr/bin/env python3
"""run-readme-examples.py README INCLUDE_DIR IMPORT_LIBRARY BIN_DIR QZ_WINE WORK_DIR SOURCE_DIR

The README's examples, as a reader would try them: every ```c and ```cpp snippet is compiled
with mingw-w64 (warnings as errors) and, when it has a main, built with the README's own
compile line for its language (`i686-w64-mingw32-gcc app.c ...`, `i686-w64-mingw32-g++
app.cpp ...`, PREFIX standing for the build's include and import-library folders), checked to
import system DLLs and qzamqpws.dll only (a mingw runtime DLL is absent where the program is
deployed), and run under Wine next to the DLL; every command of the example session is run
under Wine from SOURCE_DIR and its output (stdout and stderr together) compared with the
README's.
"""
import os
import re
import subprocess
import sys

readme, include, implib, bindir, wine, work, source = sys.argv[1:8]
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
COMPILERS = {"c": "i686-w64-mingw32-gcc", "cpp": "i686-w64-mingw32-g++"}


def compile_line(language):
    """The README's compile line for app.c or app.cpp, as words; None when it has none."""
    for block in fenced("sh"):
        for line in block.splitlines():
            words = line.split()
            if words[:2] == [COMPILERS[language], "app." + language]:
                return words
    return None


def as_built_here(words, source, program):
    """The README's words with PREFIX and the file names standing for this build's."""
    libdir = os.path.dirname(implib)
    out = []
    for word in words:
        word = word.replace("PREFIX/include", include).replace("PREFIX/lib", libdir)
        out.append({"app.c": source, "app.cpp": source, "app.exe": program}.get(word, word))
    return out


def imports(program):
    dump = run(["i686-w64-mingw32-objdump", "-p", program]).stdout.decode(errors="replace")
    return re.findall(r"^\s*DLL Name: (\S+)$", dump, re.M)


snippets = [("c", s) for s in fenced("c")] + [("cpp", s) for s in fenced("cpp")]
if len(snippets) < 3:
    failures.append("expected at least three C and C++ snippets, found %d" % len(snippets))
for number, (language, code) in enumerate(snippets, 1):
    name = os.path.join(work, "snippet%d.%s" % (number, language))
    with open(name, "w", encoding="utf-8") as out:
        out.write(code)
    compiler = ["i686-w64-mingw32-gcc-posix", "-std=c99"] if language == "c" else \
        ["i686-w64-mingw32-g++-posix", "-std=c++17"]
    flags = ["-Wall", "-Wextra", "-Werror", "-I", include]
    if re.search(r"\bint main\s*\(", code) is None:
        compiled = run(compiler + flags + ["-c", name, "-o", name + ".o"])
        if compiled.returncode != 0:
            failures.append("snippet %d does not compile:\n%s\n%s" % (
                number, code, compiled.stdout.decode(errors="replace")))
        else:
            print("snippet %d (%s): compiles" % (number, language))
        continue
    program = os.path.join(bindir, "readme-snippet%d.exe" % number)
    words = compile_line(language)
    if words is None:
        failures.append("snippet %d: the README gives no line \"%s app.%s ...\" to build it" % (
            number, COMPILERS[language], language))
        continue
    command = as_built_here(words, name, program)
    built = run(command[:1] + compiler[1:] + flags[:3] + command[1:])
    if built.returncode != 0:
        failures.append("snippet %d does not build with the README's line %r:\n%s\n%s" % (
            number, " ".join(words), code, built.stdout.decode(errors="replace")))
        continue
    foreign = [dll for dll in imports(program) if dll.lower() not in SYSTEM_DLLS | {"qzamqpws.dll"}]
    if foreign:
        failures.append("snippet %d built with the README's line %r imports %s, which Windows "
                        "does not have" % (number, " ".join(words), ", ".join(foreign)))
        os.remove(program)
        continue
    ran = run([wine, program], cwd=bindir)
    os.remove(program)
    output = ran.stdout.decode(errors="replace").replace("\r\n", "\n")
    # No host is installed in the test prefix: the snippet's own comment says what it prints.
    if output != "host not running\n" or ran.returncode != 1:
        failures.append("snippet %d printed %r with exit status %d" % (number, output, ran.returncode))
    else:
        print("snippet %d (%s): runs and prints %r" % (number, language, output))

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
