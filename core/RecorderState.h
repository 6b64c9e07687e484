#pragma once
#include <cstdint>

#include "InputMode.h"
#include "PointStore.h"

namespace zeptra {

// Everything the recorder knows while it runs. The first five fields are the
// persisted settings; none of them is range-checked anywhere.
struct RecorderState {
    std::int32_t CanvasWidth = 320;   // key "SCX"
    std::int32_t CanvasHeight = 240;  // key "SCY"
    std::int32_t Border = 30;         // key "ZEPBRD"
    std::int32_t DragInterval = 4;    // key "ll"
    std::int32_t MaxSpeed = 8;        // key "sp"

    zeptra::InputMode InputMode = ModeMouse;
    std::int32_t CursorX = 0;
    std::int32_t CursorY = 0;
    std::int32_t VelocityX = 0;
    std::int32_t VelocityY = 0;
    std::int32_t DragCounter = 0;
    zeptra::PointStore PointStore;

    bool JoystickPresent = false;
    std::uint32_t JoyLeftLimit = 0;
    std::uint32_t JoyRightLimit = 0;
    std::uint32_t JoyUpLimit = 0;
    std::uint32_t JoyDownLimit = 0;
};

}  // namespace zeptra
