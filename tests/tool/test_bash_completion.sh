#!/usr/bin/env bash
# zeptool's bash completion as a user meets it: bash-completion loads the
# file from its completions folder on first use, and each line typed so far
# offers what zeptool would accept there.
# Usage: test_bash_completion.sh COMPLETION_FILE
set -uo pipefail
completion=$(realpath "${1:?the completion file is the first argument}")
framework=/usr/share/bash-completion/bash_completion
[ -r "$framework" ] || { echo "skipped: bash-completion is not installed ($framework)"; exit 77; }

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/files/sub"
cd "$work/files" || exit 1
touch a.zep B.ZEP c.csv d.json e.svg f.png z.ini notes.txt g.tres h.tj i.tmj j.h k.tx l.tmx

failures=0
candidates() { bash "$here/complete_line.sh" "$completion" "$1"; }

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
zeptool export a.zep -|--format --output -o
zeptool export a.zep --format svg -|--background --border --curve --output --settings --size -o
zeptool export a.zep --format svg --background f.png -|--border --curve --embed --output --settings --size -o
zeptool export a.zep --format svg --background |f.png sub
zeptool export a.zep --format c --origin |canvas picture
zeptool export a.zep --format c --origin picture -|--border --name --output --settings -o
zeptool export a.zep -o x.tres --origin=canvas -|--curve --format
zeptool export a.zep --format c -|--name --origin --output -o
zeptool export a.zep -o x.svg -|--background --border --curve --format --settings --size
zeptool export a.zep --output=x.TJ -|--format --name --origin
zeptool export a.zep -ox.csv -|--format
zeptool export a.zep --format godot --curve |catmull-rom fit:
zeptool import l.tres --curve |sample:
zeptool export a.zep --format godot4 -o |g.tres sub
zeptool export a.zep --format godot4 -|--curve --origin --output -o
zeptool import g.tres -o o.zep -|--curve --format
zeptool export a.zep --format |c csv godot godot4 json svg tiled tiled-xml
zeptool import c.csv --format |csv godot json tiled tiled-xml
zeptool export a.zep --format godot -o |g.tres sub
zeptool export a.zep --format tiled -o |h.tj sub
zeptool export a.zep --format tiled-xml -o |k.tx sub
zeptool export a.zep -o t.TX -|--format --name --origin
zeptool export a.zep --format c -o |j.h sub
zeptool export a.zep --format c --name |
zeptool export a.zep --format json -o |d.json sub
zeptool export a.zep --format=svg -o |e.svg sub
zeptool export a.zep --format=j|json
zeptool export a.zep -o |c.csv d.json e.svg g.tres h.tj j.h k.tx sub
zeptool import |c.csv d.json g.tres h.tj i.tmj k.tx l.tmx sub
zeptool import c.csv -o |B.ZEP a.zep sub
zeptool import c.csv --format csv -|--output -o
zeptool import i.tmj -|--format --name --output -o
zeptool import d.json --output o.zep -|--format --name
zeptool render a.zep -o |f.png sub
zeptool render a.zep -o f.png --settings |sub z.ini
zeptool render a.zep -o f.png -|--background --border --settings --size
zeptool render a.zep -o f.png --background f.png -|--border --dim --settings --size
zeptool render a.zep --dim |
zeptool render a.zep --output |f.png sub
zeptool play a.zep --size |
zeptool play -|--background --border --loop --settings --size --speed
zeptool play a.zep --speed |
zeptool info a.zep -|--json
zeptool info a.zep |B.ZEP a.zep sub
zeptool edit a.zep -|--clip --close --drop-repeats --every --in-place --output --resample --reverse --shift --simplify --slice --smooth -o
zeptool edit a.zep --in-place -|--clip --close --drop-repeats --every --resample --reverse --shift --simplify --slice --smooth
zeptool edit a.zep --clip -o o.zep -|--border --clip --close --drop-repeats --every --resample --reverse --settings --shift --simplify --size --slice --smooth
zeptool edit a.zep --every |
zeptool edit a.zep --every 2 --reverse -o |B.ZEP a.zep sub
zeptool edit a.zep --shift=1,2 -o o.zep --every 2 --r|--resample --reverse
zeptool join a.zep -|--output -o
zeptool join a.zep |B.ZEP a.zep sub
TABLE

[ "$failures" -eq 0 ] || exit 1
echo "PASS: zeptool's completion"
