#include "tool/PlayCommand.h"

#include <QApplication>
#include <QImage>
#include <utility>

#include "tool/CanvasGeometry.h"
#include "tool/CanvasImage.h"
#include "tool/PlayWindow.h"
#include "tool/ToolCommands.h"
#include "tool/ToolErrors.h"
#include "tool/ToolInput.h"
#include "ui/shared/DevicePixels.h"
#include "ui/shared/DisplayPlatform.h"

namespace zeptool {

int RunPlay(const ToolRequest& request) {
    // The file and canvas are checked before a display is needed.
    zeptra::PointStore points = ReadPoints(request.File);
    RequireBitmap(request.Geometry);
    // Qt's image reader finds its format plugins without an application
    // object, so a bad picture is refused before a display is needed too.
    QImage background = ReadBackground(request.Background, request.Dim);
    // The recorder's display rules: the same platform choice, and a display
    // that cannot be opened ends with one line rather than Qt's abort.
    if (!zeptra::ui::ChooseDisplayPlatform())
        throw CommandError("play needs a display, and neither DISPLAY nor WAYLAND_DISPLAY is set");
    zeptra::ui::UseDevicePixels();
    // Qt is given the program's name only: every other argument is zeptool's.
    static char programName[] = "zeptool";
    static char* qtArgv[] = {programName, nullptr};
    static int qtArgc = 1;
    zeptra::ui::DisplayStartGuard displayStart("zeptool");
    QApplication app(qtArgc, qtArgv);
    displayStart.End();
    UseDotForNumbers();
    PlayWindow window(std::move(points), request.Geometry, {request.Has(Option::Loop), request.Speed},
                      std::move(background));
    window.show();
    return app.exec();
}

}  // namespace zeptool
