/*
 * Filters the events of a window and its canvas: unblocking the window may start a mouse grab on
 * the canvas, and the left button's release ends it. Both handlers only observe, so the events
 * still reach their receivers.
 */
#include "ui/platform/DragThroughDialogs.h"

#include <QEvent>
#include <QMouseEvent>
#include <QWidget>

#include "ui/platform/PointerButtons.h"

namespace zeptra::ui {

DragThroughDialogs::DragThroughDialogs(QWidget* window, QWidget* canvas)
    : QObject(window), window_(window), canvas_(canvas) {
    window_->installEventFilter(this);
    canvas_->installEventFilter(this);
}

bool DragThroughDialogs::eventFilter(QObject* watched, QEvent* event) {
    if (!canvas_) return false;
    if (watched == window_ && event->type() == QEvent::WindowUnblocked) {
        const std::optional<Qt::MouseButtons> held = ServerPointerButtons();
        // With no answer about the buttons, or with another widget already grabbing, nothing is
        // taken.
        if (held && (*held & Qt::LeftButton) && !QWidget::mouseGrabber()) canvas_->grabMouse();
    } else if (watched == canvas_ && event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton && QWidget::mouseGrabber() == canvas_) canvas_->releaseMouse();
    }
    return false;
}

}  // namespace zeptra::ui
