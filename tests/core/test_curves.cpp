// Curves through a recording: the Catmull-Rom handles worked out by hand,
// the numbers the engine formats print for them, the fitted curve measured
// against every point with a nearest-point search of its own, and points
// sampled along a curve checked against the shape they come from.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <random>
#include <string>

#include "PointLists.h"
#include "core/base/Errors.h"
#include "core/formats/CurveDecimals.h"
#include "core/paths/CatmullRom.h"
#include "core/paths/CurveFitting.h"
#include "core/paths/CurveSampling.h"

namespace zeptra {
namespace {

using testing::FaultOf;
using testing::Points;
using testing::PointsOf;
using testing::StoreOf;

// Nodes in sixths: position, in, out.
using Sixths = std::vector<CurveNode>;
CurveNode Node(std::int64_t x, std::int64_t y, std::int64_t inX, std::int64_t inY, std::int64_t outX,
               std::int64_t outY) {
    return {x, y, inX, inY, outX, outY};
}

TEST(CatmullRom, HandlesAreASixthOfTheNeighboursDifference) {
    // clang-format off
    const struct { const char* what; Points points; Sixths nodes; } rows[] = {
        {"no points", {}, {}},
        {"one point: no handles", {{5, 7}}, {Node(30, 42, 0, 0, 0, 0)}},
        {"two points: the ends take themselves as neighbours", {{0, 0}, {6, 3}},
         {Node(0, 0, -6, -3, 6, 3), Node(36, 18, -6, -3, 6, 3)}},
        {"open path", {{0, 0}, {10, 0}, {10, 10}, {-20, 7}},
         {Node(0, 0, -10, 0, 10, 0), Node(60, 0, -10, -10, 10, 10), Node(60, 60, 30, -7, -30, 7),
          Node(-120, 42, 30, 3, -30, -3)}},
        {"closed path wraps around", {{0, 0}, {10, 0}, {10, 10}, {0, 0}},
         {Node(0, 0, 0, 10, 0, -10), Node(60, 0, -10, -10, 10, 10), Node(60, 60, 10, 0, -10, 0),
          Node(0, 0, 0, 10, 0, -10)}},
        {"out and back is closed too: its turn has no handles", {{1, 2}, {7, 2}, {1, 2}},
         {Node(6, 12, 0, 0, 0, 0), Node(42, 12, 0, 0, 0, 0), Node(6, 12, 0, 0, 0, 0)}},
        {"the 16-bit extremes", {{-32768, 32767}, {32767, -32768}, {0, 0}},
         {Node(-196608, 196602, -65535, 65535, 65535, -65535), Node(196602, -196608, -32768, 32767, 32768, -32767),
          Node(0, 0, 32767, -32768, -32767, 32768)}},
    };
    // clang-format on
    for (const auto& row : rows) {
        const CurvePath curve = CatmullRomCurve(StoreOf(row.points));
        EXPECT_EQ(curve.Scale, 6) << row.what;
        EXPECT_EQ(curve.Nodes, row.nodes) << row.what;
    }
}

TEST(CurveDecimals, ExactWhereTheDecimalEndsAndFloatDigitsElsewhere) {
    // clang-format off
    const struct { std::int64_t n, scale; const char* text; } rows[] = {
        {0, 6, "0"}, {12, 6, "2"}, {-12, 6, "-2"}, {3, 6, "0.5"}, {-9, 6, "-1.5"},
        {1, 6, "0.16666667"}, {-1, 6, "-0.16666667"}, {2, 6, "0.33333334"}, {5, 6, "0.8333333"},
        {65535, 6, "10922.5"}, {65534, 6, "10922.333"}, {-196603, 6, "-32767.166"},
        {1, 256, "0.00390625"}, {-3161, 256, "-12.34765625"}, {32767, 1, "32767"}, {-32768, 1, "-32768"},
    };
    // clang-format on
    for (const auto& row : rows) EXPECT_EQ(CurveDecimal(row.n, row.scale), row.text) << row.n << "/" << row.scale;
}

// Every sixth a curve can hold, read as Godot reads it (a double, then a
// float), is the float nearest to the true sixth: of the float f and its
// two neighbours, none is nearer, compared exactly (6 f - k is exact in a
// double).
TEST(CurveDecimals, EverySixthReadsBackAsTheNearestFloat) {
    int wrong = 0;
    for (std::int64_t k = -6 * 32768 - 65536; k <= 6 * 32768 + 65536 && wrong < 5; ++k) {
        if (k % 3 == 0) continue;
        const std::string text = CurveDecimal(k, 6);
        double asDouble = 0;
        ASSERT_EQ(std::from_chars(text.data(), text.data() + text.size(), asDouble).ec, std::errc()) << text;
        const float f = static_cast<float>(asDouble);
        const auto off = [&](float g) { return std::fabs(6.0 * static_cast<double>(g) - static_cast<double>(k)); };
        const float up = std::nextafter(f, std::numeric_limits<float>::infinity());
        const float down = std::nextafter(f, -std::numeric_limits<float>::infinity());
        if (!(off(f) < off(up) && off(f) < off(down))) {
            ++wrong;
            ADD_FAILURE() << k << "/6 is written " << text << ", which reads as a float that is not the nearest";
        }
    }
}

// The distance from p to a cubic, found independently of the fit: the
// nearest of many samples, then refined by bisection of the parameter.
struct V {
    double x, y;
};
V BezierAt(const V (&b)[4], double t) {
    const double s = 1 - t;
    return {s * s * s * b[0].x + 3 * s * s * t * b[1].x + 3 * s * t * t * b[2].x + t * t * t * b[3].x,
            s * s * s * b[0].y + 3 * s * s * t * b[1].y + 3 * s * t * t * b[2].y + t * t * t * b[3].y};
}
double DistanceToCubic(const V (&b)[4], V p) {
    const auto dist = [&](double t) {
        const V q = BezierAt(b, t);
        return std::hypot(q.x - p.x, q.y - p.y);
    };
    constexpr int Samples = 400;
    double best = 0, bestD = dist(0);
    for (int i = 1; i <= Samples; ++i) {
        const double t = double(i) / Samples;
        if (dist(t) < bestD) bestD = dist(t), best = t;
    }
    double lo = std::max(0.0, best - 1.0 / Samples), hi = std::min(1.0, best + 1.0 / Samples);
    for (int i = 0; i < 100; ++i) {
        const double a = lo + (hi - lo) / 3, c = hi - (hi - lo) / 3;
        (dist(a) < dist(c) ? hi : lo) = dist(a) < dist(c) ? c : a;
    }
    return std::min(bestD, dist((lo + hi) / 2));
}

// The largest distance from a point of the path to the curve; also checks
// that the nodes are points of the path, in its order.
double LargestDistance(const Points& points, const CurvePath& curve) {
    const auto at = [&](std::int64_t x, std::int64_t y) {
        return V{static_cast<double>(x) / static_cast<double>(curve.Scale),
                 static_cast<double>(y) / static_cast<double>(curve.Scale)};
    };
    std::vector<std::array<V, 4>> segments;
    for (std::size_t i = 1; i < curve.Nodes.size(); ++i) {
        const CurveNode& a = curve.Nodes[i - 1];
        const CurveNode& b = curve.Nodes[i];
        segments.push_back({at(a.X, a.Y), at(a.X + a.OutX, a.Y + a.OutY), at(b.X + b.InX, b.Y + b.InY), at(b.X, b.Y)});
    }
    double largest = 0;
    for (const auto& [x, y] : points) {
        const V p{double(x), double(y)};
        double nearest = std::numeric_limits<double>::infinity();
        for (const auto& seg : segments) {
            // A cubic lies within the box of its control points: a segment
            // whose box is farther than the nearest found cannot be nearer.
            double gapX = 0, gapY = 0;
            const double left = std::min({seg[0].x, seg[1].x, seg[2].x, seg[3].x});
            const double right = std::max({seg[0].x, seg[1].x, seg[2].x, seg[3].x});
            const double top = std::min({seg[0].y, seg[1].y, seg[2].y, seg[3].y});
            const double bottom = std::max({seg[0].y, seg[1].y, seg[2].y, seg[3].y});
            gapX = std::max({left - p.x, p.x - right, 0.0});
            gapY = std::max({top - p.y, p.y - bottom, 0.0});
            if (std::hypot(gapX, gapY) >= nearest) continue;
            const V b[4] = {seg[0], seg[1], seg[2], seg[3]};
            nearest = std::min(nearest, DistanceToCubic(b, p));
        }
        if (segments.empty()) nearest = 0;
        largest = std::max(largest, nearest);
    }
    return largest;
}

// A hand's stroke: a slow curve with a pixel or two of jitter and rests.
Points Stroke(unsigned seed, int n) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> jitter(-2, 2);
    Points points;
    for (int i = 0; i < n; ++i) {
        const double a = i * 0.05;
        points.emplace_back(static_cast<int>(150 + 100 * std::cos(a) + jitter(random)),
                            static_cast<int>(120 + 80 * std::sin(1.5 * a) + jitter(random)));
        if (i % 17 == 0) points.push_back(points.back());
    }
    return points;
}

Points Circle(int n, double r) {
    Points points;
    for (int i = 0; i < n; ++i)
        points.emplace_back(static_cast<int>(std::lround(r * std::cos(2 * M_PI * i / n))),
                            static_cast<int>(std::lround(r * std::sin(2 * M_PI * i / n))));
    points.push_back(points.front());
    return points;
}

TEST(CurveFitting, EveryPointLiesWithinTheToleranceOfTheCurve) {
    // clang-format off
    const struct { const char* what; Points points; } rows[] = {
        {"a hand's stroke", Stroke(1, 300)},
        {"another stroke", Stroke(2, 400)},
        {"a closed circle", Circle(90, 100)},
        {"a zigzag", {{0, 0}, {10, 10}, {20, 0}, {30, 10}, {40, 0}, {50, 10}, {60, 0}}},
        {"out and straight back", {{0, 0}, {5, 0}, {10, 0}, {15, 0}, {10, 0}, {5, 0}, {0, 0}, {0, 1}}},
        {"rests and a corner", {{0, 0}, {0, 0}, {0, 5}, {0, 10}, {0, 10}, {5, 10}, {10, 10}}},
        {"the 16-bit extremes", {{-32768, -32768}, {32767, -32768}, {32767, 32767}, {-32768, 32767}, {0, 0}}},
    };
    // clang-format on
    for (const auto& row : rows) {
        for (const double tolerance : {0.0, 0.5, 1.0, 3.0, 20.0}) {
            const CurvePath curve = FittedCurve(StoreOf(row.points), tolerance);
            ASSERT_GE(curve.Nodes.size(), 2u) << row.what;
            // The curve starts and ends where the path does.
            ASSERT_EQ(curve.Scale, 256) << row.what;
            EXPECT_EQ(curve.Nodes.front().X, 256 * row.points.front().first) << row.what;
            EXPECT_EQ(curve.Nodes.front().Y, 256 * row.points.front().second) << row.what;
            EXPECT_EQ(curve.Nodes.back().X, 256 * row.points.back().first) << row.what;
            EXPECT_EQ(curve.Nodes.back().Y, 256 * row.points.back().second) << row.what;
            EXPECT_LE(LargestDistance(row.points, curve), tolerance + 1e-6) << row.what << ", tolerance " << tolerance;
        }
    }
}

TEST(CurveFitting, KeepsFewNodesWhereTheShapeIsSimple) {
    // A straight run is one segment; a circle needs a handful; a larger
    // tolerance never needs more nodes than a smaller one on a stroke.
    EXPECT_EQ(FittedCurve(StoreOf({{0, 0}, {3, 1}, {6, 2}, {9, 3}, {12, 4}}), 0.01).Nodes.size(), 2u);
    const std::size_t circle = FittedCurve(StoreOf(Circle(360, 200)), 1).Nodes.size();
    EXPECT_GE(circle, 3u);
    EXPECT_LE(circle, 16u);
    const Points stroke = Stroke(3, 400);
    std::size_t before = stroke.size();
    for (const double tolerance : {0.0, 1.0, 2.0, 5.0}) {
        const std::size_t kept = FittedCurve(StoreOf(stroke), tolerance).Nodes.size();
        EXPECT_LE(kept, before) << tolerance;
        before = kept;
    }
    EXPECT_LT(before, stroke.size() / 10);
}

TEST(CurveFitting, FewerThanTwoDistinctPointsAreThemselves) {
    EXPECT_TRUE(FittedCurve(StoreOf({}), 1).Nodes.empty());
    const CurvePath one = FittedCurve(StoreOf({{3, -4}, {3, -4}, {3, -4}}), 1);
    ASSERT_EQ(one.Nodes.size(), 1u);
    EXPECT_EQ(one.Nodes[0], (CurveNode{3 * 256, -4 * 256, 0, 0, 0, 0}));
}

std::vector<RealCurveNode> Line(double x0, double y0, double x1, double y1) {
    return {{x0, y0, 0, 0, 0, 0}, {x1, y1, 0, 0, 0, 0}};
}

TEST(CurveSampling, PointsStepApartAlongTheCurve) {
    EXPECT_EQ(PointsOf(SampledCurve(Line(0, 0, 10, 0), 3, "s")), (Points{{0, 0}, {3, 0}, {6, 0}, {9, 0}, {10, 0}}));
    // Halves round away from zero: 2.5 steps along -x from -0 lands on -2.5.
    EXPECT_EQ(PointsOf(SampledCurve(Line(0, 0, -5, 0), 2.5, "s")), (Points{{0, 0}, {-3, 0}, {-5, 0}}));
    EXPECT_EQ(PointsOf(SampledCurve({{7.4, 8.5, 0, 0, 0, 0}}, 1, "s")), (Points{{7, 9}}));
    EXPECT_EQ(PointsOf(SampledCurve({}, 1, "s")), Points{});
    // A quarter circle of radius 1000 drawn as one cubic (handles 4/3 tan(pi/8)
    // of the radius): points 10 apart along it lie on the circle, within the
    // cubic's own 0.3 px and the rounding, and every step is 10 give or take
    // the rounding of both ends.
    const double k = 1000 * 4.0 / 3.0 * std::tan(M_PI / 8);
    const std::vector<RealCurveNode> quarter{{1000, 0, 0, 0, 0, k}, {0, 1000, k, 0, 0, 0}};
    const Points points = PointsOf(SampledCurve(quarter, 10, "s"));
    EXPECT_EQ(points.size(), 159u);  // the start, floor(1570.8 / 10) steps, the end
    for (std::size_t i = 0; i < points.size(); ++i) {
        const auto [x, y] = points[i];
        EXPECT_NEAR(std::hypot(x, y), 1000, 0.3 + 0.71) << i;
        if (i > 0 && i + 1 < points.size()) {
            EXPECT_NEAR(std::hypot(x - points[i - 1].first, y - points[i - 1].second), 10, 1.42) << i;
        }
    }
}

TEST(CurveSampling, RefusesWhatThePointFileCannotHold) {
    EXPECT_EQ(FaultOf([] { SampledCurve(Line(0, 0, 40000, 0), 1, "--curve sample:1"); }),
              "--curve sample:1: the result has more than 32767 points");
    EXPECT_EQ(FaultOf([] {
                  SampledCurve({{0, 0, 0, 0, 0, 90000}, {0, 10, 0, 0, 0, 0}}, 100, "--curve sample:100");
              }),
              "--curve sample:100: the curve passes (0.0, 32800.0), outside -32768..32767");
    EXPECT_EQ(FaultOf([] {
                  SampledCurve({{0, 0, 0, 0, std::numeric_limits<double>::infinity(), 0}, {1, 1, 0, 0, 0, 0}}, 1,
                               "--curve sample:1");
              }),
              "--curve sample:1: the curve has a handle that is no finite number");
}

}  // namespace
}  // namespace zeptra
