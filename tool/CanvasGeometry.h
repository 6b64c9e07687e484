#pragma once
#include <cstdint>
#include <string>

namespace zeptool {

// The canvas the recorder shows for its three size settings: the drawable
// area of Width x Height starts at (Border, Border), and the whole canvas
// is 2 * Border + Width by 2 * Border + Height pixels.
struct CanvasGeometry {
    std::int32_t Border = 30;
    std::int32_t Width = 320;
    std::int32_t Height = 240;

    // In 64 bits: no pair of 32-bit settings can overflow them.
    std::int64_t TotalWidth() const;
    std::int64_t TotalHeight() const;
};

// This mirrors the window's own extent rule (2 * border + drawable, decided
// from the requested numbers, never from what a widget accepted); the two
// are meant to become one core rule.
//
// Throws CommandError when either total is 0 or below: there is no canvas.
void RequireCanvas(const CanvasGeometry& geometry);
// Throws CommandError unless a bitmap of the canvas can be made: each side
// at most LargestSide, as on the recorder's screen, and at most a quarter of
// the physical memory, so that a huge request fails cleanly instead of being
// killed for lack of memory on its first fill.
void RequireBitmap(const CanvasGeometry& geometry);
constexpr std::int64_t LargestSide = 32767;

// "WxH" with two signed decimal integers, as the settings hold them.
// Throws UsageError for anything else.
void ParseSize(const std::string& text, CanvasGeometry& geometry);
// A signed decimal integer. Throws UsageError naming option otherwise.
std::int32_t ParseSetting(const std::string& option, const std::string& text);

}  // namespace zeptool
