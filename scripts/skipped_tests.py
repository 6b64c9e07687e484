#!/usr/bin/env python3
"""Lists the tests a ctest run skipped, with their reasons, from the JUnit
files ctest wrote (ctest --output-junit FILE).

A test counts as skipped when ctest reports it so (GoogleTest's GTEST_SKIP,
a script's exit status 77) and for every Qt Test function that called QSKIP
inside a test program that passed otherwise.

    scripts/skipped_tests.py LABEL=FILE...

prints, per file, the number skipped and one line per test with its reason.
The last line of output is the total.
"""
import re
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


def skipped_in(path):
    """(test name, reason) of every skipped test in one JUnit file."""
    skipped = []
    for case in ElementTree.parse(path).getroot().iter("testcase"):
        name = case.get("name", "?")
        output = case.findtext("system-out") or ""
        if case.get("status") == "notrun" or case.find("skipped") is not None:
            skipped.append((name, reason_of(output)))
            continue
        for line in output.splitlines():
            match = QT_SKIP.match(line)
            if match:
                skipped.append((f"{name} {match.group(1)}", match.group(2) or "no reason given"))
    return skipped


def main(arguments):
    if not arguments:
        print(__doc__.strip(), file=sys.stderr)
        return 2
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
