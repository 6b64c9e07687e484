// The canvas's size and whether it can be built: worked out from the
// settings in 64 bits and decided from the size asked for.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

#include "RowName.h"
#include "core/base/Errors.h"
#include "core/canvas/CanvasExtent.h"
#include "core/recorder/RecorderState.h"

namespace zeptra {
namespace {

using testing::PrintTo;

// Checks in two tables of rows how the canvas's total size follows from the recorder's settings
// and when a size is turned down. The first table goes through a RecorderState: its 64-bit total
// is read, then asked for again through the call that throws when a side is 0 or below. The second
// table needs no state and hands a size and a byte budget straight to the yes-or-no decision.
struct ExtentCase {
    const char* name;
    std::int32_t width, height, border;
    // For 320 x 240 with border 30 the totals are 320 + 2 * 30 = 380 and 240 + 2 * 30 = 300. They
    // are 64-bit because three times INT_MAX has to be held exactly.
    std::int64_t totalWidth, totalHeight;
    bool refused;  // a total of 0 or below
};

class CanvasExtentTest : public ::testing::TestWithParam<ExtentCase> {};

TEST_P(CanvasExtentTest, TwiceTheBorderPlusTheDrawableSizeAndTheRefusal) {
    const ExtentCase& c = GetParam();
    RecorderState s;
    s.CanvasWidth = c.width;
    s.CanvasHeight = c.height;
    s.Border = c.border;
    // Working out the size does not throw, so refused rows have their totals compared too: width
    // -60 with border 30 gives exactly 0.
    const CanvasExtent extent = CanvasExtentOf(s);
    EXPECT_EQ(extent.Width, c.totalWidth);
    EXPECT_EQ(extent.Height, c.totalHeight);
    if (c.refused) {
        // One bad side is enough for the refusal: 380 x -1 throws although its width is usable.
        EXPECT_THROW(ExtentToBuild(s), EOutOfResources);
    } else {
        EXPECT_EQ(ExtentToBuild(s).Width, c.totalWidth);
        EXPECT_EQ(ExtentToBuild(s).Height, c.totalHeight);
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Rows, CanvasExtentTest, ::testing::Values(
    ExtentCase{"first run", 320, 240, 30, 380, 300, false},
    ExtentCase{"border 0", 100, 50, 0, 100, 50, false},
    ExtentCase{"width total exactly 0", -60, 240, 30, 0, 300, true},
    ExtentCase{"height total below 0", 320, -61, 30, 380, -1, true},
    ExtentCase{"border far below 0", 320, 240, -500, -680, -760, true},
    ExtentCase{"negative border, positive total", 320, 240, -100, 120, 40, false},
    ExtentCase{"beyond 32 bits, no overflow", INT_MAX, INT_MAX, INT_MAX,
               3 * static_cast<std::int64_t>(INT_MAX), 3 * static_cast<std::int64_t>(INT_MAX), false},
    ExtentCase{"most negative, no overflow", INT_MIN, 1, INT_MIN,
               3 * static_cast<std::int64_t>(INT_MIN), 2 * static_cast<std::int64_t>(INT_MIN) + 1, true}),
    testing::ByRowName());
// clang-format on

struct DecisionCase {
    const char* name;
    // The budget is in bytes at 4 bytes a pixel: 160 x 110 needs 70400, so a budget of 70400
    // passes and 70399 does not.
    std::int64_t width, height, budget;
    bool canBeMade;
};

class CanvasDecisionTest : public ::testing::TestWithParam<DecisionCase> {};

TEST_P(CanvasDecisionTest, FromTheSizeAskedFor) {
    const DecisionCase& c = GetParam();
    EXPECT_EQ(CanvasCanBeMade({c.width, c.height}, c.budget), c.canBeMade);
}

// A budget that leaves the decision to the sides, so that 32767 passes and 32768 fails. For
// 4000000060 squared even the pixel count exceeds 64 signed bits, and the answer must still be no.
constexpr std::int64_t Plenty = INT64_MAX;

// clang-format off
INSTANTIATE_TEST_SUITE_P(Rows, CanvasDecisionTest, ::testing::Values(
    DecisionCase{"first run", 380, 300, Plenty, true},
    DecisionCase{"1 x 1", 1, 1, Plenty, true},
    DecisionCase{"width 0", 0, 300, Plenty, false},
    DecisionCase{"height 0", 380, 0, Plenty, false},
    DecisionCase{"widest a window can be", 32767, 10, Plenty, true},
    DecisionCase{"one wider", 32768, 10, Plenty, false},
    DecisionCase{"one taller", 10, 32768, Plenty, false},
    DecisionCase{"both sides at Qt's widget limit", 16777215, 16777215, Plenty, false},
    DecisionCase{"both sides beyond 32 bits", 4000000060, 4000000060, Plenty, false},
    DecisionCase{"exactly the budget", 160, 110, 160 * 110 * 4, true},
    DecisionCase{"one byte over the budget", 160, 110, 160 * 110 * 4 - 1, false},
    DecisionCase{"largest square within a budget of 4 GiB", 32767, 32767, 32767LL * 32767 * 4, true}),
    testing::ByRowName());
// clang-format on

}  // namespace
}  // namespace zeptra
