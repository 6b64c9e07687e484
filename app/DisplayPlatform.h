#pragma once

// Chooses Qt's window-system platform before the application object exists.
// A platform the user set in QT_QPA_PLATFORM stands. Otherwise an X server
// (DISPLAY, as XWayland provides in a Wayland session) is preferred, because
// only X lets the program place its windows where they belong; without one,
// a Wayland compositor (WAYLAND_DISPLAY) is used and places them itself.
// With neither, says so in one line on stderr and returns false.
bool ChooseDisplayPlatform();

// From its construction to End(), a platform that cannot start ends the
// program with one line on stderr and exit status 1, in place of Qt's
// report and abort. Qt's other messages of that time are held back and
// passed on at End(), so nothing else changes.
class DisplayStartGuard {
public:
    DisplayStartGuard();
    ~DisplayStartGuard() { End(); }
    void End();
    DisplayStartGuard(const DisplayStartGuard&) = delete;
    DisplayStartGuard& operator=(const DisplayStartGuard&) = delete;

private:
    bool ended_ = false;
};
