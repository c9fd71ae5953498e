#!/usr/bin/env python3
"""part-roots-test.py COMPILE_COMMANDS SOURCE_DIR BINARY_DIR

Every part is compiled with the include roots of the parts it may use, and no test program with
the source tree as a root: a compile command with any other include folder fails the test, named
with its source file and the folder."""
import fnmatch
import json
import shlex
import sys

commands_path, source_dir, binary_dir = sys.argv[1:4]

# What each folder's sources may see, as include folders relative to the build tree ("B/") or the
# source tree ("S/"). The reader's parts are listed bottom up, each seeing the parts below it.
CONFIG = ["base", "records", "text", "document", "index", "load"]
CONFIG_BELOW = {
    "records": ["base", "records"],
    "text": ["base", "text"],
    "document": ["base", "records", "text", "document"],
    "index": ["base", "records", "text", "document", "index"],
    "load": CONFIG,
}
RULES = [("config/%s/" % part, ["B/config/roots/%s" % below for below in seen])
         for part, seen in CONFIG_BELOW.items()]
RULES += [
    ("support/core/", ["B/roots/support-core"]),
    ("support/throwing/", ["B/roots/support-core", "B/roots/support-throwing"]),
    ("entry/", ["B/roots/entry", "B/roots/support-core", "B/config/roots/*", "S/include"]),
]
# The tools' parts, each seeing the parts it links (tools/CMakeLists.txt): the command-line
# tool's bottom up, the Windows side on the side, and the stand-in host on the shared part.
ENTRY = ["B/roots/entry", "B/roots/support-core", "S/include"]
READER = ["B/config/roots/*", "B/generated"]
TOOL = "B/roots/tools-qzamqpws-"
TOOL_SEES = {
    "text": [TOOL + "text"],
    "windows": [TOOL + "windows", "B/roots/tools-common"] + ENTRY,
    "arguments": [TOOL + "arguments", TOOL + "text", "B/roots/tools-common"] + READER,
    "documents": [TOOL + "documents", TOOL + "arguments", TOOL + "text",
                  "B/roots/tools-common"] + READER + ENTRY,
    "commands": [TOOL + "*", "B/roots/tools-common"] + READER + ENTRY,
}
RULES += [("tools/qzamqpws/%s/" % part, seen) for part, seen in TOOL_SEES.items()]
RULES += [("tools/hostsvc/", ["B/roots/tools-hostsvc", "B/roots/tools-common"])]
# Tests may see any part's root and tests/' own, never the source tree itself or a folder of it
# but the DLL's public include/.
TESTS_EXCEPT = []
TESTS_ALLOWED = ["B/*", "S/include", "/usr/*"]


def relative(folder):
    for prefix, name in ((binary_dir, "B"), (source_dir, "S")):
        if folder == prefix:
            return name
        if folder.startswith(prefix + "/"):
            return name + folder[len(prefix):]
    return folder


def arguments(entry):
    return entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])


def object_file(entry):
    args = arguments(entry)
    return args[args.index("-o") + 1] if "-o" in args[:-1] else ""


def include_folders(entry):
    args = arguments(entry)
    folders = []
    for i, arg in enumerate(args):
        if arg in ("-I", "-isystem", "-iquote") and i + 1 < len(args):
            folders.append(args[i + 1])
        elif arg.startswith("-I") and len(arg) > 2:
            folders.append(arg[2:])
    return [relative(f) for f in folders]


# The DLL's own sources: the entry code's headers (and the core's, which they use) and include/.
DLL_OBJECTS = "entry/CMakeFiles/qzamqpws.dir/"
DLL_ALLOWED = ["B/roots/entry", "B/roots/support-core", "S/include"]


def allowed_for(source, output):
    if output.startswith(DLL_OBJECTS):
        return DLL_ALLOWED
    for prefix, allowed in RULES:
        if source.startswith(prefix):
            # A part's source built again in a test program (against a hooked reader) also sees
            # tests/' helpers and GoogleTest there.
            if output.startswith("tests/") and "_heaphooks.dir/" not in output \
                    and "_namehooks.dir/" not in output:
                return allowed + ["B/roots/tests", "/usr/*"]
            return allowed
    if source.startswith("tests/") and not any(source.startswith(p) for p in TESTS_EXCEPT):
        return TESTS_ALLOWED
    return None


failures = []
checked = 0
with open(commands_path, encoding="utf-8") as f:
    entries = json.load(f)
for entry in entries:
    source = relative(entry["file"])
    if not source.startswith("S/"):
        continue
    source = source[2:]
    allowed = allowed_for(source, object_file(entry))
    if allowed is None:
        continue
    checked += 1
    for folder in include_folders(entry):
        if not any(fnmatch.fnmatchcase(folder, pattern) for pattern in allowed):
            failures.append("%s: include folder %s is not one it may see (%s)"
                            % (source, folder, ", ".join(allowed)))

if checked == 0:
    print("no compile command of a part found in " + commands_path)
    sys.exit(1)
for failure in failures:
    print(failure)
print("%d compile commands checked, %d include folders out of place" % (checked, len(failures)))
sys.exit(1 if failures else 0)
