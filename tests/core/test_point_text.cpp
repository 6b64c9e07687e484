// The point file's text forms: what export writes and exactly what import
// reads back, and the one-line messages for everything else.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "PointLists.h"
#include "RowName.h"
#include "core/base/Errors.h"
#include "core/base/PointStore.h"
#include "core/formats/PointText.h"

namespace zeptra {
namespace {

using testing::Points;
using testing::PointsOf;
using testing::PrintTo;
using testing::StoreOf;

// Checks the CSV and JSON forms of a point file in both directions. The writers are compared with
// literal text; the readers run through a table in which each row gives either the points to
// expect or the exact error message with its position. CSV rows are read twice, once whole through
// PointsFromCsv and once byte by byte through CsvPointReader, and both ways must agree. The last
// test checks that both readers stop at the first point beyond what a store can hold.
TEST(PointText, WritersGiveTheDocumentedText) {
    // Holds both ends of the 16-bit range and a mix of signs, so the text must show coordinates as
    // signed numbers.
    const PointStore store = StoreOf({{30, 30}, {-32768, 32767}, {0, -1}});
    EXPECT_EQ(PointsToCsv(store), "x,y\n30,30\n-32768,32767\n0,-1\n");
    EXPECT_EQ(PointsToJson(store), "{\"points\":[[30,30],[-32768,32767],[0,-1]]}\n");
    // An empty recording still gives the header or the empty array. The table below reads both
    // back as no points.
    EXPECT_EQ(PointsToCsv(StoreOf({})), "x,y\n");
    EXPECT_EQ(PointsToJson(StoreOf({})), "{\"points\":[]}\n");
}

// Chooses the reader for a row, and whether the row is also read in pieces.
enum class Form { Csv, Json };

struct TextCase {
    const char* name;
    Form form;
    // The row with a control byte needs an explicit length: "\000" followed by 2 is a zero byte
    // and the digit 2, and the string would otherwise end at the zero.
    std::string text;
    Points points;        // when it reads
    // Lines and columns count from 1. In {"points":[[1.5,2]]} the key and colon end at column 10
    // and the brackets take 11 and 12, so the faulty 1.5 is reported at column 13. Text that ends
    // too early is reported one past its last character.
    std::string message;  // when it does not
};

class PointTextReadTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(PointTextReadTest, ReadsThePointsOrNamesTheFault) {
    const TextCase& c = GetParam();
    // A lambda, so that the reading happens inside the try block below and not before it.
    auto read = [&] {
        return c.form == Form::Csv ? PointsFromCsv("in.txt", c.text) : PointsFromJson("in.txt", c.text);
    };
    // Exactly one of points and message counts for a row. An empty message means the text must
    // read, even when the expected list is empty, as for an empty CSV file.
    if (c.message.empty()) {
        EXPECT_EQ(PointsOf(read()), c.points);
    } else {
        try {
            read();
            // FAIL returns from the test, so a row wrongly accepted here is not read in pieces as
            // well.
            FAIL() << "read without complaint";
        } catch (const Exception& error) {
            // The whole message is compared, so any change to its wording, quoting or position has
            // to be made in the table too. For syntax errors in JSON that includes the parser's
            // own description.
            EXPECT_EQ(error.Message(), c.message);
        }
    }
    // The reading in pieces that follows exists for CSV alone, so JSON rows end here.
    if (c.form != Form::Csv) return;
    // As a pipe brings it: one byte at a time, with the same outcome, so no
    // piece boundary (in a byte order mark, between CR and LF) changes it.
    CsvPointReader reader("in.txt");
    // Take and Finish share one try block, since this test does not care which of them reports a
    // fault, just that the message is the same as for the whole text.
    try {
        // The view points at the loop variable and is good for this one call. The reader has to
        // copy what it wants to keep, such as the start of an unfinished line.
        for (char byte : c.text) reader.Take(std::string_view(&byte, 1));
        // Finish has to deal with a last line that has no line break: in the row ending in "3,4"
        // the reader learns only here that the line is complete.
        const PointStore store = reader.Finish();
        // Reached when nothing was thrown, so a row that expects a message fails here and shows
        // the message it missed.
        EXPECT_EQ(c.message, "") << "read in pieces without complaint";
        EXPECT_EQ(PointsOf(store), c.points);
    } catch (const Exception& error) {
        // Also catches an unexpected exception: for a row that should read, c.message is empty and
        // the comparison fails, showing the error.
        EXPECT_EQ(error.Message(), c.message);
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    PointText, PointTextReadTest,
    ::testing::Values(
        TextCase{"csv as written", Form::Csv, "x,y\n1,2\n-3,4\n", {{1, 2}, {-3, 4}}, ""},
        TextCase{"csv without header", Form::Csv, "1,2\n", {{1, 2}}, ""},
        TextCase{"csv CR LF and blank lines", Form::Csv, "\r\nx,y\r\n\r\n1,2\r\n  \r\n3,4", {{1, 2}, {3, 4}}, ""},
        TextCase{"csv extremes", Form::Csv, "-32768,32767\n", {{-32768, 32767}}, ""},
        TextCase{"csv empty file", Form::Csv, "", {}, ""},
        TextCase{"csv header alone", Form::Csv, "x,y\n", {}, ""},
        TextCase{"csv a blank line of 5000 blanks", Form::Csv, "x,y\n" + std::string(5000, ' ') + "\n7,8\n", {{7, 8}}, ""},
        TextCase{"csv a point after 5000 blanks", Form::Csv, std::string(5000, ' ') + "7,8\n", {},
                 "in.txt: line 1: longer than 4096 bytes, which no point needs"},
        TextCase{"csv 5000 blanks and CR LF", Form::Csv, "1,2\n" + std::string(5000, ' ') + "\r\n3,4", {{1, 2}, {3, 4}}, ""},
        TextCase{"csv 5000 blanks, CR, a blank", Form::Csv, std::string(5000, ' ') + "\r \n", {},
                 "in.txt: line 1: longer than 4096 bytes, which no point needs"},
        TextCase{"csv a line of 4097 bytes", Form::Csv, "1,2\n" + std::string(4097, '9') + "\n", {},
                 "in.txt: line 2: longer than 4096 bytes, which no point needs"},
        TextCase{"csv header twice", Form::Csv, "x,y\nx,y\n", {}, "in.txt: line 2: \"x,y\" is not two integers x,y"},
        TextCase{"csv one number", Form::Csv, "x,y\n1,2\n3\n", {}, "in.txt: line 3: \"3\" is not two integers x,y"},
        TextCase{"csv three numbers", Form::Csv, "1,2,3\n", {}, "in.txt: line 1: \"1,2,3\" is not two integers x,y"},
        TextCase{"csv blanks around numbers", Form::Csv, "1, 2\n", {}, "in.txt: line 1: \"1, 2\" is not two integers x,y"},
        TextCase{"csv fraction", Form::Csv, "1.5,2\n", {}, "in.txt: line 1: \"1.5,2\" is not two integers x,y"},
        TextCase{"csv control byte shown as ?", Form::Csv, std::string("1,\0002\n", 5), {},
                 "in.txt: line 1: \"1,?2\" is not two integers x,y"},
        TextCase{"csv x too large", Form::Csv, "1,2\n32768,0\n", {}, "in.txt: line 2: 32768 is outside -32768..32767"},
        TextCase{"csv y too small", Form::Csv, "0,-32769\n", {}, "in.txt: line 1: -32769 is outside -32768..32767"},
        TextCase{"csv huge number", Form::Csv, "99999999999999999999999,0\n", {},
                 "in.txt: line 1: 99999999999999999999999 is outside -32768..32767"},
        TextCase{"json as written", Form::Json, "{\"points\":[[1,2],[-3,4]]}\n", {{1, 2}, {-3, 4}}, ""},
        TextCase{"json with whitespace", Form::Json, " {\n \"points\" : [ [ 1 , 2 ] ,\r\n\t[3,4] ] }\n\n",
                 {{1, 2}, {3, 4}}, ""},
        TextCase{"json no points", Form::Json, "{\"points\":[]}", {}, ""},
        TextCase{"json extremes", Form::Json, "{\"points\":[[-32768,32767]]}", {{-32768, 32767}}, ""},
        TextCase{"json empty text", Form::Json, "", {},
                 "in.txt: line 1, column 1: syntax error while parsing value - unexpected end of input; expected '[', "
                 "'{', or a literal"},
        TextCase{"json other key alone", Form::Json, "{\"dots\":[]}", {}, "in.txt: line 1, column 11: the object has no \"points\""},
        TextCase{"json missing comma", Form::Json, "{\"points\":[[1,2]\n[3,4]]}", {},
                 "in.txt: line 2, column 1: syntax error while parsing array - unexpected '['; expected ']'"},
        TextCase{"json unfinished", Form::Json, "{\"points\":[[1,2", {},
                 "in.txt: line 1, column 16: syntax error while parsing array - unexpected end of input; expected ']'"},
        TextCase{"json three numbers", Form::Json, "{\"points\":[[1,2,3]]}", {},
                 "in.txt: line 1, column 17: expected \"]\", found \"3\""},
        TextCase{"json fraction", Form::Json, "{\"points\":[[1.5,2]]}", {},
                 "in.txt: line 1, column 13: \"1.5\" is not an integer"},
        TextCase{"json whole number with a fraction", Form::Json, "{\"points\":[[0,\n1.0]]}", {},
                 "in.txt: line 2, column 1: \"1.0\" is not an integer"},
        TextCase{"json exponent", Form::Json, "{\"points\":[[1e2,2]]}", {},
                 "in.txt: line 1, column 13: \"1e2\" is not an integer"},
        TextCase{"json leading zero", Form::Json, "{\"points\":[[01,2]]}", {},
                 "in.txt: line 1, column 14: syntax error while parsing array - unexpected number literal; expected ']'"},
        TextCase{"json string coordinate", Form::Json, "{\"points\":[[\"1\",2]]}", {},
                 "in.txt: line 1, column 13: expected an integer, found a string"},
        TextCase{"json out of range", Form::Json, "{\"points\":[[0,-40000]]}", {},
                 "in.txt: line 1, column 15: -40000 is outside -32768..32767"},
        TextCase{"json trailing text", Form::Json, "{\"points\":[]} x", {},
                 "in.txt: line 1, column 15: syntax error while parsing value - invalid literal; expected end of input"},
        TextCase{"json trailing comma", Form::Json, "{\"points\":[[1,2],]}", {},
                 "in.txt: line 1, column 18: syntax error while parsing value - unexpected ']'; expected '[', '{', or a "
                 "literal"},
        // What spreadsheets and other tools write.
        TextCase{"csv after a byte order mark", Form::Csv, "\xEF\xBB\xBFx,y\r\n1,2\r\n", {{1, 2}}, ""},
        TextCase{"json after a byte order mark", Form::Json, "\xEF\xBB\xBF{\"points\":[[1,2]]}", {{1, 2}}, ""},
        TextCase{"json points among other keys", Form::Json,
                 "{\"name\":\"lap\",\"meta\":{\"points\":[[9,9]],\"list\":[1,[2,{}],null,true]},\"points\":[[1,2]],"
                 "\"z\":1.5}",
                 {{1, 2}}, ""},
        TextCase{"json key written with escapes", Form::Json, "{\"p\\u006fints\":[[1,2]]}", {{1, 2}}, ""},
        TextCase{"json points twice", Form::Json, "{\"points\":[],\n\"points\":[[1,2]]}", {},
                 "in.txt: line 2, column 1: \"points\" appears twice"},
        TextCase{"json top is an array", Form::Json, "[[1,2]]", {}, "in.txt: line 1, column 1: expected \"{\", found \"[\""},
        TextCase{"json points is no array", Form::Json, "{\"points\":{}}", {},
                 "in.txt: line 1, column 11: expected \"[\", found \"{\""},
        TextCase{"json point is an object", Form::Json, "{\"points\":[{\"x\":1}]}", {},
                 "in.txt: line 1, column 12: expected \"[\", found \"{\""},
        TextCase{"json point with one number", Form::Json, "{\"points\":[[1]]}", {},
                 "in.txt: line 1, column 14: expected \",\", found \"]\""},
        TextCase{"json number beyond 64 bits", Form::Json, "{\"points\":[[99999999999999999999999,0]]}", {},
                 "in.txt: line 1, column 13: 99999999999999999999999 is outside -32768..32767"},
        TextCase{"json number beyond a double", Form::Json, "{\"points\":[[1e400,0]]}", {},
                 "in.txt: line 1, column 13: 1e400 is outside -32768..32767"},
        TextCase{"json plus sign", Form::Json, "{\"points\":[[+1,0]]}", {},
                 "in.txt: line 1, column 13: syntax error while parsing value - invalid literal"},
        TextCase{"csv plus sign", Form::Csv, "+1,2\n", {}, "in.txt: line 1: \"+1,2\" is not two integers x,y"},
        TextCase{"csv semicolon", Form::Csv, "1;2\n", {}, "in.txt: line 1: \"1;2\" is not two integers x,y"},
        TextCase{"csv space inside a number", Form::Csv, "1 0,2\n", {}, "in.txt: line 1: \"1 0,2\" is not two integers x,y"}),
    testing::ByRowName());
// clang-format on

// One point more than a recording can hold is refused where it stands.
TEST(PointText, MoreThan32767PointsAreRefused) {
    std::string csv = "x,y\n";
    std::string json = "{\"points\":[";
    // 32768 points are one more than PointStore::Capacity. The points are all alike, as only their
    // number matters.
    for (int i = 0; i < 32768; ++i) {
        csv += "1,2\n";
        // The first point goes without a comma, so it takes 5 characters and each later one 6. The
        // column expected below depends on this.
        json += i ? ",[1,2]" : "[1,2]";
    }
    // Closes the text properly, so the number of points is its one fault.
    json += "]}";
    try {
        PointsFromCsv("big.csv", csv);
        FAIL() << "32768 points read";
    } catch (const Exception& error) {
        EXPECT_EQ(error.Message(), "big.csv: line 32769: more than 32767 points");
    }
    try {
        PointsFromJson("big.json", json);
        FAIL() << "32768 points read";
    } catch (const Exception& error) {
        // The opening {"points":[ takes 11 characters, the first point 5 and the next 32766 points
        // 6 each, which makes 32767 points that fit. One more for the comma and one to reach the
        // bracket opening the refused point give column 196614.
        EXPECT_EQ(error.Message(), "big.json: line 1, column " + std::to_string(11 + 5 + 6 * 32766 + 1 + 1) +
                                       ": more than 32767 points");
    }
}

}  // namespace
}  // namespace zeptra
