#pragma once
#include <QObject>
#include <functional>

class QWidget;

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
