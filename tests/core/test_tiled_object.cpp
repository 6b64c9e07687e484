// Tiled's object templates and JSON maps: what export writes, every
// recording back unchanged, maps as Tiled lays them out (layers, groups,
// offsets, rotation, template instances), and a one-line message for
// everything else.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "PointLists.h"
#include "RowName.h"
#include "core/base/Errors.h"
#include "core/formats/TiledJson.h"
#include "core/formats/TiledXml.h"

namespace zeptra {
namespace {

using testing::FaultOf;
using testing::Points;
using testing::PointsOf;
using testing::PrintTo;
using testing::StoreOf;

// Checks the exported template text, the reading of templates and maps back into points, and the
// test that tells Tiled documents from other JSON. Most reading cases are rows of one table: MapOf
// wraps an object's JSON in a map, ReadTemplate serves referenced templates from memory, and
// FaultOf turns a raised error into text to compare. The tests after the table build their input
// in loops, for quarter turns and for the limit on points.
TEST(TiledObject, WritesATemplateOfOnePolylineObjectAtTheOrigin) {
    // The whole text is compared, so key order, the one-space indent and the final newline all
    // count. The object sits at 0,0, which lets the polyline carry the recorded coordinates
    // unchanged. The second point takes both ends of the coordinate range.
    EXPECT_EQ(PointsToTiledTemplate(StoreOf({{30, 31}, {-32768, 32767}}), "lap"),
              "{\n \"type\": \"template\",\n \"object\": {\n  \"name\": \"lap\",\n  \"type\": \"\",\n  \"x\": 0,\n"
              "  \"y\": 0,\n  \"width\": 0,\n  \"height\": 0,\n  \"rotation\": 0,\n  \"visible\": true,\n"
              "  \"polyline\": [\n   {\n    \"x\": 30,\n    \"y\": 31\n   },\n   {\n    \"x\": -32768,\n"
              "    \"y\": 32767\n   }\n  ]\n }\n}\n");
}

TEST(TiledObject, EveryRecordingComesBackUnchanged) {
    // Each recording goes through export and import in memory, with no object name and no template
    // reader passed. The label is printed on failure to tell which recording changed.
    for (const auto& [what, points] : testing::RoundTripRecordings())
        EXPECT_EQ(PointsOf(PointsFromTiled("path.tj", PointsToTiledTemplate(StoreOf(points), "path"))), points) << what;
}

TEST(TiledObject, TellsTiledDocumentsFromPointText) {
    EXPECT_TRUE(IsTiledJson("{\"type\":\"map\",\"layers\":[]}"));
    // A byte order mark in front is tolerated, and "type" need not be the first key.
    EXPECT_TRUE(IsTiledJson("\xEF\xBB\xBF{\"points\":[],\"type\":\"template\"}"));
    EXPECT_FALSE(IsTiledJson("{\"points\":[[1,2]]}"));
    // A type alone is not enough: only "map" and "template" documents are taken in these cases.
    EXPECT_FALSE(IsTiledJson("{\"type\":\"tileset\"}"));
    // The closing brace is missing. The answer must be false and not an exception, although the
    // type could already be read.
    EXPECT_FALSE(IsTiledJson("{\"type\":\"map\""));
}

// A map with one object layer holding these objects (JSON text each).
std::string MapOf(const std::string& objects, const std::string& layerExtra = "") {
    // The tile layer comes first on purpose: it makes the object layer layers[1], the index that
    // the expected messages quote. layerExtra is pasted in after the layer's name, so it must
    // bring its own leading comma, as in ,"offsetx":"3".
    return "{\"type\":\"map\",\"orientation\":\"orthogonal\",\"layers\":[{\"type\":\"tilelayer\",\"data\":[0]},"
           "{\"type\":\"objectgroup\",\"name\":\"paths\"" +
           layerExtra + ",\"objects\":[" + objects + "]}]}";
}

struct TiledCase {
    const char* name;
    std::string text;
    // Without a name the first object that has a polyline is read. With one, the object of that
    // name is read, and an instance without a name of its own is found by its template's name.
    std::optional<std::string> objectName;
    Points points;        // when it reads
    // Empty marks a row that must read. The points alone could not tell, since an empty polyline
    // is a valid path of no points.
    std::string message;  // when it does not
};

class TiledReadTest : public ::testing::TestWithParam<TiledCase> {};

// The templates the map rows refer to.
std::string ReadTemplate(const std::string& name) {
    static const std::map<std::string, std::string> templates = {
        {"lap.tj",
         "{\"type\":\"template\",\"object\":{\"name\":\"lap\",\"polyline\":[{\"x\":1,\"y\":2},{\"x\":3,\"y\":4}]}}"},
        {"broken.tj", "{\"type\":\"template\",\n\"object\":"},
        {"lap.tx",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<template>\n <object name=\"lap\">\n"
         "  <polyline points=\"1,2 3,4\"/>\n </object>\n</template>\n"},
        {"box.tj", "{\"type\":\"template\",\"object\":{\"name\":\"box\",\"width\":8,\"height\":8}}"}};
    const auto found = templates.find(name);
    // This message must reach the caller as it stands. The row for gone.tj expects it without
    // "in.tmj: " in front, because the fault lies in the template and not in the map.
    if (found == templates.end()) throw Exception(name + ": No such file or directory");
    return found->second;
}

TEST_P(TiledReadTest, ReadsThePointsOrNamesTheFault) {
    const TiledCase& c = GetParam();
    // The fault is empty when nothing was raised. A row that should fail but reads is therefore
    // caught by the comparison at the end.
    const std::string fault = FaultOf([&] {
        const Points read = PointsOf(PointsFromTiled("in.tmj", c.text, c.objectName, ReadTemplate));
        // Points are compared only for rows that must read. Otherwise a wrongly accepted text
        // would also report a mismatch against points the row never set.
        if (c.message.empty()) {
            EXPECT_EQ(read, c.points);
        }
    });
    EXPECT_EQ(fault, c.message);
}

// Has no polyline and stands ahead of the others in its maps, so the search for the first polyline
// has to step over it.
const std::string Box = "{\"id\":1,\"name\":\"box\",\"x\":5,\"y\":5,\"width\":10,\"height\":10}";
// The halves show that the position is added before rounding. For x, 100 - 10.5 = 89.5 gives 90,
// while rounding -10.5 first would give 89. For y, -50 + 2.5 = -47.5 gives -48.
const std::string Lap =
    "{\"id\":2,\"name\":\"lap\",\"x\":100,\"y\":-50,\"polyline\":[{\"x\":0,\"y\":0},{\"x\":-10.5,\"y\":2.5}]}";
// Has no x or y of its own, so its position counts as 0,0. Under the group and layer offsets its
// point becomes 1000 + 1 + 7 = 1008 and 2000 + 2 + 8 = 2010.
const std::string Back = "{\"id\":3,\"name\":\"back\",\"polyline\":[{\"x\":7,\"y\":8}]}";

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    TiledObject, TiledReadTest,
    ::testing::Values(
        TiledCase{"first polyline, position added, halves away from zero", MapOf(Box + "," + Lap + "," + Back),
                  std::nullopt, {{100, -50}, {90, -48}}, ""},
        TiledCase{"named object", MapOf(Box + "," + Lap + "," + Back), "back", {{7, 8}}, ""},
        TiledCase{"layer offsets, group layers included",
                  "{\"type\":\"map\",\"layers\":[{\"type\":\"group\",\"offsetx\":1000,\"offsety\":2000,\"layers\":["
                  "{\"type\":\"objectgroup\",\"offsetx\":1,\"offsety\":2,\"objects\":[" + Back + "]}]}]}",
                  std::nullopt, {{1008, 2010}}, ""},
        TiledCase{"rotation clockwise about the position",
                  MapOf("{\"x\":10,\"y\":10,\"rotation\":90,\"polyline\":[{\"x\":0,\"y\":0},{\"x\":5,\"y\":0},"
                        "{\"x\":0,\"y\":5}]}"),
                  std::nullopt, {{10, 10}, {10, 15}, {5, 10}}, ""},
        TiledCase{"template instance, its own position",
                  MapOf("{\"id\":4,\"template\":\"lap.tj\",\"x\":10,\"y\":20}"), std::nullopt, {{11, 22}, {13, 24}}, ""},
        TiledCase{"template instance of an XML template (.tx)",
                  MapOf("{\"id\":4,\"template\":\"lap.tx\",\"x\":10,\"y\":20}"), std::nullopt, {{11, 22}, {13, 24}}, ""},
        TiledCase{"flipped in Tiled's editor: rotation 180, a half on x",
                  MapOf("{\"x\":139,\"y\":20,\"rotation\":180,\"polyline\":[{\"x\":69.5,\"y\":10}]}"),
                  std::nullopt, {{70, 10}}, ""},
        TiledCase{"any other angle: the rounded double result",
                  MapOf("{\"rotation\":45,\"polyline\":[{\"x\":10,\"y\":0},{\"x\":0,\"y\":10}]}"),
                  std::nullopt, {{7, 7}, {-7, 7}}, ""},
        TiledCase{"template instance found by the template's name",
                  MapOf(Back + ",{\"id\":4,\"template\":\"lap.tj\"}"), "lap", {{1, 2}, {3, 4}}, ""},
        TiledCase{"instance's own polyline wins",
                  MapOf("{\"template\":\"lap.tj\",\"polyline\":[{\"x\":-1,\"y\":-1}]}"), std::nullopt, {{-1, -1}}, ""},
        TiledCase{"an empty polyline is a path of no points", MapOf("{\"polyline\":[]}"), std::nullopt, {}, ""},
        TiledCase{"a template file", "{\"type\":\"template\",\"object\":{\"name\":\"t\",\"polyline\":[{\"x\":1,\"y\":1}]}}",
                  std::nullopt, {{1, 1}}, ""},
        TiledCase{"the extremes after rounding",
                  MapOf("{\"x\":-0.4,\"polyline\":[{\"x\":-32768,\"y\":32767.49},{\"x\":32767.3,\"y\":-32768.49}]}"),
                  std::nullopt, {{-32768, 32767}, {32767, -32768}}, ""},
        TiledCase{"no polyline object", MapOf(Box), std::nullopt, {}, "in.tmj: no polyline object"},
        TiledCase{"no such name", MapOf(Lap), "ghost", {}, "in.tmj: no object named \"ghost\""},
        TiledCase{"named object without polyline", MapOf(Box + "," + Lap), "box", {},
                  "in.tmj: the object named \"box\" has no polyline"},
        TiledCase{"template without polyline", MapOf("{\"template\":\"box.tj\"}"), std::nullopt, {},
                  "in.tmj: no polyline object"},
        TiledCase{"template that cannot be read", MapOf("{\"template\":\"gone.tj\"}"), std::nullopt, {},
                  "gone.tj: No such file or directory"},
        TiledCase{"malformed template", MapOf("{\"template\":\"broken.tj\"}"), std::nullopt, {},
                  "broken.tj: line 2, column 10: syntax error while parsing value - unexpected end of input; expected "
                  "'[', '{', or a literal"},
        TiledCase{"x too large after the position", MapOf("{\"x\":1,\"polyline\":[{\"x\":0,\"y\":0},{\"x\":32767,\"y\":0}]}"),
                  std::nullopt, {}, "in.tmj: layers[1].objects[0].polyline[1].x: 32768 is outside -32768..32767"},
        TiledCase{"y too small as a real", MapOf("{\"polyline\":[{\"x\":0,\"y\":-32768.5}]}"), std::nullopt, {},
                  "in.tmj: layers[1].objects[0].polyline[0].y: -32768.5 is outside -32768..32767"},
        TiledCase{"coordinate as a string", MapOf("{\"polyline\":[{\"x\":\"1\",\"y\":0}]}"), std::nullopt, {},
                  "in.tmj: layers[1].objects[0].polyline[0].x: expected a number, found a string"},
        TiledCase{"point as an array", MapOf("{\"polyline\":[[1,2]]}"), std::nullopt, {},
                  "in.tmj: layers[1].objects[0].polyline[0]: expected an object {\"x\":...,\"y\":...}"},
        TiledCase{"polyline as an object", MapOf("{\"polyline\":{}}"), std::nullopt, {},
                  "in.tmj: layers[1].objects[0].polyline: expected an array"},
        TiledCase{"offset as a string", MapOf(Lap, ",\"offsetx\":\"3\""), std::nullopt, {},
                  "in.tmj: layers[1].offsetx: expected a number, found a string"},
        TiledCase{"no layers", "{\"type\":\"map\"}", std::nullopt, {}, "in.tmj: the map has no \"layers\""},
        TiledCase{"template without object", "{\"type\":\"template\"}", std::nullopt, {},
                  "in.tmj: the template holds no \"object\""},
        TiledCase{"no JSON object", "[1]", std::nullopt, {}, "in.tmj: the text is no JSON object"},
        TiledCase{"malformed JSON", "{\"type\":\"map\",\n\"layers\":[}", std::nullopt, {},
                  "in.tmj: line 2, column 11: syntax error while parsing value - unexpected '}'; expected '[', '{', "
                  "or a literal"},
        TiledCase{"number beyond a double", "{\"type\":\"map\",\"layers\":[],\"x\":1e400}", std::nullopt, {},
                  "in.tmj: number overflow parsing '1e400'"}),
    testing::ByRowName());
// clang-format on

// Half-pixel points turned by whole quarters stay on their halves and
// round away from zero, in JSON and XML maps alike, whatever multiple of
// 90 states the turn. The expected points are integer arithmetic.
TEST(TiledObject, QuarterTurnsAreExact) {
    // Takes twice the coordinate, to stay in integers. Division truncates toward zero, so 5 (2.5)
    // gives 6 / 2 = 3, -5 gives -(6 / 2) = -3, and the whole number 4 gives 5 / 2 = 2.
    const auto roundHalf = [](int twice) { return twice >= 0 ? (twice + 1) / 2 : -((1 - twice) / 2); };
    // 450 and -90 must act as one and three quarters, and 360 as no turn. A plain sine and cosine
    // in doubles leaves tiny remainders at such angles, enough to push a half to the wrong side
    // when rounding.
    for (const int degrees : {90, 180, 270, -90, 450, 0, 360}) {
        std::string json;
        std::string xml;
        Points expected;
        // a and b count half pixels, so each runs from -3.0 to 3.0. The 13 * 13 = 169 points go
        // into one polyline per angle, in the same order in all three lists.
        for (int a = -6; a <= 6; ++a) {
            for (int b = -6; b <= 6; ++b) {
                // (a/2, b/2) turned clockwise (y down) by quarters.
                int ta = a, tb = b;
                // The remainder of a negative number is negative in C++, hence the added 4: -90
                // gives -1, then 3 quarters. 450 gives 5, then 1.
                for (int q = ((degrees / 90) % 4 + 4) % 4; q > 0; --q) {
                    // One quarter takes (x, y) to (-y, x), so (5, 0) becomes (0, 5), which is
                    // clockwise with y pointing down. The new x is held aside because y is
                    // overwritten before x is set.
                    const int turned = -tb;
                    tb = ta;
                    ta = turned;
                }
                expected.emplace_back(roundHalf(ta), roundHalf(tb));
                // Halves are exact both in a double and in the six decimals that to_string prints,
                // so the input brings in no error of its own.
                const std::string x = std::to_string(a / 2.0), y = std::to_string(b / 2.0);
                json += std::string(json.empty() ? "" : ",") + "{\"x\":" + x + ",\"y\":" + y + "}";
                // XML separates points by blanks where JSON uses commas. The empty check keeps a
                // separator from standing before the first point.
                xml += std::string(xml.empty() ? "" : " ") + x + "," + y;
            }
        }
        const std::string turn = std::to_string(degrees);
        // The object has no position, so the turn is about 0,0, as in the integer arithmetic
        // above.
        EXPECT_EQ(PointsOf(PointsFromTiled("in.tmj", MapOf("{\"rotation\":" + turn + ",\"polyline\":[" + json + "]}"))),
                  expected)
            << degrees << " degrees, JSON";
        EXPECT_EQ(PointsOf(PointsFromTiledXml("in.tmx", "<map><objectgroup><object rotation=\"" + turn +
                                                            "\"><polyline points=\"" + xml +
                                                            "\"/></object></objectgroup></map>")),
                  expected)
            << degrees << " degrees, XML";
    }
}

// One point more than a recording holds is refused where it stands.
TEST(TiledObject, MorePointsThanARecordingHoldsAreRefused) {
    std::string points;
    // The loop runs up to and including Capacity, which makes one point too many. All points have
    // the same small coordinates, so only their number can be at fault.
    for (int i = 0; i <= PointStore::Capacity; ++i) points += i ? ",{\"x\":1,\"y\":2}" : "{\"x\":1,\"y\":2}";
    // Indices in the message count from 0, so polyline[32767] is the 32768th point, the first that
    // no longer fits.
    EXPECT_EQ(FaultOf([&] { PointsFromTiled("big.tmj", MapOf("{\"polyline\":[" + points + "]}")); }),
              "big.tmj: layers[1].objects[0].polyline[32767]: more than 32767 points");
}

}  // namespace
}  // namespace zeptra
