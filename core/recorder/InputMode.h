#pragma once
#include <cstdint>

namespace zeptra {

// The value equals the Tag of the Mode menu item that selects it.
enum InputMode : std::uint8_t {
    ModeMouse = 0,
    ModeKeyInertia = 1,
    ModeKeyFixed = 2,
};

}  // namespace zeptra
