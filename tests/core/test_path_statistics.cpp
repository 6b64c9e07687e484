// The figures "zeptool info" prints, as text and as JSON.
#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <string>
#include <utility>
#include <vector>

#include "RowName.h"
#include "core/base/PointStore.h"
#include "core/paths/PathStatistics.h"

namespace zeptra {
namespace {

using testing::PrintTo;

// Checks the figures worked out from a recorded path and the two forms they are printed in. Each
// test fills a PointStore, has StatisticsOf turn it into a PathStatistics, and passes that to
// StatisticsText, StatisticsJson or both. The table rows compare both outputs whole; the single
// tests cover a store filled to capacity, a mean on a rounding edge and a change of locale. The
// locale is state of the whole process, so the test that changes it also sets it back.
PointStore StoreOf(const std::vector<std::pair<int, int>>& points) {
    PointStore store;
    for (const auto& [x, y] : points) store.Append(x, y);
    return store;
}

// The two forms treat missing figures differently: the text leaves out an x, y or step line that
// has no value, while the JSON keeps the key and writes null. One point has a range (-3..-3) but
// no step, since a step needs two points.
struct FiguresCase {
    std::string name;
    std::vector<std::pair<int, int>> points;
    std::string text;
    // Duration is 32 ms per point, so 5 points last 160 ms: the text pads this to "0.160 s", the
    // JSON writes the number 0.16.
    std::string json;
};

class StatisticsTest : public ::testing::TestWithParam<FiguresCase> {};

TEST_P(StatisticsTest, TextAndJsonGiveTheSameFigures) {
    const FiguresCase& c = GetParam();
    const PathStatistics figures = StatisticsOf(StoreOf(c.points));
    EXPECT_EQ(StatisticsText(figures), c.text);
    EXPECT_EQ(StatisticsJson(figures), c.json);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Rows, StatisticsTest, ::testing::Values(
    FiguresCase{"no points", {},
                "points: 0\nlength: 0.0\nrepeats: 0\nduration: 0.000 s\n",
                R"({"points":0,"x_min":null,"x_max":null,"y_min":null,"y_max":null,"length":0.0,)"
                R"("step_min":null,"step_max":null,"step_mean":null,"repeats":0,"duration":0.0})" "\n"},
    FiguresCase{"one point", {{-3, 7}},
                "points: 1\nx: -3..-3\ny: 7..7\nlength: 0.0\nrepeats: 0\nduration: 0.032 s\n",
                R"({"points":1,"x_min":-3,"x_max":-3,"y_min":7,"y_max":7,"length":0.0,)"
                R"("step_min":null,"step_max":null,"step_mean":null,"repeats":0,"duration":0.032})" "\n"},
    // Steps 5, 0, 0, 5, 1: 11 over 5 steps.
    FiguresCase{"steps and repeats", {{0, 0}, {3, 4}, {3, 4}, {3, 4}, {6, 0}, {6, 1}},
                "points: 6\nx: 0..6\ny: 0..4\nlength: 11.0\nstep: 0.0..5.0, mean 2.2\nrepeats: 2\n"
                "duration: 0.192 s\n",
                R"({"points":6,"x_min":0,"x_max":6,"y_min":0,"y_max":4,"length":11.0,)"
                R"("step_min":0.0,"step_max":5.0,"step_mean":2.2,"repeats":2,"duration":0.192})" "\n"},
    // sqrt(2) and sqrt(8) show one decimal in both forms.
    FiguresCase{"fractions", {{0, 0}, {1, 1}, {3, 3}},
                "points: 3\nx: 0..3\ny: 0..3\nlength: 4.2\nstep: 1.4..2.8, mean 2.1\nrepeats: 0\nduration: 0.096 s\n",
                R"({"points":3,"x_min":0,"x_max":3,"y_min":0,"y_max":3,"length":4.2,)"
                R"("step_min":1.4,"step_max":2.8,"step_mean":2.1,"repeats":0,"duration":0.096})" "\n"},
    // Means exactly on a half round away from zero: 1/4, 5/4.
    FiguresCase{"a mean of a quarter", {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {1, 0}},
                "points: 5\nx: 0..1\ny: 0..0\nlength: 1.0\nstep: 0.0..1.0, mean 0.3\nrepeats: 3\nduration: 0.160 s\n",
                R"({"points":5,"x_min":0,"x_max":1,"y_min":0,"y_max":0,"length":1.0,)"
                R"("step_min":0.0,"step_max":1.0,"step_mean":0.3,"repeats":3,"duration":0.16})" "\n"},
    FiguresCase{"a mean of five quarters", {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {5, 0}},
                "points: 5\nx: 0..5\ny: 0..0\nlength: 5.0\nstep: 1.0..2.0, mean 1.3\nrepeats: 0\nduration: 0.160 s\n",
                R"({"points":5,"x_min":0,"x_max":5,"y_min":0,"y_max":0,"length":5.0,)"
                R"("step_min":1.0,"step_max":2.0,"step_mean":1.3,"repeats":0,"duration":0.16})" "\n"}
), testing::ByRowName());
// clang-format on

TEST(Statistics, AFullFileLastsOverASecondPerThirtyOnePoints) {
    PointStore store;
    // Even i gives -32768 and odd i 32767, the widest horizontal step two stored coordinates can
    // make. A difference kept in 16 bits would wrap from 65535 to -1.
    for (int i = 0; i < PointStore::Capacity; ++i) store.Append(i % 2 ? 32767 : -32768, 0);
    const std::string text = StatisticsText(StatisticsOf(store));
    // 32767 * 32 ms; steps of 65535 pixels each.
    EXPECT_NE(text.find("duration: 1048.544 s\n"), std::string::npos) << text;
    EXPECT_NE(text.find("step: 65535.0..65535.0, mean 65535.0\n"), std::string::npos) << text;
    // 32767 points have 32766 steps, and 32766 * 65535 = 2147319810.
    EXPECT_NE(text.find("length: 2147319810.0\n"), std::string::npos) << text;
}

TEST(Statistics, AMeanOfSevenTwentiethsShowsFourTenths) {
    // 7 steps of 1 and 13 of 0: 7/20 = 0.35, which printf shows as 0.3.
    std::vector<std::pair<int, int>> points{{0, 0}};
    // x climbs to 7 while i goes from 1 to 7, then stays there for i = 8 to 20, so 21 points make
    // the 20 steps.
    for (int i = 1; i <= 20; ++i) points.push_back({std::min(i, 7), 0});
    const PathStatistics figures = StatisticsOf(StoreOf(points));
    EXPECT_NE(StatisticsText(figures).find("step: 0.0..1.0, mean 0.4\n"), std::string::npos) << StatisticsText(figures);
    // The comma closing the pattern pins the end of the number, so 0.4 with further digits would
    // not match.
    EXPECT_NE(StatisticsJson(figures).find(R"("step_mean":0.4,)"), std::string::npos) << StatisticsJson(figures);
}

TEST(Statistics, FiguresDoNotFollowTheLocale) {
    // Any locale the machine has with a decimal comma; C.UTF-8 at least
    // shows that setting one changes nothing.
    const std::string before = StatisticsText(StatisticsOf(StoreOf({{0, 0}, {1, 1}})));
    // Both references are taken before the first setlocale call, while the program is still in its
    // starting "C" locale.
    const std::string json = StatisticsJson(StatisticsOf(StoreOf({{0, 0}, {1, 1}})));
    bool changed = false;
    for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8", "C.UTF-8"}) {
        // setlocale returns null and changes nothing for a locale the machine lacks.
        if (!std::setlocale(LC_ALL, name)) continue;
        changed = true;
        EXPECT_EQ(StatisticsText(StatisticsOf(StoreOf({{0, 0}, {1, 1}}))), before) << name;
        EXPECT_EQ(StatisticsJson(StatisticsOf(StoreOf({{0, 0}, {1, 1}}))), json) << name;
    }
    // Later tests in the same process would otherwise inherit the last locale set. The checks in
    // the loop are EXPECTs, so a mismatch still reaches this line.
    std::setlocale(LC_ALL, "C");
    // Fails when none of the names could be set, as the loop would then have compared nothing.
    EXPECT_TRUE(changed);
    EXPECT_NE(before.find("length: 1.4\n"), std::string::npos);
}

}  // namespace
}  // namespace zeptra
