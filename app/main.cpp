// The program entry: the application object, the main window, the two
// settings dialogs, then the message loop until the close path ends it.
#include "app/CommandLine.h"
#include "app/DisplayPlatform.h"
#include "ui/HandlerGuard.h"
#include "app/ProgramIcon.h"
#include "ui/ZeptraApplication.h"
#include "ui/zepopt.h"
#include "ui/zepsize.h"
#include "ui/zeptra1.h"

int main(int argc, char** argv) {
    if (const auto status = AnswerCommandLine(argc, argv)) return *status;
    if (!ChooseDisplayPlatform()) return 1;
    // The canvas, its frame and the dot are device pixels on every screen:
    // no scaling by the screen's DPI, and none asked for through Qt's own
    // environment variables, which would scale the window all the same.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    for (const char* scaling :
         {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_AUTO_SCREEN_SCALE_FACTOR", "QT_USE_PHYSICAL_DPI"})
        qunsetenv(scaling);
    // The settings file is the program's only configuration: Qt is handed
    // the program name alone, so no command-line option changes its look or
    // platform.
    int qtArgc = argc > 0 ? 1 : 0;
    DisplayStartGuard displayStart;
    ZeptraApplication app(qtArgc, argv);
    displayStart.End();
    bool started = false;
    Guarded([&] {
        new TFrmZep();  // sets FrmZep as its construction starts
        FrmOpt = new TFrmOpt(FrmZep);
        FrmSize = new TFrmSize(FrmZep);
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
    delete FrmSize;
    delete FrmOpt;
    delete FrmZep;
    return 0;
}
