#pragma once
#include <optional>
#include <string>

// What the command line asks of a start: a background picture to record
// over, and how much to darken it. The settings file stays the only
// configuration: neither is kept in it.
struct StartOptions {
    std::optional<std::string> Background;  // bytes as given
    int Dim = 0;                            // percent, 0..100
};

// The command line zeptra accepts: --help or --version alone, or a start
// with "--background PICTURE" (or the picture's name alone, as a file
// manager's "Open with" passes it) and "--dim PERCENT". Anything else is
// refused.
//
// Prints the answer and returns the exit status when the program must end
// here (0 for --help and --version, 2 for a usage error); nothing when the
// window is to start, with start filled in. Needs no display.
std::optional<int> AnswerCommandLine(int argc, char** argv, StartOptions& start);
