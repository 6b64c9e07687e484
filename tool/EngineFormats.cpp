/*
 * Chooses the default name and the curve that the export writers use.
 */
#include "tool/EngineFormats.h"

#include "core/files/Paths.h"
#include "core/paths/CatmullRom.h"
#include "core/paths/CurveFitting.h"

namespace zeptool {

std::string PathBaseName(const std::string& input) {
    if (input == "-") return "path";
    std::string base = zeptra::NamePart(input);
    const std::size_t dot = base.rfind('.');
    // Only the last ending goes: "a.b.zep" gives "a.b". A leading dot is no ending, so ".zep"
    // stays whole.
    if (dot != std::string::npos && dot > 0) base.erase(dot);
    return base.empty() ? "path" : base;
}

zeptra::CurvePath ExportedCurve(const zeptra::PointStore& store, const ToolRequest& request) {
    if (!request.Curve) return zeptra::PolylineCurve(store);
    switch (request.Curve->Kind) {
        case CurveChoice::Kind::CatmullRom: return zeptra::CatmullRomCurve(store);
        case CurveChoice::Kind::Fit: return zeptra::FittedCurve(store, request.Curve->Value);
        // A sampling step has no meaning for export, so this ends at the polyline below.
        case CurveChoice::Kind::Sample: break;
    }
    return zeptra::PolylineCurve(store);
}

}  // namespace zeptool
