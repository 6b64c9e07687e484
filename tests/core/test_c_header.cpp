// The C header of a path: its text, and the names it is given. That it
// compiles and holds the points is shown by gcc and g++ (tests/engines).
#include <gtest/gtest.h>

#include <string>

#include "PointLists.h"
#include "core/formats/CHeader.h"

namespace zeptra {
namespace {

using testing::StoreOf;

TEST(CHeader, WritesCountAndArraysBehindAGuard) {
    EXPECT_EQ(PointsToCHeader(StoreOf({{30, 31}, {-32768, 32767}}), "lap"),
              "/* lap: 2 points of a path recorded with zeptra, in canvas pixels.\n"
              " * for (int i = 0; i < lap_COUNT; ++i) use(lap_x[i], lap_y[i]); */\n"
              "#ifndef ZEPTRA_PATH_lap_H\n#define ZEPTRA_PATH_lap_H\n\n#include <stdint.h>\n\n"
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

TEST(CHeader, NamesAreCIdentifiers) {
    struct Row {
        const char* given;
        const char* made;
    };
    for (const Row& row : {Row{"lap", "lap"}, Row{"my path-2", "my_path_2"}, Row{"2nd", "_2nd"},
                           Row{"caf\xC3\xA9 lap", "caf__lap"}, Row{"a.b", "a_b"}, Row{"", "path"}, Row{"_x9", "_x9"}}) {
        EXPECT_EQ(CIdentifierFrom(row.given), row.made) << row.given;
        EXPECT_TRUE(IsCIdentifier(CIdentifierFrom(row.given))) << row.given;
    }
    for (const char* wrong : {"", "2nd", "my path", "a-b", "caf\xC3\xA9", "a.b"})
        EXPECT_FALSE(IsCIdentifier(wrong)) << wrong;
    for (const char* right : {"a", "_", "Lap_2", "_9"}) EXPECT_TRUE(IsCIdentifier(right)) << right;
}

}  // namespace
}  // namespace zeptra
