#pragma once
#include <optional>
#include <string>

#include "core/base/PointStore.h"
#include "core/formats/TiledJson.h"
#include "core/formats/TiledPlacement.h"

namespace zeptra {

// Tiled's XML files, read and written with pugixml: maps (.tmx) and object
// templates (.tx), Tiled's default formats. They hold what the JSON files
// (TiledJson.h) hold, and are read by the same rules.

// A template (.tx) of one polyline object named objectName whose points are
// the path's points: an instance placed at (0, 0) lies on the recorded
// coordinates. The same store and name give the same bytes. A name that is
// no UTF-8, or holds characters XML cannot carry, has them replaced by
// U+FFFD so that the file stays one Tiled reads.
std::string PointsToTiledXmlTemplate(const PointStore& store, const std::string& objectName);

// The points of a polyline object of a .tmx map or a .tx template, found,
// placed and rounded as PointsFromTiled does for JSON: in a map the first
// polyline object of its object layers (group layers included, in their
// order), or the first one named objectName; layer offsets, the object's
// position and rotation applied; a template instance completed from its
// template (.tx or .tj) read through readTemplate. A fault in the XML, no
// such object, a value that is no number, a coordinate outside the point
// file's range or more points than the store holds throws FormatError
// (FormatError.h) placed at "line L, column C" of the element.
PointStore PointsFromTiledXml(const std::string& name, const std::string& text,
                              const std::optional<std::string>& objectName = std::nullopt,
                              const TiledTemplateReader& readTemplate = {});

// The object of an XML template (.tx); throws FormatError.
TiledObjectFields TemplateObjectFromTiledXml(const std::string& name, const std::string& text);

}  // namespace zeptra
