#pragma once
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace zeptra::ui {

// A top-level window's place with its frame (title bar, borders), which is
// where the placement rules measure it.

// The frame the platform knows for the window; none before its native
// window exists, nor under no window manager.
QMargins PlatformFrame(const QWidget* window);

// The window's whole size, frame included. The platform knows the frame once
// the native window exists; with a window manager that only tells after
// mapping, the frame of a window with the same decoration (estimate) is the
// best guess.
QSize OuterSize(const QWidget* window, const QWidget* estimate = nullptr);

// The window's outer frame on the screen, shown or hidden (a hidden window
// keeps the place it shows at next).
QRect OuterRect(const QWidget* window);

// Puts the window's outer frame at topLeft. QWidget::move goes by the frame
// size the widget last saw, which can lag behind the platform's right after
// the window manager has framed the window (the move then leaves the client
// area where the frame should be); once the platform knows the frame, the
// client area is placed by it.
void MoveFrameTo(QWidget* window, QPoint topLeft);

}  // namespace zeptra::ui
