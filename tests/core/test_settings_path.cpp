// Where the settings file lives: "zeptra.ini" in the executable's folder.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "RowName.h"
#include "SettingsPath.h"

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

}  // namespace
}  // namespace zeptra
