#!/usr/bin/env bash
# Makes the pictures of docs/editing-paths.md and the README's "Editing a
# path" with the built zeptool: a
# jittery hand-drawn stroke (made here from a fixed seed) and the same
# stroke cleaned up and resampled, each drawn by zeptool render
# (docs/editing/hand.png, docs/editing/even.png); prints zeptool info of both.
#   scripts/edit-pictures.sh [ZEPTOOL]     (default build/tool/zeptool)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
zeptool="${1:-$root/build/tool/zeptool}"
pictures="$root/docs/editing"
mkdir -p "$pictures"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT

# An S-shaped stroke across the first-run canvas as a hand drags it: slow at
# the start and the end, fast in the middle, a pixel or two of jitter, and
# a few rests where the hand stopped (the same point again and again).
awk 'BEGIN {
    seed = 12345
    print "x,y"
    n = 150
    for (i = 0; i < n; i++) {
        s = i / (n - 1)
        t = s * s * (3 - 2 * s)           # slow, fast, slow
        x = 50 + 280 * t
        y = 150 + 90 * sin(6.2832 * t) * (1 - 0.3 * t)
        seed = (seed * 1103515245 + 12345) % 2147483648; jx = int(seed / 2147483648 * 5) - 2
        seed = (seed * 1103515245 + 12345) % 2147483648; jy = int(seed / 2147483648 * 5) - 2
        printf "%d,%d\n", x + jx, y + jy
        if (i == 0 || i == 60 || i == 149) for (r = 0; r < 6; r++) printf "%d,%d\n", x + jx, y + jy
    }
}' >"$out/hand.csv"
cd "$out"
"$zeptool" import hand.csv -o hand.zep
"$zeptool" edit hand.zep -o even.zep --drop-repeats --smooth 2 --simplify 1.5 --resample 6
for file in hand even; do
    "$zeptool" render "$file.zep" -o "$pictures/$file.png"
    echo "\$ zeptool info $file.zep"
    "$zeptool" info "$file.zep"
done
