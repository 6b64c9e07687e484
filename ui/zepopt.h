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
    QPushButton* Button1;  // OK
    QPushButton* Button2;  // Cancel

    void Button1Click();
    void Button2Click();
};

// The one Option dialog, created hidden at start-up after the main window.
extern TFrmOpt* FrmOpt;

}  // namespace zeptra::ui
