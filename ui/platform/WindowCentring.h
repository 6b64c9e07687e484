#pragma once
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <functional>

class QWidget;

namespace zeptra::ui {

// Where the program's windows open: the main window centred on the primary
// screen at its first showing, each settings dialog centred on the main
// window's monitor at its first opening; always with the window's outer
// size, frame included, and never centred again later.

// Top-left corner that centres a window of the given outer size (frame
// included) on a monitor: each half is truncated toward zero and a window
// larger than the monitor is pinned to the monitor's left or top edge.
QPoint CentredTopLeft(const QRect& monitor, const QSize& outerSize);

// Moves the main window to the centre of the primary screen, with its outer
// size: frame, title bar, menu bar and canvas.
void CentreOnPrimaryScreen(QWidget* window);

// Moves a dialog to the centre of the monitor that shows owner (its main
// window), or of its own monitor without one.
void CentreOnMonitorOf(QWidget* dialog, const QWidget* owner);

class FrameCentring;

// Runs centre now and once more when the window manager's frame is known
// (see FrameCentring), as long as the window is then still shown. window
// must already have its native window (create() or winId()). The returned
// watcher is owned by the window; deleting it cancels the second centring.
FrameCentring* CentreNowAndOnceFramed(QWidget* window, const std::function<void()>& centre);

// A window manager adds its frame (title bar, borders) only when a window is
// first mapped, so a window centred before it shows is centred without its
// frame. This watches the window until its first expose and, when a frame
// is known by then, centres it once more, and never again, so that a window
// the user moves stays where it was put. Owned by the window; deleting it
// before the expose cancels the second centring.
class FrameCentring : public QObject {
    Q_OBJECT
public:
    // window must already have its native window (create() or winId()).
    FrameCentring(QWidget* window, std::function<void()> centre);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* window_;
    std::function<void()> centre_;
};

}  // namespace zeptra::ui
