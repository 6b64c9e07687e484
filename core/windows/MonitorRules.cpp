/*
 * Works out where a window should go once the set of monitors has changed, or that it can stay.
 * PlaceAfterMonitorChange first asks WhollyOnMonitors whether the new layout still covers the
 * window, then MonitorShowing which old monitor it was on. If that rectangle is gone, the window
 * keeps its offset from it on the new primary monitor, pinned by PinInto. An empty result means
 * the window is not to be moved.
 */
#include "core/windows/MonitorRules.h"

#include <algorithm>
#include <cstdint>

namespace zeptra {

namespace {

std::int64_t Right(const ScreenRect& r) { return static_cast<std::int64_t>(r.Left) + r.Width; }
std::int64_t Bottom(const ScreenRect& r) { return static_cast<std::int64_t>(r.Top) + r.Height; }

std::int64_t OverlapArea(const ScreenRect& a, const ScreenRect& b) {
    const std::int64_t width = std::min(Right(a), Right(b)) - std::max(a.Left, b.Left);
    const std::int64_t height = std::min(Bottom(a), Bottom(b)) - std::max(a.Top, b.Top);
    // Rectangles that are apart give a negative width or height; without the test, two negatives
    // would multiply to a positive area.
    return width > 0 && height > 0 ? width * height : 0;
}

// Pins one side of a window into a monitor's span: wholly inside when it
// fits, at the monitor's start when it is larger.
int PinInto(std::int64_t start, int length, int monitorStart, int monitorLength) {
    // The outer max settles the oversized case: on a monitor from 0 to 1920, a length of 800 gives
    // a last start of 1120, but 2000 gives -80, which is raised to 0.
    const std::int64_t last = static_cast<std::int64_t>(monitorStart) + monitorLength - length;
    return static_cast<int>(std::max<std::int64_t>(monitorStart, std::min(start, last)));
}

}  // namespace

ScreenRect MonitorLayout::PrimaryRect() const {
    if (Rects.empty()) return {};
    // A primary index outside the list falls back to the first monitor.
    return Primary >= 0 && static_cast<std::size_t>(Primary) < Rects.size() ? Rects[Primary] : Rects.front();
}

ScreenPoint CentreOf(const ScreenRect& window) {
    // Integer division truncates toward zero.
    return {static_cast<int>(window.Left + window.Width / 2), static_cast<int>(window.Top + window.Height / 2)};
}

std::optional<ScreenRect> MonitorShowing(const MonitorLayout& monitors, const ScreenRect& window) {
    if (monitors.Rects.empty()) return std::nullopt;
    const ScreenPoint centre = CentreOf(window);
    for (const ScreenRect& monitor : monitors.Rects)
        if (monitor.Contains(centre)) return monitor;
    const ScreenRect* most = nullptr;
    std::int64_t mostArea = 0;
    for (const ScreenRect& monitor : monitors.Rects) {
        const std::int64_t area = OverlapArea(monitor, window);
        // Strictly greater, so the first listed of equal overlaps wins, and a window overlapping
        // none leaves most null, which yields the primary.
        if (area > mostArea) most = &monitor, mostArea = area;
    }
    return most ? *most : monitors.PrimaryRect();
}

bool WhollyOnMonitors(const std::vector<ScreenRect>& monitors, const ScreenRect& window) {
    if (window.Width <= 0 || window.Height <= 0) return true;
    // The monitors' edges cut the window into cells; each cell is wholly on
    // a monitor or wholly off all of them, so its first pixel decides.
    std::vector<std::int64_t> xs{window.Left, Right(window)};
    std::vector<std::int64_t> ys{window.Top, Bottom(window)};
    for (const ScreenRect& m : monitors) {
        // Only edges strictly inside the window cut it: a window from 1800 to 2200 over monitors
        // meeting at 1920 gets 1800, 1920, 1920, 2200, and the repeat is skipped below as a cell
        // without width.
        for (const std::int64_t x : {static_cast<std::int64_t>(m.Left), Right(m)})
            if (x > window.Left && x < Right(window)) xs.push_back(x);
        for (const std::int64_t y : {static_cast<std::int64_t>(m.Top), Bottom(m)})
            if (y > window.Top && y < Bottom(window)) ys.push_back(y);
    }
    std::sort(xs.begin(), xs.end());
    std::sort(ys.begin(), ys.end());
    for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
        if (xs[i] == xs[i + 1]) continue;
        for (std::size_t j = 0; j + 1 < ys.size(); ++j) {
            if (ys[j] == ys[j + 1]) continue;
            const ScreenPoint cell{static_cast<int>(xs[i]), static_cast<int>(ys[j])};
            if (std::none_of(monitors.begin(), monitors.end(),
                             [cell](const ScreenRect& m) { return m.Contains(cell); }))
                return false;
        }
    }
    return true;
}

std::optional<ScreenPoint> PlaceAfterMonitorChange(const MonitorLayout& before, const MonitorLayout& after,
                                                   const ScreenRect& window) {
    if (after.Rects.empty()) return std::nullopt;
    if (WhollyOnMonitors(after.Rects, window)) return std::nullopt;
    const std::optional<ScreenRect> was = MonitorShowing(before, window);
    // A window that was already partly off its monitor, which is still
    // there as it was, is where the user left it.
    if (was && std::find(after.Rects.begin(), after.Rects.end(), *was) != after.Rects.end()) return std::nullopt;
    const ScreenRect primary = after.PrimaryRect();
    // With no old monitors the offset is taken from the new primary itself, so the window's own
    // position is what gets pinned.
    const ScreenRect from = was.value_or(primary);
    // A window at 2020 on a monitor starting at 1920 aims for 100 on a primary starting at 0.
    const std::int64_t left =
        static_cast<std::int64_t>(primary.Left) + (window.Left - static_cast<std::int64_t>(from.Left));
    const std::int64_t top =
        static_cast<std::int64_t>(primary.Top) + (window.Top - static_cast<std::int64_t>(from.Top));
    const ScreenPoint place{PinInto(left, window.Width, primary.Left, primary.Width),
                            PinInto(top, window.Height, primary.Top, primary.Height)};
    // True, for instance, for a window larger than the primary that already sits at its top-left
    // corner.
    if (place == ScreenPoint{window.Left, window.Top}) return std::nullopt;
    return place;
}

}  // namespace zeptra
