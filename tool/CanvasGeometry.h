#pragma once
#include <cstdint>
#include <string>

#include "core/recorder/RecorderState.h"

namespace zeptool {

// The canvas the recorder shows for its three size settings: the drawable
// area of Width x Height starts at (Border, Border), and the whole canvas
// is 2 * Border + Width by 2 * Border + Height pixels.
struct CanvasGeometry {
    // Without options, the recorder's first-run canvas.
    std::int32_t Border = zeptra::FirstRunBorder;
    std::int32_t Width = zeptra::FirstRunCanvasWidth;
    std::int32_t Height = zeptra::FirstRunCanvasHeight;

    // In 64 bits: no pair of 32-bit settings can overflow them.
    std::int64_t TotalWidth() const;
    std::int64_t TotalHeight() const;
};

// The sizes and the limits are the recorder's own rules (core/canvas/CanvasExtent.h).
//
// Throws CommandError when either total is 0 or below: there is no canvas.
void RequireCanvas(const CanvasGeometry& geometry);
// Throws CommandError unless the recorder could make a bitmap of the canvas:
// each side at most the largest side a window shows, and at most a quarter
// of the physical memory, so that a huge request fails cleanly instead of
// being killed for lack of memory on its first fill.
void RequireBitmap(const CanvasGeometry& geometry);

// "WxH" with two signed decimal integers, as the settings hold them.
// Throws UsageError for anything else.
void ParseSize(const std::string& text, CanvasGeometry& geometry);
// A signed decimal integer. Throws UsageError naming option otherwise.
std::int32_t ParseSetting(const std::string& option, const std::string& text);

}  // namespace zeptool
