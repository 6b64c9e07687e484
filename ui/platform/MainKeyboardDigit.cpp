#include "ui/platform/MainKeyboardDigit.h"

#include <cstdlib>

#include "ui/platform/X11Connection.h"

namespace zeptra::ui {

namespace {
// The keysyms of the main keyboard's digits, "0" to "9"; the keypad's are
// a range of their own.
constexpr xcb_keysym_t KeysymZero = 0x30;
constexpr xcb_keysym_t KeysymNine = 0x39;
}  // namespace

std::optional<int> MainKeyboardDigit(quint32 nativeKeyCode) {
    xcb_connection_t* connection = X11Connection();
    const xcb_setup_t* setup = connection ? xcb_get_setup(connection) : nullptr;
    if (!setup || nativeKeyCode < setup->min_keycode || nativeKeyCode > setup->max_keycode) return std::nullopt;
    // Asked each time: the layout may have changed since the last key, and
    // only key presses that match no shortcut as they are come here.
    const auto keycode = static_cast<xcb_keycode_t>(nativeKeyCode);
    xcb_get_keyboard_mapping_reply_t* mapping =
        xcb_get_keyboard_mapping_reply(connection, xcb_get_keyboard_mapping(connection, keycode, 1), nullptr);
    if (!mapping) return std::nullopt;
    std::optional<int> digit;
    const xcb_keysym_t* keysyms = xcb_get_keyboard_mapping_keysyms(mapping);
    const int count = xcb_get_keyboard_mapping_keysyms_length(mapping);
    for (int i = 0; i < count && !digit; ++i)
        if (keysyms[i] >= KeysymZero && keysyms[i] <= KeysymNine) digit = static_cast<int>(keysyms[i] - KeysymZero);
    std::free(mapping);
    return digit;
}

}  // namespace zeptra::ui
