#!/usr/bin/env python3
"""Waits until the program owning an X window has taken every X event sent
to it so far.

    ping_window.py WINDOW SECONDS

Sends the window a _NET_WM_PING, the window manager's "are you alive"
message, and waits at most SECONDS for the answer. The program answers from
its X event queue, in order, so once the answer is here every event queued
before the ping (a pointer move, say) has been taken. Exits 1 when no answer
came in time.
"""
import select
import sys
import time

from Xlib import X, display
from Xlib.protocol import event


def main(argv):
    if len(argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    window_id, seconds = int(argv[1], 0), float(argv[2])
    connection = display.Display()
    root = connection.screen().root
    # The answer goes to the root window, to whoever watches its structure.
    root.change_attributes(event_mask=X.StructureNotifyMask)
    protocols = connection.intern_atom("WM_PROTOCOLS")
    ping = connection.intern_atom("_NET_WM_PING")
    stamp = int(time.monotonic_ns() // 1000) & 0xFFFFFFFF
    window = connection.create_resource_object("window", window_id)
    message = event.ClientMessage(window=window, client_type=protocols,
                                  data=(32, [ping, stamp, window_id, 0, 0]))
    window.send_event(message, event_mask=0)  # to the window's own program
    connection.flush()

    deadline = time.monotonic() + seconds
    while True:
        while connection.pending_events():
            answer = connection.next_event()
            if (answer.type == X.ClientMessage and answer.client_type == protocols
                    and list(answer.data[1][:3]) == [ping, stamp, window_id]):
                return 0
        left = deadline - time.monotonic()
        if left <= 0:
            return 1
        select.select([connection.fileno()], [], [], left)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
