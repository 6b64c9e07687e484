#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "core/base/PointStore.h"

namespace zeptra {

// The figures "zeptool info" gives of a point file.
struct PathStatistics {
    struct Range {
        std::int32_t Min = 0;
        std::int32_t Max = 0;
    };
    std::int32_t Points = 0;
    std::optional<Range> X;  // none for 0 points
    std::optional<Range> Y;
    // The straight steps between consecutive points, in tenths of a pixel,
    // each rounded exactly from the true value (halves away from zero).
    std::int64_t LengthTenths = 0;
    struct Steps {
        std::int64_t MinTenths = 0;
        std::int64_t MaxTenths = 0;
        std::int64_t MeanTenths = 0;
    };
    std::optional<Steps> Step;  // none for fewer than 2 points
    std::int32_t Repeats = 0;   // points equal to the one before
    // How long the path plays at one point per 32 ms tick, in milliseconds.
    std::int64_t DurationMilliseconds = 0;
};

PathStatistics StatisticsOf(const PointStore& store);

// One item a line, numbers the same in every locale:
//   points: N
//   x: MIN..MAX                 (not for 0 points)
//   y: MIN..MAX                 (not for 0 points)
//   length: L                   (pixels, one decimal)
//   step: MIN..MAX, mean M      (pixels, one decimal; not for fewer than 2 points)
//   repeats: R
//   duration: S s               (seconds, three decimals)
std::string StatisticsText(const PathStatistics& figures);

// The same figures as one JSON object and a final LF, with the keys
// points, x_min, x_max, y_min, y_max, length, step_min, step_max, step_mean,
// repeats, duration (seconds); a figure the path does not have is null.
// Fractions carry the decimals the text shows.
std::string StatisticsJson(const PathStatistics& figures);

}  // namespace zeptra
