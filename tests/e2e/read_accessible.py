#!/usr/bin/env python3
"""Reads what the program under test tells screen readers on the
accessibility bus (the end-to-end library starts that bus and runs this).

    read_accessible.py alert PID CAPTION
        Prints the alert box titled CAPTION of the program with process id
        PID, one accessible a line as "role|name": the box first, then what it
        holds, depth first. Exits 1 while there is no such box.
    read_accessible.py field PID CAPTION
        Prints the text of the editable field that has the keyboard focus in
        the window titled CAPTION of the program with process id PID. Exits 1
        while there is no such window or field.
    read_accessible.py name BUS PATH
        Prints the name of the accessible object PATH of connection BUS.
    read_accessible.py listen PID
        Listens as a screen reader does (name changes, window and focus
        events) until killed or the program ends, and prints each new name a window of the
        program with process id PID announces, a line each, as it arrives;
        "listening" first, once the listener is registered.
    read_accessible.py title PID
        Prints the name of each frame (main window) of the program with
        process id PID, a line each, as a screen reader reads a title.

Every text arrives as a D-Bus string, never as printed text to be taken
apart again, so no quote, comma or other character in it can break the
reading. In the lines of "alert" a backslash is written \\ and a line break
\\n, so that each line is one accessible. The role names are the ones the
program gives itself ("alert message", "push button"), not the bus
library's own.
"""
import os
import sys

import pyatspi
from gi.repository import Gio, GLib


def line_text(text):
    return text.replace("\\", "\\\\").replace("\n", "\\n")


def print_tree(accessible):
    print(f"{accessible.get_localized_role_name()}|{line_text(accessible.name)}")
    for child in accessible:
        if child is not None:
            print_tree(child)


def application_of(pid):
    for application in pyatspi.Registry.getDesktop(0):
        if application is not None and application.get_process_id() == pid:
            return application
    return None


def alert(pid, caption):
    try:
        application = application_of(pid)
        for window in application or []:
            if window is not None and window.getRole() == pyatspi.ROLE_ALERT and window.name == caption:
                print_tree(window)
                return 0
    except GLib.Error:
        pass  # the program or the box is still coming up, or going away
    return 1


def focused_field(accessible):
    state = accessible.getState()
    if state.contains(pyatspi.STATE_FOCUSED) and state.contains(pyatspi.STATE_EDITABLE):
        return accessible
    for child in accessible:
        found = focused_field(child) if child is not None else None
        if found is not None:
            return found
    return None


def field(pid, caption):
    try:
        for window in application_of(pid) or []:
            if window is not None and window.name == caption:
                edit = focused_field(window)
                if edit is not None:
                    print(edit.queryText().getText(0, -1))
                    return 0
    except GLib.Error:
        pass  # the window is still coming up, or going away
    return 1


def name(bus, path):
    # An object that is gone has no name: print nothing, as for an empty one.
    try:
        connection = Gio.DBusConnection.new_for_address_sync(
            os.environ["AT_SPI_BUS_ADDRESS"],
            Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION,
            None, None)
        reply = connection.call_sync(
            bus, path, "org.freedesktop.DBus.Properties", "Get",
            GLib.Variant("(ss)", ("org.a11y.atspi.Accessible", "Name")),
            GLib.VariantType("(v)"), Gio.DBusCallFlags.NONE, 10000, None)
        print(reply.unpack()[0])
    except GLib.Error:
        pass
    return 0


def title(pid):
    try:
        for window in application_of(pid) or []:
            if window is not None and window.getRole() == pyatspi.ROLE_FRAME:
                print(line_text(window.name))
    except GLib.Error:
        return 1  # the program is still coming up, or going away
    return 0


def listen(pid):
    def on_event(event):
        try:
            if event.source is None or event.source.get_process_id() != pid:
                return
            if event.type.startswith("object:property-change:accessible-name"):
                # A screen reader asks what changed its name, as Orca does.
                if event.source.getRole() in (pyatspi.ROLE_FRAME, pyatspi.ROLE_WINDOW, pyatspi.ROLE_DIALOG):
                    print(line_text(str(event.any_data)), flush=True)
        except GLib.Error:
            pass  # the program is going away

    pyatspi.Registry.registerEventListener(
        on_event, "object:property-change:accessible-name", "window:activate", "window:create",
        "object:state-changed:focused", "focus:")
    def program_ended():
        try:
            os.kill(pid, 0)
        except ProcessLookupError:
            pyatspi.Registry.stop()
            return False
        return True

    GLib.idle_add(lambda: print("listening", flush=True) and False)
    GLib.timeout_add(500, program_ended)
    pyatspi.Registry.start()
    return 0


def main(argv):
    if len(argv) == 4 and argv[1] == "alert":
        return alert(int(argv[2]), argv[3])
    if len(argv) == 4 and argv[1] == "field":
        return field(int(argv[2]), argv[3])
    if len(argv) == 4 and argv[1] == "name":
        return name(argv[2], argv[3])
    if len(argv) == 3 and argv[1] == "title":
        return title(int(argv[2]))
    if len(argv) == 3 and argv[1] == "listen":
        return listen(int(argv[2]))
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
