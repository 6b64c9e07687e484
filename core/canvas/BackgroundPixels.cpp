#include "core/canvas/BackgroundPixels.h"

#include <algorithm>
#include <cstring>

#include "core/canvas/CanvasExtent.h"

namespace zeptra {

bool BackgroundSizeAllowed(std::int64_t width, std::int64_t height) {
    if (width <= 0 || height <= 0) return true;  // nothing to hold
    // Sides beyond the limit alone are refused before their product is formed.
    constexpr std::int64_t MostPixels = BackgroundByteLimit / CanvasBytesPerPixel;
    if (width > MostPixels || height > MostPixels) return false;
    return width * height <= MostPixels;
}

std::optional<int> DimPercentOf(std::string_view text) {
    if (text.empty()) return std::nullopt;
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        if (value > MostDim) return std::nullopt;
    }
    return value;
}

std::uint32_t BackgroundPixel(std::uint32_t argb, int dim) {
    const std::uint32_t alpha = argb >> 24;
    const std::uint32_t keep = static_cast<std::uint32_t>(MostDim - std::clamp(dim, 0, MostDim));
    // channel * alpha / 255 * keep / 100 as one exact fraction, rounded once:
    // every value is at least 0, so half away from zero is half up.
    constexpr std::uint32_t Denominator = 255u * 100u;
    const auto channel = [&](int shift) {
        const std::uint32_t c = (argb >> shift) & 0xFFu;
        return ((2u * c * alpha * keep + Denominator) / (2u * Denominator)) << shift;
    };
    return 0xFF000000u | channel(16) | channel(8) | channel(0);
}

void DarkenPicture(PixelView picture, int dim) {
    for (std::int32_t y = 0; y < picture.Height; ++y) {
        std::uint32_t* row = picture.Pixels + y * picture.Stride;
        for (std::int32_t x = 0; x < picture.Width; ++x) row[x] = BackgroundPixel(row[x], dim);
    }
}

void PaintEmptyCanvasOver(PixelView canvas, PictureView darkenedPicture, std::int32_t border,
                          std::int32_t drawableWidth, std::int32_t drawableHeight) {
    // Black and the frame, then the picture, then the frame again over it.
    PaintEmptyCanvas(canvas, border, drawableWidth, drawableHeight);
    // The part of the canvas the picture covers: the drawable area, the
    // buffer and the picture's own extent, worked out in 64 bits.
    const std::int64_t left = std::max<std::int64_t>(border, 0);
    const std::int64_t top = std::max<std::int64_t>(border, 0);
    const std::int64_t right = std::min({std::int64_t{border} + drawableWidth, std::int64_t{canvas.Width},
                                         std::int64_t{border} + darkenedPicture.Width});
    const std::int64_t bottom = std::min({std::int64_t{border} + drawableHeight, std::int64_t{canvas.Height},
                                          std::int64_t{border} + darkenedPicture.Height});
    if (left < right && top < bottom) {
        for (std::int64_t y = top; y < bottom; ++y) {
            const std::uint32_t* from =
                darkenedPicture.Pixels + (y - border) * darkenedPicture.Stride + (left - border);
            std::memcpy(canvas.Pixels + y * canvas.Stride + left, from,
                        static_cast<std::size_t>(right - left) * sizeof(std::uint32_t));
        }
    }
    // The frame over the picture: its right and bottom lines lie inside the
    // drawable area.
    PaintFrame(canvas, border, drawableWidth, drawableHeight);
}

}  // namespace zeptra
