#include "app/CommandLine.h"

#include <cstdio>
#include <string>
#include <string_view>

#include "core/base/Errors.h"
#include "core/files/SettingsPath.h"

namespace {

constexpr std::string_view kVersionLine = "zeptra " ZEPTRA_VERSION;

// An argument shown as typed, with control bytes escaped so that the error
// stays on one line whatever was passed.
std::string Shown(std::string_view argument) {
    std::string shown;
    for (const unsigned char c : argument) {
        if (c < 0x20 || c == 0x7f) {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
            shown += escaped;
        } else {
            shown += static_cast<char>(c);
        }
    }
    return shown;
}

std::string SettingsFileOfThisCopy() {
    try {
        return zeptra::SettingsPathForThisUser();
    } catch (const zeptra::Exception&) {
        return "zeptra.ini beside the program";
    }
}

void PrintHelp() {
    std::printf(
        "Usage: zeptra [--help | --version]\n"
        "\n"
        "Records a path of points on a canvas of fixed size, drawn with the mouse or\n"
        "steered with the arrow keys or a joystick, and saves it as a point file (.zep).\n"
        "\n"
        "  --help     show this text and exit\n"
        "  --version  show the version and exit\n"
        "\n"
        "There are no other options: the settings file is the only configuration.\n"
        "Settings file of this copy: %s\n"
        "\n"
        "%.*s\n",
        SettingsFileOfThisCopy().c_str(), static_cast<int>(kVersionLine.size()), kVersionLine.data());
}

}  // namespace

std::optional<int> AnswerCommandLine(int argc, char** argv) {
    if (argc <= 1) return std::nullopt;
    // Every argument must be known before any is answered.
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument != "--help" && argument != "--version") {
            std::fprintf(stderr, "zeptra: unknown argument '%s' (zeptra --help lists the two there are)\n",
                         Shown(argument).c_str());
            return 2;
        }
    }
    if (std::string_view(argv[1]) == "--help") {
        PrintHelp();
    } else {
        std::printf("%.*s\n", static_cast<int>(kVersionLine.size()), kVersionLine.data());
    }
    // A full disk or a closed pipe must not pass for an answer given.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "zeptra: cannot write to the standard output\n");
        return 1;
    }
    return 0;
}
