/*
 * Turns input fragments, byte offsets and real numbers into the bounded messages, places and
 * 16-bit coordinates that the format readers share, and builds the finished store from collected
 * points.
 */
#include "core/formats/PointReading.h"

#include <cmath>

namespace zeptra {

namespace {

constexpr std::size_t LongestPiece = 40;

}  // namespace

std::string OutsideRangeMessage(std::string_view number) {
    // Cut before it is copied, so a huge number costs no more than 40 bytes.
    std::string shown(number.substr(0, LongestPiece));
    if (number.size() > LongestPiece) shown += "...";
    return shown + " is outside " + std::to_string(LowestCoordinate) + ".." + std::to_string(HighestCoordinate);
}

std::string TooManyPointsMessage() { return "more than " + std::to_string(PointStore::Capacity) + " points"; }

std::string QuotedPiece(std::string_view text) {
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size() && i < LongestPiece; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        out += (c < 0x20 || c == 0x7F) ? '?' : static_cast<char>(c);
    }
    if (text.size() > LongestPiece) out += "...";
    return out + "\"";
}

std::string_view WithoutByteOrderMark(std::string_view text) {
    constexpr std::string_view Mark = "\xEF\xBB\xBF";
    if (text.substr(0, Mark.size()) == Mark) text.remove_prefix(Mark.size());
    return text;
}

std::string LineAndColumn(std::string_view text, std::size_t offset) {
    std::size_t line = 1;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(offset - lineStart + 1);
}

std::optional<std::int16_t> RoundedCoordinate(double value) {
    // std::round takes halves away from zero; NaN fails both comparisons.
    const double rounded = std::round(value);
    // Must precede the cast, which is undefined for a value that does not fit: 32767.4 rounds to
    // 32767 and passes, 32767.5 to 32768 and is refused.
    if (!(rounded >= LowestCoordinate && rounded <= HighestCoordinate)) return std::nullopt;
    return static_cast<std::int16_t>(rounded);
}

// Leaves the collector unchanged; readers test Full before they append.
PointStore PointCollector::ToStore() const {
    PointStore store;
    for (std::size_t i = 0; i < xs_.size(); ++i) store.Append(xs_[i], ys_[i]);
    return store;
}

}  // namespace zeptra
