#pragma once
// Names in the form style: T a class (TFrmZep), Frm the one instance of a
// form (FrmZep), Edt an edit field (EdtL), E an exception class
// (EWriteError), w a field of a word-sized value, 16 bits originally (wXpos),
// 1 the first of its kind on a form (Image1, Timer1, Button1).
#include "ui/SettingsDialog.h"

class QLabel;
class QLineEdit;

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
    // Button1 (OK) and Button2 (Cancel), with Button1Click and
    // Button2Click, are SettingsDialog's.
    QLabel* Label3;
};

// The one Canvas Size dialog, created hidden at start-up after the Option
// dialog.
extern TFrmSize* FrmSize;

}  // namespace zeptra::ui
