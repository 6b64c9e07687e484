#pragma once
#include <cstddef>
#include <cstdint>

namespace zeptra {

// The canvas's pixel rules on a plain 32-bit RGB buffer (0xFFRRGGBB, the
// layout of a QImage in Format_RGB32), so that the recorder's window and
// zeptool draw exactly the same pixels.

constexpr std::uint32_t CanvasBlack = 0xFF000000u;
constexpr std::uint32_t FrameGrey = 0xFF808080u;

constexpr int DotSize = 7;
// The dot's top-left pixel lies this far up and left of the point, so its
// centre lands on (x - 1, y - 1).
constexpr int DotOffset = 4;
// The dot sprite: the grey level of each pixel, top row first, each row left
// to right; the brightest, 0xF2, is the centre. No pixel is transparent.
extern const std::uint8_t DotSprite[DotSize][DotSize];

// A view of pixels owned by the caller: Height rows of Width pixels, row r
// starting at Pixels + r * Stride.
struct PixelView {
    std::uint32_t* Pixels = nullptr;
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    std::ptrdiff_t Stride = 0;  // in pixels
};

// A rectangle of pixels; empty when Width or Height is 0.
struct PixelRect {
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    bool IsEmpty() const { return Width <= 0 || Height <= 0; }
};

// An empty canvas: black everywhere, then the 1-pixel grey frame whose
// columns are x = border - 1 and x = border + drawableWidth - 1 and whose
// rows are y = border - 1 and y = border + drawableHeight - 1. The parts of
// the frame outside the buffer are left out.
void PaintEmptyCanvas(PixelView canvas, std::int32_t border, std::int32_t drawableWidth, std::int32_t drawableHeight);
// The frame alone, over whatever is there (a background picture).
void PaintFrame(PixelView canvas, std::int32_t border, std::int32_t drawableWidth, std::int32_t drawableHeight);

// Copies all 49 dot pixels with the dot's top-left at (x - 4, y - 4), over
// whatever was there, dropping the pixels outside the buffer. Returns the
// pixels it changed (empty when the dot misses the buffer).
PixelRect StampDotPixels(PixelView canvas, std::int32_t x, std::int32_t y);

}  // namespace zeptra
