#pragma once
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/PointStore.h"

namespace zeptra {

// What every reader of other programs' files shares: the coordinate range
// of the point file, the point limit of the store, and the one-line
// messages that name the fault.

constexpr std::int32_t LowestCoordinate = std::numeric_limits<std::int16_t>::min();
constexpr std::int32_t HighestCoordinate = std::numeric_limits<std::int16_t>::max();

// "N is outside -32768..32767", the number shown as it was written (cut
// short when long).
std::string OutsideRangeMessage(std::string_view number);
// "more than 32767 points".
std::string TooManyPointsMessage();
// A piece of the input fit for a one-line message, in double quotes:
// control bytes become "?" and a long piece is cut short.
std::string QuotedPiece(std::string_view text);

// The text without a UTF-8 byte order mark at its start, as spreadsheets
// and some editors write one.
std::string_view WithoutByteOrderMark(std::string_view text);

// "line L, column C" of the byte at offset (both from 1).
std::string LineAndColumn(std::string_view text, std::size_t offset);

// A coordinate that another program wrote as a real number: rounded to
// the nearest integer, halves away from zero. Nothing when the rounded
// value (or an infinity or NaN) is outside the point file's range.
std::optional<std::int16_t> RoundedCoordinate(double value);

// The points a reader has taken so far. It grows with the input instead
// of reserving the whole store up front, so that a refused input costs
// only what it held; the store is made once, at the end.
class PointCollector {
public:
    bool Full() const { return xs_.size() >= static_cast<std::size_t>(PointStore::Capacity); }
    std::size_t Count() const { return xs_.size(); }
    void Append(std::int16_t x, std::int16_t y) {
        xs_.push_back(x);
        ys_.push_back(y);
    }
    PointStore ToStore() const;

private:
    std::vector<std::int16_t> xs_;
    std::vector<std::int16_t> ys_;
};

}  // namespace zeptra
