# Shared by run.sh and test.sh: install the missing Debian packages of
# scripts/packages.txt, then configure and build in build/.
set -euo pipefail
ZEPTRA_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

zeptra_install_packages() {
    local wanted missing=()
    wanted=$(grep -v '^\s*#' "$ZEPTRA_ROOT/scripts/packages.txt" | grep -v '^\s*$')
    for pkg in $wanted; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    echo "Installing: ${missing[*]}"
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get update
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y "${missing[@]}"
}

zeptra_build() {
    local dir="$1"; shift
    cmake -S "$ZEPTRA_ROOT" -B "$dir" "$@"
    cmake --build "$dir" -j "$(nproc)"
}
