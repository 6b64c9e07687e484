// A left-button drag at an exact rate of pointer moves, sent through XTEST to
// the X server zeptra runs on, and how long zeptra takes after the last move
// to show the last point in its title. drag_rates.sh starts it.
//
//   drag_sender WINDOW CANVAS_X,CANVAS_Y RATE SECONDS BURST EXPECTED_FILE
//
// WINDOW is zeptra's main window, CANVAS_X,CANVAS_Y the screen position of its
// canvas's top-left pixel; zeptra runs with the drag interval 1, so the press
// and every move place a point. The drag presses at the path's first point,
// then sends RATE moves a second for SECONDS, BURST moves back to back at a
// time (each burst due at its own instant, so the average rate is RATE), then
// releases. The path snakes over the canvas one pixel per move, so no two
// consecutive moves are alike. The point file zeptra should save for it goes
// to EXPECTED_FILE. Prints one line:
//   sent N achieved_hz R points P catch_up_ms C
// where points is the count the title shows once it has held still for two
// seconds, and catch_up_ms the time from the X server having taken the last
// move to the title showing that count (0 when it already did).
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <poll.h>
#include <sys/prctl.h>
#include <time.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using Point = std::pair<int, int>;

std::int64_t Now() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return std::int64_t{t.tv_sec} * 1'000'000'000 + t.tv_nsec;
}

void SleepUntil(std::int64_t when) {
    const timespec t{static_cast<time_t>(when / 1'000'000'000), static_cast<long>(when % 1'000'000'000)};
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &t, nullptr) == EINTR) {}
}

// Back and forth over rows 40..339 of the canvas, one row further down at
// each end: every point is a pixel away from the one before.
std::vector<Point> SnakePath(std::size_t count) {
    std::vector<Point> path;
    path.reserve(count);
    int x = 40, y = 40, step = 1;
    while (path.size() < count) {
        path.emplace_back(x, y);
        if (x + step < 40 || x + step > 339) {
            step = -step;
            ++y;
        } else {
            x += step;
        }
    }
    return path;
}

// The point file of these points: the count, all x, all y, little-endian
// 16-bit.
bool WritePointFile(const char* name, const std::vector<Point>& points) {
    std::string bytes;
    auto put = [&bytes](int value) {
        bytes.push_back(static_cast<char>(value & 0xff));
        bytes.push_back(static_cast<char>((value >> 8) & 0xff));
    };
    put(static_cast<int>(points.size()));
    for (const auto& point : points) put(point.first);
    for (const auto& point : points) put(point.second);
    std::ofstream out(name, std::ios::binary);
    out << bytes;
    return static_cast<bool>(out.flush());
}

// The count in a title "zeptra - N (x:y)"; nothing for the press title
// "zeptra - (x:y)" or any other.
std::optional<long> TitleCount(Display* display, Window window) {
    static const Atom name = XInternAtom(display, "_NET_WM_NAME", False);
    static const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom type = None;
    int format = 0;
    unsigned long items = 0, rest = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, name, 0, 256, False, utf8, &type, &format, &items, &rest, &data) !=
            Success ||
        !data)
        return std::nullopt;
    const std::string title(reinterpret_cast<char*>(data), items);
    XFree(data);
    long count = 0;
    char open = 0;
    if (std::sscanf(title.c_str(), "zeptra - %ld %c", &count, &open) == 2 && open == '(') return count;
    return std::nullopt;
}

bool WaitForEvent(Display* display, int milliseconds) {
    if (XPending(display)) return true;
    pollfd fd{ConnectionNumber(display), POLLIN, 0};
    return poll(&fd, 1, milliseconds) > 0 && XPending(display);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 7) {
        std::fprintf(stderr, "usage: drag_sender WINDOW CANVAS_X,CANVAS_Y RATE SECONDS BURST EXPECTED_FILE\n");
        return 2;
    }
    const Window window = std::strtoul(argv[1], nullptr, 0);
    int canvasX = 0, canvasY = 0;
    const double rate = std::atof(argv[3]), seconds = std::atof(argv[4]);
    const int burst = std::atoi(argv[5]);
    if (std::sscanf(argv[2], "%d,%d", &canvasX, &canvasY) != 2 || rate <= 0 || seconds <= 0 || burst < 1) {
        std::fprintf(stderr, "drag_sender: bad arguments\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "drag_sender: cannot open the display\n");
        return 1;
    }
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(display, &event, &error, &major, &minor)) {
        std::fprintf(stderr, "drag_sender: the X server has no XTEST\n");
        return 1;
    }
    // The kernel may otherwise wake the sender up to 50 us late.
    prctl(PR_SET_TIMERSLACK, 1UL);

    const auto moves = static_cast<std::size_t>(rate * seconds) / burst * burst;
    const std::vector<Point> path = SnakePath(moves + 1);
    if (!WritePointFile(argv[6], path)) {
        std::fprintf(stderr, "drag_sender: cannot write %s\n", argv[6]);
        return 1;
    }
    const int screen = DefaultScreen(display);
    auto move = [&](const Point& point) {
        XTestFakeMotionEvent(display, screen, canvasX + point.first, canvasY + point.second, CurrentTime);
    };

    move(path[0]);
    XSync(display, False);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XSync(display, False);
    // The press has been taken once its title shows (interval 1 places the
    // press point but shows the press title, without a count).
    for (int i = 0; i < 2000; ++i) {
        Atom type = None;
        int format = 0;
        unsigned long items = 0, rest = 0;
        unsigned char* data = nullptr;
        XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_NAME", False), 0, 256, False, AnyPropertyType,
                           &type, &format, &items, &rest, &data);
        const bool pressed = data && std::string(reinterpret_cast<char*>(data), items).rfind("zeptra - (", 0) == 0;
        if (data) XFree(data);
        if (pressed) break;
        SleepUntil(Now() + 10'000'000);
    }

    const std::int64_t start = Now();
    const double period = 1e9 * burst / rate;
    for (std::size_t sent = 0, round = 0; sent < moves; ++round) {
        SleepUntil(start + static_cast<std::int64_t>(period * static_cast<double>(round)));
        for (int i = 0; i < burst; ++i) move(path[++sent]);
        XFlush(display);
    }
    XSync(display, False);  // the X server has taken every move
    const std::int64_t stopped = Now();

    // From here on each change of the title is seen as it happens.
    XSelectInput(display, window, PropertyChangeMask);
    std::optional<long> count = TitleCount(display, window);
    std::int64_t shown = Now();
    const long expected = static_cast<long>(moves) + 1;
    bool caughtUp = count == expected;
    if (caughtUp) shown = stopped;
    while (!caughtUp && WaitForEvent(display, 2000)) {
        XEvent next;
        XNextEvent(display, &next);
        if (next.type != PropertyNotify) continue;
        const std::int64_t at = Now();
        if (const auto now = TitleCount(display, window); now && now != count) {
            count = now;
            shown = at;
            caughtUp = count == expected;
        }
    }
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XSync(display, False);
    XCloseDisplay(display);

    std::printf("sent %zu achieved_hz %.0f points %ld catch_up_ms %.1f\n", moves,
                static_cast<double>(moves) * 1e9 / static_cast<double>(stopped - start), count.value_or(0),
                static_cast<double>(shown - stopped) / 1e6);
    return 0;
}
