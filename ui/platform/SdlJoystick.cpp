#include "ui/platform/SdlJoystick.h"

#include <SDL.h>

namespace zeptra::ui {

namespace {

constexpr std::uint32_t AxisMin = 0;
constexpr std::uint32_t AxisMax = 65535;

std::uint32_t UnsignedAxis(Sint16 value) { return static_cast<std::uint32_t>(value + 32768); }

}  // namespace

SdlJoystick::SdlJoystick() {
    // The program's own signal handling stays Qt's (Ctrl+C must still end
    // it), and without an SDL window every stick state is ours to read.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    initialised_ = SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0;
    // Nobody pumps SDL's queue: read the state directly instead of letting
    // events pile up there.
    if (initialised_) SDL_JoystickEventState(SDL_IGNORE);
}

SdlJoystick::~SdlJoystick() {
    if (stick_) SDL_JoystickClose(stick_);
    if (initialised_) SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

bool SdlJoystick::Refresh() {
    if (!initialised_) return false;
    // Also detects sticks that were plugged in or out since the last call.
    SDL_JoystickUpdate();
    if (stick_ && !SDL_JoystickGetAttached(stick_)) {
        SDL_JoystickClose(stick_);
        stick_ = nullptr;
    }
    if (!stick_ && SDL_NumJoysticks() > 0) {
        stick_ = SDL_JoystickOpen(0);
        // A freshly opened stick reports its axes after the next update.
        if (stick_) SDL_JoystickUpdate();
    }
    return stick_ != nullptr;
}

bool SdlJoystick::GetDevCaps(zeptra::JoyCaps& caps) {
    if (!Refresh()) return false;
    caps.wXmin = AxisMin;
    caps.wXmax = AxisMax;
    caps.wYmin = AxisMin;
    caps.wYmax = AxisMax;
    return true;
}

bool SdlJoystick::GetPos(zeptra::JoyPos& pos) {
    if (!Refresh()) return false;
    // A stick with fewer axes reads 0 there, which is the centre.
    pos.wXpos = UnsignedAxis(SDL_JoystickGetAxis(stick_, 0));
    pos.wYpos = UnsignedAxis(SDL_JoystickGetAxis(stick_, 1));
    return true;
}

}  // namespace zeptra::ui
