#pragma once
#include "core/recorder/InputDevices.h"
#include "core/recorder/RecorderState.h"
#include "core/recorder/RecorderWindow.h"

namespace zeptra {

// Asks joystick 1 for its ranges once and sets the dead-zone limits.
void DetectJoystick(RecorderState& s, Joystick& joystick);
// One 32 ms step of the key modes: read the held directions, move the cursor
// under the current law, place a point when it moved; Escape requests close.
void MotionTick(RecorderState& s, RecorderWindow& w, const KeyboardState& keys, Joystick& joystick);

}  // namespace zeptra
