// Where OK in the Option and Canvas Size dialogs takes effect: Option1Click
// and Size1Click, the commands behind the two settings dialogs.
// The dialogs hold only text; these commands fill them from the recorder's
// settings and, on OK, hand the texts to the core, which stores the values
// one at a time. A text that is not an integer throws EConvertError out of
// the command, leaving the values stored before it in force.
#include <QLineEdit>
#include <QString>

#include "core/recorder/DialogValues.h"
#include "ui/zepopt.h"
#include "ui/zepsize.h"
#include "ui/zeptra1.h"

namespace zeptra::ui {

namespace {

QString DecimalText(std::int32_t value) { return QString::asprintf("%d", value); }

std::string EditText(const QLineEdit* edit) { return edit->text().toStdString(); }

}  // namespace

void TFrmZep::Option1Click() {
    FrmOpt->EdtL->setText(DecimalText(Recorder.DragInterval));
    FrmOpt->EdtSp->setText(DecimalText(Recorder.MaxSpeed));
    if (FrmOpt->ShowModal() != SettingsDialog::mrOk) return;
    zeptra::ApplyOptionTexts(Recorder, EditText(FrmOpt->EdtL), EditText(FrmOpt->EdtSp));
}

void TFrmZep::Size1Click() {
    FrmSize->EdtX->setText(DecimalText(Recorder.CanvasWidth));
    FrmSize->EdtY->setText(DecimalText(Recorder.CanvasHeight));
    FrmSize->EdtBrd->setText(DecimalText(Recorder.Border));
    if (FrmSize->ShowModal() != SettingsDialog::mrOk) return;
    zeptra::ApplyCanvasSizeTexts(Recorder, EditText(FrmSize->EdtX), EditText(FrmSize->EdtY), EditText(FrmSize->EdtBrd));
    // Every confirmation rebuilds the canvas and discards the recording; a
    // size that cannot be built throws and leaves the old canvas in place.
    ResetCanvas();
}

}  // namespace zeptra::ui
