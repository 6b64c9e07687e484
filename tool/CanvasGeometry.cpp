/*
 * Turns size options into a CanvasGeometry and refuses canvases that can't be made. Parsing checks
 * only the form of the numbers; whether they give a usable canvas is left to RequireCanvas and the
 * stricter RequireBitmap. Bad text raises UsageError, an impossible size CommandError.
 */
#include "tool/CanvasGeometry.h"

#include <charconv>

#include "core/canvas/CanvasExtent.h"
#include "tool/ShownName.h"
#include "tool/ToolErrors.h"

namespace zeptool {

namespace {

std::string SizeText(const CanvasGeometry& g) {
    return std::to_string(g.TotalWidth()) + "x" + std::to_string(g.TotalHeight());
}

// True only if the whole text is one number that fits 32 bits: "320px" stops at the p and fails.
// std::from_chars takes a leading minus but no plus sign or leading space.
bool ParseInteger(std::string_view text, std::int32_t& value) {
    const char* end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && ptr == end && !text.empty();
}

}  // namespace

std::int64_t CanvasGeometry::TotalWidth() const { return zeptra::CanvasExtentOf(Border, Width, Height).Width; }
std::int64_t CanvasGeometry::TotalHeight() const { return zeptra::CanvasExtentOf(Border, Width, Height).Height; }

void RequireCanvas(const CanvasGeometry& g) {
    if (!zeptra::HasPixels(zeptra::CanvasExtentOf(g.Border, g.Width, g.Height)))
        throw CommandError("a canvas of " + SizeText(g) + " pixels (border " + std::to_string(g.Border) + ", size " +
                           std::to_string(g.Width) + "x" + std::to_string(g.Height) + ") has no pixels");
}

void RequireBitmap(const CanvasGeometry& g) {
    RequireCanvas(g);
    const zeptra::CanvasExtent extent = zeptra::CanvasExtentOf(g.Border, g.Width, g.Height);
    switch (zeptra::CanvasLimitFor(extent, zeptra::QuarterOfPhysicalMemory())) {
        case zeptra::CanvasLimit::None:
        case zeptra::CanvasLimit::NoPixels: return;  // RequireCanvas has named it
        case zeptra::CanvasLimit::SideTooLong:
            throw CommandError("a canvas of " + SizeText(g) + " pixels is too large (each side at most " +
                               std::to_string(zeptra::LargestCanvasSide) + ")");
        case zeptra::CanvasLimit::MoreThanTheBudget:
            throw CommandError("a canvas of " + SizeText(g) + " pixels is too large for this machine's memory");
    }
}

void ParseSize(const std::string& text, CanvasGeometry& g) {
    const auto x = text.find('x');
    std::int32_t width = 0;
    std::int32_t height = 0;
    // Splits at the first x, so "320x240x1" fails on its second part, "240x1".
    if (x == std::string::npos || !ParseInteger(std::string_view(text).substr(0, x), width) ||
        !ParseInteger(std::string_view(text).substr(x + 1), height))
        throw UsageError("zeptool: --size takes WIDTHxHEIGHT, such as 320x240, not '" + ShownName(text) + "'");
    // Stored only once both parts have parsed, so a failed call leaves g as it was.
    g.Width = width;
    g.Height = height;
}

std::int32_t ParseSetting(const std::string& option, const std::string& text) {
    std::int32_t value = 0;
    if (!ParseInteger(text, value))
        throw UsageError("zeptool: " + option + " takes an integer, not '" + ShownName(text) + "'");
    return value;
}

}  // namespace zeptool
