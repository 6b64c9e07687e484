# Shared by run.sh, package.sh and test.sh: install the missing Debian packages of the
# given lists, then configure and build in a folder.
set -euo pipefail
ZEPTRA_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# The configuration of a build that is only the program (run.sh, package.sh):
# neither GoogleTest, Qt Test nor Google Benchmark is needed.
ZEPTRA_PROGRAM_ONLY=(-DBUILD_TESTING=OFF -DZEPTRA_BUILD_BENCH=OFF)

# zeptra_install_packages [apt-get install options...] -- LIST...
# Installs the packages of the lists (files under scripts/, one name a line,
# # comments) that are not installed yet.
zeptra_install_packages() {
    local options=() lists=() list wanted pkg missing=()
    while [ $# -gt 0 ] && [ "$1" != "--" ]; do options+=("$1"); shift; done
    [ $# -gt 0 ] && shift
    lists=("$@")
    [ ${#lists[@]} -eq 0 ] && lists=(packages-run.txt packages.txt)
    for list in "${lists[@]}"; do
        wanted=$(grep -v '^\s*#' "$ZEPTRA_ROOT/scripts/$list" | grep -v '^\s*$')
        for pkg in $wanted; do
            [[ " ${missing[*]} " == *" $pkg "* ]] && continue
            dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
        done
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    echo "Installing: ${missing[*]}"
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get update
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y "${options[@]}" "${missing[@]}"
}

# zeptra_build DIR [cmake options...] -- [cmake --build options...]
zeptra_build() {
    local dir="$1"; shift
    local configure=()
    while [ $# -gt 0 ] && [ "$1" != "--" ]; do configure+=("$1"); shift; done
    [ $# -gt 0 ] && shift
    # In CI a warning fails the build; on a developer's machine it is shown.
    [ -n "${CI:-}" ] && configure+=(-DZEPTRA_WERROR=ON)
    cmake -S "$ZEPTRA_ROOT" -B "$dir" "${configure[@]}"
    cmake --build "$dir" -j "$(nproc)" "$@"
}

# zeptra_junit DIR: the JUnit file ctest writes for the tests of build folder
# DIR (ctest --output-junit), read for the skipped tests.
zeptra_junit() { echo "$(cd "$1" && pwd)/zeptra-junit.xml"; }
# ctest keeps only the first kilobyte of a passing test's output; a Qt Test
# program reports the functions it skipped (QSKIP) anywhere in its output.
ZEPTRA_CTEST_REPORT=(--test-output-size-passed 4000000)

# True for an ordinary user whose sudo needs no password.
zeptra_can_sudo() {
    [ "$(id -u)" -ne 0 ] && command -v sudo >/dev/null && sudo -n --preserve-env true 2>/dev/null
}

# zeptra_rerun_skipped_as_root DIR
# For such a user, runs the tests of DIR that ctest skipped (those that need
# root inside the test program) once more as root, in this environment.
# Its output is also kept in DIR/zeptra-as-root.txt, whose last line is the
# summary test.sh reports.
zeptra_rerun_skipped_as_root() {
    rm -f "$1/zeptra-as-root.txt"
    zeptra_can_sudo || return 0
    echo "=== the skipped tests of $1 as root, through sudo -n"
    python3 "$ZEPTRA_ROOT/scripts/skipped_tests.py" rerun-as-root "$1" "$(zeptra_junit "$1")" |
        tee "$1/zeptra-as-root.txt"
}
