/*
 * Turns the fields of one Tiled object into points on the map. A reader fills a TiledObjectFields,
 * completes it from the template through TakeUnsetFrom, tests it with TiledNameFits, then hands it
 * with the summed offsets of its layers to PlaceTiledPolyline. Template text goes to the XML or
 * the JSON reader by its first character, not by its file name.
 */
#include "core/formats/TiledPlacement.h"

#include <cmath>
#include <numbers>

#include <nlohmann/json.hpp>

#include "core/formats/TiledJson.h"
#include "core/formats/TiledXml.h"

namespace zeptra {

namespace {

// A number as a message shows it: whole numbers without a fraction, others
// in the shortest digits that give the double back.
std::string NumberText(double value) {
    // The bound keeps the cast within long long: 12.0 gives "12", while 2.5 and 1e20 go to the
    // JSON writer.
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e15)
        return std::to_string(static_cast<long long>(value));
    return nlohmann::json(value).dump();
}

// (cos, sin) of a rotation by degrees; exact for multiples of 90.
std::pair<double, double> Turn(double degrees) {
    if (std::isfinite(degrees) && std::fmod(degrees, 90.0) == 0) {
        double quarter = std::fmod(degrees / 90.0, 4.0);
        // fmod keeps the sign of its dividend: -90 gives -1, which becomes 3 and so (0, -1); 450
        // gives 5, then 1, and so (0, 1).
        if (quarter < 0) quarter += 4;
        switch (static_cast<int>(quarter)) {
            case 1: return {0, 1};
            case 2: return {-1, 0};
            case 3: return {0, -1};
            default: return {1, 0};
        }
    }
    const double radians = degrees * std::numbers::pi / 180.0;
    return {std::cos(radians), std::sin(radians)};
}

}  // namespace

void TiledObjectFields::TakeUnsetFrom(const TiledObjectFields& templateObject) {
    if (!Name) Name = templateObject.Name;
    if (!X) X = templateObject.X;
    if (!Y) Y = templateObject.Y;
    if (!Rotation) Rotation = templateObject.Rotation;
    if (!Polyline) Polyline = templateObject.Polyline;
}

bool TiledNameFits(const std::optional<std::string>& objectName, const TiledObjectFields& object) {
    return !objectName || object.Name.value_or("") == *objectName;
}

std::string TiledNothingFoundWords(const std::optional<std::string>& objectName, bool namedWithoutPolyline) {
    if (!objectName) return "no polyline object";
    if (namedWithoutPolyline) return "the object named " + QuotedPiece(*objectName) + " has no polyline";
    return "no object named " + QuotedPiece(*objectName);
}

std::string TooDeepGroupsWords() { return "group layers nested deeper than " + std::to_string(MostTiledGroupDepth); }

bool LooksLikeXml(const std::string& text) {
    for (const char c : WithoutByteOrderMark(text)) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') continue;
        return c == '<';
    }
    // Empty or blank text is not XML, so TiledTemplateObject hands it to the JSON reader.
    return false;
}

TiledObjectFields TiledTemplateObject(const std::string& name, const std::string& text) {
    return LooksLikeXml(text) ? TemplateObjectFromTiledXml(name, text) : TemplateObjectFromTiled(name, text);
}

void PlaceTiledPolyline(const TiledObjectFields& object, double offsetX, double offsetY, PointCollector& points,
                        const TiledPointFault& fault) {
    if (!object.Polyline) return;
    const double x = offsetX + object.X.value_or(0);
    const double y = offsetY + object.Y.value_or(0);
    const auto [cosine, sine] = Turn(object.Rotation.value_or(0));
    const std::vector<TiledPoint>& polyline = *object.Polyline;
    for (std::size_t i = 0; i < polyline.size(); ++i) {
        // Tested before each point, so a polyline that exactly fills the store passes. No axis is
        // named, as the fault concerns the whole point.
        if (points.Full()) fault(i, nullptr, TooManyPointsMessage());
        const double px = polyline[i].X;
        const double py = polyline[i].Y;
        // With a quarter turn one product is 0 and the other +-p: the sum
        // is the exact x + p that the document states.
        const double ax = x + (px * cosine - py * sine);
        // The point (10, 0) of an object at (100, 50) turned by 90 gives ax 100 and ay 60.
        const double ay = y + (px * sine + py * cosine);
        const auto rx = RoundedCoordinate(ax);
        // fault must throw: were it to return, rx would be dereferenced empty below.
        if (!rx) fault(i, "x", OutsideRangeMessage(NumberText(ax)));
        const auto ry = RoundedCoordinate(ay);
        if (!ry) fault(i, "y", OutsideRangeMessage(NumberText(ay)));
        points.Append(*rx, *ry);
    }
}

}  // namespace zeptra
