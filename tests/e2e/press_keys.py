#!/usr/bin/python3
"""Presses keys by their key codes through XTEST, as a keyboard does: each
argument is one chord "CODE+CODE+..." whose keys go down in that order and
come up in the reverse order. Key codes name physical keys, whatever the
layout makes of them (xdotool picks keys by the character instead).

Usage: press_keys.py CHORD...   e.g. press_keys.py 37+11   (Ctrl with the key right of "1")
"""
import sys
import time

from Xlib import X, display
from Xlib.ext import xtest


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    screen = display.Display()
    if not screen.has_extension("XTEST"):
        sys.exit("the X server has no XTEST")
    for chord in sys.argv[1:]:
        codes = [int(code) for code in chord.split("+")]
        for code in codes:
            xtest.fake_input(screen, X.KeyPress, code)
            screen.sync()
            time.sleep(0.03)
        for code in reversed(codes):
            xtest.fake_input(screen, X.KeyRelease, code)
            screen.sync()
            time.sleep(0.03)


if __name__ == "__main__":
    main()
