#!/usr/bin/env bash
# zeptool as a shell user meets it when things go wrong: closed standard
# streams, a file size limit, endless or bad text in a pipe, a terminal on
# either end, a failing end of a pipeline and a German locale. Each case is
# run by real bash with the real redirections, and checks what the user
# sees: the one message line, the exit status, and the files left behind.
# Usage: test_shell_use.sh ZEPTOOL
set -uo pipefail
zeptool=$(realpath "${1:?the built zeptool is the first argument}")
[ -x "$zeptool" ] || { echo "no zeptool at $1"; exit 1; }
source "$(dirname "${BASH_SOURCE[0]}")/../support/lib.sh"
test_scratch_folder work
cd "$work" || exit 1
# No display: no command here needs one.
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM

# A path of two points, and one of 2000 (8002 bytes, beyond a 1 KiB limit).
printf 'x,y\n1,2\n3,4\n' >p.csv
"$zeptool" import p.csv -o p.zep || test_count_failure "cannot make p.zep"
seq 1 2000 | awk '{ print $1 "," $1 }' >big.csv
"$zeptool" import big.csv -o big.zep || test_count_failure "cannot make big.zep"

# Runs the shell words in a folder of their own with p.zep and big.zep;
# sets STATUS, ERR (standard error; the words may redirect it themselves)
# and FILES (what the folder holds afterwards).
run() {
    local words=$1
    rm -rf "$work/row" && mkdir "$work/row" && cp p.zep big.zep "$work/row/"
    STATUS=0
    # Standard output is cut short and every run bounded in time, so that a
    # wrong row cannot flood the disk or hang.
    (cd "$work/row" && Z=$zeptool timeout 60 bash -c "$words") 2>"$work/err" | head -c 65536 >/dev/null
    STATUS=${PIPESTATUS[0]}
    ERR=$(cat "$work/err")
    FILES=$(cd "$work/row" && ls -A | tr '\n' ' ')
}
# expect WHAT STATUS MESSAGE: exit status, and standard error that is the
# one line MESSAGE (a pattern when it holds a *).
expect() {
    local what=$1 status=$2 message=$3
    [ "$STATUS" -eq "$status" ] || test_count_failure "$what: exit status $STATUS, want $status (stderr: $ERR)"
    if [[ $message == *'*'* ]]; then
        # shellcheck disable=SC2053
        [[ $ERR == $message ]]
    else
        [ "$ERR" = "$message" ]
    fi || test_count_failure "$what: stderr is
$ERR
want
$message"
}

echo "closed standard streams: refused, never written into a file zeptool opened"
# words @ exit status @ the one line on standard error
while IFS='@' read -r words status message; do
    run "$words"
    expect "$words" "$status" "$message"
done <<'TABLE'
"$Z" export p.zep --format csv >&-@1@zeptool: standard output: Bad file descriptor
"$Z" info p.zep >&-@1@zeptool: standard output: Bad file descriptor
"$Z" render p.zep -o - >&-@1@zeptool: standard output: Bad file descriptor
"$Z" --version >&-@1@zeptool: standard output: Bad file descriptor
"$Z" info - <&-@1@zeptool: standard input: Bad file descriptor
"$Z" import - --format csv -o out.zep <&-@1@zeptool: standard input: Bad file descriptor
"$Z" edit - --reverse -o out.zep <&- >&-@1@zeptool: standard input: Bad file descriptor
"$Z" export p.zep --format csv -o out.csv >&- <&-@0@
"$Z" info p.zep <&- >/dev/null@0@
TABLE
run '"$Z" export p.zep --format csv -o out.csv >&- <&-'
[ "$(cat "$work/row/out.csv" 2>/dev/null)" = $'x,y\n1,2\n3,4' ] || test_count_failure "export with closed streams wrote: $(cat "$work/row/out.csv")"
# With standard error closed the failure still shows in the exit status,
# and the message goes nowhere: not into the output file.
run '"$Z" info missing.zep 2>&-'
expect "info of a missing file, standard error closed" 1 ""
run '"$Z" edit missing.zep --reverse -o out.zep 2>&-'
expect "edit of a missing file, standard error closed" 1 ""
[[ $FILES != *out.zep* ]] || test_count_failure "a failed edit with standard error closed made out.zep"

echo "a file size limit: a refusal, and nothing left behind"
run 'ulimit -f 1; "$Z" edit big.zep --reverse -o keep.zep'
expect "edit into a 1 KiB limit" 1 "zeptool: keep.zep: File too large"
[ "$FILES" = "big.zep p.zep " ] || test_count_failure "the limit left files behind: $FILES"
run 'printf old >keep.zep; ulimit -f 1; "$Z" join big.zep p.zep -o keep.zep'
expect "join over an old file into a 1 KiB limit" 1 "zeptool: keep.zep: File too large"
[ "$(cat "$work/row/keep.zep")" = old ] || test_count_failure "the limit changed keep.zep"
[ "$FILES" = "big.zep keep.zep p.zep " ] || test_count_failure "the limit left files behind: $FILES"
run 'ulimit -f 1; "$Z" export big.zep --format csv >out.csv'
expect "export to standard output into a 1 KiB limit" 1 "zeptool: standard output: File too large"

echo "text is refused at its first bad line, as it streams"
# words @ the one line on standard error
while IFS='@' read -r words message; do
    run "$words"
    expect "$words" 1 "$message"
    [[ $FILES != *y.zep* ]] || test_count_failure "$words: wrote y.zep"
done <<'TABLE'
yes | "$Z" import - --format csv -o y.zep@zeptool: standard input: line 1: "y" is not two integers x,y
{ echo x,y; yes 1,2; } | "$Z" import - --format csv -o y.zep@zeptool: standard input: line 32769: more than 32767 points
{ echo x,y; seq 1 1000 | sed 's/$/,1/'; echo 5,,6; yes 1,2; } | "$Z" import - --format csv -o y.zep@zeptool: standard input: line 1002: "5,,6" is not two integers x,y
yes 1 | tr -d '\n' | "$Z" import - --format csv -o y.zep@zeptool: standard input: line 1: longer than 4096 bytes, which no point needs
TABLE
# Blanks alone are a blank line however long it is.
run '{ echo x,y; head -c 100000 /dev/zero | tr "\0" " "; echo; echo 7,8; } | "$Z" import - --format csv -o y.zep'
expect "a long blank line" 0 ""
[ "$(od -An -tx1 "$work/row/y.zep" | tr -d ' \n')" = 010007000800 ] || test_count_failure "a long blank line: y.zep is wrong"

echo "the reader of a pipeline is told that its writer stopped"
run '"$Z" edit missing.zep --reverse -o - | "$Z" info -'
expect "edit | info" 1 "zeptool: missing.zep: No such file or directory
zeptool: standard input: 0 bytes, but a point file holds at least its 2-byte count; the pipe ended there, so the program writing into it stopped early (see its message)"
run 'head -c 7 big.zep | "$Z" info -'
expect "a cut file in a pipe" 1 "zeptool: standard input: 7 bytes, but a count of 2000 needs 8002; the pipe ended there,*"
run 'head -c 7 big.zep >cut.zep; "$Z" info - <cut.zep'
expect "a cut file redirected, no pipe" 1 "zeptool: standard input: 7 bytes, but a count of 2000 needs 8002"

echo "names: one quoting rule, standard input named as such"
# words @ the one line on standard error
while IFS='@' read -r words message; do
    run "$words"
    expect "$words" 1 "$message"
done <<'TABLE'
"$Z" info ''@zeptool: '': No such file or directory
"$Z" info 'my lap.zep'@zeptool: 'my lap.zep': No such file or directory
"$Z" info "it's.zep"@zeptool: 'it\'s.zep': No such file or directory
"$Z" info café.zep@zeptool: café.zep: No such file or directory
"$Z" render p.zep -o 'no such/out.png'@zeptool: 'no such/out.png': No such file or directory
printf 'x,y\n1;2\n' | "$Z" import - --format csv -o y.zep@zeptool: standard input: line 2: "1;2" is not two integers x,y
TABLE

echo "binary data and terminals"
if script -qc true /dev/null >/dev/null 2>&1; then
    # Runs the words with a terminal as standard input and output (script
    # gives one); the output is what the terminal showed.
    on_terminal() {
        rm -rf "$work/row" && mkdir "$work/row" && cp p.zep big.zep "$work/row/"
        SHOWN=$(cd "$work/row" && Z=$zeptool timeout 20 script -qec "$1" /dev/null </dev/null | tr -d '\r')
        STATUS=${PIPESTATUS[0]}
        FILES=$(cd "$work/row" && ls -A | tr '\n' ' ')
    }
    # words @ exit status @ what the terminal shows
    while IFS='@' read -r words status shown; do
        on_terminal "$words"
        [ "$STATUS" -eq "$status" ] || test_count_failure "$words on a terminal: exit status $STATUS, want $status ($SHOWN)"
        [ "$SHOWN" = "$shown" ] || test_count_failure "$words on a terminal showed
$SHOWN
want
$shown"
    done <<'TABLE'
"$Z" render p.zep -o -@1@zeptool: standard output is a terminal, and a PNG image is binary: give -o FILE, or redirect or pipe the output
"$Z" edit p.zep --reverse -o -@1@zeptool: standard output is a terminal, and a point file is binary: give -o FILE, or redirect or pipe the output
"$Z" join p.zep p.zep -o -@1@zeptool: standard output is a terminal, and a point file is binary: give -o FILE, or redirect or pipe the output
"$Z" info -@1@zeptool: standard input: is a terminal, and a point file is binary: redirect one (< FILE.zep) or pipe one in
"$Z" export p.zep --format json@0@{"points":[[1,2],[3,4]]}
TABLE
    # Text typed at a terminal is awaited, and said so.
    on_terminal '"$Z" import - --format csv -o t.zep'
    [ "$(head -n 1 <<<"$SHOWN")" = "zeptool: reading CSV text from the terminal; end it with Ctrl-D on a line of its own" ] ||
        test_count_failure "import - on a terminal showed: $SHOWN"
else
    echo "SKIP: no terminal from script(1)"
fi

echo "one language: English under a German locale"
locales=$work/locales
mkdir -p "$locales"
if localedef -i de_DE -f UTF-8 "$locales/de_DE.UTF-8" >/dev/null 2>&1 &&
    # The system's own reasons must be German there, or the case shows nothing.
    LOCPATH=$locales LC_ALL=de_DE.UTF-8 bash -c 'cd /nonexistent 2>&1; true' | grep -q 'Datei'; then
    # words @ the one line on standard error
    while IFS='@' read -r words message; do
        run "LOCPATH='$locales' LC_ALL=de_DE.UTF-8 $words"
        [[ $ERR == "$message" ]] || test_count_failure "$words under de_DE.UTF-8: $ERR"
    done <<'TABLE'
"$Z" info missing.zep@zeptool: missing.zep: No such file or directory
"$Z" export p.zep --format svg --settings missing.ini >/dev/null@zeptool: missing.ini: warning: No such file or directory; the recorder starts with the first-run canvas 320x240, border 30
"$Z" render p.zep -o nowhere/out.png@zeptool: nowhere/out.png: No such file or directory
"$Z" render p.zep --background missing.png -o out.png@zeptool: missing.png: No such file or directory
"$Z" info p.zep >&-@zeptool: standard output: Bad file descriptor
TABLE
else
    echo "SKIP: no German locale with German system messages (packages locales, libc translations)"
fi

[ "$TEST_FAILURES" -eq 0 ] || { echo "$TEST_FAILURES failed"; exit 1; }
echo "passed"
