#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

#include "core/canvas/CanvasPixels.h"

namespace zeptra {

// The background picture a path is recorded over, and how it becomes canvas
// pixels. The recorder's window, zeptool render and zeptool play all draw it
// with these rules, so they show the same pixels.
//
// The rule, per pixel of the picture: the picture pixel composed over black,
// times (100 - dim) / 100, rounded half away from zero per channel. The
// picture is drawn 1:1 with its top-left pixel on canvas pixel (border,
// border), clipped to the drawable area; the border stays black, then the
// frame is drawn over it, then the dots.

// --dim takes 0 (the picture as it is) to 100 (black).
constexpr int MostDim = 100;

// The most bytes a decoded picture may take (4 bytes a pixel); a bigger one
// is refused before it is decoded.
constexpr std::int64_t BackgroundByteLimitMegabytes = 256;
constexpr std::int64_t BackgroundByteLimit = BackgroundByteLimitMegabytes * 1024 * 1024;
// Whether a picture of this size stays within BackgroundByteLimit.
bool BackgroundSizeAllowed(std::int64_t width, std::int64_t height);

// A --dim value: a decimal integer 0..100, digits only (no sign, blank,
// fraction or other base; leading zeros are fine). Nothing for any other text.
std::optional<int> DimPercentOf(std::string_view text);

// One canvas pixel (0xFFRRGGBB) from a picture pixel 0xAARRGGBB whose
// colour is not premultiplied by its alpha (a QImage in Format_ARGB32):
// each channel is channel * alpha / 255 * (100 - dim) / 100, worked out
// exactly and rounded once, half away from zero.
std::uint32_t BackgroundPixel(std::uint32_t argb, int dim);

// Turns a picture of Format_ARGB32 pixels, in place, into the canvas pixels
// it gives (BackgroundPixel for each): done once per picture, so that a new
// canvas only copies them.
void DarkenPicture(PixelView picture, int dim);

// A view of pixels the caller owns and this code only reads.
struct PictureView {
    const std::uint32_t* Pixels = nullptr;
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    std::ptrdiff_t Stride = 0;  // in pixels
};

// An empty canvas over a background: black everywhere, the darkened picture
// (from DarkenPicture) at (border, border) clipped to the drawable area of
// drawableWidth x drawableHeight and to the buffer, then the frame as
// PaintEmptyCanvas draws it. An empty picture gives PaintEmptyCanvas's
// pixels exactly.
void PaintEmptyCanvasOver(PixelView canvas, PictureView darkenedPicture, std::int32_t border,
                          std::int32_t drawableWidth, std::int32_t drawableHeight);

}  // namespace zeptra
