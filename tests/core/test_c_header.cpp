// The C header of a path: its text, and the names it is given. That it
// compiles and holds the points is shown by gcc and g++ (tests/engines).
#include <gtest/gtest.h>

#include <string>

#include "PointLists.h"
#include "core/formats/CHeader.h"

namespace zeptra {
namespace {

using testing::StoreOf;

// The guard's fingerprint is the 64-bit FNV-1a hash of "lap", a 0 byte and
// the points as little-endian 16-bit values, x then y (worked out apart).
TEST(CHeader, WritesCountAndArraysBehindAGuard) {
    EXPECT_EQ(PointsToCHeader(StoreOf({{30, 31}, {-32768, 32767}}), "lap"),
              "/* lap: 2 points of a path recorded with zeptra, in canvas pixels.\n"
              " * for (int i = 0; i < lap_COUNT; ++i) use(lap_x[i], lap_y[i]); */\n"
              "#ifndef ZEPTRA_PATH_lap_0372B3B235AB82DD_H\n#define ZEPTRA_PATH_lap_0372B3B235AB82DD_H\n\n"
              "#ifdef lap_COUNT\n#error \"another path header already defines lap: export one of them with another "
              "--name\"\n#endif\n\n#include <stdint.h>\n\n"
              "#define lap_COUNT 2\n\n"
              "static const int16_t lap_x[] = {\n    30, -32768\n};\n"
              "static const int16_t lap_y[] = {\n    31, 32767\n};\n\n#endif\n");
}

TEST(CHeader, NoPointsStillGiveArraysC99Takes) {
    const std::string header = PointsToCHeader(StoreOf({}), "none");
    EXPECT_NE(header.find("#define none_COUNT 0\n"), std::string::npos) << header;
    EXPECT_NE(header.find("static const int16_t none_x[1] = { 0 };\n"), std::string::npos) << header;
    EXPECT_NE(header.find("static const int16_t none_y[1] = { 0 };\n"), std::string::npos) << header;
}

TEST(CHeader, TwelveValuesALine) {
    testing::Points points;
    for (int i = 0; i < 13; ++i) points.emplace_back(i, -i);
    const std::string header = PointsToCHeader(StoreOf(points), "p");
    EXPECT_NE(header.find("static const int16_t p_x[] = {\n    0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11,\n    12\n};\n"),
              std::string::npos)
        << header;
}

// The guard tells paths apart: the same name and points give the same
// guard, another point or another name another one.
TEST(CHeader, TheGuardIsThePathsOwn) {
    const auto guard = [](const testing::Points& points, const std::string& name) {
        const std::string header = PointsToCHeader(StoreOf(points), name);
        const std::size_t at = header.find("#ifndef ");
        return header.substr(at, header.find('\n', at) - at);
    };
    EXPECT_EQ(guard({{1, 2}}, "lap"), guard({{1, 2}}, "lap"));
    EXPECT_NE(guard({{1, 2}}, "lap"), guard({{1, 3}}, "lap"));
    EXPECT_NE(guard({{1, 2}}, "lap"), guard({{2, 1}}, "lap"));
    EXPECT_NE(guard({{1, 2}}, "lap"), guard({{1, 2}, {1, 2}}, "lap"));
    EXPECT_NE(guard({{1, 2}}, "lap"), guard({{1, 2}}, "lap2"));
}

// Names made of file names are C identifiers that C and C++ leave to
// programs, whatever the file is called.
TEST(CHeader, NamesAreUnreservedCIdentifiers) {
    struct Row {
        const char* given;
        const char* made;
    };
    for (const Row& row :
         {Row{"lap", "lap"}, Row{"my path-2", "my_path_2"}, Row{"2nd", "path_2nd"}, Row{"caf\xC3\xA9 lap", "caf_lap"},
          Row{"a.b", "a_b"}, Row{"", "path"}, Row{"\xC3\xA9", "path"}, Row{"_x9", "x9"}, Row{"\xC3\xA9_Lap", "Lap"},
          Row{"__init__", "init"}, Row{"a__b--c", "a_b_c"}, Row{"_2", "path_2"}, Row{"___", "path"}}) {
        EXPECT_EQ(CIdentifierFrom(row.given), row.made) << row.given;
        EXPECT_TRUE(IsUnreservedCName(CIdentifierFrom(row.given))) << row.given;
    }
    for (const char* wrong : {"", "2nd", "my path", "a-b", "caf\xC3\xA9", "a.b"}) {
        EXPECT_FALSE(IsCIdentifier(wrong)) << wrong;
        EXPECT_FALSE(IsUnreservedCName(wrong)) << wrong;
    }
    for (const char* reserved : {"_", "_9", "_lap", "__lap", "lap__x", "lap_", "_Lap"}) {
        EXPECT_TRUE(IsCIdentifier(reserved)) << reserved;
        EXPECT_FALSE(IsUnreservedCName(reserved)) << reserved;
    }
    for (const char* right : {"a", "Lap_2", "a_b_c", "x9"}) EXPECT_TRUE(IsUnreservedCName(right)) << right;
}

}  // namespace
}  // namespace zeptra
