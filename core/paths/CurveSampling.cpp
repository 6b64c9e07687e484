/*
 * Walks a chain of cubic segments as short straight pieces and writes a rounded point wherever the
 * running length reaches the next multiple of the step. SampledCurve checks the numbers of every
 * node first, then drives one Sampler in a fixed order: Start, Segment for each pair of
 * neighbouring nodes, Finish, Points. The running length and the index of the next multiple carry
 * over between segments, so the spacing does not restart at a node.
 */
#include "core/paths/CurveSampling.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "core/formats/PointReading.h"
#include "core/paths/PathErrors.h"

namespace zeptra {

namespace {

struct Vec {
    double x = 0, y = 0;
};

// How far a flattened piece may stray from the curve, and how many pieces
// a segment gets at most.
constexpr double Flatness = 0.01;
constexpr double MostPieces = 8192;

// A coordinate for a message, the same in every locale.
std::string OneDecimal(double value) {
    // The largest double has 309 digits before the dot, so sign, dot and one decimal bring it to
    // 312 characters.
    char text[400];
    const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 1);
    return end.ec == std::errc() ? std::string(text, end.ptr) : std::string("a huge number");
}

class Sampler {
public:
    Sampler(double step, const std::string& what) : step_(step), what_(what) {}

    void Start(Vec p) { Emit(p); }

    // A segment of control points p0..p3, p0 being where the last one ended.
    void Segment(Vec p0, Vec p1, Vec p2, Vec p3) {
        // A piece of a cubic of parameter length h strays at most
        // h^2 / 8 * max |B''| from it, and |B''| <= 6 max(|p0 - 2 p1 + p2|,
        // |p1 - 2 p2 + p3|).
        const double bend = std::max(std::hypot(p0.x - 2 * p1.x + p2.x, p0.y - 2 * p1.y + p2.y),
                                     std::hypot(p1.x - 2 * p2.x + p3.x, p1.y - 2 * p2.y + p3.y));
        // With h = 1/n the bound above becomes 0.75 * bend / n^2, solved here for n: a bend of 4
        // gives sqrt(300) = 17.3, so 18 pieces. The clamp comes before the cast, so a huge bend
        // cannot overflow the int.
        const double pieces = std::clamp(std::ceil(std::sqrt(0.75 * bend / Flatness)), 1.0, MostPieces);
        const int n = static_cast<int>(pieces);
        Vec from = p0;
        for (int j = 1; j <= n; ++j) {
            const double t = j == n ? 1.0 : static_cast<double>(j) / pieces, v = 1 - t;
            const double b0 = v * v * v, b1 = 3 * v * v * t, b2 = 3 * v * t * t, b3 = t * t * t;
            const Vec to{b0 * p0.x + b1 * p1.x + b2 * p2.x + b3 * p3.x, b0 * p0.y + b1 * p1.y + b2 * p2.y + b3 * p3.y};
            Piece(from, to);
            from = to;
        }
    }

    // Compares rounded coordinates, so a curve of length 10 at step 5, whose last multiple already
    // landed on the end, does not get that point twice.
    void Finish(Vec last) {
        const auto [x, y] = Rounded(last);
        if (x != lastX_ || y != lastY_) Append(x, y);
    }

    PointStore Points() const { return points_.ToStore(); }

private:
    void Piece(Vec from, Vec to) {
        const double length = std::hypot(to.x - from.x, to.y - from.y);
        if (length == 0) return;
        for (;;) {
            // With along_ 7, a piece of length 6 and step 5, multiple 2 lies at 10, halfway along
            // the piece; 15 is past 13 and waits for a later piece. Multiplying instead of adding
            // up steps keeps rounding errors from accumulating.
            const double at = static_cast<double>(next_) * step_;
            if (!(at <= along_ + length)) break;
            const double offset = std::min(length, at - along_);
            Emit({from.x + offset * (to.x - from.x) / length, from.y + offset * (to.y - from.y) / length});
            ++next_;
        }
        along_ += length;
    }

    void Emit(Vec p) {
        const auto [x, y] = Rounded(p);
        Append(x, y);
    }

    std::pair<std::int16_t, std::int16_t> Rounded(Vec p) const {
        const auto x = RoundedCoordinate(p.x), y = RoundedCoordinate(p.y);
        if (!x || !y) {
            throw PathResultError(what_ + ": the curve passes (" + OneDecimal(p.x) + ", " + OneDecimal(p.y) +
                                  "), outside -32768..32767");
        }
        return {*x, *y};
    }

    void Append(std::int16_t x, std::int16_t y) {
        if (points_.Full()) throw PathResultError(what_ + ": the result has more than 32767 points");
        points_.Append(x, y);
        lastX_ = x;
        lastY_ = y;
    }

    double step_;
    // Held by reference: the caller's string must outlive the Sampler.
    const std::string& what_;
    double along_ = 0;
    // Starts at 1 because Start has already written multiple 0.
    std::int64_t next_ = 1;
    std::int16_t lastX_ = 0, lastY_ = 0;
    PointCollector points_;
};

bool Finite(const RealCurveNode& n) {
    return std::isfinite(n.X) && std::isfinite(n.Y) && std::isfinite(n.InX) && std::isfinite(n.InY) &&
           std::isfinite(n.OutX) && std::isfinite(n.OutY);
}

}  // namespace

PointStore SampledCurve(const std::vector<RealCurveNode>& nodes, double step, const std::string& what) {
    if (nodes.empty()) return {};
    for (const RealCurveNode& node : nodes)
        if (!Finite(node)) throw PathResultError(what + ": the curve has a handle that is no finite number");
    Sampler sampler(step, what);
    sampler.Start({nodes.front().X, nodes.front().Y});
    for (std::size_t i = 1; i < nodes.size(); ++i) {
        const RealCurveNode& a = nodes[i - 1];
        const RealCurveNode& b = nodes[i];
        sampler.Segment({a.X, a.Y}, {a.X + a.OutX, a.Y + a.OutY}, {b.X + b.InX, b.Y + b.InY}, {b.X, b.Y});
    }
    sampler.Finish({nodes.back().X, nodes.back().Y});
    return sampler.Points();
}

}  // namespace zeptra
