#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "core/base/PointStore.h"

namespace zeptra {

// The text forms of the point file, for other tools.
//
// CSV: the line "x,y", then one "x,y" line per point, LF line ends.
std::string PointsToCsv(const PointStore& store);
// JSON: {"points":[[x,y],...]} and a final LF.
std::string PointsToJson(const PointStore& store);

// Read what the two writers write, and what spreadsheets and other tools
// make of it. Both: a UTF-8 byte order mark at the start is skipped. CSV:
// the "x,y" line is optional, CR LF line ends are accepted and blank lines
// ignored. JSON: any JSON text whose top object holds "points" (other keys
// and their values are passed over); each point an array of two integers.
// Any other text, a coordinate outside the point file's range or more
// points than the store holds throws FormatError (FormatError.h) placed at
// the line (CSV) or the line and column (JSON) of the fault.
PointStore PointsFromCsv(const std::string& name, const std::string& text);
PointStore PointsFromJson(const std::string& name, const std::string& text);

// PointsFromCsv for text that arrives in pieces (a pipe, a large file): each
// line is read as soon as it is whole, so a bad line is refused when it
// arrives, and what is held is the points so far and one line, however
// long the input. A line of more than 4096 bytes (but for blanks) is
// refused as soon as it is that long.
class PointCollector;

class CsvPointReader {
public:
    explicit CsvPointReader(std::string name);
    ~CsvPointReader();
    CsvPointReader(const CsvPointReader&) = delete;
    CsvPointReader& operator=(const CsvPointReader&) = delete;
    // The next bytes of the text. Throws FormatError at the first bad line.
    void Take(std::string_view piece);
    // The points, after the last piece. Throws FormatError for a bad last line.
    PointStore Finish();

private:
    void Line(std::string_view line);
    [[noreturn]] void Fail(std::size_t line, const std::string& what) const;

    std::string name_;
    std::unique_ptr<PointCollector> points_;
    std::string pending_;         // the line so far (a long run of blanks as one)
    std::size_t lineLength_ = 0;  // the line's length so far
    bool atStart_ = true;         // a byte order mark may come
    bool headerAllowed_ = true;
    std::size_t lineNumber_ = 0;
};

}  // namespace zeptra
