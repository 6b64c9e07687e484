/*
 * Reads polylines out of Tiled's XML and writes a path as such a template. The reader parses the
 * whole text in its constructor; Layers then walks a map and offers objects to Candidate until one
 * is taken, while a template offers its single object directly. Candidate merges an instance with
 * its template, tests the name and has PlaceTiledPolyline append the points to points_, from which
 * the store is made. Faults leave as FormatError, with line and column where the place is known.
 */
#include "core/formats/TiledXml.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <sstream>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "core/formats/FormatError.h"
#include "core/formats/PointReading.h"

namespace zeptra {

namespace {

bool IsXmlSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsXmlSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsXmlSpace(text.back())) text.remove_suffix(1);
    return text;
}

// A finite number written in decimal ("-10.5", "1e+06"), as Tiled writes
// coordinates.
std::optional<double> DecimalNumber(std::string_view text) {
    text = Trimmed(text);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars also takes "inf" and "nan", hence the test for a finite value. An end short of
    // the text refuses "12px"; a leading "+" is refused as well.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// The length of the UTF-8 sequence at the start of text that encodes a
// character XML 1.0 allows, or 0.
std::size_t XmlCharacterLength(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char first = byte(0);
    if (first < 0x80) return first >= 0x20 || first == '\t' || first == '\n' || first == '\r' ? 1 : 0;
    std::size_t length = 0;
    std::uint32_t code = 0;
    if ((first & 0xE0) == 0xC0) {
        length = 2;
        code = first & 0x1F;
    } else if ((first & 0xF0) == 0xE0) {
        length = 3;
        code = first & 0x0F;
    } else if ((first & 0xF8) == 0xF0) {
        length = 4;
        code = first & 0x07;
    } else {
        return 0;
    }
    if (text.size() < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return 0;
        code = code << 6 | (byte(i) & 0x3F);
    }
    // Indexed by length: the smallest code that needs so many bytes. C0 80 decodes to 0, below
    // 0x80, and is refused as overlong.
    static constexpr std::uint32_t Least[] = {0, 0, 0x80, 0x800, 0x10000};
    const bool allowed = code >= Least[length] && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF) &&
                         code != 0xFFFE && code != 0xFFFF;
    return allowed ? length : 0;
}

// The text with every byte that starts no character XML allows replaced
// by U+FFFD.
std::string XmlSafeText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        const std::size_t length = XmlCharacterLength(text);
        if (length == 0) {
            out += "\xEF\xBF\xBD";
            // Only one byte goes, so that a good character after a broken lead byte survives: E2
            // 41 becomes U+FFFD and "A".
            text.remove_prefix(1);
        } else {
            out.append(text.substr(0, length));
            text.remove_prefix(length);
        }
    }
    return out;
}

// Meant for one read per object: points_ is not cleared, so a second ReadMapOrTemplate would
// append to the points of the first.
class TiledXmlReader {
public:
    TiledXmlReader(const std::string& name, const std::string& text, const std::optional<std::string>& objectName,
                   const TiledTemplateReader& readTemplate)
        : name_(name), text_(text), objectName_(objectName), readTemplate_(readTemplate) {
        const std::string_view body = WithoutByteOrderMark(text);
        // Offsets from pugixml count from the start of body; skipped_ brings them back to text_
        // for LineAndColumn.
        skipped_ = text.size() - body.size();
        const pugi::xml_parse_result parsed =
            document_.load_buffer(body.data(), body.size(), pugi::parse_default, pugi::encoding_utf8);
        if (!parsed) {
            std::string words = parsed.description();
            if (!words.empty()) words[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(words[0])));
            throw FormatError(name_, LineAndColumn(text_, skipped_ + static_cast<std::size_t>(parsed.offset)), words);
        }
    }

    PointStore ReadMapOrTemplate() {
        const pugi::xml_node root = document_.document_element();
        const std::string_view kind = root.name();
        if (kind == "template") {
            // A template's object lies in no layer, so its offsets are 0. objectName is still
            // compared, and a different name ends in the throw below.
            if (Candidate(TemplateObjectNode(root), 0, 0)) return points_.ToStore();
        } else if (kind == "map") {
            if (Layers(root)) return points_.ToStore();
        } else {
            Fail(root, "expected <map> or <template>, found <" + ShownName(kind) + ">");
        }
        throw FormatError(name_, "", TiledNothingFoundWords(objectName_, namedWithoutPolyline_));
    }

    // A "template" attribute on the object is not followed here, so XML templates do not chain.
    TiledObjectFields ReadTemplate() {
        const pugi::xml_node root = document_.document_element();
        if (std::string_view(root.name()) != "template")
            Fail(root, "expected <template>, found <" + ShownName(root.name()) + ">");
        const pugi::xml_node object = TemplateObjectNode(root);
        TiledObjectFields fields = Fields(object);
        fields.Polyline = Polyline(object);
        return fields;
    }

private:
    pugi::xml_node TemplateObjectNode(const pugi::xml_node& root) const {
        const pugi::xml_node object = root.child("object");
        if (!object) throw FormatError(name_, "", "the template holds no <object>");
        return object;
    }

    // The layers in document order, group layers entered where they stand,
    // walked without recursion.
    bool Layers(const pugi::xml_node& map) {
        struct Level {
            pugi::xml_node Next;
            double OffsetX, OffsetY;
        };
        // One level per open group, with the next sibling to visit and the offsets summed so far;
        // the map itself is the first level.
        std::vector<Level> levels{{map.first_child(), 0, 0}};
        while (!levels.empty()) {
            Level& level = levels.back();
            const pugi::xml_node layer = level.Next;
            if (!layer) {
                levels.pop_back();
                continue;
            }
            // Stored before a group is entered: push_back may move the levels and leave the
            // reference dangling, which is why x and y are also worked out before it.
            level.Next = layer.next_sibling();
            const std::string_view kind = layer.name();
            if (kind != "group" && kind != "objectgroup") continue;
            // Offsets add up on the way down: an object layer at 5 inside a group at 10 gives its
            // objects 15.
            const double x = level.OffsetX + Number(layer, "offsetx").value_or(0);
            const double y = level.OffsetY + Number(layer, "offsety").value_or(0);
            if (kind == "group") {
                // levels counts the map too, so the 1000th nested group is still entered and the
                // 1001st fails.
                if (levels.size() > static_cast<std::size_t>(MostTiledGroupDepth)) Fail(layer, TooDeepGroupsWords());
                levels.push_back({layer.first_child(), x, y});
                continue;
            }
            for (const pugi::xml_node& object : layer.children("object"))
                if (Candidate(object, x, y)) return true;
        }
        return false;
    }

    // Takes the object's points when it is the one asked for; its polyline
    // is read only then.
    bool Candidate(const pugi::xml_node& node, double offsetX, double offsetY) {
        // Read for each object met, so a malformed x, y or rotation fails the whole read even when
        // the object is not the one asked for.
        TiledObjectFields object = Fields(node);
        if (const pugi::xml_attribute templateName = node.attribute("template")) {
            const std::string named = templateName.value();
            if (!readTemplate_) Fail(node, "the template " + QuotedPiece(named) + " is not read here");
            // Comes before the name test, since an instance may take its name from the template.
            object.TakeUnsetFrom(TiledTemplateObject(ShownName(named), readTemplate_(named)));
        }
        if (!TiledNameFits(objectName_, object)) return false;
        // The instance's own polyline replaces the template's as a whole.
        if (auto own = Polyline(node)) object.Polyline = std::move(own);
        if (!object.Polyline) {
            // Remembered only for the message: the search goes on, as a later object may have the
            // same name and a polyline.
            if (objectName_) namedWithoutPolyline_ = true;
            return false;
        }
        const pugi::xml_node polyline = node.child("polyline");
        // A polyline taken from the template has no element in this document, so its faults point
        // at the instance.
        const pugi::xml_node at = polyline ? polyline : node;
        PlaceTiledPolyline(object, offsetX, offsetY, points_,
                           [&](std::size_t i, const char* axis, const std::string& what) {
                               Fail(at, "<polyline> point " + std::to_string(i + 1) +
                                            (axis ? std::string(", ") + axis : "") + ": " + what);
                           });
        return true;
    }

    TiledObjectFields Fields(const pugi::xml_node& object) const {
        TiledObjectFields fields;
        if (const pugi::xml_attribute name = object.attribute("name")) fields.Name = name.value();
        fields.X = Number(object, "x");
        fields.Y = Number(object, "y");
        fields.Rotation = Number(object, "rotation");
        return fields;
    }

    // The points of the object's <polyline points="x,y x,y ...">.
    std::optional<std::vector<TiledPoint>> Polyline(const pugi::xml_node& object) const {
        const pugi::xml_node polyline = object.child("polyline");
        if (!polyline) return std::nullopt;
        std::vector<TiledPoint> points;
        // A missing or empty attribute gives an empty list, not nullopt: the object still counts
        // as having a polyline and yields no points.
        std::string_view rest = polyline.attribute("points").value();
        while (true) {
            rest = Trimmed(rest);
            if (rest.empty()) break;
            std::size_t end = 0;
            while (end < rest.size() && !IsXmlSpace(rest[end])) ++end;
            const std::string_view pair = rest.substr(0, end);
            rest.remove_prefix(end);
            const std::size_t comma = pair.find(',');
            // The split at white space comes first, so "1, 2" fails: its first pair "1," has no y.
            // "1,2,3" fails too, as "2,3" is no number.
            const auto x = comma == std::string_view::npos ? std::nullopt : DecimalNumber(pair.substr(0, comma));
            const auto y = comma == std::string_view::npos ? std::nullopt : DecimalNumber(pair.substr(comma + 1));
            if (!x || !y)
                Fail(polyline, "<polyline> point " + std::to_string(points.size() + 1) + ": expected X,Y, found " +
                                   QuotedPiece(pair));
            points.push_back({*x, *y});
        }
        return points;
    }

    // An absent attribute gives nothing, which is later filled from a template or taken as 0; one
    // that is present but unreadable throws.
    std::optional<double> Number(const pugi::xml_node& node, const char* attribute) const {
        const pugi::xml_attribute value = node.attribute(attribute);
        if (!value) return std::nullopt;
        const auto number = DecimalNumber(value.value());
        if (!number)
            Fail(node, "<" + ShownName(node.name()) + "> " + attribute + ": expected a number, found " +
                           QuotedPiece(value.value()));
        return number;
    }

    [[noreturn]] void Fail(const pugi::xml_node& node, const std::string& what) const {
        // The node's offset is that of its name, one past the "<".
        const std::ptrdiff_t offset = node.offset_debug();
        throw FormatError(
            name_, offset > 0 ? LineAndColumn(text_, skipped_ + static_cast<std::size_t>(offset) - 1) : "", what);
    }

    // References, not copies: the arguments must outlive the reader. The functions below create
    // and use it within one full expression, which keeps even their temporaries alive.
    const std::string& name_;
    const std::string& text_;
    const std::optional<std::string>& objectName_;
    const TiledTemplateReader& readTemplate_;
    std::size_t skipped_ = 0;
    pugi::xml_document document_;
    bool namedWithoutPolyline_ = false;
    PointCollector points_;
};

}  // namespace

std::string PointsToTiledXmlTemplate(const PointStore& store, const std::string& objectName) {
    pugi::xml_document document;
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "UTF-8";
    pugi::xml_node object = document.append_child("template").append_child("object");
    // A zero byte is replaced as well, so c_str() carries the whole name.
    object.append_attribute("name") = XmlSafeText(objectName).c_str();
    std::string points;
    points.reserve(static_cast<std::size_t>(store.Count()) * 13);
    for (std::int32_t i = 0; i < store.Count(); ++i) {
        if (i > 0) points += ' ';
        points += std::to_string(store.Xs()[i]) + "," + std::to_string(store.Ys()[i]);
    }
    // An empty store writes an empty attribute, which Polyline reads back as a path of no points.
    object.append_child("polyline").append_attribute("points") = points.c_str();
    std::ostringstream out;
    document.save(out, " ", pugi::format_indent, pugi::encoding_utf8);
    return out.str();
}

PointStore PointsFromTiledXml(const std::string& name, const std::string& text,
                              const std::optional<std::string>& objectName, const TiledTemplateReader& readTemplate) {
    return TiledXmlReader(name, text, objectName, readTemplate).ReadMapOrTemplate();
}

TiledObjectFields TemplateObjectFromTiledXml(const std::string& name, const std::string& text) {
    return TiledXmlReader(name, text, std::nullopt, {}).ReadTemplate();
}

}  // namespace zeptra
