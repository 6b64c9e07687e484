#include "ShortcutFilter.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QWidget>
#include <QWindow>

ShortcutFilter::ShortcutFilter(QWidget* window) : QObject(window), window_(window) {
    qApp->installEventFilter(this);
}

ShortcutFilter::~ShortcutFilter() {
    if (qApp) qApp->removeEventFilter(this);
}

bool ShortcutFilter::BelongsToWindow(QObject* target) const {
    if (!window_) return false;
    if (auto* widget = qobject_cast<QWidget*>(target)) return widget->window() == window_;
    if (auto* window = qobject_cast<QWindow*>(target)) return window == window_->windowHandle();
    return false;
}

bool ShortcutFilter::IsExactShortcut(const QKeyEvent* event) const {
    // The combination keeps the keypad modifier, so Ctrl+keypad 1 is not Ctrl+1.
    const QKeySequence pressed(event->keyCombination());
    const auto actions = window_->findChildren<QAction*>();
    for (const QAction* action : actions) {
        for (const QKeySequence& shortcut : action->shortcuts())
            if (shortcut == pressed) return true;
    }
    return false;
}

bool ShortcutFilter::eventFilter(QObject* watched, QEvent* event) {
    // Qt asks the focus object through ShortcutOverride before it looks for
    // a shortcut; accepting it sends the key on as a plain key press.
    if (event->type() == QEvent::ShortcutOverride && BelongsToWindow(watched)) {
        auto* keyEvent = static_cast<QKeyEvent*>(event);
        if (!IsExactShortcut(keyEvent)) {
            keyEvent->accept();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
