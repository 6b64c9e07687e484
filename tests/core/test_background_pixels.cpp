// The background picture's pixel rule and where the picture lands on the
// canvas: the values are worked out by hand from the rule, not by the code.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/canvas/BackgroundPixels.h"

namespace zeptra {
namespace {

std::uint32_t Argb(std::uint32_t a, std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    return a << 24 | r << 16 | g << 8 | b;
}

TEST(BackgroundPixelsTest, EachChannelIsComposedOverBlackDarkenedAndRoundedOnce) {
    struct Row {
        std::uint32_t picture;
        int dim;
        std::uint32_t canvas;
        const char* why;
    };
    for (const Row& r : {
             Row{Argb(255, 255, 255, 255), 0, 0xFFFFFFFFu, "opaque, no dim: the picture as it is"},
             Row{Argb(255, 12, 34, 56), 0, 0xFF0C2238u, "every channel kept apart"},
             Row{Argb(255, 200, 100, 3), 50, 0xFF643202u, "3 * 0.5 = 1.5 rounds up to 2, not down to 1"},
             Row{Argb(255, 255, 1, 99), 100, 0xFF000000u, "dim 100 is black"},
             Row{Argb(0, 255, 255, 255), 0, 0xFF000000u, "fully transparent is the black beneath"},
             Row{Argb(128, 255, 0, 0), 0, 0xFF800000u, "255 * 128 / 255 = 128"},
             Row{Argb(1, 128, 127, 0), 0, 0xFF010000u, "128 / 255 = 0.502 rounds to 1, 127 / 255 = 0.498 to 0"},
             Row{Argb(127, 255, 255, 255), 50, 0xFF404040u, "127 * 0.5 = 63.5 rounds to 64"},
             // Rounded once at the end: 1 * 128 / 255 * 0.5 = 0.251. Rounding the
             // composed value first would give 1 and then 0.5 -> 1.
             Row{Argb(128, 1, 1, 1), 50, 0xFF000000u, "one rounding, not two"},
             Row{Argb(255, 255, 255, 255), 33, 0xFFABABABu, "255 * 0.67 = 170.85 rounds to 171"},
         })
        EXPECT_EQ(BackgroundPixel(r.picture, r.dim), r.canvas) << r.why;
}

TEST(BackgroundPixelsTest, DimTakesDigitsZeroToAHundredOnly) {
    struct Row {
        const char* text;
        std::optional<int> value;
    };
    for (const Row& r :
         {Row{"0", 0}, Row{"100", 100}, Row{"35", 35}, Row{"007", 7}, Row{"101", std::nullopt},
          Row{"1000", std::nullopt}, Row{"99999999999999999999", std::nullopt}, Row{"", std::nullopt},
          Row{"-1", std::nullopt}, Row{"+5", std::nullopt}, Row{" 5", std::nullopt}, Row{"5 ", std::nullopt},
          Row{"5.0", std::nullopt}, Row{"0x10", std::nullopt}, Row{"half", std::nullopt}})
        EXPECT_EQ(DimPercentOf(r.text), r.value) << "'" << r.text << "'";
}

TEST(BackgroundPixelsTest, OnlyPicturesWithinTheLimitAreDecoded) {
    EXPECT_TRUE(BackgroundSizeAllowed(8192, 8192));   // exactly 256 MB
    EXPECT_FALSE(BackgroundSizeAllowed(8192, 8193));  // one row more
    EXPECT_FALSE(BackgroundSizeAllowed(100000, 100000));
    // Sides whose product would overflow 64 bits are refused, not wrapped.
    EXPECT_FALSE(BackgroundSizeAllowed(std::int64_t{1} << 40, std::int64_t{1} << 40));
    EXPECT_FALSE(BackgroundSizeAllowed(1, BackgroundByteLimit));
}

// A canvas buffer with a wider stride than its width; each pixel is shown as
// one character: '.' black, '#' frame grey, a letter for a picture pixel,
// 'P' the untouched padding.
struct Buffer {
    Buffer(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>((w + 2) * h), Padding) {}
    PixelView View() { return {pixels.data(), width, height, width + 2}; }
    std::string Row(int y) const {
        std::string row;
        for (int x = 0; x < width + 2; ++x) {
            const std::uint32_t p = pixels[y * (width + 2) + x];
            row += p == CanvasBlack ? '.' : p == FrameGrey ? '#' : p == Padding ? 'P' : char('a' + (p & 0xFF) - 1);
        }
        return row;
    }
    static constexpr std::uint32_t Padding = 0x12345678u;
    int width, height;
    std::vector<std::uint32_t> pixels;
};

// A darkened picture of w x h whose pixel (x, y) shows as letter
// 'a' + y * w + x (never black), with a stride wider than its width.
struct Picture {
    Picture(int w, int h) : width(w), pixels(static_cast<std::size_t>((w + 1) * h), 0xFFFFFFFFu) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) pixels[y * (w + 1) + x] = 0xFF000000u | std::uint32_t(y * w + x + 1);
    }
    PictureView View() const {
        return {pixels.data(), width, static_cast<int>(pixels.size()) / (width + 1), width + 1};
    }
    int width;
    std::vector<std::uint32_t> pixels;
};

TEST(BackgroundPixelsTest, ThePictureStartsInsideTheFrameAndIsClippedToTheDrawableArea) {
    struct Row {
        int border, drawableWidth, drawableHeight, pictureWidth, pictureHeight;
        std::vector<std::string> rows;
        const char* why;
    };
    for (const Row& r : {
             // Canvas 9 x 7; drawable x = 2..6, y = 2..4; frame columns x = 1
             // and 6, rows y = 1 and 4.
             Row{2,
                 5,
                 3,
                 2,
                 2,
                 {".........PP", ".######..PP", ".#ab..#..PP", ".#cd..#..PP", ".######..PP", ".........PP",
                  ".........PP"},
                 "smaller than the drawable area: the rest stays black"},
             Row{2,
                 5,
                 3,
                 6,
                 5,
                 {".........PP", ".######..PP", ".#abcd#..PP", ".#ghij#..PP", ".######..PP", ".........PP",
                  ".........PP"},
                 "larger: clipped, the border stays black, the frame over the last column and row"},
             // Border 0: the picture from (0, 0); only the right and bottom lines.
             Row{0, 4, 3, 5, 5, {"abc#PP", "fgh#PP", "####PP"}, "border 0"},
             // A negative border puts the drawable area's corner outside the
             // buffer: picture pixel (1, 1) lands on (0, 0), and the frame
             // (x = 3, y = 2) falls outside the 3 x 2 canvas.
             Row{-1, 5, 4, 5, 5, {"ghiPP", "lmnPP"}, "negative border"},
             Row{2,
                 5,
                 3,
                 0,
                 0,
                 {".........PP", ".######..PP", ".#....#..PP", ".#....#..PP", ".######..PP", ".........PP",
                  ".........PP"},
                 "no picture: the plain canvas"},
         }) {
        Buffer canvas(int(2 * r.border + r.drawableWidth), int(2 * r.border + r.drawableHeight));
        Picture picture(r.pictureWidth, r.pictureHeight);
        PaintEmptyCanvasOver(canvas.View(), picture.View(), r.border, r.drawableWidth, r.drawableHeight);
        std::vector<std::string> rows;
        for (int y = 0; y < canvas.height; ++y) rows.push_back(canvas.Row(y));
        EXPECT_EQ(rows, r.rows) << r.why;
    }
}

TEST(BackgroundPixelsTest, DarkeningWorksOnEveryPixelInPlace) {
    std::vector<std::uint32_t> pixels{Argb(255, 200, 100, 3), Argb(0, 1, 2, 3),      0x12345678u,
                                      Argb(128, 255, 0, 0),   Argb(255, 10, 20, 30), 0x12345678u};
    DarkenPicture({pixels.data(), 2, 2, 3}, 50);
    EXPECT_EQ(pixels, (std::vector<std::uint32_t>{0xFF643202u, 0xFF000000u, 0x12345678u, 0xFF400000u, 0xFF050A0Fu,
                                                  0x12345678u}));
}

}  // namespace
}  // namespace zeptra
