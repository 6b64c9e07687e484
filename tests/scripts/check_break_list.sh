#!/usr/bin/env bash
# scripts/mutations.py check, which ./test.sh runs on scripts/mutations.txt:
# a break whose text no longer occurs exactly once in its file is named by
# its number, and the check fails; the project's own list applies whole.
#   check_break_list.sh SOURCE_DIR
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../support/lib.sh"
source_dir=$1
check=(python3 "$source_dir/scripts/mutations.py")
work=$(mktemp -d)
test_on_exit "rm -rf '$work'"

mkdir -p "$work/src/core"
printf 'int a = 1;\nint b = 2;\nint b = 2;\n' >"$work/src/core/x.cpp"
cat >"$work/list.txt" <<'LIST'
# a comment
== applies
file: core/x.cpp
rows: *
<<<
int a = 1;
===
int a = 0;
>>>

== text gone
file: core/x.cpp
rows: *
<<<
int c = 3;
===
>>>

== text twice
file: core/x.cpp
rows: *
<<<
int b = 2;
===
int b = 0;
>>>

== file gone
file: core/y.cpp
rows: *
<<<
int a = 1;
===
>>>
LIST
got=$("${check[@]}" "$work/list.txt" check "$work/src")
status=$?
want='break 2 (line 11) no longer applies: text gone: its text occurs 0 times in core/x.cpp
break 3 (line 19) no longer applies: text twice: its text occurs 2 times in core/x.cpp
break 4 (line 28) no longer applies: file gone: core/y.cpp does not exist
3 of 4 breaks in the list no longer apply: re-anchor their text to the code'
[ "$status" -eq 1 ] || test_count_failure "exit status $status for a list with broken breaks"
[ "$got" = "$want" ] || test_count_failure "the check reads:
$got
instead of:
$want"
[ "$(cat "$work/src/core/x.cpp")" = "$(printf 'int a = 1;\nint b = 2;\nint b = 2;')" ] ||
    test_count_failure "the check changed the tree"

# apply changes the one break it is given, and only where its text is unique.
"${check[@]}" "$work/list.txt" apply 1 "$work/src" >/dev/null
[ "$(head -n 1 "$work/src/core/x.cpp")" = "int a = 0;" ] || test_count_failure "break 1 was not applied"
"${check[@]}" "$work/list.txt" apply 3 "$work/src" >/dev/null
[ "$(grep -c 'int b = 2;' "$work/src/core/x.cpp")" = 2 ] || test_count_failure "break 3, whose text occurs twice, was applied"

"${check[@]}" "$source_dir/scripts/mutations.txt" check "$source_dir" || test_count_failure "scripts/mutations.txt does not apply to the tree"
test_verdict "the break list is checked against the code"
