#include "ui/platform/ShortcutFilter.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QWidget>
#include <QWindow>

#include "ui/platform/MainKeyboardDigit.h"

namespace zeptra::ui {

ShortcutFilter::ShortcutFilter(QWidget* window) : QObject(window), window_(window) { qApp->installEventFilter(this); }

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

QAction* ShortcutFilter::DigitKeyShortcut(const QKeyEvent* event) const {
    // Ctrl alone: Ctrl+Shift with the key is another combination, and the
    // keypad's keys carry no main-keyboard digit.
    if (event->modifiers() != Qt::ControlModifier) return nullptr;
    const std::optional<int> digit = MainKeyboardDigit(event->nativeScanCode());
    if (!digit) return nullptr;
    const QKeySequence wanted(Qt::CTRL | static_cast<Qt::Key>(Qt::Key_0 + *digit));
    const auto actions = window_->findChildren<QAction*>();
    for (QAction* action : actions)
        if (action->shortcuts().contains(wanted)) return action;
    return nullptr;
}

bool ShortcutFilter::eventFilter(QObject* watched, QEvent* event) {
    // Qt asks the focus object through ShortcutOverride before it looks for
    // a shortcut; accepting it sends the key on as a plain key press.
    if (event->type() == QEvent::ShortcutOverride && BelongsToWindow(watched)) {
        auto* keyEvent = static_cast<QKeyEvent*>(event);
        if (!IsExactShortcut(keyEvent)) {
            // A digit key's shortcut runs at the key press that follows, as
            // Qt would run it, and the press goes no further.
            pending_ = DigitKeyShortcut(keyEvent);
            pendingKey_ = keyEvent->nativeScanCode();
            keyEvent->accept();
            return true;
        }
    }
    if (event->type() == QEvent::KeyPress && pending_ && BelongsToWindow(watched)) {
        auto* keyEvent = static_cast<QKeyEvent*>(event);
        QPointer<QAction> action = pending_;
        pending_ = nullptr;
        if (keyEvent->nativeScanCode() == pendingKey_ && action->isEnabled()) {
            action->trigger();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace zeptra::ui
