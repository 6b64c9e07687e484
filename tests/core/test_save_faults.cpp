// Every system call of a file replacement, failing in turn, interrupted in
// turn and dying in turn: what the caller is told, and what the file and its
// folder hold afterwards; which file each call acts on; the clean-up of stale
// temporaries raced at its exact calls.
// The tables list the calls a save makes, in order. That list is a change
// detector, not a proof of harm: a save that makes a call the table does not
// know, or the same calls in another order, fails the first test, so a call
// added or moved later gets its row. What a call must act on is checked from
// its arguments (SaveCallArguments), and the harm of a fault from the file
// and the folder afterwards.
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "FailingSystemCall.h"
#include "RowName.h"
#include "ScratchFolder.h"
#include "core/files/FileStore.h"

namespace zeptra {
namespace {

using testing::EntryNames;
using testing::ReadBytes;
using testing::ScratchFolder;
using testing::WriteBytes;

const std::string kWriteError = "ストリームへの書き込みエラー";

// What the caller hears.
enum class Told { Success, CreateError, WriteError };
// What the file holds afterwards.
// NewSameFile: the new content in the very file the target was (written in place).
enum class Holds { Old, New, NewOverOld, NewSameFile };

struct Failure {
    int error;
    Told told;
    Holds holds;
    int times = 1;  // the same error for this many occurrences in a row: a retry meets it again
};

// A signal that interrupts the call once, or also its retry: the save goes on as if nothing happened.
const Failure kInterrupted{EINTR, Told::Success, Holds::New};
const Failure kInterruptedTwice{EINTR, Told::Success, Holds::New, 2};
const Failure kInterruptedInPlace{EINTR, Told::Success, Holds::NewSameFile};
const Failure kInterruptedTwiceInPlace{EINTR, Told::Success, Holds::NewSameFile, 2};

struct Call {
    const char* name;  // the system call
    long number;
    const char* what;  // what the save does with it
    std::vector<Failure> failures;
};

#define SYSTEM_CALL(name) #name, SYS_##name

// Allocations may map memory at any point: not the file's business.
const std::set<long> kMemoryCalls = {SYS_brk, SYS_mmap, SYS_munmap, SYS_mprotect, SYS_madvise, SYS_mremap};

// The same first steps on both paths: look at the target, open and lock it,
// then clear stale temporaries beside it (best effort: a failure there must
// not stop the save).
std::vector<Call> FirstSteps() {
    return {
        {SYSTEM_CALL(newfstatat), "looking at the target", {{EIO, Told::CreateError, Holds::Old}}},
        {SYSTEM_CALL(openat), "opening the target for writing", {{EACCES, Told::CreateError, Holds::Old}}},
        {SYSTEM_CALL(flock), "locking the target", {{EWOULDBLOCK, Told::CreateError, Holds::Old}}},
        {SYSTEM_CALL(openat), "opening the folder's listing", {{EACCES, Told::Success, Holds::New}}},
        {SYSTEM_CALL(newfstatat), "looking at the listing", {{EIO, Told::Success, Holds::New}}},
        {SYSTEM_CALL(getdents64), "reading the listing", {{EIO, Told::Success, Holds::New}}},
        {SYSTEM_CALL(getdents64), "reading the listing's end", {{EIO, Told::Success, Holds::New}}},
        {SYSTEM_CALL(close), "closing the listing", {{EIO, Told::Success, Holds::New}}},
    };
}

std::vector<Call> Then(std::vector<Call> calls, const std::vector<Call>& more) {
    calls.insert(calls.end(), more.begin(), more.end());
    return calls;
}

// A plain file of one name: a new file is written beside it and renamed over it.
const std::vector<Call> kRenameCalls = Then(
    FirstSteps(),
    {
        // A limit that cannot be read is no limit to the save.
        {SYSTEM_CALL(prlimit64), "reading the file size limit", {{EPERM, Told::Success, Holds::New}}},
        {SYSTEM_CALL(openat),
         "creating the temporary file",
         {{ENOSPC, Told::WriteError, Holds::Old},
          {EDQUOT, Told::WriteError, Holds::Old},
          {EACCES, Told::Success, Holds::NewSameFile}}},  // a folder that may not be written: in place
        {SYSTEM_CALL(flock), "locking the temporary file", {{EWOULDBLOCK, Told::Success, Holds::New}}},
        {SYSTEM_CALL(newfstatat), "checking the temporary file kept its name", {{EIO, Told::CreateError, Holds::Old}}},
        {SYSTEM_CALL(fchown),
         "giving it the old owner and group",
         {{EPERM, Told::Success, Holds::NewSameFile},  // not ours to give: in place
          {EIO, Told::CreateError, Holds::Old}}},
        {SYSTEM_CALL(fchmod), "giving it the old mode", {{EIO, Told::CreateError, Holds::Old}}},
        // ENOTSUP: a file system without extended attributes has none to keep.
        {SYSTEM_CALL(flistxattr),
         "listing the old file's attributes",
         {{EIO, Told::CreateError, Holds::Old}, {ENOTSUP, Told::Success, Holds::New}}},
        {SYSTEM_CALL(flistxattr),
         "listing the new file's attributes",
         {{EIO, Told::CreateError, Holds::Old}, {ENOTSUP, Told::Success, Holds::New}}},
        {SYSTEM_CALL(write),
         "writing the new content",
         {{ENOSPC, Told::WriteError, Holds::Old},
          {EDQUOT, Told::WriteError, Holds::Old},
          {EIO, Told::WriteError, Holds::Old},
          kInterrupted,
          kInterruptedTwice}},
        {SYSTEM_CALL(fsync),
         "syncing the new file",
         {{EIO, Told::WriteError, Holds::Old}, kInterrupted, kInterruptedTwice}},
        // Never retried: Linux has released the descriptor whatever close answers.
        {SYSTEM_CALL(close), "closing the new file", {{EIO, Told::WriteError, Holds::Old}, kInterrupted}},
        {SYSTEM_CALL(rename),
         "renaming it over the target",
         {{EIO, Told::CreateError, Holds::Old}, {ENOSPC, Told::WriteError, Holds::Old}}},
        // From here on the new file is in place: nothing may be reported as failed.
        {SYSTEM_CALL(close), "closing the old file", {{EIO, Told::Success, Holds::New}}},
        {SYSTEM_CALL(openat), "opening the folder", {{EACCES, Told::Success, Holds::New}}},
        {SYSTEM_CALL(fsync), "syncing the folder", {{EIO, Told::Success, Holds::New}, kInterrupted}},
        {SYSTEM_CALL(close), "closing the folder", {{EIO, Told::Success, Holds::New}}},
    });

// The end of an in-place save: write over the old content, cut, sync.
const std::vector<Call> kOverwriteCalls = {
    {SYSTEM_CALL(write),
     "writing the new content over the old",
     {{EIO, Told::WriteError, Holds::Old},
      {ENOSPC, Told::WriteError, Holds::Old},
      kInterruptedInPlace,
      kInterruptedTwiceInPlace}},
    {SYSTEM_CALL(ftruncate),
     "cutting to the new length",
     {{EIO, Told::WriteError, Holds::NewOverOld}, kInterruptedInPlace, kInterruptedTwiceInPlace}},
    {SYSTEM_CALL(fsync),
     "syncing the file",
     {{EIO, Told::WriteError, Holds::New}, kInterruptedInPlace, kInterruptedTwiceInPlace}},
    {SYSTEM_CALL(close), "closing the file", {{EIO, Told::WriteError, Holds::New}, kInterruptedInPlace}},
};

// A file with a second hard link, which a rename would split off: written in
// place, after its space is reserved.
const std::vector<Call> kInPlaceCalls =
    Then(Then(FirstSteps(),
              {{SYSTEM_CALL(prlimit64), "reading the file size limit", {{EPERM, Told::Success, Holds::NewSameFile}}},
               {SYSTEM_CALL(fallocate),
                "reserving the space",
                {{ENOSPC, Told::WriteError, Holds::Old},
                 {EDQUOT, Told::WriteError, Holds::Old},
                 {EIO, Told::WriteError, Holds::Old},
                 {EOPNOTSUPP, Told::Success, Holds::NewSameFile},
                 kInterruptedInPlace,
                 kInterruptedTwiceInPlace}}}),
         kOverwriteCalls);

// The same on a file system without fallocate: the growth is reserved by
// appending zeros, which are taken back when they do not fit.
const std::vector<Call> kInPlaceWithoutFallocateCalls =
    Then(Then(FirstSteps(), {{SYSTEM_CALL(prlimit64), "reading the file size limit", {}},
                             {SYSTEM_CALL(fallocate), "reserving the space (not supported)", {}},
                             {SYSTEM_CALL(pwrite64),
                              "appending the first 64 KiB of zeros",
                              {{ENOSPC, Told::WriteError, Holds::Old},
                               {EDQUOT, Told::WriteError, Holds::Old},
                               kInterruptedInPlace,
                               kInterruptedTwiceInPlace}},
                             {SYSTEM_CALL(pwrite64),
                              "appending the rest of the zeros up to the new length",
                              {{ENOSPC, Told::WriteError, Holds::Old}, kInterruptedInPlace}}}),
         kOverwriteCalls);

struct Scenario {
    const char* name;
    std::string oldBytes;
    std::string newBytes;
    bool secondLink;                         // makes the save write in place
    std::vector<testing::CallFault> always;  // how the file system differs
    const std::vector<Call>* calls;
};

// Larger than the blocks the old file has, so a reservation shows in the
// blocks the file holds.
const std::string kLongNew = [] {
    std::string bytes;
    for (int i = 0; bytes.size() < 3 * 4096 + 100; ++i) bytes += "new line " + std::to_string(i) + "\n";
    return bytes;
}();
// More than one block of zeros of 64 KiB beyond the old end, for a
// reservation by appending zeros that fails halfway.
const std::string kLongerNew = kLongNew + std::string(70000, 'n') + "\n";
const std::string kOld = "the old content of the file, which the user must not lose\n";

const Scenario kScenarios[] = {
    {"rename", kOld, kLongNew, false, {}, &kRenameCalls},
    {"in place, growing", kOld, kLongNew, true, {}, &kInPlaceCalls},
    {"in place, shrinking", kOld, "new\n", true, {}, &kInPlaceCalls},
    {"in place without fallocate",
     kOld,
     kLongerNew,
     true,
     {{SYS_fallocate, 0, EOPNOTSUPP}},
     &kInPlaceWithoutFallocateCalls},
};

std::string CallName(long number) {
    for (const Scenario& scenario : kScenarios) {
        for (const Call& call : *scenario.calls) {
            if (call.number == number) return call.name;
        }
    }
    return "system call " + std::to_string(number);
}

// A readable account of what a file holds.
std::string Describe(const std::optional<std::string>& bytes, const Scenario& s) {
    if (!bytes) return "no file";
    if (*bytes == s.oldBytes) return "the old content";
    if (*bytes == s.newBytes) return "the new content";
    if (s.newBytes.size() < s.oldBytes.size() && *bytes == s.newBytes + s.oldBytes.substr(s.newBytes.size())) {
        return "the new content over the old";
    }
    if (bytes->size() > s.oldBytes.size() && bytes->compare(0, s.oldBytes.size(), s.oldBytes) == 0 &&
        bytes->find_first_not_of('\0', s.oldBytes.size()) == std::string::npos) {
        return bytes->size() == s.newBytes.size() ? "the old content, then zeros up to the new length"
                                                  : "the old content, then some zeros";
    }
    return std::to_string(bytes->size()) + " other bytes";
}

// Where zeros were appended to reserve the space, the old content is
// followed by them once the reservation is complete, until the new content
// is written.
std::string Expected(Holds holds, const Scenario& s, std::size_t index) {
    bool zerosAppended = false;
    for (std::size_t i = 0; i < s.calls->size(); ++i) {
        if ((*s.calls)[i].number == SYS_pwrite64) zerosAppended = index > i;
    }
    switch (holds) {
        case Holds::Old: return zerosAppended ? "the old content, then zeros up to the new length" : "the old content";
        case Holds::New:
        case Holds::NewSameFile: return Describe(s.newBytes, s);
        case Holds::NewOverOld:
            return s.newBytes.size() < s.oldBytes.size() ? "the new content over the old" : "the new content";
    }
    return {};
}

// A folder with the target (and its second name), fresh for each run.
struct SaveSite {
    explicit SaveSite(const Scenario& s) : scenario(s) {
        WriteBytes(path, s.oldBytes);
        if (s.secondLink) ::link(path.c_str(), (folder / "second name").c_str());
        entriesBefore = EntryNames(folder.Path());
        struct stat info {};
        ::stat(path.c_str(), &info);
        inodeBefore = info.st_ino;
    }
    std::optional<testing::SupervisedRun> Save(std::vector<testing::CallFault> faults = {}) const {
        faults.insert(faults.end(), scenario.always.begin(), scenario.always.end());
        return testing::RunSupervised(
            [&] {
                ReplaceFile(path, scenario.newBytes);
                return std::string();
            },
            faults);
    }
    const Scenario& scenario;
    ScratchFolder folder;
    const std::string path = folder / "target";
    std::vector<std::string> entriesBefore;
    ino_t inodeBefore = 0;
};

bool TableFitsThisSystem() {
#if defined(__x86_64__)
    return true;
#else
    return false;  // other architectures name some calls differently (renameat, fstat)
#endif
}

// --- the calls a save makes --------------------------------------------------------------

class SaveCalls : public ::testing::TestWithParam<const Scenario*> {};

TEST_P(SaveCalls, AreTheCallsOfTheTable) {
    if (!TableFitsThisSystem()) GTEST_SKIP() << "the table lists the x86-64 system calls";
    const Scenario& scenario = *GetParam();
    SaveSite site(scenario);
    const auto run = site.Save();
    if (!run) GTEST_SKIP() << "this system does not let a test process supervise its system calls";
    ASSERT_EQ(run->result, "");

    std::vector<std::string> made, listed;
    for (long number : run->calls) {
        if (!kMemoryCalls.contains(number)) made.push_back(CallName(number));
    }
    for (const Call& call : *scenario.calls) listed.push_back(call.name);
    EXPECT_EQ(made, listed) << "the save's calls changed: give each new call its row";
    EXPECT_EQ(ReadBytes(site.path), scenario.newBytes);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Scenarios, SaveCalls,
                         ::testing::Values(&kScenarios[0], &kScenarios[1], &kScenarios[2], &kScenarios[3]),
                         [](const auto& row) { return testing::RowName(row.param->name); });
// clang-format on

// --- what each call acts on ---------------------------------------------------------------

// What a descriptor names, in the words of the save.
std::string Named(const SaveSite& site, const std::string& file) {
    if (file == site.path) return "the target";
    if (file == site.folder.Path()) return "the folder";
    if (file.rfind(site.folder / ".target.zeptra-", 0) == 0) return "the temporary file";
    return file;
}

// The calls that change or make durable what a save leaves, with the file
// each must act on: a sync of the wrong folder or of the old file, a write to
// the old file on the rename path, all show here.
const std::map<std::string, std::vector<std::string>> kRenameActsOn = {
    {"fchown", {"the temporary file"}},
    {"fchmod", {"the temporary file"}},
    {"flistxattr", {"the target", "the temporary file"}},
    {"write", {"the temporary file"}},
    {"fsync", {"the temporary file", "the folder"}},
};
const std::map<std::string, std::vector<std::string>> kInPlaceActsOn = {
    {"fallocate", {"the target"}},
    {"write", {"the target"}},
    {"ftruncate", {"the target"}},
    {"fsync", {"the target"}},
};
const std::map<std::string, std::vector<std::string>> kInPlaceWithoutFallocateActsOn = {
    {"fallocate", {"the target"}}, {"pwrite64", {"the target", "the target"}},
    {"write", {"the target"}},     {"ftruncate", {"the target"}},
    {"fsync", {"the target"}},
};

const std::map<std::string, std::vector<std::string>>& ActsOn(const Scenario& scenario) {
    if (scenario.calls == &kRenameCalls) return kRenameActsOn;
    if (scenario.calls == &kInPlaceCalls) return kInPlaceActsOn;
    return kInPlaceWithoutFallocateActsOn;
}

class SaveCallArguments : public ::testing::TestWithParam<const Scenario*> {};

TEST_P(SaveCallArguments, ActOnTheRightFilesWithOpenDescriptors) {
    if (!TableFitsThisSystem()) GTEST_SKIP() << "the table lists the x86-64 system calls";
    const Scenario& scenario = *GetParam();
    SaveSite site(scenario);
    // The current folder is elsewhere, so syncing "." instead of the target's folder shows.
    ASSERT_NE(std::filesystem::current_path().string(), site.folder.Path());
    const auto run = site.Save();
    if (!run) GTEST_SKIP() << "this system does not let a test process supervise its system calls";
    ASSERT_EQ(run->result, "");

    std::map<std::string, std::vector<std::string>> actsOn;
    for (const testing::SeenCall& call : run->seen) {
        if (kMemoryCalls.contains(call.number)) continue;
        const std::string name = CallName(call.number);
        // A descriptor used after its close (or closed twice) is no longer open.
        if (call.actsOnDescriptor) {
            EXPECT_TRUE(call.descriptorOpen)
                << name << " on descriptor " << static_cast<int>(call.args[0]) << ", which is not open";
        }
        if (ActsOn(scenario).contains(name)) actsOn[name].push_back(Named(site, call.descriptorFile));
    }
    EXPECT_EQ(actsOn, ActsOn(scenario));
}

// The temporary file is made only where nothing of that name exists, never
// through a link, and is not handed to programs the process starts.
TEST(SaveCallArguments, CreateTheTemporaryFileExclusively) {
    if (!TableFitsThisSystem()) GTEST_SKIP() << "the table lists the x86-64 system calls";
    SaveSite site(kScenarios[0]);
    const auto run = site.Save();
    if (!run) GTEST_SKIP() << "this system does not let a test process supervise its system calls";
    ASSERT_EQ(run->result, "");
    std::vector<std::uint64_t> creations;
    for (const testing::SeenCall& call : run->seen) {
        if (call.number == SYS_openat && Named(site, call.path) == "the temporary file") {
            creations.push_back(call.args[2] & (O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_TRUNC));
        }
    }
    EXPECT_EQ(creations, std::vector<std::uint64_t>{O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC});
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Scenarios, SaveCallArguments,
                         ::testing::Values(&kScenarios[0], &kScenarios[1], &kScenarios[2], &kScenarios[3]),
                         [](const auto& row) { return testing::RowName(row.param->name); });
// clang-format on

// --- one table row per call and error, or per call for a kill ----------------------------------

struct FaultRow {
    std::string name;
    const Scenario* scenario;
    std::size_t index;  // in the scenario's calls
    int occurrence;     // of that call's number within the save
    Failure failure;    // error 0: the process is killed there
};

void PrintTo(const FaultRow& row, std::ostream* out) { *out << row.name; }

std::vector<FaultRow> Rows(bool kills) {
    std::vector<FaultRow> rows;
    for (const Scenario& scenario : kScenarios) {
        std::map<long, int> seen;
        for (std::size_t i = 0; i < scenario.calls->size(); ++i) {
            const Call& call = (*scenario.calls)[i];
            const int occurrence = seen[call.number]++;
            const std::string name =
                std::string(scenario.name) + " " + call.name + " " + std::to_string(occurrence + 1) + " " + call.what;
            if (kills) {
                rows.push_back({name, &scenario, i, occurrence, {0, Told::Success, Holds::Old}});
                continue;
            }
            for (const Failure& failure : call.failures) {
                const std::string times = failure.times == 1 ? "" : " " + std::to_string(failure.times) + " times";
                rows.push_back(
                    {name + " " + strerrorname_np(failure.error) + times, &scenario, i, occurrence, failure});
            }
        }
    }
    return rows;
}

std::string RowTestName(const ::testing::TestParamInfo<FaultRow>& info) { return testing::RowName(info.param.name); }

class SaveCallFails : public ::testing::TestWithParam<FaultRow> {};

TEST_P(SaveCallFails, TellsTheCallerAndKeepsTheFileWhole) {
    if (!TableFitsThisSystem()) GTEST_SKIP() << "the table lists the x86-64 system calls";
    const FaultRow& row = GetParam();
    const Scenario& scenario = *row.scenario;
    const Call& call = (*scenario.calls)[row.index];
    SaveSite site(scenario);

    testing::CallFaults faults;
    for (int time = 0; time < row.failure.times; ++time) {
        faults.push_back({call.number, row.occurrence + time, row.failure.error});
    }
    const auto run = site.Save(faults);
    if (!run) GTEST_SKIP() << "this system does not let a test process supervise its system calls";

    const std::string told[] = {"", "ファイル " + site.path + " を作成できません", kWriteError};
    EXPECT_EQ(run->result, told[static_cast<int>(row.failure.told)]);
    EXPECT_EQ(Describe(ReadBytes(site.path), scenario), Expected(row.failure.holds, scenario, row.index));
    if (row.failure.holds == Holds::NewSameFile) {
        struct stat info {};
        ASSERT_EQ(::stat(site.path.c_str(), &info), 0);
        EXPECT_EQ(info.st_ino, site.inodeBefore) << "another file took the target's place";
    }
    if (scenario.secondLink) {
        EXPECT_EQ(ReadBytes(site.folder / "second name"), ReadBytes(site.path)) << "the names were split";
    }
    EXPECT_EQ(EntryNames(site.folder.Path()), site.entriesBefore) << "a temporary file was left";
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, SaveCallFails, ::testing::ValuesIn(Rows(false)), RowTestName);
// clang-format on

class SaveKilledAtCall : public ::testing::TestWithParam<FaultRow> {};

// A crash at any call leaves a file the other program can read: on the
// rename path the old or the new content, whole. In place, the length is the
// old or the new one, and the space for the new content was held before the
// first old byte changed. The next save clears what the crash left.
TEST_P(SaveKilledAtCall, LeavesAWholeFileAndTheNextSaveClearsUp) {
    if (!TableFitsThisSystem()) GTEST_SKIP() << "the table lists the x86-64 system calls";
    const FaultRow& row = GetParam();
    const Scenario& scenario = *row.scenario;
    const Call& call = (*scenario.calls)[row.index];
    SaveSite site(scenario);

    const auto run = site.Save({{call.number, row.occurrence, 0}});
    if (!run) GTEST_SKIP() << "this system does not let a test process supervise its system calls";
    ASSERT_TRUE(run->killed) << "the save never reached the call";

    const auto bytes = ReadBytes(site.path);
    const std::string holds = Describe(bytes, scenario);
    if (!scenario.secondLink) {
        EXPECT_TRUE(holds == "the old content" || holds == "the new content") << holds;
    } else {
        ASSERT_TRUE(bytes);
        // Or, where zeros reserve the space, the old content and part of them.
        EXPECT_TRUE(bytes->size() == scenario.oldBytes.size() || bytes->size() == scenario.newBytes.size() ||
                    holds == "the old content, then some zeros")
            << holds;
        EXPECT_NE(holds.find("content"), std::string::npos) << holds;
        std::size_t firstWrite = 0;
        while ((*scenario.calls)[firstWrite].number != SYS_write) ++firstWrite;
        if (row.index < firstWrite) {
            EXPECT_EQ(holds.substr(0, 15), "the old content");
        } else {
            struct stat info {};
            ASSERT_EQ(::stat(site.path.c_str(), &info), 0);
            EXPECT_GE(info.st_blocks * 512, static_cast<off_t>(scenario.newBytes.size()))
                << "the old bytes changed before the space for the new ones was held";
        }
    }

    EXPECT_EQ(testing::OutcomeOf([&] { ReplaceFile(site.path, scenario.newBytes); }), "");
    EXPECT_EQ(ReadBytes(site.path), scenario.newBytes);
    EXPECT_EQ(EntryNames(site.folder.Path()), site.entriesBefore) << "what the crash left is still there";
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, SaveKilledAtCall, ::testing::ValuesIn(Rows(true)), RowTestName);
// clang-format on

// --- stale temporary files of earlier saves ------------------------------------------------------

constexpr char kStaleName[] = ".target.zeptra-Ab12Cd";

struct StaleRow {
    const char* name;
    // Puts an entry beside the target and returns its name; empty: this
    // system cannot make the case.
    std::function<std::string(const ScratchFolder&)> setup;
    bool removed;
};

class StaleTemporaries : public ::testing::TestWithParam<std::tuple<StaleRow, bool>> {};

// Only what a save of this target by this user could have left and nobody
// uses goes: its own name pattern beside this target, a regular file of one
// name, owned by this user, not locked.
TEST_P(StaleTemporaries, TheNextSaveRemovesOnlyItsOwn) {
    const auto& [row, secondLink] = GetParam();
    ScratchFolder folder;
    const std::string path = folder / "target";
    WriteBytes(path, "old bytes");
    if (secondLink) {
        ASSERT_EQ(::link(path.c_str(), (folder / "second name").c_str()), 0);
    }
    const std::string entry = row.setup(folder);
    if (entry.empty()) GTEST_SKIP() << "needs root to give a file to another user";
    std::vector<std::string> expected = EntryNames(folder.Path());
    if (row.removed) std::erase(expected, entry);
    int holder = -1;
    if (std::string(row.name).find("live") != std::string::npos) {
        holder = ::open((folder / entry).c_str(), O_RDONLY);
        ASSERT_EQ(::flock(holder, LOCK_EX | LOCK_NB), 0);
    }

    ReplaceFile(path, "new bytes");

    EXPECT_EQ(ReadBytes(path), "new bytes");
    EXPECT_EQ(EntryNames(folder.Path()), expected);
    if (holder >= 0) ::close(holder);
}

std::string StaleFile(const ScratchFolder& f, const std::string& name) {
    WriteBytes(f / name, "half a new content");
    return name;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Rows, StaleTemporaries,
    ::testing::Combine(
        ::testing::Values(
            StaleRow{"a stale temporary of this target", [](const auto& f) { return StaleFile(f, kStaleName); },
                     true},
            StaleRow{"an empty one", [](const auto& f) { WriteBytes(f / kStaleName, ""); return std::string(kStaleName); },
                     true},
            StaleRow{"one a live writer holds", [](const auto& f) { return StaleFile(f, kStaleName); }, false},
            StaleRow{"another target's", [](const auto& f) { return StaleFile(f, ".other.zeptra-Ab12Cd"); }, false},
            StaleRow{"another target's of the same length",
                     [](const auto& f) { return StaleFile(f, ".budget.zeptra-Ab12Cd"); }, false},
            StaleRow{"one letter short", [](const auto& f) { return StaleFile(f, ".target.zeptra-Ab12C"); }, false},
            StaleRow{"a letter that is no letter or digit",
                     [](const auto& f) { return StaleFile(f, ".target.zeptra-Ab12C_"); }, false},
            StaleRow{"another program's temporary name",
                     [](const auto& f) { return StaleFile(f, ".target.Ab12Cd"); }, false},
            StaleRow{"a link of that name",
                     [](const auto& f) {
                         WriteBytes(f / "elsewhere", "x");
                         ::symlink("elsewhere", (f / kStaleName).c_str());
                         return std::string(kStaleName);
                     },
                     false},
            StaleRow{"a folder of that name",
                     [](const auto& f) {
                         ::mkdir((f / kStaleName).c_str(), 0755);
                         return std::string(kStaleName);
                     },
                     false},
            StaleRow{"a file with a second name",
                     [](const auto& f) {
                         StaleFile(f, kStaleName);
                         ::link((f / kStaleName).c_str(), (f / "kept").c_str());
                         return std::string(kStaleName);
                     },
                     false},
            StaleRow{"another user's",
                     [](const auto& f) {
                         if (::geteuid() != 0) return std::string();
                         StaleFile(f, kStaleName);
                         ::chown((f / kStaleName).c_str(), 65534, 65534);
                         return std::string(kStaleName);
                     },
                     false}),
        ::testing::Bool()),
    [](const auto& row) {
        return testing::RowName(std::string(std::get<0>(row.param).name) +
                                (std::get<1>(row.param) ? " in place" : " rename"));
    });
// clang-format on

// --- another program at the exact moment -------------------------------------------------------

// The clean-up locks a stale temporary, then checks that the name still
// names what it locked: another program may have put a file of its own
// there in between, which must stay.
TEST(StaleTemporaryRace, AnEntryReplacedAfterTheLockStays) {
    if (!TableFitsThisSystem()) GTEST_SKIP() << "the table lists the x86-64 system calls";
    SaveSite site(kScenarios[0]);
    WriteBytes(site.folder / kStaleName, "half a new content");
    WriteBytes(site.folder / "another program's", "another program's bytes");
    const std::string stale = site.folder / kStaleName;
    const std::string replacement = site.folder / "another program's";
    // flock 1 is the lock on the stale temporary (0 locks the target).
    const auto run = site.Save({{SYS_flock, 1, testing::kCallGoesOn, [&](const testing::SeenCall& call) {
                                     if (call.descriptorFile == stale) ::rename(replacement.c_str(), stale.c_str());
                                 }}});
    if (!run) GTEST_SKIP() << "this system does not let a test process supervise its system calls";
    EXPECT_EQ(run->result, "");
    EXPECT_EQ(ReadBytes(site.path), site.scenario.newBytes);
    EXPECT_EQ(ReadBytes(stale), "another program's bytes") << "the clean-up removed what it had not locked";
    EXPECT_EQ(EntryNames(site.folder.Path()), (std::vector<std::string>{kStaleName, "target"}));
}

// Another save's clean-up may remove a new temporary between its creation
// and its lock: the save must not write into a file no name leads to, but
// make another.
TEST(StaleTemporaryRace, ATemporaryRemovedBeforeItsLockIsMadeAgain) {
    if (!TableFitsThisSystem()) GTEST_SKIP() << "the table lists the x86-64 system calls";
    SaveSite site(kScenarios[0]);
    // flock 1 is the lock on the new temporary (0 locks the target).
    const auto run = site.Save({{SYS_flock, 1, testing::kCallGoesOn, [&](const testing::SeenCall& call) {
                                     if (Named(site, call.descriptorFile) == "the temporary file") {
                                         ::unlink(call.descriptorFile.c_str());
                                     }
                                 }}});
    if (!run) GTEST_SKIP() << "this system does not let a test process supervise its system calls";
    EXPECT_EQ(run->result, "");
    EXPECT_EQ(ReadBytes(site.path), site.scenario.newBytes);
    EXPECT_EQ(EntryNames(site.folder.Path()), site.entriesBefore);
    // The second temporary is a new name, created as the first was.
    int creations = 0;
    for (const testing::SeenCall& call : run->seen) {
        if (call.number == SYS_openat && Named(site, call.path) == "the temporary file") ++creations;
    }
    EXPECT_EQ(creations, 2);
}

// Right after the clean-up removed a stale temporary, another save may make
// a new one of that name: the clean-up is done with that name and leaves it.
TEST(StaleTemporaryRace, ANewTemporaryMadeRightAfterTheRemovalStays) {
    if (!TableFitsThisSystem()) GTEST_SKIP() << "the table lists the x86-64 system calls";
    SaveSite site(kScenarios[0]);
    const std::string stale = site.folder / kStaleName;
    WriteBytes(stale, "half a new content");
    testing::CallFault anotherSave{SYS_unlinkat, 0, testing::kCallGoesOn,
                                   [&](const testing::SeenCall&) { WriteBytes(stale, "another save's bytes"); }};
    anotherSave.afterTheCall = true;
    const auto run = site.Save({anotherSave});
    if (!run) GTEST_SKIP() << "this system does not let a test process supervise its system calls";
    EXPECT_EQ(run->result, "");
    EXPECT_EQ(ReadBytes(site.path), site.scenario.newBytes);
    EXPECT_EQ(ReadBytes(stale), "another save's bytes") << "the clean-up removed a file it had not looked at";
}

}  // namespace
}  // namespace zeptra
