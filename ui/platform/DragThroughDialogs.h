#pragma once
#include <QObject>
#include <QPointer>

class QWidget;

namespace zeptra::ui {

// A left button held on the canvas while a dialog or message box opens and
// closes still drags: the dialog ended the capture, but the moves over the
// canvas with the button down go on placing points. Qt drops those moves on
// X11 (its drag ended with the grab, yet it still counts the button as
// held), so once the window is unblocked with the button still down the
// canvas takes the pointer until the button comes up; the canvas itself
// ignores the moves outside it. Elsewhere it does nothing.
class DragThroughDialogs : public QObject {
    Q_OBJECT
public:
    // Owned by window; canvas is the control the drag belongs to.
    DragThroughDialogs(QWidget* window, QWidget* canvas);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> window_;
    QPointer<QWidget> canvas_;
};

}  // namespace zeptra::ui
