// Option1Click and Size1Click: the commands behind the two settings dialogs.
// The dialogs hold only text; these commands fill them from the recorder's
// settings and, on OK, convert and store the values one at a time. A text
// that is not an integer throws EConvertError out of the command, leaving the
// values stored before it in force.
#include <QLineEdit>
#include <QString>

#include "TextToInt.h"
#include "zepopt.h"
#include "zepsize.h"
#include "zeptra1.h"

namespace {

QString DecimalText(std::int32_t value) { return QString::asprintf("%d", value); }

std::int32_t EditValue(const QLineEdit* edit) {
    return zeptra::TextToInt(edit->text().toStdString());
}

}  // namespace

void TFrmZep::Option1Click() {
    FrmOpt->EdtL->setText(DecimalText(Recorder.DragInterval));
    FrmOpt->EdtSp->setText(DecimalText(Recorder.MaxSpeed));
    if (FrmOpt->ShowModal() != SettingsDialog::mrOk) return;
    // Confirming starts the drag count afresh, even when nothing changed.
    Recorder.DragCounter = 0;
    Recorder.DragInterval = EditValue(FrmOpt->EdtL);
    Recorder.MaxSpeed = EditValue(FrmOpt->EdtSp);
}

void TFrmZep::Size1Click() {
    FrmSize->EdtX->setText(DecimalText(Recorder.CanvasWidth));
    FrmSize->EdtY->setText(DecimalText(Recorder.CanvasHeight));
    FrmSize->EdtBrd->setText(DecimalText(Recorder.Border));
    if (FrmSize->ShowModal() != SettingsDialog::mrOk) return;
    Recorder.DragCounter = 0;
    Recorder.CanvasWidth = EditValue(FrmSize->EdtX);
    Recorder.CanvasHeight = EditValue(FrmSize->EdtY);
    Recorder.Border = EditValue(FrmSize->EdtBrd);
    // Every confirmation rebuilds the canvas and discards the recording; a
    // size that cannot be built throws and leaves the old canvas in place.
    ResetCanvas();
}
