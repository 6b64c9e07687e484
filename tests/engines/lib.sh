# Shared by the engine tests: each one runs zeptool as a user does and hands
# the result to the program that consumes it. Sourced; sets ZEPTOOL and
# WORK (a scratch folder, removed at the end, that is also HOME and the XDG
# folders, so no program writes into the user's own).
set -euo pipefail

ZEPTOOL=${1:?usage: $0 ZEPTOOL}
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
export HOME=$WORK/home XDG_CONFIG_HOME=$WORK/home/.config XDG_DATA_HOME=$WORK/home/.local/share \
    XDG_CACHE_HOME=$WORK/home/.cache XDG_RUNTIME_DIR=$WORK/run
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
note() { echo "== $*"; }

# Skips the test (ctest's SKIP_RETURN_CODE) when a program is not installed.
need() {
    command -v "$1" >/dev/null || { echo "skipped: $1 is not installed (Debian package $2)"; exit 77; }
}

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
        "$ZEPTOOL" import "$WORK/$r.csv" -o "$WORK/$r.zep" || fail "zeptool import $r.csv"
    done
}

# The points of a recording, one "x,y" line each, without the header.
points_of() { tail -n +2 "$WORK/$1.csv"; }

# Compares what a program showed with the recording's points.
same_points() {
    local what=$1 recording=$2 shown=$3
    if ! diff <(points_of "$recording") "$shown" >"$WORK/diff"; then
        head -20 "$WORK/diff" >&2
        fail "$what: the points differ from the recording $recording ($(points_of "$recording" | wc -l) points)"
    fi
}
