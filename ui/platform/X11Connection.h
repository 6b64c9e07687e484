#pragma once
#include <xcb/xcb.h>

namespace zeptra::ui {

// The X server connection of the running application, or nullptr when the
// program runs on another platform (offscreen, Wayland): every X11-only
// adapter then steps aside and Qt's own behaviour stays.
xcb_connection_t* X11Connection();

// The atom of NAME on the given connection (XCB_ATOM_NONE when the server
// does not answer).
xcb_atom_t X11Atom(xcb_connection_t* connection, const char* name);

}  // namespace zeptra::ui
