#include "tool/EngineFormats.h"

#include "core/base/Errors.h"
#include "core/formats/CHeader.h"
#include "core/formats/GodotCurve.h"
#include "core/formats/PointText.h"
#include "core/formats/TiledObject.h"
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

std::string EngineExportText(const zeptra::PointStore& store, const ToolRequest& request) {
    const std::string base = PathBaseName(request.File);
    switch (request.Format) {
        case Format::Godot: return zeptra::PointsToGodotCurve(store);
        case Format::Tiled: return zeptra::PointsToTiledTemplate(store, request.Name.value_or(base));
        case Format::C: return zeptra::PointsToCHeader(store, request.Name.value_or(zeptra::CIdentifierFrom(base)));
        default: return {};
    }
}

zeptra::PointStore ImportedPoints(const ToolRequest& request, const std::string& name, const std::string& text) {
    const auto readTemplate = [&](const std::string& templateName) {
        return ReadInput(TemplatePath(request.File, templateName));
    };
    try {
        switch (request.Format) {
            case Format::Csv: return zeptra::PointsFromCsv(name, text);
            case Format::Godot: return zeptra::PointsFromGodotCurve(name, text);
            case Format::Tiled: return zeptra::PointsFromTiled(name, text, request.Name, readTemplate);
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
