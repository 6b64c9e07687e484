#pragma once
// Names in the form style: T a class (TFrmZep), Frm the one instance of a
// form (FrmZep), Edt an edit field (EdtL), E an exception class
// (EWriteError), w a field of a word-sized value, 16 bits originally (wXpos),
// 1 the first of its kind on a form (Image1, Timer1, Button1).
#include <cstdint>

namespace zeptra {

// The keys the motion tick looks at.
enum class VirtualKey { Up, Down, Left, Right, Escape };

// Held state of a key as the program's own input sees it at this moment.
class KeyboardState {
public:
    virtual ~KeyboardState() = default;
    virtual bool KeyHeld(VirtualKey key) const = 0;
};

struct JoyCaps {
    std::uint32_t wXmin = 0, wXmax = 0, wYmin = 0, wYmax = 0;
};

struct JoyPos {
    std::uint32_t wXpos = 0, wYpos = 0;
};

// Joystick 1. Each query reports success; on failure the out value is unused.
class Joystick {
public:
    virtual ~Joystick() = default;
    virtual bool GetDevCaps(JoyCaps& caps) = 0;
    virtual bool GetPos(JoyPos& pos) = 0;
};

}  // namespace zeptra
