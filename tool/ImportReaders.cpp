/*
 * Reads the input of an import into a point store, through functions that fit the Read field of
 * the format table. CSV goes to its reader piece by piece, while the others load the whole text
 * first. Parsing runs inside Reading, which turns the core's exceptions into CommandError. Tiled
 * data can arrive through ReadTiledPoints or ReadJsonPoints, and both hand it to TiledPoints.
 */
#include "tool/ImportReaders.h"

#include "core/base/Errors.h"
#include "core/files/Paths.h"
#include "core/formats/GodotCurve.h"
#include "core/formats/PointText.h"
#include "core/formats/TiledJson.h"
#include "core/formats/TiledXml.h"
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
    // Recurses once only, as "./-" matches neither special case: a map from standard input gives
    // "./-", one in laps/ gives "laps/./-".
    if (templateName == "-") return TemplatePath(map, "./-");
    // The two parts are joined without a separator, so FolderPart has to keep the final slash:
    // "laps/" and "car.tj" give "laps/car.tj".
    return map == "-" ? templateName : zeptra::FolderPart(map) + templateName;
}

// The whole input, which must not be empty.
std::string WholeText(const ToolRequest& request) {
    std::string text = ReadInput(request.File);
    if (text.empty()) throw CommandError(ShownInputName(request.File) + ": the file is empty");
    return text;
}

// The core's readers throw a FormatError (a sampled curve a PathResultError):
// zeptool's line is its message.
template <typename Read>
auto Reading(Read read) -> decltype(read()) {
    try {
        return read();
    } catch (const CommandError&) {
        // Stands before the general handler so that a CommandError thrown inside the callback,
        // such as the one about --name in ReadJsonPoints, leaves unchanged.
        throw;
    } catch (const zeptra::Exception& error) {
        throw CommandError(error.Message());
    }
}

zeptra::PointStore TiledPoints(const ToolRequest& request, const std::string& name, const std::string& text) {
    // Holds request by reference, so it must not be kept beyond this call.
    const auto readTemplate = [&](const std::string& templateName) {
        return ReadInput(TemplatePath(request.File, templateName));
    };
    // The text decides between XML and JSON, not the file's ending, so one reader serves both
    // Tiled rows and standard input.
    return zeptra::LooksLikeXml(text) ? zeptra::PointsFromTiledXml(name, text, request.Name, readTemplate)
                                      : zeptra::PointsFromTiled(name, text, request.Name, readTemplate);
}

}  // namespace

zeptra::PointStore ReadCsvPoints(const ToolRequest& request, std::vector<std::string>&) {
    const std::string name = ShownInputName(request.File);
    zeptra::CsvPointReader reader(name);
    const std::size_t read =
        ReadInputInPieces(request.File, [&](std::string_view piece) { Reading([&] { reader.Take(piece); }); });
    // Tested before Finish, so that empty input gets the same message as in WholeText.
    if (read == 0) throw CommandError(name + ": the file is empty");
    return Reading([&] { return reader.Finish(); });
}

zeptra::PointStore ReadJsonPoints(const ToolRequest& request, std::vector<std::string>&) {
    const std::string text = WholeText(request);
    const std::string name = ShownInputName(request.File);
    return Reading([&] {
        // Comes before the --name test, because a name is valid for a Tiled map and refused only
        // for plain points.
        if (zeptra::IsTiledJson(text)) return TiledPoints(request, name, text);
        if (request.Name) throw CommandError(name + ": --name picks an object of a Tiled map, and this is no map");
        return zeptra::PointsFromJson(name, text);
    });
}

zeptra::PointStore ReadGodotPoints(const ToolRequest& request, std::vector<std::string>& warnings) {
    const std::string text = WholeText(request);
    const std::string name = ShownInputName(request.File);
    return Reading([&] {
        const zeptra::GodotCurveContents curve = zeptra::CurveFromGodot(name, text);
        // Value is used as the step without a look at Kind, so only a sample choice may reach this
        // point. Sampling follows the handles, so no warning about dropped ones is due.
        if (request.Curve) return zeptra::SampledCurve(curve.Nodes, request.Curve->Value, request.Curve->Text);
        if (curve.Handles > 0)
            warnings.push_back(name + ": " + std::to_string(curve.Handles) +
                               (curve.Handles == 1 ? " handle" : " handles") +
                               " dropped: the points are kept, not the curve between them (--curve sample:STEP "
                               "follows the curve)");
        return curve.Points;
    });
}

zeptra::PointStore ReadTiledPoints(const ToolRequest& request, std::vector<std::string>&) {
    const std::string text = WholeText(request);
    return Reading([&] { return TiledPoints(request, ShownInputName(request.File), text); });
}

}  // namespace zeptool
