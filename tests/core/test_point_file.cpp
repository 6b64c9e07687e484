// The point file as it lands on disk: the count, then all x, then all y,
// each a little-endian signed 16-bit integer.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "RowName.h"
#include "ScratchFolder.h"
#include "core/base/Errors.h"
#include "core/base/PointStore.h"
#include "core/formats/PointFile.h"

namespace zeptra {
namespace {

namespace fs = std::filesystem;
using testing::PrintTo;
using testing::ReadBytes;
using testing::ScratchFolder;
using testing::WriteBytes;
using Bytes = std::vector<std::uint8_t>;

// Checks saving a PointStore to a point file and reading such a file back. The save tests call
// WritePointFile on a path in a scratch folder and compare the raw bytes on disk, then repeat this
// where saving must fail or is hindered: a folder in the way, missing permissions, a full disk, a
// full device. The read tests mostly hand byte images straight to PointsFromPointFile, and a round
// trip through ReadPointFile joins the two halves. Coordinates are passed in as 32-bit values so
// that ones beyond 16 bits reach the store too.
PointStore StoreOf(const std::vector<std::pair<std::int32_t, std::int32_t>>& points) {
    PointStore store;
    for (const auto& [x, y] : points) store.Append(x, y);
    return store;
}

// The file's bytes; empty when it cannot be read.
Bytes FileBytes(const std::string& path) {
    // An unreadable file and an empty one look alike here. The callers can still tell failure from
    // success, because even a file without points has its two count bytes.
    const std::string bytes = ReadBytes(path).value_or("");
    // Copying into unsigned bytes lets 0xFF compare as 255 whether or not char is signed.
    return Bytes(bytes.begin(), bytes.end());
}

class PointFileTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture object for each test, so no test sees files another one left
    // in its folder.
    ScratchFolder folder;
};

struct BytesCase {
    const char* name;
    std::vector<std::pair<std::int32_t, std::int32_t>> points;
    // For "CutCoordinates", 70000 is 0x11170 and keeps 0x1170, stored low byte first as 70 11;
    // -40000 keeps 0x63C0, stored as C0 63.
    Bytes bytes;
};

// Takes the folder from PointFileTest and adds just the parameter interface. TestWithParam would
// bring in a second ::testing::Test base and make the fixture ambiguous.
class PointFileBytesTest : public PointFileTest, public ::testing::WithParamInterface<BytesCase> {};

TEST_P(PointFileBytesTest, FileHoldsCountThenAllXThenAllY) {
    const BytesCase& c = GetParam();
    const std::string path = folder / "path.zep";
    // For {30, 30}, {31, 32} the file is 02 00, then the x values 1E 00 1F 00, then the y values
    // 1E 00 20 00. Pairs written point by point would swap the middle two numbers.
    WritePointFile(path, StoreOf(c.points));
    EXPECT_EQ(FileBytes(path), c.bytes);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    PointFile, PointFileBytesTest,
    ::testing::Values(
        BytesCase{"Empty", {}, {0x00, 0x00}},
        BytesCase{"TwoPoints", {{30, 30}, {31, 32}}, {0x02, 0x00, 0x1E, 0x00, 0x1F, 0x00, 0x1E, 0x00, 0x20, 0x00}},
        BytesCase{"NegativesInTwosComplement",
                  {{-3, -32768}, {32767, -1}},
                  {0x02, 0x00, 0xFD, 0xFF, 0xFF, 0x7F, 0x00, 0x80, 0xFF, 0xFF}},
        // Beyond 16 bits only the low 16 bits were stored.
        BytesCase{"CutCoordinates", {{70000, -40000}}, {0x01, 0x00, 0x70, 0x11, 0xC0, 0x63}},
        BytesCase{"ThreePointsInPlacingOrder",
                  {{1, 4}, {2, 5}, {256, 6}},
                  {0x03, 0x00, 0x01, 0x00, 0x02, 0x00, 0x00, 0x01, 0x04, 0x00, 0x05, 0x00, 0x06, 0x00}}),
    testing::ByRowName());
// clang-format on

TEST_F(PointFileTest, ALongerOldFileIsReplacedExactly) {
    const std::string path = folder / "old.zep";
    // The new file needs just 6 bytes, so overwriting without cutting the file would leave 994 old
    // bytes behind it.
    WriteBytes(path, std::string(1000, 'x'));
    WritePointFile(path, StoreOf({{30, 30}}));
    EXPECT_EQ(FileBytes(path), (Bytes{0x01, 0x00, 0x1E, 0x00, 0x1E, 0x00}));
}

TEST_F(PointFileTest, AFullStoreGivesTheLargestFile) {
    PointStore store;
    // x runs from 0 to 32766 and y from 0 down to -32766, so the values on either side of the
    // border between the halves differ.
    for (int i = 0; i < PointStore::Capacity; ++i) store.Append(i, -i);
    const std::string path = folder / "full.zep";
    WritePointFile(path, store);

    const Bytes bytes = FileBytes(path);
    // ASSERT rather than EXPECT, because the lines below index into the vector and would run past
    // the end of a shorter file.
    ASSERT_EQ(bytes.size(), 2u + 4u * 32767u);
    EXPECT_EQ(bytes[0], 0xFF);  // 32767
    EXPECT_EQ(bytes[1], 0x7F);
    // The last x (32766 = 0x7FFE) ends the x half; the y half starts at 0.
    const std::size_t yHalf = 2 + 2 * 32767;
    EXPECT_EQ(bytes[yHalf - 2], 0xFE);
    EXPECT_EQ(bytes[yHalf - 1], 0x7F);
    EXPECT_EQ(bytes[yHalf], 0x00);
    EXPECT_EQ(bytes[yHalf + 1], 0x00);
    // The last y, -32766 = 0x8002.
    EXPECT_EQ(bytes[bytes.size() - 2], 0x02);
    EXPECT_EQ(bytes[bytes.size() - 1], 0x80);
}

TEST_F(PointFileTest, SavingKeepsTheStoreAndASecondSaveHasTheNewPoints) {
    const std::string first = folder / "first.zep";
    const std::string second = folder / "second.zep";
    PointStore store = StoreOf({{1, 2}});
    WritePointFile(first, store);
    // Saving reads the store without emptying it, so the next Append adds a second point instead
    // of starting over.
    EXPECT_EQ(store.Count(), 1);
    store.Append(3, 4);
    WritePointFile(second, store);
    EXPECT_EQ(FileBytes(first), (Bytes{0x01, 0x00, 0x01, 0x00, 0x02, 0x00}));
    EXPECT_EQ(FileBytes(second), (Bytes{0x02, 0x00, 0x01, 0x00, 0x03, 0x00, 0x02, 0x00, 0x04, 0x00}));
}

// A save that cannot be done says so, naming the file, and leaves what was
// there before.
TEST_F(PointFileTest, AFolderOfThatNameCannotBeCreated) {
    const std::string path = folder / "taken.zep";
    fs::create_directory(path);
    // A try block instead of EXPECT_THROW, since the message is checked as well: it must carry the
    // full path.
    try {
        WritePointFile(path, StoreOf({{1, 1}}));
        FAIL() << "the save reported success";
    } catch (const EFCreateError& error) {
        EXPECT_EQ(error.Message(), "ファイル " + path + " を作成できません");
    }
    EXPECT_TRUE(fs::is_directory(path));
}

TEST_F(PointFileTest, AMissingFolderCannotBeCreated) {
    const std::string path = folder / "no-such-folder/p.zep";
    EXPECT_THROW(WritePointFile(path, StoreOf({})), EFCreateError);
    // The save must not create missing parent folders on its way to failing.
    EXPECT_FALSE(fs::exists(folder / "no-such-folder"));
}

TEST_F(PointFileTest, AReadOnlyFileIsNotReplaced) {
    const std::string path = folder / "readonly.zep";
    WriteBytes(path, "keep");
    // The kernel does not hold root to these mode bits, so in a run as root the refusal has to
    // come from the writer heeding them itself.
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    EXPECT_THROW(WritePointFile(path, StoreOf({{1, 1}})), EFCreateError);
    EXPECT_EQ(FileBytes(path), (Bytes{'k', 'e', 'e', 'p'}));
}

// The file itself may be written, so it is rewritten in place.
TEST_F(PointFileTest, AFolderThatMayNotBeWrittenStillTakesTheSaveInTheFile) {
    // Everybody may pass through the scratch folder, so only "locked" refuses.
    fs::permissions(folder.Path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    const std::string locked = folder / "locked";
    fs::create_directory(locked);
    const std::string path = locked + "/p.zep";
    WriteBytes(path, "old");
    // Done after the old file is in place, because creating an entry needs write permission on the
    // folder. From here on a user other than root can neither add a temporary file beside the old
    // one nor rename over it.
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(path, fs::perms::all);
    // Root would pass the folder's permissions and the case would not arise. An empty outcome
    // stands for a save that went through.
    const testing::Outcome outcome = testing::RunWithoutRoot([&] { WritePointFile(path, StoreOf({{1, 1}})); });
    EXPECT_EQ(outcome, "");
    EXPECT_EQ(FileBytes(path), (Bytes{1, 0, 1, 0, 1, 0}));
}

TEST_F(PointFileTest, AFullDiskIsAWriteErrorAndKeepsTheOldFile) {
    const std::string disk = folder / "disk";
    fs::create_directory(disk);
    testing::SmallDisk small(disk, "size=64k");
    if (!small.Mounted()) GTEST_SKIP() << "cannot mount a small tmpfs (needs root): " << small.Error();
    const std::string path = disk + "/p.zep";
    // Must come before Fill, which is there to leave no room for further data.
    WriteBytes(path, "old");
    small.Fill();
    PointStore store;
    // A full store needs 131070 bytes, more than the whole 64 KiB disk. A save of a few points
    // might still fit in the space the old file already occupies.
    for (int i = 0; i < PointStore::Capacity; ++i) store.Append(i, i);
    EXPECT_THROW(WritePointFile(path, store), EWriteError);
    EXPECT_EQ(FileBytes(path), (Bytes{'o', 'l', 'd'}));
}

// A device node of our own that is always full (as /dev/full is), so that a
// fault could never replace the system's /dev entry.
TEST_F(PointFileTest, AFullDeviceIsAWriteErrorAndStaysADevice) {
    const auto device = testing::DeviceToSaveTo(folder, "full.zep", makedev(1, 7), "/dev/full");
    if (!device) GTEST_SKIP() << "creating a device node needs root, and /dev/full is not usable";
    const std::string path = *device;
    // Compared again at the end, so a temporary file left behind by the failed save would show.
    const auto entriesBefore = testing::EntryNames(folder.Path());
    EXPECT_THROW(WritePointFile(path, StoreOf({{1, 1}})), EWriteError);
    struct stat info {};
    // lstat looks at the entry itself, so a symbolic link put in its place would not pass for the
    // device. The type and the device number must both be unchanged.
    ASSERT_EQ(::lstat(path.c_str(), &info), 0);
    EXPECT_TRUE(S_ISCHR(info.st_mode));
    EXPECT_EQ(info.st_rdev, makedev(1, 7));
    EXPECT_EQ(testing::EntryNames(folder.Path()), entriesBefore);
}

// Reading the file back: exactly 2 + 4 * N bytes for a count N >= 0, or one
// line naming the file and what is wrong.
struct ReadCase {
    const char* name;
    // Images with zero bytes are built with an explicit length, as a plain literal would end at
    // the first zero.
    std::string image;
    std::vector<std::pair<std::int32_t, std::int32_t>> points;  // when it reads
    std::string message;                                        // when it does not
};

class PointFileReadTest : public ::testing::TestWithParam<ReadCase> {};

// Joins the separate x and y arrays into pairs, so that whole recordings compare with a single
// EXPECT_EQ.
std::vector<std::pair<std::int32_t, std::int32_t>> PointsOf(const PointStore& store) {
    std::vector<std::pair<std::int32_t, std::int32_t>> points;
    for (int i = 0; i < store.Count(); ++i) points.emplace_back(store.Xs()[i], store.Ys()[i]);
    return points;
}

TEST_P(PointFileReadTest, ReadsThePointsOrNamesTheFault) {
    const ReadCase& c = GetParam();
    // An empty message marks the rows that must read. A wrong exception there is not caught here,
    // so GoogleTest reports it as a failure.
    if (c.message.empty()) {
        EXPECT_EQ(PointsOf(PointsFromPointFile("keep.zep", c.image)), c.points);
        return;
    }
    try {
        // "keep.zep" is just the name to use in messages; no such file is created. A count of 2
        // needs 2 + 4 * 2 = 10 bytes, so 9 bytes are refused. A negative count is reported as
        // such, not as a wrong length.
        PointsFromPointFile("keep.zep", c.image);
        FAIL() << "read without complaint";
    } catch (const Exception& error) {
        EXPECT_EQ(error.Message(), c.message);
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    PointFile, PointFileReadTest,
    ::testing::Values(
        ReadCase{"Empty count", std::string("\x00\x00", 2), {}, ""},
        ReadCase{"Two points", std::string("\x02\x00\x1E\x00\x1F\x00\x1E\x00\x20\x00", 10), {{30, 30}, {31, 32}}, ""},
        ReadCase{"Extremes in twos complement", std::string("\x02\x00\xFD\xFF\xFF\x7F\x00\x80\xFF\xFF", 10),
                 {{-3, -32768}, {32767, -1}}, ""},
        ReadCase{"Empty file", "", {}, "keep.zep: 0 bytes, but a point file holds at least its 2-byte count"},
        ReadCase{"One byte", std::string("\x01", 1), {}, "keep.zep: 1 byte, but a point file holds at least its 2-byte count"},
        ReadCase{"Truncated", std::string("\x02\x00\x1E\x00\x1F\x00\x1E\x00\x20", 9), {},
                 "keep.zep: 9 bytes, but a count of 2 needs 10"},
        ReadCase{"Trailing bytes", std::string("\x01\x00\x01\x00\x02\x00\x00", 7), {},
                 "keep.zep: 7 bytes, but a count of 1 needs 6"},
        ReadCase{"Count without points", std::string("\xFF\x7F", 2), {},
                 "keep.zep: 2 bytes, but a count of 32767 needs 131070"},
        ReadCase{"Negative count", std::string("\xFE\xFF\x00\x00", 4), {}, "keep.zep: the count -2 is negative"},
        ReadCase{"Lowest count", std::string("\x00\x80", 2), {}, "keep.zep: the count -32768 is negative"}),
    testing::ByRowName());
// clang-format on

TEST_F(PointFileTest, WhatIsWrittenReadsBackWhole) {
    PointStore store;
    // x runs from -16384 to 16382 and y from 32767 down to -32765. All fit in 16 bits, so nothing
    // is cut, and no value repeats within its half, so a shifted or swapped entry would show.
    for (int i = 0; i < PointStore::Capacity; ++i) store.Append(i - 16384, 32767 - 2 * i);
    const std::string path = folder / "full.zep";
    WritePointFile(path, store);
    const PointStore back = ReadPointFile(path);
    ASSERT_EQ(back.Count(), store.Count());
    EXPECT_EQ(PointsOf(back), PointsOf(store));
}

TEST_F(PointFileTest, AMissingFileIsAnError) { EXPECT_THROW(ReadPointFile(folder / "absent.zep"), Exception); }

}  // namespace
}  // namespace zeptra
