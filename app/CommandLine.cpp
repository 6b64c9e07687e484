/*
 * Decides from the arguments alone whether the program ends at once or goes on to its window.
 * AnswerCommandLine reads the whole list first, putting the picture into start and the dim text
 * aside, and only then prints an answer or checks the percentage. Answers go to stdout; refusals
 * go through UsageError to stderr and give status 2.
 */
#include "app/CommandLine.h"

#include <cstdio>
#include <string>
#include <string_view>

#include "core/base/Errors.h"
#include "core/base/VersionLine.h"
#include "core/canvas/BackgroundPixels.h"
#include "core/files/SettingsPath.h"

namespace {

const std::string kVersionLine = zeptra::VersionLine("zeptra");

// An argument shown as typed, with control bytes escaped so that the error
// stays on one line whatever was passed.
std::string Shown(std::string_view argument) {
    std::string shown;
    // Read as unsigned: where char is signed, bytes from 0x80 up would be negative, pass the <
    // 0x20 test and have UTF-8 names escaped.
    for (const unsigned char c : argument) {
        if (c < 0x20 || c == 0x7f) {
            // Four characters and the terminator: a newline becomes \x0a.
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
            shown += escaped;
        } else {
            shown += static_cast<char>(c);
        }
    }
    return shown;
}

// The help must print even when the path cannot be found, so a failure turns into words here.
std::string SettingsFileOfThisCopy() {
    try {
        return zeptra::SettingsPathForThisUser();
    } catch (const zeptra::Exception&) {
        return "zeptra.ini beside the program";
    }
}

void PrintHelp() {
    // The settings path is a temporary that lives until printf returns, so its c_str() stays valid
    // for the call.
    std::printf(
        "Usage: zeptra [--background PICTURE | PICTURE] [--dim PERCENT]\n"
        "       zeptra --help | --version\n"
        "\n"
        "Records a path of points on a canvas of fixed size, drawn with the mouse or\n"
        "steered with the arrow keys or a joystick, and saves it as a point file (.zep).\n"
        "\n"
        "  --background PICTURE  record over a picture (PNG, JPEG and the other\n"
        "                        formats Qt reads): shown 1:1 inside the frame, so a\n"
        "                        point over picture pixel (x, y) is saved as\n"
        "                        (x + Border, y + Border)\n"
        "  --dim PERCENT         darken the picture towards black, 0 to 100 (default 0)\n"
        "  --help                show this text and exit\n"
        "  --version             show the version and exit\n"
        "\n"
        "The settings file is the only other configuration; the picture is not kept in\n"
        "it. To match the canvas to the picture, set Canvas Size (F4) to the picture's\n"
        "width and height.\n"
        "Settings file of this copy: %s\n"
        "\n"
        "%.*s\n",
        SettingsFileOfThisCopy().c_str(), static_cast<int>(kVersionLine.size()), kVersionLine.data());
}

// Returns the exit status so that a caller can report and leave in one statement.
int UsageError(const std::string& text) {
    std::fprintf(stderr, "zeptra: %s\n", text.c_str());
    return 2;
}

}  // namespace

std::optional<int> AnswerCommandLine(int argc, char** argv, StartOptions& start) {
    // A refusal can leave start partly filled, so it counts only when nothing is returned.
    start = StartOptions();
    std::optional<std::string_view> answer;  // --help or --version, the first given
    // Kept as text until the loop ends, so --dim may stand before or after the picture.
    std::optional<std::string> dim;
    std::optional<std::string> other;  // the first argument besides those two, as shown
    // Every argument must be known before any is answered.
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--help" || argument == "--version") {
            if (!answer) answer = argument;
            continue;
        }
        if (!other) other = Shown(argument);
        // "--background PICTURE" or "--background=PICTURE", "--dim" alike.
        std::optional<std::string> value;
        std::string_view name = argument;
        // Splits at the first '=' only: "--background=a=b.png" gives the value "a=b.png". A plain
        // picture name containing '=' stays whole.
        if (const auto equals = argument.find('='); argument.substr(0, 2) == "--" && equals != std::string_view::npos) {
            name = argument.substr(0, equals);
            value = std::string(argument.substr(equals + 1));
        }
        if (name == "--background" || name == "--dim") {
            if (!value) {
                if (i + 1 >= argc) return UsageError("missing value after '" + std::string(name) + "'");
                // The next argument is taken whatever it looks like: in "--background --help" the
                // picture is named "--help" and no help is asked for.
                value = argv[++i];
            }
            // "--background=" has a value, an empty one, so the missing-value test above does not
            // catch it.
            if (name == "--background" && value->empty())
                return UsageError("--background takes a picture's file name, not ''");
            // A reference to the chosen optional itself, so one test finds repeats of both
            // options. A picture already given by its bare name counts too.
            auto& slot = name == "--dim" ? dim : start.Background;
            if (slot) return UsageError("'" + std::string(name) + "' given twice");
            slot = *value;
            continue;
        }
        // The picture's name alone; an option that is none of these, and
        // an empty word, are refused.
        if (!argument.empty() && argument[0] != '-') {
            if (start.Background) return UsageError("one picture only, not also '" + Shown(argument) + "'");
            start.Background = std::string(argument);
            continue;
        }
        return UsageError("unknown argument '" + Shown(argument) + "' (zeptra --help lists them)");
    }
    if (answer) {
        // "--help a.png" ends here with status 2, while "--help --version" prints the help, as
        // neither of those two sets other.
        if (other) return UsageError(std::string(*answer) + " takes no other argument, not '" + *other + "'");
        if (*answer == "--help") {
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
    if (dim) {
        // The number is checked before the picture, so a bad percentage is reported first when
        // both are wrong.
        const std::optional<int> percent = zeptra::DimPercentOf(*dim);
        if (!percent) return UsageError("--dim takes a whole number from 0 to 100, not '" + Shown(*dim) + "'");
        if (!start.Background) return UsageError("'--dim' darkens a picture: give one with --background PICTURE");
        start.Dim = *percent;
    }
    return std::nullopt;
}
