// zeptool: reads, checks, converts, renders and plays back point files,
// with the recorder's own file, settings and pixel code.
#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <exception>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "tool/CanvasImage.h"
#include "tool/CanvasSettings.h"
#include "tool/PlayWindow.h"
#include "tool/StandardStreams.h"
#include "tool/ToolCommandLine.h"
#include "tool/ToolCommands.h"
#include "tool/ToolErrors.h"
#include "ui/shared/DevicePixels.h"
#include "ui/shared/DisplayPlatform.h"

namespace {

// The arguments as the bytes the system gave: a file name need not be
// valid in any encoding.
std::vector<std::string> ArgumentsOf(int argc, char** argv) { return {argv + (argc > 0 ? 1 : 0), argv + argc}; }

// Qt's application object takes the whole locale from the environment; the
// figures zeptool prints and reads keep the dot under any LC_NUMERIC.
void UseDotForNumbers() { std::setlocale(LC_NUMERIC, "C"); }

int Play(int argc, char** argv, const zeptool::ToolRequest& request) {
    // The file and canvas are checked before a display is needed.
    zeptra::PointStore points = zeptool::ReadPoints(request.File);
    zeptool::RequireBitmap(request.Geometry);
    // Qt's image reader finds its format plugins without an application
    // object, so a bad picture is refused before a display is needed too.
    QImage background = zeptool::ReadBackground(request.Background, request.Dim);
    // The recorder's display rules: the same platform choice, and a display
    // that cannot be opened ends with one line rather than Qt's abort.
    if (!zeptra::ui::ChooseDisplayPlatform())
        throw zeptool::CommandError("play needs a display, and neither DISPLAY nor WAYLAND_DISPLAY is set");
    zeptra::ui::UseDevicePixels();
    int qtArgc = argc > 0 ? 1 : 0;
    zeptra::ui::DisplayStartGuard displayStart("zeptool");
    QApplication app(qtArgc, argv);
    displayStart.End();
    UseDotForNumbers();
    zeptool::PlayWindow window(std::move(points), request.Geometry, {request.Has(zeptool::Option::Loop), request.Speed},
                               std::move(background));
    window.show();
    return app.exec();
}

}  // namespace

int main(int argc, char** argv) {
    // First of all, before Qt or a file takes a free descriptor number.
    zeptool::ReserveClosedStandardStreams();
    // A file size limit (ulimit -f) makes a write fail with EFBIG, which is
    // refused like any other write error, instead of killing zeptool
    // half-way with a temporary file left behind.
    std::signal(SIGXFSZ, SIG_IGN);
    zeptool::ToolRequest request;
    try {
        request = zeptool::ParseCommandLine(ArgumentsOf(argc, argv));
    } catch (const zeptool::UsageError& error) {
        if (!zeptool::StandardStreamClosed(2))
            std::fprintf(stderr, "%s\n\n%s", error.Message().c_str(), zeptool::UsageText().c_str());
        return 2;
    }
    try {
        if (request.Command == zeptool::Command::Help || request.Command == zeptool::Command::Version) {
            // A full disk or a closed pipe must not pass for an answer given.
            zeptool::WriteOutput("-", request.Command == zeptool::Command::Help
                                          ? zeptool::UsageText()
                                          : std::string("zeptool ") + ZEPTOOL_VERSION + "\n");
            return 0;
        }
        // Before any file is read or written, for every command that writes:
        // to -o, or to standard output (as cat refuses "cat f >> f").
        if (request.Command != zeptool::Command::Play && !request.Has(zeptool::Option::InPlace))
            zeptool::RefuseOutputOverInput(request.Output.value_or("-"), request.Inputs());
        for (const std::string& warning : zeptool::LoadCanvasSettings(request)) zeptool::ReportLine(warning);
        if (request.Command == zeptool::Command::Play) return Play(argc, argv, request);
        // No window: nothing here needs a display.
        int qtArgc = argc > 0 ? 1 : 0;
        QCoreApplication app(qtArgc, argv);
        UseDotForNumbers();
        zeptool::RunFileCommand(request);
        return 0;
    } catch (const zeptra::Exception& error) {
        zeptool::ReportLine(error.Message());
        return 1;
    } catch (const std::bad_alloc&) {
        zeptool::ReportLine("not enough memory");
        return 1;
    } catch (const std::exception& error) {
        zeptool::ReportLine(error.what());
        return 1;
    }
}
