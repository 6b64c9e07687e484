#pragma once
// Names in the form style: T a class (TFrmZep), Frm the one instance of a
// form (FrmZep), Edt an edit field (EdtL), E an exception class
// (EWriteError), w a field of a word-sized value, 16 bits originally (wXpos),
// 1 the first of its kind on a form (Image1, Timer1, Button1).
#include "ui/SettingsDialog.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace zeptra::ui {

// The Canvas Size dialog: drawable width x height ("ｸﾗｲｱﾝﾄ領域") and the
// border ("枠ｻｲｽﾞ").
class TFrmSize : public SettingsDialog {
    Q_OBJECT
public:
    // mainWindow is the dialog's parent: the dialog opens on its monitor.
    explicit TFrmSize(QWidget* mainWindow);
    ~TFrmSize() override;

    QLineEdit* EdtX;
    QLabel* Label1;
    QLineEdit* EdtY;
    QLabel* Label2;
    QLineEdit* EdtBrd;
    QPushButton* Button1;  // OK
    QPushButton* Button2;  // Cancel
    QLabel* Label3;

    void Button1Click();
    void Button2Click();
};

// The one Canvas Size dialog, created hidden at start-up after the Option
// dialog.
extern TFrmSize* FrmSize;

}  // namespace zeptra::ui
