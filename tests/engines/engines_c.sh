#!/usr/bin/env bash
# A path exported as a C header is what C99 and C++ compilers (gcc, g++,
# clang, clang++, tcc) make of it with every warning an error: a program
# that includes the header twice and prints NAME_COUNT and the arrays
# prints the recording's points, for 0 points too. The default name is the
# input's base name made a C identifier that C and C++ do not reserve (clang
# warns of reserved names); two paths whose names became the same identifier
# stop the compiler with an error that says so, never one header hidden by
# the other's include guard.
# Usage: engines_c.sh ZEPTOOL
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
test_need gcc gcc
test_need g++ g++
test_need clang clang
test_need tcc tcc
make_recordings
FLAGS=(-Wall -Wextra -Werror -pedantic)
CLANG_FLAGS=("${FLAGS[@]}" -Wreserved-identifier -Wreserved-macro-identifier)
# compiler, then its options; a C++ compiler's source ends in .cpp.
COMPILERS=("gcc -std=c99 ${FLAGS[*]}" "g++ -std=c++11 ${FLAGS[*]}" "clang -std=c99 ${CLANG_FLAGS[*]}"
    "clang++ -std=c++11 ${CLANG_FLAGS[*]}" "tcc -Wall -Werror")

# Writes a printer of the arrays named $1 that includes the headers $2...
printer() {
    local name=$1 header
    shift
    echo "#include <stdio.h>"
    for header in "$@"; do echo "#include \"$header\""; done
    cat <<C
int main(void) {
    int i;
    for (i = 0; i < ${name}_COUNT; ++i) printf("%d,%d\n", ${name}_x[i], ${name}_y[i]);
    return 0;
}
C
}

# Builds the source $2 with the compiler line $1 into WORK/print.
build_with() {
    local source=$WORK/print.c
    [[ $1 == *++* ]] && source=$WORK/print.cpp
    cp "$2" "$source"
    # shellcheck disable=SC2086 # the compiler line is words on purpose
    $1 -o "$WORK/print" "$source" 2>"$WORK/compiler.err"
}

# Prints the points of header $1 (arrays $2) as each compiler sees them,
# the header included twice; compares them with recording $3.
same_for_every_compiler() {
    local header=$1 name=$2 recording=$3 compiler
    printer "$name" "$header" "$header" >"$WORK/printer.c"
    for compiler in "${COMPILERS[@]}"; do
        build_with "$compiler" "$WORK/printer.c" || { cat "$WORK/compiler.err" >&2; test_fail "$compiler refused $header"; }
        "$WORK/print" >"$WORK/printed.points"
        same_points "$header built by ${compiler%% *}" "$recording" "$WORK/printed.points"
    done
}

for r in "${RECORDINGS[@]}"; do
    "$ZEPTOOL" export "$WORK/$r.zep" --format c --name "path_$r" -o "$WORK/$r.h" || test_fail "zeptool export $r --format c"
    test_note "$r: ${COMPILERS[*]%% *}"
    same_for_every_compiler "$WORK/$r.h" "path_$r" "$r"
done

test_note "default names: the base name made a C identifier that C and C++ do not reserve"
for row in "2nd lap-b:path_2nd_lap_b" "é:path" "_Lap:Lap" "lap__1_:lap_1"; do
    base=${row%%:*} name=${row##*:}
    cp "$WORK/one.zep" "$WORK/$base.zep"
    "$ZEPTOOL" export "$WORK/$base.zep" --format c -o "$WORK/default.h" || test_fail "zeptool export '$base.zep' --format c"
    same_for_every_compiler "$WORK/default.h" "$name" one
done

test_note "two paths whose names became one identifier: each compiler stops with an error that names it"
cp "$WORK/one.zep" "$WORK/lap-1.zep"
cp "$WORK/extremes.zep" "$WORK/lap 1.zep"
"$ZEPTOOL" export "$WORK/lap-1.zep" --format c -o "$WORK/lap-1.h" || test_fail "zeptool export lap-1.zep --format c"
"$ZEPTOOL" export "$WORK/lap 1.zep" --format c -o "$WORK/lap 1.h" || test_fail "zeptool export 'lap 1.zep' --format c"
printer lap_1 "$WORK/lap-1.h" "$WORK/lap 1.h" >"$WORK/both.c"
for compiler in "${COMPILERS[@]}"; do
    build_with "$compiler" "$WORK/both.c" && test_fail "${compiler%% *} built a program of two paths named lap_1"
    grep -q "another path header already defines lap_1" "$WORK/compiler.err" ||
        { cat "$WORK/compiler.err" >&2; test_fail "${compiler%% *} did not say that lap_1 is defined twice"; }
done
echo "PASS"
