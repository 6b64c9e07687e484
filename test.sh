#!/usr/bin/env bash
# Installs what is missing, builds in build/ and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
zeptra_install_packages
zeptra_build build
ctest --test-dir build --output-on-failure -j "$(nproc)"
