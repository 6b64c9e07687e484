#pragma once
#include <optional>

// The command line zeptra accepts: nothing (start the program), --help or
// --version. Anything else is refused. No option changes what the program
// does; the settings file stays its only configuration.
//
// Prints the answer and returns the exit status when the program must end
// here (0 for --help and --version, 2 for an argument it does not know);
// nothing when the window is to start. Needs no display.
std::optional<int> AnswerCommandLine(int argc, char** argv);
