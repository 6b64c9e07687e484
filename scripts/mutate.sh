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
if [ "$(id -u)" -ne 0 ] && "$ZEPTRA_ROOT/scripts/user-namespace.sh" >/dev/null; then
    run=(unshare --map-auto --map-root-user --mount "$tests")
fi
build() { cmake --build "$scratch/build" -j "$jobs" --target zeptra_core_tests >"$scratch/build.log" 2>&1; }
build || { tail -30 "$scratch/build.log"; echo "the unbroken tree does not build" >&2; exit 1; }
"${run[@]}" --gtest_brief=1 >"$scratch/baseline.log" 2>&1 ||
    { tail -30 "$scratch/baseline.log"; echo "the unbroken tree fails its tests" >&2; exit 1; }

# The list's reader (the same one ./test.sh checks the list with).
breaks=(python3 "$ZEPTRA_ROOT/scripts/mutations.py" "$list")

count=$("${breaks[@]}" count)
caught=0 missed=0 broken=0 survivors=0
printf '%-3s %-14s %s\n' "#" "result" "break"
for ((i = 1; i <= count; i++)); do
    file=$("${breaks[@]}" file "$i")
    cp "$scratch/src/$file" "$scratch/original"
    mapfile -t fields < <("${breaks[@]}" apply "$i" "$scratch/src")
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
