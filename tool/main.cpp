// zeptool: reads, checks, converts, renders and plays back point files,
// with the recorder's own file, settings and pixel code.
#include <QCoreApplication>
#include <csignal>
#include <cstdio>
#include <exception>
#include <new>
#include <string>
#include <vector>

#include "core/base/VersionLine.h"
#include "tool/CanvasSettings.h"
#include "tool/CommandTable.h"
#include "tool/StandardStreams.h"
#include "tool/ToolCommandLine.h"
#include "tool/ToolCommands.h"
#include "tool/ToolErrors.h"

namespace {

// The arguments as the bytes the system gave: a file name need not be
// valid in any encoding.
std::vector<std::string> ArgumentsOf(int argc, char** argv) { return {argv + (argc > 0 ? 1 : 0), argv + argc}; }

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
        // The cause and where to read on, as coreutils do: the whole usage
        // would scroll the cause away.
        if (!zeptool::StandardStreamClosed(2))
            std::fprintf(stderr, "%s\nTry 'zeptool --help'.\n", error.Message().c_str());
        return 2;
    }
    try {
        if (request.Command == zeptool::Command::Help || request.Command == zeptool::Command::Version) {
            // A full disk or a closed pipe must not pass for an answer given.
            zeptool::WriteOutput("-", request.Command == zeptool::Command::Help
                                          ? zeptool::UsageText()
                                          : zeptra::VersionLine("zeptool") + "\n");
            return 0;
        }
        const zeptool::CommandRow& command = zeptool::RowOf(request.Command);
        // Before any file is read or written, for every command that writes:
        // to -o, or to standard output (as cat refuses "cat f >> f").
        // edit --in-place writes over its input on purpose.
        if (command.Writes != zeptool::Writes::Nothing && !request.Has(zeptool::Option::InPlace))
            zeptool::RefuseOutputOverInput(request.Output.value_or("-"), request.Inputs());
        for (const std::string& warning : zeptool::LoadCanvasSettings(request)) zeptool::ReportLine(warning);
        // Before anything is read: binary bytes are not written to a terminal.
        if (request.Output && (command.Writes == zeptool::Writes::PointFile || command.Writes == zeptool::Writes::Png))
            zeptool::RefuseBinaryOnTerminal(*request.Output,
                                            command.Writes == zeptool::Writes::Png ? "a PNG image" : "a point file");
        if (command.OpensWindow) return command.Run(request);
        // No window: nothing here needs a display.
        int qtArgc = argc > 0 ? 1 : 0;
        QCoreApplication app(qtArgc, argv);
        zeptool::UseDotForNumbers();
        return command.Run(request);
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
