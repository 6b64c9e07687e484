#pragma once
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/formats/PointReading.h"

namespace zeptra {

// What Tiled's JSON and XML files share: an object as either format states
// it, how a template instance takes what it does not set from its
// template, and where the object's polyline lies on the map. The readers
// (TiledJson.h for JSON, TiledXml.h for XML) only turn their syntax into
// these fields.

struct TiledPoint {
    double X = 0;
    double Y = 0;
};

// The fields of a map or template object that place a path; an empty one
// is not set by the object.
struct TiledObjectFields {
    std::optional<std::string> Name;
    std::optional<double> X;
    std::optional<double> Y;
    std::optional<double> Rotation;  // degrees, clockwise
    std::optional<std::vector<TiledPoint>> Polyline;

    // What an instance sets overrides what its template holds.
    void TakeUnsetFrom(const TiledObjectFields& templateObject);
};

// The object of a template file, whichever format its text is in (a .tx
// or a .tj: a map of either format may name both). Throws FormatError.
TiledObjectFields TiledTemplateObject(const std::string& name, const std::string& text);

// Whether the text is XML (its first character, after a byte order mark
// and white space, is "<") rather than JSON.
bool LooksLikeXml(const std::string& text);

// Whether the object is the one a search asks for: any object, or the
// one named objectName.
bool TiledNameFits(const std::optional<std::string>& objectName, const TiledObjectFields& object);

// Why a search found nothing: "no polyline object", "no object named
// \"lap\"" or "the object named \"lap\" has no polyline".
std::string TiledNothingFoundWords(const std::optional<std::string>& objectName, bool namedWithoutPolyline);

// How deep group layers may nest: far beyond what a map made in Tiled
// holds, and shallow enough that reading a map costs neither deep
// recursion nor long paths in messages.
constexpr int MostTiledGroupDepth = 1000;

// "group layers nested deeper than 1000".
std::string TooDeepGroupsWords();

// Called with the index of the point and "x" or "y" and the words of the
// fault; does not return.
using TiledPointFault = std::function<void(std::size_t index, const char* axis, const std::string& what)>;

// Appends the object's polyline as Tiled shows it on the map: turned
// clockwise by its rotation about its position, moved to its position plus
// the offsets of its layers, rounded to the nearest integer with halves
// away from zero. A rotation by a multiple of 90 degrees is applied
// exactly (no sine or cosine), so a point on a half stays on it; any other
// angle rounds the double-precision result. A coordinate outside the point
// file's range or a point past the store's capacity goes to fault.
void PlaceTiledPolyline(const TiledObjectFields& object, double offsetX, double offsetY, PointCollector& points,
                        const TiledPointFault& fault);

}  // namespace zeptra
