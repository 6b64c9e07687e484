#pragma once
#include <QObject>
#include <QTimer>

class QWidget;

namespace zeptra::ui {

// Shows a widget's tooltip once the pointer has rested on it for a fixed time
// and takes it away after a fixed display time. The style's own tooltip
// delays differ from one platform theme to the next, so the widget's Qt
// tooltip event is swallowed and the tip is shown from here instead.
class DelayedToolTip : public QObject {
    Q_OBJECT
public:
    DelayedToolTip(QWidget* target, int showAfterMs, int hideAfterMs);

    // How long the pointer must rest before the tip appears, and how long the
    // tip then stays.
    int ShowAfterMs() const { return wake_.interval(); }
    int HideAfterMs() const { return hideAfterMs_; }
    // Whether the tip is due to appear once the pointer has rested long enough.
    bool Pending() const { return wake_.isActive(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Show();
    void Expire();
    void Cancel();

    QWidget* target_;
    // Both waits are precise timers: a coarse one may end 5 % early or late.
    QTimer wake_;
    QTimer expire_;
    int hideAfterMs_;
    // The tip comes once per visit: after it has been shown (and has hidden
    // itself) moves inside the widget do not bring it back until the pointer
    // has left.
    bool shownThisVisit_ = false;
};

}  // namespace zeptra::ui
