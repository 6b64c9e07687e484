/*
 * Asks the X server for the pointer state, waiting for its answer, and turns the button bits of
 * the reply into Qt's flags.
 */
#include "ui/platform/PointerButtons.h"

#include <cstdlib>

#include "ui/platform/X11Connection.h"

namespace zeptra::ui {

std::optional<Qt::MouseButtons> ServerPointerButtons() {
    xcb_connection_t* connection = X11Connection();
    if (!connection) return std::nullopt;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    if (!screen) return std::nullopt;
    xcb_query_pointer_reply_t* pointer =
        xcb_query_pointer_reply(connection, xcb_query_pointer(connection, screen->root), nullptr);
    if (!pointer) return std::nullopt;
    // Starts empty, so no button down gives an empty set, not nullopt; a mask of 0x500 (buttons 1
    // and 3) gives left and right.
    Qt::MouseButtons held;
    if (pointer->mask & XCB_BUTTON_MASK_1) held |= Qt::LeftButton;
    if (pointer->mask & XCB_BUTTON_MASK_2) held |= Qt::MiddleButton;
    if (pointer->mask & XCB_BUTTON_MASK_3) held |= Qt::RightButton;
    std::free(pointer);
    return held;
}

}  // namespace zeptra::ui
