#include "ui/platform/WindowCentring.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace zeptra::ui {

QPoint CentredTopLeft(const QRect& monitor, const QSize& outerSize) {
    // C++ integer division truncates toward zero, which is the rounding wanted.
    const int left = std::max(0, (monitor.width() - outerSize.width()) / 2);
    const int top = std::max(0, (monitor.height() - outerSize.height()) / 2);
    return monitor.topLeft() + QPoint(left, top);
}

namespace {

QMargins PlatformFrame(const QWidget* window) {
    const QWindow* native = window->windowHandle();
    return native ? native->frameMargins() : QMargins();
}

// The window's whole size, frame included. The platform knows the frame once
// the native window exists; with a window manager that only tells after
// mapping, the frame of a window with the same decoration (estimate) is the
// best guess.
QSize OuterSize(const QWidget* window, const QWidget* estimate) {
    QMargins frame = PlatformFrame(window);
    if (frame.isNull() && estimate) frame = PlatformFrame(estimate);
    return window->size().grownBy(frame);
}

// Puts the window's outer frame at topLeft. QWidget::move goes by the frame
// size the widget last saw, which can lag behind the platform's right after
// the window manager has framed the window (the move then leaves the client
// area where the frame should be); once the platform knows the frame, the
// client area is placed by it.
void MoveFrameTo(QWidget* window, QPoint topLeft) {
    const QMargins frame = window->isVisible() ? PlatformFrame(window) : QMargins();
    if (frame.isNull())
        window->move(topLeft);
    else
        window->setGeometry(QRect(topLeft + QPoint(frame.left(), frame.top()), window->size()));
}

}  // namespace

void CentreOnPrimaryScreen(QWidget* window) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen) MoveFrameTo(window, CentredTopLeft(screen->geometry(), OuterSize(window, nullptr)));
}

void CentreOnMonitorOf(QWidget* dialog, const QWidget* owner) {
    if (owner == dialog) owner = nullptr;
    const QScreen* monitor = owner ? owner->screen() : dialog->screen();
    if (!monitor) monitor = QGuiApplication::primaryScreen();
    // The owner gets the same decoration as the dialog.
    const QSize outerSize = OuterSize(dialog, owner);
    MoveFrameTo(dialog, CentredTopLeft(monitor ? monitor->geometry() : QRect(), outerSize));
}

FrameCentring* CentreNowAndOnceFramed(QWidget* window, const std::function<void()>& centre) {
    centre();
    // A window closed before the second centring keeps the place it was
    // shown at.
    return new FrameCentring(window, [window, centre] {
        if (window->isVisible()) centre();
    });
}

FrameCentring::FrameCentring(QWidget* window, std::function<void()> centre)
    : QObject(window), window_(window), centre_(std::move(centre)) {
    window_->windowHandle()->installEventFilter(this);
}

bool FrameCentring::eventFilter(QObject* watched, QEvent* event) {
    QWindow* native = window_->windowHandle();
    if (watched == native && event->type() == QEvent::Expose && native->isExposed()) {
        native->removeEventFilter(this);
        // Without a frame (no window manager) the first centring was exact.
        // Otherwise centre after the expose has been handled, outside the
        // platform's event.
        if (!native->frameMargins().isNull()) QTimer::singleShot(0, window_, centre_);
        deleteLater();
    }
    return false;
}

}  // namespace zeptra::ui
