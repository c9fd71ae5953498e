#!/usr/bin/env python3
"""empty-filter-test.py PRESETS WORK

Every test preset of PRESETS (CMakePresets.json) fails when its filter selects no test, and none
reruns a failing test: a misspelt -R must not pass as green, and a failure shows once. Each
preset runs against a scratch build folder that holds one probe test.
"""
import json
import os
import shutil
import subprocess
import sys

presets_file, work = sys.argv[1], sys.argv[2]
shutil.rmtree(work, ignore_errors=True)
os.makedirs(work)
shutil.copy(presets_file, os.path.join(work, "CMakePresets.json"))
with open(presets_file) as f:
    presets = json.load(f)
binary_dirs = {p["name"]: p["binaryDir"] for p in presets["configurePresets"]}

failures = 0
for preset in presets["testPresets"]:
    name = preset["name"]
    execution = preset.get("execution", {})
    if "repeat" in execution:
        print(f"FAIL {name}: reruns failing tests ({execution['repeat']})")
        failures += 1
    build = binary_dirs[preset["configurePreset"]].replace("${sourceDir}", work)
    os.makedirs(build, exist_ok=True)
    with open(os.path.join(build, "CTestTestfile.cmake"), "w") as f:
        f.write("add_test(probe true)\n")
    run = subprocess.run(["ctest", "--preset", name, "-R", "^NoSuchTestAnywhere$"], cwd=work,
                         stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    if run.returncode == 0:
        print(f"FAIL {name}: ctest -R NoSuchTestAnywhere exits 0\n{run.stdout}")
        failures += 1
    elif "No tests were found" not in run.stdout:
        print(f"FAIL {name}: ctest -R NoSuchTestAnywhere fails, but not for its filter\n{run.stdout}")
        failures += 1
    else:
        print(f"ok   {name}: a filter that selects nothing fails (exit {run.returncode})")

if failures == 0:
    shutil.rmtree(work)
sys.exit(1 if failures else 0)
