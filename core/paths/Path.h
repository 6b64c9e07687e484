#pragma once
#include <cstdint>
#include <vector>

#include "core/base/PointStore.h"

namespace zeptra {

// A path while zeptool works on it: any number of points, so that a result
// too long for the point file can be seen and refused instead of cut short.
// Coordinates are the point file's 16-bit values; an operation that could
// leave that range refuses instead of storing the point.
struct PathPoint {
    std::int32_t X = 0;
    std::int32_t Y = 0;
    friend bool operator==(const PathPoint&, const PathPoint&) = default;
};
using Path = std::vector<PathPoint>;

constexpr std::int32_t LowestCoordinate = -32768;
constexpr std::int32_t HighestCoordinate = 32767;

Path PathOf(const PointStore& store);
// The path as the point file holds it. Throws PathResultError (naming what,
// for example "--close" or "join") when it has more than PointStore::Capacity
// points.
PointStore StoreOf(const Path& path, const char* what);

}  // namespace zeptra
