#include "tool/StandardStreams.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace zeptool {

namespace {

bool closedAtStart[3] = {false, false, false};

}  // namespace

void ReserveClosedStandardStreams() {
    for (int fd = 0; fd < 3; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        closedAtStart[fd] = true;
        // open() takes the lowest free number, which is this one: the lower
        // ones are open or have just been filled.
        const int held = ::open("/dev/null", O_RDWR);
        if (held >= 0 && held != fd) {
            ::dup2(held, fd);
            ::close(held);
        }
    }
}

bool StandardStreamClosed(int fd) { return fd >= 0 && fd < 3 && closedAtStart[fd]; }

void ReportLine(const std::string& text) {
    if (StandardStreamClosed(STDERR_FILENO)) return;
    std::fprintf(stderr, "zeptool: %s\n", text.c_str());
    std::fflush(stderr);
}

}  // namespace zeptool
