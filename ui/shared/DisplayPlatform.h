#pragma once
#include <QString>
#include <QtGlobal>
#include <string>
#include <vector>

namespace zeptra::ui {

// Chooses Qt's window-system platform before the application object exists.
// A platform the user set in QT_QPA_PLATFORM stands. Otherwise an X server
// (DISPLAY, as XWayland provides in a Wayland session) is preferred, because
// only X lets the program place its windows where they belong; without one,
// a Wayland compositor (WAYLAND_DISPLAY) is used and places them itself.
// With neither, returns false and chooses nothing: the caller says so.
bool ChooseDisplayPlatform();

// From its construction to End(), a platform that cannot start ends the
// program with one line on stderr ("PROGRAM: cannot open the display ...")
// and exit status 1, in place of Qt's report and abort. Qt's other messages
// of that time are held back and passed on at End(), so nothing else
// changes. One guard at a time.
class DisplayStartGuard {
public:
    explicit DisplayStartGuard(std::string program);
    ~DisplayStartGuard() { End(); }
    void End();
    DisplayStartGuard(const DisplayStartGuard&) = delete;
    DisplayStartGuard& operator=(const DisplayStartGuard&) = delete;

private:
    struct HeldMessage {
        QtMsgType type;
        std::string category;
        QString text;
    };
    static void HoldOrEnd(QtMsgType type, const QMessageLogContext& context, const QString& text);

    std::string program_;
    QtMessageHandler previousHandler_ = nullptr;
    std::vector<HeldMessage> heldMessages_;
    bool ended_ = false;
};

}  // namespace zeptra::ui
