#!/usr/bin/env bash
# --version names the commit built only where there is one of this source:
# cmake/BuildCommit.cmake run as the build runs it, on the real checkout and
# on sources without git, inside another checkout, or with git missing.
# Usage: check_build_commit.sh SOURCE_DIR
set -uo pipefail
source_dir=$(realpath "${1:?the source folder is the first argument}")
script=$source_dir/cmake/BuildCommit.cmake
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
cmake=$(command -v cmake)

# The commit the header names, after a run on SOURCE with extra env words.
commit_of() {
    local source=$1
    shift
    rm -f "$work/BuildCommit.h"
    env "$@" "$cmake" -DSOURCE_DIR="$source" -DOUTPUT="$work/BuildCommit.h" -P "$script" >/dev/null ||
        { echo "<the script failed>"; return; }
    sed -n 's/^#define ZEPTRA_BUILD_COMMIT "\(.*\)"$/\1/p' "$work/BuildCommit.h"
}
expect() {
    local what=$1 got=$2 want=$3
    if [ "$got" != "$want" ]; then
        echo "FAIL: $what: the header names '$got', want '$want'"
        failures=$((failures + 1))
    fi
}

# A source without git: a copy of the tree's top files.
mkdir -p "$work/plain"
cp "$source_dir/CMakeLists.txt" "$source_dir/CHANGELOG.md" "$work/plain/"
expect "a source without .git" "$(commit_of "$work/plain")" ""

# A source unpacked inside some other checkout names none: that commit is
# not this source's.
if command -v git >/dev/null; then
    mkdir -p "$work/outer/zeptra"
    git -C "$work/outer" init -q &&
        git -C "$work/outer" -c user.name=t -c user.email=t@t commit -q --allow-empty -m outer
    cp "$source_dir/CMakeLists.txt" "$work/outer/zeptra/"
    expect "a source inside another checkout" "$(commit_of "$work/outer/zeptra")" ""
fi

# The checkout itself, also when a hook's GIT_DIR points elsewhere, and
# not when git cannot be found.
if command -v git >/dev/null && [ -e "$source_dir/.git" ]; then
    want=$(git -C "$source_dir" rev-parse --short HEAD)
    expect "the checkout" "$(commit_of "$source_dir")" "$want"
    expect "the checkout with GIT_DIR set" "$(commit_of "$source_dir" GIT_DIR="$work/outer/.git")" "$want"
    expect "no git on PATH" "$(commit_of "$source_dir" PATH=/nonexistent)" ""

    # The header is rewritten only when the commit changes: nothing is
    # rebuilt by a build that found the same commit.
    "$cmake" -DSOURCE_DIR="$source_dir" -DOUTPUT="$work/same.h" -P "$script"
    touch -d '2001-01-01' "$work/same.h"
    "$cmake" -DSOURCE_DIR="$source_dir" -DOUTPUT="$work/same.h" -P "$script"
    [ "$(stat -c %Y "$work/same.h")" = "$(date -d '2001-01-01' +%s)" ] ||
        { echo "FAIL: the header was rewritten for the same commit"; failures=$((failures + 1)); }
else
    echo "NOTE: $source_dir is no git checkout (or git is missing): only the sources without git were tried"
fi

[ "$failures" -eq 0 ] || exit 1
echo "PASS: the commit --version names"
