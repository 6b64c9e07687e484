// What a confirmed settings dialog stores from its texts: the drag count
// afresh, then one value at a time until a text is not an integer.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "RowName.h"
#include "core/base/Errors.h"
#include "core/recorder/DialogValues.h"
#include "core/recorder/RecorderState.h"

namespace zeptra {
namespace {

using testing::PrintTo;

// A state far from the first-run one, with a drag count under way.
RecorderState Before() {
    RecorderState s;
    s.CanvasWidth = 111;
    s.CanvasHeight = 222;
    s.Border = 33;
    s.DragInterval = 7;
    s.MaxSpeed = 9;
    s.DragCounter = 3;
    return s;
}

// Runs f and returns the message of the EConvertError it throws, or "" when
// it throws nothing.
template <class F>
std::string ConvertErrorOf(F&& f) {
    try {
        f();
    } catch (const EConvertError& e) {
        return e.Message();
    }
    return "";
}

struct OptionCase {
    const char* name;
    std::string interval, speed;
    std::int32_t storedInterval, storedSpeed;
    std::string error;
};

class OptionTextsTest : public ::testing::TestWithParam<OptionCase> {};

TEST_P(OptionTextsTest, StoresEachValueUntilATextFails) {
    const OptionCase& c = GetParam();
    RecorderState s = Before();
    EXPECT_EQ(ConvertErrorOf([&] { ApplyOptionTexts(s, c.interval, c.speed); }), c.error);
    EXPECT_EQ(s.DragCounter, 0);  // in every case
    EXPECT_EQ(s.DragInterval, c.storedInterval);
    EXPECT_EQ(s.MaxSpeed, c.storedSpeed);
    // The canvas settings are not the Option dialog's.
    EXPECT_EQ(s.CanvasWidth, 111);
    EXPECT_EQ(s.CanvasHeight, 222);
    EXPECT_EQ(s.Border, 33);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Rows, OptionTextsTest, ::testing::Values(
    OptionCase{"both stored", "2", "11", 2, 11, ""},
    OptionCase{"unchanged texts still restart the count", "7", "9", 7, 9, ""},
    OptionCase{"zero and negative taken", "0", "-5", 0, -5, ""},
    OptionCase{"blanks, sign and hex forms taken", "  +3", "$10", 3, 16, ""},
    OptionCase{"interval fails: both old", "abc", "11", 7, 9, "'abc' は整数ではありません"},
    OptionCase{"speed fails: interval new, speed old", "2", "1 ", 2, 9, "'1 ' は整数ではありません"},
    OptionCase{"empty interval", "", "11", 7, 9, "'' は整数ではありません"}),
    testing::ByRowName());
// clang-format on

struct SizeCase {
    const char* name;
    std::string width, height, border;
    std::int32_t storedWidth, storedHeight, storedBorder;
    std::string error;
};

class CanvasSizeTextsTest : public ::testing::TestWithParam<SizeCase> {};

TEST_P(CanvasSizeTextsTest, StoresEachValueUntilATextFails) {
    const SizeCase& c = GetParam();
    RecorderState s = Before();
    EXPECT_EQ(ConvertErrorOf([&] { ApplyCanvasSizeTexts(s, c.width, c.height, c.border); }), c.error);
    EXPECT_EQ(s.DragCounter, 0);
    EXPECT_EQ(s.CanvasWidth, c.storedWidth);
    EXPECT_EQ(s.CanvasHeight, c.storedHeight);
    EXPECT_EQ(s.Border, c.storedBorder);
    EXPECT_EQ(s.DragInterval, 7);
    EXPECT_EQ(s.MaxSpeed, 9);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Rows, CanvasSizeTextsTest, ::testing::Values(
    SizeCase{"all three stored", "300", "250", "10", 300, 250, 10, ""},
    SizeCase{"no range check", "-60", "0", "-2147483648", -60, 0, INT32_MIN, ""},
    SizeCase{"width fails: all old", "x", "250", "10", 111, 222, 33, "'x' は整数ではありません"},
    SizeCase{"height fails: width new", "300", "２５０", "10", 300, 222, 33, "'２５０' は整数ではありません"},
    SizeCase{"border fails: width and height new", "300", "250", "", 300, 250, 33, "'' は整数ではありません"}),
    testing::ByRowName());
// clang-format on

}  // namespace
}  // namespace zeptra
