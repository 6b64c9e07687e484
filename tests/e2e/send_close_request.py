#!/usr/bin/python3
"""Sends a window the close request a window manager sends for its close box:
a WM_PROTOCOLS client message carrying WM_DELETE_WINDOW.

Usage: send_close_request.py WINDOW_ID   (decimal or 0x hex; DISPLAY names the server)
"""
import sys

from Xlib import X, Xatom, display, protocol


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    window_id = int(sys.argv[1], 0)
    screen = display.Display()
    window = screen.create_resource_object("window", window_id)
    protocols = screen.intern_atom("WM_PROTOCOLS")
    delete_window = screen.intern_atom("WM_DELETE_WINDOW")
    taken = window.get_full_property(protocols, Xatom.ATOM)
    if taken is None or delete_window not in taken.value:
        sys.exit(f"window {window_id:#x} does not take WM_DELETE_WINDOW")
    message = protocol.event.ClientMessage(
        window=window, client_type=protocols, data=(32, [delete_window, X.CurrentTime, 0, 0, 0]))
    # No event mask: the event goes to the client that made the window, as a
    # window manager's close request does.
    window.send_event(message, event_mask=X.NoEventMask)
    screen.sync()


if __name__ == "__main__":
    main()
