// How every message names a file: plain names as they stand, any other
// between quotes with what a terminal would not show escaped.
#include <gtest/gtest.h>

#include <string>

#include "RowName.h"
#include "core/base/Errors.h"
#include "core/base/ShownName.h"

namespace zeptra {
namespace {

struct NameCase {
    const char* name;
    std::string bytes;
    std::string shown;
};

class ShownNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(ShownNameTest, ShowsTheNameOneWayOnly) { EXPECT_EQ(ShownName(GetParam().bytes), GetParam().shown); }

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    ShownName, ShownNameTest,
    ::testing::Values(
        NameCase{"plain", "p.zep", "p.zep"},
        NameCase{"a path", "./out/lap-2.zep", "./out/lap-2.zep"},
        NameCase{"UTF-8 as it stands", "caf\xC3\xA9 \xE3\x83\x91.zep", "'caf\xC3\xA9 \xE3\x83\x91.zep'"},
        NameCase{"UTF-8 without a blank", "caf\xC3\xA9.zep", "caf\xC3\xA9.zep"},
        NameCase{"empty", "", "''"},
        NameCase{"a blank", "my lap.zep", "'my lap.zep'"},
        NameCase{"a quote", "it's.zep", "'it\\'s.zep'"},
        NameCase{"a double quote", "a\"b", "'a\"b'"},
        NameCase{"a backslash", "a\\n", "'a\\\\n'"},
        NameCase{"a newline", "a\nb", "'a\\nb'"},
        NameCase{"tab and CR", "a\tb\r", "'a\\tb\\r'"},
        NameCase{"an escape", "\x1B[2J", "'\\x1B[2J'"},
        NameCase{"Latin-1", "caf\xE9.zep", "'caf\\xE9.zep'"},
        NameCase{"a C1 control", "a\xC2\x9B" "b", "'a\\xC2\\x9Bb'"},
        NameCase{"an overlong slash", "a\xC0\xAF", "'a\\xC0\\xAF'"},
        NameCase{"a surrogate", "\xED\xA0\x80", "'\\xED\\xA0\\x80'"},
        NameCase{"DEL", "a\x7F", "'a\\x7F'"}),
    testing::ByRowName());
// clang-format on

// Inside quotes of a message's own only the unreadable bytes are escaped.
TEST(EscapedText, EscapesOnlyWhatATerminalWouldNotShow) {
    EXPECT_EQ(EscapedText("3\n4"), "3\\n4");
    EXPECT_EQ(EscapedText("it's a\\b"), "it's a\\b");
    EXPECT_EQ(EscapedText(""), "");
}

// The recorder's error box names a file by the same rule.
TEST(ShownName, TheRecordersFileErrorsNameTheFileAlike) {
    EXPECT_EQ(EFCreateError("/tmp/my lap.zep").Message(), "ファイル '/tmp/my lap.zep' を作成できません");
    EXPECT_EQ(EFOpenError("/tmp/lap.zep", {}).Message(), "ファイル /tmp/lap.zep を開けません");
}

}  // namespace
}  // namespace zeptra
