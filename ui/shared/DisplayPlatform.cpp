/*
 * Settles through the environment which platform plugin Qt loads, then stands between Qt and its
 * message handler while that plugin starts. The guard's constructor installs HoldOrEnd and keeps
 * the handler it displaced. A fatal message ends the process there; others queue until End()
 * restores the old handler and replays them in order.
 */
#include "ui/shared/DisplayPlatform.h"

#include <QByteArray>
#include <cstdio>
#include <unistd.h>

#include <utility>

namespace zeptra::ui {

namespace {

// A variable set to an empty string counts as unset, so an empty DISPLAY falls through to
// WAYLAND_DISPLAY.
bool IsSet(const char* name) { return !qEnvironmentVariableIsEmpty(name); }

// Qt's message handler is a plain function: it finds the guard here.
DisplayStartGuard* activeGuard = nullptr;

}  // namespace

bool ChooseDisplayPlatform() {
    if (IsSet("QT_QPA_PLATFORM")) return true;
    if (IsSet("DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", "xcb");
    } else if (IsSet("WAYLAND_DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", "wayland");
    } else {
        return false;
    }
    return true;
}

DisplayStartGuard::DisplayStartGuard(std::string program) : program_(std::move(program)) {
    // Set before the handler is installed, because HoldOrEnd dereferences it on the first message.
    activeGuard = this;
    previousHandler_ = qInstallMessageHandler(HoldOrEnd);
}

void DisplayStartGuard::HoldOrEnd(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        // Qt's platform could not start: its own report is several lines
        // about plugins, and it ends with abort().
        const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
        const QByteArray display = qgetenv(platform.startsWith("wayland") ? "WAYLAND_DISPLAY" : "DISPLAY");
        std::fprintf(stderr, "%s: cannot open the display%s%s (Qt platform %s)\n", activeGuard->program_.c_str(),
                     display.isEmpty() ? "" : " ", display.constData(),
                     platform.isEmpty() ? "default" : platform.constData());
        // _exit skips stdio's own flushing and all destructors, so End() never replays the held
        // messages here.
        std::fflush(stderr);
        ::_exit(1);
    }
    activeGuard->heldMessages_.push_back({type, context.category ? context.category : "", text});
}

void DisplayStartGuard::End() {
    if (ended_) return;
    ended_ = true;
    // The handler goes back first: replayed messages must not be queued again, nor meet a null
    // activeGuard.
    qInstallMessageHandler(previousHandler_);
    activeGuard = nullptr;
    for (const HeldMessage& message : heldMessages_) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.c_str());
        if (previousHandler_) previousHandler_(message.type, context, message.text);
    }
    heldMessages_.clear();
}

}  // namespace zeptra::ui
