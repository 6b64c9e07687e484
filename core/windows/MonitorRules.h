#pragma once
#include <optional>
#include <vector>

namespace zeptra {

// Where a window of the program belongs when there are several monitors,
// and where it goes when the monitors change under it. Rectangles are in
// screen pixels, a window's with its frame; a window keeps its size.

struct ScreenPoint {
    int X = 0;
    int Y = 0;
    bool operator==(const ScreenPoint&) const = default;
};

struct ScreenRect {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    bool operator==(const ScreenRect&) const = default;

    bool Contains(ScreenPoint p) const { return p.X >= Left && p.Y >= Top && p.X - Left < Width && p.Y - Top < Height; }
};

// The monitors as the window system lists them, and which one is primary
// (an index into Rects; the first when the list names none).
struct MonitorLayout {
    std::vector<ScreenRect> Rects;
    int Primary = 0;
    bool operator==(const MonitorLayout&) const = default;

    // The primary monitor, or an empty rectangle when there is no monitor.
    ScreenRect PrimaryRect() const;
};

// The window's centre, each half truncated toward zero.
ScreenPoint CentreOf(const ScreenRect& window);

// The monitor that shows a window: the one holding its centre. A centre in
// a gap between monitors of different sizes falls to the monitor that
// shows most of the window; a window on no monitor at all, to the primary.
// Decided from the window's place at that moment; empty without monitors.
std::optional<ScreenRect> MonitorShowing(const MonitorLayout& monitors, const ScreenRect& window);

// Whether every pixel of the window is on some monitor (a window across two
// monitors side by side is).
bool WhollyOnMonitors(const std::vector<ScreenRect>& monitors, const ScreenRect& window);

// Where a window's frame goes after the monitors changed from before to
// after, or nothing when it stays. It moves only when the monitor that
// showed it has gone or changed and it is no longer wholly on the remaining
// monitors; it then goes wholly onto the primary monitor, keeping its size
// and, as far as it fits, its place relative to the monitor it was on
// (a window larger than the primary is pinned to its left or top edge).
std::optional<ScreenPoint> PlaceAfterMonitorChange(const MonitorLayout& before, const MonitorLayout& after,
                                                   const ScreenRect& window);

}  // namespace zeptra
