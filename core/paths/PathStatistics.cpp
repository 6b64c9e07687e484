#include "core/paths/PathStatistics.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

#include "core/base/TickInterval.h"

namespace zeptra {

namespace {

// Fixed decimals through to_chars, which never follows the locale.
std::string Fixed(double value, int decimals) {
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    return std::string(text, result.ptr);
}

std::string Seconds(std::int64_t milliseconds) {
    std::string fraction = std::to_string(milliseconds % 1000);
    fraction.insert(0, 3 - fraction.size(), '0');
    return std::to_string(milliseconds / 1000) + "." + fraction;
}

// A figure as JSON, with exactly the digits the text shows.
nlohmann::ordered_json Number(const std::string& shown) {
    double value = 0;
    std::from_chars(shown.data(), shown.data() + shown.size(), value);
    return value;
}

}  // namespace

PathStatistics StatisticsOf(const PointStore& store) {
    PathStatistics figures;
    const int n = store.Count();
    figures.Points = n;
    figures.DurationMilliseconds = std::int64_t{n} * TickMilliseconds;
    if (n == 0) return figures;
    const auto [minX, maxX] = std::minmax_element(store.Xs().begin(), store.Xs().begin() + n);
    const auto [minY, maxY] = std::minmax_element(store.Ys().begin(), store.Ys().begin() + n);
    figures.X = PathStatistics::Range{*minX, *maxX};
    figures.Y = PathStatistics::Range{*minY, *maxY};
    if (n < 2) return figures;
    PathStatistics::Steps steps{HUGE_VAL, 0, 0};
    for (int i = 1; i < n; ++i) {
        // Differences of 16-bit values fit in 32 bits; their squares do not
        // always, hence the doubles.
        const double dx = static_cast<double>(store.Xs()[i]) - store.Xs()[i - 1];
        const double dy = static_cast<double>(store.Ys()[i]) - store.Ys()[i - 1];
        const double step = std::hypot(dx, dy);
        figures.Length += step;
        steps.Min = std::min(steps.Min, step);
        steps.Max = std::max(steps.Max, step);
        if (step == 0) ++figures.Repeats;
    }
    steps.Mean = figures.Length / (n - 1);
    figures.Step = steps;
    return figures;
}

std::string StatisticsText(const PathStatistics& f) {
    std::string out = "points: " + std::to_string(f.Points) + "\n";
    if (f.X) out += "x: " + std::to_string(f.X->Min) + ".." + std::to_string(f.X->Max) + "\n";
    if (f.Y) out += "y: " + std::to_string(f.Y->Min) + ".." + std::to_string(f.Y->Max) + "\n";
    out += "length: " + Fixed(f.Length, 1) + "\n";
    if (f.Step)
        out +=
            "step: " + Fixed(f.Step->Min, 1) + ".." + Fixed(f.Step->Max, 1) + ", mean " + Fixed(f.Step->Mean, 1) + "\n";
    out += "repeats: " + std::to_string(f.Repeats) + "\n";
    out += "duration: " + Seconds(f.DurationMilliseconds) + " s\n";
    return out;
}

std::string StatisticsJson(const PathStatistics& f) {
    nlohmann::ordered_json object;
    object["points"] = f.Points;
    object["x_min"] = f.X ? nlohmann::ordered_json(f.X->Min) : nullptr;
    object["x_max"] = f.X ? nlohmann::ordered_json(f.X->Max) : nullptr;
    object["y_min"] = f.Y ? nlohmann::ordered_json(f.Y->Min) : nullptr;
    object["y_max"] = f.Y ? nlohmann::ordered_json(f.Y->Max) : nullptr;
    object["length"] = Number(Fixed(f.Length, 1));
    object["step_min"] = f.Step ? Number(Fixed(f.Step->Min, 1)) : nullptr;
    object["step_max"] = f.Step ? Number(Fixed(f.Step->Max, 1)) : nullptr;
    object["step_mean"] = f.Step ? Number(Fixed(f.Step->Mean, 1)) : nullptr;
    object["repeats"] = f.Repeats;
    object["duration"] = Number(Seconds(f.DurationMilliseconds));
    return object.dump() + "\n";
}

}  // namespace zeptra
