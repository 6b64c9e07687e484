#pragma once
#include <cstdint>

#include "core/base/PointStore.h"
#include "core/recorder/InputMode.h"

namespace zeptra {

// The settings in force before the settings file is read. The canvas ones
// are also what the window falls back on when the file's size cannot be
// built at start.
inline constexpr std::int32_t FirstRunCanvasWidth = 320;
inline constexpr std::int32_t FirstRunCanvasHeight = 240;
inline constexpr std::int32_t FirstRunBorder = 30;
inline constexpr std::int32_t FirstRunDragInterval = 4;
inline constexpr std::int32_t FirstRunMaxSpeed = 8;

// Everything the recorder knows while it runs. The first five fields are the
// persisted settings; none of them is range-checked anywhere.
struct RecorderState {
    std::int32_t CanvasWidth = FirstRunCanvasWidth;    // key "SCX"
    std::int32_t CanvasHeight = FirstRunCanvasHeight;  // key "SCY"
    std::int32_t Border = FirstRunBorder;              // key "ZEPBRD"
    std::int32_t DragInterval = FirstRunDragInterval;  // key "ll"
    std::int32_t MaxSpeed = FirstRunMaxSpeed;          // key "sp"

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
