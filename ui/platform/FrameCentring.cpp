#include "FrameCentring.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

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
