#pragma once
#include <functional>
#include <optional>
#include <string>

#include "core/base/PointStore.h"
#include "core/formats/TiledPlacement.h"

namespace zeptra {

// A path as the Tiled map editor keeps one: a polyline object. Written as an
// object template (JSON, ".tj") holding one object at (0, 0) whose polyline
// points are the path's points, so that an instance placed at (0, 0) lies
// on the recorded coordinates.
std::string PointsToTiledTemplate(const PointStore& store, const std::string& objectName);

// Whether the text is a Tiled JSON document ("type" "map" or "template" in
// its top object) rather than point text.
bool IsTiledJson(const std::string& text);

// Gives the text of the template a map's object names (as written in the
// map, "template": "path.tj"); throws when it cannot be read.
using TiledTemplateReader = std::function<std::string(const std::string& templateName)>;

// The points of a polyline object in a Tiled object template or JSON map:
// in a map the first polyline object of its object layers (group layers
// included, in their order), or the first one named objectName. The
// object's position, its rotation and the offsets of its layers are applied
// to the polyline's points, as Tiled shows them (TiledPlacement.h). A map
// object that is an instance of a template takes what it does not set
// itself from the template (a .tj or a .tx), read through readTemplate. A fault in the JSON, no such
// object, a value of the wrong kind, a coordinate outside the point file's
// range or more points than the store holds throws FormatError
// (FormatError.h) placed at "line L, column C" or the key path.
PointStore PointsFromTiled(const std::string& name, const std::string& text,
                           const std::optional<std::string>& objectName = std::nullopt,
                           const TiledTemplateReader& readTemplate = {});

// The object of a JSON template (.tj); throws FormatError.
TiledObjectFields TemplateObjectFromTiled(const std::string& name, const std::string& text);

}  // namespace zeptra
