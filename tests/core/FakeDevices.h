#pragma once
#include <set>

#include "core/recorder/InputDevices.h"

namespace zeptra::testing {

// Keys held at the moment of a tick.
class FakeKeyboard : public KeyboardState {
public:
    bool KeyHeld(VirtualKey key) const override { return held.count(key) != 0; }
    std::set<VirtualKey> held;
};

// Joystick 1 with ranges and a position the test sets, counting the queries
// so a test can see which ones the core makes.
class FakeJoystick : public Joystick {
public:
    bool GetDevCaps(JoyCaps& out) override {
        ++capsQueries;
        if (!capsAnswer) return false;
        out = caps;
        return true;
    }
    bool GetPos(JoyPos& out) override {
        ++posQueries;
        if (!posAnswer) return false;
        out = pos;
        return true;
    }

    bool capsAnswer = true;
    JoyCaps caps{0, 65535, 0, 65535};
    bool posAnswer = true;
    JoyPos pos{32767, 32767};
    int capsQueries = 0;
    int posQueries = 0;
};

}  // namespace zeptra::testing
