#!/usr/bin/env bash
# Installs what building and running zeptra needs (scripts/packages-run.txt,
# no recommended packages), builds only the program in build-run/ (no tests,
# no benchmarks) and starts it.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
zeptra_install_packages --no-install-recommends -- packages-run.txt
zeptra_build build-run "${ZEPTRA_PROGRAM_ONLY[@]}" -DZEPTRA_BUILD_MAN=OFF -- --target zeptra
exec ./build-run/app/zeptra
