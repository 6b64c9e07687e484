// zeptool play's step rule: floor(ticks * F) points after that many ticks,
// for F as the user wrote it.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "RowName.h"
#include "core/paths/ArgumentNumbers.h"
#include "core/paths/PlaybackSteps.h"

namespace zeptra {
namespace {

using testing::PrintTo;

struct StepsCase {
    std::string name;
    std::int64_t ticks;
    std::string speed;  // as written on the command line
    std::int64_t points;
};

class StepsTest : public ::testing::TestWithParam<StepsCase> {};

TEST_P(StepsTest, FloorOfTicksTimesTheSpeedAsWritten) {
    const StepsCase& c = GetParam();
    EXPECT_EQ(StepsAfterTicks(c.ticks, *ParseDecimalNumber(c.speed)), c.points);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Rows, StepsTest, ::testing::Values(
    StepsCase{"no ticks", 0, "2.5", 0},
    StepsCase{"half speed", 5, "0.5", 2},
    // 30 x 0.1 is a hair below 3 in binary.
    StepsCase{"tenths add up", 30, "0.1", 3},
    StepsCase{"thirds of a tenth", 1000, "0.3", 300},
    // Just below 1: ten ticks are 9.999999999 points, not 10.
    StepsCase{"just below one", 10, "0.9999999999", 9},
    StepsCase{"just below one a long while", 10000000000, "0.9999999999", 9999999999},
    StepsCase{"fastest", 1000000, "1000", 1000000000},
    StepsCase{"a third as written", 3, "0.333333333333333", 0},
    StepsCase{"a day at 7/100", 2700000, "0.07", 189000}
), testing::ByRowName());
// clang-format on

}  // namespace
}  // namespace zeptra
