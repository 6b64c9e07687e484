#include "tool/PointSummary.h"

#include <algorithm>
#include <cmath>
#include <charconv>

namespace zeptool {

std::string PointSummary(const zeptra::PointStore& store) {
    const int n = store.Count();
    std::string out = "points: " + std::to_string(n) + "\n";
    if (n > 0) {
        const auto [minX, maxX] = std::minmax_element(store.Xs().begin(), store.Xs().begin() + n);
        const auto [minY, maxY] = std::minmax_element(store.Ys().begin(), store.Ys().begin() + n);
        out += "x: " + std::to_string(*minX) + ".." + std::to_string(*maxX) + "\n";
        out += "y: " + std::to_string(*minY) + ".." + std::to_string(*maxY) + "\n";
    }
    double length = 0;
    int repeats = 0;
    for (int i = 1; i < n; ++i) {
        // Differences of 16-bit values fit in 32 bits; their squares do not
        // always, hence the doubles.
        const double dx = static_cast<double>(store.Xs()[i]) - store.Xs()[i - 1];
        const double dy = static_cast<double>(store.Ys()[i]) - store.Ys()[i - 1];
        length += std::hypot(dx, dy);
        if (dx == 0 && dy == 0) ++repeats;
    }
    // to_chars, unlike printf, never takes the locale's decimal comma.
    char text[64];
    const auto end = std::to_chars(text, text + sizeof text, length, std::chars_format::fixed, 1).ptr;
    out += "length: " + std::string(text, end) + "\n";
    out += "repeats: " + std::to_string(repeats) + "\n";
    return out;
}

}  // namespace zeptool
