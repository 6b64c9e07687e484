#include "tool/EngineFormats.h"

#include "core/base/Errors.h"
#include "core/formats/CHeader.h"
#include "core/formats/GodotCurve.h"
#include "core/formats/PointText.h"
#include "core/formats/TiledObject.h"
#include "core/formats/TiledXml.h"
#include "core/paths/CatmullRom.h"
#include "core/paths/CurveFitting.h"
#include "core/paths/CurveSampling.h"
#include "tool/ToolErrors.h"
#include "tool/ToolInput.h"

namespace zeptool {

namespace {

// A template named in a map is found as Tiled finds it: relative to the
// map's folder (the working folder for a map from standard input).
// A template named "-" is a file of that name, never standard input.
std::string TemplatePath(const std::string& map, const std::string& templateName) {
    if (!templateName.empty() && templateName[0] == '/') return templateName;
    if (templateName == "-") return TemplatePath(map, "./-");
    const std::size_t slash = map == "-" ? std::string::npos : map.rfind('/');
    return slash == std::string::npos ? templateName : map.substr(0, slash + 1) + templateName;
}

}  // namespace

std::string PathBaseName(const std::string& input) {
    if (input == "-") return "path";
    const std::size_t slash = input.rfind('/');
    std::string base = slash == std::string::npos ? input : input.substr(slash + 1);
    const std::size_t dot = base.rfind('.');
    if (dot != std::string::npos && dot > 0) base.erase(dot);
    return base.empty() ? "path" : base;
}

zeptra::CurvePath ExportedCurve(const zeptra::PointStore& store, const ToolRequest& request) {
    if (!request.Curve) return zeptra::PolylineCurve(store);
    switch (request.Curve->Kind) {
        case CurveChoice::Kind::CatmullRom: return zeptra::CatmullRomCurve(store);
        case CurveChoice::Kind::Fit: return zeptra::FittedCurve(store, request.Curve->Value);
        case CurveChoice::Kind::Sample: break;
    }
    return zeptra::PolylineCurve(store);
}

std::string EngineExportText(const zeptra::PointStore& store, const ToolRequest& request) {
    const std::string base = PathBaseName(request.File);
    switch (request.Format) {
        case Format::Godot: return zeptra::CurveToGodot(ExportedCurve(store, request), zeptra::GodotFormat::Godot3);
        case Format::Godot4: return zeptra::CurveToGodot(ExportedCurve(store, request), zeptra::GodotFormat::Godot4);
        case Format::Tiled: return zeptra::PointsToTiledTemplate(store, request.Name.value_or(base));
        case Format::TiledXml: return zeptra::PointsToTiledXmlTemplate(store, request.Name.value_or(base));
        case Format::C:
            return zeptra::PointsToCHeader(store, request.Name.value_or(zeptra::CIdentifierFrom(base)),
                                           request.PictureOrigin);
        default: return {};
    }
}

namespace {

// A Godot curve: its points, or points along it for --curve sample:STEP.
zeptra::PointStore GodotPoints(const ToolRequest& request, const std::string& name, const std::string& text,
                               std::vector<std::string>& warnings) {
    const zeptra::GodotCurveContents curve = zeptra::CurveFromGodot(name, text);
    if (request.Curve) return zeptra::SampledCurve(curve.Nodes, request.Curve->Value, request.Curve->Text);
    if (curve.Handles > 0)
        warnings.push_back(name + ": " + std::to_string(curve.Handles) + (curve.Handles == 1 ? " handle" : " handles") +
                           " dropped: the points are kept, not the curve between them (--curve sample:STEP "
                           "follows the curve)");
    return curve.Points;
}

}  // namespace

zeptra::PointStore ImportedPoints(const ToolRequest& request, const std::string& name, const std::string& text,
                                  std::vector<std::string>& warnings) {
    const auto readTemplate = [&](const std::string& templateName) {
        return ReadInput(TemplatePath(request.File, templateName));
    };
    try {
        switch (request.Format) {
            case Format::Csv: return zeptra::PointsFromCsv(name, text);
            case Format::Godot: return GodotPoints(request, name, text, warnings);
            // Either format of Tiled's, whichever the text is, as a map may
            // name templates of both.
            case Format::Tiled:
            case Format::TiledXml:
                return zeptra::LooksLikeXml(text) ? zeptra::PointsFromTiledXml(name, text, request.Name, readTemplate)
                                                  : zeptra::PointsFromTiled(name, text, request.Name, readTemplate);
            default: break;
        }
        if (zeptra::IsTiledJson(text)) return zeptra::PointsFromTiled(name, text, request.Name, readTemplate);
        if (request.Name) throw CommandError(name + ": --name picks an object of a Tiled map, and this is no map");
        return zeptra::PointsFromJson(name, text);
    } catch (const CommandError&) {
        throw;
    } catch (const zeptra::Exception& error) {
        throw CommandError(error.Message());
    }
}

}  // namespace zeptool
