#pragma once
#include <QDialog>
#include <QPointer>
#include <QRect>
#include <QString>
#include <initializer_list>

#include "ui/platform/WindowCentring.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace zeptra::ui {

// What the Option and Canvas Size dialogs have in common: a fixed frame with a
// caption and a close box, the Japanese dialog font, a pixel layout that is
// never laid out again, and keyboard rules that differ from Qt's dialog
// defaults (no default or cancel button), and the OK and Cancel buttons
// with their handlers. The dialog also remembers where it was and which
// control had the focus from one opening to the next.
class SettingsDialog : public QDialog {
    Q_OBJECT
public:
    // How a modal showing ended, as the commands read it.
    enum ModalResult { mrNone = 0, mrOk = 1, mrCancel = 2 };

    // Shows the dialog modally and returns mrOk or mrCancel. Anything that
    // ends the modal loop without OK (the close box, a quit request of the
    // application) counts as Cancel.
    int ShowModal();

    // OK and Cancel, the same on both dialogs: created by AddOkAndCancel.
    QPushButton* Button1 = nullptr;  // OK
    QPushButton* Button2 = nullptr;  // Cancel
    // Their click handlers: the modal result mrOk, mrCancel.
    void Button1Click();
    void Button2Click();

    void setVisible(bool visible) override;
    // The close box, Alt+F4 and the system menu's Close end the dialog as
    // Cancel; Escape never reaches here (no cancel button).
    void reject() override;

protected:
    SettingsDialog(const QString& caption, int clientWidth, int clientHeight, QWidget* parent);

    QLabel* AddLabel(const char* name, const QString& text, const QRect& geometry);
    QLineEdit* AddEdit(const char* name, const QRect& geometry);
    // Button1 "OK" and Button2 "Cancel" at these places, wired to
    // Button1Click and Button2Click.
    void AddOkAndCancel(const QRect& ok, const QRect& cancel);
    // Keyboard order of the controls; the first one gets the focus at the
    // first opening, and Tab wraps from the last to the first.
    void SetTabOrder(std::initializer_list<QWidget*> controls);

    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Centred on the main window's monitor, frame included, now and once
    // more when the frame is known.
    void CentreAtFirstOpening();
    QPushButton* AddButton(const char* name, const QString& text, const QRect& geometry);
    // Shows and activates the dialog with the focus on target (the restored
    // focus).
    void ShowWithFocusOn(QWidget* target);
    bool ButtonKey(QPushButton* button, QKeyEvent* event);
    bool EditKey(QLineEdit* edit, QKeyEvent* event);

    QWidget* firstControl_ = nullptr;
    QPointer<QWidget> lastFocus_;
    QPointer<QWidget> opener_;
    bool openedBefore_ = false;
    // The first opening's second centring, until the dialog is first exposed.
    QPointer<FrameCentring> frameCentring_;
};

}  // namespace zeptra::ui
