#!/usr/bin/env python3
"""The Debian changelog tells what CHANGELOG.md tells.

    check_changelog.py CHANGELOG.md dist/changelog VERSION

Every released section of CHANGELOG.md ("## VERSION - YYYY-MM-DD", newest
first; "## Unreleased" is left out) has a Debian entry with the same version,
date and items, in the same order and no other; the newest is VERSION (the
build takes it from there), each release is newer than the one below it and
dated no earlier, and none is empty.
Items are compared as words, without Markdown's backticks.
"""
import datetime
import re
import sys

RELEASE = re.compile(r"^## (\S+) - (\d{4}-\d{2}-\d{2})$")
DEBIAN_HEAD = re.compile(r"^zeptra \(([^)]+)\) ")
DEBIAN_DATE = re.compile(r"^ -- .+  \w{3}, (\d{1,2} \w{3} \d{4}) ")


def words(text):
    return " ".join(text.replace("`", "").split())


def version_key(version):
    return tuple(int(part) for part in re.findall(r"\d+", version))


def items(lines, bullet):
    """The items of one section: a bullet line and its indented continuation."""
    found = []
    for line in lines:
        if line.lstrip().startswith(bullet):
            found.append(line.lstrip()[len(bullet):])
        elif found and line.startswith(" ") and line.strip():
            found[-1] += " " + line.strip()
    return [words(item) for item in found]


def markdown_releases(path):
    releases, current = [], None
    for line in open(path, encoding="utf-8").read().splitlines():
        if line.startswith("## "):
            match = RELEASE.match(line)
            current = None
            if match:
                current = [match.group(1), match.group(2), []]
                releases.append(current)
            elif line != "## Unreleased":
                raise SystemExit(f"FAIL: {path}: a section that is neither a release nor Unreleased: {line}")
        elif current is not None:
            current[2].append(line)
    return [(version, date, items(lines, "- ")) for version, date, lines in releases]


def debian_entries(path):
    entries, current = [], None
    for line in open(path, encoding="utf-8").read().splitlines():
        head = DEBIAN_HEAD.match(line)
        if head:
            current = [head.group(1), None, []]
            entries.append(current)
            continue
        date = DEBIAN_DATE.match(line)
        if date and current is not None:
            current[1] = datetime.datetime.strptime(date.group(1), "%d %b %Y").date().isoformat()
        elif current is not None:
            current[2].append(line)
    return [(version, date, items(lines, "* ")) for version, date, lines in entries]


def main(changelog, debian, version):
    failures = []
    released = markdown_releases(changelog)
    entries = debian_entries(debian)
    if not released or released[0][0] != version:
        failures.append(f"{changelog}: the newest release is {released[0][0] if released else 'missing'}, "
                        f"the project is {version}")
    if [entry[:2] for entry in entries] != [release[:2] for release in released]:
        failures.append(f"{debian} has the releases {[entry[:2] for entry in entries]}, "
                        f"{changelog} {[release[:2] for release in released]}")
    for newer, older in zip(released, released[1:]):
        if version_key(newer[0]) <= version_key(older[0]) or newer[1] < older[1]:
            failures.append(f"{changelog}: {newer[0]} ({newer[1]}) stands above {older[0]} ({older[1]}), "
                            "but the newest release comes first")
    for version_md, _, items_md in released:
        if not items_md:
            failures.append(f"{changelog}: {version_md} names no change")
    for (version_md, _, items_md), (_, _, items_deb) in zip(released, entries):
        if items_md != items_deb:
            failures.append(f"{version_md}: {debian} says {items_deb}, {changelog} says {items_md}")
    for failure in failures:
        print("FAIL:", failure)
    if not failures:
        print(f"{debian} tells what {changelog} tells: {', '.join(release[0] for release in released)}")
    return 1 if failures else 0


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__.strip())
    sys.exit(main(*sys.argv[1:]))
