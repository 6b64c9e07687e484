#!/usr/bin/env python3
"""The tests a ctest run skipped, from the JUnit file ctest wrote
(ctest --output-junit FILE).

A test counts as skipped when ctest reports it so (GoogleTest's GTEST_SKIP,
a script's exit status 77) and for every Qt Test function that called QSKIP
inside a test program that passed otherwise.

    scripts/skipped_tests.py list LABEL=FILE...

prints, per file, the number skipped and one line per test with its reason.
The last line of output is the total.

    scripts/skipped_tests.py rerun-as-root BUILD_DIR FILE

runs every test ctest reported skipped in FILE once more through
`sudo -n --preserve-env`, with the command, folder and environment ctest
gives it, and prints how each ended. For an ordinary user whose sudo needs
no password, this covers the tests that need root inside the test program
(to mount a small disk or to become another user). Exit status 1 when one
of them fails.
"""
import json
import re
import subprocess
import sys
import xml.etree.ElementTree as ElementTree

QT_SKIP = re.compile(r"^SKIP\s+:\s+\S+::(\S+)\(\)\s*(.*)$")


def reason_of(output):
    """The reason a skipped GoogleTest test or script printed."""
    lines = output.splitlines()
    for index, line in enumerate(lines):
        if line.rstrip().endswith(": Skipped") and index + 1 < len(lines):
            return lines[index + 1].strip()
        if line.startswith("skipped: "):
            return line[len("skipped: "):].strip()
    return "no reason given"


def shown(name):
    """A ctest name without the dump of a GoogleTest parameter."""
    return name.split("  # GetParam() = ")[0]


def skipped_by_ctest(path):
    """(test name, reason) of every test ctest itself reported skipped."""
    skipped = []
    for case in ElementTree.parse(path).getroot().iter("testcase"):
        if case.get("status") == "notrun" or case.find("skipped") is not None:
            skipped.append((case.get("name", "?"), reason_of(case.findtext("system-out") or "")))
    return skipped


def skipped_in(path):
    """(test name, reason) of every skipped test in one JUnit file."""
    skipped = []
    for case in ElementTree.parse(path).getroot().iter("testcase"):
        name = case.get("name", "?")
        output = case.findtext("system-out") or ""
        if case.get("status") == "notrun" or case.find("skipped") is not None:
            skipped.append((shown(name), reason_of(output)))
            continue
        for line in output.splitlines():
            match = QT_SKIP.match(line)
            if match:
                skipped.append((f"{name} {match.group(1)}", match.group(2) or "no reason given"))
    return skipped


def rerun_as_root(build, path):
    tests = json.loads(subprocess.run(["ctest", "--test-dir", build, "--show-only=json-v1"], check=True,
                                      capture_output=True, text=True).stdout)["tests"]
    by_name = {test["name"]: test for test in tests}
    failed = passed = still_skipped = 0
    for name, _ in skipped_by_ctest(path):
        test = by_name.get(name)
        if test is None or "command" not in test:
            continue
        properties = {item["name"]: item["value"] for item in test.get("properties", [])}
        # sudo keeps this environment; the test's own variables come on top.
        environment = properties.get("ENVIRONMENT", [])
        run = subprocess.run(["sudo", "-n", "--preserve-env", "env", *environment, *test["command"]],
                             cwd=properties.get("WORKING_DIRECTORY", build), capture_output=True, text=True,
                             timeout=float(properties.get("TIMEOUT", 1500)))
        output = run.stdout + run.stderr
        skip_code = properties.get("SKIP_RETURN_CODE")
        if (skip_code is not None and run.returncode == skip_code) or "[  SKIPPED ]" in output:
            still_skipped += 1
            print(f"  still skipped as root: {shown(name)}: {reason_of(output)}")
        elif run.returncode == 0:
            passed += 1
            print(f"  passed as root: {shown(name)}")
        else:
            failed += 1
            print(f"  FAILED as root: {shown(name)}\n{output}")
    print(f"as root through sudo -n: {passed} passed, {failed} failed, {still_skipped} still skipped")
    return 1 if failed else 0


def main(arguments):
    if len(arguments) == 3 and arguments[0] == "rerun-as-root":
        return rerun_as_root(arguments[1], arguments[2])
    if len(arguments) < 2 or arguments[0] != "list":
        print(__doc__.strip(), file=sys.stderr)
        return 2
    arguments = arguments[1:]
    total = 0
    for argument in arguments:
        label, _, path = argument.rpartition("=")
        try:
            skipped = skipped_in(path)
        except (OSError, ElementTree.ParseError) as error:
            print(f"{label or path}: no test results ({error})")
            continue
        total += len(skipped)
        print(f"{label or path}: {len(skipped)} skipped")
        for name, reason in skipped:
            print(f"  {name}: {reason}")
    print(f"total skipped: {total}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
