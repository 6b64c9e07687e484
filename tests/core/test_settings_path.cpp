// Where the settings file lives: "zeptra.ini" in the executable's folder, or
// in the user's configuration folder for a copy installed for others.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "RowName.h"
#include "ScratchFolder.h"
#include "core/files/SettingsPath.h"

namespace zeptra {
namespace {

using testing::PrintTo;

struct PathRow {
    const char* name;
    std::string executable;
    std::string settings;
};

class SettingsPathFromExecutable : public ::testing::TestWithParam<PathRow> {};

TEST_P(SettingsPathFromExecutable, IsZeptraIniInItsFolder) {
    EXPECT_EQ(SettingsPathFor(GetParam().executable), GetParam().settings);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Rows, SettingsPathFromExecutable,
    ::testing::Values(
        PathRow{"installed", "/opt/zeptra/bin/zeptra", "/opt/zeptra/bin/zeptra.ini"},
        PathRow{"in the root folder", "/zeptra", "/zeptra.ini"},
        PathRow{"no folder at all", "zeptra", "zeptra.ini"},
        PathRow{"empty", "", "zeptra.ini"},
        PathRow{"last separator counts", "/a/b.c/d/zeptra.bin", "/a/b.c/d/zeptra.ini"},
        PathRow{"double separator kept", "/a//zeptra", "/a//zeptra.ini"},
        // The kernel reports a replaced or deleted program with a suffix on
        // its name; the folder is still the right one.
        PathRow{"deleted executable", "/opt/z/zeptra (deleted)", "/opt/z/zeptra.ini"},
        // On Linux a backslash and a colon are ordinary bytes of a name.
        PathRow{"backslash is no separator", "/opt/my\\tools/zeptra", "/opt/my\\tools/zeptra.ini"},
        PathRow{"colon is no separator", "/opt/a:b/zeptra", "/opt/a:b/zeptra.ini"},
        PathRow{"a Windows-style path has no folder", "C:\\Tools\\zeptra.exe", "zeptra.ini"},
        // 0x95 0x5C is one Shift-JIS kanji; its second byte is a backslash.
        PathRow{"Shift-JIS folder name", "/home/\x95\x5C/zeptra", "/home/\x95\x5C/zeptra.ini"},
        PathRow{"UTF-8 folder name", "/home/\xe8\xa1\xa8/zeptra", "/home/\xe8\xa1\xa8/zeptra.ini"}),
    testing::ByRowName());
// clang-format on

TEST(ExecutablePath, NamesThisTestProgram) {
    const std::string path = ExecutablePath();
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.front(), '/');
    const std::string name = "/zeptra_core_tests";
    ASSERT_GE(path.size(), name.size());
    EXPECT_EQ(path.substr(path.size() - name.size()), name);
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode));
}

// The facts of one row, for a program at /usr/bin/zeptra: whether it was
// installed (its share/ files beside bin/), who owns its folder, who runs
// it, whether that user may write the folder and a settings file beside the
// program, and the two environment variables.
struct LocationRow {
    const char* name;
    bool installed;
    uid_t owner;
    uid_t user;
    bool folderWritable;
    bool besideFileWritable;
    std::optional<std::string> xdgConfigHome;
    std::optional<std::string> home;
    std::string settings;
};

class SettingsPathFromFacts : public ::testing::TestWithParam<LocationRow> {};

TEST_P(SettingsPathFromFacts, IsBesideTheProgramOrInTheUsersFolder) {
    const LocationRow& row = GetParam();
    SettingsLocationFacts facts;
    facts.executablePath = "/usr/bin/zeptra";
    facts.installed = row.installed;
    facts.folderOwner = row.owner;
    facts.userId = row.user;
    facts.folderWritable = row.folderWritable;
    facts.besideFileWritable = row.besideFileWritable;
    facts.xdgConfigHome = row.xdgConfigHome;
    facts.home = row.home;
    EXPECT_EQ(SettingsPathFor(facts), row.settings);
}

const std::string Beside = "/usr/bin/zeptra.ini";
const std::optional<std::string> Unset;
constexpr bool Installed = true;
constexpr bool Loose = false;  // a build folder, an unpacked or portable copy

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Rows, SettingsPathFromFacts,
    ::testing::Values(
        // installed, owner, user, folder writable, beside file writable, XDG_CONFIG_HOME, HOME
        LocationRow{"installed for others", Installed, 0, 1000, false, false, "/home/u/.cfg", "/home/u", "/home/u/.cfg/zeptra/zeptra.ini"},
        LocationRow{"installed, XDG_CONFIG_HOME unset", Installed, 0, 1000, false, false, Unset, "/home/u", "/home/u/.config/zeptra/zeptra.ini"},
        LocationRow{"installed, XDG_CONFIG_HOME empty", Installed, 0, 1000, false, false, "", "/home/u", "/home/u/.config/zeptra/zeptra.ini"},
        LocationRow{"installed, XDG_CONFIG_HOME relative", Installed, 0, 1000, false, false, "cfg", "/home/u", "/home/u/.config/zeptra/zeptra.ini"},
        LocationRow{"installed, XDG_CONFIG_HOME with a trailing slash", Installed, 0, 1000, false, false, "/c/", "/home/u", "/c/zeptra/zeptra.ini"},
        LocationRow{"installed, HOME with a trailing slash", Installed, 0, 1000, false, false, Unset, "/home/u/", "/home/u/.config/zeptra/zeptra.ini"},
        LocationRow{"installed, the root folder as HOME", Installed, 0, 1000, false, false, Unset, "/", "/.config/zeptra/zeptra.ini"},
        // Nowhere of the user's own to go: as before, beside the program,
        // where the close reports the file it cannot create.
        LocationRow{"installed, no HOME at all", Installed, 0, 1000, false, false, Unset, Unset, Beside},
        LocationRow{"installed, HOME relative", Installed, 0, 1000, false, false, "", "home/u", Beside},
        // An installed copy's bin/ is on PATH: settings never go there,
        // whoever owns or may write it.
        LocationRow{"installed in the user's own prefix", Installed, 1000, 1000, true, false, Unset, "/home/u", "/home/u/.config/zeptra/zeptra.ini"},
        LocationRow{"installed, with a writable settings file beside it", Installed, 1000, 1000, true, true, "/c", "/home/u", "/c/zeptra/zeptra.ini"},
        LocationRow{"installed in a folder this user may write", Installed, 0, 1000, true, false, "/c", "/home/u", "/c/zeptra/zeptra.ini"},
        LocationRow{"root runs the installed copy", Installed, 0, 0, true, false, "/root/.config", "/root", "/root/.config/zeptra/zeptra.ini"},
        // A copy that was not installed keeps every failure of a locked
        // folder of its own: a read-only medium or a folder without write
        // permission.
        LocationRow{"own folder, not writable", Loose, 1000, 1000, false, false, "/c", "/home/u", Beside},
        LocationRow{"own folder, writable", Loose, 1000, 1000, true, true, "/c", "/home/u", Beside},
        LocationRow{"root runs a copy in its own folder", Loose, 0, 0, true, false, "/root/.config", "/root", Beside},
        LocationRow{"another user's folder, writable", Loose, 1001, 1000, true, false, "/c", "/home/u", Beside},
        LocationRow{"another user's folder, with a writable settings file beside it", Loose, 1001, 1000, false, true, "/c", "/home/u", Beside},
        LocationRow{"another user's folder, not writable", Loose, 1001, 1000, false, false, "/c", "/home/u", "/c/zeptra/zeptra.ini"},
        LocationRow{"another user's folder, not writable, no HOME", Loose, 1001, 1000, false, false, Unset, Unset, Beside}),
    testing::ByRowName());
// clang-format on

struct PrefixRow {
    const char* name;
    std::string executable;
    std::string prefix;
};

class InstallPrefix : public ::testing::TestWithParam<PrefixRow> {};

TEST_P(InstallPrefix, IsTheFolderAboveBin) { EXPECT_EQ(InstallPrefixOf(GetParam().executable), GetParam().prefix); }

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Rows, InstallPrefix,
    ::testing::Values(PrefixRow{"system", "/usr/bin/zeptra", "/usr/"},
                      PrefixRow{"per user", "/home/u/.local/bin/zeptra", "/home/u/.local/"},
                      PrefixRow{"the root folder's bin", "/bin/zeptra", "/"},
                      PrefixRow{"a build folder", "/home/u/zeptra/build/app/zeptra", ""},
                      PrefixRow{"a folder ending in bin", "/opt/zeptrabin/zeptra", ""},
                      PrefixRow{"bin higher up", "/opt/bin/zeptra-1.0/zeptra", ""},
                      PrefixRow{"no folder", "zeptra", ""}),
    testing::ByRowName());
// clang-format on

// The facts as the running program gathers them, seen by the ordinary user
// "nobody" (the tests usually run as root, who may write everywhere).
class GatheredAsNobody : public ::testing::Test {
protected:
    void SetUp() override {
        if (::geteuid() != 0) GTEST_SKIP() << "needs root to hand a folder to another user";
        ::chmod(scratch_.Path().c_str(), 0755);
    }
    // The settings path nobody would use for a program in the scratch folder.
    std::string PathForNobody() {
        return testing::RunInChildProcess([&] {
            if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0) {
                return std::string("cannot become nobody");
            }
            ::setenv("XDG_CONFIG_HOME", "/nonexistent/config", 1);
            return SettingsPathFor(GatherSettingsLocationFacts(scratch_ / "zeptra"));
        });
    }
    testing::ScratchFolder scratch_;
};

TEST_F(GatheredAsNobody, RootsFolderMovesTheFileToTheUsersFolder) {
    EXPECT_EQ(PathForNobody(), "/nonexistent/config/zeptra/zeptra.ini");
}

TEST_F(GatheredAsNobody, AFolderNamedLikeTheFileDoesNotCount) {
    ASSERT_EQ(::mkdir((scratch_ / "zeptra.ini").c_str(), 0777), 0);
    ::chmod((scratch_ / "zeptra.ini").c_str(), 0777);
    EXPECT_EQ(PathForNobody(), "/nonexistent/config/zeptra/zeptra.ini");
}

TEST_F(GatheredAsNobody, AReadOnlyFileBesideDoesNotCount) {
    testing::WriteBytes(scratch_ / "zeptra.ini", "");
    ::chmod((scratch_ / "zeptra.ini").c_str(), 0644);
    EXPECT_EQ(PathForNobody(), "/nonexistent/config/zeptra/zeptra.ini");
}

TEST_F(GatheredAsNobody, AFileBesideThatNobodyMayWriteKeepsItThere) {
    testing::WriteBytes(scratch_ / "zeptra.ini", "");
    ::chmod((scratch_ / "zeptra.ini").c_str(), 0666);
    EXPECT_EQ(PathForNobody(), scratch_ / "zeptra.ini");
}

TEST_F(GatheredAsNobody, AFolderNobodyMayWriteKeepsItThere) {
    ::chmod(scratch_.Path().c_str(), 0777);
    EXPECT_EQ(PathForNobody(), scratch_ / "zeptra.ini");
}

TEST(GatheredAsThisUser, OwnFolderKeepsTheFileBesideTheProgram) {
    testing::ScratchFolder scratch;
    ::chmod(scratch.Path().c_str(), 0555);  // even when it may not be written
    EXPECT_EQ(SettingsPathFor(GatherSettingsLocationFacts(scratch / "zeptra")), scratch / "zeptra.ini");
}

// A prefix of the user's own, as `cmake --install --prefix ~/.local` makes
// it: what lies beside bin/ tells an installed copy from an unpacked one.
struct LayoutRow {
    const char* name;
    const char* folder;  // made under the prefix, or none
    const char* file;    // made under the prefix, or none
    bool installed;
};

class GatheredInOwnPrefix : public ::testing::TestWithParam<LayoutRow> {};

TEST_P(GatheredInOwnPrefix, AnInstalledCopyUsesTheConfigurationFolder) {
    const LayoutRow& row = GetParam();
    testing::ScratchFolder scratch;
    ::mkdir((scratch / "bin").c_str(), 0755);
    ::mkdir((scratch / "share").c_str(), 0755);
    if (row.folder) ::mkdir((scratch / row.folder).c_str(), 0755);
    if (row.file) {
        ::mkdir((scratch / "share/applications").c_str(), 0755);
        testing::WriteBytes(scratch / row.file, "");
    }
    const std::string path = testing::RunInChildProcess([&] {
        ::setenv("XDG_CONFIG_HOME", "/nonexistent/config", 1);
        return SettingsPathFor(GatherSettingsLocationFacts(scratch / "bin/zeptra"));
    });
    EXPECT_EQ(path, row.installed ? "/nonexistent/config/zeptra/zeptra.ini" : scratch / "bin/zeptra.ini");
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Rows, GatheredInOwnPrefix,
    ::testing::Values(LayoutRow{"menu entry", nullptr, "share/applications/zeptra.desktop", true},
                      LayoutRow{"data folder", "share/zeptra", nullptr, true},
                      LayoutRow{"another program's menu entry", nullptr, "share/applications/other.desktop", false},
                      LayoutRow{"a folder named like the menu entry", "share/applications/zeptra.desktop", nullptr, false},
                      LayoutRow{"bin alone", nullptr, nullptr, false}),
    testing::ByRowName());
// clang-format on

TEST(MakeSettingsFolder, CreatesTheMissingPartsForThisUserAlone) {
    testing::ScratchFolder scratch;
    ::mkdir((scratch / "home").c_str(), 0755);
    MakeSettingsFolder(scratch / "home/.config/zeptra/zeptra.ini", "/usr/bin/zeptra");
    EXPECT_EQ(testing::PermissionBits(scratch / "home/.config"), 0700u);
    EXPECT_EQ(testing::PermissionBits(scratch / "home/.config/zeptra"), 0700u);
    EXPECT_EQ(testing::PermissionBits(scratch / "home"), 0755u) << "an existing folder keeps its mode";
    EXPECT_FALSE(testing::ReadBytes(scratch / "home/.config/zeptra/zeptra.ini")) << "only folders are made";
}

TEST(MakeSettingsFolder, NeverMakesTheExecutablesFolder) {
    testing::ScratchFolder scratch;
    // The program's folder has gone (removed while it ran): it stays gone,
    // so the write fails as it would have.
    MakeSettingsFolder(scratch / "gone/zeptra.ini", scratch / "gone/zeptra");
    EXPECT_TRUE(testing::EntryNames(scratch.Path()).empty());
}

TEST(MakeSettingsFolder, AFileInTheWayIsLeftForTheWriteToReport) {
    testing::ScratchFolder scratch;
    testing::WriteBytes(scratch / "config", "x");
    MakeSettingsFolder(scratch / "config/zeptra/zeptra.ini", "/usr/bin/zeptra");
    EXPECT_EQ(testing::ReadBytes(scratch / "config"), "x");
}

}  // namespace
}  // namespace zeptra
