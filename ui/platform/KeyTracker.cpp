#include "ui/platform/KeyTracker.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QWindow>
#include <optional>

namespace zeptra::ui {

namespace {

std::optional<zeptra::VirtualKey> TrackedKey(int qtKey) {
    switch (qtKey) {
        case Qt::Key_Up: return zeptra::VirtualKey::Up;
        case Qt::Key_Down: return zeptra::VirtualKey::Down;
        case Qt::Key_Left: return zeptra::VirtualKey::Left;
        case Qt::Key_Right: return zeptra::VirtualKey::Right;
        case Qt::Key_Escape: return zeptra::VirtualKey::Escape;
        default: return std::nullopt;
    }
}

std::size_t Index(zeptra::VirtualKey key) { return static_cast<std::size_t>(key); }

}  // namespace

KeyTracker::KeyTracker(QObject* parent) : QObject(parent) {
    qApp->installEventFilter(this);
    // Keys pressed in another program are not ours, and a key released
    // there would otherwise stay held here for good.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state != Qt::ApplicationActive) ReleaseAll();
    });
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* focus) {
        if (!focus) ReleaseAll();
    });
}

KeyTracker::~KeyTracker() {
    if (qApp) qApp->removeEventFilter(this);
}

bool KeyTracker::KeyHeld(zeptra::VirtualKey key) const { return held_[Index(key)]; }

bool KeyTracker::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyPress || type == QEvent::KeyRelease) {
        const auto* keyEvent = static_cast<QKeyEvent*>(event);
        if (const auto key = TrackedKey(keyEvent->key())) {
            // Without detectable auto-repeat X sends release/press pairs
            // while a key is held; only a real release counts.
            if (type == QEvent::KeyPress)
                held_[Index(*key)] = true;
            else if (!keyEvent->isAutoRepeat())
                held_[Index(*key)] = false;
        }
    }
    return QObject::eventFilter(watched, event);
}

void KeyTracker::ReleaseAll() { held_.fill(false); }

}  // namespace zeptra::ui
