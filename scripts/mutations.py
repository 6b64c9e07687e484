#!/usr/bin/env python3
"""Reads the list of deliberate breaks (scripts/mutations.txt) that
scripts/mutate.sh applies one at a time.

    scripts/mutations.py LIST count
        the number of breaks
    scripts/mutations.py LIST file INDEX
        the file break INDEX (from 1) changes
    scripts/mutations.py LIST apply INDEX SRC
        applies break INDEX to the tree at SRC when its text occurs there
        exactly once; prints its name, file, rows, survives and how often
        the text occurred, one a line
    scripts/mutations.py LIST check [SRC]
        whether every break still applies to the tree at SRC (default: the
        tree this script is in), without changing it; names each one that
        does not, by number, and exits with status 1

A break whose text is gone from the code (reworded, reformatted) tests
nothing, so ./test.sh runs the check on every run.
"""
import os
import sys

FIELDS = ("file", "rows", "survives")


def breaks(path):
    items, item, block = [], None, None
    with open(path, encoding="utf-8") as stream:
        lines = stream.read().split("\n")
    for number, line in enumerate(lines, 1):
        if block is not None:
            if line == "===" and block == "old":
                block = "new"
                continue
            if line == ">>>":
                block = None
                continue
            item[block].append(line)
            continue
        if line.startswith("== "):
            item = {"name": line[3:], "line": number, "old": [], "new": [], **{key: "" for key in FIELDS}}
            items.append(item)
        elif line == "<<<" and item is not None:
            block = "old"
        elif item is not None and ": " in line and not line.startswith("#"):
            key, value = line.split(": ", 1)
            item[key] = value
    return items


def occurrences(item, src):
    """How often the break's text occurs in its file (0 when the file is gone)."""
    try:
        with open(os.path.join(src, item["file"]), encoding="utf-8") as stream:
            text = stream.read()
    except OSError:
        return 0, None
    return text.count("\n".join(item["old"])), text


def check(items, src):
    broken = 0
    for index, item in enumerate(items, 1):
        found, _ = occurrences(item, src)
        problem = None
        if not item["file"] or not item["old"]:
            problem = "has no file or no text to replace"
        elif not os.path.isfile(os.path.join(src, item["file"])):
            problem = f"{item['file']} does not exist"
        elif found != 1:
            problem = f"its text occurs {found} times in {item['file']}"
        elif item["old"] == item["new"]:
            problem = "changes nothing"
        if problem:
            broken += 1
            print(f"break {index} (line {item['line']}) no longer applies: {item['name']}: {problem}")
    if broken:
        print(f"{broken} of {len(items)} breaks in the list no longer apply: re-anchor their text to the code")
        return 1
    print(f"all {len(items)} breaks apply to the code")
    return 0


def main(arguments):
    if len(arguments) < 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    items = breaks(arguments[0])
    command, rest = arguments[1], arguments[2:]
    if command == "count":
        print(len(items))
        return 0
    if command == "check":
        return check(items, rest[0] if rest else os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    if command in ("file", "apply") and rest:
        item = items[int(rest[0]) - 1]
        if command == "file":
            print(item["file"])
            return 0
        found, text = occurrences(item, rest[1])
        if found == 1:
            with open(os.path.join(rest[1], item["file"]), "w", encoding="utf-8") as stream:
                stream.write(text.replace("\n".join(item["old"]), "\n".join(item["new"])))
        print("\n".join([item["name"], item["file"], item["rows"], item["survives"], str(found)]))
        return 0
    print(__doc__.strip(), file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
