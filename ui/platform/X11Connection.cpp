/*
 * Hands out Qt's own X connection, which callers must not disconnect, and resolves atom names with
 * a blocking round trip.
 */
#include "ui/platform/X11Connection.h"

#include <QGuiApplication>
#include <cstdlib>
#include <cstring>

namespace zeptra::ui {

xcb_connection_t* X11Connection() {
    auto* application = qGuiApp;
    if (!application) return nullptr;
    auto* x11 = application->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t X11Atom(xcb_connection_t* connection, const char* name) {
    // The 0 is only_if_exists: a name the server does not know yet is created, not answered with
    // XCB_ATOM_NONE.
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    if (!reply) return XCB_ATOM_NONE;
    const xcb_atom_t atom = reply->atom;
    std::free(reply);
    return atom;
}

}  // namespace zeptra::ui
