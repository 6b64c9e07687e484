// --simplify EPS: Ramer-Douglas-Peucker. The first and the last point stay;
// between two kept points the point farthest from the segment joining them
// (the first of equally far points) stays when it is more than EPS away,
// and both halves are treated alike.
//
// Distances are compared exactly, as fractions of 128-bit integers, and EPS
// exactly as the decimal written. The farthest point of a span is found in
// a tree over the path's points: each node bounds its points by their box
// and by their box turned 45 degrees (x + y, x - y). The distance to a
// segment is a convex function of the point, so over a box it is greatest
// at a corner, and the lesser of the two corner maxima bounds every point
// of the node. A node that cannot hold a point farther than the best found
// so far (or as far but later) is passed over; the search goes into the
// more promising child first. A span whose split takes off one point at a
// time (a zigzag of growing amplitude, points alternating between two far
// lines) then costs a walk down the tree instead of a scan of the span.
#include <algorithm>
#include <cfloat>
#include <utility>
#include <vector>

#include "core/paths/ExactLengths.h"
#include "core/paths/PathOperations.h"

namespace zeptra {

namespace {

// A squared distance held exactly as a fraction: doubled 17-bit
// coordinates give numerators below 2^75 and denominators below 2^40, so
// the cross products of a comparison fit in 128 bits.
struct SquaredDistance {
    WideInteger Numerator = 0;
    WideInteger Denominator = 1;
};

bool Farther(const SquaredDistance& a, const SquaredDistance& b) {
    return a.Numerator * b.Denominator > b.Numerator * a.Denominator;
}

bool Equal(const SquaredDistance& a, const SquaredDistance& b) {
    return a.Numerator * b.Denominator == b.Numerator * a.Denominator;
}

// The squared distance from p to the segment a-b (to a when a == b), all
// coordinates scaled by the same factor; the result is that factor squared
// too large, which the caller takes out.
SquaredDistance ToSegment(std::int64_t px, std::int64_t py, std::int64_t ax, std::int64_t ay, std::int64_t bx,
                          std::int64_t by) {
    const std::int64_t abx = bx - ax, aby = by - ay;
    const std::int64_t apx = px - ax, apy = py - ay;
    const WideInteger along = WideInteger{apx} * abx + WideInteger{apy} * aby;
    const WideInteger span = WideInteger{abx} * abx + WideInteger{aby} * aby;
    if (span == 0 || along <= 0) return {WideInteger{apx} * apx + WideInteger{apy} * apy, 1};
    if (along >= span) {
        const std::int64_t bpx = px - bx, bpy = py - by;
        return {WideInteger{bpx} * bpx + WideInteger{bpy} * bpy, 1};
    }
    const WideInteger cross = WideInteger{abx} * apy - WideInteger{aby} * apx;
    return {cross * cross, span};
}

SquaredDistance ToSegment(PathPoint p, PathPoint a, PathPoint b) { return ToSegment(p.X, p.Y, a.X, a.Y, b.X, b.Y); }

// EPS squared, exactly, and "more than EPS" decided on it.
class Tolerance {
public:
    explicit Tolerance(const Decimal& eps) : squared_(ExactValue(eps) * ExactValue(eps)) {
        const long double estimate = eps.Approximate();
        squaredEstimate_ = estimate * estimate;
    }

    bool Exceeded(const SquaredDistance& d) const {
        // An estimate first: the distance's quotient is within 2u of its
        // value, EPS's estimate within 1e-15 (so its square within 3e-15);
        // only a distance within 1e-13 of EPS is compared in fractions.
        const long double value = static_cast<long double>(d.Numerator) / static_cast<long double>(d.Denominator);
        if (value > squaredEstimate_ * (1 + 1e-13L)) return true;
        if (value < squaredEstimate_ * (1 - 1e-13L)) return false;
        return Fraction(ExactValue(d.Numerator), ExactValue(d.Denominator)) > squared_;
    }

private:
    mpq_class squared_;
    long double squaredEstimate_ = 0;
};

// The tree of bounds over the points, and the search for the farthest
// point of a span.
class FarthestSearch {
public:
    explicit FarthestSearch(const Path& path) : path_(path) {
        while (leaves_ < path.size()) leaves_ *= 2;
        nodes_.assign(2 * leaves_, Bounds{});
        for (std::size_t i = 0; i < path.size(); ++i) {
            const std::int32_t x = path[i].X, y = path[i].Y;
            nodes_[leaves_ + i] = {x, x, y, y, x + y, x + y, x - y, x - y, true};
        }
        for (std::size_t k = leaves_ - 1; k >= 1; --k) nodes_[k] = Merged(nodes_[2 * k], nodes_[2 * k + 1]);
    }

    // The farthest point strictly between first and last from the segment
    // joining them, the first of equally far ones: its index and distance.
    std::pair<std::size_t, SquaredDistance> Farthest(std::size_t first, std::size_t last) {
        first_ = first;
        last_ = last;
        a_ = path_[first];
        b_ = path_[last];
        found_ = false;
        if (last - first <= 32) {
            for (std::size_t i = first + 1; i < last; ++i) Consider(i);
        } else {
            // The nodes that make up the span, most promising first.
            pieces_.clear();
            Collect(1, 0, leaves_);
            // Estimates that differ only in their last bits stand for
            // equally far points as often as not: among those the earlier
            // node goes first, as its point would win the tie.
            std::sort(pieces_.begin(), pieces_.end(), [](const Piece& l, const Piece& r) {
                const float le = Coarse(l.Estimate), re = Coarse(r.Estimate);
                return le > re || (le == re && l.Low < r.Low);
            });
            for (const Piece& piece : pieces_) Visit(piece.Node, piece.Low, piece.High, piece.Estimate);
        }
        return {best_, most_};
    }

private:
    struct Bounds {
        std::int32_t MinX = 0, MaxX = 0, MinY = 0, MaxY = 0;
        std::int32_t MinSum = 0, MaxSum = 0, MinDifference = 0, MaxDifference = 0;
        bool Used = false;
    };

    static Bounds Merged(const Bounds& l, const Bounds& r) {
        if (!l.Used) return r;
        if (!r.Used) return l;
        return {std::min(l.MinX, r.MinX),
                std::max(l.MaxX, r.MaxX),
                std::min(l.MinY, r.MinY),
                std::max(l.MaxY, r.MaxY),
                std::min(l.MinSum, r.MinSum),
                std::max(l.MaxSum, r.MaxSum),
                std::min(l.MinDifference, r.MinDifference),
                std::max(l.MaxDifference, r.MaxDifference),
                true};
    }

    void Consider(std::size_t i) {
        const SquaredDistance d = ToSegment(path_[i], a_, b_);
        // The nodes are not visited in the order of the points: an equally
        // far point before the best takes its place.
        if (!found_ || Farther(d, most_) || (Equal(d, most_) && i < best_)) {
            found_ = true;
            most_ = d;
            mostEstimate_ = static_cast<double>(d.Numerator) / static_cast<double>(d.Denominator);
            best_ = i;
        }
    }

    // The greatest distance from the segment over the corners of a box
    // given in doubled coordinates (4 times too large).
    SquaredDistance GreatestAtCorners(const std::int64_t (&corners)[4][2]) const {
        const std::int64_t ax = 2 * std::int64_t{a_.X}, ay = 2 * std::int64_t{a_.Y};
        const std::int64_t bx = 2 * std::int64_t{b_.X}, by = 2 * std::int64_t{b_.Y};
        SquaredDistance most = ToSegment(corners[0][0], corners[0][1], ax, ay, bx, by);
        for (int c = 1; c < 4; ++c) {
            const SquaredDistance d = ToSegment(corners[c][0], corners[c][1], ax, ay, bx, by);
            if (Farther(d, most)) most = d;
        }
        most.Denominator *= 4;
        return most;
    }

    // Whether a node starting at low, no point of which is farther from the
    // segment than bound, may still beat the best.
    bool MayBeat(SquaredDistance bound, std::size_t low) const {
        return Farther(bound, most_) || (Equal(bound, most_) && low < best_);
    }

    // Both boxes of the node bound it: it may win only when neither rules
    // it out. In doubled coordinates the corners of the turned box
    // ((s + d) / 2, (s - d) / 2) are whole too.
    bool BoundsMayBeat(const Bounds& n, std::size_t low) const {
        const std::int64_t box[4][2] = {{2 * std::int64_t{n.MinX}, 2 * std::int64_t{n.MinY}},
                                        {2 * std::int64_t{n.MinX}, 2 * std::int64_t{n.MaxY}},
                                        {2 * std::int64_t{n.MaxX}, 2 * std::int64_t{n.MinY}},
                                        {2 * std::int64_t{n.MaxX}, 2 * std::int64_t{n.MaxY}}};
        if (!MayBeat(GreatestAtCorners(box), low)) return false;
        const std::int64_t s0 = n.MinSum, s1 = n.MaxSum, d0 = n.MinDifference, d1 = n.MaxDifference;
        const std::int64_t turned[4][2] = {
            {s0 + d0, s0 - d0}, {s0 + d1, s0 - d1}, {s1 + d0, s1 - d0}, {s1 + d1, s1 - d1}};
        return MayBeat(GreatestAtCorners(turned), low);
    }

    // An estimate of the lesser bound of the two boxes in doubles, within a few units in the last place
    // of it: the coordinates, their differences and the dot and cross
    // products are whole numbers below 2^40, exact in a double; only the
    // square of the cross product and the quotient round.
    double BoundEstimate(const Bounds& n) const {
        const double ax = 2.0 * a_.X, ay = 2.0 * a_.Y, bx = 2.0 * b_.X, by = 2.0 * b_.Y;
        const double abx = bx - ax, aby = by - ay, span = abx * abx + aby * aby;
        auto distance = [&](double px, double py) {
            const double apx = px - ax, apy = py - ay, along = apx * abx + apy * aby;
            if (span == 0 || along <= 0) return apx * apx + apy * apy;
            if (along >= span) return (px - bx) * (px - bx) + (py - by) * (py - by);
            const double cross = abx * apy - aby * apx;
            return cross * cross / span;
        };
        const double x0 = 2.0 * n.MinX, x1 = 2.0 * n.MaxX, y0 = 2.0 * n.MinY, y1 = 2.0 * n.MaxY;
        const double box =
            std::max(std::max(distance(x0, y0), distance(x0, y1)), std::max(distance(x1, y0), distance(x1, y1)));
        const double s0 = n.MinSum, s1 = n.MaxSum, d0 = n.MinDifference, d1 = n.MaxDifference;
        const double turned = std::max(std::max(distance(s0 + d0, s0 - d0), distance(s0 + d1, s0 - d1)),
                                       std::max(distance(s1 + d0, s1 - d0), distance(s1 + d1, s1 - d1)));
        return std::min(box, turned) / 4;
    }

    // Whether node k, wholly inside the span and starting at low, may hold
    // a point farther than the best so far, or as far and before it. The
    // estimate settles it unless it lies within 1e-9 of the best; then the
    // exact bound does.
    bool MayWin(std::size_t k, std::size_t low, double estimate) const {
        if (!found_) return true;
        if (estimate < mostEstimate_ * (1 - 1e-9)) return false;
        if (estimate > mostEstimate_ * (1 + 1e-9)) return true;
        return BoundsMayBeat(nodes_[k], low);
    }

    // An estimate to 24 bits, for the order of the visits only.
    static float Coarse(double estimate) { return static_cast<float>(estimate); }

    struct Piece {
        std::size_t Node, Low, High;
        double Estimate;
    };

    // The nodes wholly inside the span that together cover it.
    void Collect(std::size_t k, std::size_t low, std::size_t high) {
        if (high <= first_ + 1 || low >= last_ || !nodes_[k].Used) return;
        if (low > first_ && high <= last_) {
            pieces_.push_back({k, low, high, BoundEstimate(nodes_[k])});
            return;
        }
        const std::size_t middle = low + (high - low) / 2;
        Collect(2 * k, low, middle);
        Collect(2 * k + 1, middle, high);
    }

    // Node k covers the points [low, high); estimate is its bound's
    // estimate when it lies wholly inside the span.
    void Visit(std::size_t k, std::size_t low, std::size_t high, double estimate) {
        if (high <= first_ + 1 || low >= last_ || !nodes_[k].Used) return;
        const bool inside = low > first_ && high <= last_;
        if (inside && !MayWin(k, low, estimate)) return;
        if (high - low <= 8) {
            for (std::size_t i = std::max(low, first_ + 1); i < std::min(high, last_); ++i)
                if (i < path_.size()) Consider(i);
            return;
        }
        const std::size_t middle = low + (high - low) / 2;
        const std::size_t left = 2 * k, right = 2 * k + 1;
        const bool leftInside = low > first_ && middle <= last_, rightInside = middle > first_ && high <= last_;
        const double leftEstimate = leftInside && nodes_[left].Used ? BoundEstimate(nodes_[left]) : 0;
        const double rightEstimate = rightInside && nodes_[right].Used ? BoundEstimate(nodes_[right]) : 0;
        // The child that may hold the farther point first.
        if (rightInside && leftInside && Coarse(rightEstimate) > Coarse(leftEstimate)) {
            Visit(right, middle, high, rightEstimate);
            Visit(left, low, middle, leftEstimate);
        } else {
            Visit(left, low, middle, leftEstimate);
            Visit(right, middle, high, rightEstimate);
        }
    }

    const Path& path_;
    std::size_t leaves_ = 1;
    std::vector<Bounds> nodes_;
    std::size_t first_ = 0, last_ = 0;
    PathPoint a_, b_;
    bool found_ = false;
    std::size_t best_ = 0;
    SquaredDistance most_;
    double mostEstimate_ = 0;
    std::vector<Piece> pieces_;
};

}  // namespace

Path Simplified(const Path& path, const Decimal& eps) {
    const std::size_t n = path.size();
    if (n <= 2) return path;
    const Tolerance tolerance(eps);
    FarthestSearch search(path);
    std::vector<bool> kept(n, false);
    kept.front() = kept.back() = true;
    // A stack of spans instead of recursion: a path of 32767 points may nest
    // that deep.
    std::vector<std::pair<std::size_t, std::size_t>> spans{{0, n - 1}};
    while (!spans.empty()) {
        const auto [first, last] = spans.back();
        spans.pop_back();
        if (last - first < 2) continue;
        const auto [farthest, most] = search.Farthest(first, last);
        if (!tolerance.Exceeded(most)) continue;
        kept[farthest] = true;
        spans.push_back({farthest, last});
        spans.push_back({first, farthest});
    }
    Path out;
    for (std::size_t i = 0; i < n; ++i)
        if (kept[i]) out.push_back(path[i]);
    return out;
}

}  // namespace zeptra
