# Shared by the engine tests: each one runs zeptool as a user does and hands
# the result to the program that consumes it. Sourced; sets ZEPTOOL and
# WORK (the scratch folder of tests/support/lib.sh, also HOME, removed at the
# end). Godot keeps its data and shader cache under XDG_DATA_HOME and
# XDG_CACHE_HOME: these too point into WORK.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../support/lib.sh"

ZEPTOOL=${1:?usage: $0 ZEPTOOL}
test_scratch_folder WORK
export XDG_DATA_HOME=$HOME/.local/share XDG_CACHE_HOME=$HOME/.cache
mkdir -p "$XDG_DATA_HOME" "$XDG_CACHE_HOME"

# The recordings every engine must carry: name, then a CSV of it in WORK.
#   none      0 points
#   one       1 point
#   extremes  both ends of the 16-bit range on both axes, 0 and -1
#   full      32767 points scattered over the whole range, both ends included
make_recordings() {
    printf 'x,y\n' >"$WORK/none.csv"
    printf 'x,y\n30,31\n' >"$WORK/one.csv"
    printf 'x,y\n-32768,32767\n32767,-32768\n0,0\n-1,-1\n-32768,-32768\n32767,32767\n' >"$WORK/extremes.csv"
    awk 'BEGIN { print "x,y"; print "32767,-32768";
                 for (i = 1; i < 32767; i++) print (i * 7919) % 65536 - 32768 "," 32767 - (i * 104729) % 65536 }' \
        >"$WORK/full.csv"
    RECORDINGS=(none one extremes full)
    for r in "${RECORDINGS[@]}"; do
        "$ZEPTOOL" import "$WORK/$r.csv" -o "$WORK/$r.zep" || test_fail "zeptool import $r.csv"
    done
}

# The points of a recording, one "x,y" line each, without the header.
points_of() { tail -n +2 "$WORK/$1.csv"; }

# Compares what a program showed with the recording's points.
same_points() {
    local what=$1 recording=$2 shown=$3
    if ! diff <(points_of "$recording") "$shown" >"$WORK/diff"; then
        head -20 "$WORK/diff" >&2
        test_fail "$what: the points differ from the recording $recording ($(points_of "$recording" | wc -l) points)"
    fi
}
