#pragma once
#include "core/recorder/InputDevices.h"
#include "core/recorder/RecorderState.h"
#include "core/recorder/RecorderWindow.h"

namespace zeptra {

// One motion tick (TickInterval.h) of the key modes: read the held directions, move the cursor
// under the current law, place a point when it moved; Escape requests close.
void MotionTick(RecorderState& s, RecorderWindow& w, const KeyboardState& keys, Joystick& joystick);

}  // namespace zeptra
