#include "core/paths/PathOperations.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/paths/PathErrors.h"

namespace zeptra {

namespace {

constexpr std::size_t MostPoints = static_cast<std::size_t>(PointStore::Capacity);

[[noreturn]] void TooManyPoints(const std::string& what, const std::string& count) {
    throw PathResultError(what + ": the result has " + count + " points, more than 32767");
}

void RequireCount(const Path& path, const std::string& what) {
    if (path.size() > MostPoints) TooManyPoints(what, std::to_string(path.size()));
}

// Halves away from zero, as std::round does.
std::int32_t Rounded(double value) { return static_cast<std::int32_t>(std::round(value)); }

// sum / count rounded to the nearest integer, halves away from zero, in
// integers so that no mean lands on the wrong side of a half.
std::int32_t RoundedMean(std::int64_t sum, std::int64_t count) {
    std::int64_t quotient = sum / count;
    const std::int64_t remainder = sum % count;
    const std::int64_t twice = 2 * (remainder < 0 ? -remainder : remainder);
    if (twice >= count) quotient += sum < 0 ? -1 : 1;
    return static_cast<std::int32_t>(quotient);
}

// A squared distance held exactly as a fraction: 16-bit coordinates give
// numerators up to about 2^67 and denominators up to 2^33, so the cross
// products of a comparison need 128 bits.
__extension__ typedef __int128 Wide;
struct SquaredDistance {
    Wide Numerator = 0;
    std::int64_t Denominator = 1;
};

bool Farther(const SquaredDistance& a, const SquaredDistance& b) {
    return a.Numerator * b.Denominator > b.Numerator * a.Denominator;
}

// The squared distance from p to the segment a-b (to a when a == b).
SquaredDistance ToSegment(PathPoint p, PathPoint a, PathPoint b) {
    const std::int64_t abx = std::int64_t{b.X} - a.X, aby = std::int64_t{b.Y} - a.Y;
    const std::int64_t apx = std::int64_t{p.X} - a.X, apy = std::int64_t{p.Y} - a.Y;
    const std::int64_t along = apx * abx + apy * aby;
    const std::int64_t span = abx * abx + aby * aby;
    if (span == 0 || along <= 0) return {Wide{apx * apx + apy * apy}, 1};
    if (along >= span) {
        const std::int64_t bpx = std::int64_t{p.X} - b.X, bpy = std::int64_t{p.Y} - b.Y;
        return {Wide{bpx * bpx + bpy * bpy}, 1};
    }
    const Wide cross = Wide{abx} * apy - Wide{aby} * apx;
    return {cross * cross, span};
}

bool MoreThan(const SquaredDistance& d, long double eps) {
    return static_cast<long double>(d.Numerator) > eps * eps * static_cast<long double>(d.Denominator);
}

}  // namespace

Path Reversed(const Path& path) { return Path(path.rbegin(), path.rend()); }

Path Sliced(const Path& path, std::optional<std::int64_t> from, std::optional<std::int64_t> to) {
    const auto n = static_cast<std::int64_t>(path.size());
    auto clamp = [n](std::int64_t index) {
        if (index < 0) index = index < -n ? 0 : n + index;
        return std::min(index, n);
    };
    const std::int64_t first = from ? clamp(*from) : 0;
    const std::int64_t end = to ? clamp(*to) : n;
    if (first >= end) return {};
    return Path(path.begin() + first, path.begin() + end);
}

Path EveryNth(const Path& path, std::int64_t n) {
    Path out;
    const auto size = static_cast<std::int64_t>(path.size());
    std::int64_t i = 0;
    while (i < size) {
        out.push_back(path[static_cast<std::size_t>(i)]);
        i = n >= size - i ? size : i + n;
    }
    // The last index taken was the last multiple of n below size.
    if (size > 0 && (size - 1) % n != 0) out.push_back(path.back());
    return out;
}

Path Shifted(const Path& path, std::int64_t dx, std::int64_t dy, const std::string& what) {
    Path out;
    out.reserve(path.size());
    for (std::size_t i = 0; i < path.size(); ++i) {
        std::int64_t x = 0, y = 0;
        // Both sums are made, whichever overflows.
        const bool overflowX = __builtin_add_overflow(std::int64_t{path[i].X}, dx, &x);
        const bool overflowY = __builtin_add_overflow(std::int64_t{path[i].Y}, dy, &y);
        const bool overflow = overflowX || overflowY;
        if (overflow || x < LowestCoordinate || x > HighestCoordinate || y < LowestCoordinate || y > HighestCoordinate)
            throw PathResultError(what + " moves point " + std::to_string(i) + " (" + std::to_string(path[i].X) + ", " +
                                  std::to_string(path[i].Y) + ") outside -32768..32767");
        out.push_back({static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)});
    }
    return out;
}

Path WithoutRepeats(const Path& path) {
    Path out;
    out.reserve(path.size());
    for (std::size_t i = 0; i < path.size(); ++i)
        if (i == 0 || !(path[i] == path[i - 1])) out.push_back(path[i]);
    return out;
}

Path Simplified(const Path& path, double eps) {
    const std::size_t n = path.size();
    if (n <= 2) return path;
    std::vector<bool> kept(n, false);
    kept.front() = kept.back() = true;
    // A stack of spans instead of recursion: a path of 32767 points may nest
    // that deep.
    std::vector<std::pair<std::size_t, std::size_t>> spans{{0, n - 1}};
    while (!spans.empty()) {
        const auto [first, last] = spans.back();
        spans.pop_back();
        if (last - first < 2) continue;
        std::size_t farthest = first + 1;
        SquaredDistance most = ToSegment(path[farthest], path[first], path[last]);
        for (std::size_t i = first + 2; i < last; ++i) {
            const SquaredDistance d = ToSegment(path[i], path[first], path[last]);
            if (Farther(d, most)) {
                most = d;
                farthest = i;
            }
        }
        if (!MoreThan(most, eps)) continue;
        kept[farthest] = true;
        spans.push_back({farthest, last});
        spans.push_back({first, farthest});
    }
    Path out;
    for (std::size_t i = 0; i < n; ++i)
        if (kept[i]) out.push_back(path[i]);
    return out;
}

Path Resampled(const Path& path, double step, const std::string& what) {
    if (path.empty()) return {};
    // The straight steps of nonzero length, each with the length along the
    // path at which it starts.
    struct Segment {
        PathPoint From, To;
        double Start, Length;
    };
    std::vector<Segment> segments;
    double total = 0;
    for (std::size_t i = 1; i < path.size(); ++i) {
        const double length = std::hypot(double(path[i].X) - path[i - 1].X, double(path[i].Y) - path[i - 1].Y);
        if (length == 0) continue;
        segments.push_back({path[i - 1], path[i], total, length});
        total += length;
    }
    // Counted before anything is built, so that a tiny step cannot ask for
    // millions of points.
    const double multiples = std::floor(total / step);
    if (multiples + 1 > static_cast<double>(MostPoints)) {
        if (multiples < 1e15) TooManyPoints(what, std::to_string(static_cast<std::int64_t>(multiples) + 1));
        throw PathResultError(what + ": the result would have far more than 32767 points");
    }
    Path out{path.front()};
    std::size_t s = 0;
    for (std::int64_t k = 1;; ++k) {
        const double at = static_cast<double>(k) * step;
        if (!(at <= total)) break;
        while (s + 1 < segments.size() && at > segments[s + 1].Start) ++s;
        const Segment& g = segments[s];
        // offset * dx / length rather than a fraction t times dx: along an
        // axis the point is then exact, and a half lands on the half.
        const double offset = std::min(g.Length, at - g.Start);
        out.push_back({Rounded(g.From.X + offset * (double(g.To.X) - g.From.X) / g.Length),
                       Rounded(g.From.Y + offset * (double(g.To.Y) - g.From.Y) / g.Length)});
    }
    if (!(out.back() == path.back())) out.push_back(path.back());
    RequireCount(out, what);
    return out;
}

Path Smoothed(const Path& path, std::int64_t n) {
    const std::size_t size = path.size();
    // Running sums: each mean in constant time, whatever n is.
    std::vector<std::int64_t> sumX(size + 1, 0), sumY(size + 1, 0);
    for (std::size_t i = 0; i < size; ++i) {
        sumX[i + 1] = sumX[i] + path[i].X;
        sumY[i + 1] = sumY[i] + path[i].Y;
    }
    Path out(size);
    for (std::size_t i = 0; i < size; ++i) {
        const auto reach = static_cast<std::int64_t>(std::min(i, size - 1 - i));
        const auto h = static_cast<std::size_t>(std::min(n, reach));
        const auto count = static_cast<std::int64_t>(2 * h + 1);
        out[i] = {RoundedMean(sumX[i + h + 1] - sumX[i - h], count), RoundedMean(sumY[i + h + 1] - sumY[i - h], count)};
    }
    return out;
}

Path Closed(const Path& path) {
    Path out = path;
    if (!out.empty() && !(out.back() == out.front())) out.push_back(out.front());
    return out;
}

Path Clipped(const Path& path, CanvasExtent picture) {
    Path out;
    for (const PathPoint& p : path)
        if (p.X >= 0 && p.X < picture.Width && p.Y >= 0 && p.Y < picture.Height) out.push_back(p);
    return out;
}

Path ApplyOperations(Path path, const std::vector<Operation>& operations, CanvasExtent picture) {
    for (const Operation& op : operations) {
        switch (op.Kind) {
            case OperationKind::Reverse: path = Reversed(path); break;
            case OperationKind::Slice: path = Sliced(path, op.From, op.To); break;
            case OperationKind::Every: path = EveryNth(path, op.N); break;
            case OperationKind::Shift: path = Shifted(path, op.Dx, op.Dy, op.Text); break;
            case OperationKind::DropRepeats: path = WithoutRepeats(path); break;
            case OperationKind::Simplify: path = Simplified(path, op.Distance); break;
            case OperationKind::Resample: path = Resampled(path, op.Distance, op.Text); break;
            case OperationKind::Smooth: path = Smoothed(path, op.N); break;
            case OperationKind::Close: path = Closed(path); break;
            case OperationKind::Clip: path = Clipped(path, picture); break;
        }
        RequireCount(path, op.Text);
    }
    return path;
}

Path Joined(const std::vector<Path>& paths) {
    std::size_t total = 0;
    for (const Path& path : paths) total += path.size();
    if (total > MostPoints) TooManyPoints("join", std::to_string(total));
    Path out;
    out.reserve(total);
    for (const Path& path : paths) out.insert(out.end(), path.begin(), path.end());
    return out;
}

}  // namespace zeptra
