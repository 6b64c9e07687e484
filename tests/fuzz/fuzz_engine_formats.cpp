// The engine formats' readers on arbitrary text: a Godot Curve2D resource,
// a Tiled template or map (with and without an object name, its template
// instances read from a fixed template). Whatever a reader accepts must
// come back unchanged through that format's writer and reader; whatever it
// refuses gets one line that names the file; the curves through a Godot
// curve's points come back too. The first byte chooses the
// reader; the rest of the input also becomes a C identifier, which must be
// one that C and C++ do not reserve.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "core/base/Errors.h"
#include "core/formats/CHeader.h"
#include "core/formats/GodotCurve.h"
#include "core/formats/PointFile.h"
#include "core/formats/TiledJson.h"
#include "core/paths/CatmullRom.h"
#include "core/paths/CurveFitting.h"
#include "core/paths/CurveSampling.h"

namespace {

void CheckMessage(const zeptra::Exception& error, const std::string& name) {
    const std::string& message = error.Message();
    const bool named = message.rfind(name + ": ", 0) == 0 || message.rfind("lap.tj: ", 0) == 0;
    if (!named || message.find('\n') != std::string::npos) std::abort();
}

std::string ReadTemplate(const std::string& name) {
    if (name != "lap.tj") throw zeptra::Exception("lap.tj: no other template here");
    return "{\"type\":\"template\",\"object\":{\"name\":\"lap\",\"polyline\":[{\"x\":1.5,\"y\":-2}]}}";
}

// The curves through what was read: Catmull-Rom keeps every point through
// Godot 4's layout, a fit starts and ends where the path does, and points
// sampled along the curve read are points or a one-line refusal.
void CheckCurves(const zeptra::PointStore& store, const std::string& text) {
    const std::string catmullRom = zeptra::CurveToGodot(zeptra::CatmullRomCurve(store), zeptra::GodotFormat::Godot4);
    if (zeptra::PointFileImage(zeptra::PointsFromGodotCurve("again.tres", catmullRom)) != zeptra::PointFileImage(store))
        std::abort();
    const zeptra::CurvePath fit = zeptra::FittedCurve(store, 1);
    if (store.Count() > 0 && (fit.Nodes.empty() || fit.Nodes.front().X != 256 * std::int64_t{store.Xs()[0]} ||
                              fit.Nodes.back().Y != 256 * std::int64_t{store.Ys()[store.Count() - 1]}))
        std::abort();
    zeptra::PointsFromGodotCurve("fit.tres", zeptra::CurveToGodot(fit, zeptra::GodotFormat::Godot3));
    // A few nodes only: sampling costs up to 8192 pieces a segment.
    const zeptra::GodotCurveContents contents = zeptra::CurveFromGodot("fuzz.tres", text);
    if (contents.Nodes.size() > 8) return;
    try {
        zeptra::SampledCurve(contents.Nodes, 3, "--curve sample:3");
    } catch (const zeptra::Exception& error) {
        if (error.Message().rfind("--curve sample:3: ", 0) != 0) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const int reader = data[0] % 3;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    if (!zeptra::IsUnreservedCName(zeptra::CIdentifierFrom(text))) std::abort();
    const std::string name = reader == 0 ? "fuzz.tres" : "fuzz.tmj";
    const std::optional<std::string> objectName = reader == 2 ? std::optional<std::string>("lap") : std::nullopt;
    std::string image;
    try {
        const zeptra::PointStore store = reader == 0 ? zeptra::PointsFromGodotCurve(name, text)
                                                     : zeptra::PointsFromTiled(name, text, objectName, ReadTemplate);
        if (store.Count() < 0) std::abort();
        image = zeptra::PointFileImage(store);
        // What was read is written and read back as the same points.
        const zeptra::PointStore again =
            reader == 0 ? zeptra::PointsFromGodotCurve("again.tres", zeptra::PointsToGodotCurve(store))
                        : zeptra::PointsFromTiled("again.tj", zeptra::PointsToTiledTemplate(store, "lap"), objectName);
        if (zeptra::PointFileImage(again) != image) std::abort();
        if (zeptra::PointsToCHeader(store, "p").empty()) std::abort();
        if (reader == 0) CheckCurves(store, text);
    } catch (const zeptra::Exception& error) {
        if (!image.empty()) std::abort();  // the writers' own output was refused
        CheckMessage(error, name);
    }
    return 0;
}
