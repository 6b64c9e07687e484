/*
 * Paints the empty canvas and its dots straight into a caller's buffer, clipping every shape to
 * it. PaintEmptyCanvas fills the black and then calls PaintFrame, which draws its four sides
 * through HorizontalLine and VerticalLine; StampDotPixels copies DotSprite over the result.
 * Nothing is blended or remembered between calls, so the last painter wins, and a fill after a dot
 * erases it.
 */
#include "core/canvas/CanvasPixels.h"

#include <algorithm>

namespace zeptra {

// clang-format off
const std::uint8_t DotSprite[DotSize][DotSize] = {
    {0x73, 0x73, 0x74, 0x74, 0x74, 0x73, 0x73},
    {0x73, 0x83, 0x98, 0xA0, 0x98, 0x83, 0x73},
    {0x74, 0x97, 0xC4, 0xD9, 0xC4, 0x97, 0x74},
    {0x74, 0xA0, 0xD9, 0xF2, 0xD9, 0xA0, 0x74},
    {0x74, 0x97, 0xC4, 0xD9, 0xC4, 0x97, 0x74},
    {0x73, 0x83, 0x98, 0xA0, 0x98, 0x83, 0x73},
    {0x73, 0x73, 0x74, 0x74, 0x74, 0x73, 0x73},
};
// clang-format on

namespace {

// The settings are any 32-bit values, so frame coordinates are worked out
// in 64 bits and clipped before they become buffer indices.
void HorizontalLine(PixelView canvas, std::int64_t y, std::int64_t x0, std::int64_t x1) {
    if (y < 0 || y >= canvas.Height) return;
    // Sorting the ends matters for a negative drawable size: with border 10 and width -5 they
    // arrive as 9 and 4, and columns 4 to 9 are painted.
    const std::int64_t from = std::max<std::int64_t>(0, std::min(x0, x1));
    const std::int64_t to = std::min<std::int64_t>(canvas.Width - 1, std::max(x0, x1));
    std::uint32_t* row = canvas.Pixels + y * canvas.Stride;
    for (std::int64_t x = from; x <= to; ++x) row[x] = FrameGrey;
}

void VerticalLine(PixelView canvas, std::int64_t x, std::int64_t y0, std::int64_t y1) {
    if (x < 0 || x >= canvas.Width) return;
    const std::int64_t from = std::max<std::int64_t>(0, std::min(y0, y1));
    const std::int64_t to = std::min<std::int64_t>(canvas.Height - 1, std::max(y0, y1));
    for (std::int64_t y = from; y <= to; ++y) canvas.Pixels[y * canvas.Stride + x] = FrameGrey;
}

std::uint32_t Grey(std::uint8_t level) {
    return 0xFF000000u | (std::uint32_t{level} << 16) | (std::uint32_t{level} << 8) | level;
}

}  // namespace

void PaintEmptyCanvas(PixelView canvas, std::int32_t border, std::int32_t drawableWidth, std::int32_t drawableHeight) {
    // Rows are filled one at a time because Stride may exceed Width; the pixels between rows are
    // left alone.
    for (std::int32_t y = 0; y < canvas.Height; ++y)
        std::fill_n(canvas.Pixels + y * canvas.Stride, canvas.Width, CanvasBlack);
    PaintFrame(canvas, border, drawableWidth, drawableHeight);
}

void PaintFrame(PixelView canvas, std::int32_t border, std::int32_t drawableWidth, std::int32_t drawableHeight) {
    // Border 10 and drawable width 100 give columns 9 and 109: the left line lies just outside the
    // drawable columns 10 to 109, the right one on their last.
    const std::int64_t left = std::int64_t{border} - 1;
    const std::int64_t top = std::int64_t{border} - 1;
    const std::int64_t right = std::int64_t{border} + drawableWidth - 1;
    const std::int64_t bottom = std::int64_t{border} + drawableHeight - 1;
    HorizontalLine(canvas, top, left, right);
    HorizontalLine(canvas, bottom, left, right);
    VerticalLine(canvas, left, top, bottom);
    VerticalLine(canvas, right, top, bottom);
}

PixelRect StampDotPixels(PixelView canvas, std::int32_t x, std::int32_t y) {
    const std::int64_t left = std::int64_t{x} - DotOffset;
    const std::int64_t top = std::int64_t{y} - DotOffset;
    // For x = 2 the dot starts at column -2, so canvas columns 0 to 4 take sprite columns 2 to 6.
    const std::int64_t from_x = std::max<std::int64_t>(left, 0);
    const std::int64_t from_y = std::max<std::int64_t>(top, 0);
    const std::int64_t to_x = std::min<std::int64_t>(left + DotSize, canvas.Width);
    const std::int64_t to_y = std::min<std::int64_t>(top + DotSize, canvas.Height);
    if (from_x >= to_x || from_y >= to_y) return {};
    for (std::int64_t py = from_y; py < to_y; ++py) {
        std::uint32_t* row = canvas.Pixels + py * canvas.Stride;
        for (std::int64_t px = from_x; px < to_x; ++px) row[px] = Grey(DotSprite[py - top][px - left]);
    }
    // The casts lose nothing: the clipped edges lie between 0 and the canvas's own 32-bit size.
    return {static_cast<std::int32_t>(from_x), static_cast<std::int32_t>(from_y),
            static_cast<std::int32_t>(to_x - from_x), static_cast<std::int32_t>(to_y - from_y)};
}

}  // namespace zeptra
