/*
 * Copies recorded points into whole-number curve nodes, and converts single nodes to pixel
 * doubles.
 */
#include "core/base/CurvePath.h"

namespace zeptra {

CurvePath PolylineCurve(const PointStore& store) {
    // Scale stays at its default 1, so the stored coordinates go in unscaled.
    CurvePath curve;
    curve.Nodes.reserve(static_cast<std::size_t>(store.Count()));
    for (std::int32_t i = 0; i < store.Count(); ++i) {
        CurveNode node;
        node.X = store.Xs()[i];
        node.Y = store.Ys()[i];
        curve.Nodes.push_back(node);
    }
    return curve;
}

RealCurveNode InPixels(const CurveNode& node, std::int64_t scale) {
    const double s = static_cast<double>(scale);
    // Dividing as doubles keeps the fraction: with scale 6, an OutX of 3 gives 0.5, not 0.
    const auto at = [&](std::int64_t v) { return static_cast<double>(v) / s; };
    return {at(node.X), at(node.Y), at(node.InX), at(node.InY), at(node.OutX), at(node.OutY)};
}

}  // namespace zeptra
