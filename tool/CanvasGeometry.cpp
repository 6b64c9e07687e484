#include "CanvasGeometry.h"

#include <unistd.h>

#include <charconv>
#include <limits>

#include "ToolErrors.h"

namespace zeptool {

namespace {

std::string SizeText(const CanvasGeometry& g) {
    return std::to_string(g.TotalWidth()) + "x" + std::to_string(g.TotalHeight());
}

std::int64_t QuarterOfPhysicalMemory() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || pageSize <= 0) return std::numeric_limits<std::int64_t>::max();
    return static_cast<std::int64_t>(pages) * pageSize / 4;
}

bool ParseInteger(std::string_view text, std::int32_t& value) {
    const char* end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && ptr == end && !text.empty();
}

}  // namespace

std::int64_t CanvasGeometry::TotalWidth() const { return 2 * std::int64_t{Border} + Width; }
std::int64_t CanvasGeometry::TotalHeight() const { return 2 * std::int64_t{Border} + Height; }

void RequireCanvas(const CanvasGeometry& g) {
    if (g.TotalWidth() <= 0 || g.TotalHeight() <= 0)
        throw CommandError("zeptool: a canvas of " + SizeText(g) + " pixels (border " + std::to_string(g.Border) +
                           ", size " + std::to_string(g.Width) + "x" + std::to_string(g.Height) +
                           ") has no pixels");
}

void RequireBitmap(const CanvasGeometry& g) {
    RequireCanvas(g);
    if (g.TotalWidth() > LargestSide || g.TotalHeight() > LargestSide)
        throw CommandError("zeptool: a canvas of " + SizeText(g) + " pixels is too large (each side at most " +
                           std::to_string(LargestSide) + ")");
    const std::int64_t bytes = g.TotalWidth() * g.TotalHeight() * 4;
    if (bytes > QuarterOfPhysicalMemory())
        throw CommandError("zeptool: a canvas of " + SizeText(g) + " pixels is too large for this machine's memory");
}

void ParseSize(const std::string& text, CanvasGeometry& g) {
    const auto x = text.find('x');
    std::int32_t width = 0;
    std::int32_t height = 0;
    if (x == std::string::npos || !ParseInteger(std::string_view(text).substr(0, x), width) ||
        !ParseInteger(std::string_view(text).substr(x + 1), height))
        throw UsageError("zeptool: --size takes WIDTHxHEIGHT, such as 320x240, not '" + text + "'");
    g.Width = width;
    g.Height = height;
}

std::int32_t ParseSetting(const std::string& option, const std::string& text) {
    std::int32_t value = 0;
    if (!ParseInteger(text, value))
        throw UsageError("zeptool: " + option + " takes an integer, not '" + text + "'");
    return value;
}

}  // namespace zeptool
