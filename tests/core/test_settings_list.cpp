// SettingsList: the lines of the settings file as bytes, how they are split,
// looked up, replaced, sorted and joined again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RowName.h"
#include "core/formats/SettingsList.h"

namespace zeptra {
namespace {

using testing::PrintTo;

using Lines = std::vector<std::string>;

// Sets the lines directly, without LoadFromBytes, so a fault in splitting cannot spoil the tests
// of lookup, replacement, sorting and joining.
SettingsList ListOf(const Lines& lines) {
    SettingsList list;
    list.Lines = lines;
    return list;
}

// --- splitting the file's bytes into lines ---------------------------------

struct SplitRow {
    const char* name;
    // Rows with a NUL pass the length too, because a literal alone would end there.
    // "a=1\r\nb=2\0c=3\r\n" is 5 + 3 + 1 + 5 = 14 bytes.
    std::string bytes;
    // A break ends a line and does not start another: "a=1\r\n" is one line and "\r\n" is one
    // empty line. Text after the last break still counts as a line.
    Lines lines;
};

class SettingsListSplit : public ::testing::TestWithParam<SplitRow> {};

TEST_P(SettingsListSplit, GivesTheLines) {
    // Starts with a line already in the list, so the test also shows that loading replaces the old
    // lines, even when the new data is empty.
    SettingsList list = ListOf({"left over"});
    // CR LF is one break, but LF CR is two: in "a=1\n\rb=2" the LF ends "a=1", the CR ends an
    // empty line, and "b=2" follows.
    list.LoadFromBytes(GetParam().bytes);
    EXPECT_EQ(list.Lines, GetParam().lines);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Rows, SettingsListSplit,
    ::testing::Values(
        SplitRow{"empty data", "", {}},
        SplitRow{"CR LF", "a=1\r\nb=2\r\n", {"a=1", "b=2"}},
        SplitRow{"LF alone", "a=1\nb=2\n", {"a=1", "b=2"}},
        SplitRow{"CR alone", "a=1\rb=2\r", {"a=1", "b=2"}},
        SplitRow{"mixed ends", "a=1\rb=2\nc=3\r\n", {"a=1", "b=2", "c=3"}},
        SplitRow{"LF CR adds an empty line", "a=1\n\rb=2", {"a=1", "", "b=2"}},
        SplitRow{"no break after the last line", "a=1\r\nb=2", {"a=1", "b=2"}},
        SplitRow{"a lone break is one empty line", "\r\n", {""}},
        SplitRow{"empty lines are kept", "\r\n\r\na=1\r\n\r\n", {"", "", "a=1", ""}},
        SplitRow{"CR CR is two breaks", "a=1\r\rb=2", {"a=1", "", "b=2"}},
        SplitRow{"NUL ends the text", std::string("a=1\r\nb=2\0c=3\r\n", 14), {"a=1", "b=2"}},
        SplitRow{"NUL first", std::string("\0a=1", 4), {}},
        SplitRow{"NUL right after a break", std::string("a=1\r\n\0", 6), {"a=1"}},
        SplitRow{"other control bytes stay", "a=\t1\x1A\r\n", {"a=\t1\x1A"}},
        SplitRow{"Shift-JIS bytes stay as they are", "\x90\xdd\x92\xe8=\x83\x5c\r\n",
                 {"\x90\xdd\x92\xe8=\x83\x5c"}},
        SplitRow{"byte-order mark stays in the first line", "\xEF\xBB\xBFSCX=1\r\n",
                 {"\xEF\xBB\xBFSCX=1"}}),
    testing::ByRowName());
// clang-format on

// --- the value of a name -----------------------------------------------------

struct ValueRow {
    const char* name;
    Lines lines;
    std::string key;
    // Empty both when no line matches and when the value itself is empty, so a caller of Value
    // cannot tell "SCX=" from a missing SCX.
    std::string value;
};

class SettingsListValue : public ::testing::TestWithParam<ValueRow> {};

TEST_P(SettingsListValue, IsTheTextAfterTheName) {
    // The name runs to the first "=" that is a character of its own. In "\x81=a=5" the byte 0x81
    // takes the first "=" as its second byte, so the name is "\x81=a" and the value "5". After
    // 0xB1 or 0xFD, which stand alone, the first "=" does end the name.
    EXPECT_EQ(ListOf(GetParam().lines).Value(GetParam().key), GetParam().value);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Rows, SettingsListValue,
    ::testing::Values(
        ValueRow{"plain", {"SCX=320"}, "SCX", "320"},
        ValueRow{"no lines", {}, "SCX", ""},
        ValueRow{"no match", {"SCY=240"}, "SCX", ""},
        ValueRow{"empty value", {"SCX="}, "SCX", ""},
        ValueRow{"letter case of the line ignored", {"scx=100"}, "SCX", "100"},
        ValueRow{"letter case of the key ignored", {"ll=2"}, "LL", "2"},
        ValueRow{"blanks in the value kept", {"SCX= 320 "}, "SCX", " 320 "},
        ValueRow{"blank before the equals sign is part of the name", {"SCX =320"}, "SCX", ""},
        ValueRow{"blank before the name is part of it", {" SCX=320"}, "SCX", ""},
        ValueRow{"first equals sign ends the name", {"SCX==5"}, "SCX", "=5"},
        ValueRow{"the first matching line wins", {"SCX=1", "scx=2", "SCX=3"}, "SCX", "1"},
        ValueRow{"a line without equals sign never matches", {"SCX", "SCX=7"}, "SCX", "7"},
        ValueRow{"a longer name does not match", {"SCXY=1", "SCX=2"}, "SCX", "2"},
        ValueRow{"a prefix of the name does not match", {"SC=1"}, "SCX", ""},
        ValueRow{"empty name matches a line starting with equals", {"=5"}, "", "5"},
        ValueRow{"byte-order mark hides the name", {"\xEF\xBB\xBFSCX=320"}, "SCX", ""},
        ValueRow{"full-width letters are another name", {"\x82\x72\x82\x62\x82\x77=1"}, "SCX", ""},
        // 0x81 starts a double-byte character, so the "=" after it belongs to
        // that character and the name runs to the next "=".
        ValueRow{"equals as second byte is not the end of the name", {"\x81=a=5"}, "\x81=a", "5"},
        ValueRow{"a line whose only equals is a second byte has no name", {"\x81=5", "x=1"}, "\x81", ""},
        // The lead bytes run on from 0xE0 to 0xFC, 0xF0 included.
        ValueRow{"equals after a high lead byte is its second byte", {"\xF0=a=5"}, "\xF0=a", "5"},
        ValueRow{"equals after the last lead byte is its second byte", {"\xFC=a=6"}, "\xFC=a", "6"},
        ValueRow{"a byte above the lead bytes is a character of its own", {"\xFD=a=7"}, "\xFD", "a=7"},
        ValueRow{"a single-byte katakana before equals is a character of its own",
                 {"\xB1=5"}, "\xB1", "5"},
        ValueRow{"lead byte as the last byte of a line", {"a=\x81"}, "a", "\x81"},
        ValueRow{"Shift-JIS name with a backslash second byte", {"\x95\x5C=9"}, "\x95\x5C", "9"}),
    testing::ByRowName());
// clang-format on

// --- setting the value of a name ------------------------------------------------

struct SetRow {
    const char* name;
    Lines before;
    std::string key;
    std::string value;
    // Lines that do not match keep their place and text; a new line goes to the end, since sorting
    // is a separate step.
    Lines after;
};

class SettingsListSet : public ::testing::TestWithParam<SetRow> {};

TEST_P(SettingsListSet, ReplacesTheFirstMatchOrAppends) {
    SettingsList list = ListOf(GetParam().before);
    // The matching line is built anew from the key as passed, so "scx=5" set with "SCX" and "320"
    // becomes "SCX=320". A second line of the same name is left alone.
    list.SetValue(GetParam().key, GetParam().value);
    EXPECT_EQ(list.Lines, GetParam().after);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Rows, SettingsListSet,
    ::testing::Values(
        SetRow{"empty list", {}, "SCX", "320", {"SCX=320"}},
        SetRow{"appended at the end", {"b=1", "a=2"}, "SCX", "320", {"b=1", "a=2", "SCX=320"}},
        SetRow{"replaced in place", {"a=1", "SCX=5", "b=2"}, "SCX", "320", {"a=1", "SCX=320", "b=2"}},
        SetRow{"the key as passed replaces another letter case", {"scx=5"}, "SCX", "320", {"SCX=320"}},
        SetRow{"only the first of two", {"SCX=1", "SCX=2"}, "SCX", "3", {"SCX=3", "SCX=2"}},
        SetRow{"a name with a blank is left beside the new line", {"SCX = 1"}, "SCX", "320",
               {"SCX = 1", "SCX=320"}},
        SetRow{"a line without equals is left", {"SCX"}, "SCX", "320", {"SCX", "SCX=320"}},
        SetRow{"empty lines are left", {"", "SCX=1", ""}, "SCX", "-7", {"", "SCX=-7", ""}}),
    testing::ByRowName());
// clang-format on

// --- sorting --------------------------------------------------------------------

struct SortRow {
    const char* name;
    Lines before;
    // The whole line is compared as text, value included: "a=10" comes before "a=2" because "1" is
    // less than "2". A blank is less than "=", so "SCX = 1" comes before "SCX=320".
    Lines after;
};

// The sixteen spellings of "keys=1" and of "zips=1", mixed: enough lines for
// a sort that is not stable to reorder the spellings.
Lines CaseVariants(bool mixed) {
    Lines keys, zips;
    // Each of the four bits decides the case of one letter, so 0 to 15 give every spelling once.
    // For 5, bits 0 and 2 are set, which gives "KeYs=1" and "ZiPs=1".
    for (int bits = 0; bits < 16; ++bits) {
        std::string key = "keys=1", zip = "zips=1";
        for (int i = 0; i < 4; ++i) {
            if (bits & (1 << i)) {
                // Moves the letter by the distance between the cases: "k" is 107, and 107 - 97 +
                // 65 = 75 is "K". This holds only for lowercase letters, which the first four
                // characters are.
                key[i] = static_cast<char>(key[i] - 'a' + 'A');
                zip[i] = static_cast<char>(zip[i] - 'a' + 'A');
            }
        }
        keys.push_back(key);
        zips.push_back(zip);
    }
    Lines lines;
    for (int i = 0; i < 16; ++i) {
        if (mixed) {
            lines.push_back(zips[i]);
            // The keys run backwards and the zips forwards, so the mixed list begins "zips=1",
            // "KEYS=1", "Zips=1", "kEYS=1". Neither order can come out right by sorting the
            // spellings by their bytes in one direction.
            lines.push_back(keys[15 - i]);
        } else {
            lines.push_back(keys[15 - i]);
        }
    }
    // Each group keeps the order it has in the mixed list: keys from 15 down to 0, then zips from
    // 0 up to 15. That is exactly what a stable sort of the mixed list must give.
    if (!mixed) lines.insert(lines.end(), zips.begin(), zips.end());
    return lines;
}
Lines CaseVariantsSorted() { return CaseVariants(false); }

class SettingsListSort : public ::testing::TestWithParam<SortRow> {};

TEST_P(SettingsListSort, OrdersWholeLinesIgnoringCase) {
    SettingsList list = ListOf(GetParam().before);
    // Letters compare as lowercase, which puts "[" (0x5B) before "ll" (0x6C); as uppercase, "L"
    // (0x4C) would come first. Second bytes of double-byte characters are not folded, and bytes
    // above 127 sort after ASCII, so they must not be compared as negative numbers.
    list.Sort();
    EXPECT_EQ(list.Lines, GetParam().after);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Rows, SettingsListSort,
    ::testing::Values(
        SortRow{"the five keys",
                {"SCX=320", "SCY=240", "ZEPBRD=30", "ll=4", "sp=8"},
                {"ll=4", "SCX=320", "SCY=240", "sp=8", "ZEPBRD=30"}},
        SortRow{"the five keys whatever their values",
                {"ZEPBRD=-1", "sp=2147483647", "SCY=0", "SCX=-2147483648", "ll=99"},
                {"ll=99", "SCX=-2147483648", "SCY=0", "sp=2147483647", "ZEPBRD=-1"}},
        SortRow{"empty lines first", {"b", "", "a", ""}, {"", "", "a", "b"}},
        SortRow{"case ignored", {"b=1", "A=2", "c=3", "B=0"}, {"A=2", "B=0", "b=1", "c=3"}},
        SortRow{"lines equal but for case keep their order", {"Key=1", "KEY=1", "key=1"},
                {"Key=1", "KEY=1", "key=1"}},
        SortRow{"the value takes part", {"a=2", "a=10", "a=1"}, {"a=1", "a=10", "a=2"}},
        SortRow{"a shorter line first", {"abc", "ab", "a"}, {"a", "ab", "abc"}},
        SortRow{"a blank before the equals sign sorts first", {"SCX=320", "SCX = 1"},
                {"SCX = 1", "SCX=320"}},
        SortRow{"punctuation and brackets before letters", {"ll=4", "[section]", "; note"},
                {"; note", "[section]", "ll=4"}},
        SortRow{"bytes above 127 after ASCII", {"\xEF\xBB\xBFSCX=1", "\x90\xdd=1", "ZEPBRD=30"},
                {"ZEPBRD=30", "\x90\xdd=1", "\xEF\xBB\xBFSCX=1"}},
        // 0x83 0x41 and 0x83 0x61 are two different katakana; their second
        // bytes look like "A" and "a" but are not letters.
        SortRow{"second bytes of double-byte characters keep their case",
                {"\x83\x61", "\x83\x41", "\x83\x61"}, {"\x83\x41", "\x83\x61", "\x83\x61"}},
        SortRow{"many lines equal but for case keep their order", CaseVariants(true),
                CaseVariantsSorted()},
        SortRow{"no lines", {}, {}}),
    testing::ByRowName());
// clang-format on

// --- joining the lines for the file ------------------------------------------------

struct JoinRow {
    const char* name;
    Lines lines;
    // Breaks are added after the last line too, and no lines give no bytes at all, not a single
    // break.
    std::string bytes;
};

class SettingsListJoin : public ::testing::TestWithParam<JoinRow> {};

// Joining undoes splitting: {"", "a=1", ""} gives "\r\na=1\r\n\r\n", which LoadFromBytes would
// split into the same three lines. Without the final break the last empty line would be lost.
TEST_P(SettingsListJoin, EndsEveryLineWithCrLf) { EXPECT_EQ(ListOf(GetParam().lines).ToBytes(), GetParam().bytes); }

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Rows, SettingsListJoin,
    ::testing::Values(
        JoinRow{"no lines", {}, ""},
        JoinRow{"one line", {"ll=4"}, "ll=4\r\n"},
        JoinRow{"empty lines too", {"", "a=1", ""}, "\r\na=1\r\n\r\n"},
        JoinRow{"bytes unchanged", {"\x90\xdd\x92\xe8=\x83\x5c"}, "\x90\xdd\x92\xe8=\x83\x5c\r\n"}),
    testing::ByRowName());
// clang-format on

}  // namespace
}  // namespace zeptra
