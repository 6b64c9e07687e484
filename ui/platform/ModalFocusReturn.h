#pragma once
#include <QHash>
#include <QObject>
#include <QPointer>

class QWidget;

namespace zeptra::ui {

// A modal window (a settings dialog, an error box, the save dialog) gives
// the activation back to the window that was active before it opened when
// it closes. Without a window manager nothing else does: the X input focus
// reverts to the root window, or stays on the main window without Qt
// taking it as active, and the main window's shortcuts (F1-F4, Ctrl+1..3)
// are dead until the user clicks it. Watches every window of the
// application; owned by parent.
class ModalFocusReturn : public QObject {
    Q_OBJECT
public:
    explicit ModalFocusReturn(QObject* parent);
    ~ModalFocusReturn() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Each open modal window and the window that was active when it opened.
    QHash<QWidget*, QPointer<QWidget>> activeBefore_;
    // The window a closed modal window gives the activation back to, until
    // it has it. A modal window that opens right after another closed (the
    // error box of a dialog's OK) finds no active window yet and gives the
    // activation back to this one.
    QPointer<QWidget> returning_;
};

}  // namespace zeptra::ui
