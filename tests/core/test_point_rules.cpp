// The point-placing rule as a user meets it: which pointer events leave a dot,
// what the title says, and what the recording holds.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "FakeRecorderWindow.h"
#include "RowName.h"
#include "core/base/Errors.h"
#include "core/recorder/PointRules.h"
#include "core/recorder/RecorderState.h"

namespace zeptra {
namespace {

using testing::FakeRecorderWindow;
using testing::PrintTo;
using Point = std::pair<std::int32_t, std::int32_t>;

std::vector<Point> StoredPoints(const PointStore& store) {
    std::vector<Point> points;
    for (int i = 0; i < store.Count(); ++i) points.emplace_back(store.Xs()[i], store.Ys()[i]);
    return points;
}

// A left press at (30, 30), then `moves` pointer events at (30 + k, 30 + 2k)
// for k = 1, 2, ...: drags, except that event `pressAgainAt` (when not 0) is
// a second left press.
struct DragCase {
    const char* name;
    InputMode mode;
    std::int32_t interval;
    int moves;
    std::vector<int> dotted;  // 0 is the first press, k the k-th event after it
    std::string title;
    int pressAgainAt = 0;
};

Point DragPosition(int k) { return {30 + k, 30 + 2 * k}; }

class DragTest : public ::testing::TestWithParam<DragCase> {};

TEST_P(DragTest, PlacesDotsOnTheRightEventsAndTitlesThem) {
    const DragCase& c = GetParam();
    RecorderState s;
    s.InputMode = c.mode;
    s.DragInterval = c.interval;
    FakeRecorderWindow w;

    PointerPress(s, w, 30, 30);
    for (int k = 1; k <= c.moves; ++k) {
        const auto [x, y] = DragPosition(k);
        if (k == c.pressAgainAt) {
            PointerPress(s, w, x, y);
        } else {
            PointerDrag(s, w, x, y);
        }
    }

    std::vector<Point> expected;
    for (int k : c.dotted) expected.push_back(DragPosition(k));
    EXPECT_EQ(w.stamps, expected);
    EXPECT_EQ(StoredPoints(s.PointStore), expected);
    EXPECT_EQ(w.Title(), c.title);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    PointRules, DragTest,
    ::testing::Values(
        // The press is the first call: the 3rd, 7th, ... drags place points.
        DragCase{"MouseInterval4", ModeMouse, 4, 8, {3, 7}, "zeptra - 2 (37:44)"},
        DragCase{"MouseInterval4PressOnly", ModeMouse, 4, 0, {}, "zeptra - (30:30)"},
        DragCase{"MouseInterval4BeforeFirstDot", ModeMouse, 4, 2, {}, "zeptra - (30:30)"},
        // A new press starts the count afresh: two drags, the press (event 3,
        // which would have been the 4th call) and then the 3rd drag after it.
        DragCase{"MouseInterval4PressAgainRestartsTheCount", ModeMouse, 4, 6, {6}, "zeptra - 1 (36:42)", 3},
        // The press places a point, yet its own title replaces the count.
        DragCase{"MouseInterval1PressOnly", ModeMouse, 1, 0, {0}, "zeptra - (30:30)"},
        DragCase{"MouseInterval1", ModeMouse, 1, 3, {0, 1, 2, 3}, "zeptra - 4 (33:36)"},
        DragCase{"MouseInterval0", ModeMouse, 0, 10, {}, "zeptra - (30:30)"},
        DragCase{"MouseIntervalNegative", ModeMouse, -1, 10, {}, "zeptra - (30:30)"},
        DragCase{"InertiaIgnoresInterval", ModeKeyInertia, 4, 2, {0, 1, 2}, "zeptra - 3 (32:34)"},
        DragCase{"FixedIgnoresZeroInterval", ModeKeyFixed, 0, 2, {0, 1, 2}, "zeptra - 3 (32:34)"},
        DragCase{"FixedIgnoresNegativeInterval", ModeKeyFixed, -1, 1, {0, 1}, "zeptra - 2 (31:32)"}),
    testing::ByRowName());
// clang-format on

TEST(PointRulesTest, AnIntervalLoweredBelowTheCountNeverPlacesInMouseMode) {
    // Equality, not "at least": a counter already past the interval runs on.
    RecorderState s;
    FakeRecorderWindow w;
    PointerPress(s, w, 5, 5);
    PointerDrag(s, w, 6, 6);
    PointerDrag(s, w, 7, 7);
    s.DragInterval = 2;
    for (int k = 0; k < 20; ++k) PointerDrag(s, w, 8 + k, 8);
    EXPECT_TRUE(w.stamps.empty());
    EXPECT_EQ(s.PointStore.Count(), 0);
    EXPECT_EQ(w.Title(), "zeptra - (5:5)");
}

// Coordinates beyond 16 bits: the title shows them whole, the store keeps
// their low 16 bits read as signed.
struct WideCoordinateCase {
    const char* name;
    std::int32_t x, y;
    std::int16_t storedX, storedY;
    std::string title;
};

class WideCoordinateTest : public ::testing::TestWithParam<WideCoordinateCase> {};

TEST_P(WideCoordinateTest, TitleShowsFullValueStoreKeepsLow16Bits) {
    const WideCoordinateCase& c = GetParam();
    RecorderState s;
    s.InputMode = ModeKeyFixed;
    FakeRecorderWindow w;
    PointerDrag(s, w, c.x, c.y);
    ASSERT_EQ(s.PointStore.Count(), 1);
    EXPECT_EQ(s.PointStore.Xs()[0], c.storedX);
    EXPECT_EQ(s.PointStore.Ys()[0], c.storedY);
    EXPECT_EQ(w.stamps, (std::vector<Point>{{c.x, c.y}}));
    EXPECT_EQ(w.Title(), c.title);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    PointRules, WideCoordinateTest,
    ::testing::Values(
        WideCoordinateCase{"Int16Bounds", 32767, -32768, 32767, -32768, "zeptra - 1 (32767:-32768)"},
        WideCoordinateCase{"JustBeyondInt16", 32768, -32769, -32768, 32767, "zeptra - 1 (32768:-32769)"},
        WideCoordinateCase{"Wide", 70000, -40000, 4464, 25536, "zeptra - 1 (70000:-40000)"},
        WideCoordinateCase{"Multiples65536", 65536, -65536, 0, 0, "zeptra - 1 (65536:-65536)"},
        WideCoordinateCase{"Int32Bounds", INT_MAX, INT_MIN, -1, 0,
                           "zeptra - 1 (2147483647:-2147483648)"},
        WideCoordinateCase{"SmallNegatives", -3, -1, -3, -1, "zeptra - 1 (-3:-1)"}),
    testing::ByRowName());
// clang-format on

class FullStoreTest : public ::testing::Test {
protected:
    // One short of full, so the last point that fits goes through the rule.
    void SetUp() override {
        for (int i = 0; i < PointStore::Capacity - 1; ++i) s.PointStore.Append(i, -i);
    }
    RecorderState s;
    FakeRecorderWindow w;
};

TEST_F(FullStoreTest, TheLastPointFitsAndLaterOnesAreDroppedSilently) {
    s.InputMode = ModeKeyFixed;
    PointerDrag(s, w, 40, 50);
    EXPECT_EQ(s.PointStore.Count(), 32767);
    EXPECT_EQ(s.PointStore.Xs()[32766], 40);
    EXPECT_EQ(s.PointStore.Ys()[32766], 50);
    EXPECT_EQ(w.Title(), "zeptra - 32767 (40:50)");

    PointerDrag(s, w, 60, 70);
    PointerDrag(s, w, 80, 90);
    EXPECT_EQ(s.PointStore.Count(), 32767);
    EXPECT_EQ(w.stamps, (std::vector<Point>{{40, 50}}));
    EXPECT_EQ(w.Title(), "zeptra - 32767 (40:50)");
    EXPECT_EQ(s.DragCounter, 0);  // steps 1 to 3 still run
}

TEST_F(FullStoreTest, APressOnAFullStoreStillShowsThePressTitle) {
    s.PointStore.Append(1, 1);
    s.DragInterval = 1;
    PointerPress(s, w, 12, 34);
    EXPECT_TRUE(w.stamps.empty());
    EXPECT_EQ(s.PointStore.Count(), 32767);
    EXPECT_EQ(w.Title(), "zeptra - (12:34)");
}

TEST(PointRulesTest, AFailedStampStoresNothingAndLeavesTheTitle) {
    RecorderState s;
    s.InputMode = ModeKeyInertia;
    FakeRecorderWindow w;
    PointerDrag(s, w, 3, 4);
    w.failStamps = true;

    EXPECT_THROW(PointerPress(s, w, 100, 200), EOutOfResources);
    EXPECT_THROW(PointerDrag(s, w, 101, 201), EOutOfResources);

    EXPECT_EQ(StoredPoints(s.PointStore), (std::vector<Point>{{3, 4}}));
    EXPECT_EQ(w.Title(), "zeptra - 1 (3:4)");  // no press title either
    EXPECT_EQ(s.CursorX, 101);
    EXPECT_EQ(s.CursorY, 201);
    EXPECT_EQ(s.DragCounter, 0);
}

TEST(PointRulesTest, AFailedStampHasAlreadyRestartedTheDragCount) {
    RecorderState s;
    s.DragInterval = 1;
    FakeRecorderWindow w;
    w.failStamps = true;
    EXPECT_THROW(PointerPress(s, w, 10, 10), EOutOfResources);

    // The canvas works again; counting starts afresh from the failed call.
    w.failStamps = false;
    s.DragInterval = 2;
    PointerDrag(s, w, 11, 11);
    PointerDrag(s, w, 12, 12);
    EXPECT_EQ(w.stamps, (std::vector<Point>{{12, 12}}));
    EXPECT_EQ(w.Title(), "zeptra - 1 (12:12)");
}

TEST(PointRulesTest, ClearRecordingEmptiesTheStoreRestartsTheCountKeepsTitleAndSettings) {
    RecorderState s;
    s.DragInterval = 4;
    s.MaxSpeed = 5;
    s.VelocityX = 6;
    s.VelocityY = -4;
    FakeRecorderWindow w;
    // Mouse mode: the press and three drags place one point, two more drags
    // bring the count towards the next one to 2.
    PointerPress(s, w, 50, 60);
    for (int k = 1; k <= 5; ++k) PointerDrag(s, w, 50 + k, 60 + k);
    ASSERT_EQ(StoredPoints(s.PointStore), (std::vector<Point>{{53, 63}}));
    s.InputMode = ModeKeyInertia;  // clearing must leave the mode as it finds it

    ClearRecording(s);

    EXPECT_EQ(s.PointStore.Count(), 0);
    EXPECT_EQ(s.CursorX, 0);
    EXPECT_EQ(s.CursorY, 0);
    EXPECT_EQ(s.VelocityX, 0);
    EXPECT_EQ(s.VelocityY, 0);
    // The title still shows the last count until the next point.
    EXPECT_EQ(w.Title(), "zeptra - 1 (53:63)");
    EXPECT_EQ(s.InputMode, ModeKeyInertia);
    EXPECT_EQ(s.DragInterval, 4);
    EXPECT_EQ(s.MaxSpeed, 5);

    // The count restarts from 0, not from 2: back in Mouse mode only the 4th
    // drag after clearing places the new first point.
    s.InputMode = ModeMouse;
    for (int k = 1; k <= 3; ++k) PointerDrag(s, w, k, k);
    EXPECT_EQ(s.PointStore.Count(), 0);
    EXPECT_EQ(w.Title(), "zeptra - 1 (53:63)");
    PointerDrag(s, w, 4, 4);
    EXPECT_EQ(StoredPoints(s.PointStore), (std::vector<Point>{{4, 4}}));
    EXPECT_EQ(w.stamps, (std::vector<Point>{{53, 63}, {4, 4}}));
    EXPECT_EQ(w.Title(), "zeptra - 1 (4:4)");
}

TEST(PointRulesTest, PressAndDragKeepTheVelocity) {
    RecorderState s;
    s.InputMode = ModeKeyInertia;
    s.VelocityX = 7;
    s.VelocityY = -3;
    FakeRecorderWindow w;
    PointerPress(s, w, 1, 2);
    PointerDrag(s, w, 3, 4);
    EXPECT_EQ(s.VelocityX, 7);
    EXPECT_EQ(s.VelocityY, -3);
}

}  // namespace
}  // namespace zeptra
