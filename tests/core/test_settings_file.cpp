// The settings file "zeptra.ini": what a start reads from it, what the next
// close writes, and what the user is told when either goes wrong.
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "RowName.h"
#include "ScratchFolder.h"
#include "core/base/Errors.h"
#include "core/formats/SettingsFile.h"
#include "core/formats/SettingsList.h"
#include "core/recorder/RecorderState.h"

namespace zeptra {
namespace {

using testing::PrintTo;

using testing::ReadBytes;
using testing::ScratchFolder;
using testing::WriteBytes;

// The five settings in key-table order: SCX, SCY, ZEPBRD, ll, sp.
struct Five {
    // Five is filled by position, here and in the rows below, so this order must match FiveOf,
    // kBuiltIn and each row's braces. {100, 240, 30, 4, 8} means SCX 100, SCY 240, ZEPBRD 30, ll
    // 4, sp 8; since all members share one type, swapping two would still compile.
    std::int32_t scx, scy, zepbrd, ll, sp;
    // Compares member by member, so one EXPECT_EQ covers all five values and a partly applied read
    // cannot pass unnoticed.
    bool operator==(const Five&) const = default;
};

// googletest finds this operator when an EXPECT_EQ on Five fails, and prints each value beside its
// key instead of the raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, const Five& f) {
    return out << "SCX " << f.scx << ", SCY " << f.scy << ", ZEPBRD " << f.zepbrd << ", ll " << f.ll << ", sp " << f.sp;
}

// The one place that ties the keys to the members of RecorderState. A change of order here would
// make every comparison below check the wrong member.
Five FiveOf(const RecorderState& s) { return {s.CanvasWidth, s.CanvasHeight, s.Border, s.DragInterval, s.MaxSpeed}; }

// The values a state is expected to hold when no file was there or nothing could be read. After a
// failed read they also fill the failing key and those after it.
constexpr Five kBuiltIn{320, 240, 30, 4, 8};
// The order is that of SettingsList::Sort, which ignores letter case: ll before SCX, SCY before
// sp, ZEPBRD last. It therefore differs from the key-table order used by Five.
const std::string kBuiltInFile = "ll=4\r\nSCX=320\r\nSCY=240\r\nsp=8\r\nZEPBRD=30\r\n";

// A folder standing for the executable's, with the settings path in it.
class SettingsFileTest : public ::testing::Test {
protected:
    // Must stay declared before path, because members are initialised in declaration order and
    // path is built from it. googletest makes a new fixture for each test, so no test sees
    // another's file.
    ScratchFolder folder;
    const std::string path = folder / "zeptra.ini";
    // One run of the program in two objects: LoadSettings fills both, and SaveSettings later takes
    // the values from state and the other lines to keep from list. Tests that need a second run
    // make a new pair.
    RecorderState state;
    SettingsList list;

    // The message names the full path, so it can only be put together once the scratch folder
    // exists.
    std::string CreateErrorMessage() const { return "ファイル " + path + " を作成できません"; }
};

TEST_F(SettingsFileTest, FirstCloseWithoutAFileWritesTheFortyOneBytes) {
    // LoadSettings returns an optional failure, so false means that the read went well. A file
    // that does not exist counts as a good read.
    ASSERT_FALSE(LoadSettings(state, list, path));
    SaveSettings(state, list, path);
    const auto written = ReadBytes(path);
    ASSERT_TRUE(written);
    // The five lines with their CR LF have 6 + 9 + 9 + 6 + 11 = 41 bytes; a bare LF would give 36.
    EXPECT_EQ(written->size(), 41u);
    EXPECT_EQ(*written, "ll=4\r\nSCX=320\r\nSCY=240\r\nsp=8\r\nZEPBRD=30\r\n");
}

// --- a start with a given file, then a close ----------------------------------

struct StartRow {
    const char* name;
    std::optional<std::string> file;  // nothing: there is no settings file
    bool readWithoutError;            // false: the settings error box is shown
    // The keys are read in table order and the first bad or missing one stops the read. With SCY
    // missing, SCX=100 is kept, but ZEPBRD stays 30 although the file says 10, because it comes
    // after SCY.
    Five settings;
    // The five keys get the state's values; other lines keep their text, and all lines are sorted.
    // A failed start is no exception: "SCX = 100" is not the key SCX, so it stays and a new
    // "SCX=320" is added beside it.
    std::string writtenAtClose;
};

// SettingsFileTest already derives from testing::Test, so the parameter comes in through
// WithParamInterface. TestWithParam would bring in Test a second time.
class SettingsFileStart : public SettingsFileTest, public ::testing::WithParamInterface<StartRow> {};

TEST_P(SettingsFileStart, ReadsTheValuesAndWritesTheSortedLines) {
    const StartRow& row = GetParam();
    // No file and an empty file are different cases: nullopt writes nothing and the start
    // succeeds, while "" creates a file without SCX and the start reports a failure.
    if (row.file) WriteBytes(path, *row.file);

    // The negation turns "no failure" into true, which is the sense of the row's flag.
    EXPECT_EQ(!LoadSettings(state, list, path), row.readWithoutError);
    EXPECT_EQ(FiveOf(state), row.settings);

    // Saves with the same state and list even when the read failed, since the program still closes
    // after the error box. The lines read before the failure must therefore still be in the list.
    SaveSettings(state, list, path);
    EXPECT_EQ(ReadBytes(path), row.writtenAtClose);
}

// Built by count because a plain literal turned into a std::string ends at its first NUL, and the
// text after it would be missing from the row.
const std::string kNul(1, '\0');

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Rows, SettingsFileStart,
    ::testing::Values(
        StartRow{"no file", std::nullopt, true, kBuiltIn, kBuiltInFile},
        StartRow{"all five", "SCX=100\r\nSCY=200\r\nZEPBRD=10\r\nll=2\r\nsp=5\r\n", true,
                 {100, 200, 10, 2, 5}, "ll=2\r\nSCX=100\r\nSCY=200\r\nsp=5\r\nZEPBRD=10\r\n"},
        StartRow{"keys in other letter case are rewritten as spelled",
                 "scx=100\r\nScy=200\r\nzepBRD=10\r\nLL=2\r\nSP=5\r\n", true, {100, 200, 10, 2, 5},
                 "ll=2\r\nSCX=100\r\nSCY=200\r\nsp=5\r\nZEPBRD=10\r\n"},
        StartRow{"SCY missing keeps SCX and appends SCY",
                 "SCX=100\r\nZEPBRD=10\r\nll=2\r\nsp=5\r\n", false, {100, 240, 30, 4, 8},
                 "ll=4\r\nSCX=100\r\nSCY=240\r\nsp=8\r\nZEPBRD=30\r\n"},
        StartRow{"SCX not an integer", "SCX=abc\r\nSCY=200\r\nZEPBRD=10\r\nll=2\r\nsp=5\r\n", false,
                 kBuiltIn, kBuiltInFile},
        StartRow{"the last key bad keeps the four before it",
                 "SCX=100\r\nSCY=200\r\nZEPBRD=10\r\nll=2\r\nsp=fast\r\n", false, {100, 200, 10, 2, 8},
                 "ll=2\r\nSCX=100\r\nSCY=200\r\nsp=8\r\nZEPBRD=10\r\n"},
        StartRow{"blank after the equals sign is fine",
                 "SCX= 100\r\nSCY=  200\r\nZEPBRD=10\r\nll=2\r\nsp=5\r\n", true, {100, 200, 10, 2, 5},
                 "ll=2\r\nSCX=100\r\nSCY=200\r\nsp=5\r\nZEPBRD=10\r\n"},
        StartRow{"blank after the value is not", "SCX=100 \r\nSCY=200\r\nZEPBRD=10\r\nll=2\r\nsp=5\r\n",
                 false, kBuiltIn, kBuiltInFile},
        StartRow{"blank before the equals sign makes another name that stays",
                 "SCX = 100\r\nSCY=200\r\nZEPBRD=10\r\nll=2\r\nsp=5\r\n", false, kBuiltIn,
                 "ll=4\r\nSCX = 100\r\nSCX=320\r\nSCY=240\r\nsp=8\r\nZEPBRD=30\r\n"},
        StartRow{"hexadecimal and signs are written back in decimal",
                 "SCX=$140\r\nSCY=0x140\r\nZEPBRD=x140\r\nll=+320\r\nsp=-$10\r\n", true,
                 {320, 320, 320, 320, -16}, "ll=320\r\nSCX=320\r\nSCY=320\r\nsp=-16\r\nZEPBRD=320\r\n"},
        StartRow{"bounds, zero and negatives are taken as they are",
                 "SCX=2147483647\r\nSCY=-2147483648\r\nZEPBRD=$FFFFFFFF\r\nll=0\r\nsp=-5\r\n", true,
                 {2147483647, INT32_MIN, -1, 0, -5},
                 "ll=0\r\nSCX=2147483647\r\nSCY=-2147483648\r\nsp=-5\r\nZEPBRD=-1\r\n"},
        StartRow{"one beyond the largest", "SCX=2147483648\r\nSCY=200\r\nZEPBRD=10\r\nll=2\r\nsp=5\r\n",
                 false, kBuiltIn, kBuiltInFile},
        StartRow{"nine hexadecimal digits", "SCX=100\r\nSCY=$100000000\r\nZEPBRD=10\r\nll=2\r\nsp=5\r\n",
                 false, {100, 240, 30, 4, 8}, "ll=4\r\nSCX=100\r\nSCY=240\r\nsp=8\r\nZEPBRD=30\r\n"},
        StartRow{"other lines and empty lines are kept and sorted, empty ones first",
                 "; \x90\xdd\x92\xe8\r\n[zeptra]\r\n\r\nzz=1\r\nSCX=100\r\nSCY=200\r\nZEPBRD=10\r\n"
                 "other=\x83\x5c\r\nll=2\r\nsp=5\r\nno equals sign\r\n\r\n",
                 true, {100, 200, 10, 2, 5},
                 "\r\n\r\n; \x90\xdd\x92\xe8\r\n[zeptra]\r\nll=2\r\nno equals sign\r\nother=\x83\x5c\r\n"
                 "SCX=100\r\nSCY=200\r\nsp=5\r\nZEPBRD=10\r\nzz=1\r\n"},
        StartRow{"a key on two lines: the first is read and rewritten, both stay",
                 "SCX=500\r\nSCX=200\r\nSCY=200\r\nZEPBRD=10\r\nll=2\r\nsp=5\r\n", true,
                 {500, 200, 10, 2, 5}, "ll=2\r\nSCX=200\r\nSCX=500\r\nSCY=200\r\nsp=5\r\nZEPBRD=10\r\n"},
        StartRow{"LF only", "SCX=100\nSCY=200\nZEPBRD=10\nll=2\nsp=5\n", true, {100, 200, 10, 2, 5},
                 "ll=2\r\nSCX=100\r\nSCY=200\r\nsp=5\r\nZEPBRD=10\r\n"},
        StartRow{"CR only", "SCX=100\rSCY=200\rZEPBRD=10\rll=2\rsp=5", true, {100, 200, 10, 2, 5},
                 "ll=2\r\nSCX=100\r\nSCY=200\r\nsp=5\r\nZEPBRD=10\r\n"},
        StartRow{"LF CR adds empty lines", "SCX=100\n\rSCY=200\n\rZEPBRD=10\r\nll=2\r\nsp=5\r\n", true,
                 {100, 200, 10, 2, 5}, "\r\n\r\nll=2\r\nSCX=100\r\nSCY=200\r\nsp=5\r\nZEPBRD=10\r\n"},
        StartRow{"a NUL ends the text and what follows is gone after the close",
                 "SCX=100\r\nSCY=200\r\nZEPBRD=10\r\nll=2\r\nsp=5\r\n" + kNul + "junk=1\r\n", true,
                 {100, 200, 10, 2, 5}, "ll=2\r\nSCX=100\r\nSCY=200\r\nsp=5\r\nZEPBRD=10\r\n"},
        StartRow{"a NUL before the last key", "SCX=100\r\nSCY=200\r\nZEPBRD=10\r\nll=2\r\n" + kNul +
                                                  "sp=5\r\n",
                 false, {100, 200, 10, 2, 8}, "ll=2\r\nSCX=100\r\nSCY=200\r\nsp=8\r\nZEPBRD=10\r\n"},
        StartRow{"a byte-order mark hides the first name",
                 "\xEF\xBB\xBFSCX=100\r\nSCY=200\r\nZEPBRD=10\r\nll=2\r\nsp=5\r\n", false, kBuiltIn,
                 "ll=4\r\nSCX=320\r\nSCY=240\r\nsp=8\r\nZEPBRD=30\r\n\xEF\xBB\xBFSCX=100\r\n"},
        StartRow{"an empty file", "", false, kBuiltIn, kBuiltInFile},
        StartRow{"an equals sign that is half of a kanji is not the end of the name",
                 "\x81=SCX=100\r\nSCX=7\r\nSCY=200\r\nZEPBRD=10\r\nll=2\r\nsp=5\r\n", true,
                 {7, 200, 10, 2, 5}, "ll=2\r\nSCX=7\r\nSCY=200\r\nsp=5\r\nZEPBRD=10\r\n\x81=SCX=100\r\n"}),
    testing::ByRowName());
// clang-format on

TEST_F(SettingsFileTest, AKeyOnTwoLinesIsReadNextTimeFromTheLineThatSortsFirst) {
    WriteBytes(path, "SCX=500\r\nSCX=200\r\nSCY=200\r\nZEPBRD=10\r\nll=2\r\nsp=5\r\n");
    ASSERT_FALSE(LoadSettings(state, list, path));
    // The first SCX line is rewritten with 500 and the second stays at 200. Sorting then compares
    // them as text, where "2" comes before "5", so SCX=200 moves to the front.
    SaveSettings(state, list, path);

    // A new state and list stand for the next start; reusing the old ones could let values left in
    // memory pass for values read.
    RecorderState nextRun;
    SettingsList nextList;
    ASSERT_FALSE(LoadSettings(nextRun, nextList, path));
    // The first matching line wins, and after the sort that is SCX=200, so the second run differs
    // from the first run's 500.
    EXPECT_EQ(nextRun.CanvasWidth, 200);
}

TEST_F(SettingsFileTest, EveryValueSurvivesAWriteAndARead) {
    // Both ends of the 32-bit range and the values around zero, each in another key, so that a
    // lost sign, an overflow or two swapped keys would show.
    const Five extremes{INT32_MIN, 2147483647, -1, 0, 1};
    state.CanvasWidth = extremes.scx;
    state.CanvasHeight = extremes.scy;
    state.Border = extremes.zepbrd;
    state.DragInterval = extremes.ll;
    state.MaxSpeed = extremes.sp;
    // Saves without a load before it: the list is empty, so all five lines are appended rather
    // than replaced.
    SaveSettings(state, list, path);

    RecorderState nextRun;
    SettingsList nextList;
    ASSERT_FALSE(LoadSettings(nextRun, nextList, path));
    EXPECT_EQ(FiveOf(nextRun), extremes);
}

TEST_F(SettingsFileTest, AFolderOfThatNameIsNoFileAndCannotBeWritten) {
    // A folder takes the place of the file. It exists under the right name, yet it can neither be
    // read as settings nor be replaced by them.
    ASSERT_EQ(::mkdir(path.c_str(), 0755), 0);
    EXPECT_FALSE(LoadSettings(state, list, path));
    EXPECT_EQ(FiveOf(state), kBuiltIn);

    for (int close = 0; close < 2; ++close) {  // every close attempt fails again
        try {
            // Has to throw EFCreateError. Returning normally reaches ADD_FAILURE, and an exception
            // of another type leaves the test and fails it.
            SaveSettings(state, list, path);
            ADD_FAILURE() << "written over a folder";
        } catch (const EFCreateError& error) {
            EXPECT_EQ(error.Message(), CreateErrorMessage());
        }
    }
    // The word struct is needed because the function stat hides the type of the same name.
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
}

// --- a start while another program holds the file ------------------------------------

struct HeldRow {
    const char* name;
    // LOCK_SH leaves room for other readers, LOCK_EX for nobody. The start is expected to succeed
    // beside the first and to fail beside the second.
    int lock;  // the other holder's flock
    bool readWithoutError;
};

class SettingsFileHeldAtStart : public SettingsFileTest, public ::testing::WithParamInterface<HeldRow> {};

TEST_P(SettingsFileHeldAtStart, ReadsOnlyWhenOthersMayRead) {
    WriteBytes(path, "SCX=100\r\nSCY=200\r\nZEPBRD=10\r\nll=2\r\nsp=5\r\n");
    // A lock belongs to an open file description, so this second open stands
    // for another program.
    const int other = ::open(path.c_str(), O_RDWR);
    ASSERT_GE(other, 0);
    // LOCK_NB makes flock fail at once when the lock cannot be had, so the test stops here instead
    // of hanging.
    ASSERT_EQ(::flock(other, GetParam().lock | LOCK_NB), 0);

    const std::optional<SettingsFailure> failure = LoadSettings(state, list, path);
    EXPECT_EQ(!failure, GetParam().readWithoutError);
    // A refused read changes none of the five values; there is no partial result as there is with
    // a bad key.
    EXPECT_EQ(FiveOf(state), (GetParam().readWithoutError ? Five{100, 200, 10, 2, 5} : kBuiltIn));
    if (failure) {
        // No line was seen, so none may be in the list. A close after such a start has to get the
        // old lines by reading the file again.
        EXPECT_TRUE(list.Lines.empty());
        // The cause goes with the failure, for zeptool's warning.
        EXPECT_EQ(failure->Why, SettingsFailure::Cause::Unreadable);
        EXPECT_EQ(failure->File.Refusal, FileRefusal::HeldByAnother);
    }
    ::close(other);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Rows, SettingsFileHeldAtStart,
                         ::testing::Values(HeldRow{"held for reading", LOCK_SH, true},
                                           HeldRow{"held for writing", LOCK_EX, false}),
                         testing::ByRowName());
// clang-format on

// --- a close that cannot write ----------------------------------------------------------

// An obstacle put in the way of the write, and how to take it away again.
struct Obstacle {
    // The rows hand out derived obstacles as unique_ptr<Obstacle>, so deletion goes through this
    // base. Without a virtual destructor HeldFile would not release its lock.
    virtual ~Obstacle() = default;
    virtual void Remove() {}
};

struct CloseRow {
    const char* name;
    // Called when the file already exists. The obstacle stands from this call until Remove, so the
    // moment of the call decides whether it hinders the start or only the close.
    std::function<std::unique_ptr<Obstacle>(const std::string& path)> block;
};

class SettingsFileCloseFails : public SettingsFileTest, public ::testing::WithParamInterface<CloseRow> {};

// Unsorted on purpose of the checks: a file that was rewritten, even with the same values, would
// differ from this text. The last line belongs to no key and shows whether foreign lines survive.
const std::string kOldFile = "SCX=100\r\nSCY=200\r\nZEPBRD=10\r\nll=2\r\nsp=5\r\n; keep me\r\n";
// kOldFile after a run that changed the canvas width to 640.
const std::string kChangedFile = "; keep me\r\nll=2\r\nSCX=640\r\nSCY=200\r\nsp=5\r\nZEPBRD=10\r\n";

TEST_P(SettingsFileCloseFails, ShowsTheErrorLeavesTheFileAndWritesOnceItCan) {
    WriteBytes(path, kOldFile);
    ASSERT_FALSE(LoadSettings(state, list, path));
    state.CanvasWidth = 640;  // changed in the dialog during the run
    // Placed after the load, so the start reads the file freely and only the close is hindered.
    const std::unique_ptr<Obstacle> obstacle = GetParam().block(path);
    // Taken with the obstacle in place and before the first attempt, so that any name found later
    // beyond these was left by a failed save.
    const auto entriesBefore = testing::EntryNames(folder.Path());

    for (int close = 0; close < 2; ++close) {  // every close attempt fails again
        EXPECT_EQ(testing::OutcomeOf([&] { SaveSettings(state, list, path); }), CreateErrorMessage());
    }
    // A failed save must not touch the content. Had the file been emptied before the refusal was
    // noticed, the user's lines would be lost here.
    EXPECT_EQ(ReadBytes(path), kOldFile);
    EXPECT_EQ(testing::EntryNames(folder.Path()), entriesBefore) << "a temporary file was left";

    obstacle->Remove();
    // The same state and list are used after two failures, so a failed save must leave both fit
    // for another try, with neither the 640 nor "; keep me" lost.
    SaveSettings(state, list, path);
    EXPECT_EQ(ReadBytes(path), kChangedFile);
}

struct ReadOnlyFile : Obstacle {
    // Uses the member path, not the parameter, which has the same text moved out of it by then.
    explicit ReadOnlyFile(std::string p) : path(std::move(p)) { ::chmod(path.c_str(), 0444); }
    void Remove() override { ::chmod(path.c_str(), 0644); }
    std::string path;
};

struct HeldFile : Obstacle {
    // Opens the file by itself, since flock locks conflict between separate opens even within one
    // process. Reading access is enough for LOCK_EX too.
    HeldFile(const std::string& path, int lock) : fd(::open(path.c_str(), O_RDONLY)) { ::flock(fd, lock | LOCK_NB); }
    ~HeldFile() override { Remove(); }
    // Closing the only descriptor of this open releases the lock. Setting fd to -1 lets the
    // destructor call Remove again without closing a number that may by then belong to another
    // file.
    void Remove() override {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
    int fd;
};

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Rows, SettingsFileCloseFails,
    ::testing::Values(
        CloseRow{"read-only file",
                 [](const std::string& path) -> std::unique_ptr<Obstacle> {
                     return std::make_unique<ReadOnlyFile>(path);
                 }},
        CloseRow{"held for reading by another program",
                 [](const std::string& path) -> std::unique_ptr<Obstacle> {
                     // The same lock lets a start read the file, but a close needs it alone, so
                     // one other reader is enough to refuse the write.
                     return std::make_unique<HeldFile>(path, LOCK_SH);
                 }},
        CloseRow{"held for writing by another program",
                 [](const std::string& path) -> std::unique_ptr<Obstacle> {
                     return std::make_unique<HeldFile>(path, LOCK_EX);
                 }}),
    testing::ByRowName());
// clang-format on

TEST(SettingsFileOnAFullDisk, ShowsTheWriteErrorAndKeepsTheOldFile) {
    ScratchFolder folder;
    const std::string diskFolder = folder / "disk";
    ASSERT_EQ(::mkdir(diskFolder.c_str(), 0755), 0);
    // Mounted over the empty folder before the settings file is written; a file written first
    // would be hidden beneath the mount. Being declared after folder, disk is also destroyed
    // before it.
    testing::SmallDisk disk(diskFolder, "size=64k");
    if (!disk.Mounted()) GTEST_SKIP() << "mounting a 64 KiB tmpfs needs root: " << disk.Error();
    const std::string path = diskFolder + "/zeptra.ini";
    WriteBytes(path, kOldFile);
    RecorderState state;
    SettingsList list;
    ASSERT_FALSE(LoadSettings(state, list, path));
    state.CanvasWidth = 640;
    // Filled only after the old file is stored and loaded, because neither the setup nor the start
    // is meant to run out of space.
    disk.Fill();

    // Not the message of the other failed closes: here a file can be created, and it is the
    // writing of its bytes that fails.
    EXPECT_EQ(testing::OutcomeOf([&] { SaveSettings(state, list, path); }), "ストリームへの書き込みエラー");
    EXPECT_EQ(ReadBytes(path), kOldFile);
    // Exactly the filler and the settings file: a half-written temporary file would show up as a
    // third name.
    EXPECT_EQ(testing::EntryNames(diskFolder), (std::vector<std::string>{"filler", "zeptra.ini"}));

    ::unlink((diskFolder + "/filler").c_str());  // the user frees some space
    SaveSettings(state, list, path);
    EXPECT_EQ(ReadBytes(path), kChangedFile);
}

struct FolderRightsRow {
    const char* name;
    mode_t folderMode;
    // For the user who closes, the rights of the file and of its folder count separately. With
    // folder 0555 no new file can be put beside the old one, yet a file of 0666 can still be
    // rewritten in place.
    mode_t fileMode;
    bool written;
    bool fileOwnedByAnotherUser;  // only so when the tests run as root
};

class SettingsFileFolderRights : public ::testing::TestWithParam<FolderRightsRow> {};

// Runs the close as an ordinary user, for whom the rights apply.
TEST_P(SettingsFileFolderRights, WritesOnlyWhereTheUserMay) {
    // Mode 0644 refuses only users other than the owner. Without root the test user owns the file
    // and could write it, so the row would expect the wrong result.
    if (GetParam().fileOwnedByAnotherUser && ::geteuid() != 0) {
        GTEST_SKIP() << "needs root to own a file the test user may not write";
    }
    ScratchFolder folder;
    ASSERT_EQ(::chmod(folder.Path().c_str(), 0755), 0);  // others may reach the folder below
    const std::string appFolder = folder / "app";
    ASSERT_EQ(::mkdir(appFolder.c_str(), 0755), 0);
    const std::string path = appFolder + "/zeptra.ini";
    WriteBytes(path, kOldFile);
    // The file gets its rights before the folder does, after its content is written; in a folder
    // of 0555 an ordinary user could no longer create it.
    ASSERT_EQ(::chmod(path.c_str(), GetParam().fileMode), 0);
    ASSERT_EQ(::chmod(appFolder.c_str(), GetParam().folderMode), 0);
    RecorderState state;
    SettingsList list;
    ASSERT_FALSE(LoadSettings(state, list, path));
    state.CanvasWidth = 640;

    // Only the save runs without root, as root passes over permission bits and would be able to
    // write in each row. The load above is not under test here.
    const testing::Outcome outcome = testing::RunWithoutRoot([&] { SaveSettings(state, list, path); });

    EXPECT_EQ(outcome, GetParam().written ? "" : "ファイル " + path + " を作成できません");
    EXPECT_EQ(ReadBytes(path), GetParam().written ? kChangedFile : kOldFile);
    EXPECT_EQ(testing::EntryNames(appFolder), std::vector<std::string>{"zeptra.ini"});
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Rows, SettingsFileFolderRights,
    ::testing::Values(FolderRightsRow{"folder and file writable", 0777, 0666, true, false},
                      FolderRightsRow{"folder may not be written: the file is rewritten in place", 0555, 0666, true, false},
                      FolderRightsRow{"read-only file in a folder that may not be written", 0555, 0444, false, false},
                      FolderRightsRow{"file may not be written by this user", 0777, 0644, false, true}),
    testing::ByRowName());
// clang-format on

// --- a file that exists but cannot be read at start ---------------------------------------

struct UnreadAtStartRow {
    const char* name;
    std::function<std::unique_ptr<Obstacle>(const std::string& path)> block;
    // Decides whether the obstacle is lifted between start and close, and so whether the second
    // read can find the old lines.
    bool readableAtClose;
    // The built-in values win over the old ones, since the start never learned them: SCX=100
    // becomes SCX=320, while "; keep me" stays if the close could read it.
    std::string writtenAtClose;
};

class SettingsFileUnreadAtStart : public ::testing::TestWithParam<UnreadAtStartRow> {};

struct UnreadableFile : Obstacle {
    // Mode 0222 takes away reading but leaves writing, so the close can fail to read the old lines
    // and still be able to write.
    explicit UnreadableFile(std::string p) : path(std::move(p)) { ::chmod(path.c_str(), 0222); }
    void Remove() override { ::chmod(path.c_str(), 0666); }
    std::string path;
};

// The start shows the settings error box and keeps the built-in values; the
// close must not throw away the lines it never saw. As an ordinary user, for
// whom a file without read permission really is unreadable.
TEST_P(SettingsFileUnreadAtStart, TheCloseReadsItOnceMoreAndKeepsItsLines) {
    ScratchFolder folder;
    ASSERT_EQ(::chmod(folder.Path().c_str(), 0755), 0);
    const std::string appFolder = folder / "app";
    ASSERT_EQ(::mkdir(appFolder.c_str(), 0777), 0);
    // mkdir's mode is cut by the umask, for example 0777 to 0755 under 022. chmod is not, and the
    // ordinary user needs to create files here.
    ASSERT_EQ(::chmod(appFolder.c_str(), 0777), 0);
    const std::string path = appFolder + "/zeptra.ini";
    WriteBytes(path, kOldFile);
    if (::geteuid() == 0) {
        // Only the owner or root may chmod a file, and the obstacle does so after root is dropped.
        // Without this the rights would not change and the row would test nothing.
        ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
    }

    const testing::Outcome outcome = testing::RunWithoutRoot([&] {
        // Placed before the load, unlike in SettingsFileCloseFails, so that it is the start that
        // meets it.
        const std::unique_ptr<Obstacle> obstacle = GetParam().block(path);
        RecorderState state;
        SettingsList list;
        // A start that succeeds is the error here. The exception carries it out of the function,
        // where it makes the outcome differ from "".
        if (!LoadSettings(state, list, path)) throw std::runtime_error("read at start");
        if (FiveOf(state) != kBuiltIn) throw std::runtime_error("values changed at start");
        if (GetParam().readableAtClose) obstacle->Remove();
        // The list is still empty from the failed start, so the lines to keep can only come from
        // another read within this call.
        SaveSettings(state, list, path);
    });

    EXPECT_EQ(outcome, "");
    ::chmod(path.c_str(), 0644);  // for the check, also when the file stayed unreadable
    EXPECT_EQ(ReadBytes(path), GetParam().writtenAtClose);
    EXPECT_EQ(testing::EntryNames(appFolder), std::vector<std::string>{"zeptra.ini"});
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Rows, SettingsFileUnreadAtStart,
    ::testing::Values(
        UnreadAtStartRow{"held for writing by another program at start",
                         [](const std::string& path) -> std::unique_ptr<Obstacle> {
                             return std::make_unique<HeldFile>(path, LOCK_EX);
                         },
                         true, "; keep me\r\nll=4\r\nSCX=320\r\nSCY=240\r\nsp=8\r\nZEPBRD=30\r\n"},
        UnreadAtStartRow{"unreadable at start",
                         [](const std::string& path) -> std::unique_ptr<Obstacle> {
                             return std::make_unique<UnreadableFile>(path);
                         },
                         true, "; keep me\r\nll=4\r\nSCX=320\r\nSCY=240\r\nsp=8\r\nZEPBRD=30\r\n"},
        UnreadAtStartRow{"still unreadable at close: the five keys alone",
                         [](const std::string& path) -> std::unique_ptr<Obstacle> {
                             // The same obstacle as in the row before, but never lifted because
                             // the next value is false. With no old lines to be had, the save
                             // still succeeds and writes the five keys.
                             return std::make_unique<UnreadableFile>(path);
                         },
                         false, kBuiltInFile}),
    testing::ByRowName());
// clang-format on

}  // namespace
}  // namespace zeptra
