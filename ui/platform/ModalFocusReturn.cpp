#include "ui/platform/ModalFocusReturn.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace zeptra::ui {

ModalFocusReturn::ModalFocusReturn(QObject* parent) : QObject(parent) { qApp->installEventFilter(this); }

ModalFocusReturn::~ModalFocusReturn() {
    if (qApp) qApp->removeEventFilter(this);
}

bool ModalFocusReturn::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::Show && type != QEvent::Hide) return false;
    auto* window = qobject_cast<QWidget*>(watched);
    if (!window || !window->isWindow()) return false;
    if (type == QEvent::Show) {
        // Show comes before the window maps, while the one before is still
        // the active window.
        if (window->isModal()) {
            QWidget* active = QApplication::activeWindow();
            activeBefore_.insert(window, active ? active : returning_.data());
        }
        return false;
    }
    const auto found = activeBefore_.constFind(window);
    if (found == activeBefore_.constEnd()) return false;
    const QPointer<QWidget> before = found.value();
    activeBefore_.erase(found);
    if (!before || before == window) return false;
    // After the modal window has gone from Qt's modal stack, so that the
    // window it blocked takes the activation.
    returning_ = before;
    QTimer::singleShot(0, this, [this, before] {
        if (!before) return;
        // Another modal window still open keeps it (an error box closing
        // over a dialog gives it back to the dialog, which is that window).
        const QWidget* modal = QApplication::activeModalWidget();
        if (!before->isVisible() || (modal && modal != before)) return;
        // Gives it the X input focus; when the focus is on it already (the
        // user put it there while it was blocked) no focus event follows,
        // so Qt is told as well.
        before->activateWindow();
        if (QApplication::activeWindow() != before) QApplication::setActiveWindow(before);
        if (returning_ == before) returning_ = nullptr;
    });
    return false;
}

}  // namespace zeptra::ui
