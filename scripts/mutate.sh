#!/usr/bin/env bash
# Breaks the save path on purpose, one break at a time, and says which tests
# notice. Each break in the list (scripts/mutations.txt by default) is an
# exact text change in one source file with the tests expected to catch it;
# it is applied to a scratch copy of the tree, only the core tests are
# rebuilt, and those tests run. A break they do not catch is then tried
# against the whole core suite. Run on demand: it takes a few minutes.
#   scripts/mutate.sh [LIST] [SCRATCH_DIR]
# Exit status 1 when a break expected to be caught survives, or a break no
# longer applies to the code (its text is gone or not unique).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
list="$(realpath "${1:-$ZEPTRA_ROOT/scripts/mutations.txt}")"
scratch="${2:-$(mktemp -d /tmp/zeptra-mutate-XXXXXX)}"
mkdir -p "$scratch"
jobs="${ZEPTRA_JOBS:-6}"

# The tree as it stands, committed or not, without build folders.
rm -rf "$scratch/src"
mkdir -p "$scratch/src"
if git -C "$ZEPTRA_ROOT" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    (cd "$ZEPTRA_ROOT" && git ls-files -co --exclude-standard -z) |
        (cd "$ZEPTRA_ROOT" && xargs -0 cp --parents -t "$scratch/src" 2>/dev/null || true)
else  # a copy of the tree without its history
    tar -C "$ZEPTRA_ROOT" --exclude='./build*' -cf - . | tar -C "$scratch/src" -xf -
fi
cmake -S "$scratch/src" -B "$scratch/build" -DZEPTRA_BUILD_UI=OFF -DZEPTRA_BUILD_BENCH=OFF \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
tests="$scratch/build/tests/core/zeptra_core_tests"
# An ordinary user runs them as root of a user namespace of their own, so the
# rows that need root take part (tests/core/core_as_namespace_root.sh).
run=("$tests")
if [ "$(id -u)" -ne 0 ] && unshare --map-auto --map-root-user --mount true 2>/dev/null; then
    run=(unshare --map-auto --map-root-user --mount "$tests")
fi
build() { cmake --build "$scratch/build" -j "$jobs" --target zeptra_core_tests >"$scratch/build.log" 2>&1; }
build || { tail -30 "$scratch/build.log"; echo "the unbroken tree does not build" >&2; exit 1; }
"${run[@]}" --gtest_brief=1 >"$scratch/baseline.log" 2>&1 ||
    { tail -30 "$scratch/baseline.log"; echo "the unbroken tree fails its tests" >&2; exit 1; }

# apply.py LIST count: the number of breaks. apply.py LIST INDEX [SRC]: prints
# the fields of break INDEX (from 1) and, given SRC, applies it there and
# prints how often its text occurred (it is applied only when exactly once).
cat >"$scratch/apply.py" <<'PY'
import sys
def breaks(path):
    items, item, block = [], None, None
    for line in open(path, encoding="utf-8").read().split("\n"):
        if block is not None:
            if line == "===" and block == "old": block = "new"; continue
            if line == ">>>": block = None; continue
            item[block].append(line); continue
        if line.startswith("== "):
            item = {"name": line[3:], "file": "", "rows": "", "survives": "", "old": [], "new": []}
            items.append(item)
        elif line == "<<<": block = "old"
        elif item is not None and ": " in line and not line.startswith("#"):
            key, value = line.split(": ", 1)
            item[key] = value
    return items
items = breaks(sys.argv[1])
if sys.argv[2] == "count": print(len(items)); sys.exit(0)
item = items[int(sys.argv[2]) - 1]
if len(sys.argv) < 4: print(item["file"]); sys.exit(0)
path = sys.argv[3] + "/" + item["file"]
text = open(path, encoding="utf-8").read()
old, new = "\n".join(item["old"]), "\n".join(item["new"])
found = text.count(old)
if found == 1: open(path, "w", encoding="utf-8").write(text.replace(old, new))
print(item["name"]); print(item["file"]); print(item["rows"]); print(item["survives"]); print(found)
PY

count=$(python3 "$scratch/apply.py" "$list" count)
caught=0 missed=0 broken=0 survivors=0
printf '%-3s %-14s %s\n' "#" "result" "break"
for ((i = 1; i <= count; i++)); do
    file=$(python3 "$scratch/apply.py" "$list" "$i")
    cp "$scratch/src/$file" "$scratch/original"
    mapfile -t fields < <(python3 "$scratch/apply.py" "$list" "$i" "$scratch/src")
    name="${fields[0]}" rows="${fields[2]}" survives="${fields[3]}" found="${fields[4]}"
    result=""
    if [ "$found" != 1 ]; then
        result="NOT APPLIED"; broken=$((broken + 1))
        name="$name (its text occurs $found times in $file)"
    elif ! build; then
        result="no build"; caught=$((caught + 1))
    elif ! timeout 600 "${run[@]}" --gtest_brief=1 --gtest_filter="$rows" >"$scratch/break-$i.log" 2>&1; then
        result="caught"; caught=$((caught + 1))
    elif ! timeout 600 "${run[@]}" --gtest_brief=1 >"$scratch/break-$i-all.log" 2>&1; then
        result="caught (other)"; caught=$((caught + 1))
        name="$name — caught outside $rows: $(grep -m3 -o '^\[  FAILED  \] [^ ,]*' "$scratch/break-$i-all.log" | cut -c14- | paste -sd' ')"
    elif [ -n "$survives" ]; then
        result="survives"; survivors=$((survivors + 1))
        name="$name — $survives"
    else
        result="NOT CAUGHT"; missed=$((missed + 1))
    fi
    cp "$scratch/original" "$scratch/src/$file"
    touch "$scratch/src/$file"
    printf '%-3s %-14s %s\n' "$i" "$result" "$name"
done
build
echo "$count breaks: $caught caught, $missed not caught, $survivors survive for the reason given, $broken not applied"
[ "$missed" -eq 0 ] && [ "$broken" -eq 0 ]
