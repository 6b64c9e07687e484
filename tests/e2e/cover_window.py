#!/usr/bin/python3
"""Covers a screen area with a white window of another client for a moment,
then takes it away, as another program's window passing over does.

Usage: cover_window.py X Y WIDTH HEIGHT   (DISPLAY names the server)
"""
import sys
import time

from Xlib import X, display


def main():
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    x, y, width, height = (int(value) for value in sys.argv[1:])
    screen = display.Display()
    root = screen.screen().root
    cover = root.create_window(
        x, y, width, height, 0, screen.screen().root_depth,
        background_pixel=screen.screen().white_pixel, override_redirect=True, event_mask=X.ExposureMask)
    cover.map()
    # Wait until the cover is on the screen.
    while True:
        event = screen.next_event()
        if event.type == X.Expose and event.window == cover:
            break
    time.sleep(0.3)
    cover.destroy()
    screen.sync()


if __name__ == "__main__":
    main()
