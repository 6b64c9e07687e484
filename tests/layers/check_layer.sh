#!/usr/bin/env bash
# check_layer.sh COMPILER ROOT INCLUDE-DIR... -- ROW...
# INCLUDE-DIRs: the include path a layer's sources are compiled with. Each ROW
# is found:FOLDER or missing:FOLDER: a header of FOLDER must be found from the
# layer, or must not.
set -euo pipefail
compiler="$1" root="$2"
shift 2
flags=()
while [ "$1" != "--" ]; do flags+=("-I$1"); shift; done
shift
failed=0
for row in "$@"; do
    want="${row%%:*}" folder="${row#*:}"
    # Any header directly in the folder stands for the layer.
    header=$(cd "$root" && find "$folder" -maxdepth 1 -name '*.h' | sort | head -n 1)
    [ -n "$header" ] || { echo "no header in $folder"; failed=1; continue; }
    if out=$(echo "#include \"$header\"" | "$compiler" -std=c++20 -fPIC -E -x c++ - -o /dev/null "${flags[@]}" 2>&1); then
        got=found
    elif grep -qE "$header(: No such file|' file not found)" <<<"$out"; then  # GCC's words, clang's
        got=missing
    else
        echo "$header: $out"; failed=1; continue
    fi
    if [ "$got" != "$want" ]; then
        echo "$header: $got, should be $want"
        failed=1
    fi
done
exit "$failed"
