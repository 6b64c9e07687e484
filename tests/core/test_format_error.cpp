// Every reader refuses through one error, FormatError: the file, the place
// of the fault in the form's own terms and what was wrong there, joined in
// the one line both programs show. A reader that threw any other error, or
// folded its place into its words, would break callers that point into the
// file.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "RowName.h"
#include "core/formats/FormatError.h"
#include "core/formats/GodotCurve.h"
#include "core/formats/PointFile.h"
#include "core/formats/PointText.h"
#include "core/formats/TiledJson.h"
#include "core/formats/TiledXml.h"

namespace zeptra {
namespace {

using testing::PrintTo;

// One row of the table: a read that has to be refused, and the error it has to be refused with.
// Rows fill the fields by position, so reordering the fields means reordering each row.
struct RefusalCase {
    std::string name;
    std::function<void()> read;
    // Empty when the fault belongs to the file as a whole, as with a map that has no polyline
    // object.
    std::string place;
    std::string message;
};

class FormatRefusalTest : public ::testing::TestWithParam<RefusalCase> {};

// An error of any other type passes the catch by, and GoogleTest fails the row for the uncaught
// exception.
TEST_P(FormatRefusalTest, NamesFilePlaceAndWhat) {
    const RefusalCase& c = GetParam();
    try {
        c.read();
        // Reached only when the read returned normally, which is a failure for each row here.
        FAIL() << "read without complaint";
    } catch (const FormatError& error) {
        EXPECT_EQ(error.Place(), c.place);
        EXPECT_EQ(error.Message(), c.message);
        EXPECT_EQ(error.Message(), error.File() + ": " + (c.place.empty() ? "" : c.place + ": ") + error.What());
    }
}

const std::string GodotHead = "[gd_resource type=\"Curve2D\" format=2]\n[resource]\n";

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Readers, FormatRefusalTest,
    ::testing::Values(
        RefusalCase{"csv line", [] { PointsFromCsv("in.csv", "x,y\n1,2\n3;4\n"); },
                    "line 3", "in.csv: line 3: \"3;4\" is not two integers x,y"},
        RefusalCase{"csv line in pieces", [] { CsvPointReader r("in.csv"); r.Take("1,2\n3,"); r.Take("x\n"); },
                    "line 2", "in.csv: line 2: \"3,x\" is not two integers x,y"},
        RefusalCase{"json value", [] { PointsFromJson("in.json", "{\"points\":[[1,2.5]]}"); },
                    "line 1, column 15", "in.json: line 1, column 15: \"2.5\" is not an integer"},
        RefusalCase{"godot separator in _data", [] { PointsFromGodotCurve("in.tres", GodotHead + "_data = { \"a\": 1 \"points\": PoolVector2Array( ) }\n"); },
                    "line 3, column 18", "in.tres: line 3, column 18: expected \",\" or \"}\", found a string"},
        RefusalCase{"godot separator in a passed-over dictionary", [] { PointsFromGodotCurve("in.tres", GodotHead + "x = {1: 2 3}\n"); },
                    "line 3, column 11", "in.tres: line 3, column 11: expected \",\" or \"}\", found \"3\""},
        RefusalCase{"godot separator in a passed-over list", [] { PointsFromGodotCurve("in.tres", GodotHead + "x = [1 2]\n"); },
                    "line 3, column 8", "in.tres: line 3, column 8: expected \",\" or \"]\", found \"2\""},
        RefusalCase{"tiled json key path", [] { PointsFromTiled("map.json", R"({"type":"map","layers":[{"type":"objectgroup","objects":[{"polyline":[{"x":"a","y":0}]}]}]})"); },
                    "layers[0].objects[0].polyline[0].x", "map.json: layers[0].objects[0].polyline[0].x: expected a number, found a string"},
        RefusalCase{"tiled json as a whole", [] { PointsFromTiled("map.json", R"({"type":"map","layers":[]})"); },
                    "", "map.json: no polyline object"},
        RefusalCase{"tiled xml element", [] { PointsFromTiledXml("map.tmx", "<map>\n <objectgroup>\n  <object x=\"a\"/>\n </objectgroup>\n</map>\n"); },
                    "line 3, column 3", "map.tmx: line 3, column 3: <object> x: expected a number, found \"a\""},
        RefusalCase{"point file as a whole", [] { PointsFromPointFile("keep.zep", std::string("\x01\x00", 2)); },
                    "", "keep.zep: 2 bytes, but a count of 1 needs 6"}),
    testing::ByRowName());
// clang-format on

}  // namespace
}  // namespace zeptra
