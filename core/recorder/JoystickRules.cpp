#include "core/recorder/JoystickRules.h"

namespace zeptra {

void DetectJoystick(RecorderState& s, Joystick& joystick) {
    s.JoystickPresent = false;
    JoyCaps caps;
    // Asked once: a stick plugged in later is never polled.
    if (!joystick.GetDevCaps(caps)) return;
    s.JoystickPresent = true;
    // Unsigned with rounding-down division: the limits sit a third and two
    // thirds across each axis, the middle third being the dead zone.
    s.JoyLeftLimit = caps.wXmin + (caps.wXmax - caps.wXmin) / 3;
    s.JoyRightLimit = caps.wXmax - (caps.wXmax - caps.wXmin) / 3;
    s.JoyUpLimit = caps.wYmin + (caps.wYmax - caps.wYmin) / 3;
    s.JoyDownLimit = caps.wYmax - (caps.wYmax - caps.wYmin) / 3;
}

HeldDirections JoystickDirections(const RecorderState& s, Joystick& joystick) {
    HeldDirections held;
    JoyPos pos;
    // A failed position query (stick unplugged) contributes nothing this
    // tick; a later success steers again.
    if (s.JoystickPresent && joystick.GetPos(pos)) {
        // Strict comparisons: a position exactly on a limit is centred.
        held.left = pos.wXpos < s.JoyLeftLimit;
        held.right = pos.wXpos > s.JoyRightLimit;
        held.up = pos.wYpos < s.JoyUpLimit;
        held.down = pos.wYpos > s.JoyDownLimit;
    }
    return held;
}

}  // namespace zeptra
