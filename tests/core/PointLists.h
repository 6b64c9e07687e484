#pragma once
// Points as plain lists for the format tests: a store made of a list, the
// list a store holds, and the recordings the round trips use.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/base/Errors.h"
#include "core/base/PointStore.h"

namespace zeptra::testing {

using Points = std::vector<std::pair<std::int32_t, std::int32_t>>;

inline PointStore StoreOf(const Points& points) {
    PointStore store;
    for (const auto& [x, y] : points) store.Append(x, y);
    return store;
}

inline Points PointsOf(const PointStore& store) {
    Points points;
    for (int i = 0; i < store.Count(); ++i) points.emplace_back(store.Xs()[i], store.Ys()[i]);
    return points;
}

// As many points as a recording holds, scattered over the whole 16-bit
// range, both ends included.
inline Points FullRecording() {
    Points points;
    for (std::int64_t i = 0; i < PointStore::Capacity; ++i)
        points.emplace_back(static_cast<int>((i * 7919) % 65536 - 32768),
                            static_cast<int>(32767 - (i * 104729) % 65536));
    points[1] = {32767, -32768};
    return points;
}

// The recordings every writer and reader pair must carry unchanged.
inline std::vector<std::pair<std::string, Points>> RoundTripRecordings() {
    return {{"no points", {}},
            {"one point", {{30, 31}}},
            {"extremes", {{-32768, 32767}, {32767, -32768}, {0, 0}, {-1, -1}, {-32768, -32768}}},
            {"a full recording", FullRecording()}};
}

// The message a reader throws, or "" when it reads without complaint.
template <typename Read>
std::string FaultOf(Read read) {
    try {
        read();
    } catch (const Exception& error) {
        return error.Message();
    }
    return "";
}

}  // namespace zeptra::testing
