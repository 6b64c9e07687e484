#!/usr/bin/python3
"""Measures when a tooltip window appears and goes: moves the pointer (XTEST)
from a resting place onto a target point, then waits for the next
override-redirect window to be mapped (the tip) and unmapped again. Prints one
line per round, "SHOW_MS HIDE_MS": from just before the move that brings the
pointer to rest on the target to the mapping, and from the mapping to the
unmapping, in milliseconds of this process's monotonic clock. The clock is
read before the move, so a show time is never shorter than the program's
wait, however late this process runs.

Usage: tooltip_timing.py ROUNDS TARGET_X TARGET_Y AWAY_X AWAY_Y
"""
import select
import sys
import time

from Xlib import X, display
from Xlib.ext import xtest

TIMEOUT_S = 10


def wait_for(screen, wanted, deadline):
    """The first event that WANTED accepts, and the time it was read."""
    while True:
        while screen.pending_events():
            event = screen.next_event()
            if wanted(event):
                return event, time.monotonic()
        remaining = deadline - time.monotonic()
        if remaining <= 0:
            sys.exit("no tooltip window came or went in time")
        select.select([screen.fileno()], [], [], remaining)


def main():
    if len(sys.argv) != 6:
        sys.exit(__doc__)
    rounds, target_x, target_y, away_x, away_y = (int(a) for a in sys.argv[1:])
    screen = display.Display()
    screen.screen().root.change_attributes(event_mask=X.SubstructureNotifyMask)
    for _ in range(rounds):
        xtest.fake_input(screen, X.MotionNotify, x=away_x, y=away_y)
        screen.sync()
        time.sleep(0.8)
        while screen.pending_events():
            screen.next_event()
        moved_at = time.monotonic()
        xtest.fake_input(screen, X.MotionNotify, x=target_x, y=target_y)
        screen.flush()
        deadline = moved_at + TIMEOUT_S
        mapped, mapped_at = wait_for(screen, lambda e: e.type == X.MapNotify and e.override, deadline)
        tip = mapped.window.id
        _, gone_at = wait_for(
            screen, lambda e: e.type in (X.UnmapNotify, X.DestroyNotify) and e.window.id == tip, deadline)
        print(f"{(mapped_at - moved_at) * 1000:.1f} {(gone_at - mapped_at) * 1000:.1f}", flush=True)


if __name__ == "__main__":
    main()
