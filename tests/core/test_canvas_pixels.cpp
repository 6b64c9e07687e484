// The canvas's pixel rules on a plain buffer: the frame and the dot, with
// the clipping that the recorder's window and zeptool both rely on.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "core/canvas/CanvasPixels.h"

namespace zeptra {
namespace {

// A buffer with a wider stride than its width, so a rule that ignores the
// stride writes into the padding and is seen.
struct Buffer {
    Buffer(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>((w + 3) * h), Padding) {}
    PixelView View() { return {pixels.data(), width, height, width + 3}; }
    std::uint32_t At(int x, int y) const { return pixels[y * (width + 3) + x]; }
    // One character a pixel: '.' black, '#' frame grey, 'o' any dot grey,
    // 'P' untouched padding (only outside the width).
    std::string Row(int y) const {
        std::string row;
        for (int x = 0; x < width + 3; ++x) {
            const std::uint32_t p = pixels[y * (width + 3) + x];
            row += p == CanvasBlack ? '.' : p == FrameGrey ? '#' : p == Padding ? 'P' : 'o';
        }
        return row;
    }
    static constexpr std::uint32_t Padding = 0x12345678u;
    int width, height;
    std::vector<std::uint32_t> pixels;
};

TEST(CanvasPixelsTest, TheFrameLiesOnTheDrawableAreasOuterPixelsAndStopsAtTheBuffer) {
    Buffer b(8, 6);
    PaintEmptyCanvas(b.View(), 2, 4, 3);  // columns x = 1 and 5, rows y = 1 and 4
    EXPECT_EQ(b.Row(0), "........PPP");
    EXPECT_EQ(b.Row(1), ".#####..PPP");
    EXPECT_EQ(b.Row(2), ".#...#..PPP");
    EXPECT_EQ(b.Row(4), ".#####..PPP");
    EXPECT_EQ(b.Row(5), "........PPP");
}

TEST(CanvasPixelsTest, ExtremeSettingsDrawOnlyWhatFallsInside) {
    constexpr std::int32_t Max = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t Min = std::numeric_limits<std::int32_t>::min();
    struct Row {
        std::int32_t border, width, height;
        const char* top;
    };
    for (const Row& r : {Row{0, 4, 3, "...#....PPP"},         // border 0: right and bottom lines only
                         Row{Max, Max, Max, "........PPP"},   // everything far outside
                         Row{Min, Max, 1, "........PPP"},     // no overflow into the buffer
                         Row{1, Max, Max, "########PPP"}}) {  // the top row runs off the right edge
        Buffer b(8, 6);
        PaintEmptyCanvas(b.View(), r.border, r.width, r.height);
        EXPECT_EQ(b.Row(0), r.top) << r.border << " " << r.width << " " << r.height;
    }
}

TEST(CanvasPixelsTest, TheDotsTopLeftIsFourUpAndLeftAndItIsClipped) {
    Buffer b(10, 10);
    PaintEmptyCanvas(b.View(), 0, 100, 100);  // no frame inside
    const PixelRect all = StampDotPixels(b.View(), 5, 5);
    EXPECT_EQ(all.Left, 1);
    EXPECT_EQ(all.Top, 1);
    EXPECT_EQ(all.Width, 7);
    EXPECT_EQ(all.Height, 7);
    EXPECT_EQ(b.At(4, 4), 0xFFF2F2F2u);  // the centre on (x - 1, y - 1)
    EXPECT_EQ(b.At(1, 1), 0xFF737373u);
    EXPECT_EQ(b.Row(0), "..........PPP");
    EXPECT_EQ(b.Row(8), "..........PPP");

    Buffer corner(10, 10);
    PaintEmptyCanvas(corner.View(), 0, 100, 100);
    const PixelRect part = StampDotPixels(corner.View(), 1, 1);  // only the lower-right 4 x 4
    EXPECT_EQ(part.Left, 0);
    EXPECT_EQ(part.Width, 4);
    EXPECT_EQ(part.Height, 4);
    EXPECT_EQ(corner.At(0, 0), 0xFFF2F2F2u);
    EXPECT_EQ(corner.Row(4), "..........PPP");
}

TEST(CanvasPixelsTest, ADotThatMissesTheBufferChangesNothing) {
    constexpr std::int32_t Max = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t Min = std::numeric_limits<std::int32_t>::min();
    for (const auto& [x, y] : std::vector<std::pair<std::int32_t, std::int32_t>>{
             {-3, 5}, {5, -3}, {14, 5}, {5, 14}, {Max, Max}, {Min, Min}}) {
        Buffer b(10, 10);
        const std::vector<std::uint32_t> before = b.pixels;
        EXPECT_TRUE(StampDotPixels(b.View(), x, y).IsEmpty()) << x << "," << y;
        EXPECT_EQ(b.pixels, before) << x << "," << y;
    }
    Buffer edge(10, 10);  // one step further in, one pixel column is drawn
    EXPECT_EQ(StampDotPixels(edge.View(), -2, 5).Width, 1);
    EXPECT_EQ(StampDotPixels(edge.View(), 13, 5).Width, 1);
}

}  // namespace
}  // namespace zeptra
