// The built zeptool as a user runs it: what it prints, what it writes, its
// exit status, and what it leaves alone when the input is bad.
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTest>

#include "ToolRunner.h"
#include "core/base/PointStore.h"
#include "core/formats/PointFile.h"
#include "tests/support/RootAccess.h"
#include "tests/support/RowFolder.h"

using tooltest::Points;
using tooltest::ReadFile;
using tooltest::RunZeptool;
using tooltest::RunZeptoolBytes;
using tooltest::WriteFile;

// Qt Test keeps the values of a data row by their meta type, so Points must be declared before it
// can be a column or be fetched.
Q_DECLARE_METATYPE(Points)
using Files = QMap<QByteArray, QByteArray>;  // a folder's files by their names' bytes
// The alias is needed here: written out, the map's type has a comma, at which the preprocessor
// would split the macro's argument in two.
Q_DECLARE_METATYPE(Files)

namespace {

// Order and repeats are kept as given, since the files made from the store are compared byte for
// byte.
zeptra::PointStore StoreOf(const Points& points) {
    zeptra::PointStore store;
    for (const auto& [x, y] : points) store.Append(x, y);
    return store;
}

// Makes 32767 points, the largest count a point file can hold. The first is (-32768, 32767) and
// the second (7919 - 32768, 32767 - 39193) = (-24849, -6426), as 104729 % 65536 is 39193. The
// counter is 64 bits wide because 32766 * 104729 = 3431550414 does not fit a signed 32-bit
// integer.
Points FullRecording() {
    Points points;
    // Scattered over the whole 16-bit range, both ends included.
    for (std::int64_t i = 0; i < 32767; ++i)
        points.emplace_back(static_cast<int>((i * 7919) % 65536 - 32768),
                            static_cast<int>(32767 - (i * 104729) % 65536));
    return points;
}

QByteArray Csv(int lines, const char* line) {
    QByteArray text = "x,y\n";
    for (int i = 0; i < lines; ++i) text += line;
    return text;
}

// The beginning of the help text; what follows it is not compared.
const QByteArray Usage = "Usage:\n  zeptool info FILE.zep... [--json]\n";

// The names in a folder as the system holds them (QDir would decode them).
QList<QByteArray> NamesIn(const QString& folder) {
    // Empty also when the folder cannot be opened. Hidden names are listed like others, so a
    // temporary file left beside an output shows up in the comparisons.
    QList<QByteArray> names;
    DIR* dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir) return names;
    while (const dirent* entry = ::readdir(dir)) {
        // Copied at once, because the entry belongs to the directory stream and may be overwritten
        // by the next readdir.
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..") names << name;
    }
    ::closedir(dir);
    // readdir promises no order, while the tests compare whole lists.
    std::sort(names.begin(), names.end());
    return names;
}

// The files of a folder and their bytes.
Files FilesIn(const QString& folder) {
    // A file that cannot be opened still gets an entry, with no bytes, so it is not overlooked.
    // Opening a named pipe for reading would wait for a writer, so the folder must hold none when
    // this is called.
    Files files;
    for (const QByteArray& name : NamesIn(folder)) {
        QByteArray bytes;
        const int fd = ::open(QFile::encodeName(folder) + "/" + name, O_RDONLY);
        char buffer[65536];
        // The descriptor is tested before each read, so a failed open skips the loop; the end of
        // the file (0) and an error (-1) both end it.
        for (ssize_t n; fd >= 0 && (n = ::read(fd, buffer, sizeof buffer)) > 0;) bytes.append(buffer, n);
        if (fd >= 0) ::close(fd);
        files[name] = bytes;
    }
    return files;
}

// Names go to the system as the bytes they are, which lets a row have a file whose name is not
// UTF-8.
void WriteFiles(const QString& folder, const Files& files) {
    for (auto it = files.begin(); it != files.end(); ++it) {
        const int fd = ::open(QFile::encodeName(folder) + "/" + it.key(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // A short write counts as a failure too. qFatal ends the whole program: a row whose inputs
        // are not there would test something else.
        if (fd < 0 || ::write(fd, it.value().constData(), static_cast<size_t>(it.value().size())) != it.value().size())
            qFatal("cannot write %s", it.key().constData());
        ::close(fd);
    }
}

}  // namespace

// The tests put their inputs into the folder dir, run zeptool with that folder and relative names,
// and then compare standard error, exit status, standard output and the files in the folder. The
// messages they expect therefore hold the short names as given on the command line.
class TestZeptoolCli : public testfiles::RowFolderTest {
    Q_OBJECT

private slots:
    // Qt Test calls this after each data row, so files of one row do not reach the next. unlink
    // removes files and links but no folders.
    void cleanup() {
        // QDir cannot remove a name that is not UTF-8.
        for (const QByteArray& name : NamesIn(dir)) ::unlink(QFile::encodeName(dir) + "/" + name);
    }

    // Points from the core's writer go out as text and come back as the
    // same bytes.
    void roundTrip_data() {
        QTest::addColumn<Points>("points");
        QTest::addColumn<QString>("format");
        // The repeated point must come back as two points; a writer that merges neighbours would
        // fail here.
        const Points everyday{{30, 30}, {31, 32}, {31, 32}, {200, 100}};
        const Points extremes{{-32768, 32767}, {32767, -32768}, {0, 0}, {-1, -1}};
        for (const char* format : {"csv", "json"}) {
            QTest::addRow("%s: a short path with a repeat", format) << everyday << format;
            QTest::addRow("%s: negative and extreme coordinates", format) << extremes << format;
            QTest::addRow("%s: no points", format) << Points{} << format;
            QTest::addRow("%s: 32767 points", format) << FullRecording() << format;
        }
    }
    // Takes the points from a point file to text and back, and requires the last file to equal the
    // first byte for byte.
    void roundTrip() {
        QFETCH(Points, points);
        QFETCH(QString, format);
        zeptra::WritePointFile(At("in.zep").toStdString(), StoreOf(points));
        const QByteArray original = ReadFile(At("in.zep"));
        // Ties the core writer's file to the test helper's idea of the format before anything is
        // derived from it; the last comparison alone would not notice a wrong layout that reader
        // and writer share.
        QCOMPARE(original, tooltest::PointFileBytes(points));

        // The format's name serves as the ending, in.csv or in.json, from which the import below
        // tells the format without --format.
        const QString text = "in." + format;
        const auto exported = RunZeptool(dir, {"export", "in.zep", "--format", format, "-o", text});
        QCOMPARE(exported.exitCode, 0);
        QCOMPARE(exported.err, QByteArray());
        // Standard output gets the same text.
        QCOMPARE(RunZeptool(dir, {"export", "in.zep", "--format", format}).out, ReadFile(At(text)));

        const auto imported = RunZeptool(dir, {"import", text, "-o", "back.zep"});
        QCOMPARE(imported.err, QByteArray());
        QCOMPARE(imported.exitCode, 0);
        QCOMPARE(ReadFile(At("back.zep")), original);
    }

    // Which lines are printed depends on the count: no x and y without points, no step below two
    // points. The duration is 0.032 s for each point, so 6 points give 0.192 s. In the row with
    // steps and repeats the steps are 5, 0, 0, 5 and 1: length 11.0, mean 11 / 5 = 2.2, and the
    // two zero steps are the repeats.
    void info_data() {
        QTest::addColumn<Points>("points");
        QTest::addColumn<QByteArray>("printed");
        QTest::newRow("no points") << Points{} << QByteArray("points: 0\nlength: 0.0\nrepeats: 0\nduration: 0.000 s\n");
        QTest::newRow("one point")
            << Points{{-3, 7}}
            << QByteArray("points: 1\nx: -3..-3\ny: 7..7\nlength: 0.0\nrepeats: 0\nduration: 0.032 s\n");
        // 3-4-5 triangle steps, two repeats in a row.
        QTest::newRow("steps and repeats")
            << Points{{0, 0}, {3, 4}, {3, 4}, {3, 4}, {6, 0}, {6, 1}}
            << QByteArray(
                   "points: 6\nx: 0..6\ny: 0..4\nlength: 11.0\nstep: 0.0..5.0, mean 2.2\nrepeats: 2\n"
                   "duration: 0.192 s\n");
        // The diagonal step is the square root of 2, 1.414..., printed as 1.4; two points last 2 *
        // 0.032 = 0.064 s.
        QTest::newRow("one decimal, rounded")
            << Points{{0, 0}, {1, 1}}
            << QByteArray(
                   "points: 2\nx: 0..1\ny: 0..1\nlength: 1.4\nstep: 1.4..1.4, mean 1.4\n"
                   "repeats: 0\nduration: 0.064 s\n");
        // The longest step, corner to corner of the 16-bit range, overflows
        // no 32-bit square.
        QTest::newRow("corner to corner")
            << Points{{-32768, -32768}, {32767, 32767}}
            << QByteArray(
                   "points: 2\nx: -32768..32767\ny: -32768..32767\nlength: 92680.5\n"
                   "step: 92680.5..92680.5, mean 92680.5\nrepeats: 0\nduration: 0.064 s\n");
    }
    void info() {
        QFETCH(Points, points);
        QFETCH(QByteArray, printed);
        WriteFile(At("p.zep"), tooltest::PointFileBytes(points));
        const auto run = RunZeptool(dir, {"info", "p.zep"});
        // Standard error is compared before the exit status throughout: QCOMPARE returns at the
        // first difference, and the program's own message tells more than a bare number.
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, printed);
    }

    void helpAndVersion() {
        // The release, and the commit when the build came from a checkout.
        QProcess git;
        // The expected commit is the one checked out now, so this test needs a build made from
        // that same commit.
        git.start("git", {"-C", ZEPTRA_SOURCE_DIR, "rev-parse", "--short", "HEAD"});
        // Without git, or with a git that fails, no commit is expected. The .git entry must be in
        // the source folder itself: git also searches the folders above, and sources unpacked
        // inside some other checkout would otherwise be given that one's commit.
        const bool checkout = git.waitForFinished(30000) && git.exitStatus() == QProcess::NormalExit &&
                              git.exitCode() == 0 && QFileInfo::exists(ZEPTRA_SOURCE_DIR "/.git");
        // git ends the hash with a newline, which trimmed() takes off before the bracket is
        // closed.
        const QByteArray commit = checkout ? " (" + git.readAllStandardOutput().trimmed() + ")" : QByteArray();
        const auto version = RunZeptool(dir, {"--version"});
        QCOMPARE(version.exitCode, 0);
        QCOMPARE(version.out, "zeptool " ZEPTRA_VERSION + commit + "\n");
        const auto help = RunZeptool(dir, {"--help"});
        QCOMPARE(help.exitCode, 0);
        QVERIFY2(help.out.startsWith(Usage), help.out.constData());
        QCOMPARE(help.err, QByteArray());
    }

    // An answer that cannot be written is no answer: into a full disk both
    // say so and fail.
    void helpAndVersionIntoAFullDisk() {
        // Writing to /dev/full fails with "no space left", as on a full disk. Text this short may
        // wait in a buffer until the program ends, so an exit status of 1 also needs the result of
        // the last flush to be looked at.
        for (const char* option : {"--help", "--version"}) {
            QProcess process;
            process.setStandardOutputFile("/dev/full");
            process.start(ZEPTOOL_PATH, {option});
            QVERIFY(process.waitForFinished(30000));
            QCOMPARE(process.exitCode(), 1);
            QCOMPARE(process.readAllStandardError(), QByteArray("zeptool: standard output: No space left on device\n"));
        }
    }

    // Points count from 1 and lines run through pixel centres, so with border 0 the point (30, 30)
    // is drawn at 29.5 and (-2, 5) at (-2.5, 4.5). The dot is placed 4 before its point on both
    // axes: (30, 30) gives (26, 26) and (-2, 5) gives (-6, 1). Points outside the picture stay in
    // the file with their negative coordinates.
    void svgPicture() {
        WriteFile(At("p.zep"), tooltest::PointFileBytes({{30, 30}, {-2, 5}}));
        const auto run = RunZeptool(dir, {"export", "p.zep", "--format", "svg", "--size", "10x20", "--border", "0"});
        QCOMPARE(run.exitCode, 0);
        const QByteArray& svg = run.out;
        QVERIFY(svg.contains("width=\"10\" height=\"20\" viewBox=\"0 0 10 20\""));
        QVERIFY(svg.contains("<rect width=\"10\" height=\"20\" fill=\"#000000\"/>"));
        // Border 0: the frame's top-left lies outside, at pixel -1.
        QVERIFY(
            svg.contains("<rect x=\"-0.5\" y=\"-0.5\" width=\"10\" height=\"20\" fill=\"none\" stroke=\"#808080\""));
        QVERIFY(svg.contains(
            "<polyline fill=\"none\" stroke=\"#808080\" stroke-width=\"1\" points=\"29.5,29.5 -2.5,4.5\"/>"));
        QVERIFY(
            svg.contains("<use xlink:href=\"#dot\" x=\"26\" y=\"26\"/>\n<use xlink:href=\"#dot\" x=\"-6\" y=\"1\"/>"));
        QVERIFY(svg.contains("<rect x=\"3\" y=\"3\" width=\"1\" height=\"1\" fill=\"#f2f2f2\"/>"));
        // The dot's 49 rectangles and the frame. The black background starts with its width and
        // not with x, so it is not counted. The dot is defined once and reused, which keeps the
        // number independent of the points.
        QCOMPARE(svg.count("<rect x="), 49 + 1);
    }

    // "-" is standard input (a pipe or a redirected file) and "-o -" standard
    // output; any other name, whatever its bytes, is a file of exactly that
    // name. Each row: the files before, the arguments, standard input, what
    // is printed, and the folder's files after.
    void streamsAndNames_data() {
        QTest::addColumn<Files>("before");
        // Bytes and not QString, because some of the names below are not valid UTF-8 and would not
        // survive the conversion.
        QTest::addColumn<QList<QByteArray>>("arguments");
        QTest::addColumn<QByteArray>("input");  // "<file>": standard input is a redirected regular file
        QTest::addColumn<QByteArray>("printed");
        // A name that is in both lists takes its bytes from this one.
        QTest::addColumn<Files>("after");  // besides the files before

        // The step goes from (30, 30) to (-31, 32), 61 left and 2 down: the root of 3725 is 61.03,
        // printed as 61.0.
        const QByteArray two = tooltest::PointFileBytes({{30, 30}, {-31, 32}});
        const QByteArray twoInfo =
            "points: 2\nx: -31..30\ny: 30..32\nlength: 61.0\nstep: 61.0..61.0, mean 61.0\n"
            "repeats: 0\nduration: 0.064 s\n";
        const QByteArray twoCsv = "x,y\n30,30\n-31,32\n";
        const QByteArray latin1 = "caf\xE9.zep";  // Latin-1 e-acute: not UTF-8
        QTest::newRow("info - from a pipe") << Files{} << QList<QByteArray>{"info", "-"} << two << twoInfo << Files{};
        // Here the stream is reached through a path that is opened like another file, so reading
        // must also work where a name leads to a pipe.
        QTest::newRow("info /dev/stdin from a pipe")
            << Files{} << QList<QByteArray>{"info", "/dev/stdin"} << two << twoInfo << Files{};
        // Standard input is a regular file here, with a size known beforehand, which a pipe does
        // not have.
        QTest::newRow("info - from a redirected file")
            << Files{{"in", two}} << QList<QByteArray>{"info", "-"} << QByteArray("<file>") << twoInfo << Files{};
        QTest::newRow("export - to standard output")
            << Files{} << QList<QByteArray>{"export", "-", "--format", "csv"} << two << twoCsv << Files{};
        QTest::newRow("export -o -") << Files{{"p.zep", two}}
                                     << QList<QByteArray>{"export", "p.zep", "--format", "csv", "-o", "-"}
                                     << QByteArray() << twoCsv << Files{};
        // Standard input has no name to tell the format from, so --format has to be given.
        QTest::newRow("import - --format csv -o -")
            << Files{} << QList<QByteArray>{"import", "-", "--format", "csv", "-o", "-"} << twoCsv << two << Files{};
        // The ending says nothing about CSV here, so this passes only if --format decides.
        QTest::newRow("import: --format over the name's ending")
            << Files{{"points.txt", twoCsv}}
            << QList<QByteArray>{"import", "points.txt", "--format", "csv", "-o", "p.zep"} << QByteArray()
            << QByteArray() << Files{{"p.zep", two}};
        QTest::newRow("import: the ending in capitals")
            << Files{{"P.CSV", twoCsv}} << QList<QByteArray>{"import", "P.CSV", "-o", "p.zep"} << QByteArray()
            << QByteArray() << Files{{"p.zep", two}};
        // The same file as "-" in the folder, but the path in front keeps it from being taken for
        // the stream.
        QTest::newRow("a file named - is ./-")
            << Files{{"-", two}} << QList<QByteArray>{"info", "./-"} << QByteArray() << twoInfo << Files{};
        QTest::newRow("-o ./- writes a file named -")
            << Files{{"p.csv", twoCsv}} << QList<QByteArray>{"import", "p.csv", "-o", "./-"} << QByteArray()
            << QByteArray() << Files{{"-", two}};
        // After "--" a word is a file name even when it begins with a dash.
        QTest::newRow("an option-like name after --")
            << Files{{"-p.zep", two}} << QList<QByteArray>{"info", "--", "-p.zep"} << QByteArray() << twoInfo
            << Files{};
        QTest::newRow("a Latin-1 name read")
            << Files{{latin1, two}} << QList<QByteArray>{"info", latin1} << QByteArray() << twoInfo << Files{};
        // A hexadecimal escape in C++ takes in all the hexadecimal digits that follow; the dot
        // after E9 ends it. A name with a letter from a to f there would need the literal split in
        // two.
        QTest::newRow("a Latin-1 name written")
            << Files{{"p.zep", two}} << QList<QByteArray>{"export", "p.zep", "--format", "csv", "-o", "caf\xE9.csv"}
            << QByteArray() << QByteArray() << Files{{"caf\xE9.csv", twoCsv}};
        // The name of the settings file goes through an option's value, not through the file
        // argument, and has to keep its bytes there as well.
        QTest::newRow("a Latin-1 settings file")
            << Files{{"p.zep", two}, {"z\xE9.ini", "SCX=10\r\nSCY=20\r\nZEPBRD=0\r\nll=4\r\nsp=8\r\n"}}
            << QList<QByteArray>{"export", "p.zep", "--format", "svg", "--settings", "z\xE9.ini", "-o", "p.svg"}
            << QByteArray() << QByteArray() << Files{};  // the picture is checked below
    }
    // Compares the whole folder with the files before plus the files expected after. This shows at
    // once that the output is right, that the inputs kept their bytes and that nothing else was
    // left behind.
    void streamsAndNames() {
        QFETCH(Files, before);
        QFETCH(QList<QByteArray>, arguments);
        QFETCH(QByteArray, input);
        QFETCH(QByteArray, printed);
        QFETCH(Files, after);
        WriteFiles(dir, before);
        tooltest::Start start;
        // The marker chooses a redirected file, named "in" by the row; other input is handed over
        // as bytes.
        if (input == "<file>")
            start.inputFile = At("in");
        else
            start.input = input;
        const auto run = RunZeptoolBytes(dir, arguments, start);
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, printed);
        Files expected = before;
        for (auto it = after.begin(); it != after.end(); ++it) expected[it.key()] = it.value();
        Files found = FilesIn(dir);
        // The picture is not compared byte for byte. Its size, 10x20 from the settings file, shows
        // that the file was found and read; then it is taken out so that the remaining files can
        // be compared.
        if (found.contains("p.svg")) {
            QVERIFY(found["p.svg"].contains("width=\"10\" height=\"20\""));
            found.remove("p.svg");
        }
        QCOMPARE(found, expected);
    }

    // The PNG on standard output is byte for byte the file render writes.
    void pngOnStandardOutput() {
        // Renders the same points twice, once from file to file and once from standard input to
        // standard output, and compares the results.
        const QByteArray points = tooltest::PointFileBytes({{30, 30}, {40, 35}});
        WriteFile(At("p.zep"), points);
        QCOMPARE(RunZeptool(dir, {"render", "p.zep", "-o", "p.png"}).exitCode, 0);
        tooltest::Start start;
        start.input = points;
        const auto run = RunZeptoolBytes(dir, {"render", "-", "-o", "-"}, start);
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.exitCode, 0);
        // The PNG signature holds a CR LF and a lone LF, so a stream that converts line ends would
        // already fail here.
        QVERIFY(run.out.startsWith("\x89PNG\r\n\x1A\n"));
        QCOMPARE(run.out, ReadFile(At("p.png")));
        // An output of "-" must not also make a file of that name.
        QVERIFY(!QFileInfo::exists(At("-")));
    }

    // A name is shown readably in the one-line message: bytes that are not
    // UTF-8 and control characters escaped, UTF-8 as it is.
    void namesInMessages_data() {
        QTest::addColumn<QList<QByteArray>>("arguments");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<int>("exitCode");
        // Without its newline; for status 2 a second line follows, which is not part of this
        // column.
        QTest::addColumn<QByteArray>("message");
        QTest::newRow("Latin-1, missing") << QList<QByteArray>{"info", "caf\xE9.zep"} << QByteArray() << 1
                                          << QByteArray("zeptool: 'caf\\xE9.zep': No such file or directory");
        QTest::newRow("a newline and UTF-8, missing")
            << QList<QByteArray>{"info", "a\nb\xC3\xA9.zep"} << QByteArray() << 1
            << QByteArray("zeptool: 'a\\nb\xC3\xA9.zep': No such file or directory");
        // The length is given because the literal holds zero bytes. The first two bytes are the
        // count, low byte first: 2, which needs 2 + 2 * 4 = 10 bytes. The hint about the program
        // writing into the pipe belongs to standard input; the same fault in a named file is
        // reported without it.
        QTest::newRow("standard input, truncated")
            << QList<QByteArray>{"info", "-"} << QByteArray("\x02\0\0", 3) << 1
            << QByteArray(
                   "zeptool: standard input: 3 bytes, but a count of 2 needs 10; the pipe ended there, so "
                   "the program writing into it stopped early (see its message)");
        // No p.zep exists in the folder: the command line is judged before a file is looked for,
        // so the border is what gets reported.
        QTest::newRow("a border with a newline")
            << QList<QByteArray>{"play", "p.zep", "--border", "3\n4"} << QByteArray() << 2
            << QByteArray("zeptool: --border takes an integer, not '3\\n4'");
        QTest::newRow("an unknown command with an escape")
            << QList<QByteArray>{"\x1B[2J"} << QByteArray() << 2 << QByteArray("zeptool: unknown command '\\x1B[2J'");
    }
    void namesInMessages() {
        QFETCH(QList<QByteArray>, arguments);
        QFETCH(QByteArray, input);
        QFETCH(int, exitCode);
        QFETCH(QByteArray, message);
        tooltest::Start start;
        start.input = input;
        const auto run = RunZeptoolBytes(dir, arguments, start);
        QCOMPARE(run.exitCode, exitCode);
        QCOMPARE(run.err.split('\n').first(), message);
        if (exitCode == 1) QCOMPARE(run.err, message + "\n");
        // No row here has an input file, so the folder must be as empty as before.
        QCOMPARE(FilesIn(dir), Files{});
    }

    // Figures keep the dot under a German LC_NUMERIC, whose decimal
    // separator is the comma: what is printed is what the C locale prints.
    void figuresIgnoreTheLocale_data() {
        QTest::addColumn<QList<QByteArray>>("arguments");
        QTest::addColumn<QByteArray>("expected");  // a line the output holds
        // From (0, 0) to (1, 2) the length is the root of 5, 2.236..., so 2.2; a locale that got
        // through would print 2,2.
        QTest::newRow("info") << QList<QByteArray>{"info", "p.zep"} << QByteArray("length: 2.2\n");
        // The points (0, 0) and (1, 2) less half a pixel. A decimal comma here would also break up
        // the pairs, which use the comma as their separator.
        QTest::newRow("svg") << QList<QByteArray>{"export", "p.zep", "--format", "svg"}
                             << QByteArray("points=\"-0.5,-0.5 0.5,1.5\"");
        QTest::newRow("csv") << QList<QByteArray>{"export", "p.zep", "--format", "csv"} << QByteArray("1,2\n");
    }
    void figuresIgnoreTheLocale() {
        QFETCH(QList<QByteArray>, arguments);
        QFETCH(QByteArray, expected);
        // A German locale of the test's own: no system locale is needed.
        const QString locales = Scratch() + "/locales";
        // The scratch folder outlives a row, so the locale is compiled once and found again by the
        // rows that follow. The result of localedef is not looked at here; the check below finds
        // out whether the locale works.
        if (!QFileInfo::exists(locales + "/de_DE.UTF-8")) {
            QDir().mkpath(locales);
            QProcess::execute("localedef", {"-i", "de_DE", "-f", "UTF-8", locales + "/de_DE.UTF-8"});
        }
        // LC_ALL is emptied because a value in it would override LC_NUMERIC. LANG sets the other
        // categories, so that the messages stay English.
        const QList<QByteArray> german{"LOCPATH=" + QFile::encodeName(locales), "LC_ALL=", "LANG=C.UTF-8",
                                       "LC_NUMERIC=de_DE.UTF-8"};
        QProcess check;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Split at the first "=", so a value may hold further ones.
        for (const QByteArray& setting : german)
            environment.insert(QString::fromUtf8(setting.split('=').first()),
                               QString::fromUtf8(setting.mid(setting.indexOf('=') + 1)));
        check.setProcessEnvironment(environment);
        check.start("locale", {"decimal_point"});
        check.waitForFinished();
        // Without this check a locale that is not there would leave the C locale's dot in place,
        // and the test would pass without having tested anything.
        if (check.readAllStandardOutput() != ",\n")
            QSKIP("cannot make a German locale with localedef (package locales)");

        WriteFile(At("p.zep"), tooltest::PointFileBytes({{0, 0}, {1, 2}}));
        tooltest::Start start;
        start.environment = german;
        const auto run = RunZeptoolBytes(dir, arguments, start);
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.out.contains(expected), run.out.constData());
        // The whole output must equal that of a run without the German settings, not just the one
        // line looked for above.
        QCOMPARE(run.out, RunZeptoolBytes(dir, arguments, {}).out);
    }

    // An output that is one of the inputs, however it is spelt or reached,
    // is refused before anything is written: the input keeps its bytes.
    void outputIsAnInput_data() {
        QTest::addColumn<QList<QByteArray>>("arguments");
        QTest::addColumn<QByteArray>("link");    // link.png made as a "symlink" or "hard link" to same.zep
        QTest::addColumn<QByteArray>("stream");  // "in" / "out": standard input / output is same.zep
        QTest::addColumn<QByteArray>("message");
        const QByteArray itself = ": is the input same.zep itself; give another output, nothing was written";
        QTest::newRow("the same name") << QList<QByteArray>{"render", "same.zep", "-o", "same.zep"} << QByteArray()
                                       << QByteArray() << "zeptool: same.zep" + itself;
        QTest::newRow("another spelling") << QList<QByteArray>{"render", "same.zep", "-o", "./same.zep"} << QByteArray()
                                          << QByteArray() << "zeptool: ./same.zep" + itself;
        // Here the names differ and the link has to be followed to see that both mean one file.
        QTest::newRow("a symbolic link") << QList<QByteArray>{"export", "same.zep", "--format", "csv", "-o", "link.png"}
                                         << QByteArray("symlink") << QByteArray() << "zeptool: link.png" + itself;
        // Two names of equal standing for one file: no link can be followed, and resolving the
        // paths still gives two different names, so the files themselves have to be compared.
        QTest::newRow("a hard link") << QList<QByteArray>{"render", "same.zep", "-o", "link.png"}
                                     << QByteArray("hard link") << QByteArray() << "zeptool: link.png" + itself;
        // same.zep holds no CSV text, yet the message is about the output: the comparison comes
        // before the contents are parsed.
        QTest::newRow("import over its text")
            << QList<QByteArray>{"import", "same.zep", "--format", "csv", "-o", "same.zep"} << QByteArray()
            << QByteArray() << "zeptool: same.zep" + itself;
        // The point file is another one here; the settings file counts as an input like it.
        QTest::newRow("the settings file")
            << QList<QByteArray>{"render", "other.zep", "--settings", "same.zep", "-o", "same.zep"} << QByteArray()
            << QByteArray() << "zeptool: same.zep" + itself;
        QTest::newRow("standard output appended to the input")
            << QList<QByteArray>{"render", "same.zep", "-o", "-"} << QByteArray() << QByteArray("out")
            << QByteArray(
                   "zeptool: standard output: is the input same.zep itself; give another output, nothing was written");
        // info takes no -o, but its text would land in the file it reads, so the check holds for
        // standard output as well.
        QTest::newRow("info appended to its input")
            << QList<QByteArray>{"info", "same.zep"} << QByteArray() << QByteArray("out")
            << QByteArray(
                   "zeptool: standard output: is the input same.zep itself; give another output, nothing was written");
        // The input has no name on the command line, so the message calls it standard input; that
        // it is the same file can be seen from the open stream alone.
        QTest::newRow("standard input is the output")
            << QList<QByteArray>{"import", "-", "--format", "csv", "-o", "same.zep"} << QByteArray() << QByteArray("in")
            << QByteArray(
                   "zeptool: same.zep: is the input standard input itself; give another output, nothing was written");
    }
    void outputIsAnInput() {
        QFETCH(QList<QByteArray>, arguments);
        QFETCH(QByteArray, link);
        QFETCH(QByteArray, stream);
        QFETCH(QByteArray, message);
        // A point file that is also a CSV text and a settings file would do
        // for every row; the rows only need it to be readable.
        const QByteArray same = tooltest::PointFileBytes({{30, 30}});
        WriteFile(At("same.zep"), same);
        WriteFile(At("other.zep"), same);
        // The link's target is relative and is looked up from the folder the link is in, so it
        // leads to the same.zep beside it.
        if (link == "symlink") QVERIFY(QFile::link("same.zep", At("link.png")));
        if (link == "hard link")
            QCOMPARE(::link(QFile::encodeName(At("same.zep")), QFile::encodeName(At("link.png"))), 0);
        tooltest::Start start;
        // For "in" and "out" the test's helper connects zeptool's standard stream with same.zep,
        // so no argument needs to name that file twice.
        if (stream == "in") start.inputFile = At("same.zep");
        if (stream == "out") start.outputFile = At("same.zep");
        const auto run = RunZeptoolBytes(dir, arguments, start);
        QCOMPARE(run.err, message + "\n");
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(ReadFile(At("same.zep")), same);
        // The link is still there and no temporary file was left. The outer brackets keep the
        // commas inside the braces from splitting the macro's arguments.
        QCOMPARE(NamesIn(dir), (link.isEmpty() ? QList<QByteArray>{"other.zep", "same.zep"}
                                               : QList<QByteArray>{"link.png", "other.zep", "same.zep"}));
    }

    // A point file is refused by its size before it is read: a 1 GiB file
    // (sparse, so that making it costs nothing) and a pipe that goes on.
    void oversizedPointFile_data() {
        // The limit is 2 bytes of count and 4 for each of at most 32767 points: 2 + 32767 * 4 =
        // 131070. The size of a file can be asked for and is reported exactly; of a pipe it is
        // known only that it went beyond the limit.
        QTest::addColumn<bool>("pipe");
        QTest::addColumn<QByteArray>("message");
        QTest::newRow("a 1 GiB file")
            << false << QByteArray("zeptool: big.zep: 1073741824 bytes, but a point file holds at most 131070");
        QTest::newRow("a pipe of 1 MiB")
            << true
            << QByteArray("zeptool: standard input: more than 131070 bytes, but a point file holds at most 131070");
    }
    void oversizedPointFile() {
        QFETCH(bool, pipe);
        QFETCH(QByteArray, message);
        QFile big(At("big.zep"));
        QVERIFY(big.open(QIODevice::WriteOnly));
        // Growing the file by resize writes no data, so the gigabyte takes up no room. For the
        // pipe row the file is made empty, so that the folder holds the same single name at the
        // end of both rows.
        QVERIFY(big.resize(pipe ? 0 : qint64(1) << 30));
        big.close();
        tooltest::Start start;
        start.input = QByteArray(pipe ? 1 << 20 : 0, '\0');
        const auto run = RunZeptoolBytes(dir, {"render", pipe ? "-" : "big.zep", "-o", "out.png"}, start);
        QCOMPARE(run.err, message + "\n");
        QCOMPARE(run.exitCode, 1);
        // No out.png, not even an empty one: the refusal comes before the output is made.
        QCOMPARE(NamesIn(dir), QList<QByteArray>{"big.zep"});
    }

    // --settings gives the canvas the recorder shows when it starts with
    // that file, read by the recorder's own loader: the keys in the order
    // SCX, SCY, ZEPBRD, ll, sp, each kept once read. Where the recorder
    // shows an error box, one warning line names the file and the key, and
    // the picture is still made (exit 0).
    void settingsFiles_data() {
        QTest::addColumn<QByteArray>("settings");  // "<missing>", "<folder>", or the file's bytes
        QTest::addColumn<QString>("canvas");       // the --size and --border the picture equals
        QTest::addColumn<QByteArray>("warning");   // standard error, without the name and ": warning: "
        const QByteArray settingsError = "; the recorder shows its settings error and the canvas ";
        const QByteArray firstRun = "320x240, border 30";
        QTest::newRow("all five keys") << QByteArray("SCX=100\r\nSCY=50\r\nZEPBRD=5\r\nll=4\r\nsp=8\r\n") << "100x50 5"
                                       << QByteArray();
        // $64 and 0x5 are hexadecimal: 6 * 16 + 4 = 100 and 5. LL and SP need to be integers, but
        // their values do not change the canvas.
        QTest::newRow("keys in another case, hexadecimal and signs, LF only")
            << QByteArray("scx=$64\nScY=+50\nzepbrd=0x5\nLL=-1\nSP=x10\n") << "100x50 5" << QByteArray();
        // The canvas keys come before ll, so they are already taken when it is missed: a warning,
        // yet the file's canvas.
        QTest::newRow("only SCX, SCY and ZEPBRD") << QByteArray("SCX=100\r\nSCY=50\r\nZEPBRD=5\r\n") << "100x50 5"
                                                  << "ll has no value" + settingsError + "100x50, border 5";
        // The blank after the 8 belongs to the value and makes it no integer; it shows inside the
        // quotes of the message.
        QTest::newRow("sp not an integer")
            << QByteArray("SCX=100\r\nSCY=50\r\nZEPBRD=5\r\nll=4\r\nsp=8 \r\n") << "100x50 5"
            << "sp='8 ' is not an integer" + settingsError + "100x50, border 5";
        // Reading stops at the first key that fails. SCX was taken (100), SCY keeps the first-run
        // 240, and ZEPBRD is not reached: the border stays 30 although the file says 5.
        QTest::newRow("SCY missing: SCX kept") << QByteArray("SCX=100\r\nZEPBRD=5\r\nll=4\r\nsp=8\r\n") << "100x240 30"
                                               << "SCY has no value" + settingsError + "100x240, border 30";
        // The first key fails, so nothing of the file is used and the whole first-run canvas
        // remains.
        QTest::newRow("value not an integer")
            << QByteArray("SCX=abc\r\nSCY=240\r\nZEPBRD=30\r\nll=4\r\nsp=8\r\n") << "320x240 30"
            << "SCX='abc' is not an integer" + settingsError + firstRun;
        QTest::newRow("a byte-order mark before the first key")
            << QByteArray("\xEF\xBB\xBFSCX=100\r\nSCY=50\r\nZEPBRD=5\r\nll=4\r\nsp=8\r\n") << "320x240 30"
            << "SCX has no value (a byte-order mark before the first key makes that key another name)" + settingsError +
                   firstRun;
        QTest::newRow("an empty file") << QByteArray("") << "320x240 30"
                                       << "SCX has no value" + settingsError + firstRun;
        // All five keys can be read here, and it is the canvas made of them that fails: 40000 + 2
        // * 5 = 40010 wide. Then none of the three values is kept, unlike after a key that could
        // not be read.
        QTest::newRow("a side beyond 32767")
            << QByteArray("SCX=40000\r\nSCY=50\r\nZEPBRD=5\r\nll=4\r\nsp=8\r\n") << "320x240 30"
            << "SCX, SCY and ZEPBRD give a canvas of 40010x60 pixels (40000x50, border 5), which cannot be made; the "
               "recorder shows its error and the first-run canvas " +
                   firstRun;
        // The border is added on both sides: -60 + 2 * 30 = 0 wide and 50 + 2 * 30 = 110 high. One
        // side of zero is enough for a refusal.
        QTest::newRow("no pixels")
            << QByteArray("SCX=-60\r\nSCY=50\r\nZEPBRD=30\r\nll=4\r\nsp=8\r\n") << "320x240 30"
            << "SCX, SCY and ZEPBRD give a canvas of 0x110 pixels (-60x50, border 30), which cannot "
               "be made; the recorder shows its error and the first-run canvas " +
                   firstRun;
        // The recorder starts silently; the name was given on purpose, so
        // it is said.
        QTest::newRow("no such file") << QByteArray("<missing>") << "320x240 30"
                                      << "No such file or directory; the recorder starts with the first-run canvas " +
                                             firstRun;
        QTest::newRow("a folder") << QByteArray("<folder>") << "320x240 30"
                                  << "Is a directory; the recorder starts with the first-run canvas " + firstRun;
    }
    // Renders the same points with the settings file and with the --size and --border it should
    // amount to. The pictures must be identical, so the test needs no pixels of its own.
    void settingsFiles() {
        QFETCH(QByteArray, settings);
        QFETCH(QString, canvas);
        QFETCH(QByteArray, warning);
        WriteFile(At("p.zep"), tooltest::PointFileBytes({{5, 5}, {60, 40}, {200, 100}}));
        // The first marker puts a folder where the file should be; for the second nothing is made,
        // so the name does not exist.
        if (settings == "<folder>")
            QVERIFY(QDir(dir).mkdir("z.ini"));
        else if (settings != "<missing>")
            WriteFile(At("z.ini"), settings);
        const auto run = RunZeptool(dir, {"render", "p.zep", "--settings", "z.ini", "-o", "settings.png"});
        QCOMPARE(run.err, warning.isEmpty() ? QByteArray() : "zeptool: z.ini: warning: " + warning + "\n");
        QCOMPARE(run.exitCode, 0);
        // "100x50 5" gives "100x50" for --size and "5" for --border.
        const QStringList sizeAndBorder = canvas.split(' ');
        const auto expected = RunZeptool(
            dir, {"render", "p.zep", "--size", sizeAndBorder[0], "--border", sizeAndBorder[1], "-o", "expected.png"});
        QCOMPARE(expected.exitCode, 0);
        QCOMPARE(ReadFile(At("settings.png")), ReadFile(At("expected.png")));
    }

    // A settings file this user may not read: the recorder's error box,
    // here a warning with the system's reason, and the first-run canvas.
    // Root may read it anyway, so the run is made as another user.
    void unreadableSettingsFile() {
        WriteFile(At("p.zep"), tooltest::PointFileBytes({{5, 5}}));
        WriteFile(At("z.ini"), "SCX=100\r\nSCY=50\r\nZEPBRD=5\r\nll=4\r\nsp=8\r\n");
        // Qt's permission flags are four hexadecimal digits: owner, current user, group and
        // others. 0x7755 is thus mode 755, which lets another user pass through the folder to the
        // files in it.
        QFile::setPermissions(Scratch(), QFileDevice::Permissions(0x7755));
        QFile::setPermissions(dir, QFileDevice::Permissions(0x7777));
        QFile::setPermissions(At("p.zep"), QFileDevice::Permissions(0x6444));
        // Readable by its owner only: root runs zeptool as nobody; an ordinary
        // user, its owner, gets no read permission at all.
        QFile::setPermissions(At("z.ini"),
                              ::geteuid() == 0 ? QFileDevice::Permissions(0x6000) : QFileDevice::Permissions(0x2000));
        // setpriv gives up root's identity and groups before it starts zeptool; as root, zeptool
        // could read the file whatever its mode.
        const QStringList asOther = ::geteuid() == 0
                                        ? QStringList{"setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups"}
                                        : QStringList{};
        // The build folder may be closed to nobody, so root's run uses a copy of the program in
        // the scratch folder, which was opened above.
        const QString program = ::geteuid() == 0 ? tooltest::CopyForEveryUser(Scratch()) : QStringLiteral(ZEPTOOL_PATH);
        QVERIFY(!program.isEmpty());
        // The picture goes to standard output, so the other user needs no right to write anywhere.
        const auto run =
            RunZeptool(dir, {"export", "p.zep", "--format", "svg", "--settings", "z.ini"}, asOther, program);
        QCOMPARE(run.err,
                 QByteArray("zeptool: z.ini: warning: Permission denied; the recorder shows its settings error and the "
                            "canvas 320x240, border 30\n"));
        QCOMPARE(run.exitCode, 0);
        // The first-run canvas with its border on both sides: 320 + 2 * 30 = 380 and 240 + 2 * 30
        // = 300. The settings file would have given 110x60.
        QVERIFY(run.out.contains("width=\"380\" height=\"300\""));
    }

    // Every bad input: one line naming the file and the fault, the exit
    // status, and the output file as it was (absent, or byte for byte).
    void badInput_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("inputName");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QByteArray>("oldOutput");  // "<missing>": no file there
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QByteArray>("message");  // the first line of standard error

        // The same text that ReadFile has to return for a file that is not there: the test
        // compares its result with this column directly, so the two must stay equal.
        const QByteArray missing = "<missing>";
        const QByteArray old = "old bytes, kept";
        const QByteArray two = tooltest::PointFileBytes({{30, 30}, {31, 32}});
        // Two points need 2 + 2 * 4 = 10 bytes; this has 9, and the next line's value has 11. A
        // point file must have exactly the length its count asks for.
        const QByteArray truncated = two.left(9);
        const QByteArray trailing = two + QByteArray(1, '\0');
        // The count is a signed 16-bit number with its low byte first: FE FF is 0xFFFE, which is
        // -2.
        const QByteArray negative("\xFE\xFF\x00\x00", 4);
        const QStringList info{"info", "keep.zep"};
        const QStringList render{"render", "keep.zep", "-o", "out.png"};
        const QStringList exportCsv{"export", "keep.zep", "--format", "csv", "-o", "out.png"};

        QTest::newRow("info: truncated") << info << "keep.zep" << truncated << missing << 1
                                         << QByteArray("zeptool: keep.zep: 9 bytes, but a count of 2 needs 10");
        QTest::newRow("info: trailing bytes") << info << "keep.zep" << trailing << missing << 1
                                              << QByteArray("zeptool: keep.zep: 11 bytes, but a count of 2 needs 10");
        QTest::newRow("info: empty file")
            << info << "keep.zep" << QByteArray() << missing << 1
            << QByteArray("zeptool: keep.zep: 0 bytes, but a point file holds at least its 2-byte count");
        QTest::newRow("info: negative count") << info << "keep.zep" << negative << missing << 1
                                              << QByteArray("zeptool: keep.zep: the count -2 is negative");
        // Checked before a window is opened, so no display is needed to hear it.
        QTest::newRow("play: truncated") << QStringList{"play", "keep.zep"} << "keep.zep" << truncated << missing << 1
                                         << QByteArray("zeptool: keep.zep: 9 bytes, but a count of 2 needs 10");
        // The border counts on both sides: 320 + 40000 = 40320 and 240 + 40000 = 40240. The size
        // is refused before a display is looked for, unlike in the next row, where file and canvas
        // are good.
        QTest::newRow("play: canvas too large")
            << QStringList{"play", "keep.zep", "--border", "20000"} << "keep.zep" << two << missing << 1
            << QByteArray("zeptool: a canvas of 40320x40240 pixels is too large (each side at most 32767)");
        QTest::newRow("play: no display")
            << QStringList{"play", "keep.zep"} << "keep.zep" << two << missing << 1
            << QByteArray("zeptool: play needs a display, and neither DISPLAY nor WAYLAND_DISPLAY is set");
        QTest::newRow("render: truncated, old picture kept")
            << render << "keep.zep" << truncated << old << 1
            << QByteArray("zeptool: keep.zep: 9 bytes, but a count of 2 needs 10");
        QTest::newRow("render: truncated, none made")
            << render << "keep.zep" << truncated << missing << 1
            << QByteArray("zeptool: keep.zep: 9 bytes, but a count of 2 needs 10");
        QTest::newRow("export: negative count, old text kept")
            << exportCsv << "keep.zep" << negative << old << 1
            << QByteArray("zeptool: keep.zep: the count -2 is negative");

        const QStringList importCsv{"import", "in.csv", "-o", "out.zep"};
        const QStringList importJson{"import", "in.json", "-o", "out.zep"};
        // The faulty texts are imported twice, without an output file and over an old one: the
        // first must leave none behind, the second must leave the old bytes.
        for (const QByteArray& before : {missing, old}) {
            const char* kept = before == missing ? "none made" : "old file kept";
            QTest::addRow("import: not two integers, %s", kept)
                << importCsv << "in.csv" << QByteArray("x,y\n1,2\n3;4\n") << before << 1
                << QByteArray("zeptool: in.csv: line 3: \"3;4\" is not two integers x,y");
            QTest::addRow("import: coordinate out of range, %s", kept)
                << importCsv << "in.csv" << QByteArray("1,2\r\n\r\n-32769,0\r\n") << before << 1
                << QByteArray("zeptool: in.csv: line 3: -32769 is outside -32768..32767");
            // The header and 32767 points fill 32768 lines; the point too many is on the next.
            QTest::addRow("import: 32768 points, %s", kept)
                << importCsv << "in.csv" << Csv(32768, "5,6\n") << before << 1
                << QByteArray("zeptool: in.csv: line 32769: more than 32767 points");
            // Columns count from 1: in the second line the blank is 1, the bracket 2, the 3 is 3,
            // the blank 4 and the unexpected 4 is at 5.
            QTest::addRow("import: malformed JSON, %s", kept)
                << importJson << "in.json" << QByteArray("{\"points\":[[1,2],\n [3 4]]}") << before << 1
                << QByteArray(
                       "zeptool: in.json: line 2, column 5: syntax error while parsing array - unexpected number "
                       "literal; "
                       "expected ']'");
            // The text is well-formed JSON, so the range check reports the place itself: column 13
            // is where 32768 begins.
            QTest::addRow("import: JSON out of range, %s", kept)
                << importJson << "in.json" << QByteArray("{\"points\":[[32768,0]]}") << before << 1
                << QByteArray("zeptool: in.json: line 1, column 13: 32768 is outside -32768..32767");
        }

        // Files that cannot be read or written: the system's reason.
        QTest::newRow("info: no such file") << QStringList{"info", "absent.zep"} << "keep.zep" << two << missing << 1
                                            << QByteArray("zeptool: absent.zep: No such file or directory");
        // Linux lets a folder be opened for reading and fails at the read, so the reason can come
        // from the second step as well.
        QTest::newRow("info: a folder") << QStringList{"info", "."} << "keep.zep" << two << missing << 1
                                        << QByteArray("zeptool: .: Is a directory");
        // The input is good here and the output's folder does not exist; zeptool does not create
        // it.
        QTest::newRow("import: no such folder for the output")
            << QStringList{"import", "in.csv", "-o", "no/out.zep"} << "in.csv" << QByteArray("1,2\n") << missing << 1
            << QByteArray("zeptool: no/out.zep: No such file or directory");
        QTest::newRow("render: output is a folder") << QStringList{"render", "keep.zep", "-o", "."} << "keep.zep" << two
                                                    << missing << 1 << QByteArray("zeptool: .: Is a directory");

        // Canvases that cannot be made.
        QTest::newRow("render: no pixels")
            << QStringList{"render", "keep.zep", "-o", "out.png", "--size", "0x0", "--border", "0"} << "keep.zep" << two
            << old << 1 << QByteArray("zeptool: a canvas of 0x0 pixels (border 0, size 0x0) has no pixels");
        // -61 + 2 * 30 = -1 wide and 10 + 2 * 30 = 70 high: a negative size is a valid number on
        // the command line and fails as a canvas, hence status 1 and not 2.
        QTest::newRow("render: negative total")
            << QStringList{"render", "keep.zep", "-o", "out.png", "--size=-61x10"} << "keep.zep" << two << old << 1
            << QByteArray("zeptool: a canvas of -1x70 pixels (border 30, size -61x10) has no pixels");
        // The width is the largest signed 32-bit integer and 60 comes on top, so the sum has to be
        // made in a wider type; an overflow would report a negative width.
        QTest::newRow("render: too large")
            << QStringList{"render", "keep.zep", "-o", "out.png", "--size", "2147483647x1"} << "keep.zep" << two << old
            << 1 << QByteArray("zeptool: a canvas of 2147483707x61 pixels is too large (each side at most 32767)");
        // The border may be negative too: 320 - 400 = -80 and 240 - 400 = -160.
        QTest::newRow("svg: no pixels")
            << QStringList{"export", "keep.zep", "--format", "svg", "-o", "out.png", "--border", "-200"} << "keep.zep"
            << two << old << 1
            << QByteArray("zeptool: a canvas of -80x-160 pixels (border -200, size 320x240) has no pixels");
        // The command line itself: usage on standard error, status 2.
        QTest::newRow("unknown command") << QStringList{"frob", "keep.zep"} << "keep.zep" << two << missing << 2
                                         << QByteArray("zeptool: unknown command 'frob'");
        QTest::newRow("unknown option") << QStringList{"info", "keep.zep", "--colour"} << "keep.zep" << two << missing
                                        << 2 << QByteArray("zeptool: unrecognized option '--colour'");
        QTest::newRow("no command") << QStringList{} << "keep.zep" << two << missing << 2
                                    << QByteArray("zeptool: no command given");
        QTest::newRow("import without -o") << QStringList{"import", "in.csv"} << "in.csv" << QByteArray("1,2\n")
                                           << missing << 2 << QByteArray("zeptool: import needs -o OUT");
        // The list in the message holds the formats that can be written, in the table's order, so
        // a new format changes this line.
        QTest::newRow("unknown format")
            << QStringList{"export", "keep.zep", "--format", "xml", "-o", "out.png"} << "keep.zep" << two << old << 2
            << QByteArray("zeptool: --format takes csv, json, svg, godot, godot4, tiled, tiled-xml or c, not 'xml'");
        QTest::newRow("canvas option for csv")
            << QStringList{"export", "keep.zep", "--format", "csv", "--border", "3"} << "keep.zep" << two << missing
            << 2 << QByteArray("zeptool: export takes no canvas options without --format svg or --origin picture");
        QTest::newRow("bad size") << QStringList{"render", "keep.zep", "-o", "out.png", "--size", "320*240"}
                                  << "keep.zep" << two << old << 2
                                  << QByteArray("zeptool: --size takes WIDTHxHEIGHT, such as 320x240, not '320*240'");
        // An empty text holds no points in either format (most often it is
        // what a failed command left), and no point file is made of it.
        QTest::newRow("import: an empty CSV")
            << importCsv << "in.csv" << QByteArray() << old << 1 << QByteArray("zeptool: in.csv: the file is empty");
        QTest::newRow("import: an empty JSON") << importJson << "in.json" << QByteArray() << missing << 1
                                               << QByteArray("zeptool: in.json: the file is empty");
        // The zeros give a count of 0, which would ask for 2 bytes; the message names the upper
        // limit, so the size is checked before the count is used.
        QTest::newRow("info: one byte beyond the largest point file")
            << info << "keep.zep" << QByteArray(131071, '\0') << missing << 1
            << QByteArray("zeptool: keep.zep: 131071 bytes, but a point file holds at most 131070");
        // Which format to read is settled from the command line alone, so this is a usage error
        // with status 2, although the file exists.
        QTest::newRow("import: neither csv nor json")
            << QStringList{"import", "in.txt", "-o", "out.zep"} << "in.txt" << QByteArray("1,2\n") << old << 2
            << QByteArray(
                   "zeptool: import cannot tell the format of 'in.txt': give --format csv, json, godot, tiled or "
                   "tiled-xml");
        QTest::newRow("import: standard input without --format")
            << QStringList{"import", "-", "-o", "out.zep"} << "in.csv" << QByteArray("1,2\n") << old << 2
            << QByteArray("zeptool: import from standard input needs --format csv, json, godot, tiled or tiled-xml");
        // svg is a format export knows, but the list for import holds just those that can be read.
        QTest::newRow("import: a format it cannot read")
            << QStringList{"import", "in.csv", "--format", "svg", "-o", "out.zep"} << "in.csv" << QByteArray("1,2\n")
            << old << 2 << QByteArray("zeptool: --format takes csv, json, godot, tiled or tiled-xml, not 'svg'");
        // The second value does not replace the first, even though the two differ: a repeated
        // option is an error.
        QTest::newRow("-o given twice") << QStringList{"render", "keep.zep", "-o", "out.zep", "-o", "out.png"}
                                        << "keep.zep" << two << old << 2 << QByteArray("zeptool: -o given twice");
        // The two ways of writing a value count as the same option.
        QTest::newRow("--format given twice, once with =")
            << QStringList{"export", "keep.zep", "--format=csv", "--format", "json"} << "keep.zep" << two << missing
            << 2 << QByteArray("zeptool: --format given twice");
        QTest::newRow("an option the command does not take")
            << QStringList{"info", "keep.zep", "-o", "out.png"} << "keep.zep" << two << missing << 2
            << QByteArray("zeptool: info takes no -o");
        QTest::newRow("a value after a flag") << QStringList{"--help=yes"} << "keep.zep" << two << missing << 2
                                              << QByteArray("zeptool: option '--help' takes no value");
        QTest::newRow("a value missing") << QStringList{"export", "keep.zep", "--format"} << "keep.zep" << two
                                         << missing << 2
                                         << QByteArray("zeptool: option '--format' needs a value FORMAT");
        // The hint shows both ways out, and streamsAndNames tests that they work.
        QTest::newRow("an option-like file name")
            << QStringList{"info", "-keep.zep"} << "keep.zep" << two << missing << 2
            << QByteArray(
                   "zeptool: unrecognized option '-keep.zep' (a file whose name "
                   "starts with '-' goes after '--', or as ./-keep.zep)");
        // The "-" for standard input counts as a file, so it is the second one here.
        QTest::newRow("two files") << QStringList{"play", "keep.zep", "-"} << "keep.zep" << two << missing << 2
                                   << QByteArray("zeptool: play takes one file, not '-'");
        // There is no z.ini in the folder; the options contradict each other and are refused
        // before it is opened.
        QTest::newRow("settings with size")
            << QStringList{"play", "keep.zep", "--settings", "z.ini", "--size", "1x1"} << "keep.zep" << two << missing
            << 2
            << QByteArray("zeptool: --settings takes the canvas from the file: use it without --size and --border");
    }
    // Both possible output names are prepared and checked in each row, so a row may write to
    // either, or to none.
    void badInput() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, inputName);
        QFETCH(QByteArray, input);
        QFETCH(QByteArray, oldOutput);
        QFETCH(int, exitCode);
        QFETCH(QByteArray, message);
        // Written also for rows whose command names some other file or none, so the list of
        // expected names is the same for them.
        WriteFile(At(inputName), input);
        if (oldOutput != "<missing>") WriteFile(At("out.png"), oldOutput), WriteFile(At("out.zep"), oldOutput);

        const auto run = RunZeptool(dir, arguments);
        QCOMPARE(run.exitCode, exitCode);
        // Nothing may reach standard output, where a program reading from a pipe would take it for
        // a result.
        QCOMPARE(run.out, QByteArray());
        const QList<QByteArray> lines = run.err.split('\n');
        QCOMPARE(lines.first(), message);
        // One line, and for a usage error where to read on: the cause stays in sight.
        QCOMPARE(run.err, message + (exitCode == 2 ? "\nTry 'zeptool --help'.\n" : "\n"));
        QCOMPARE(ReadFile(At("out.png")), oldOutput);
        QCOMPARE(ReadFile(At("out.zep")), oldOutput);
        // Nothing else was left behind (no temporary file beside the output).
        QStringList expected{inputName};
        if (oldOutput != "<missing>")
            expected << "out.png"
                     << "out.zep";
        // Hidden files and folders are listed too, since a temporary file may well have a name
        // that begins with a dot.
        QStringList entries = QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::Dirs | QDir::NoDotAndDotDot);
        expected.sort();
        entries.sort();
        QCOMPARE(entries, expected);
    }

    // A folder the user may not write: a file there that the user may not
    // write either is refused with the system's reason and stays as it was;
    // one the user may write is written in place. Shown as a user other than
    // root, who could write them anyway.
    void unwritableOutput() {
        // The words to put before a command to run it as root, or nothing if that is not possible
        // here. setpriv needs root to change to nobody, so the test is skipped without it.
        const auto asRoot = testroot::AsRoot();
        if (!asRoot) QSKIP(qPrintable(QString("running zeptool as nobody %1").arg(testroot::NeedsRoot)));
        const QStringList nobody =
            *asRoot + QStringList{"setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups"};
        const QString program = tooltest::CopyForEveryUser(Scratch());
        QVERIFY(!program.isEmpty());
        WriteFile(At("in.csv"), "1,2\n");
        QVERIFY(QDir(dir).mkdir("locked"));
        // Both files are made while the folder can still be written to; the mode that locks it is
        // set after them.
        WriteFile(At("locked/out.zep"), "old");
        WriteFile(At("locked/open.zep"), "old");
        QFile::setPermissions(dir, QFileDevice::Permissions(0x7755));
        QFile::setPermissions(Scratch(), QFileDevice::Permissions(0x7755));
        QFile::setPermissions(At("in.csv"), QFileDevice::Permissions(0x6444));
        QFile::setPermissions(At("locked/out.zep"), QFileDevice::Permissions(0x6644));
        QFile::setPermissions(At("locked/open.zep"), QFileDevice::Permissions(0x6666));
        // Mode 555: nobody can reach the files but can neither create nor rename one here. A new
        // file beside the output is thus impossible, and writing into the existing file is the one
        // way left.
        QFile::setPermissions(At("locked"), QFileDevice::Permissions(0x5555));
        const auto refused = RunZeptool(dir, {"import", "in.csv", "-o", "locked/out.zep"}, nobody, program);
        QCOMPARE(refused.err, QByteArray("zeptool: locked/out.zep: Permission denied\n"));
        QCOMPARE(refused.exitCode, 1);
        QCOMPARE(ReadFile(At("locked/out.zep")), QByteArray("old"));
        const auto inPlace = RunZeptool(dir, {"import", "in.csv", "-o", "locked/open.zep"}, nobody, program);
        QCOMPARE(inPlace.err, QByteArray());
        QCOMPARE(inPlace.exitCode, 0);
        // Count 1, x 1, y 2, each as 16 bits with the low byte first: the three old bytes are
        // replaced completely.
        QCOMPARE(ReadFile(At("locked/open.zep")), QByteArray::fromHex("010001000200"));
        // Makes the folder writable again for its owner, without which the files in it could not
        // be removed afterwards.
        QFile::setPermissions(At("locked"), QFileDevice::Permissions(0x7755));
    }

    // A disk that fills up while the output is written: the system's reason,
    // and the old file as it was. Mounting a small disk needs root; the disk
    // belongs to the user who runs the test.
    void fullDiskKeepsTheOldFile() {
        const auto asRoot = testroot::AsRoot();
        if (!asRoot) QSKIP(qPrintable(QString("mounting a small tmpfs %1").arg(testroot::NeedsRoot)));
        // The full count of points makes a point file of 131070 bytes, twice what the 64 KiB disk
        // holds even when empty.
        WriteFile(At("in.csv"), Csv(32767, "-32768,32767\n"));
        QVERIFY(QDir(dir).mkdir("disk"));
        const QString disk = At("disk");
        // The disk is mounted by root but belongs to the test's user, so that the test and zeptool
        // can write to it without further rights.
        const QString options = QString("size=64k,mode=0755,uid=%1,gid=%2").arg(::getuid()).arg(::getgid());
        if (!testroot::RunAsRoot(*asRoot, {"mount", "-t", "tmpfs", "-o", options, "tmpfs", disk})) {
            QSKIP("cannot mount a small tmpfs here (a container without the right to mount)");
        }
        WriteFile(At("disk/out.zep"), "old");
        {
            QFile filler(At("disk/filler"));
            QVERIFY(filler.open(QIODevice::WriteOnly));
            const QByteArray block(4096, 'f');
            // The writes go through a buffer, so the full disk may show first in flush; either
            // failure ends the loop. The block around it closes the file before zeptool runs.
            while (filler.write(block) > 0 && filler.flush()) {}
        }
        const auto run = RunZeptool(dir, {"import", "in.csv", "-o", "disk/out.zep"});
        // The results are read first, then the disk is taken away, and the comparisons come last:
        // a failed QCOMPARE returns at once and would leave the disk mounted. For the same reason
        // a new check belongs after the umount.
        const QByteArray kept = ReadFile(At("disk/out.zep"));
        const QStringList entries = QDir(At("disk")).entryList(QDir::Files | QDir::Hidden);
        testroot::RunAsRoot(*asRoot, {"umount", "-l", disk});
        QCOMPARE(run.err, QByteArray("zeptool: disk/out.zep: No space left on device\n"));
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(kept, QByteArray("old"));
        QCOMPARE(entries, (QStringList{"filler", "out.zep"}));
    }

    void readOnlyOutputIsKept() {
        WriteFile(At("in.csv"), "1,2\n");
        WriteFile(At("out.zep"), "old");
        // The folder itself stays writable, and there the system would allow a new file to be
        // renamed over this one. The refusal therefore depends on zeptool respecting the mode of
        // the file it would replace.
        QFile::setPermissions(At("out.zep"), QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
        const auto run = RunZeptool(dir, {"import", "in.csv", "-o", "out.zep"});
        QCOMPARE(run.err, QByteArray("zeptool: out.zep: Permission denied\n"));
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(ReadFile(At("out.zep")), QByteArray("old"));
    }

    // Refusals the system makes no call for, and causes no other row meets:
    // the line names what the core found when it refused, and the files stay
    // as they were (a settings file zeptool cannot read is a warning, as the
    // recorder starts all the same). lockedFile is held with flock by this test, as another
    // program holds a file it is reading or writing.
    void causeOfARefusal_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("lockedFile");  // empty: none
        QTest::addColumn<int>("lock");
        QTest::addColumn<int>("exitCode");  // 0: a settings warning, and the picture is made
        QTest::addColumn<QByteArray>("message");
        const QStringList import{"import", "in.csv", "-o", "out.zep"};
        const QByteArray recorderShows = "; the recorder shows its settings error and the canvas 320x240, border 30";
        // The other program holds a shared lock, as a reader does. That is enough to stop a
        // writer, which needs the file for itself.
        QTest::newRow("output being read by another program")
            << import << "out.zep" << LOCK_SH << 1
            << QByteArray("zeptool: out.zep: the file is in use by another program");
        QTest::newRow("output being written by another program")
            << import << "out.zep" << LOCK_EX << 1
            << QByteArray("zeptool: out.zep: the file is in use by another program");
        // An input can be shared with other readers, so here it takes an exclusive lock to keep
        // zeptool out.
        QTest::newRow("input being written by another program")
            << QStringList{"info", "old.zep"} << "old.zep" << LOCK_EX << 1
            << QByteArray("zeptool: old.zep: the file is in use by another program");
        QTest::newRow("settings being written by another program")
            << QStringList{"render", "old.zep", "-o", "out.png", "--settings", "zeptra.ini"} << "zeptra.ini" << LOCK_EX
            << 0 << "zeptool: zeptra.ini: warning: the file is in use by another program" + recorderShows;
        // Opening a pipe without a writer for reading would wait without end; the message shows
        // that the kind of file is looked at as well.
        QTest::newRow("settings that are a named pipe")
            << QStringList{"render", "old.zep", "-o", "out.png", "--settings", "pipe"} << QString() << 0 << 0
            << "zeptool: pipe: warning: not a regular file" + recorderShows;
        // The link leads to itself, so following the output's name ends in the system's own error
        // and no file is made.
        QTest::newRow("output through a loop of links")
            << QStringList{"import", "in.csv", "-o", "loop"} << QString() << 0 << 1
            << QByteArray("zeptool: loop: Too many levels of symbolic links");
    }
    void causeOfARefusal() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, lockedFile);
        QFETCH(int, lock);
        QFETCH(int, exitCode);
        QFETCH(QByteArray, message);
        WriteFile(At("in.csv"), "1,2\n");
        WriteFile(At("out.zep"), "old");
        // One point, (1, 2), as a count and two coordinates of 16 bits, low byte first.
        WriteFile(At("old.zep"), QByteArray::fromHex("010001000200"));
        WriteFile(At("zeptra.ini"), "SCX=320\r\nSCY=240\r\nZEPBRD=30\r\nll=4\r\nsp=8\r\n");
        // Gone before cleanup, which reads every file of the folder.
        const auto removeSpecialFiles = qScopeGuard([this] {
            ::unlink(QFile::encodeName(At("pipe")).constData());
            ::unlink(QFile::encodeName(At("loop")).constData());
        });
        // The pipe and the loop are made for all rows, although one row uses each of them.
        QCOMPARE(::mkfifo(QFile::encodeName(At("pipe")).constData(), 0644), 0);
        QCOMPARE(::symlink("loop", QFile::encodeName(At("loop")).constData()), 0);
        int holder = -1;
        if (!lockedFile.isEmpty()) {
            // O_CLOEXEC keeps the descriptor, and with it the lock, out of the zeptool process
            // started below: the lock has to be seen there as another program's.
            holder = ::open(QFile::encodeName(At(lockedFile)).constData(), O_RDONLY | O_CLOEXEC);
            QVERIFY(holder >= 0);
            // LOCK_NB makes a lock that cannot be had fail at once instead of stopping the test.
            QCOMPARE(::flock(holder, lock | LOCK_NB), 0);
        }
        const auto run = RunZeptool(dir, arguments);
        // Closing gives up the lock. It comes before the comparisons, which return on a failure
        // and would leave the file locked for the rest of the run.
        if (holder >= 0) ::close(holder);
        QCOMPARE(run.err, message + "\n");
        QCOMPARE(run.exitCode, exitCode);
        QCOMPARE(ReadFile(At("out.zep")), QByteArray("old"));
        // The rows with status 0 are renders with a settings warning, and the picture has to be
        // there; no row with status 1 may make one.
        QCOMPARE(QFileInfo::exists(At("out.png")), exitCode == 0);
    }
};

// zeptool runs as a process of its own, so the test itself needs an event loop but no GUI.
QTEST_GUILESS_MAIN(TestZeptoolCli)
#include "test_zeptool_cli.moc"
