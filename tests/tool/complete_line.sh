#!/usr/bin/env bash
# What bash offers after Tab Tab at the end of a zeptool command line, as a
# user meets it: bash-completion loads the completion file from its
# completions folder on first use. Prints the candidates sorted, one a line.
# Usage: complete_line.sh COMPLETION_FILE LINE
# Exit status 77 when bash-completion is not installed, 3 when it did not
# load the file.
set -uo pipefail
completion=${1:?the completion file is the first argument}
line=${2?the line is the second argument}
framework=/usr/share/bash-completion/bash_completion
[ -r "$framework" ] || { echo "SKIP: bash-completion is not installed ($framework)"; exit 77; }

share=$(mktemp -d)
trap 'rm -rf "$share"' EXIT
# A data folder as an install makes it: share/bash-completion/completions.
mkdir -p "$share/bash-completion/completions"
cp "$completion" "$share/bash-completion/completions/zeptool"
XDG_DATA_DIRS="$share" bash --norc --noprofile -c '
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
' _ "$framework" "$line"
