#!/usr/bin/env python3
"""Moves the pointer through screen positions back to back, as one burst.

    send_moves.py X,Y [X,Y ...]

Each position is one XTEST motion event; all of them are sent before the
program under test has a chance to take the first, the way a high-rate
mouse or a busy moment piles moves up in its queue. Returns once the X
server has processed them all.
"""
import sys

from Xlib import X, display
from Xlib.ext import xtest


def main(argv):
    if len(argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    connection = display.Display()
    for position in argv[1:]:
        x, y = (int(value) for value in position.split(","))
        xtest.fake_input(connection, X.MotionNotify, x=x, y=y)
    connection.sync()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
