// zeptool: reads, checks, converts, renders and plays back point files,
// with the recorder's own file, settings and pixel code.
#include <QCoreApplication>
#include <cstdio>
#include <exception>
#include <new>
#include <string>
#include <vector>

#include "core/VersionLine.h"
#include "tool/CanvasSettings.h"
#include "tool/CommandTable.h"
#include "tool/ToolCommandLine.h"
#include "tool/ToolCommands.h"
#include "tool/ToolErrors.h"

namespace {

// The arguments as the bytes the system gave: a file name need not be
// valid in any encoding.
std::vector<std::string> ArgumentsOf(int argc, char** argv) { return {argv + (argc > 0 ? 1 : 0), argv + argc}; }

}  // namespace

int main(int argc, char** argv) {
    zeptool::ToolRequest request;
    try {
        request = zeptool::ParseCommandLine(ArgumentsOf(argc, argv));
    } catch (const zeptool::UsageError& error) {
        // The cause and where to read on, as coreutils do: the whole usage
        // would scroll the cause away.
        std::fprintf(stderr, "%s\nTry 'zeptool --help'.\n", error.Message().c_str());
        return 2;
    }
    try {
        if (request.Command == zeptool::Command::Help || request.Command == zeptool::Command::Version) {
            if (request.Command == zeptool::Command::Help) {
                std::fputs(zeptool::UsageText().c_str(), stdout);
            } else {
                std::printf("%s\n", zeptra::VersionLine("zeptool").c_str());
            }
            // A full disk or a closed pipe must not pass for an answer given.
            if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
                std::fprintf(stderr, "zeptool: cannot write to the standard output\n");
                return 1;
            }
            return 0;
        }
        const zeptool::CommandRow& command = zeptool::RowOf(request.Command);
        // Before any file is read or written, for every command that writes:
        // to -o, or to standard output (as cat refuses "cat f >> f").
        if (command.Writes != zeptool::Writes::Nothing)
            zeptool::RefuseOutputOverInput(request.Output.value_or("-"), request.Inputs());
        for (const std::string& warning : zeptool::LoadCanvasSettings(request))
            std::fprintf(stderr, "%s\n", warning.c_str());
        if (command.OpensWindow) return command.Run(request);
        // No window: nothing here needs a display.
        int qtArgc = argc > 0 ? 1 : 0;
        QCoreApplication app(qtArgc, argv);
        zeptool::UseDotForNumbers();
        return command.Run(request);
    } catch (const zeptra::Exception& error) {
        std::fprintf(stderr, "%s\n", error.Message().c_str());
        return 1;
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "zeptool: not enough memory\n");
        return 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "zeptool: %s\n", error.what());
        return 1;
    }
}
