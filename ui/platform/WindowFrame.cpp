/*
 * Measures and places a window by its outer frame, adding the platform's margins to the client
 * area Qt reports.
 */
#include "ui/platform/WindowFrame.h"

#include <QWidget>
#include <QWindow>

namespace zeptra::ui {

QMargins PlatformFrame(const QWidget* window) {
    const QWindow* native = window->windowHandle();
    return native ? native->frameMargins() : QMargins();
}

QSize OuterSize(const QWidget* window, const QWidget* estimate) {
    QMargins frame = PlatformFrame(window);
    if (frame.isNull() && estimate) frame = PlatformFrame(estimate);
    return window->size().grownBy(frame);
}

QRect OuterRect(const QWidget* window) { return window->geometry().marginsAdded(PlatformFrame(window)); }

void MoveFrameTo(QWidget* window, QPoint topLeft) {
    const QMargins frame = window->isVisible() ? PlatformFrame(window) : QMargins();
    // setGeometry places the client area, so the margins are added first: topLeft (100, 100) with
    // 4 left and 24 top gives (104, 124).
    if (frame.isNull())
        window->move(topLeft);
    else
        window->setGeometry(QRect(topLeft + QPoint(frame.left(), frame.top()), window->size()));
}

}  // namespace zeptra::ui
