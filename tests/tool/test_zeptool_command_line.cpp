// zeptool's command line as a shell user meets it: a usage error in one
// line and a hint, several files for info, the format taken from the
// output's name.
#include <QtTest>

#include "ToolRunner.h"
#include "tests/support/RowFolder.h"

using tooltest::PointFileBytes;
using tooltest::Points;
using tooltest::ReadFile;
using tooltest::RunZeptool;
using tooltest::RunZeptoolBytes;
using tooltest::WriteFile;

namespace {

// Every usage error row expects this as the second line of standard error. It ends in its own
// newline, so the test only has to put one between the cause and this hint.
const QByteArray Try = "Try 'zeptool --help'.\n";
const QByteArray Missing = "<missing>";

}  // namespace

// Each test slot is fed by the slot of the same name ending in _data: Qt Test runs the body once
// per row, and QFETCH picks the columns by name and type. The bodies run the real program in the
// row's folder and compare its complete output, so any change of wording in zeptool has to be made
// here too.
class TestZeptoolCommandLine : public testfiles::RowFolderTest {
    Q_OBJECT

private slots:
    // Qt Test calls init before each data row, so a row never sees what an earlier one wrote. The
    // folder listing in usageErrors relies on p.zep being the only file there at the start.
    void init() {
        QVERIFY(FreshRow());
        // The two points lie 3 apart in x and 4 in y, which makes the length exactly 5.0 in the
        // figures infoOnSeveralFiles expects.
        WriteFile(At("p.zep"), PointFileBytes({{1, 2}, {4, 6}}));
    }

    // The cause, then where to read on: two lines on standard error, exit
    // status 2, nothing written.
    void usageErrors_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("message");
        // clang-format off
        QTest::newRow("unknown long option") << QStringList{"info", "p.zep", "--bogus"} << QByteArray("zeptool: unrecognized option '--bogus'");
        QTest::newRow("unknown short option") << QStringList{"info", "p.zep", "-x"} << QByteArray("zeptool: invalid option -- 'x'");
        // A suggestion has to survive two exchanged neighbouring letters as well as a missing one,
        // which the next row covers.
        QTest::newRow("near command: a swap") << QStringList{"exprot", "p.zep"} << QByteArray("zeptool: unknown command 'exprot'; did you mean 'export'?");
        QTest::newRow("near command: a letter left out") << QStringList{"rendr", "p.zep"} << QByteArray("zeptool: unknown command 'rendr'; did you mean 'render'?");
        // Nothing is near this word, so the message must end without a suggestion.
        QTest::newRow("far command") << QStringList{"frobnicate", "p.zep"} << QByteArray("zeptool: unknown command 'frobnicate'");
        QTest::newRow("near option") << QStringList{"export", "p.zep", "--fromat", "csv"} << QByteArray("zeptool: unrecognized option '--fromat'; did you mean '--format'?");
        // A shortened long option is refused, not completed, and the suggestion leaves out the
        // =csv part.
        QTest::newRow("option cut short") << QStringList{"export", "p.zep", "--form=csv"} << QByteArray("zeptool: unrecognized option '--form'; did you mean '--format'?");
        QTest::newRow("near operation") << QStringList{"edit", "p.zep", "-o", "o.zep", "--revers"} << QByteArray("zeptool: unrecognized option '--revers'; did you mean '--reverse'?");
        // Both spellings count as one option, and the message calls it -o even though the second
        // was written --output.
        QTest::newRow("--output given with -o") << QStringList{"render", "p.zep", "-o", "a.png", "--output=b.png"} << QByteArray("zeptool: -o given twice");
        QTest::newRow("render into an svg name") << QStringList{"render", "p.zep", "-o", "x.svg"} << QByteArray("zeptool: render writes a PNG picture, not the svg file that 'x.svg' names: use 'zeptool export --format svg'");
        // The ending is recognised in capitals, while the message repeats the name as it was
        // typed.
        QTest::newRow("edit into a csv name") << QStringList{"edit", "p.zep", "--reverse", "--output", "x.CSV"} << QByteArray("zeptool: edit writes a point file, not the csv file that 'x.CSV' names: use 'zeptool export --format csv'");
        // When the name's ending and --format disagree, neither wins: the command is refused.
        QTest::newRow("export: ending against --format") << QStringList{"export", "p.zep", "--format", "csv", "-o", "x.json"} << QByteArray("zeptool: -o 'x.json' names a json file, but --format is csv: name it .csv, or leave --format out");
        QTest::newRow("export: no format and no ending") << QStringList{"export", "p.zep", "-o", "x.txt"} << QByteArray("zeptool: export needs --format csv, json, svg, godot, godot4, tiled, tiled-xml or c, or -o with a name ending in .csv, .json, .svg, .tres, .tj, .tx or .h");
        // A dash has no ending to take a format from, so it gets the same message as a name with
        // an unknown ending.
        QTest::newRow("export: standard output needs --format") << QStringList{"export", "p.zep", "-o", "-"} << QByteArray("zeptool: export needs --format csv, json, svg, godot, godot4, tiled, tiled-xml or c, or -o with a name ending in .csv, .json, .svg, .tres, .tj, .tx or .h");
        // The format derived from .csv is held to the same option rules as one given by --format,
        // so --name is refused here and --size in the next row.
        QTest::newRow("export: --name for a format from the name") << QStringList{"export", "p.zep", "-o", "x.csv", "--name", "lap"} << QByteArray("zeptool: export takes --name only with --format tiled, tiled-xml or c");
        QTest::newRow("export: canvas for a format from the name") << QStringList{"export", "p.zep", "-o", "x.json", "--size", "9x9"} << QByteArray("zeptool: export takes no canvas options without --format svg or --origin picture");
        QTest::newRow("info: standard input twice") << QStringList{"info", "-", "p.zep", "-"} << QByteArray("zeptool: info reads standard input once: name - only once");
        // clang-format on
    }
    // Standard error is compared as a whole, so an extra line fails the row as surely as a wrong
    // word.
    void usageErrors() {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, message);
        const auto run = RunZeptool(dir, arguments);
        QCOMPARE(run.err, message + "\n" + Try);
        QCOMPARE(run.exitCode, 2);
        QCOMPARE(run.out, QByteArray());
        // Hidden files are listed too, so neither an output such as a.png nor a leftover temporary
        // file can go unnoticed.
        QCOMPARE(QDir(dir).entryList(QDir::Files | QDir::Hidden), QStringList{"p.zep"});
    }

    // export takes its format from the output's name, in any case, unless
    // --format names it; the bytes are those --format writes to standard
    // output.
    void formatFromTheOutputName_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("format");
        // clang-format off
        QTest::newRow(".csv") << QStringList{"-o", "x.csv"} << "x.csv" << "csv";
        QTest::newRow(".JSON") << QStringList{"-o", "x.JSON"} << "x.JSON" << "json";
        QTest::newRow(".svg") << QStringList{"-o", "x.svg", "--size", "20x10"} << "x.svg" << "svg";
        // The ending .tres stands for godot, not godot4; the other format has to be asked for with
        // --format.
        QTest::newRow(".tres") << QStringList{"--output", "x.tres"} << "x.tres" << "godot";
        QTest::newRow(".tj") << QStringList{"--output=x.tj"} << "x.tj" << "tiled";
        // The value is glued to the short option, the third way of writing the output besides a
        // separate word and an equals sign.
        QTest::newRow(".h") << QStringList{"-ox.h"} << "x.h" << "c";
        // An ending that names no format is no conflict: --format decides and the name is used as
        // given.
        QTest::newRow("--format and a name of no format") << QStringList{"--format", "json", "-o", "x.txt"} << "x.txt" << "json";
        QTest::newRow("--format and its own ending") << QStringList{"--format", "csv", "-o", "x.csv"} << "x.csv" << "csv";
        // clang-format on
    }
    // Runs export twice on the same input, once into the named file and once to standard output
    // with --format, and requires the same bytes from both.
    void formatFromTheOutputName() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, output);
        QFETCH(QString, format);
        // The C arrays and the Tiled object take the input's base name.
        const auto run = RunZeptool(dir, QStringList{"export", "p.zep"} + arguments);
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.exitCode, 0);
        QStringList direct{"export", "p.zep", "--format", format};
        // The direct run needs the canvas size the svg row passes, or the pictures would differ.
        // The other formats must not get it, since export refuses canvas options for them.
        if (format == "svg")
            direct << "--size"
                   << "20x10";
        const auto expected = RunZeptool(dir, direct);
        QCOMPARE(expected.exitCode, 0);
        // Two empty results would compare equal and prove nothing.
        QVERIFY(!expected.out.isEmpty());
        QCOMPARE(ReadFile(At(output)), expected.out);
    }

    // info on several files: one block per file headed by its name, one
    // JSON object per file naming it; a file that fails is named on
    // standard error, the others are still shown, and the status says so.
    void infoOnSeveralFiles_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("out");
        QTest::addColumn<QByteArray>("err");
        QTest::addColumn<int>("exitCode");
        // One step from (1, 2) to (4, 6) is the root of 9 + 16, that is 5.0, so least, greatest
        // and mean agree. Two points last 0.064 s, 0.032 s for each.
        const QByteArray p =
            "points: 2\nx: 1..4\ny: 2..6\nlength: 5.0\nstep: 5.0..5.0, mean 5.0\nrepeats: 0\n"
            "duration: 0.064 s\n";
        // A single point has no step, so the text leaves the step line out; the JSON below keeps
        // the keys and sets them to null.
        const QByteArray q = "points: 1\nx: -3..-3\ny: 7..7\nlength: 0.0\nrepeats: 0\nduration: 0.032 s\n";
        // The opening brace is missing on purpose: rows put either a bare brace or one followed by
        // the file key in front.
        const QByteArray pJson =
            "\"points\":2,\"x_min\":1,\"x_max\":4,\"y_min\":2,\"y_max\":6,\"length\":5.0,"
            "\"step_min\":5.0,\"step_max\":5.0,\"step_mean\":5.0,\"repeats\":0,\"duration\":0.064}\n";
        const QByteArray qJson =
            "\"points\":1,\"x_min\":-3,\"x_max\":-3,\"y_min\":7,\"y_max\":7,\"length\":0.0,"
            "\"step_min\":null,\"step_max\":null,\"step_mean\":null,\"repeats\":0,"
            "\"duration\":0.032}\n";
        // clang-format off
        QTest::newRow("one file: no heading") << QStringList{"info", "p.zep"} << p << QByteArray() << 0;
        // A blank line separates the blocks, and a name with a space is quoted in its heading
        // while p.zep is not.
        QTest::newRow("two files") << QStringList{"info", "p.zep", "q one.zep"} << "p.zep:\n" + p + "\n'q one.zep':\n" + q << QByteArray() << 0;
        QTest::newRow("standard input among them") << QStringList{"info", "q one.zep", "-"} << "'q one.zep':\n" + q + "\nstandard input:\n" + p << QByteArray() << 0;
        // The failed file leaves neither a heading nor a blank line on standard output, which
        // reads as if only the other two had been named.
        QTest::newRow("a missing file between") << QStringList{"info", "p.zep", "absent.zep", "q one.zep"} << "p.zep:\n" + p + "\n'q one.zep':\n" + q << QByteArray("zeptool: absent.zep: No such file or directory\n") << 1;
        // Only one block is printed, yet it keeps its heading, because the number of files named
        // decides that, not the number shown.
        QTest::newRow("no point file") << QStringList{"info", "bad.zep", "p.zep"} << "p.zep:\n" + p << QByteArray("zeptool: bad.zep: 2 bytes, but a count of 1 needs 6\n") << 1;
        QTest::newRow("all fail") << QStringList{"info", "absent.zep", "bad.zep"} << QByteArray() << QByteArray("zeptool: absent.zep: No such file or directory\nzeptool: bad.zep: 2 bytes, but a count of 1 needs 6\n") << 1;
        QTest::newRow("--json, one file: no name") << QStringList{"info", "p.zep", "--json"} << "{" + pJson << QByteArray() << 0;
        // In JSON standard input is named by its dash, not by the words the text heading uses.
        QTest::newRow("--json, two files") << QStringList{"info", "--json", "p.zep", "-"} << "{\"file\":\"p.zep\"," + pJson + "{\"file\":\"-\"," + pJson << QByteArray() << 0;
        // Without the C++ escapes the name is q"\.zep; in JSON the quote and the backslash each
        // gain a backslash.
        QTest::newRow("--json, a name that needs escaping") << QStringList{"info", "--json", "q\"\\.zep", "p.zep"} << "{\"file\":\"q\\\"\\\\.zep\"," + qJson + "{\"file\":\"p.zep\"," + pJson << QByteArray() << 0;
        // clang-format on
    }
    void infoOnSeveralFiles() {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, out);
        QFETCH(QByteArray, err);
        QFETCH(int, exitCode);
        const QByteArray q = PointFileBytes({{-3, 7}});
        WriteFile(At("q one.zep"), q);
        WriteFile(At("q\"\\.zep"), q);
        // The length is given because the second byte is zero and would otherwise end the string.
        // The bytes read as a count of 1, which needs 2 + 4 = 6 bytes.
        WriteFile(At("bad.zep"), QByteArray("\x01\x00", 2));
        QList<QByteArray> bytes;
        for (const QString& argument : arguments) bytes << argument.toUtf8();
        tooltest::Start start;
        // Standard input carries the same points as p.zep, so a dash is expected to give the
        // figures of p.
        start.input = PointFileBytes({{1, 2}, {4, 6}});
        const auto run = RunZeptoolBytes(dir, bytes, start);
        QCOMPARE(run.err, err);
        QCOMPARE(run.out, out);
        QCOMPARE(run.exitCode, exitCode);
    }
};

QTEST_GUILESS_MAIN(TestZeptoolCommandLine)
#include "test_zeptool_command_line.moc"
