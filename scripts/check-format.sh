#!/usr/bin/env bash
# Fails when a C++ file of the tree differs from the style of .clang-format;
# `scripts/check-format.sh --fix` rewrites them in that style.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = "--fix" ]; then
    clang-format -i "${files[@]}"
else
    clang-format --dry-run --Werror "${files[@]}"
fi
