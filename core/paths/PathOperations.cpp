/*
 * Edits paths of integer points: each edit reads one path and builds a new one, leaving its input
 * alone. ApplyOperations runs a list of edits in order, feeding each result into the next and
 * checking its point count, which is what Closed relies on when it adds a point. Joined stands
 * outside that list and checks its own total. Failures leave as PathResultError, so no partial
 * result is handed back.
 */
#include "core/paths/PathOperations.h"

#include <algorithm>
#include <string>

#include "core/paths/PathErrors.h"

namespace zeptra {

namespace {

constexpr std::size_t MostPoints = static_cast<std::size_t>(PointStore::Capacity);

void RequireCount(const Path& path, const std::string& what) {
    if (path.size() > MostPoints) throw TooManyPointsError(what, std::to_string(path.size()));
}

// sum / count rounded to the nearest integer, halves away from zero, in
// integers so that no mean lands on the wrong side of a half.
std::int32_t RoundedMean(std::int64_t sum, std::int64_t count) {
    // Division truncates toward zero and the remainder takes the sign of sum, so the correction
    // below moves away from zero. For -5 / 2 the quotient is -2 and the remainder -1; twice its
    // size reaches 2, giving -3. count must be above 0.
    std::int64_t quotient = sum / count;
    const std::int64_t remainder = sum % count;
    const std::int64_t twice = 2 * (remainder < 0 ? -remainder : remainder);
    if (twice >= count) quotient += sum < 0 ? -1 : 1;
    return static_cast<std::int32_t>(quotient);
}

}  // namespace

Path Reversed(const Path& path) { return Path(path.rbegin(), path.rend()); }

Path Sliced(const Path& path, std::optional<std::int64_t> from, std::optional<std::int64_t> to) {
    const auto n = static_cast<std::int64_t>(path.size());
    auto clamp = [n](std::int64_t index) {
        // With 5 points, -2 becomes 3, -9 becomes 0 and 9 is cut to 5 below.
        if (index < 0) index = index < -n ? 0 : n + index;
        return std::min(index, n);
    };
    const std::int64_t first = from ? clamp(*from) : 0;
    const std::int64_t end = to ? clamp(*to) : n;
    // Ends that meet or cross give an empty path; without this return the iterators below could
    // form a reversed range.
    if (first >= end) return {};
    return Path(path.begin() + first, path.begin() + end);
}

// n must be at least 1: with 0 the index would never advance. With 5 points and n = 3 the loop
// takes 0 and 3, and point 4 is added since 4 % 3 is not 0.
Path EveryNth(const Path& path, std::int64_t n) {
    Path out;
    const auto size = static_cast<std::int64_t>(path.size());
    std::int64_t i = 0;
    while (i < size) {
        out.push_back(path[static_cast<std::size_t>(i)]);
        // Comparing n with what is left before adding keeps i + n from overflowing for a huge n.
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
        // The overflow flag has to count by itself, because a wrapped sum can land back inside the
        // range.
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

// n must not be negative, since h is turned into an unsigned index.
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
        // The window shrinks evenly near the ends, so the first and last points stay put: 5 points
        // with n = 3 use h = 0, 1, 2, 1, 0.
        const auto reach = static_cast<std::int64_t>(std::min(i, size - 1 - i));
        const auto h = static_cast<std::size_t>(std::min(n, reach));
        const auto count = static_cast<std::int64_t>(2 * h + 1);
        // sumX[k] holds the first k points, so this difference covers exactly i - h to i + h.
        out[i] = {RoundedMean(sumX[i + h + 1] - sumX[i - h], count), RoundedMean(sumY[i + h + 1] - sumY[i - h], count)};
    }
    return out;
}

Path Closed(const Path& path) {
    Path out = path;
    if (!out.empty() && !(out.back() == out.front())) out.push_back(out.front());
    return out;
}

// Points on either side of a dropped run become neighbours; no point is added where the path
// crosses the edge.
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
        // Checked after each edit, so an overlong intermediate result is refused even if a later
        // edit would shorten it.
        RequireCount(path, op.Text);
    }
    return path;
}

Path Joined(const std::vector<Path>& paths) {
    std::size_t total = 0;
    for (const Path& path : paths) total += path.size();
    // Refused before any memory is reserved for the joined path.
    if (total > MostPoints) throw TooManyPointsError("join", std::to_string(total));
    Path out;
    out.reserve(total);
    for (const Path& path : paths) out.insert(out.end(), path.begin(), path.end());
    return out;
}

}  // namespace zeptra
