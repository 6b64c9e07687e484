// The program entry: the application object, the main window, the two
// settings dialogs, then the message loop until the close path ends it.
#include <QImage>
#include <QString>
#include <cstdio>
#include <memory>
#include <utility>

#include "app/CommandLine.h"
#include "app/ProgramIcon.h"
#include "core/base/ShownName.h"
#include "ui/ErrorBox.h"
#include "ui/HandlerGuard.h"
#include "ui/ZeptraApplication.h"
#include "ui/shared/BackgroundPicture.h"
#include "ui/shared/DevicePixels.h"
#include "ui/shared/DisplayPlatform.h"
#include "ui/zepopt.h"
#include "ui/zepsize.h"
#include "ui/zeptra1.h"

using zeptra::ui::FrmOpt;
using zeptra::ui::FrmSize;
using zeptra::ui::FrmZep;
using zeptra::ui::Guarded;
using zeptra::ui::TFrmOpt;
using zeptra::ui::TFrmSize;
using zeptra::ui::TFrmZep;
using zeptra::ui::ZeptraApplication;

int main(int argc, char** argv) {
    StartOptions start;
    if (const auto status = AnswerCommandLine(argc, argv, start)) return *status;
    if (!zeptra::ui::ChooseDisplayPlatform()) {
        std::fprintf(stderr, "zeptra: no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY is set)\n");
        return 1;
    }
    zeptra::ui::UseDevicePixels();
    // The settings file is the program's only configuration: Qt is handed
    // the program name alone, so no command-line option changes its look or
    // platform.
    int qtArgc = argc > 0 ? 1 : 0;
    zeptra::ui::DisplayStartGuard displayStart("zeptra");
    ZeptraApplication app(qtArgc, argv);
    displayStart.End();
    // Declared in this order so that they go in the reverse one: the dialogs
    // before the main window that is their parent.
    std::unique_ptr<TFrmZep> mainWindow;
    std::unique_ptr<TFrmOpt> optionDialog;
    std::unique_ptr<TFrmSize> sizeDialog;
    bool started = false;
    // A picture that cannot be shown is named in one error box; the
    // recorder then starts on the plain canvas.
    QImage background;
    if (start.Background) {
        const zeptra::ui::BackgroundPicture picture = zeptra::ui::ReadBackgroundPicture(*start.Background, start.Dim);
        if (picture.Read()) {
            background = picture.Pixels;
        } else {
            // Named as every message of both programs names a file.
            zeptra::ui::ShowErrorBox(QString::fromStdString(zeptra::ShownName(*start.Background)) +
                                     QStringLiteral(": ") + picture.Cause);
        }
    }
    Guarded([&] {
        // Sets FrmZep as its construction starts.
        mainWindow = std::make_unique<TFrmZep>(nullptr, 0, std::move(background));
        optionDialog = std::make_unique<TFrmOpt>(mainWindow.get());
        FrmOpt = optionDialog.get();
        sizeDialog = std::make_unique<TFrmSize>(mainWindow.get());
        FrmSize = sizeDialog.get();
        SetProgramIcon(FrmZep);
        FrmZep->ShowCentred();
        started = true;
    });
    // A failed start has shown its error box; windows not yet created are
    // never created.
    if (!started) return 0;
    app.exec();
    // The loop ends only through the close path, which has already saved
    // the settings; nothing runs while the windows go.
    return 0;
}
