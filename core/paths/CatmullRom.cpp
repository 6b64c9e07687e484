#include "core/paths/CatmullRom.h"

namespace zeptra {

CurvePath CatmullRomCurve(const PointStore& store) {
    const std::int32_t n = store.Count();
    const auto& xs = store.Xs();
    const auto& ys = store.Ys();
    const bool closed = n >= 3 && xs[0] == xs[n - 1] && ys[0] == ys[n - 1];
    CurvePath curve;
    curve.Scale = 6;
    curve.Nodes.reserve(static_cast<std::size_t>(n));
    for (std::int32_t i = 0; i < n; ++i) {
        // The neighbours; the first and the last point of a closed path are
        // one point, whose neighbours are the second and the last but one.
        const std::int32_t before = i > 0 ? i - 1 : closed ? n - 2 : 0;
        const std::int32_t after = i + 1 < n ? i + 1 : closed ? 1 : n - 1;
        CurveNode node;
        node.X = 6 * std::int64_t{xs[i]};
        node.Y = 6 * std::int64_t{ys[i]};
        // (P[i+1] - P[i-1]) / 6 in sixths is the difference itself.
        node.OutX = std::int64_t{xs[after]} - xs[before];
        node.OutY = std::int64_t{ys[after]} - ys[before];
        node.InX = -node.OutX;
        node.InY = -node.OutY;
        curve.Nodes.push_back(node);
    }
    return curve;
}

}  // namespace zeptra
