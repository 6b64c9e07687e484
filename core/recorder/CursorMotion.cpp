#include "core/recorder/CursorMotion.h"

#include "core/base/WrappingArithmetic.h"
#include "core/recorder/JoystickRules.h"
#include "core/recorder/PointRules.h"

namespace zeptra {

namespace {

HeldDirections ReadDirections(const RecorderState& s, const KeyboardState& keys, Joystick& joystick) {
    HeldDirections held = JoystickDirections(s, joystick);
    // Keys only add to what the stick gave, so opposite flags can both be set.
    if (keys.KeyHeld(VirtualKey::Up)) held.up = true;
    if (keys.KeyHeld(VirtualKey::Right)) held.right = true;
    if (keys.KeyHeld(VirtualKey::Down)) held.down = true;
    if (keys.KeyHeld(VirtualKey::Left)) held.left = true;
    return held;
}

// One axis of friction: one pixel per tick towards rest.
void ApplyFriction(std::int32_t& velocity) {
    if (velocity > 0) velocity -= 1;
    if (velocity < 0) velocity += 1;
}

void MoveWithInertia(RecorderState& s, const HeldDirections& held) {
    const std::int32_t bound = s.MaxSpeed;
    const std::int32_t negBound = Neg32(bound);
    // In this order, each test seeing what the previous step left: with up
    // and down held at the upper bound, up is refused and down still adds.
    if (held.up && s.VelocityY > negBound) s.VelocityY = Sub32(s.VelocityY, 2);
    if (held.down && s.VelocityY < bound) s.VelocityY = Add32(s.VelocityY, 2);
    if (held.left && s.VelocityX > negBound) s.VelocityX = Sub32(s.VelocityX, 2);
    if (held.right && s.VelocityX < bound) s.VelocityX = Add32(s.VelocityX, 2);
    ApplyFriction(s.VelocityX);
    ApplyFriction(s.VelocityY);
    s.CursorX = Add32(s.CursorX, s.VelocityX);
    s.CursorY = Add32(s.CursorY, s.VelocityY);
}

// Whole steps of MaxSpeed; the stored velocity is kept for Key(inertia).
void MoveInFixedSteps(RecorderState& s, const HeldDirections& held) {
    if (held.up) s.CursorY = Sub32(s.CursorY, s.MaxSpeed);
    if (held.down) s.CursorY = Add32(s.CursorY, s.MaxSpeed);
    if (held.left) s.CursorX = Sub32(s.CursorX, s.MaxSpeed);
    if (held.right) s.CursorX = Add32(s.CursorX, s.MaxSpeed);
}

}  // namespace

void MotionTick(RecorderState& s, RecorderWindow& w, const KeyboardState& keys, Joystick& joystick) {
    // Mouse mode reads nothing, not even Escape.
    if (s.InputMode != ModeKeyInertia && s.InputMode != ModeKeyFixed) return;

    const HeldDirections held = ReadDirections(s, keys, joystick);

    // Closing is only requested here; the tick still moves the cursor. A
    // failed settings write on close propagates to the caller's error box.
    if (keys.KeyHeld(VirtualKey::Escape)) w.RequestClose();

    const std::int32_t oldX = s.CursorX;
    const std::int32_t oldY = s.CursorY;
    if (s.InputMode == ModeKeyInertia)
        MoveWithInertia(s, held);
    else
        MoveInFixedSteps(s, held);

    // A cursor at rest, or opposite directions that cancel, places nothing.
    if (s.CursorX != oldX || s.CursorY != oldY) PutPoint(s, w, s.CursorX, s.CursorY);
}

}  // namespace zeptra
