#!/usr/bin/env bash
# A path exported as a C header is what a C99 and a C++ compiler make of it
# with every warning an error: a program that includes the header twice
# and prints NAME_COUNT and the arrays prints the recording's points, for
# 0 points too. The default name is the input's base name made a C
# identifier.
# Usage: engines_c.sh ZEPTOOL
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
need gcc gcc
need g++ g++
make_recordings
FLAGS=(-Wall -Wextra -Werror -pedantic)

# Builds and runs a printer of header $1 whose arrays are named $2.
print_with() {
    local header=$1 name=$2 compiler=$3 standard=$4 source=$WORK/print.$5
    cat >"$source" <<C
#include <stdio.h>
#include "$header"
#include "$header"
int main(void) {
    int i;
    for (i = 0; i < ${name}_COUNT; ++i) printf("%d,%d\n", ${name}_x[i], ${name}_y[i]);
    return 0;
}
C
    "$compiler" "-std=$standard" "${FLAGS[@]}" -o "$WORK/print" "$source" ||
        fail "$compiler -std=$standard ${FLAGS[*]} refused $header"
    "$WORK/print"
}

for r in "${RECORDINGS[@]}"; do
    "$ZEPTOOL" export "$WORK/$r.zep" --format c --name "path_$r" -o "$WORK/$r.h" || fail "zeptool export $r --format c"
    note "$r: gcc -std=c99 and g++ -std=c++11"
    print_with "$WORK/$r.h" "path_$r" gcc c99 c >"$WORK/$r.c.points"
    same_points "the C program of $r" "$r" "$WORK/$r.c.points"
    print_with "$WORK/$r.h" "path_$r" g++ c++11 cpp >"$WORK/$r.cpp.points"
    same_points "the C++ program of $r" "$r" "$WORK/$r.cpp.points"
done

note "the default name: the base name made a C identifier"
cp "$WORK/one.zep" "$WORK/2nd lap-b.zep"
"$ZEPTOOL" export "$WORK/2nd lap-b.zep" --format c -o "$WORK/default.h" || fail "zeptool export --format c without --name"
print_with "$WORK/default.h" _2nd_lap_b gcc c99 c >"$WORK/default.points"
same_points "the C program of the default name" one "$WORK/default.points"
echo "PASS"
