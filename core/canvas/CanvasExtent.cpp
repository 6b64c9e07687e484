#include "core/canvas/CanvasExtent.h"

#include <limits>

#include <unistd.h>

#include "core/base/Errors.h"

namespace zeptra {

CanvasExtent CanvasExtentOf(std::int32_t border, std::int32_t drawableWidth, std::int32_t drawableHeight) {
    const std::int64_t twoBorders = 2 * static_cast<std::int64_t>(border);
    return {twoBorders + drawableWidth, twoBorders + drawableHeight};
}

CanvasExtent CanvasExtentOf(const RecorderState& s) { return CanvasExtentOf(s.Border, s.CanvasWidth, s.CanvasHeight); }

bool HasPixels(CanvasExtent extent) { return extent.Width > 0 && extent.Height > 0; }

CanvasExtent ExtentToBuild(const RecorderState& s) {
    const CanvasExtent extent = CanvasExtentOf(s);
    if (!HasPixels(extent)) throw EOutOfResources();
    return extent;
}

CanvasLimit CanvasLimitFor(CanvasExtent extent, std::int64_t byteBudget) {
    // The sides first: within them the product cannot overflow.
    if (!HasPixels(extent)) return CanvasLimit::NoPixels;
    if (extent.Width > LargestCanvasSide || extent.Height > LargestCanvasSide) return CanvasLimit::SideTooLong;
    if (extent.Width * extent.Height * CanvasBytesPerPixel > byteBudget) return CanvasLimit::MoreThanTheBudget;
    return CanvasLimit::None;
}

bool CanvasCanBeMade(CanvasExtent extent, std::int64_t byteBudget) {
    return CanvasLimitFor(extent, byteBudget) == CanvasLimit::None;
}

// Linux overcommits memory: a bitmap of several gigabytes is "allocated"
// without a page behind it, and the first fill then gets the program killed
// for lack of memory, at every start when the size comes from the settings
// file. A quarter of the physical memory leaves room for the window's own
// copy of the canvas (its backing store) and for the rest of the system.
// An unknown memory size sets no limit beyond what the allocation refuses.
std::int64_t QuarterOfPhysicalMemory() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || pageSize <= 0) return std::numeric_limits<std::int64_t>::max();
    return static_cast<std::int64_t>(pages) * pageSize / 4;
}

}  // namespace zeptra
