#!/usr/bin/env bash
# `cmake --install` of a build that holds the recorder alone (run.sh builds
# only zeptra in build-run/) is refused before any file is copied, naming
# what is missing; an install is the whole program or nothing. The build is
# a fresh configuration of the source with a stand-in for the built recorder:
# only the presence of the files counts here.
#   check_partial_install.sh SOURCE_DIR
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../support/lib.sh"
source_dir=$1
work=$(mktemp -d)
test_on_exit "rm -rf '$work'"

cmake -S "$source_dir" -B "$work/build" -DBUILD_TESTING=OFF -DZEPTRA_BUILD_BENCH=OFF -DZEPTRA_BUILD_MAN=OFF \
    >"$work/configure.log" 2>&1 || { cat "$work/configure.log"; exit 1; }
mkdir -p "$work/build/app"
printf '#!/bin/sh\n' >"$work/build/app/zeptra"
chmod 755 "$work/build/app/zeptra"

cmake --install "$work/build" --prefix "$work/prefix" >"$work/install.log" 2>&1
status=$?
[ "$status" -ne 0 ] || test_count_failure "the install of a build without zeptool succeeded"
grep -q "Nothing installed: this build holds only part of zeptra; not built:" "$work/install.log" ||
    test_count_failure "no reason given: $(cat "$work/install.log")"
grep -q "tool/zeptool" "$work/install.log" || test_count_failure "the missing zeptool is not named: $(cat "$work/install.log")"
if [ -e "$work/prefix" ]; then
    test_count_failure "files were installed: $(cd "$work/prefix" && find . -type f | tr '\n' ' ')"
fi
test_verdict "a partial build installs nothing and says why"
