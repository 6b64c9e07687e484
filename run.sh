#!/usr/bin/env bash
# Installs what is missing, builds in build/ and starts zeptra.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
zeptra_install_packages
zeptra_build build
exec ./build/app/zeptra
