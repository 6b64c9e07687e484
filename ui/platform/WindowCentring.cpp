#include "WindowCentring.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>

QPoint CentredTopLeft(const QRect& monitor, const QSize& outerSize) {
    // C++ integer division truncates toward zero, which is the rounding wanted.
    const int left = std::max(0, (monitor.width() - outerSize.width()) / 2);
    const int top = std::max(0, (monitor.height() - outerSize.height()) / 2);
    return monitor.topLeft() + QPoint(left, top);
}

void CentreOnPrimaryScreen(QWidget* window) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen) window->move(CentredTopLeft(screen->geometry(), window->frameGeometry().size()));
}

void CentreOnMonitorOf(QWidget* dialog, const QWidget* owner) {
    if (owner == dialog) owner = nullptr;
    const QScreen* monitor = owner ? owner->screen() : dialog->screen();
    if (!monitor) monitor = QGuiApplication::primaryScreen();
    // The window's whole size counts, frame included. The platform knows the
    // frame once the native window exists; with a window manager that only
    // tells after mapping, the owner's frame is the best estimate, as both
    // get the same decoration.
    QMargins frame;
    if (const QWindow* native = dialog->windowHandle()) frame = native->frameMargins();
    if (frame.isNull() && owner && owner->windowHandle()) frame = owner->windowHandle()->frameMargins();
    const QSize outerSize = dialog->size().grownBy(frame);
    dialog->move(CentredTopLeft(monitor ? monitor->geometry() : QRect(), outerSize));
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
