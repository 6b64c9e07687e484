#include "tool/ToolOutput.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "core/base/ShownName.h"
#include "core/files/FileStore.h"
#include "tool/FileFailureReason.h"
#include "tool/StandardStreams.h"
#include "tool/ToolErrors.h"
#include "tool/ToolInput.h"

namespace zeptool {

namespace {

// The file a name reaches (through symbolic links), or false when there is
// none yet. "-" is the given standard stream.
bool Identify(const std::string& path, int standardStream, struct stat& info) {
    if (path == "-") return ::fstat(standardStream, &info) == 0;
    return ::stat(path.c_str(), &info) == 0;
}

}  // namespace

std::string ShownOutputName(const std::string& path) {
    return path == "-" ? "standard output" : zeptra::ShownName(path);
}

void RefuseBinaryOnTerminal(const std::string& output, const std::string& what) {
    if (output != "-" || StandardStreamClosed(STDOUT_FILENO) || ::isatty(STDOUT_FILENO) != 1) return;
    throw CommandError("standard output is a terminal, and " + what +
                       " is binary: give -o FILE, or redirect or pipe the output");
}

void RefuseOutputOverInput(const std::string& output, const std::vector<std::string>& inputs) {
    struct stat out {};
    if (!Identify(output, STDOUT_FILENO, out)) return;
    // A pipe or terminal on both ends is no file that could be lost.
    if (!S_ISREG(out.st_mode)) return;
    for (const std::string& input : inputs) {
        struct stat in {};
        if (Identify(input, STDIN_FILENO, in) && in.st_dev == out.st_dev && in.st_ino == out.st_ino)
            throw CommandError(ShownOutputName(output) + ": is the input " + ShownInputName(input) +
                               " itself; give another output, nothing was written");
    }
}

void WriteOutput(const std::string& path, const std::string& data) {
    if (path == "-") {
        if (StandardStreamClosed(STDOUT_FILENO)) throw CommandError("standard output: " + SystemReason(EBADF));
        if (std::fwrite(data.data(), 1, data.size(), stdout) != data.size() || std::fflush(stdout) != 0) {
            const int error = errno;
            // Which end failed: this one could write, the reader had gone.
            if (error == EPIPE)
                throw CommandError("standard output: " + SystemReason(error) +
                                   "; the program reading the pipe ended before it had read everything");
            throw CommandError("standard output: " + SystemReason(error));
        }
        return;
    }
    try {
        zeptra::ReplaceFile(path, data);
    } catch (const zeptra::FileError& error) {
        throw CommandError(zeptra::ShownName(path) + ": " + FileFailureReason(error));
    }
}

}  // namespace zeptool
