// FileStore: the existence test, reading a whole file, and replacing a file
// so that a failure never destroys what was there.
#include <gtest/gtest.h>
#include <linux/posix_acl.h>
#include <linux/posix_acl_xattr.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "FailingSystemCall.h"
#include "RowName.h"
#include "ScratchFolder.h"
#include "core/base/Errors.h"
#include "core/files/FileStore.h"
#include "core/files/Paths.h"
#include "tests/support/FileAttributes.h"

namespace zeptra {
namespace {

using testfiles::AccessAclFor;
using testfiles::AttributesOf;
using testing::PrintTo;

using testing::EntryNames;
using testing::OutcomeOf;
using testing::ReadBytes;
using testing::ScratchFolder;
using testing::WriteBytes;

// Each row builds its entries in a fresh folder; "target" is the name used.
using Setup = std::function<void(const ScratchFolder&)>;

void Nothing(const ScratchFolder&) {}
void RegularFile(const ScratchFolder& f) { WriteBytes(f / "target", "old bytes"); }
void Folder(const ScratchFolder& f) { ::mkdir((f / "target").c_str(), 0755); }
void Fifo(const ScratchFolder& f) { ::mkfifo((f / "target").c_str(), 0644); }
void LinkTo(const ScratchFolder& f, const std::string& destination) {
    ::symlink(destination.c_str(), (f / "target").c_str());
}

std::string CreateError(const ScratchFolder& f) { return "ファイル " + (f / "target") + " を作成できません"; }
const std::string kWriteError = "ストリームへの書き込みエラー";

// --- the existence test --------------------------------------------------------

struct ExistsRow {
    const char* name;
    Setup setup;
    int whyNot;  // the errno of no file, 0 where there is one
};

class WhyNoFileTest : public ::testing::TestWithParam<ExistsRow> {};

TEST_P(WhyNoFileTest, IsNothingForAnEntryThatIsNoFolder) {
    ScratchFolder folder;
    GetParam().setup(folder);
    const std::optional<FileCause> why = WhyNoFile(folder / "target");
    EXPECT_EQ(why.has_value(), GetParam().whyNot != 0);
    if (why) {
        EXPECT_EQ(why->Errno, GetParam().whyNot);
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Rows, WhyNoFileTest,
    ::testing::Values(
        ExistsRow{"missing", Nothing, ENOENT},
        ExistsRow{"regular file", RegularFile, 0},
        ExistsRow{"empty file", [](const ScratchFolder& f) { WriteBytes(f / "target", ""); }, 0},
        ExistsRow{"folder", Folder, EISDIR},
        ExistsRow{"named pipe", Fifo, 0},
        ExistsRow{"link to a file",
                  [](const ScratchFolder& f) {
                      WriteBytes(f / "real", "x");
                      LinkTo(f, "real");
                  },
                  0},
        ExistsRow{"link to a folder",
                  [](const ScratchFolder& f) {
                      ::mkdir((f / "real").c_str(), 0755);
                      LinkTo(f, "real");
                  },
                  EISDIR},
        ExistsRow{"dangling link", [](const ScratchFolder& f) { LinkTo(f, "nowhere"); }, ENOENT}),
    testing::ByRowName());
// clang-format on

// --- reading a whole file ------------------------------------------------------------

struct ReadRow {
    const char* name;
    Setup setup;
    int otherLock;                     // 0, LOCK_SH or LOCK_EX, held by another open
    std::optional<std::string> bytes;  // nothing: the read fails
};

class ReadWholeFileTest : public ::testing::TestWithParam<ReadRow> {};

TEST_P(ReadWholeFileTest, GivesTheBytesOrFails) {
    ScratchFolder folder;
    GetParam().setup(folder);
    int other = -1;
    if (GetParam().otherLock != 0) {
        other = ::open((folder / "target").c_str(), O_RDONLY);
        ASSERT_EQ(::flock(other, GetParam().otherLock | LOCK_NB), 0);
    }
    std::optional<std::string> bytes;
    try {
        bytes = ReadWholeFile(folder / "target");
    } catch (const Exception&) {}
    EXPECT_EQ(bytes, GetParam().bytes);
    if (other >= 0) ::close(other);
}

const std::string kBigFile(200000, 'z');  // more than one read's worth

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Rows, ReadWholeFileTest,
    ::testing::Values(
        ReadRow{"regular file", RegularFile, 0, "old bytes"},
        ReadRow{"all bytes of a large file", [](const ScratchFolder& f) { WriteBytes(f / "target", kBigFile); },
                0, kBigFile},
        ReadRow{"NUL and high bytes", [](const ScratchFolder& f) { WriteBytes(f / "target", std::string("a\0\xff", 3)); },
                0, std::string("a\0\xff", 3)},
        ReadRow{"while another reads", RegularFile, LOCK_SH, "old bytes"},
        ReadRow{"while another writes", RegularFile, LOCK_EX, std::nullopt},
        ReadRow{"missing", Nothing, 0, std::nullopt},
        ReadRow{"folder", Folder, 0, std::nullopt},
        ReadRow{"named pipe without a writer does not wait", Fifo, 0, std::nullopt},
        ReadRow{"endless device", [](const ScratchFolder& f) { LinkTo(f, "/dev/zero"); }, 0, std::nullopt}),
    testing::ByRowName());
// clang-format on

// --- replacing: what stops it, and that nothing is lost then ------------------------------

struct RefusedRow {
    const char* name;
    Setup setup;
    int otherLock;  // 0, LOCK_SH or LOCK_EX, held by another open of "target"
};

class ReplaceFileRefused : public ::testing::TestWithParam<RefusedRow> {};

TEST_P(ReplaceFileRefused, RaisesCreateErrorAndChangesNothing) {
    ScratchFolder folder;
    GetParam().setup(folder);
    int other = -1;
    if (GetParam().otherLock != 0) {
        other = ::open((folder / "target").c_str(), O_RDONLY);
        ASSERT_EQ(::flock(other, GetParam().otherLock | LOCK_NB), 0);
    }
    const auto entriesBefore = EntryNames(folder.Path());
    const auto bytesBefore = ReadBytes(folder / "target");

    EXPECT_EQ(OutcomeOf([&] { ReplaceFile(folder / "target", "new bytes"); }), CreateError(folder));

    EXPECT_EQ(EntryNames(folder.Path()), entriesBefore) << "a temporary file was left";
    if (bytesBefore) {
        EXPECT_EQ(ReadBytes(folder / "target"), bytesBefore);
    }
    if (other >= 0) ::close(other);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Rows, ReplaceFileRefused,
    ::testing::Values(
        RefusedRow{"read-only file",
                   [](const ScratchFolder& f) {
                       RegularFile(f);
                       ::chmod((f / "target").c_str(), 0444);
                   },
                   0},
        RefusedRow{"file without any rights",
                   [](const ScratchFolder& f) {
                       RegularFile(f);
                       ::chmod((f / "target").c_str(), 0);
                   },
                   0},
        RefusedRow{"link to a read-only file",
                   [](const ScratchFolder& f) {
                       WriteBytes(f / "real", "old bytes");
                       ::chmod((f / "real").c_str(), 0444);
                       LinkTo(f, "real");
                   },
                   0},
        RefusedRow{"folder of that name", Folder, 0},
        RefusedRow{"link to a folder",
                   [](const ScratchFolder& f) {
                       ::mkdir((f / "real").c_str(), 0755);
                       LinkTo(f, "real");
                   },
                   0},
        RefusedRow{"held for reading by another program", RegularFile, LOCK_SH},
        RefusedRow{"held for writing by another program", RegularFile, LOCK_EX},
        RefusedRow{"loop of links",
                   [](const ScratchFolder& f) {
                       ::symlink("other", (f / "target").c_str());
                       ::symlink("target", (f / "other").c_str());
                   },
                   0},
        RefusedRow{"named pipe nobody reads", Fifo, 0},
        RefusedRow{"missing folder on the way", [](const ScratchFolder& f) { LinkTo(f, "gone/target"); }, 0}),
    testing::ByRowName());
// clang-format on

// --- a file system without locks ------------------------------------------------------------

struct FlockErrorRow {
    const char* name;
    int error;           // what every flock() answers
    bool heldByAnother;  // the answer means another program holds the file
};

class FileStoreWhenFlockFails : public ::testing::TestWithParam<FlockErrorRow> {};

// Where locks cannot be taken at all the file is read and replaced unlocked;
// only "another program holds it" refuses.
TEST_P(FileStoreWhenFlockFails, ReadsAndReplacesUnlessAnotherHoldsTheFile) {
    ScratchFolder folder;
    RegularFile(folder);
    const std::string path = folder / "target";
    const testing::FailingCall flock{SYS_flock, GetParam().error, std::nullopt};

    const auto read = testing::RunWhileCallFails(flock, [&] { return ReadWholeFile(path); });
    if (!read) GTEST_SKIP() << "this system does not let a test process filter its system calls";
    EXPECT_EQ(*read, GetParam().heldByAnother ? "ファイル " + path + " を開けません" : "old bytes");

    const auto replaced = testing::RunWhileCallFails(flock, [&] {
        ReplaceFile(path, "new bytes");
        return std::string();
    });
    ASSERT_TRUE(replaced);
    EXPECT_EQ(*replaced, GetParam().heldByAnother ? CreateError(folder) : "");
    EXPECT_EQ(ReadBytes(path), GetParam().heldByAnother ? "old bytes" : "new bytes");
    EXPECT_EQ(EntryNames(folder.Path()), std::vector<std::string>{"target"}) << "a temporary file was left";
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Rows, FileStoreWhenFlockFails,
                         ::testing::Values(FlockErrorRow{"no lock records left", ENOLCK, false},
                                           FlockErrorRow{"locks not supported", EOPNOTSUPP, false},
                                           FlockErrorRow{"lock request not understood", EINVAL, false},
                                           FlockErrorRow{"held by another program", EWOULDBLOCK, true}),
                         testing::ByRowName());
// clang-format on

// --- a disk that fails to sync -----------------------------------------------------------------

struct SyncErrorRow {
    const char* name;
    // Replacing an existing file opens it (for its lock), then the temporary
    // file; both are closed before the folder is opened. So the next free
    // descriptor ends up as the folder's, the one after it is the
    // temporary file's.
    int nextDescriptor;
    std::string outcome;
    std::string bytesAfter;
};

class ReplaceFileWhenSyncFails : public ::testing::TestWithParam<SyncErrorRow> {};

// Once the rename has put the new file in place the save has happened: a
// folder that then fails to sync must not be reported as a failed save.
TEST_P(ReplaceFileWhenSyncFails, ReportsOnlyWhatHappenedBeforeTheRename) {
    ScratchFolder folder;
    RegularFile(folder);
    const std::string path = folder / "target";
    const testing::FailingCall fsync{SYS_fsync, EIO, GetParam().nextDescriptor};

    const auto outcome = testing::RunWhileCallFails(fsync, [&] {
        ReplaceFile(path, "new bytes");
        return std::string();
    });
    if (!outcome) GTEST_SKIP() << "this system does not let a test process filter its system calls";
    EXPECT_EQ(*outcome, GetParam().outcome);
    EXPECT_EQ(ReadBytes(path), GetParam().bytesAfter);
    EXPECT_EQ(EntryNames(folder.Path()), std::vector<std::string>{"target"}) << "a temporary file was left";
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Rows, ReplaceFileWhenSyncFails,
    ::testing::Values(SyncErrorRow{"the folder after the rename", 0, "", "new bytes"},
                      SyncErrorRow{"the new file before the rename", 1, kWriteError, "old bytes"}),
    testing::ByRowName());
// clang-format on

// --- replacing on a disk that is full ---------------------------------------------------------

struct DiskRow {
    const char* name;
    std::size_t newSize;
    bool fits;
    bool throughLink;      // the path given is a link to the file on the disk
    bool noFreeEntry;      // the disk can hold no further file, however small
    bool inPlace = false;  // a second hard link makes the save rewrite the file itself
};

class ReplaceFileOnSmallDisk : public ::testing::TestWithParam<DiskRow> {};

TEST_P(ReplaceFileOnSmallDisk, WritesWhatFitsAndKeepsTheOldFileOtherwise) {
    ScratchFolder folder;
    const std::string diskFolder = folder / "disk";
    ASSERT_EQ(::mkdir(diskFolder.c_str(), 0755), 0);
    testing::SmallDisk disk(diskFolder, "size=64k,nr_inodes=16");
    if (!disk.Mounted()) GTEST_SKIP() << "mounting a 64 KiB tmpfs needs root: " << disk.Error();
    const std::string path = diskFolder + "/target";
    WriteBytes(path, "old bytes");
    if (GetParam().inPlace) {
        ASSERT_EQ(::link(path.c_str(), (diskFolder + "/other name").c_str()), 0);
    }
    if (GetParam().noFreeEntry) disk.UseUpFileEntries();
    const auto entriesBefore = EntryNames(diskFolder);
    if (GetParam().throughLink) {
        ASSERT_EQ(::symlink(path.c_str(), (folder / "link").c_str()), 0);
    }
    const std::string given = GetParam().throughLink ? folder / "link" : path;
    const std::string data(GetParam().newSize, 'n');

    EXPECT_EQ(OutcomeOf([&] { ReplaceFile(given, data); }), GetParam().fits ? "" : kWriteError);

    EXPECT_EQ(ReadBytes(path), GetParam().fits ? data : "old bytes");
    EXPECT_EQ(EntryNames(diskFolder), entriesBefore);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Rows, ReplaceFileOnSmallDisk,
                         ::testing::Values(DiskRow{"small enough", 1024, true, false, false},
                                           DiskRow{"larger than the disk", 128 * 1024, false, false, false},
                                           DiskRow{"larger than the disk, through a link", 128 * 1024,
                                                   false, true, false},
                                           DiskRow{"no room for another file", 10, false, false, true},
                                           DiskRow{"small enough, in place", 1024, true, false, false, true},
                                           DiskRow{"larger than the disk, in place", 128 * 1024, false, false,
                                                   false, true},
                                           DiskRow{"larger than the disk, in place, through a link", 128 * 1024,
                                                   false, true, false, true},
                                           DiskRow{"no room for another file is no obstacle in place", 10, true,
                                                   false, true, true}),
                         testing::ByRowName());
// clang-format on

// --- writes the kernel cuts short -----------------------------------------------------------

struct ShortWriteRow {
    const char* name;
    rlim_t limit;         // the largest file the process may write
    std::size_t newSize;  // bytes to save
    bool inPlace;         // a second hard link makes the save rewrite the file itself
    bool noFallocate;     // a file system without fallocate: the growth is reserved by appending zeros
    bool fits;
};

class ReplaceFileWithSizeLimit : public ::testing::TestWithParam<ShortWriteRow> {};

// A file size limit (RLIMIT_FSIZE, with SIGXFSZ ignored) makes the kernel
// write only up to the limit and answer the next write with EFBIG: a real
// short write at a chosen length, for any user. A save that takes the short
// write for the whole would rename a cut file over the old one.
TEST_P(ReplaceFileWithSizeLimit, KeepsTheOldFileWhenTheKernelWritesLess) {
    const ShortWriteRow& row = GetParam();
    ScratchFolder folder;
    const std::string path = folder / "target";
    WriteBytes(path, "old bytes");
    if (row.inPlace) {
        ASSERT_EQ(::link(path.c_str(), (folder / "other name").c_str()), 0);
    }
    const auto entriesBefore = EntryNames(folder.Path());
    const std::string data(row.newSize, 'n');
    testing::CallFaults faults;
    if (row.noFallocate) faults.push_back({SYS_fallocate, 0, EOPNOTSUPP});

    const auto run = testing::RunSupervised(
        [&] {
            const rlimit limit{row.limit, row.limit};
            if (::signal(SIGXFSZ, SIG_IGN) == SIG_ERR || ::setrlimit(RLIMIT_FSIZE, &limit) != 0) {
                return std::string("cannot limit the file size");
            }
            ReplaceFile(path, data);
            return std::string();
        },
        faults);
    if (!run) GTEST_SKIP() << "this system does not let a test process supervise its system calls";

    EXPECT_EQ(run->result, row.fits ? "" : kWriteError);
    EXPECT_EQ(ReadBytes(path), row.fits ? data : "old bytes");
    EXPECT_EQ(EntryNames(folder.Path()), entriesBefore) << "a temporary file was left";
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Rows, ReplaceFileWithSizeLimit,
    ::testing::Values(ShortWriteRow{"within the limit", 8192, 8000, false, false, true},
                      ShortWriteRow{"cut at 5000 of 12388 bytes", 5000, 12388, false, false, false},
                      ShortWriteRow{"cut at 1 byte", 1, 12388, false, false, false},
                      ShortWriteRow{"within the limit, in place", 8192, 8000, true, false, true},
                      ShortWriteRow{"beyond the limit, in place", 5000, 12388, true, false, false},
                      ShortWriteRow{"zeros cut at 5000 bytes, in place without fallocate", 5000, 12388, true, true,
                                    false}),
    testing::ByRowName());
// clang-format on

// --- replacing without changing what the file is ---------------------------------------------

using testfiles::AccessAclForNobody;

struct IdentityRow {
    const char* name;
    // Prepares the file "target" (holding old bytes) in folder; false when
    // this system cannot make the case.
    std::function<bool(const std::string& folder, const std::string& target)> setup;
    bool asOrdinaryUser;    // saved as "nobody" (needs root to arrange)
    const char* otherName;  // a hard link that must see the new bytes, or nullptr
};

class ReplaceFileKeepsIdentity : public ::testing::TestWithParam<IdentityRow> {};

// Where a rename would make another file of it, the same file takes the new
// bytes: same inode, owner, group, mode, links and extended attributes.
TEST_P(ReplaceFileKeepsIdentity, WritesTheFileItself) {
    if (GetParam().asOrdinaryUser && ::geteuid() != 0) GTEST_SKIP() << "needs root to give files to another user";
    ScratchFolder scratch;
    ASSERT_EQ(::chmod(scratch.Path().c_str(), 0755), 0);  // others may pass through
    const std::string folder = scratch / "app";
    ASSERT_EQ(::mkdir(folder.c_str(), 0777), 0);
    ASSERT_EQ(::chmod(folder.c_str(), 0777), 0);
    const std::string path = folder + "/target";
    WriteBytes(path, "old bytes, longer than the new ones");
    if (!GetParam().setup(folder, path)) GTEST_SKIP() << "this file system cannot hold the case";
    struct stat before {};
    ASSERT_EQ(::stat(path.c_str(), &before), 0);
    const auto attributesBefore = AttributesOf(path);
    const auto entriesBefore = EntryNames(folder);

    const auto save = [&] { ReplaceFile(path, "new bytes"); };
    EXPECT_EQ(GetParam().asOrdinaryUser ? testing::RunWithoutRoot(save) : OutcomeOf(save), "");

    EXPECT_EQ(ReadBytes(path), "new bytes");
    if (GetParam().otherName) {
        EXPECT_EQ(ReadBytes(folder + "/" + GetParam().otherName), "new bytes");
    }
    struct stat after {};
    ASSERT_EQ(::stat(path.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino) << "another file took its place";
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(after.st_nlink, before.st_nlink);
    EXPECT_EQ(AttributesOf(path), attributesBefore);
    EXPECT_EQ(EntryNames(folder), entriesBefore) << "a temporary file was left";
}

bool GiveTo(const std::string& path, uid_t user, gid_t group, mode_t mode) {
    return ::chown(path.c_str(), user, group) == 0 && ::chmod(path.c_str(), mode) == 0;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Rows, ReplaceFileKeepsIdentity,
    ::testing::Values(
        IdentityRow{"a second hard link",
                    [](const std::string& folder, const std::string& target) {
                        return ::link(target.c_str(), (folder + "/other name").c_str()) == 0;
                    },
                    false, "other name"},
        IdentityRow{"a folder the user may not write",
                    [](const std::string& folder, const std::string& target) {
                        return GiveTo(target, 65534, 65534, 0644) && ::chmod(folder.c_str(), 0555) == 0;
                    },
                    true, nullptr},
        IdentityRow{"another user's file the group may write",
                    [](const std::string&, const std::string& target) { return GiveTo(target, 0, 65534, 0664); },
                    true, nullptr},
        IdentityRow{"the user's file in a group the user is not in",
                    [](const std::string&, const std::string& target) { return GiveTo(target, 65534, 0, 0666); },
                    true, nullptr},
        IdentityRow{"an extended attribute",
                    [](const std::string&, const std::string& target) {
                        return ::setxattr(target.c_str(), "user.kept", "yes", 3, 0) == 0;
                    },
                    false, nullptr},
        IdentityRow{"an ACL",
                    [](const std::string&, const std::string& target) {
                        const std::string acl = AccessAclForNobody();
                        return ::setxattr(target.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) == 0;
                    },
                    false, nullptr},
        // A new file there gets an ACL of the same name from the folder, with
        // other entries: the names alone do not tell the two apart.
        IdentityRow{"an ACL of its own in a folder whose default ACL differs",
                    [](const std::string& folder, const std::string& target) {
                        const std::string folderAcl = AccessAclForNobody();
                        const std::string fileAcl = AccessAclFor(1234, 4);
                        return ::setxattr(folder.c_str(), "system.posix_acl_default", folderAcl.data(),
                                          folderAcl.size(), 0) == 0 &&
                               ::setxattr(target.c_str(), "system.posix_acl_access", fileAcl.data(), fileAcl.size(),
                                          0) == 0;
                    },
                    false, nullptr},
        IdentityRow{"an ACL that lets the user write, as that user",
                    [](const std::string&, const std::string& target) {
                        const std::string acl = AccessAclForNobody();
                        return ::chmod(target.c_str(), 0644) == 0 &&
                               ::setxattr(target.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) == 0;
                    },
                    true, nullptr}),
    testing::ByRowName());
// clang-format on

// A new file is created as any program creates one, so the folder's default
// ACL applies in place of the umask: here it lets "nobody" write the file.
TEST(ReplaceFileNewFile, TakesTheFoldersDefaultAcl) {
    ScratchFolder scratch;
    ASSERT_EQ(::chmod(scratch.Path().c_str(), 0755), 0);
    const std::string folder = scratch / "shared";
    ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
    const std::string acl = AccessAclForNobody();
    if (::setxattr(folder.c_str(), "system.posix_acl_default", acl.data(), acl.size(), 0) != 0) {
        GTEST_SKIP() << "this file system has no ACLs";
    }
    const std::string path = folder + "/new";
    const mode_t previous = ::umask(022);
    ReplaceFile(path, "new bytes");
    ::umask(previous);

    EXPECT_EQ(ReadBytes(path), "new bytes");
    EXPECT_EQ(AttributesOf(path).count("system.posix_acl_access"), 1u);
    EXPECT_EQ(testing::RunWithoutRoot([&] {
                  const int fd = ::open(path.c_str(), O_WRONLY);
                  if (fd < 0) throw std::runtime_error(std::string("cannot write: ") + std::strerror(errno));
                  ::close(fd);
              }),
              "");
}

TEST(ReplaceFileKeepsIdentity, ARefusedFileStaysRefusedInAFolderThatMayNotBeWritten) {
    ScratchFolder folder;
    WriteBytes(folder / "target", "old bytes");
    ASSERT_EQ(::chmod((folder / "target").c_str(), 0444), 0);
    ASSERT_EQ(::chmod(folder.Path().c_str(), 0555), 0);
    EXPECT_EQ(testing::RunWithoutRoot([&] { ReplaceFile(folder / "target", "new bytes"); }), CreateError(folder));
    EXPECT_EQ(ReadBytes(folder / "target"), "old bytes");
}

// --- replacing: the file that results ---------------------------------------------------------

struct KeptModeRow {
    const char* name;
    mode_t mode;
};

class ReplaceFileKeepsMode : public ::testing::TestWithParam<KeptModeRow> {};

// Owner and group too, where the user may give them (root may: the file of
// another user stays that user's).
TEST_P(ReplaceFileKeepsMode, AndOwnerOfTheOldFile) {
    ScratchFolder folder;
    WriteBytes(folder / "target", "a longer old content than the new one");
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown((folder / "target").c_str(), 65534, 65534), 0);
    }
    ASSERT_EQ(::chmod((folder / "target").c_str(), GetParam().mode), 0);
    struct stat before {};
    ASSERT_EQ(::stat((folder / "target").c_str(), &before), 0);

    ReplaceFile(folder / "target", "new");

    EXPECT_EQ(testing::PermissionBits(folder / "target"), GetParam().mode);
    ::chmod((folder / "target").c_str(), 0600);  // a write-only file must be readable to be checked
    EXPECT_EQ(ReadBytes(folder / "target"), "new");
    struct stat after {};
    ASSERT_EQ(::stat((folder / "target").c_str(), &after), 0);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);
    EXPECT_EQ(EntryNames(folder.Path()), std::vector<std::string>{"target"});
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Rows, ReplaceFileKeepsMode,
                         ::testing::Values(KeptModeRow{"owner only", 0600}, KeptModeRow{"group reads", 0640},
                                           KeptModeRow{"others read", 0604}, KeptModeRow{"executable", 0755},
                                           KeptModeRow{"write only", 0200}),
                         testing::ByRowName());
// clang-format on

struct NewModeRow {
    const char* name;
    mode_t umask;
    mode_t mode;
};

class ReplaceFileNewMode : public ::testing::TestWithParam<NewModeRow> {};

TEST_P(ReplaceFileNewMode, FollowsTheUmask) {
    ScratchFolder folder;
    const mode_t previous = ::umask(GetParam().umask);
    ReplaceFile(folder / "target", "new");
    ::umask(previous);

    EXPECT_EQ(ReadBytes(folder / "target"), "new");
    EXPECT_EQ(testing::PermissionBits(folder / "target"), GetParam().mode);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Rows, ReplaceFileNewMode,
                         ::testing::Values(NewModeRow{"usual", 022, 0644}, NewModeRow{"private", 077, 0600},
                                           NewModeRow{"group writes", 002, 0664}, NewModeRow{"none", 0, 0666}),
                         testing::ByRowName());
// clang-format on

struct LinkRow {
    const char* name;
    Setup setup;
    std::string realFile;  // where the bytes must land, relative to the folder
};

class ReplaceFileThroughLink : public ::testing::TestWithParam<LinkRow> {};

TEST_P(ReplaceFileThroughLink, ReplacesTheTargetAndKeepsTheLink) {
    ScratchFolder folder;
    ::mkdir((folder / "elsewhere").c_str(), 0755);
    GetParam().setup(folder);
    char before[512] = {};
    ASSERT_GT(::readlink((folder / "target").c_str(), before, sizeof before - 1), 0);

    ReplaceFile(folder / "target", "new bytes");

    char after[512] = {};
    ASSERT_GT(::readlink((folder / "target").c_str(), after, sizeof after - 1), 0) << "the link was replaced";
    EXPECT_STREQ(after, before);
    EXPECT_EQ(ReadBytes(folder / GetParam().realFile), "new bytes");
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Rows, ReplaceFileThroughLink,
    ::testing::Values(
        LinkRow{"relative link",
                [](const ScratchFolder& f) {
                    WriteBytes(f / "elsewhere/real", "old");
                    LinkTo(f, "elsewhere/real");
                },
                "elsewhere/real"},
        LinkRow{"absolute link",
                [](const ScratchFolder& f) {
                    WriteBytes(f / "elsewhere/real", "old");
                    LinkTo(f, f / "elsewhere/real");
                },
                "elsewhere/real"},
        LinkRow{"chain of links relative to each link's folder",
                [](const ScratchFolder& f) {
                    WriteBytes(f / "elsewhere/real", "old");
                    ::symlink("real", (f / "elsewhere/hop").c_str());
                    LinkTo(f, "elsewhere/hop");
                },
                "elsewhere/real"},
        LinkRow{"dangling link creates its target",
                [](const ScratchFolder& f) { LinkTo(f, "elsewhere/real"); }, "elsewhere/real"}),
    testing::ByRowName());
// clang-format on

// --- replacing something that is not a regular file -------------------------------------------

struct DeviceRow {
    const char* name;
    dev_t device;
    const char* systemNode;
    bool full;  // every write fails with ENOSPC
};

class ReplaceFileOnDevice : public ::testing::TestWithParam<DeviceRow> {};

TEST_P(ReplaceFileOnDevice, WritesToTheDeviceAndLeavesItADevice) {
    ScratchFolder folder;
    const auto path = testing::DeviceToSaveTo(folder, "target", GetParam().device, GetParam().systemNode);
    if (!path) GTEST_SKIP() << "creating a device node needs root, and " << GetParam().systemNode << " is not usable";
    const auto entriesBefore = EntryNames(folder.Path());
    const auto foldersEntriesBefore = EntryNames(FolderPart(*path));

    EXPECT_EQ(OutcomeOf([&] { ReplaceFile(*path, "new bytes"); }), GetParam().full ? kWriteError : "");

    struct stat info {};
    ASSERT_EQ(::lstat(path->c_str(), &info), 0);
    EXPECT_TRUE(S_ISCHR(info.st_mode));
    EXPECT_EQ(info.st_rdev, GetParam().device);
    EXPECT_EQ(EntryNames(folder.Path()), entriesBefore);
    EXPECT_EQ(EntryNames(FolderPart(*path)), foldersEntriesBefore);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Rows, ReplaceFileOnDevice,
                         ::testing::Values(DeviceRow{"takes everything", makedev(1, 3), "/dev/null", false},
                                           DeviceRow{"always full", makedev(1, 7), "/dev/full", true}),
                         testing::ByRowName());
// clang-format on

TEST(ReplaceFileOnPipe, HandsTheBytesToTheReader) {
    ScratchFolder folder;
    const std::string path = folder / "target";
    ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
    // The test itself is the other program reading the pipe.
    const int reader = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);

    EXPECT_EQ(OutcomeOf([&] { ReplaceFile(path, "new bytes"); }), "");

    char buffer[64] = {};
    const ssize_t n = ::read(reader, buffer, sizeof buffer - 1);
    ::close(reader);
    EXPECT_EQ(std::string(buffer, n > 0 ? static_cast<std::size_t>(n) : 0), "new bytes");
    struct stat info {};
    ASSERT_EQ(::lstat(path.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

}  // namespace
}  // namespace zeptra
