#pragma once
// Joystick 1: its dead zone, worked out once from the stick's ranges, and
// the directions a position beyond it steers.
#include "core/recorder/InputDevices.h"
#include "core/recorder/RecorderState.h"

namespace zeptra {

// The directions held in one tick, by the stick or the arrow keys.
struct HeldDirections {
    bool up = false, down = false, left = false, right = false;
};

// Asks joystick 1 for its ranges once and sets the dead-zone limits.
void DetectJoystick(RecorderState& s, Joystick& joystick);
// The directions the stick steers now: none without a stick, or when its
// position cannot be read this tick.
HeldDirections JoystickDirections(const RecorderState& s, Joystick& joystick);

}  // namespace zeptra
