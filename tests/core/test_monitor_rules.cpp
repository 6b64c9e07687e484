// Which monitor shows a window, and where a window goes when its monitor is
// switched off or shrinks: wholly onto the primary monitor, keeping its size.
#include <gtest/gtest.h>

#include <optional>

#include "RowName.h"
#include "core/windows/MonitorRules.h"

namespace zeptra {
namespace {

using testing::PrintTo;

// Two monitors side by side, the primary left: 1024x768 and 800x600 with a
// vertical offset of 100.
const ScreenRect Left1024{0, 0, 1024, 768};
const ScreenRect Right800{1024, 100, 800, 600};
const MonitorLayout LeftPrimary{{Left1024, Right800}, 0};
const MonitorLayout RightPrimary{{Left1024, Right800}, 1};
const MonitorLayout LeftAlone{{Left1024}, 0};
const MonitorLayout RightAlone{{Right800}, 0};

struct ShowingCase {
    const char* name;
    MonitorLayout monitors;
    ScreenRect window;
    std::optional<ScreenRect> showing;
};

class MonitorShowingTest : public ::testing::TestWithParam<ShowingCase> {};

TEST_P(MonitorShowingTest, IsTheMonitorHoldingTheCentre) {
    const ShowingCase& c = GetParam();
    EXPECT_EQ(MonitorShowing(c.monitors, c.window), c.showing);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Rows, MonitorShowingTest, ::testing::Values(
    ShowingCase{"wholly on the left", LeftPrimary, {100, 100, 380, 318}, Left1024},
    ShowingCase{"wholly on the right", LeftPrimary, {1200, 200, 380, 318}, Right800},
    // Centre x = 900 + 190 = 1090.
    ShowingCase{"straddling, centre on the right", LeftPrimary, {900, 200, 380, 318}, Right800},
    // Centre x = 700 + 190 = 890.
    ShowingCase{"straddling, centre on the left", RightPrimary, {700, 200, 380, 318}, Left1024},
    // Centre (1024, 159): the first column of the right monitor.
    ShowingCase{"centre on the right monitor's first column", LeftPrimary, {834, 0, 380, 318}, Right800},
    // Centre (1100, 50): above the right monitor, which starts at y 100;
    // the left one shows 124 x 100, the right one 256 x 0.
    ShowingCase{"centre in the gap above the lower monitor", LeftPrimary, {910, 0, 380, 100}, Left1024},
    ShowingCase{"on no monitor: the primary", RightPrimary, {5000, 5000, 380, 318}, Right800},
    ShowingCase{"no monitor at all", MonitorLayout{}, {0, 0, 10, 10}, std::nullopt}),
    testing::ByRowName());
// clang-format on

struct WhollyCase {
    const char* name;
    ScreenRect window;
    bool wholly;
};

class WhollyOnMonitorsTest : public ::testing::TestWithParam<WhollyCase> {};

TEST_P(WhollyOnMonitorsTest, EveryPixelOnSomeMonitor) {
    const WhollyCase& c = GetParam();
    EXPECT_EQ(WhollyOnMonitors(LeftPrimary.Rects, c.window), c.wholly);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Rows, WhollyOnMonitorsTest, ::testing::Values(
    WhollyCase{"inside one", {0, 0, 1024, 768}, true},
    WhollyCase{"across both, within the lower one's rows", {900, 100, 300, 600}, true},
    WhollyCase{"across both, one row above the lower one", {900, 99, 300, 10}, false},
    WhollyCase{"one pixel past the left monitor's bottom", {0, 700, 100, 69}, false},
    WhollyCase{"one pixel past the right edge", {1525, 100, 300, 10}, false},
    WhollyCase{"ending on the right edge", {1524, 100, 300, 10}, true},
    WhollyCase{"left of the screen", {-1, 0, 10, 10}, false},
    WhollyCase{"empty window", {5000, 5000, 0, 0}, true}),
    testing::ByRowName());
// clang-format on

struct ChangeCase {
    const char* name;
    MonitorLayout before, after;
    ScreenRect window;
    std::optional<ScreenPoint> place;
};

class PlaceAfterMonitorChangeTest : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(PlaceAfterMonitorChangeTest, OntoThePrimaryOnlyWhenItsMonitorWent) {
    const ChangeCase& c = GetParam();
    EXPECT_EQ(PlaceAfterMonitorChange(c.before, c.after, c.window), c.place);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Rows, PlaceAfterMonitorChangeTest, ::testing::Values(
    // 176 right of and 100 below the right monitor's corner: the same on the left.
    ChangeCase{"its monitor switched off", LeftPrimary, LeftAlone, {1200, 200, 380, 318}, ScreenPoint{176, 100}},
    // (700, 500) on the right monitor would pass its right and bottom edges:
    // pinned to 1824 - 300 and 700 - 240.
    ChangeCase{"pinned to the primary's right and bottom edges", RightPrimary, RightAlone, {700, 500, 300, 240},
               ScreenPoint{1524, 460}},
    ChangeCase{"larger than the primary", LeftPrimary, LeftAlone, {1100, 110, 1100, 800}, ScreenPoint{0, 0}},
    ChangeCase{"straddling, its centre's monitor off", LeftPrimary, LeftAlone, {900, 200, 380, 318},
               ScreenPoint{0, 100}},
    ChangeCase{"primary right, left monitor off", RightPrimary, RightAlone, {300, 500, 380, 318},
               ScreenPoint{1324, 382}},
    ChangeCase{"its monitor shrinks", LeftPrimary, MonitorLayout{{{0, 0, 640, 480}, Right800}, 0},
               {500, 300, 380, 318}, ScreenPoint{260, 162}},
    ChangeCase{"its monitor shrinks, still wholly on it", LeftPrimary, MonitorLayout{{{0, 0, 640, 480}, Right800}, 0},
               {10, 10, 380, 318}, std::nullopt},
    ChangeCase{"another monitor switched off", LeftPrimary, LeftAlone, {100, 100, 380, 318}, std::nullopt},
    ChangeCase{"a monitor switched on", LeftAlone, LeftPrimary, {100, 100, 380, 318}, std::nullopt},
    ChangeCase{"the primary changes", LeftPrimary, RightPrimary, {1200, 200, 380, 318}, std::nullopt},
    ChangeCase{"partly off an unchanged monitor", LeftPrimary, MonitorLayout{{Left1024}, 0}, {-100, 100, 380, 318},
               std::nullopt},
    ChangeCase{"every monitor gone", LeftPrimary, MonitorLayout{}, {1200, 200, 380, 318}, std::nullopt}),
    testing::ByRowName());
// clang-format on

}  // namespace
}  // namespace zeptra
