#!/usr/bin/env bash
# Installs what building the program and its Debian package need
# (scripts/packages-run.txt and scripts/packages-package.txt, no recommended
# packages), builds the program, zeptool and the manual pages in
# build-package/ (no tests, no benchmarks) and makes the Debian package there.
# `cmake --install build-package` installs the same build.
#   ./package.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
dir="${1:-build-package}"
zeptra_install_packages --no-install-recommends -- packages-run.txt packages-package.txt
zeptra_build "$dir" "${ZEPTRA_PROGRAM_ONLY[@]}"
# Only this build's package is left in the folder.
rm -f "$dir"/zeptra_*.deb
(cd "$dir" && cpack -G DEB)
echo "The package: $(ls "$dir"/zeptra_*.deb)"
