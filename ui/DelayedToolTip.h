#pragma once
#include <QObject>
#include <QTimer>

class QWidget;

// Shows a widget's tooltip once the pointer has rested on it for a fixed time
// and takes it away after a fixed display time. The style's own tooltip
// delays differ from one platform theme to the next, so the widget's Qt
// tooltip event is swallowed and the tip is shown from here instead.
class DelayedToolTip : public QObject {
    Q_OBJECT
public:
    DelayedToolTip(QWidget* target, int showAfterMs, int hideAfterMs);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Show();
    void Cancel();

    QWidget* target_;
    QTimer wake_;
    int hideAfterMs_;
};
