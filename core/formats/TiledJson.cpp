#include "core/formats/TiledJson.h"

#include <vector>

#include <nlohmann/json.hpp>

#include "core/base/ShownName.h"
#include "core/formats/FormatError.h"
#include "core/formats/JsonText.h"
#include "core/formats/PointReading.h"
#include "core/formats/TiledPlacement.h"

namespace zeptra {

namespace {

using nlohmann::json;

class TiledJsonReader {
public:
    TiledJsonReader(const std::string& name, const std::optional<std::string>& objectName,
                    const TiledTemplateReader& readTemplate)
        : name_(name), objectName_(objectName), readTemplate_(readTemplate) {}

    PointStore Read(const json& document) {
        if (!document.is_object()) Fail("", "the text is no JSON object");
        const std::string type = StringAt(document, "type", "");
        if (type == "template") {
            if (!document.contains("object") || !document["object"].is_object())
                Fail("", "the template holds no \"object\"");
            if (Candidate(document["object"], "object", 0, 0)) return points_.ToStore();
        } else {
            if (!document.contains("layers")) Fail("", "the map has no \"layers\"");
            if (Layers(document["layers"], "layers", 0, 0, 0)) return points_.ToStore();
        }
        Fail("", TiledNothingFoundWords(objectName_, namedWithoutPolyline_));
    }

private:
    bool Layers(const json& layers, const std::string& path, double offsetX, double offsetY, int depth) {
        if (!layers.is_array()) Fail(path, "expected an array");
        if (depth > MostTiledGroupDepth) Fail("", TooDeepGroupsWords());
        for (std::size_t i = 0; i < layers.size(); ++i) {
            const json& layer = layers[i];
            const std::string at = path + "[" + std::to_string(i) + "]";
            if (!layer.is_object()) Fail(at, "expected an object");
            const double x = offsetX + NumberAt(layer, "offsetx", at);
            const double y = offsetY + NumberAt(layer, "offsety", at);
            const std::string type = StringAt(layer, "type", at);
            if (type == "group" && layer.contains("layers")) {
                if (Layers(layer["layers"], at + ".layers", x, y, depth + 1)) return true;
            } else if (type == "objectgroup" && layer.contains("objects")) {
                const json& objects = layer["objects"];
                if (!objects.is_array()) Fail(at + ".objects", "expected an array");
                for (std::size_t j = 0; j < objects.size(); ++j)
                    if (Candidate(objects[j], at + ".objects[" + std::to_string(j) + "]", x, y)) return true;
            }
        }
        return false;
    }

    // Takes the object's points when it is the one asked for.
    bool Candidate(const json& given, const std::string& path, double offsetX, double offsetY) {
        // The polyline is read once the object is known to be the one asked
        // for: a fault in another object's polyline is none of this read's.
        TiledObjectFields object = Fields(given, path, false);
        if (given.contains("template")) {
            const std::string templateName = StringAt(given, "template", path);
            if (!readTemplate_)
                Fail(path + ".template", "the template " + QuotedPiece(templateName) + " is not read here");
            object.TakeUnsetFrom(TiledTemplateObject(ShownName(templateName), readTemplate_(templateName)));
        }
        if (!TiledNameFits(objectName_, object)) return false;
        if (given.contains("polyline")) object.Polyline = Polyline(given["polyline"], path + ".polyline");
        if (!object.Polyline) {
            if (objectName_) namedWithoutPolyline_ = true;
            return false;
        }
        const std::string at = path + ".polyline";
        PlaceTiledPolyline(object, offsetX, offsetY, points_,
                           [&](std::size_t i, const char* axis, const std::string& what) {
                               Fail(at + "[" + std::to_string(i) + "]" + (axis ? std::string(".") + axis : ""), what);
                           });
        return true;
    }

public:
    // The fields of a JSON object of a map or template.
    TiledObjectFields Fields(const json& object, const std::string& path, bool withPolyline = true) const {
        if (!object.is_object()) Fail(path, "expected an object");
        TiledObjectFields fields;
        if (object.contains("name")) fields.Name = StringAt(object, "name", path);
        if (object.contains("x")) fields.X = NumberAt(object, "x", path);
        if (object.contains("y")) fields.Y = NumberAt(object, "y", path);
        if (object.contains("rotation")) fields.Rotation = NumberAt(object, "rotation", path);
        if (withPolyline && object.contains("polyline"))
            fields.Polyline = Polyline(object["polyline"], path + ".polyline");
        return fields;
    }

private:
    std::vector<TiledPoint> Polyline(const json& polyline, const std::string& at) const {
        if (!polyline.is_array()) Fail(at, "expected an array");
        std::vector<TiledPoint> points;
        points.reserve(polyline.size());
        for (std::size_t i = 0; i < polyline.size(); ++i) {
            const std::string pointAt = at + "[" + std::to_string(i) + "]";
            const json& point = polyline[i];
            if (!point.is_object()) Fail(pointAt, "expected an object {\"x\":...,\"y\":...}");
            points.push_back({NumberAt(point, "x", pointAt), NumberAt(point, "y", pointAt)});
        }
        return points;
    }

    double NumberAt(const json& object, const char* key, const std::string& path) const {
        if (!object.contains(key)) return 0;
        const json& value = object[key];
        if (!value.is_number()) Fail(Member(path, key), "expected a number, found " + Kind(value));
        return value.get<double>();
    }

    std::string StringAt(const json& object, const char* key, const std::string& path) const {
        if (!object.contains(key)) return "";
        const json& value = object[key];
        if (!value.is_string()) Fail(Member(path, key), "expected a string, found " + Kind(value));
        return value.get<std::string>();
    }

    static std::string Member(const std::string& path, const char* key) {
        return path.empty() ? std::string(key) : path + "." + key;
    }

    static std::string Kind(const json& value) {
        if (value.is_string()) return "a string";
        if (value.is_object()) return "an object";
        if (value.is_array()) return "an array";
        return QuotedPiece(value.dump());
    }

    [[noreturn]] void Fail(const std::string& path, const std::string& what) const {
        throw FormatError(name_, path, what);
    }

    const std::string& name_;
    const std::optional<std::string>& objectName_;
    const TiledTemplateReader& readTemplate_;
    bool namedWithoutPolyline_ = false;
    PointCollector points_;
};

}  // namespace

std::string PointsToTiledTemplate(const PointStore& store, const std::string& objectName) {
    nlohmann::ordered_json polyline = nlohmann::ordered_json::array();
    for (std::int32_t i = 0; i < store.Count(); ++i) polyline.push_back({{"x", store.Xs()[i]}, {"y", store.Ys()[i]}});
    nlohmann::ordered_json object = {{"name", objectName},
                                     {"type", ""},
                                     {"x", 0},
                                     {"y", 0},
                                     {"width", 0},
                                     {"height", 0},
                                     {"rotation", 0},
                                     {"visible", true},
                                     {"polyline", std::move(polyline)}};
    const nlohmann::ordered_json document = {{"type", "template"}, {"object", std::move(object)}};
    // Replaced rather than thrown: a name that is no UTF-8 still gives a file.
    return document.dump(1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

bool IsTiledJson(const std::string& text) {
    const std::string_view body = WithoutByteOrderMark(text);
    const json document = json::parse(body.begin(), body.end(), nullptr, false);
    if (!document.is_object() || !document.contains("type") || !document["type"].is_string()) return false;
    const auto& type = document["type"].get_ref<const std::string&>();
    return type == "map" || type == "template";
}

TiledObjectFields TemplateObjectFromTiled(const std::string& name, const std::string& text) {
    const json document = ParseJsonText(name, text);
    if (!document.is_object() || !document.contains("object") || !document["object"].is_object())
        throw FormatError(name, "", "the template holds no \"object\"");
    return TiledJsonReader(name, std::nullopt, {}).Fields(document["object"], "object");
}

PointStore PointsFromTiled(const std::string& name, const std::string& text,
                           const std::optional<std::string>& objectName, const TiledTemplateReader& readTemplate) {
    return TiledJsonReader(name, objectName, readTemplate).Read(ParseJsonText(name, text));
}

}  // namespace zeptra
