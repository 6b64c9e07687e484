// zeptool edit, join, info's figures and play's options as a user runs
// them: the point file written, what is printed, the exit status, and an
// existing output left byte for byte when anything is refused.
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include "ToolRunner.h"
#include "tests/support/FileAttributes.h"
#include "tests/support/RootAccess.h"
#include "tests/support/RowFolder.h"

using tooltest::PointFileBytes;
using tooltest::Points;
using tooltest::ReadFile;
using tooltest::RunZeptool;
using tooltest::RunZeptoolBytes;
using tooltest::WriteFile;

// Lets Qt Test hold Points in a data column and fetch it again. The macro has to stand at global
// scope, before the first addColumn that uses the type.
Q_DECLARE_METATYPE(Points)

namespace {

// A hand's stroke: a rest at the start, a wobble on a straight run, a
// rest at the corner, then straight down.
const Points Stroke{{0, 0}, {0, 0}, {5, 1}, {10, 0}, {10, 0}, {10, 6}};

// Gives n points with no two alike, filling rows of 300: point 299 is (299, 0) and point 300 is
// (0, 1). Even 32767 points stay within small coordinates, the last being (66, 109).
Points Line(int n) {
    Points points;
    for (int i = 0; i < n; ++i) points.emplace_back(i % 300, i / 300);
    return points;
}

// The text is also used as a broken point file in refusals: it has 15 bytes, and its first two,
// 'o' and 'l', read as the count 111 + 256 * 108 = 27759. Changing it changes that row's message.
const QByteArray Old = "old bytes, kept";

// Prepares the file "k.zep" in the folder; false when this system cannot
// make the case (no extended attributes, no ACLs).
using Arrangement = std::function<bool(const QByteArray& folder, const QByteArray& file)>;

// What inPlace compares before and after an edit: the stat record, of which it checks mode, owner,
// group and link count, and the extended attributes by name.
struct FileIdentity {
    struct stat info {};
    std::map<std::string, std::string> attributes;
};

// Follows symbolic links, as stat does. A failure aborts the whole test program, because a helper
// that returns a value cannot use QVERIFY.
FileIdentity IdentityOf(const QByteArray& path) {
    FileIdentity identity;
    if (::stat(path.constData(), &identity.info) != 0) qFatal("cannot stat %s", path.constData());
    identity.attributes = testfiles::AttributesOf(path.toStdString());
    return identity;
}

// Words put in front of the zeptool command to run it as another user. The supplementary groups
// are cleared as well, since root's groups could otherwise still grant access.
const QStringList AsNobody{"setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups"};

}  // namespace
// Stands after the namespace because the macro must be used at global scope; the type is visible
// here all the same.
Q_DECLARE_METATYPE(Arrangement)

class TestZeptoolEdit : public testfiles::RowFolderTest {
    Q_OBJECT

private slots:

    // The file written is the point file of the points worked out by hand.
    void edits_data() {
        QTest::addColumn<Points>("input");
        QTest::addColumn<QStringList>("operations");
        QTest::addColumn<Points>("expected");
        // Dropping repeats leaves (0, 0), (5, 1), (10, 0), (10, 6). Simplifying removes (5, 1),
        // only 1 pixel off the straight line. The path is then 16 long, so steps of 4 land on (4,
        // 0), (8, 0), (10, 2) and (10, 6), and closing adds the start again. Another order would
        // give other points.
        QTest::newRow("the operations in the order given")
            << Stroke << QStringList{"--drop-repeats", "--simplify", "1.5", "--resample", "4", "--close"}
            << Points{{0, 0}, {4, 0}, {8, 0}, {10, 2}, {10, 6}, {0, 0}};
        // Slicing first would have kept the two resting points at the start instead.
        QTest::newRow("reverse, then the first two")
            << Stroke << QStringList{"--reverse", "--slice", ":2"} << Points{{10, 6}, {10, 0}};
        QTest::newRow("a slice from the end, written with =")
            << Stroke << QStringList{"--slice=-2:"} << Points{{10, 0}, {10, 6}};
        // The value begins with a dash and must still be read as a value, not as options. 40 - 5 =
        // 35 and 40 - 40 = 0.
        QTest::newRow("a negative shift value")
            << Points{{40, 40}} << QStringList{"--shift", "-5,-40"} << Points{{35, 0}};
        // Points 0 and 4 are taken by the count; point 6 is not due, but is kept so that the path
        // still ends where it did.
        QTest::newRow("every 4, the last point too")
            << Line(7) << QStringList{"--every", "4"} << Points{{0, 0}, {4, 0}, {6, 0}};
        // Five points are asked for, but the middle one has a single neighbour on each side, so
        // the mean is over three: x is (0 + 9 + 0) / 3 = 3 and y is (0 + 9 + 3) / 3 = 4.
        QTest::newRow("smooth keeps the ends")
            << Points{{0, 0}, {9, 9}, {0, 3}} << QStringList{"--smooth", "5"} << Points{{0, 0}, {3, 4}, {0, 3}};
        // Column 379 is inside and column 380 is outside; -1 falls off the other side.
        QTest::newRow("clip to the first-run canvas")
            << Points{{-1, 0}, {0, 0}, {379, 299}, {380, 10}} << QStringList{"--clip"} << Points{{0, 0}, {379, 299}};
        // The border counts as canvas: 1 + 10 + 1 = 12 columns, so x runs from 0 to 11 and 12 is
        // cut.
        QTest::newRow("clip to --size and --border")
            << Points{{0, 0}, {11, 5}, {12, 5}} << QStringList{"--clip", "--size", "10x10", "--border", "1"}
            << Points{{0, 0}, {11, 5}};
        // With no first point there is nothing to close, resample or average, and the result is a
        // valid file with a count of 0.
        QTest::newRow("an empty path") << Points{} << QStringList{"--close", "--resample", "2", "--smooth", "3"}
                                       << Points{};
        // 32767 points is the most a file may hold, and passing through edit must not push it
        // over. Two reversals give back the input.
        QTest::newRow("a full file stays full") << Line(32767) << QStringList{"--reverse", "--reverse"} << Line(32767);
    }
    // Compares bytes, not parsed points, so the file format is checked along with the arithmetic.
    // The input is read again at the end to show that edit left it alone.
    void edits() {
        QFETCH(Points, input);
        QFETCH(QStringList, operations);
        QFETCH(Points, expected);
        WriteFile(At("in.zep"), PointFileBytes(input));
        const auto run = RunZeptool(dir, QStringList{"edit", "in.zep", "-o", "out.zep"} + operations);
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, QByteArray());
        QCOMPARE(ReadFile(At("out.zep")), PointFileBytes(expected));
        QCOMPARE(ReadFile(At("in.zep")), PointFileBytes(input));
    }

    // A pipeline: edit from standard input to standard output.
    void editsAPipe() {
        tooltest::Start start;
        start.input = PointFileBytes(Stroke);
        const auto run = RunZeptoolBytes(dir, {"edit", "-", "-o", "-", "--drop-repeats", "--reverse"}, start);
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, PointFileBytes({{10, 6}, {10, 0}, {5, 1}, {0, 0}}));
        // This test writes no file of its own, so the folder must be empty afterwards, without
        // even a hidden temporary file.
        QCOMPARE(QDir(dir).entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    // The inputs are joined in the order of the arguments, standard input taking the place of its
    // dash, and an empty file adds nothing.
    void joins() {
        WriteFile(At("a.zep"), PointFileBytes({{1, 1}, {2, 2}}));
        WriteFile(At("empty.zep"), PointFileBytes({}));
        WriteFile(At("b.zep"), PointFileBytes({{3, 3}}));
        tooltest::Start start;
        start.input = PointFileBytes({{9, 9}});
        const auto run = RunZeptoolBytes(dir, {"join", "a.zep", "empty.zep", "-", "b.zep", "-o", "out.zep"}, start);
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(ReadFile(At("out.zep")), PointFileBytes({{1, 1}, {2, 2}, {9, 9}, {3, 3}}));
        // Two halves of a full file make a full file again.
        WriteFile(At("half.zep"), PointFileBytes(Line(16384)));
        // 16384 + 16383 = 32767 points, exactly the limit; refusals joins one more and is turned
        // down. The size checked below is 2 bytes of count and 4 for each point.
        WriteFile(At("rest.zep"), PointFileBytes(Line(16383)));
        QCOMPARE(RunZeptool(dir, {"join", "half.zep", "rest.zep", "-o", "full.zep"}).exitCode, 0);
        QCOMPARE(ReadFile(At("full.zep")).size(), 2 + 4 * 32767);
    }

    // --in-place writes the result over the file with the recorder's save:
    // what the file is (mode, owner, group, links, ACLs, extended
    // attributes) stays, and nothing is left beside it. Rows that need
    // another user are run as nobody, arranged by root.
    void inPlace_data() {
        // The column holds a function because the case can only be set up once the row's folder
        // and file exist; inPlace calls it after writing k.zep.
        QTest::addColumn<Arrangement>("arrange");
        QTest::addColumn<bool>("asNobody");
        QTest::addColumn<QByteArray>("link");  // another name that must see the new bytes
        // Returns a function that remembers the mode by value, since it is called long after
        // chmodTo has returned.
        const auto chmodTo = [](mode_t mode) {
            return [mode](const QByteArray&, const QByteArray& file) { return ::chmod(file, mode) == 0; };
        };
        // clang-format off
        QTest::newRow("mode 640") << Arrangement(chmodTo(0640)) << false << QByteArray();
        // In a setgid folder a new file takes the folder's group, so a save that makes a new file
        // could change the group or the mode.
        QTest::newRow("mode 600 with setgid folder")
            << Arrangement([](const QByteArray& folder, const QByteArray& file) {
                   return ::chmod(folder, 02777) == 0 && ::chmod(file, 0600) == 0; }) << false << QByteArray();
        QTest::newRow("an extended attribute")
            << Arrangement([](const QByteArray&, const QByteArray& file) {
                   // The call fails on a file system without user attributes; the row is then
                   // skipped, not failed.
                   return ::setxattr(file, "user.kept", "yes", 3, 0) == 0; }) << false << QByteArray();
        QTest::newRow("an ACL")
            << Arrangement([](const QByteArray&, const QByteArray& file) {
                   const std::string acl = testfiles::AccessAclForNobody();
                   return ::setxattr(file, "system.posix_acl_access", acl.data(), acl.size(), 0) == 0; })
            << false << QByteArray();
        // Renaming a new file over k.zep would leave other.zep with the old bytes and lower the
        // link count. Both are checked, so the bytes must reach the file that the two names share.
        QTest::newRow("a second hard link")
            << Arrangement([](const QByteArray& folder, const QByteArray& file) {
                   return ::link(file, folder + "/other.zep") == 0; }) << false << QByteArray("other.zep");
        // The link's target is relative, so it resolves inside the folder. The edit has to go
        // through to k.zep and leave the link a link.
        QTest::newRow("a symbolic link to it, edited through the link")
            << Arrangement([](const QByteArray& folder, const QByteArray&) {
                   return ::symlink("k.zep", folder + "/via.zep") == 0; }) << false << QByteArray("via.zep");
        // Nobody may write this file through its group but cannot give a new file to root, so
        // replacing it would change the owner.
        QTest::newRow("root's file that nobody's group may write, edited by nobody")
            << Arrangement([](const QByteArray&, const QByteArray& file) {
                   return ::chown(file, 0, 65534) == 0 && ::chmod(file, 0664) == 0; }) << true << QByteArray();
        // Nobody owns the file but cannot create another beside it in a folder of mode 755, so the
        // save has to manage without a new file there.
        QTest::newRow("nobody's file in a folder nobody may not write")
            << Arrangement([](const QByteArray& folder, const QByteArray& file) {
                   return ::chown(file, 65534, 65534) == 0 && ::chmod(file, 0640) == 0 &&
                          ::chmod(folder, 0755) == 0; }) << true << QByteArray();
        // clang-format on
    }
    // Writes the stroke, arranges the case, records what the file is, edits it, and compares. The
    // record has to come after the arrangement, which changes the very things that are compared.
    void inPlace() {
        QFETCH(Arrangement, arrange);
        QFETCH(bool, asNobody);
        QFETCH(QByteArray, link);
        QStringList prefix;
        if (asNobody) {
            // Giving files away takes root, so the test process itself must be root here.
            const auto asRoot = testroot::AsRoot();
            if (!asRoot || ::geteuid() != 0)
                QSKIP("needs root to give files to another user and run zeptool as nobody");
            // Asks as nobody whether the program can be run, which also covers the folders leading
            // to it. Otherwise a private build folder would look like a failure of zeptool.
            if (!testroot::RunAsRoot(AsNobody, {"test", "-x", ZEPTOOL_PATH}))
                QSKIP("nobody may not run the built zeptool (the build lies in a private folder)");
            prefix = AsNobody;
            // Qt's permission flags are hexadecimal digits for owner, user, group and others, so
            // this is mode 755: nobody may enter the folder and read it, but not write.
            QFile::setPermissions(Scratch(), QFileDevice::Permissions(0x7755));
        }
        // Opens the folder to every user, and has to come before the arrangement, because some
        // rows then set a folder mode of their own.
        QVERIFY(::chmod(QFile::encodeName(dir), 0777) == 0);
        const QByteArray folder = QFile::encodeName(dir);
        const QByteArray file = folder + "/k.zep";
        WriteFile(At("k.zep"), PointFileBytes(Stroke));
        if (!arrange(folder, file)) QSKIP("this file system cannot hold the case");
        // Listed after the arrangement, so that a link made by the row counts as present from the
        // start.
        const QStringList before =
            QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        const FileIdentity old = IdentityOf(file);

        // Only the symbolic link row is edited through its other name. The hard link row edits
        // k.zep and then reads other.zep.
        const QString named = link == "via.zep" ? QStringLiteral("via.zep") : QStringLiteral("k.zep");
        const auto run = RunZeptool(dir, {"edit", named, "--in-place", "--drop-repeats", "--reverse"}, prefix);
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, QByteArray());
        const QByteArray reversed = PointFileBytes({{10, 6}, {10, 0}, {5, 1}, {0, 0}});
        QCOMPARE(ReadFile(At("k.zep")), reversed);
        if (!link.isEmpty()) QCOMPARE(ReadFile(At(QString::fromLatin1(link))), reversed);
        const FileIdentity now = IdentityOf(file);
        QCOMPARE(now.info.st_mode, old.info.st_mode);
        QCOMPARE(now.info.st_uid, old.info.st_uid);
        QCOMPARE(now.info.st_gid, old.info.st_gid);
        // Stays at 2 in the hard link row; a replaced file would have a count of 1.
        QCOMPARE(now.info.st_nlink, old.info.st_nlink);
        QVERIFY(now.attributes == old.attributes);
        QCOMPARE(QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot), before);
        // In the symbolic link row via.zep must still be a link and not have become a file of its
        // own; for the other rows the second half makes this true.
        QVERIFY(QFileInfo(At("via.zep")).isSymLink() || link != "via.zep");
    }

    // A refused in-place edit leaves the file whole: a result that cannot be
    // made, a file nobody may write, and no file to replace at all.
    void inPlaceRefusals_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("exitCode");
        // An empty message means that the row checks only the zeptool: prefix and not the wording.
        QTest::addColumn<QByteArray>("message");
        // clang-format off
        QTest::newRow("a read-only file") << QStringList{"edit", "k.zep", "--in-place", "--reverse"} << 0444 << 1
                                          << QByteArray("zeptool: k.zep: Permission denied");
        // The points at x = 0 would just fit at 32767, but x = 5 would become 32772, so the edit
        // is refused as a whole.
        QTest::newRow("a shift past the range") << QStringList{"edit", "k.zep", "--in-place", "--shift", "32767,0"} << 0644 << 1
                                                << QByteArray();
        QTest::newRow("standard input") << QStringList{"edit", "-", "--in-place", "--reverse"} << 0644 << 2
                                        << QByteArray("zeptool: --in-place replaces a file, and standard input is none: give -o OUT");
        // Two destinations are a usage error, and neither is written: out.zep must not appear in
        // the folder.
        QTest::newRow("and -o") << QStringList{"edit", "k.zep", "--in-place", "-o", "out.zep", "--reverse"} << 0644 << 2
                                << QByteArray("zeptool: edit takes -o OUT or --in-place, not both");
        // clang-format on
    }
    void inPlaceRefusals() {
        QFETCH(QStringList, arguments);
        QFETCH(int, mode);
        QFETCH(int, exitCode);
        QFETCH(QByteArray, message);
        WriteFile(At("k.zep"), PointFileBytes(Stroke));
        // The mode is set after the bytes are written, because a read-only file could not be
        // filled by an ordinary user.
        QVERIFY(::chmod(QFile::encodeName(At("k.zep")), static_cast<mode_t>(mode)) == 0);
        const auto run = RunZeptool(dir, arguments);
        QCOMPARE(run.exitCode, exitCode);
        // Only the first line is compared, since the rows with status 2 are usage errors and may
        // print a hint after it.
        if (!message.isEmpty()) QCOMPARE(run.err.split('\n').first(), message);
        QVERIFY(run.err.startsWith("zeptool: "));
        QCOMPARE(ReadFile(At("k.zep")), PointFileBytes(Stroke));
        QCOMPARE(QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{"k.zep"});
    }

    // Every refusal: the message, the exit status, and out.zep as it was.
    void refusals_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<Points>("input");  // in.zep
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QByteArray>("message");  // the first line of standard error
        // The common start of most rows; each adds its operations behind it. The output always
        // exists beforehand, so a refusal that damages it shows.
        const QStringList edit{"edit", "in.zep", "-o", "out.zep"};
        // Chosen for the shift row below: adding 32737 takes x = 30 to 32767, still in range, and
        // x = 31 to 32768, just outside.
        const Points two{{30, 30}, {31, 32}};
        QTest::newRow("no operation") << edit << two << 2
                                      << QByteArray(
                                             "zeptool: edit needs at least one operation, such as --simplify 1.5");
        QTest::newRow("every 0") << edit + QStringList{"--every", "0"} << two << 2
                                 << QByteArray("zeptool: --every takes a whole number N of 1 or more, not '0'");
        QTest::newRow("smooth 1.5") << edit + QStringList{"--smooth", "1.5"} << two << 2
                                    << QByteArray("zeptool: --smooth takes a whole number N of 1 or more, not '1.5'");
        // The number must not be cut at the comma and read as 1, which would simplify with another
        // tolerance and say nothing.
        QTest::newRow("simplify with a decimal comma")
            << edit + QStringList{"--simplify", "1,5"} << two << 2
            << QByteArray(
                   "zeptool: --simplify takes a tolerance EPS of 0 or more pixels, written with a dot "
                   "(such as 1.5), not '1,5'");
        QTest::newRow("resample 0") << edit + QStringList{"--resample", "0"} << two << 2
                                    << QByteArray(
                                           "zeptool: --resample takes a STEP above 0 pixels, written with a dot "
                                           "(such as 2.5), not '0'");
        QTest::newRow("shift a fraction") << edit + QStringList{"--shift", "1.5,2"} << two << 2
                                          << QByteArray(
                                                 "zeptool: --shift takes DX,DY, two integers (such as 5,-3), "
                                                 "not '1.5,2'");
        QTest::newRow("slice without a colon")
            << edit + QStringList{"--slice", "5"} << two << 2
            << QByteArray(
                   "zeptool: --slice takes FROM:TO, two integers either of which may be left out "
                   "(such as 10:-5 or -20:), not '5'");
        QTest::newRow("a value missing at the end")
            << edit + QStringList{"--reverse", "--every"} << two << 2 << QByteArray("zeptool: --every needs a value");
        QTest::newRow("an unknown operation")
            << edit + QStringList{"--bogus"} << two << 2 << QByteArray("zeptool: unrecognized option '--bogus'");
        QTest::newRow("canvas options without --clip")
            << edit + QStringList{"--reverse", "--size", "10x10"} << two << 2
            << QByteArray("zeptool: edit takes canvas options only with --clip");
        QTest::newRow("no -o") << QStringList{"edit", "in.zep", "--reverse"} << two << 2
                               << QByteArray("zeptool: edit needs -o OUT, or --in-place to replace the file");
        // An option that belongs to another command is told apart from an unknown one: the message
        // says where it belongs.
        QTest::newRow("an operation for another command")
            << QStringList{"info", "in.zep", "--reverse"} << two << 2
            << QByteArray("zeptool: info takes no --reverse (an operation of edit)");
        QTest::newRow("standard input twice")
            << QStringList{"join", "-", "-", "-o", "out.zep"} << two << 2
            << QByteArray("zeptool: join reads standard input once: name - only once");
        QTest::newRow("play at speed 0") << QStringList{"play", "in.zep", "--speed", "0"} << two << 2
                                         << QByteArray(
                                                "zeptool: --speed takes a factor F above 0 and at most 1000, "
                                                "written with a dot (such as 0.5), not '0'");
        QTest::newRow("play at a speed with a comma") << QStringList{"play", "in.zep", "--speed", "1,5"} << two << 2
                                                      << QByteArray(
                                                             "zeptool: --speed takes a factor F above 0 and at "
                                                             "most 1000, written with a dot (such as 0.5), not '1,5'");

        // From this row on the command line is well formed, but the result cannot be made or the
        // files do not allow it, so the status is 1 and no hint follows. The message counts points
        // from 0: point 1 is the second.
        QTest::newRow("shift past the edge of the range")
            << edit + QStringList{"--shift", "32737,0"} << two << 1
            << QByteArray("zeptool: --shift 32737,0 moves point 1 (31, 32) outside -32768..32767");
        // Closing adds one point: 32767 + 1 = 32768.
        QTest::newRow("close a full file")
            << edit + QStringList{"--close"} << Line(32767) << 1
            << QByteArray("zeptool: --close: the result has 32768 points, more than 32767");
        // 10000 pixels in steps of 0.25 are 40000 steps, and the starting point makes 40001.
        QTest::newRow("resample to too many points")
            << edit + QStringList{"--resample", "0.25"} << Points{{0, 0}, {10000, 0}} << 1
            << QByteArray("zeptool: --resample 0.25: the result has 40001 points, more than 32767");
        QTest::newRow("clip to a canvas without pixels")
            << edit + QStringList{"--clip", "--size", "0x0", "--border", "0"} << two << 1
            << QByteArray("zeptool: a canvas of 0x0 pixels (border 0, size 0x0) has no pixels");
        // Naming a file twice is allowed, unlike standard input, so what stops this row is the
        // total of 2 * 16384 = 32768.
        QTest::newRow("join past 32767 points")
            << QStringList{"join", "in.zep", "in.zep", "-o", "out.zep"} << Line(16384) << 1
            << QByteArray("zeptool: join: the result has 32768 points, more than 32767");
        // Here out.zep is an input and holds the old text, whose first two bytes are taken as a
        // count of 27759. That would need 2 + 4 * 27759 = 111038 bytes.
        QTest::newRow("join a file that is no point file")
            << QStringList{"join", "in.zep", "out.zep", "-o", "new.zep"} << two << 1
            << QByteArray("zeptool: out.zep: 15 bytes, but a count of 27759 needs 111038");
        QTest::newRow("edit a missing file") << QStringList{"edit", "absent.zep", "-o", "out.zep", "--reverse"} << two
                                             << 1 << QByteArray("zeptool: absent.zep: No such file or directory");
        // Writing over the input is refused when it is asked for with -o; --in-place is the way to
        // do that.
        QTest::newRow("edit over its input") << QStringList{"edit", "in.zep", "-o", "in.zep", "--reverse"} << two << 1
                                             << QByteArray(
                                                    "zeptool: in.zep: is the input in.zep itself; give another output, "
                                                    "nothing was written");
    }
    // Runs one command that must fail, with an output already in place, and then checks that both
    // files are byte for byte what they were.
    void refusals() {
        QFETCH(QStringList, arguments);
        QFETCH(Points, input);
        QFETCH(int, exitCode);
        QFETCH(QByteArray, message);
        WriteFile(At("in.zep"), PointFileBytes(input));
        WriteFile(At("out.zep"), Old);
        const auto run = RunZeptool(dir, arguments);
        QCOMPARE(run.exitCode, exitCode);
        // The first line is compared on its own, so that a wrong message is reported before the
        // comparison of the complete text below.
        QCOMPARE(run.err.split('\n').first(), message);
        // A refused result is one line; a usage error adds where to read on.
        QCOMPARE(run.err, message + (exitCode == 2 ? "\nTry 'zeptool --help'.\n" : "\n"));
        QCOMPARE(run.out, QByteArray());
        QCOMPARE(ReadFile(At("out.zep")), Old);
        QCOMPARE(ReadFile(At("in.zep")), PointFileBytes(input));
        // Also catches a new.zep left by the join row. The extra parentheses are needed because
        // braces do not keep the comma from splitting the macro's arguments.
        QCOMPARE(QDir(dir).entryList(QDir::Files | QDir::Hidden), (QStringList{"in.zep", "out.zep"}));
    }

    // The five steps are 0, 5.099, 5.099, 0 and 6, which gives a length of 16.2, a mean of 3.2 and
    // two repeats. Six points at 0.032 s last 0.192 s.
    void infoAsJson() {
        WriteFile(At("p.zep"), PointFileBytes(Stroke));
        const auto run = RunZeptool(dir, {"info", "p.zep", "--json"});
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.exitCode, 0);
        // The newline stands in an ordinary literal because a raw one would hold a backslash and
        // an n.
        QCOMPARE(run.out, QByteArray(R"({"points":6,"x_min":0,"x_max":10,"y_min":0,"y_max":6,"length":16.2,)"
                                     R"("step_min":0.0,"step_max":6.0,"step_mean":3.2,"repeats":2,"duration":0.192})"
                                     "\n"));
    }

    // Under a locale that writes 1,5 the figures, the JSON and the numbers
    // edit reads are those of the C locale. The locale is built from
    // Debian's locale sources into a folder of the test's own.
    void sameInEveryLocale() {
        const QString localedef = QStandardPaths::findExecutable(QStringLiteral("localedef"));
        if (localedef.isEmpty() || !QFile::exists(QStringLiteral("/usr/share/i18n/locales/de_DE")))
            QSKIP("no localedef or no de_DE locale source (Debian package locales)");
        const QString locales = dir + QStringLiteral("/locales");
        QVERIFY(QDir().mkpath(locales));
        QProcess build;
        build.start(localedef, {"-i", "de_DE", "-f", "UTF-8", locales + QStringLiteral("/de_DE.UTF-8")});
        QVERIFY(build.waitForFinished(60000));
        QCOMPARE(build.exitCode(), 0);
        tooltest::Start german;
        // LOCPATH makes the C library look for locales in the test's folder, and LC_ALL takes
        // precedence over the other locale variables.
        german.environment = {"LOCPATH=" + QFile::encodeName(locales), "LC_ALL=de_DE.UTF-8"};
        // The locale is real: the shell's printf writes a decimal comma in it.
        QProcess shell;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("LOCPATH"), locales);
        environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("de_DE.UTF-8"));
        shell.setProcessEnvironment(environment);
        // If the locale could not be loaded, programs would go on in the C locale and the
        // comparisons below would pass without testing anything. The comma in 0,00 rules that out.
        shell.start(QStringLiteral("bash"), {"-c", "printf '%.2f' 0"});
        QVERIFY(shell.waitForFinished(60000));
        QCOMPARE(shell.readAllStandardOutput(), QByteArray("0,00"));

        // The steps are 1.41, 2.83 and 0, so length, longest step and mean all have decimals in
        // which a comma would show.
        WriteFile(At("p.zep"), PointFileBytes({{0, 0}, {1, 1}, {3, 3}, {3, 3}}));
        // The edit line also reads decimals from its arguments: a locale that stopped at the dot
        // would change 0.5 and 1.5 and with them the points written.
        for (const QList<QByteArray>& arguments :
             {QList<QByteArray>{"info", "p.zep"}, QList<QByteArray>{"info", "p.zep", "--json"},
              QList<QByteArray>{"edit", "p.zep", "-o", "-", "--simplify", "0.5", "--resample", "1.5"}}) {
            const auto c = RunZeptoolBytes(dir, arguments);
            const auto de = RunZeptoolBytes(dir, arguments, german);
            QCOMPARE(de.err, QByteArray());
            QCOMPARE(de.exitCode, 0);
            QCOMPARE(de.out, c.out);
        }
        // Equal output alone would not show that the dot is used, so the exact text is checked
        // once as well: 4.2 long, with a mean of 4.24 / 3 = 1.4.
        QCOMPARE(RunZeptoolBytes(dir, {"info", "p.zep"}, german).out,
                 QByteArray("points: 4\nx: 0..3\ny: 0..3\nlength: 4.2\nstep: 0.0..2.8, mean 1.4\nrepeats: 1\n"
                            "duration: 0.128 s\n"));
        // A decimal comma is refused in this locale too.
        QCOMPARE(RunZeptoolBytes(dir, {"edit", "p.zep", "-o", "-", "--simplify", "0,5"}, german).exitCode, 2);
    }
};

QTEST_GUILESS_MAIN(TestZeptoolEdit)
#include "test_zeptool_edit.moc"
