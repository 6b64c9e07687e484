// Tiled's XML maps (.tmx) and templates (.tx): the template export writes,
// every recording back unchanged, maps as Tiled lays them out (layers,
// groups, offsets, rotation, template instances of either format) and a
// one-line message with the line and column for everything else.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "PointLists.h"
#include "RowName.h"
#include "core/base/Errors.h"
#include "core/formats/TiledXml.h"

namespace zeptra {
namespace {

using testing::FaultOf;
using testing::Points;
using testing::PointsOf;
using testing::PrintTo;
using testing::StoreOf;

// The whole output is compared as one string, so a change in indentation, quoting or line ends
// fails here even where an XML reader would accept it.
TEST(TiledXml, WritesATemplateOfOnePolylineObject) {
    // The second point holds both 16-bit extremes, which must come out as plain integers. The
    // object gets no x or y, so the points in the file are the recording's own coordinates.
    EXPECT_EQ(PointsToTiledXmlTemplate(StoreOf({{30, 31}, {-32768, 32767}}), "lap"),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<template>\n"
              " <object name=\"lap\">\n"
              "  <polyline points=\"30,31 -32768,32767\" />\n"
              " </object>\n"
              "</template>\n");
    // An empty recording still writes the polyline with an empty points attribute. Without that
    // element the reader would report that there is no polyline object instead of giving back a
    // path of no points.
    EXPECT_EQ(PointsToTiledXmlTemplate(StoreOf({}), "none"),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<template>\n <object name=\"none\">\n"
              "  <polyline points=\"\" />\n </object>\n</template>\n");
}

// Markup in a name is escaped; bytes that are no UTF-8 and characters XML
// cannot hold become U+FFFD, so the file stays XML and the name comes back.
TEST(TiledXml, ANameOfAnyBytesStaysXml) {
    // The name mixes three markup characters, a stray 0xFF, the control character 0x01, the valid
    // two-byte sequence C3 A9 and a tab, so one string takes every branch described above.
    const std::string written = PointsToTiledXmlTemplate(StoreOf({{1, 2}}), "a<&\"b\xFF\x01\xC3\xA9\t");
    // 0xFF and 0x01 each become EF BF BD, while C3 A9 passes through untouched. The tab is legal
    // XML but is written as a character reference, because a parser turns a literal tab in an
    // attribute into a space.
    EXPECT_NE(written.find("name=\"a&lt;&amp;&quot;b\xEF\xBF\xBD\xEF\xBF\xBD\xC3\xA9&#09;\""), std::string::npos)
        << written;
    // The lookup uses the name with its two replacements, not the one passed to the writer, since
    // the lost bytes cannot return. Finding the object shows that the escaped markup and the tab
    // decode to what they were.
    EXPECT_EQ(PointsOf(PointsFromTiledXml("t.tx", written, "a<&\"b\xEF\xBF\xBD\xEF\xBF\xBD\xC3\xA9\t")),
              (Points{{1, 2}}));
}

TEST(TiledXml, EveryRecordingComesBackUnchanged) {
    // Writer and reader are given the same object name, so this also goes through the lookup by
    // name. The label of the recording is printed on a mismatch, as one test covers them all.
    for (const auto& [what, points] : testing::RoundTripRecordings())
        EXPECT_EQ(PointsOf(PointsFromTiledXml("path.tx", PointsToTiledXmlTemplate(StoreOf(points), "path"))), points)
            << what;
}

// A map as Tiled writes one, its object layer holding these objects.
std::string MapOf(const std::string& objects, const std::string& layerExtra = "") {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<map version=\"1.8\" orientation=\"orthogonal\" width=\"4\" height=\"4\">\n"
           " <layer id=\"1\" name=\"ground\" width=\"4\" height=\"4\">\n  <data encoding=\"csv\">0</data>\n </layer>\n"
           " <objectgroup id=\"2\" name=\"paths\"" +
           layerExtra + ">\n" + objects + " </objectgroup>\n</map>\n";
}

// Stands in for the file system: the reader calls it with the value of an object's template
// attribute, so no test touches the disk. The table also uses it directly to get the text of a
// template.
std::string ReadTemplate(const std::string& name) {
    // The two lap templates hold different points, so a result shows which format was read: an
    // instance at 10,20 gives 11,22 and 13,24 from the XML one but 15,26 from the JSON one. The
    // last three are faulty on purpose: an object without a polyline, an object never closed, and
    // a template with no object.
    static const std::map<std::string, std::string> templates = {
        {"lap.tx",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<template>\n <object name=\"lap\">\n"
         "  <polyline points=\"1,2 3,4\"/>\n </object>\n</template>\n"},
        {"lap.tj", "{\"type\":\"template\",\"object\":{\"name\":\"lap\",\"polyline\":[{\"x\":5,\"y\":6}]}}"},
        {"box.tx",
         "<template>\n <tileset firstgid=\"1\" source=\"objs.tsx\"/>\n <object name=\"box\" gid=\"4\"/>\n"
         "</template>\n"},
        {"broken.tx", "<template>\n <object name=\"lap\">\n</template>\n"},
        {"empty.tx", "<template/>"}};
    const auto found = templates.find(name);
    // The message already starts with the template's name, and the table expects it word for word,
    // so the reader must pass it on without putting the map's name in front.
    if (found == templates.end()) throw Exception(name + ": No such file or directory");
    return found->second;
}

// One row of the table. An empty message marks a row that must read, and its points are then
// compared; in a row with a message the points are ignored and left empty.
struct TiledXmlCase {
    const char* name;
    std::string text;
    // Without a value the first object that has a polyline is taken and others are skipped. With a
    // name that object must exist and have a polyline, or reading fails.
    std::optional<std::string> objectName;
    // Expected values are final map coordinates, after rotation, position and layer offsets. For
    // example, 5,0 turned by 90 degrees becomes 0,5 and, at position 10,10, ends as 10,15.
    Points points;        // when it reads
    std::string message;  // when it does not
};

class TiledXmlReadTest : public ::testing::TestWithParam<TiledXmlCase> {};

TEST_P(TiledXmlReadTest, ReadsThePointsOrNamesTheFault) {
    const TiledXmlCase& c = GetParam();
    // The fault is the message of the exception thrown inside, or empty when nothing is thrown, so
    // reading and refusing can share one test body.
    const std::string fault = FaultOf([&] {
        const Points read = PointsOf(PointsFromTiledXml("in.tmx", c.text, c.objectName, ReadTemplate));
        // A row that should fail but reads is not compared here; the check below reports it,
        // without a second, misleading failure about points.
        if (c.message.empty()) {
            EXPECT_EQ(read, c.points);
        }
    });
    // Covers both directions: a row that must read fails on any message, and a row that must be
    // refused fails on an empty or different one.
    EXPECT_EQ(fault, c.message);
}

// Has no polyline and comes first in the maps that use it, so those rows show that the search
// passes over it, or names it when it was asked for.
const std::string Box = "  <object id=\"1\" name=\"box\" x=\"5\" y=\"5\" width=\"10\" height=\"10\"/>\n";
// The position is added before rounding: 100 - 10.5 = 89.5 gives 90, and -50 + 2.5 = -47.5 gives
// -48. Rounding the points first would give 89 and -47, so these numbers tell the two orders
// apart.
const std::string Lap =
    "  <object id=\"2\" name=\"lap\" x=\"100\" y=\"-50\">\n   <polyline points=\"0,0 -10.5,2.5\"/>\n  </object>\n";
// Has no x or y, so its position counts as 0,0 and any shift in a result comes from the layers:
// with offsets of 1000,2000 and 1,2 the point 7,8 becomes 1008,2010.
const std::string Back = "  <object id=\"3\" name=\"back\">\n   <polyline points=\"7,8\"/>\n  </object>\n";

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    TiledXml, TiledXmlReadTest,
    ::testing::Values(
        TiledXmlCase{"first polyline, position added, halves away from zero", MapOf(Box + Lap + Back), std::nullopt,
                     {{100, -50}, {90, -48}}, ""},
        TiledXmlCase{"named object", MapOf(Box + Lap + Back), "back", {{7, 8}}, ""},
        TiledXmlCase{"layer offsets, group layers included, in document order",
                     "<map>\n <group offsetx=\"1000\" offsety=\"2000\">\n  <group>\n   <objectgroup offsetx=\"1\" "
                     "offsety=\"2\">\n" + Back + "   </objectgroup>\n  </group>\n </group>\n <objectgroup>\n" + Lap +
                     " </objectgroup>\n</map>\n", std::nullopt, {{1008, 2010}}, ""},
        TiledXmlCase{"a group's offset ends with the group",
                     "<map>\n <group offsetx=\"1000\">\n  <objectgroup/>\n </group>\n <objectgroup offsety=\"1\">\n" +
                     Back + " </objectgroup>\n</map>\n", std::nullopt, {{7, 9}}, ""},
        TiledXmlCase{"rotation clockwise about the position",
                     MapOf("  <object x=\"10\" y=\"10\" rotation=\"90\">\n   <polyline points=\"0,0 5,0 0,5\"/>\n"
                           "  </object>\n"), std::nullopt, {{10, 10}, {10, 15}, {5, 10}}, ""},
        TiledXmlCase{"points split by any white space",
                     MapOf("  <object><polyline points=\"\n 1,2\t3.5,-4.5  \n\"/></object>\n"), std::nullopt,
                     {{1, 2}, {4, -5}}, ""},
        TiledXmlCase{"template instance (.tx), its own position",
                     MapOf("  <object id=\"4\" template=\"lap.tx\" x=\"10\" y=\"20\"/>\n"), std::nullopt,
                     {{11, 22}, {13, 24}}, ""},
        TiledXmlCase{"template instance of a JSON template (.tj)",
                     MapOf("  <object id=\"4\" template=\"lap.tj\" x=\"10\" y=\"20\"/>\n"), std::nullopt,
                     {{15, 26}}, ""},
        TiledXmlCase{"template instance found by the template's name",
                     MapOf(Back + "  <object id=\"4\" template=\"lap.tx\"/>\n"), "lap", {{1, 2}, {3, 4}}, ""},
        TiledXmlCase{"instance's own name and polyline win",
                     MapOf("  <object template=\"lap.tx\" name=\"mine\">\n   <polyline points=\"-1,-1\"/>\n"
                           "  </object>\n"), "mine", {{-1, -1}}, ""},
        TiledXmlCase{"an empty polyline is a path of no points", MapOf("  <object><polyline points=\"\"/></object>\n"),
                     std::nullopt, {}, ""},
        TiledXmlCase{"a template file with a byte order mark", "\xEF\xBB\xBF" + ReadTemplate("lap.tx"), std::nullopt,
                     {{1, 2}, {3, 4}}, ""},
        TiledXmlCase{"the extremes after rounding",
                     MapOf("  <object x=\"-0.4\"><polyline points=\"-32768,32767.49 32767.3,-32768.49\"/></object>\n"),
                     std::nullopt, {{-32768, 32767}, {32767, -32768}}, ""},
        TiledXmlCase{"no polyline object", MapOf(Box), std::nullopt, {}, "in.tmx: no polyline object"},
        TiledXmlCase{"no such name", MapOf(Lap), "ghost", {}, "in.tmx: no object named \"ghost\""},
        TiledXmlCase{"named object without polyline", MapOf(Box + Lap), "box", {},
                     "in.tmx: the object named \"box\" has no polyline"},
        TiledXmlCase{"a fault in another object's polyline is not read",
                     MapOf("  <object name=\"other\"><polyline points=\"x\"/></object>\n" + Back), "back", {{7, 8}}, ""},
        TiledXmlCase{"template without polyline", MapOf("  <object template=\"box.tx\"/>\n"), std::nullopt, {},
                     "in.tmx: no polyline object"},
        TiledXmlCase{"template that cannot be read", MapOf("  <object template=\"gone.tx\"/>\n"), std::nullopt, {},
                     "gone.tx: No such file or directory"},
        TiledXmlCase{"malformed template", MapOf("  <object template=\"broken.tx\"/>\n"), std::nullopt, {},
                     "broken.tx: line 3, column 3: start-end tags mismatch"},
        TiledXmlCase{"template without object", MapOf("  <object template=\"empty.tx\"/>\n"), std::nullopt, {},
                     "empty.tx: the template holds no <object>"},
        TiledXmlCase{"x too large after the position",
                     MapOf("  <object x=\"1\">\n   <polyline points=\"0,0 32767,0\"/>\n  </object>\n"), std::nullopt,
                     {}, "in.tmx: line 8, column 4: <polyline> point 2, x: 32768 is outside -32768..32767"},
        TiledXmlCase{"y too small as a real", MapOf("  <object><polyline points=\"0,-32768.5\"/></object>\n"),
                     std::nullopt, {}, "in.tmx: line 7, column 11: <polyline> point 1, y: -32768.5 is outside "
                     "-32768..32767"},
        TiledXmlCase{"a point that is no pair", MapOf("  <object><polyline points=\"1,2 3;4\"/></object>\n"),
                     std::nullopt, {}, "in.tmx: line 7, column 11: <polyline> point 2: expected X,Y, found \"3;4\""},
        TiledXmlCase{"a coordinate that is no finite number",
                     MapOf("  <object><polyline points=\"1,inf\"/></object>\n"), std::nullopt, {},
                     "in.tmx: line 7, column 11: <polyline> point 1: expected X,Y, found \"1,inf\""},
        TiledXmlCase{"a position that is no number", MapOf("  <object x=\"1px\"><polyline points=\"\"/></object>\n"),
                     std::nullopt, {}, "in.tmx: line 7, column 3: <object> x: expected a number, found \"1px\""},
        TiledXmlCase{"an offset that is no number", MapOf(Lap, " offsetx=\"\""), std::nullopt, {},
                     "in.tmx: line 6, column 2: <objectgroup> offsetx: expected a number, found \"\""},
        TiledXmlCase{"neither map nor template", "<tileset name=\"t\"/>", std::nullopt, {},
                     "in.tmx: line 1, column 1: expected <map> or <template>, found <tileset>"},
        TiledXmlCase{"malformed XML", "<map>\n <objectgroup>\n</map>", std::nullopt, {},
                     "in.tmx: line 3, column 3: start-end tags mismatch"},
        TiledXmlCase{"no XML at all", "", std::nullopt, {}, "in.tmx: line 1, column 1: no document element found"}),
    testing::ByRowName());
// clang-format on

// Group layers nest as deep as 1000 in either format; deeper ones are
// refused with one short line (they cost neither a crash nor long paths).
TEST(TiledXml, GroupsNestAThousandDeep) {
    // Builds a map with the given number of group layers around one object layer. The innermost
    // object layer does not count towards the depth.
    const auto json = [](int depth) {
        std::string open, close;
        for (int i = 0; i < depth; ++i) {
            open += "{\"type\":\"group\",\"layers\":[";
            // The closing text is the same at every level, so it can simply be appended without
            // reversing the order.
            close += "]}";
        }
        return "{\"type\":\"map\",\"layers\":[" + open +
               "{\"type\":\"objectgroup\",\"objects\":[{\"polyline\":[{\"x\":1,\"y\":2}]}]}" + close + "]}";
    };
    // Same shape in XML, but each group also shifts x by 1, so the result shows how many levels
    // had their offset applied.
    const auto xml = [](int depth) {
        std::string open, close;
        for (int i = 0; i < depth; ++i) {
            open += "<group offsetx=\"1\">";
            close += "</group>";
        }
        // Everything stays on one line, which makes the column of a given group a matter of
        // counting characters.
        return "<map>" + open + "<objectgroup><object><polyline points=\"1,2\"/></object></objectgroup>" + close +
               "</map>";
    };
    EXPECT_EQ(PointsOf(PointsFromTiled("in.tmj", json(1000))), (Points{{1, 2}}));
    // The point's own 1 plus 1000 offsets of 1 gives 1001, so no level was dropped at the deepest
    // nesting allowed.
    EXPECT_EQ(PointsOf(PointsFromTiledXml("in.tmx", xml(1000))), (Points{{1001, 2}}));
    EXPECT_EQ(FaultOf([&] { PointsFromTiled("in.tmj", json(1001)); }), "in.tmj: group layers nested deeper than 1000");
    // The column is that of the first group too many: 5 characters for the map tag and 1000 groups
    // of 19 characters come before it, so it starts at 19006. Changing the text of the group tag
    // changes this number.
    EXPECT_EQ(FaultOf([&] { PointsFromTiledXml("in.tmx", xml(1001)); }),
              "in.tmx: line 1, column 19006: group layers nested deeper than 1000");
    // Far beyond the limit the answer must be the same as for 1001, so the message does not grow
    // with the depth and the nesting is not followed to its end.
    EXPECT_EQ(FaultOf([&] { PointsFromTiled("in.tmj", json(300000)); }),
              "in.tmj: group layers nested deeper than 1000");
}

// One point more than a recording holds is refused where it stands.
TEST(TiledXml, MorePointsThanARecordingHoldsAreRefused) {
    std::string points;
    // The bound is inclusive, so this writes Capacity + 1 points. The first one has no leading
    // space.
    for (int i = 0; i <= PointStore::Capacity; ++i) points += i ? " 1,2" : "1,2";
    // Points are counted from 1, so the first one too many is 32768. The line and column are those
    // of the polyline element, not of the point inside its attribute.
    EXPECT_EQ(FaultOf([&] {
                  PointsFromTiledXml("big.tmx", MapOf("  <object><polyline points=\"" + points + "\"/></object>\n"));
              }),
              "big.tmx: line 7, column 11: <polyline> point 32768: more than 32767 points");
}

}  // namespace
}  // namespace zeptra
