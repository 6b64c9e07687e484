#pragma once
#include <string>

namespace zeptool {

// Standard input, output and error as the caller left them. A stream the
// caller closed (">&-", "<&-") stays closed for zeptool: using it fails
// with "Bad file descriptor", as it would in any other program. So that no
// file zeptool opens itself (a point file, Qt's event descriptor) takes its
// number and receives what was meant for the stream, the number is held
// by /dev/null from the start.

// Called first in main(), before anything can open a descriptor.
void ReserveClosedStandardStreams();
// True when descriptor 0, 1 or 2 was closed when zeptool started.
bool StandardStreamClosed(int fd);

// Writes one message line, "zeptool: " and text, to standard error; nothing
// when standard error was closed (the exit status still tells).
void ReportLine(const std::string& text);

}  // namespace zeptool
