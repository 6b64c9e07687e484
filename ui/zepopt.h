#pragma once
// Names in the form style: T a class (TFrmZep), Frm the one instance of a
// form (FrmZep), Edt an edit field (EdtL), E an exception class
// (EWriteError), w a field of a word-sized value, 16 bits originally (wXpos),
// 1 the first of its kind on a form (Image1, Timer1, Button1).
#include "ui/SettingsDialog.h"

class QLabel;
class QLineEdit;

namespace zeptra::ui {

// The Option dialog: the drag interval ("L=") and the key speed ("SP=").
class TFrmOpt : public SettingsDialog {
    Q_OBJECT
public:
    // mainWindow is the dialog's parent: the dialog opens on its monitor.
    explicit TFrmOpt(QWidget* mainWindow);
    ~TFrmOpt() override;

    QLineEdit* EdtL;
    QLineEdit* EdtSp;
    QLabel* Label1;
    QLabel* Label2;
    // Button1 (OK) and Button2 (Cancel), with Button1Click and
    // Button2Click, are SettingsDialog's.
};

// The one Option dialog, created hidden at start-up after the main window.
extern TFrmOpt* FrmOpt;

}  // namespace zeptra::ui
