#!/usr/bin/env bash
# zeptool's bash completion as a user meets it: bash-completion loads the
# file from its completions folder on first use, and each line typed so far
# offers what zeptool would accept there.
# Usage: test_bash_completion.sh COMPLETION_FILE
set -uo pipefail
completion=${1:?the completion file is the first argument}
framework=/usr/share/bash-completion/bash_completion
[ -r "$framework" ] || { echo "SKIP: bash-completion is not installed ($framework)"; exit 77; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A data folder as an install makes it: share/bash-completion/completions.
mkdir -p "$work/share/bash-completion/completions" "$work/files/sub"
cp "$completion" "$work/share/bash-completion/completions/zeptool"
cd "$work/files" || exit 1
touch a.zep B.ZEP c.csv d.json e.svg f.png z.ini notes.txt g.tres h.tj i.tmj j.h k.tx l.tmx

failures=0
# Prints the candidates for the line, sorted, one per line: what bash would
# list after Tab Tab at the end of the line.
candidates() {
    XDG_DATA_DIRS="$work/share" bash --norc --noprofile -c '
        source "$1" || exit 3
        __load_completion zeptool || { echo "bash-completion did not load zeptool"; exit 3; }
        function=$(complete -p zeptool | sed -n "s/.* -F \([^ ]*\) .*/\1/p")
        COMP_LINE=$2
        COMP_POINT=${#COMP_LINE}
        # Words as readline makes them: "=" is a word break of its own.
        COMP_WORDS=()
        for word in $COMP_LINE; do
            while [[ $word == *=* ]]; do
                COMP_WORDS+=("${word%%=*}" "=")
                word=${word#*=}
            done
            COMP_WORDS+=("$word")
        done
        [[ $COMP_LINE == *" " ]] && COMP_WORDS+=("")
        COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
        "$function" zeptool "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
        printf "%s\n" "${COMPREPLY[@]}" | sort
    ' _ "$framework" "$1"
}

# the line typed | the candidates, separated by blanks
while IFS='|' read -r line expected; do
    [ -z "$line" ] && continue
    got=$(candidates "$line" | tr '\n' ' ' | sed 's/ *$//')
    if [ "$got" != "$expected" ]; then
        echo "FAIL: '$line' offers '$got', want '$expected'"
        failures=$((failures + 1))
    fi
done <<'TABLE'
zeptool |edit export import info join play render
zeptool i|import info
zeptool -|--help --version
zeptool info |B.ZEP a.zep sub
zeptool export a.zep -|--background --border --curve --embed --format --name --origin --settings --size -o
zeptool export a.zep --format godot --curve |catmull-rom fit:
zeptool import l.tres --curve |sample:
zeptool export a.zep --format godot4 -o |g.tres sub
zeptool export a.zep --format |c csv godot godot4 json svg tiled tiled-xml
zeptool export a.zep --format c --origin |canvas picture
zeptool export a.zep --format svg --background |f.png sub
zeptool import c.csv --format |csv godot json tiled tiled-xml
zeptool export a.zep --format godot -o |g.tres sub
zeptool export a.zep --format tiled -o |h.tj sub
zeptool export a.zep --format tiled-xml -o |k.tx sub
zeptool export a.zep --format c -o |j.h sub
zeptool export a.zep --format c --name |
zeptool export a.zep --format json -o |d.json sub
zeptool export a.zep --format=svg -o |e.svg sub
zeptool export a.zep --format=j|json
zeptool export a.zep -o |c.csv d.json e.svg g.tres h.tj j.h k.tx sub
zeptool import |c.csv d.json g.tres h.tj i.tmj k.tx l.tmx sub
zeptool import c.csv -o |B.ZEP a.zep sub
zeptool import c.csv --format csv -|--curve --name -o
zeptool render a.zep -o |f.png sub
zeptool render a.zep -o f.png --settings |sub z.ini
zeptool render a.zep -o f.png -|--background --border --dim --settings --size
zeptool render a.zep --dim |
zeptool play a.zep --size |
zeptool play -|--background --border --dim --loop --settings --size --speed
zeptool play a.zep --speed |
zeptool info a.zep -|--json
zeptool edit a.zep -|--border --clip --close --drop-repeats --every --in-place --resample --reverse --settings --shift --simplify --size --slice --smooth -o
zeptool edit a.zep --every |
zeptool edit a.zep --every 2 --reverse -o |B.ZEP a.zep sub
zeptool edit a.zep --shift=1,2 -o o.zep --every 2 --r|--resample --reverse
zeptool join a.zep -|-o
zeptool join a.zep |B.ZEP a.zep sub
TABLE

[ "$failures" -eq 0 ] || exit 1
echo "PASS: zeptool's completion"
