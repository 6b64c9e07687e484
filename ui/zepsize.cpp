/*
 * Places the fields, labels and buttons at fixed positions through SettingsDialog's helpers; the
 * constructor leaves FrmSize alone, and the destructor clears it.
 */
#include "ui/zepsize.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zeptra::ui {

TFrmSize* FrmSize = nullptr;

TFrmSize::TFrmSize(QWidget* mainWindow) : SettingsDialog(QStringLiteral("Size"), 224, 96, mainWindow) {
    setObjectName(QStringLiteral("FrmSize"));
    EdtX = AddEdit("EdtX", QRect(80, 8, 41, 20));
    Label1 = AddLabel("Label1", QStringLiteral("x"), QRect(127, 13, 6, 12));
    // EdtY sits one pixel lower than EdtX (top 9, not 8).
    EdtY = AddEdit("EdtY", QRect(140, 9, 41, 20));
    Label2 = AddLabel("Label2", QStringLiteral("枠ｻｲｽﾞ"), QRect(8, 40, 38, 12));
    EdtBrd = AddEdit("EdtBrd", QRect(78, 34, 43, 20));
    AddOkAndCancel(QRect(72, 64, 65, 25), QRect(144, 64, 65, 25));
    Label3 = AddLabel("Label3", QStringLiteral("ｸﾗｲｱﾝﾄ領域"), QRect(10, 13, 64, 12));
    // Runs after the fields are assigned, since the list copies their pointers; Tab visits width,
    // height and border before the buttons.
    SetTabOrder({EdtX, EdtY, EdtBrd, Button1, Button2});
}

TFrmSize::~TFrmSize() {
    // Destroying a dialog that FrmSize does not point at leaves the pointer as it is.
    if (FrmSize == this) FrmSize = nullptr;
}

}  // namespace zeptra::ui
