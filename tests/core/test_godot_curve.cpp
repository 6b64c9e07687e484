// Godot's Curve2D text resource: the bytes export writes, every recording
// back unchanged, what Godot 4 writes read too, and a one-line message for
// everything else.
#include <gtest/gtest.h>

#include <string>

#include "PointLists.h"
#include "RowName.h"
#include "core/formats/GodotCurve.h"
#include "core/paths/CatmullRom.h"

namespace zeptra {
namespace {

using testing::FaultOf;
using testing::Points;
using testing::PointsOf;
using testing::PrintTo;
using testing::StoreOf;

// A point takes six numbers: in handle, out handle, position. Plain points have no handles, so
// four zeros stand before each position, here with both ends of the coordinate range among the
// values.
TEST(GodotCurve, WritesGodot3sResourceLayout) {
    EXPECT_EQ(PointsToGodotCurve(StoreOf({{30, 31}, {-32768, 32767}})),
              "[gd_resource type=\"Curve2D\" format=2]\n\n[resource]\n_data = {\n"
              "\"points\": PoolVector2Array( 0, 0, 0, 0, 30, 31, 0, 0, 0, 0, -32768, 32767 )\n}\n");
    // An empty store still writes the "points" key, because the reader refuses a _data without it.
    // The blank after the opening bracket and the one before the closing bracket both stay, which
    // leaves two in a row.
    EXPECT_EQ(
        PointsToGodotCurve(StoreOf({})),
        "[gd_resource type=\"Curve2D\" format=2]\n\n[resource]\n_data = {\n\"points\": PoolVector2Array(  )\n}\n");
}

// Handles as exact decimals, sixths as the digits of the nearest float;
// Godot 4's layout has no blanks inside the brackets and the point count.
TEST(GodotCurve, WritesHandlesAndGodot4sLayout) {
    // A node's out handle is a sixth of the way from the node before it to the node after it, and
    // its in handle is the negative. For the middle node that is (-2 - 0) / 6 and (5 - 0) / 6, so
    // -0.33333334 and 0.8333333. An end node stands in for its own missing neighbour: the first
    // gets 1 / 6 and 3 / 6.
    const CurvePath curve = CatmullRomCurve(StoreOf({{0, 0}, {1, 3}, {-2, 5}}));
    EXPECT_EQ(CurveToGodot(curve, GodotFormat::Godot3),
              "[gd_resource type=\"Curve2D\" format=2]\n\n[resource]\n_data = {\n\"points\": PoolVector2Array( "
              "-0.16666667, -0.5, 0.16666667, 0.5, 0, 0, "
              "0.33333334, -0.8333333, -0.33333334, 0.8333333, 1, 3, "
              "0.5, -0.33333334, -0.5, 0.33333334, -2, 5 )\n}\n");
    // A polyline's handles are zero, so this differs from the Godot 3 text for the same points
    // only in the layout: the format number, the array's type name, the blanks and the count after
    // _data.
    EXPECT_EQ(CurveToGodot(PolylineCurve(StoreOf({{30, 31}, {-32768, 32767}})), GodotFormat::Godot4),
              "[gd_resource type=\"Curve2D\" format=3]\n\n[resource]\n_data = {\n\"points\": PackedVector2Array("
              "0, 0, 0, 0, 30, 31, 0, 0, 0, 0, -32768, 32767)\n}\npoint_count = 2\n");
    // Without points the brackets close at once, and the count is still written, as 0.
    EXPECT_EQ(CurveToGodot(PolylineCurve(StoreOf({})), GodotFormat::Godot4),
              "[gd_resource type=\"Curve2D\" format=3]\n\n[resource]\n_data = {\n\"points\": PackedVector2Array("
              ")\n}\npoint_count = 0\n");
}

// What the reader keeps of a curve with handles: the nodes as written and
// how many handles are not zero, for import's warning and its sampling.
TEST(GodotCurve, ReadsTheNodesAndCountsTheHandles) {
    // The same curve goes through both layouts, and the one reader must give the same result for
    // each without being told which it gets.
    for (const GodotFormat format : {GodotFormat::Godot3, GodotFormat::Godot4}) {
        // The coordinates differ by multiples of 6, so the sixths are whole numbers and the
        // handles can be compared exactly below.
        const GodotCurveContents read =
            CurveFromGodot("c.tres", CurveToGodot(CatmullRomCurve(StoreOf({{0, 0}, {6, 0}, {6, 6}})), format));
        EXPECT_EQ(PointsOf(read.Points), (Points{{0, 0}, {6, 0}, {6, 6}}));
        // Two handles for each of the three nodes. A handle counts when either of its coordinates
        // is not zero, as the first node's out handle (1, 0) does; counting coordinates instead
        // would give 8.
        EXPECT_EQ(read.Handles, 6u);
        // Stops the test here on a wrong size, since the checks below index into Nodes.
        ASSERT_EQ(read.Nodes.size(), 3u);
        EXPECT_EQ(read.Nodes[1].X, 6);
        // (6 - 0) / 6 in both directions, from the node before to the node after.
        EXPECT_EQ(read.Nodes[1].OutX, 1);
        EXPECT_EQ(read.Nodes[1].OutY, 1);
        EXPECT_EQ(read.Nodes[1].InY, -1);
    }
    // Only the first point's out handle (0.5, 0) is set; its in handle and both handles of the
    // second point are zero.
    const GodotCurveContents one =
        CurveFromGodot("c.tres",
                       "[gd_resource type=\"Curve2D\" format=2]\n[resource]\n_data = {\"points\": PoolVector2Array( "
                       "0, 0, 0.5, 0, 1, 2, 0, 0, 0, 0, 3, 4 )}\n");
    EXPECT_EQ(one.Handles, 1u);
}

// Goes through the Godot 3 layout. The recorded coordinates are whole numbers, so the reader's
// rounding must leave them as they are.
TEST(GodotCurve, EveryRecordingComesBackUnchanged) {
    for (const auto& [what, points] : testing::RoundTripRecordings())
        EXPECT_EQ(PointsOf(PointsFromGodotCurve("path.tres", PointsToGodotCurve(StoreOf(points)))), points) << what;
}

// One text with its outcome. An empty message means that the text must read and give the points;
// otherwise the points are ignored and the message must match in full.
struct CurveCase {
    const char* name;
    std::string text;
    // Positions after rounding: 0.5 gives 1 and -2.5 gives -3. The range is checked on the rounded
    // value, so 32767.49 reads as 32767 while 32767.5 is refused. An empty list is a valid result
    // too, for a resource without _data.
    Points points;        // when it reads
    // Includes file, line and column. It stays on one line even when the text quoted does not: a
    // line break inside the resource type shows as a question mark.
    std::string message;  // when it does not
};

class GodotCurveReadTest : public ::testing::TestWithParam<CurveCase> {};

// One body serves both kinds of row, because FaultOf has to give an empty string when nothing was
// refused, the same value that a readable row keeps as its message.
TEST_P(GodotCurveReadTest, ReadsThePointsOrNamesTheFault) {
    const CurveCase& c = GetParam();
    const std::string fault = FaultOf([&] {
        const Points read = PointsOf(PointsFromGodotCurve("in.tres", c.text));
        // A row that should be refused but reads is left to the comparison below, where the empty
        // fault differs from the expected message.
        if (c.message.empty()) {
            EXPECT_EQ(read, c.points);
        }
    });
    EXPECT_EQ(fault, c.message);
}

const std::string Head = "[gd_resource type=\"Curve2D\" format=2]\n\n[resource]\n";

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    GodotCurve, GodotCurveReadTest,
    ::testing::Values(
        CurveCase{"as Godot 4 writes it",
                  "[gd_resource type=\"Curve2D\" load_steps=2 format=3 uid=\"uid://b3k1x\"]\n\n"
                  "[ext_resource type=\"Script\" path=\"res://lap.gd\" id=\"1_abc\"]\n\n[resource]\n"
                  "script = ExtResource(\"1_abc\")\nresource_name = &\"lap\"\nbake_interval = 5.0\n"
                  "_data = {\n\"points\": PackedVector2Array(0, 0, 0, 0, 10, 20, 0, 0, 0, 0, -5, 7)\n}\n"
                  "point_count = 2\nmetadata/tags = [\"a\", 1, {\"k\": Vector2(1, 2)}]\n",
                  {{10, 20}, {-5, 7}}, ""},
        CurveCase{"handles dropped, reals rounded halves away from zero",
                  Head + "_data = { \"points\": PoolVector2Array( 3.5, -8, 1e+06, 2, 0.5, -0.5, 0, 0, 0, 0, "
                         "2.4999, -2.5 ) }\n",
                  {{1, -1}, {2, -3}}, ""},
        CurveCase{"comments and other keys of _data", "; made by hand\n" + Head +
                                                          "_data = {\n\"tilts\": PoolRealArray( 0 ), ; none\n"
                                                          "\"points\": Vector2Array( 0, 0, 0, 0, 1, 2 ),\n}\n",
                  {{1, 2}}, ""},
        CurveCase{"no _data is an empty curve", "[gd_resource type=\"Curve2D\" format=2]\n", {}, ""},
        CurveCase{"the extremes after rounding",
                  Head + "_data = { \"points\": PoolVector2Array( 0, 0, 0, 0, -32768.4, 32767.49 ) }", {{-32768, 32767}},
                  ""},
        CurveCase{"two resources are refused, not joined",
                  Head + "_data = { \"points\": PoolVector2Array( 0, 0, 0, 0, 1, 2 ) }\n[resource]\n"
                         "_data = { \"points\": PoolVector2Array( 0, 0, 0, 0, 3, 4 ) }\n", {},
                  "in.tres: line 5, column 1: a second \"[resource]\" section: a resource file holds one resource"},
        CurveCase{"_data twice",
                  Head + "_data = { \"points\": PoolVector2Array( 0, 0, 0, 0, 1, 2 ) }\n"
                         "_data = { \"points\": PoolVector2Array( 0, 0, 0, 0, 3, 4 ) }\n", {},
                  "in.tres: line 5, column 1: _data appears twice"},
        CurveCase{"_data without points", Head + "_data = { \"tilts\": PoolRealArray( 0 ), }\n", {},
                  "in.tres: line 4, column 9: _data has no \"points\""},
        CurveCase{"_data empty", Head + "_data = {}\n", {}, "in.tres: line 4, column 9: _data has no \"points\""},
        CurveCase{"a resource section in a sub-resource's place is still one",
                  "[gd_resource type=\"Curve2D\" format=2]\n[sub_resource type=\"Curve2D\" id=1]\n"
                  "_data = { \"points\": PoolVector2Array( 0, 0, 0, 0, 9, 9 ) }\n[resource]\n"
                  "_data = { \"points\": PoolVector2Array( 0, 0, 0, 0, 1, 2 ) }\n",
                  {{1, 2}}, ""},
        CurveCase{"empty file", "", {}, "in.tres: line 1, column 1: expected \"[\", found the end of the text"},
        CurveCase{"a scene", "[gd_scene load_steps=2 format=2]\n", {},
                  "in.tres: line 1, column 1: expected a text resource \"[gd_resource type=...]\", found \"[gd_scene\""},
        CurveCase{"another resource type", "[gd_resource type=\"Curve3D\" format=2]\n", {},
                  "in.tres: line 1, column 1: the resource is of type \"Curve3D\", not \"Curve2D\""},
        CurveCase{"a type with a line break", "[gd_resource type=\"Curve\n2D\" format=2]\n", {},
                  "in.tres: line 1, column 1: the resource is of type \"Curve?2D\", not \"Curve2D\""},
        CurveCase{"not whole triples", Head + "_data = {\n\"points\": PoolVector2Array( 0, 0, 0, 0, 1 )\n}\n", {},
                  "in.tres: line 5, column 43: 5 numbers are no whole points: a Curve2D keeps 6 a point (in, out, "
                  "position)"},
        CurveCase{"x too large", Head + "_data = {\n\"points\": PoolVector2Array( 0, 0, 0, 0, 32767.5, 0 )\n}\n", {},
                  "in.tres: line 5, column 41: 32767.5 is outside -32768..32767"},
        CurveCase{"y infinite", Head + "_data = {\n\"points\": PoolVector2Array( 0, 0, 0, 0, 1, inf_neg )\n}\n", {},
                  "in.tres: line 5, column 44: inf_neg is outside -32768..32767"},
        CurveCase{"a word among the numbers", Head + "_data = { \"points\": PoolVector2Array( 0, zero ) }", {},
                  "in.tres: line 4, column 42: expected a number, found \"zero\""},
        CurveCase{"a number that is none", Head + "_data = { \"points\": PoolVector2Array( 1-2 ) }", {},
                  "in.tres: line 4, column 39: \"1-2\" is not a number"},
        CurveCase{"another array type", Head + "_data = { \"points\": PoolRealArray( 0 ) }", {},
                  "in.tres: line 4, column 21: expected PoolVector2Array or PackedVector2Array, found \"PoolRealArray\""},
        CurveCase{"points twice", Head + "_data = { \"points\": PoolVector2Array( ), \"points\": PoolVector2Array( ) }",
                  {}, "in.tres: line 4, column 42: \"points\" appears twice"},
        CurveCase{"unfinished array", Head + "_data = { \"points\": PoolVector2Array( 0, 0", {},
                  "in.tres: line 4, column 43: expected \",\" or \")\", found the end of the text"},
        CurveCase{"unfinished string", Head + "resource_name = \"lap\n", {},
                  "in.tres: line 4, column 17: a string that does not end"},
        CurveCase{"stray character", Head + "_data = { \"points\": PoolVector2Array( 0, 0, 0, 0, 1, 2 ) } @", {},
                  "in.tres: line 4, column 60: unexpected \"@\""},
        CurveCase{"values nested without end", Head + "x = " + std::string(100, '['), {},
                  "in.tres: line 4, column 70: values nested more than 64 deep"}),
    testing::ByRowName());
// clang-format on

// One point more than a recording holds is refused where it stands.
TEST(GodotCurve, MorePointsThanARecordingHoldsAreRefused) {
    std::string text = "[gd_resource type=\"Curve2D\" format=2]\n[resource]\n_data = { \"points\": PoolVector2Array( ";
    // Adds Capacity + 1 points, one more than fits, because the loop includes Capacity itself.
    // Each piece is 18 characters long, which the expected column relies on.
    for (int i = 0; i <= PointStore::Capacity; ++i) text += "0, 0, 0, 0, 1, 2, ";
    // Closes the array properly, so the number of points is the only thing wrong with the text.
    text += "0, 0, 0, 0, 1, 2 ) }\n";
    EXPECT_EQ(
        FaultOf([&] { PointsFromGodotCurve("big.tres", text); }),
        "big.tres: line 3, column " + std::to_string(39 + 18 * PointStore::Capacity + 12) + ": more than 32767 points");
}

}  // namespace
}  // namespace zeptra
