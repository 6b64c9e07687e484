#pragma once
#include "core/recorder/InputDevices.h"

struct _SDL_Joystick;

namespace zeptra::ui {

// Joystick 1 through SDL2's joystick API (device index 0), with no SDL window
// and no SDL event loop: the state is refreshed by SDL_JoystickUpdate()
// before every read. Axes are reported in the unsigned range 0..65535 (SDL's
// signed value + 32768). A stick that is unplugged answers no position; one
// plugged back in is opened again and answers once more.
class SdlJoystick : public zeptra::Joystick {
public:
    SdlJoystick();
    ~SdlJoystick() override;
    SdlJoystick(const SdlJoystick&) = delete;
    SdlJoystick& operator=(const SdlJoystick&) = delete;

    bool GetDevCaps(zeptra::JoyCaps& caps) override;
    bool GetPos(zeptra::JoyPos& pos) override;

private:
    // Refreshes SDL's view, drops a handle whose device is gone and opens
    // device index 0 when there is none. False when no stick is there.
    bool Refresh();

    bool initialised_ = false;
    _SDL_Joystick* stick_ = nullptr;
};

}  // namespace zeptra::ui
