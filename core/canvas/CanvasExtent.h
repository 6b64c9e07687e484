#pragma once
#include <cstdint>

#include "core/recorder/RecorderState.h"

namespace zeptra {

// The canvas's whole size: W = 2 * Border + CanvasWidth and H = 2 * Border +
// CanvasHeight, worked out in 64 bits so that no setting can overflow it.
struct CanvasExtent {
    std::int64_t Width = 0;
    std::int64_t Height = 0;
};

CanvasExtent CanvasExtentOf(std::int32_t border, std::int32_t drawableWidth, std::int32_t drawableHeight);
CanvasExtent CanvasExtentOf(const RecorderState& s);

// Whether both sides are 1 or more: a canvas of 0 or fewer pixels across is
// no canvas at all.
bool HasPixels(CanvasExtent extent);

// The size a new canvas is built at. A total width or height of 0 or below
// is refused before anything is touched: EOutOfResources is thrown, and the
// old canvas, the window's size and the recording stay as they were until a
// size that works is confirmed.
CanvasExtent ExtentToBuild(const RecorderState& s);

// The largest side the window system can show (X11 window sizes are 16-bit
// signed): a bitmap beyond it counts as one that cannot be created.
constexpr std::int64_t LargestCanvasSide = 32767;
// The canvas bitmap holds 32-bit pixels.
constexpr std::int64_t CanvasBytesPerPixel = 4;

// What keeps a canvas bitmap of this size from being made, checked in this
// order: no pixels, a side beyond LargestCanvasSide, more than byteBudget
// bytes. Decided from the size asked for, never from what a widget accepted
// (Qt clamps or ignores sizes at its widget limit).
enum class CanvasLimit { None, NoPixels, SideTooLong, MoreThanTheBudget };
CanvasLimit CanvasLimitFor(CanvasExtent extent, std::int64_t byteBudget);
// No limit stands in the way.
bool CanvasCanBeMade(CanvasExtent extent, std::int64_t byteBudget);

// A quarter of the physical memory, the most bytes a canvas bitmap may
// take; the largest number when the memory size is unknown.
std::int64_t QuarterOfPhysicalMemory();

}  // namespace zeptra
