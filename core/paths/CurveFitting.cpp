#include "core/paths/CurveFitting.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace zeptra {

namespace {

struct Vec {
    double x = 0, y = 0;
};
Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y}; }
Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y}; }
Vec operator*(Vec a, double s) { return {a.x * s, a.y * s}; }
double Dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y; }
double Length(Vec a) { return std::hypot(a.x, a.y); }
bool IsZero(Vec a) { return a.x == 0 && a.y == 0; }
Vec Unit(Vec a) {
    const double length = Length(a);
    return length == 0 ? Vec{} : a * (1 / length);
}

constexpr double HandleScale = 256;
// Handles beyond this are no fit of points on a 16-bit canvas; the
// fallback handle takes their place.
constexpr double LongestHandle = 1 << 17;

using Bezier = std::array<Vec, 4>;

Vec At(const Bezier& b, double u) {
    const double v = 1 - u;
    return b[0] * (v * v * v) + b[1] * (3 * v * v * u) + b[2] * (3 * v * u * u) + b[3] * (u * u * u);
}
Vec FirstDerivative(const Bezier& b, double u) {
    const double v = 1 - u;
    return (b[1] - b[0]) * (3 * v * v) + (b[2] - b[1]) * (6 * v * u) + (b[3] - b[2]) * (3 * u * u);
}
Vec SecondDerivative(const Bezier& b, double u) {
    return (b[2] - b[1] * 2 + b[0]) * (6 * (1 - u)) + (b[3] - b[2] * 2 + b[1]) * (6 * u);
}

std::int64_t InSteps(double value) { return static_cast<std::int64_t>(std::llround(value * HandleScale)); }

// A handle as it will be written: a whole number of 1/256ths.
Vec Written(Vec handle) {
    return {static_cast<double>(InSteps(handle.x)) / HandleScale, static_cast<double>(InSteps(handle.y)) / HandleScale};
}

class Fitter {
public:
    Fitter(std::vector<Vec> points, double tolerance) : d_(std::move(points)), tolerance_(tolerance) {}

    // The segments from the first point to the last, in order.
    std::vector<Bezier> Fit() {
        const std::size_t n = d_.size();
        if (n < 2) return {};
        const bool closed = n >= 3 && d_.front().x == d_.back().x && d_.front().y == d_.back().y;
        const Vec start = closed ? Unit(d_[1] - d_[n - 2]) : Unit(d_[1] - d_[0]);
        const Vec end = closed ? start * -1 : Unit(d_[n - 2] - d_[n - 1]);
        // A stack instead of recursion: a path of 32767 points may split
        // as often, and the left half is taken first so the segments come
        // out in order.
        struct Run {
            std::size_t First, Last;
            Vec Start, End;
        };
        std::vector<Run> runs{{0, n - 1, start, end}};
        std::vector<Bezier> segments;
        while (!runs.empty()) {
            const Run run = runs.back();
            runs.pop_back();
            std::size_t split = 0;
            if (FitRun(run.First, run.Last, run.Start, run.End, segments, split)) continue;
            // The tangent at the split point from its neighbours; where the
            // path turns back on itself there is none, and the point is a
            // corner.
            Vec left = Unit(d_[split - 1] - d_[split + 1]);
            Vec right = left * -1;
            if (IsZero(left)) {
                left = Unit(d_[split - 1] - d_[split]);
                right = Unit(d_[split + 1] - d_[split]);
            }
            runs.push_back({split, run.Last, right, run.End});
            runs.push_back({run.First, split, run.Start, left});
        }
        return segments;
    }

private:
    // Fits one segment to points first..last; false with the point to split
    // at when it does not fit within the tolerance.
    bool FitRun(std::size_t first, std::size_t last, Vec start, Vec end, std::vector<Bezier>& out, std::size_t& split) {
        if (last - first == 1) {
            const double third = Length(d_[last] - d_[first]) / 3;
            out.push_back(Segment(first, last, start * third, end * third));
            return true;
        }
        std::vector<double> u = ChordLengths(first, last);
        Bezier bezier = Generate(first, last, u, start, end);
        double error = MaxError(bezier, first, last, u, split);
        const double limit = tolerance_ * tolerance_;
        // Close enough for the parameters to be worth refining.
        constexpr int Refinements = 4;
        if (error > limit && error <= 4 * limit + 1e-12) {
            for (int i = 0; i < Refinements && error > limit; ++i) {
                Reparameterize(bezier, first, u);
                bezier = Generate(first, last, u, start, end);
                error = MaxError(bezier, first, last, u, split);
            }
        }
        if (error > limit) return false;
        out.push_back(bezier);
        return true;
    }

    Bezier Segment(std::size_t first, std::size_t last, Vec outHandle, Vec inHandle) const {
        return {d_[first], d_[first] + Written(outHandle), d_[last] + Written(inHandle), d_[last]};
    }

    std::vector<double> ChordLengths(std::size_t first, std::size_t last) const {
        std::vector<double> u(last - first + 1, 0.0);
        for (std::size_t i = first + 1; i <= last; ++i) u[i - first] = u[i - first - 1] + Length(d_[i] - d_[i - 1]);
        const double total = u.back();
        for (double& value : u) value = total > 0 ? value / total : 0;
        return u;
    }

    // The least-squares lengths of the two handles along the end tangents.
    Bezier Generate(std::size_t first, std::size_t last, const std::vector<double>& u, Vec start, Vec end) const {
        const Vec p0 = d_[first], p3 = d_[last];
        double c00 = 0, c01 = 0, c11 = 0, x0 = 0, x1 = 0;
        for (std::size_t i = 0; i < u.size(); ++i) {
            const double t = u[i], v = 1 - t;
            const double b0 = v * v * v, b1 = 3 * v * v * t, b2 = 3 * v * t * t, b3 = t * t * t;
            const Vec a0 = start * b1, a1 = end * b2;
            c00 += Dot(a0, a0);
            c01 += Dot(a0, a1);
            c11 += Dot(a1, a1);
            const Vec rest = d_[first + i] - (p0 * (b0 + b1) + p3 * (b2 + b3));
            x0 += Dot(a0, rest);
            x1 += Dot(a1, rest);
        }
        const double det = c00 * c11 - c01 * c01;
        double alphaLeft = det == 0 ? 0 : (x0 * c11 - x1 * c01) / det;
        double alphaRight = det == 0 ? 0 : (c00 * x1 - c01 * x0) / det;
        const double chord = Length(p3 - p0);
        const double smallest = 1e-6 * chord;
        // A handle pointing backwards or of no length gives no useful curve:
        // then both are a third of the chord (Wu and Barsky's heuristic).
        if (!(alphaLeft >= smallest && alphaLeft > 0 && alphaLeft <= LongestHandle) ||
            !(alphaRight >= smallest && alphaRight > 0 && alphaRight <= LongestHandle)) {
            alphaLeft = alphaRight = chord / 3;
        }
        return Segment(first, last, start * alphaLeft, end * alphaRight);
    }

    // The largest squared distance from an inner point to the curve at its
    // parameter, and that point.
    double MaxError(const Bezier& b, std::size_t first, std::size_t last, const std::vector<double>& u,
                    std::size_t& split) const {
        double largest = -1;
        split = (first + last) / 2;
        for (std::size_t i = first + 1; i < last; ++i) {
            const Vec gap = At(b, u[i - first]) - d_[i];
            const double error = Dot(gap, gap);
            if (error > largest) {
                largest = error;
                split = i;
            }
        }
        return std::max(largest, 0.0);
    }

    // One Newton step for each parameter towards the nearest point of the curve.
    void Reparameterize(const Bezier& b, std::size_t first, std::vector<double>& u) const {
        for (std::size_t i = 1; i + 1 < u.size(); ++i) {
            const Vec gap = At(b, u[i]) - d_[first + i];
            const Vec d1 = FirstDerivative(b, u[i]);
            const Vec d2 = SecondDerivative(b, u[i]);
            const double denominator = Dot(d1, d1) + Dot(gap, d2);
            if (denominator == 0 || !std::isfinite(denominator)) continue;
            const double next = u[i] - Dot(gap, d1) / denominator;
            if (std::isfinite(next)) u[i] = std::clamp(next, 0.0, 1.0);
        }
    }

    std::vector<Vec> d_;
    double tolerance_;
};

std::vector<Vec> WithoutRepeats(const PointStore& store) {
    std::vector<Vec> points;
    for (std::int32_t i = 0; i < store.Count(); ++i) {
        const Vec p{double(store.Xs()[i]), double(store.Ys()[i])};
        if (points.empty() || points.back().x != p.x || points.back().y != p.y) points.push_back(p);
    }
    return points;
}

}  // namespace

CurvePath FittedCurve(const PointStore& store, double tolerance) {
    const std::vector<Vec> points = WithoutRepeats(store);
    CurvePath curve;
    curve.Scale = static_cast<std::int64_t>(HandleScale);
    if (points.empty()) return curve;
    const auto nodeAt = [&](Vec p) {
        CurveNode node;
        node.X = InSteps(p.x);
        node.Y = InSteps(p.y);
        return node;
    };
    curve.Nodes.push_back(nodeAt(points.front()));
    for (const Bezier& segment : Fitter(points, tolerance).Fit()) {
        CurveNode& from = curve.Nodes.back();
        from.OutX = InSteps(segment[1].x) - from.X;
        from.OutY = InSteps(segment[1].y) - from.Y;
        CurveNode to = nodeAt(segment[3]);
        to.InX = InSteps(segment[2].x) - to.X;
        to.InY = InSteps(segment[2].y) - to.Y;
        curve.Nodes.push_back(to);
    }
    return curve;
}

}  // namespace zeptra
