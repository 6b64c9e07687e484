/*
 * Settles Qt's platform through the environment, then takes over Qt's messages while the
 * application object is built. ChooseDisplayPlatform has to run before that object exists, because
 * Qt reads QT_QPA_PLATFORM while creating it. Qt's handler is a plain function, so the held
 * messages and the previous handler are file-wide state, meant for one guard at a time.
 */
#include "app/DisplayPlatform.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// A variable set to an empty string counts as not set.
bool IsSet(const char* name) { return !qEnvironmentVariableIsEmpty(name); }

struct HeldMessage {
    QtMsgType type;
    // A copy, since the context's pointer need not outlive the handler call.
    std::string category;
    QString text;
};

QtMessageHandler previousHandler = nullptr;
std::vector<HeldMessage> heldMessages;

void HoldOrEnd(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        // Qt's platform could not start: its own report is several lines
        // about plugins, and it ends with abort().
        const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
        // The prefix also covers names such as "wayland-egl".
        const QByteArray display = qgetenv(platform.startsWith("wayland") ? "WAYLAND_DISPLAY" : "DISPLAY");
        std::fprintf(stderr, "zeptra: cannot open the display%s%s (Qt platform %s)\n", display.isEmpty() ? "" : " ",
                     display.constData(), platform.isEmpty() ? "default" : platform.constData());
        // _exit flushes no stdio buffers, so the line is pushed out first.
        std::fflush(stderr);
        ::_exit(1);
    }
    heldMessages.push_back({type, context.category ? context.category : "", text});
}

}  // namespace

bool ChooseDisplayPlatform() {
    if (IsSet("QT_QPA_PLATFORM")) return true;
    if (IsSet("DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", "xcb");
    } else if (IsSet("WAYLAND_DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", "wayland");
    } else {
        std::fprintf(stderr, "zeptra: no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY is set)\n");
        return false;
    }
    return true;
}

DisplayStartGuard::DisplayStartGuard() {
    previousHandler = qInstallMessageHandler(HoldOrEnd);
}

void DisplayStartGuard::End() {
    // The destructor calls End again after an explicit call; the second must not reinstall the
    // handler.
    if (ended_) return;
    ended_ = true;
    // Restored before the replay, so that a message raised meanwhile is not appended to the vector
    // being walked.
    qInstallMessageHandler(previousHandler);
    for (const HeldMessage& message : heldMessages) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.c_str());
        if (previousHandler) previousHandler(message.type, context, message.text);
    }
    heldMessages.clear();
}
