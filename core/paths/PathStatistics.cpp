/*
 * Measures a stored path and prints the figures as text or JSON. StatisticsOf fills the struct in
 * stages, returning early for 0 points and again for 1, so the optional fields stay empty where a
 * figure has no meaning. Both printers read that struct and share the same decimal formatting,
 * which keeps their numbers in step.
 */
#include "core/paths/PathStatistics.h"

#include <algorithm>
#include <charconv>
#include <nlohmann/json.hpp>
#include <vector>

#include "core/base/TickInterval.h"
#include "core/paths/ExactLengths.h"

namespace zeptra {

namespace {

// Tenths as "Q.R", the same in every locale.
std::string Tenths(std::int64_t tenths) { return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10); }

std::string Seconds(std::int64_t milliseconds) {
    std::string fraction = std::to_string(milliseconds % 1000);
    // Pads to three digits, so 1056 ms reads 1.056 rather than 1.56. The value must not be
    // negative, or the sign would end up inside the fraction.
    fraction.insert(0, 3 - fraction.size(), '0');
    return std::to_string(milliseconds / 1000) + "." + fraction;
}

// A figure as JSON, with exactly the digits the text shows.
nlohmann::ordered_json Number(const std::string& shown) {
    double value = 0;
    // from_chars expects a point as the decimal separator whatever the locale.
    std::from_chars(shown.data(), shown.data() + shown.size(), value);
    return value;
}

}  // namespace

PathStatistics StatisticsOf(const PointStore& store) {
    PathStatistics figures;
    const int n = store.Count();
    figures.Points = n;
    figures.DurationMilliseconds = std::int64_t{n} * TickMilliseconds;
    // Must come before the ranges: minmax_element on an empty range returns its end, which may not
    // be dereferenced.
    if (n == 0) return figures;
    const auto [minX, maxX] = std::minmax_element(store.Xs().begin(), store.Xs().begin() + n);
    const auto [minY, maxY] = std::minmax_element(store.Ys().begin(), store.Ys().begin() + n);
    figures.X = PathStatistics::Range{*minX, *maxX};
    figures.Y = PathStatistics::Range{*minY, *maxY};
    if (n < 2) return figures;
    // Whole squared lengths: the shortest and longest step are found
    // exactly, and every figure is rounded from the true sum of square roots
    // (core/paths/ExactLengths.h), so a mean of exactly 0.25 shows 0.3.
    std::vector<std::int64_t> squares;
    squares.reserve(static_cast<std::size_t>(n - 1));
    for (int i = 1; i < n; ++i) {
        // Widened before subtracting: coordinates in -32768..32767 can differ by 65535, whose
        // square does not fit in 32 bits.
        const std::int64_t dx = std::int64_t{store.Xs()[i]} - store.Xs()[i - 1];
        const std::int64_t dy = std::int64_t{store.Ys()[i]} - store.Ys()[i - 1];
        squares.push_back(dx * dx + dy * dy);
        if (squares.back() == 0) ++figures.Repeats;
    }
    // Squares sort in the same order as their roots, so no root is needed to pick the extremes. At
    // least one square exists here because n is 2 or more.
    const auto [shortest, longest] = std::minmax_element(squares.begin(), squares.end());
    figures.LengthTenths = RoundedRootSum(squares, 10, 1);
    // The mean is taken from the squares, not from LengthTenths, which would round twice. Points
    // (0, 0), (3, 4), (3, 4) give squares 25 and 0: length 5.0, steps 0.0 to 5.0, mean 2.5 and one
    // repeat.
    figures.Step = PathStatistics::Steps{RoundedRootSum({*shortest}, 10, 1), RoundedRootSum({*longest}, 10, 1),
                                         RoundedRootSum(squares, 10, n - 1)};
    return figures;
}

std::string StatisticsText(const PathStatistics& f) {
    std::string out = "points: " + std::to_string(f.Points) + "\n";
    if (f.X) out += "x: " + std::to_string(f.X->Min) + ".." + std::to_string(f.X->Max) + "\n";
    if (f.Y) out += "y: " + std::to_string(f.Y->Min) + ".." + std::to_string(f.Y->Max) + "\n";
    out += "length: " + Tenths(f.LengthTenths) + "\n";
    if (f.Step)
        out += "step: " + Tenths(f.Step->MinTenths) + ".." + Tenths(f.Step->MaxTenths) + ", mean " +
               Tenths(f.Step->MeanTenths) + "\n";
    out += "repeats: " + std::to_string(f.Repeats) + "\n";
    out += "duration: " + Seconds(f.DurationMilliseconds) + " s\n";
    return out;
}

std::string StatisticsJson(const PathStatistics& f) {
    // The ordered variant keeps keys in the order they are assigned, so moving a line below
    // changes the output.
    nlohmann::ordered_json object;
    object["points"] = f.Points;
    // The explicit conversion gives both branches a common type; a plain integer and nullptr have
    // none.
    object["x_min"] = f.X ? nlohmann::ordered_json(f.X->Min) : nullptr;
    object["x_max"] = f.X ? nlohmann::ordered_json(f.X->Max) : nullptr;
    object["y_min"] = f.Y ? nlohmann::ordered_json(f.Y->Min) : nullptr;
    object["y_max"] = f.Y ? nlohmann::ordered_json(f.Y->Max) : nullptr;
    object["length"] = Number(Tenths(f.LengthTenths));
    object["step_min"] = f.Step ? Number(Tenths(f.Step->MinTenths)) : nullptr;
    object["step_max"] = f.Step ? Number(Tenths(f.Step->MaxTenths)) : nullptr;
    object["step_mean"] = f.Step ? Number(Tenths(f.Step->MeanTenths)) : nullptr;
    object["repeats"] = f.Repeats;
    object["duration"] = Number(Seconds(f.DurationMilliseconds));
    return object.dump() + "\n";
}

}  // namespace zeptra
