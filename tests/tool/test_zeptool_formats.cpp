// zeptool's game engine formats as a user runs them: what export writes and
// under which name, what import takes back (files, standard input, maps and
// their templates), and for every refusal the exit status, one line naming
// the fault and no file written. That the engines themselves take the
// results is shown with the real programs in tests/engines.
#include <QDir>
#include <QTest>

#include "ToolRunner.h"
#include "tests/support/RowFolder.h"

using tooltest::Points;
using tooltest::ReadFile;
using tooltest::RunZeptool;
using tooltest::WriteFile;

namespace {

// The second point sits at the two ends of the int16_t range, the smallest x with the largest y,
// so any row that uses these points also shows that the limits themselves are accepted and printed
// without overflow.
const QByteArray Lap = tooltest::PointFileBytes({{30, 31}, {-32768, 32767}});

// A Tiled map whose one object layer holds these objects.
QByteArray MapOf(const QByteArray& objects) {
    // The text is pasted in as raw JSON, so a caller passing several objects joins them with
    // commas itself. The fixed shape is also why a refusal below can name a place as
    // layers[0].objects[0].
    return "{\"type\":\"map\",\"layers\":[{\"type\":\"objectgroup\",\"objects\":[" + objects + "]}]}";
}

}  // namespace

// Qt Test pairs the slots by name: a slot ending in _data fills the table, and the slot without
// that ending runs once per row. A renamed slot needs its partner renamed too. The base class
// supplies dir, the folder zeptool is run in, and At(), which turns a relative name into a path in
// that folder.
class TestZeptoolFormats : public testfiles::RowFolderTest {
    Q_OBJECT

private slots:

    // The names a path gets: --name, else the input's base name (for C made
    // an identifier); the same bytes on standard output as in -o's file.
    void exportNames_data() {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QByteArray>("expected");  // a line the result holds
        QTest::newRow("tiled: the base name")
            << "lap 1.zep" << QStringList{"--format", "tiled"} << QByteArray("  \"name\": \"lap 1\",\n");
        QTest::newRow("tiled: --name") << "lap 1.zep" << QStringList{"--format", "tiled", "--name", "Lap one"}
                                       << QByteArray("  \"name\": \"Lap one\",\n");
        // Inside the quoted attribute only the < has to become an entity; the > stays as it is,
        // and the expected bytes pin that down.
        QTest::newRow("tiled-xml: the base name, markup escaped")
            << "lap <1>.zep" << QStringList{"--format", "tiled-xml"} << QByteArray(" <object name=\"lap &lt;1>\">\n");
        QTest::newRow("tiled-xml: --name") << "lap.zep" << QStringList{"--format", "tiled-xml", "--name", "Lap one"}
                                           << QByteArray(" <object name=\"Lap one\">\n");
        // Only the last extension is cut off, leaving "2nd lap.v2". The space and the dot each
        // become an underscore, and since an identifier can't begin with a digit, path_ goes in
        // front.
        QTest::newRow("c: the base name made an identifier")
            << "2nd lap.v2.zep" << QStringList{"--format", "c"} << QByteArray("#define path_2nd_lap_v2_COUNT 2\n");
        // The first two bytes are one accented letter in UTF-8. Neither it nor the underscore
        // after it survives: an underscore followed by a capital is reserved in C, so the name
        // starts at the L.
        QTest::newRow("c: a base name that would be reserved")
            << "\xC3\xA9_Lap.zep" << QStringList{"--format", "c"} << QByteArray("#define Lap_COUNT 2\n");
        // The x values of all points form one array in point order, hence 30 and then -32768. The
        // array's own suffix is added to the given name.
        QTest::newRow("c: --name") << "lap.zep" << QStringList{"--format", "c", "--name", "Lap_1"}
                                   << QByteArray("static const int16_t Lap_1_x[] = {\n    30, -32768\n};\n");
        // Godot stores six numbers per point: the handle in, the handle out, then the position.
        // Without --curve both handles are zero, so four zeros stand before each x, y pair.
        QTest::newRow("godot")
            << "lap.zep" << QStringList{"--format", "godot"}
            << QByteArray("\"points\": PoolVector2Array( 0, 0, 0, 0, 30, 31, 0, 0, 0, 0, -32768, 32767 )\n");
    }
    void exportNames() {
        QFETCH(QString, input);
        QFETCH(QStringList, options);
        QFETCH(QByteArray, expected);
        WriteFile(At(input), Lap);
        const auto printed = RunZeptool(dir, QStringList{"export", input} + options);
        // Standard error is compared before the exit status because a failed QCOMPARE leaves the
        // function; this way a failing run shows zeptool's own message, not just a number.
        QCOMPARE(printed.err, QByteArray());
        QCOMPARE(printed.exitCode, 0);
        QVERIFY2(printed.out.contains(expected), printed.out.constData());
        // The same command again, now with -o. The file has to equal the whole of the first run's
        // output, so the one expected line checked above covers both ways of writing.
        const auto written = RunZeptool(dir, QStringList{"export", input} + options + QStringList{"-o", "out"});
        QCOMPARE(written.exitCode, 0);
        QCOMPARE(ReadFile(At("out")), printed.out);
    }

    // What import takes: the point file of the points, as from any other
    // import.
    void importsPaths_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QByteArray>("points");
        // 30.4 is there to show rounding: the row expects 30. The four zeros before each position
        // are empty handles, so no warning about dropped handles is due, and standard error must
        // stay empty.
        const QByteArray curve =
            "[gd_resource type=\"Curve2D\" format=3]\n[resource]\n"
            "_data = {\"points\": PackedVector2Array(0, 0, 0, 0, 30.4, 31, 0, 0, 0, 0, -32768, 32767)}\n";
        // Polyline points are relative to the object's x and y: 10 + 20 = 30 and 1 + 30 = 31, then
        // 10 - 32778 = -32768 and 1 + 32766 = 32767. The stored -32778 is below the allowed range
        // by itself, so the range can only be checked after the sum.
        const QByteArray polyline =
            "{\"name\":\"lap\",\"x\":10,\"y\":1,\"polyline\":[{\"x\":20,\"y\":30},{\"x\":-32778,\"y\":32766}]}";
        // The decoy for the map rows: picking the wrong object would give the single point 1, 2
        // instead of the expected two.
        const QByteArray other = "{\"name\":\"back\",\"polyline\":[{\"x\":1,\"y\":2}]}";
        QTest::newRow("a Godot curve") << "lap.tres" << curve << QStringList{} << Lap;
        // Standard input has no file extension to tell the format by, so the rows that read it
        // pass --format.
        QTest::newRow("a Godot curve from standard input") << "-" << curve << QStringList{"--format", "godot"} << Lap;
        QTest::newRow("a Tiled template")
            << "lap.tj" << QByteArray("{\"type\":\"template\",\"object\":" + polyline + "}") << QStringList{} << Lap;
        QTest::newRow("a Tiled map, its first polyline")
            << "map.tmj" << MapOf(polyline + "," + other) << QStringList{} << Lap;
        // The decoy comes first here, so taking the first polyline regardless of --name would fail
        // the row.
        QTest::newRow("a Tiled map, the named object")
            << "map.tmj" << MapOf(other + "," + polyline) << QStringList{"--name", "lap"} << Lap;
        // The extension .json is shared with plain point JSON, so it is the content, here
        // "type":"map", that makes this a Tiled map.
        QTest::newRow("a Tiled map as .json") << "map.json" << MapOf(polyline) << QStringList{} << Lap;
        QTest::newRow("a Tiled map from standard input")
            << "-" << MapOf(polyline) << QStringList{"--format", "tiled"} << Lap;
        // The template's path counts from the map's folder: maps/ plus ../templates/lap.tj is
        // templates/lap.tj. Taken from the folder zeptool runs in, it would point outside the test
        // folder. The position 10, 1 comes from the map's object, the polyline from the template.
        QTest::newRow("a map's template, beside the map")
            << "maps/map.tmj" << MapOf("{\"template\":\"../templates/lap.tj\",\"x\":10,\"y\":1}") << QStringList{}
            << Lap;
        // The same object as the JSON polyline above, with the same sums to reach the expected
        // points; here the pairs are split by spaces and each x from its y by a comma.
        const QByteArray xmlPolyline =
            "<object name=\"lap\" x=\"10\" y=\"1\"><polyline points=\"20,30 -32778,32766\"/></object>";
        QTest::newRow("a Tiled XML template (.tx)")
            << "lap.tx" << QByteArray("<template>" + xmlPolyline + "</template>") << QStringList{} << Lap;
        QTest::newRow("a Tiled XML map (.tmx), the named object")
            << "map.tmx"
            << QByteArray("<map><objectgroup><object name=\"back\"><polyline points=\"1,2\"/></object>" + xmlPolyline +
                          "</objectgroup></map>")
            << QStringList{"--name", "lap"} << Lap;
        QTest::newRow("a Tiled XML map from standard input")
            << "-" << QByteArray("<map><objectgroup>" + xmlPolyline + "</objectgroup></map>")
            << QStringList{"--format", "tiled-xml"} << Lap;
        // The template's format follows the template file, not the map: a JSON map can place an
        // object whose template is XML.
        QTest::newRow("a .tx template of a JSON map, beside the map")
            << "maps/map.tmj" << MapOf("{\"template\":\"../templates/lap.tx\",\"x\":10,\"y\":1}") << QStringList{}
            << Lap;
        QTest::newRow("a .tx template of an XML map, beside the map")
            << "maps/map.tmx"
            << QByteArray(
                   "<map><objectgroup><object template=\"../templates/lap.tx\" x=\"10\" y=\"1\"/>"
                   "</objectgroup></map>")
            << QStringList{} << Lap;
    }
    void importsPaths() {
        QFETCH(QString, name);
        QFETCH(QByteArray, text);
        QFETCH(QStringList, options);
        QFETCH(QByteArray, points);
        // Both folders must exist before any file is written into them. mkpath also succeeds when
        // a folder is already there.
        QVERIFY(QDir().mkpath(At("maps")) && QDir().mkpath(At("templates")));
        // Neither template carries an x or y, so the expected points come out only if the offset
        // 10, 1 of the map's object is added. Both files are written for every row, though just
        // the rows whose map names a template read them.
        WriteFile(At("templates/lap.tj"),
                  "{\"type\":\"template\",\"object\":{\"name\":\"lap\",\"polyline\":"
                  "[{\"x\":20,\"y\":30},{\"x\":-32778,\"y\":32766}]}}");
        WriteFile(At("templates/lap.tx"),
                  "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<template>\n <object name=\"lap\">\n"
                  "  <polyline points=\"20,30 -32778,32766\"/>\n </object>\n</template>\n");
        tooltest::Start start;
        // For "-" the text goes to the process as its standard input and no input file is written;
        // otherwise it becomes a file under the row's name, whose extension then decides the
        // format unless --format is given.
        if (name == "-")
            start.input = text;
        else
            WriteFile(At(name), text);
        QList<QByteArray> arguments{"import", name.toUtf8(), "-o", "out.zep"};
        for (const QString& option : options) arguments << option.toUtf8();
        const auto run = tooltest::RunZeptoolBytes(dir, arguments, start);
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(ReadFile(At("out.zep")), points);
    }

    // Curves: the bytes export writes for each --curve, and what import
    // makes of handles (a warning, or points along the curve).
    void exportsCurves_data() {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QByteArray>("expected");  // a line the result holds
        // With points (0,0), (1,3), (-2,5), a handle is a sixth of the step from the previous
        // point to the next. For the middle one that is (-2, 5) / 6 = (-0.333, 0.833) going out,
        // and its negative coming in. An end point has one neighbour and stands in for the missing
        // one: (1, 3) / 6 = (0.167, 0.5).
        QTest::newRow("godot, catmull-rom: sixths")
            << QStringList{"--format", "godot", "--curve", "catmull-rom"}
            << QByteArray(
                   "\"points\": PoolVector2Array( -0.16666667, -0.5, 0.16666667, 0.5, 0, 0, 0.33333334, "
                   "-0.8333333, -0.33333334, 0.8333333, 1, 3, 0.5, -0.33333334, -0.5, 0.33333334, -2, 5 )\n");
        // The handles are the same as for godot; what differs is the array's name, the lack of
        // blanks inside the brackets and the point_count line after the closing brace.
        QTest::newRow("godot4, catmull-rom")
            << QStringList{"--format", "godot4", "--curve", "catmull-rom"}
            << QByteArray(
                   "\"points\": PackedVector2Array(-0.16666667, -0.5, 0.16666667, 0.5, 0, 0, 0.33333334, "
                   "-0.8333333, -0.33333334, 0.8333333, 1, 3, 0.5, -0.33333334, -0.5, 0.33333334, -2, 5)\n"
                   "}\npoint_count = 3\n");
        QTest::newRow("godot4 without a curve")
            << QStringList{"--format", "godot4"}
            << QByteArray("\"points\": PackedVector2Array(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 3, 0, 0, 0, 0, -2, 5)\n");
        // Each coordinate is moved by -0.5, so (1, 3) is drawn at 0.5, 2.5. SVG control points are
        // absolute, not relative as in Godot: the first is -0.5 + 1/6 = -0.333 and -0.5 + 3/6 = 0.
        QTest::newRow("svg, catmull-rom: one path through the dot centres")
            << QStringList{"--format", "svg", "--curve", "catmull-rom"}
            << QByteArray(
                   "<path fill=\"none\" stroke=\"#808080\" stroke-width=\"1\" d=\"M -0.5 -0.5 C -0.33333334 0 "
                   "0.8333333 1.6666666 0.5 2.5 C 0.16666667 3.3333333 -2 4.1666665 -2.5 4.5\"/>\n");
        // Handles a third of the run, in 1/256ths: -2/3 is -171/256.
        QTest::newRow("svg, fit: a straight run is one segment")
            << QStringList{"--format", "svg", "--curve", "fit:0.5"}
            << QByteArray("d=\"M -0.5 -0.5 C -1.16796875 1.16796875 -1.83203125 2.83203125 -2.5 4.5\"/>\n");
    }
    void exportsCurves() {
        QFETCH(QStringList, options);
        QFETCH(QByteArray, expected);
        // The fit row needs a straight run, so the middle point (1, 3) is left out for it. The
        // choice hangs on the exact option text: a new row with another tolerance gets all three
        // points unless this test is widened.
        const bool straight = options.contains("fit:0.5");
        WriteFile(At("lap.zep"), straight ? tooltest::PointFileBytes({{0, 0}, {-2, 5}})
                                          : tooltest::PointFileBytes({{0, 0}, {1, 3}, {-2, 5}}));
        const auto run = RunZeptool(dir, QStringList{"export", "lap.zep"} + options);
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.out.contains(expected), run.out.constData());
    }

    void importsCurves_data() {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QByteArray>("points");
        QTest::addColumn<QByteArray>("warning");
        // Handles that are not zero are counted, here the one leaving the first point and the one
        // entering the second. Dropping them is a warning, not a refusal: the exit status is still
        // 0 and the points are written.
        QTest::newRow("handles dropped, with a warning")
            << QStringList{} << tooltest::PointFileBytes({{0, 0}, {10, 0}})
            << QByteArray(
                   "zeptool: lap.tres: 2 handles dropped: the points are kept, not the curve between them "
                   "(--curve sample:STEP follows the curve)\n");
        QTest::newRow("sampled along the curve")
            << QStringList{"--curve", "sample:2.5"}
            << tooltest::PointFileBytes({{0, 0}, {3, 0}, {5, 0}, {8, 0}, {10, 0}}) << QByteArray();
    }
    void importsCurves() {
        QFETCH(QStringList, options);
        QFETCH(QByteArray, points);
        QFETCH(QByteArray, warning);
        // A straight run whose handles lie along it: the same line, 10 long.
        WriteFile(At("lap.tres"),
                  "[gd_resource type=\"Curve2D\" format=2]\n[resource]\n_data = {\"points\": "
                  "PoolVector2Array( 0, 0, 3, 0, 0, 0, -3, 0, 0, 0, 10, 0 )}\n");
        const auto run = RunZeptool(dir, QStringList{"import", "lap.tres", "-o", "out.zep"} + options);
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.err, warning);
        QCOMPARE(ReadFile(At("out.zep")), points);
    }

    // Every refusal: the exit status, one line on standard error, and no
    // output written (an old one kept byte for byte).
    void refusals_data() {
        // The exit status tells two kinds of refusal apart: 2 when the command line itself asks
        // for something not offered, 1 when the options are acceptable but a file or the result is
        // not.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("inputName");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QByteArray>("message");  // the first line of standard error
        const QStringList importMap{"import", "map.tmj", "-o", "out.zep"};
        QTest::newRow("--name for godot")
            << QStringList{"export", "lap.zep", "--format", "godot", "--name", "x", "-o", "out.zep"} << "lap.zep" << Lap
            << 2 << QByteArray("zeptool: export takes --name only with --format tiled, tiled-xml or c");
        // Each name breaks the rule in its own way: a character not allowed, a leading underscore
        // before a capital, two leading, two in the middle, and one at the end. The last matters
        // because suffixes such as _x are appended, so lap_ would yield lap__x, with the double
        // underscore C++ reserves.
        for (const char* name : {"lap-1", "_Lap", "__lap", "lap__1", "lap_"})
            QTest::addRow("--name %s for C", name)
                << QStringList{"export", "lap.zep", "--format", "c", "--name", name, "-o", "out.zep"} << "lap.zep"
                << Lap << 2
                << QByteArray(
                       "zeptool: --name for --format c takes a C identifier that C and C++ do not reserve "
                       "(letters, digits and single _ between them; no digit first), not '" +
                       QByteArray(name) + "'");
        QTest::newRow("--name empty") << QStringList{"export", "lap.zep", "--format", "tiled",
                                                     "--name", "",        "-o",       "out.zep"}
                                      << "lap.zep" << Lap << 2 << QByteArray("zeptool: --name takes a name, not ''");
        QTest::newRow("--name for a Godot import")
            << QStringList{"import", "lap.tres", "--name", "x", "-o", "out.zep"} << "lap.tres"
            << QByteArray("[gd_resource type=\"Curve2D\" format=2]\n") << 2
            << QByteArray("zeptool: import takes --name only with --format json, tiled or tiled-xml");
        // C is written by export but not read by import, so the list of accepted formats in this
        // message is import's own and lacks c.
        QTest::newRow("import of C") << QStringList{"import", "lap.h", "--format", "c", "-o", "out.zep"} << "lap.h"
                                     << QByteArray("#define lap_COUNT 0\n") << 2
                                     << QByteArray(
                                            "zeptool: --format takes csv, json, godot, tiled or tiled-xml, not 'c'");
        // Status 1, not 2: a .json file may be a map, so --name is acceptable until the content
        // has been read and proves to be a list of points.
        QTest::newRow("--name for point JSON")
            << QStringList{"import", "in.json", "--name", "lap", "-o", "out.zep"} << "in.json"
            << QByteArray("{\"points\":[]}") << 1
            << QByteArray("zeptool: in.json: --name picks an object of a Tiled map, and this is no map");
        QTest::newRow("a scene, not a curve") << QStringList{"import", "lap.tres", "-o", "out.zep"} << "lap.tres"
                                              << QByteArray("[gd_scene format=2]\n") << 1
                                              << QByteArray(
                                                     "zeptool: lap.tres: line 1, column 1: expected a text resource "
                                                     "\"[gd_resource type=...]\", found \"[gd_scene\"");
        // The value would round to 32768, one past the largest coordinate. The message quotes the
        // number as written and gives the column where it starts, so changing the blanks or zeros
        // before it changes the expected column.
        QTest::newRow("a curve point out of range")
            << QStringList{"import", "lap.tres", "-o", "out.zep"} << "lap.tres"
            << QByteArray(
                   "[gd_resource type=\"Curve2D\" format=2]\n[resource]\n_data = {\"points\": "
                   "PoolVector2Array( 0, 0, 0, 0, 1, 32767.5 )}\n")
            << 1 << QByteArray("zeptool: lap.tres: line 3, column 53: 32767.5 is outside -32768..32767");
        QTest::newRow("a map without polyline") << importMap << "map.tmj" << MapOf("{\"name\":\"box\",\"width\":4}")
                                                << 1 << QByteArray("zeptool: map.tmj: no polyline object");
        // The box does have a polyline, though an empty one, so what is refused is the name that
        // matches nothing, not a map lacking polylines.
        QTest::newRow("a map without the named object")
            << QStringList{"import", "map.tmj", "--name", "lap", "-o", "out.zep"} << "map.tmj"
            << MapOf("{\"name\":\"box\",\"polyline\":[]}") << 1
            << QByteArray("zeptool: map.tmj: no object named \"lap\"");
        // Each part is within range, but -1 + -32768 = -32769 is not. The message reports the sum,
        // under the path of the polyline's x.
        QTest::newRow("a map point out of range")
            << importMap << "map.tmj" << MapOf("{\"x\":-1,\"polyline\":[{\"x\":-32768,\"y\":0}]}") << 1
            << QByteArray(
                   "zeptool: map.tmj: layers[0].objects[0].polyline[0].x: -32769 is "
                   "outside -32768..32767");
        QTest::newRow("a map's template missing") << importMap << "map.tmj" << MapOf("{\"template\":\"gone.tj\"}") << 1
                                                  << QByteArray("zeptool: gone.tj: No such file or directory");
        // On the command line "-" means standard input, but in a map it is a file name like any
        // other. The ./ in the message shows it being looked up as a file instead of the process
        // waiting for input.
        QTest::newRow("a map's template named -, no file of that name")
            << importMap << "map.tmj" << MapOf("{\"template\":\"-\"}") << 1
            << QByteArray("zeptool: ./-: No such file or directory");
        QTest::newRow("a malformed map")
            << importMap << "map.tmj" << QByteArray("{\"type\":\"map\",\n\"layers\":[}") << 1
            << QByteArray(
                   "zeptool: map.tmj: line 2, column 11: syntax error while parsing value - "
                   "unexpected '}'; expected '[', '{', or a literal");
        // A good curve of one point, three lines long and ending in a line break. Rows that use it
        // fail because of the option given or the text added after it.
        const QByteArray curveFile =
            "[gd_resource type=\"Curve2D\" format=2]\n[resource]\n_data = {\"points\": "
            "PoolVector2Array( 0, 0, 0, 0, 1, 2 )}\n";
        QTest::newRow("--curve for csv")
            << QStringList{"export", "lap.zep", "--format", "csv", "--curve", "catmull-rom", "-o", "out.zep"}
            << "lap.zep" << Lap << 2
            << QByteArray("zeptool: export takes --curve only with --format svg, godot or godot4");
        QTest::newRow("--curve of another kind")
            << QStringList{"export", "lap.zep", "--format", "godot", "--curve", "bezier", "-o", "out.zep"} << "lap.zep"
            << Lap << 2
            << QByteArray(
                   "zeptool: --curve takes catmull-rom or fit:TOL, TOL a number of pixels written with a dot (such as "
                   "fit:1.5), not 'bezier'");
        // This row also uses the form with = between option and value. The value is refused as a
        // whole and quoted in full, including the fit: part.
        QTest::newRow("--curve fit: a negative tolerance")
            << QStringList{"export", "lap.zep", "--format", "svg", "--curve=fit:-1", "-o", "out.zep"} << "lap.zep"
            << Lap << 2
            << QByteArray(
                   "zeptool: --curve takes catmull-rom or fit:TOL, TOL a number of pixels written with a dot (such as "
                   "fit:1.5), not 'fit:-1'");
        QTest::newRow("--curve sample: a step of 0")
            << QStringList{"import", "lap.tres", "--curve", "sample:0", "-o", "out.zep"} << "lap.tres" << curveFile << 2
            << QByteArray(
                   "zeptool: --curve for import takes sample:STEP, STEP a number of pixels above 0 written with a dot "
                   "(such as sample:2), not 'sample:0'");
        QTest::newRow("--curve for a CSV import")
            << QStringList{"import", "in.csv", "--curve", "sample:1", "-o", "out.zep"} << "in.csv"
            << QByteArray("x,y\n1,2\n") << 2 << QByteArray("zeptool: import takes --curve only with --format godot");
        QTest::newRow("two resources in one curve file")
            << QStringList{"import", "lap.tres", "-o", "out.zep"} << "lap.tres" << curveFile + "[resource]\n"
            << 1
            << QByteArray(
                   "zeptool: lap.tres: line 4, column 1: a second \"[resource]\" section: a resource file holds one "
                   "resource");
        QTest::newRow("a curve's _data without points")
            << QStringList{"import", "lap.tres", "-o", "out.zep"} << "lap.tres"
            << QByteArray("[gd_resource type=\"Curve2D\" format=2]\n[resource]\n_data = {}\n") << 1
            << QByteArray("zeptool: lap.tres: line 3, column 9: _data has no \"points\"");
        // The run is 60000 long, so steps of 0.5 make 120001 points, far beyond the 32767 a point
        // file may have. The input file is fine by itself, so the message names the option and not
        // the file.
        QTest::newRow("a sampled curve beyond the point file")
            << QStringList{"import", "lap.tres", "--curve", "sample:0.5", "-o", "out.zep"} << "lap.tres"
            << QByteArray(
                   "[gd_resource type=\"Curve2D\" format=2]\n[resource]\n_data = {\"points\": "
                   "PoolVector2Array( 0, 0, 0, 0, -30000, 0, 0, 0, 0, 0, 30000, 0 )}\n")
            << 1 << QByteArray("zeptool: --curve sample:0.5: the result has more than 32767 points");
        QTest::newRow("an empty template") << QStringList{"import", "lap.tj", "-o", "out.zep"} << "lap.tj"
                                           << QByteArray() << 1 << QByteArray("zeptool: lap.tj: the file is empty");
    }
    void refusals() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, inputName);
        QFETCH(QByteArray, input);
        QFETCH(int, exitCode);
        QFETCH(QByteArray, message);
        WriteFile(At(inputName), input);
        // Each refusal is run twice, first with no output file and then with an old one, to show
        // that the command neither creates a file nor touches what is there. "<missing>" is a
        // marker: the comparison at the end of the loop relies on ReadFile giving just this text
        // for a file that doesn't exist.
        for (const QByteArray& before : {QByteArray("<missing>"), QByteArray("old bytes, kept")}) {
            if (before == "<missing>")
                QFile::remove(At("out.zep"));
            else
                WriteFile(At("out.zep"), before);
            const auto run = RunZeptool(dir, arguments);
            QCOMPARE(run.exitCode, exitCode);
            // The first line is compared by itself so that a wrong message fails with a short,
            // readable difference. The next check takes in all of standard error, where status 2
            // adds the pointer to --help and nothing else may follow.
            QCOMPARE(run.err.split('\n').first(), message);
            QCOMPARE(run.err, message + (exitCode == 2 ? "\nTry 'zeptool --help'.\n" : "\n"));
            QCOMPARE(run.out, QByteArray());
            QCOMPARE(ReadFile(At("out.zep")), before);
        }
    }
};

QTEST_GUILESS_MAIN(TestZeptoolFormats)
#include "test_zeptool_formats.moc"
