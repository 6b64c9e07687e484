#include "ui/zepopt.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "ui/DelayedToolTip.h"

namespace zeptra::ui {

TFrmOpt* FrmOpt = nullptr;

namespace {
// The tips appear after the pointer has rested half a second and go away
// after two and a half.
constexpr int kTipShowAfterMs = 500;
constexpr int kTipHideAfterMs = 2500;
}  // namespace

TFrmOpt::TFrmOpt(QWidget* mainWindow) : SettingsDialog(QStringLiteral("option"), 186, 104, mainWindow) {
    setObjectName(QStringLiteral("FrmOpt"));
    EdtL = AddEdit("EdtL", QRect(32, 8, 57, 20));
    EdtSp = AddEdit("EdtSp", QRect(32, 40, 57, 20));
    Label1 = AddLabel("Label1", QStringLiteral("L="), QRect(7, 13, 12, 12));
    Label2 = AddLabel("Label2", QStringLiteral("SP="), QRect(7, 45, 20, 12));
    AddOkAndCancel(QRect(40, 72, 65, 25), QRect(112, 72, 65, 25));
    SetTabOrder({EdtL, EdtSp, Button1, Button2});

    // "The interval at which points are placed while dragging the mouse" and
    // "the maximum speed of key movement".
    EdtL->setToolTip(QStringLiteral("ﾏｳｽﾄﾞﾗｯｸﾞ時の点を置く間隔"));
    EdtSp->setToolTip(QStringLiteral("ｷｰ移動時の最大ｽﾋﾟｰﾄﾞ"));
    new DelayedToolTip(EdtL, kTipShowAfterMs, kTipHideAfterMs);
    new DelayedToolTip(EdtSp, kTipShowAfterMs, kTipHideAfterMs);
}

TFrmOpt::~TFrmOpt() {
    if (FrmOpt == this) FrmOpt = nullptr;
}

}  // namespace zeptra::ui
