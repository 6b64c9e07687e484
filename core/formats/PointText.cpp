#include "core/formats/PointText.h"

#include <cstdint>
#include <optional>
#include <string_view>

#include "core/Errors.h"

namespace zeptra {

namespace {

constexpr std::int32_t Lowest = -32768;
constexpr std::int32_t Highest = 32767;

// Names the number as it was written, however long.
std::string RangeMessage(std::string_view number) {
    constexpr std::size_t Longest = 40;
    std::string shown(number.substr(0, Longest));
    if (number.size() > Longest) shown += "...";
    return shown + " is outside -32768..32767";
}

// A piece of the input fit for a one-line message: control bytes become
// "?" and a long piece is cut short.
std::string Quoted(std::string_view text) {
    constexpr std::size_t Longest = 40;
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size() && i < Longest; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        out += (c < 0x20 || c == 0x7F) ? '?' : static_cast<char>(c);
    }
    if (text.size() > Longest) out += "...";
    return out + "\"";
}

// A signed decimal integer as the writers write it: an optional "-", then
// digits. Reads from text[pos]; on success pos is just past the number.
// The value is kept exact up to well beyond the 16-bit range so that an
// out-of-range number can be named.
std::optional<std::int64_t> ReadInteger(std::string_view text, std::size_t& pos) {
    std::size_t at = pos;
    const bool negative = at < text.size() && text[at] == '-';
    if (negative) ++at;
    const std::size_t digitsFrom = at;
    std::int64_t value = 0;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
        // Saturates far above 32767: the number is out of range either way.
        if (value < 1000000000000LL) value = value * 10 + (text[at] - '0');
        ++at;
    }
    if (at == digitsFrom) return std::nullopt;
    pos = at;
    return negative ? -value : value;
}

bool InRange(std::int64_t v) { return v >= Lowest && v <= Highest; }

void AppendPoint(std::string& out, std::int16_t x, std::int16_t y, const char* before, const char* between,
                 const char* after) {
    out += before;
    out += std::to_string(x);
    out += between;
    out += std::to_string(y);
    out += after;
}

// The JSON reader: a cursor over the text that knows its line and column
// for messages.
class JsonReader {
public:
    JsonReader(const std::string& name, std::string_view text) : name_(name), text_(text) {}

    PointStore Read() {
        PointStore store;
        Expect('{');
        ExpectKey();
        Expect(':');
        Expect('[');
        SkipSpace();
        if (Peek() != ']') {
            for (;;) {
                ReadPair(store);
                SkipSpace();
                if (Peek() == ',') {
                    ++pos_;
                    continue;
                }
                if (Peek() == ']') break;
                Fail("expected \",\" or \"]\"");
            }
        }
        ++pos_;  // the "]"
        Expect('}');
        SkipSpace();
        if (pos_ != text_.size()) Fail("expected the end of the text after \"}\"");
        return store;
    }

private:
    int Peek() const { return pos_ < text_.size() ? static_cast<unsigned char>(text_[pos_]) : -1; }

    void SkipSpace() {
        while (pos_ < text_.size() &&
               (text_[pos_] == ' ' || text_[pos_] == '\t' || text_[pos_] == '\n' || text_[pos_] == '\r'))
            ++pos_;
    }

    void Expect(char c) {
        SkipSpace();
        if (Peek() != static_cast<unsigned char>(c)) Fail(std::string("expected \"") + c + "\"");
        ++pos_;
    }

    void ExpectKey() {
        SkipSpace();
        constexpr std::string_view Key = "\"points\"";
        if (text_.substr(pos_, Key.size()) != Key) Fail("expected \"points\"");
        pos_ += Key.size();
    }

    std::int16_t ReadCoordinate() {
        SkipSpace();
        const std::size_t start = pos_;
        const auto value = ReadInteger(text_, pos_);
        if (!value) Fail("expected an integer");
        // JSON writes no leading zeros and has fractions and exponents,
        // none of which is an integer coordinate.
        const std::size_t digits = start + (text_[start] == '-' ? 1 : 0);
        if (text_[digits] == '0' && pos_ - digits > 1) {
            pos_ = start;
            Fail("a number with a leading zero is not JSON");
        }
        if (Peek() == '.' || Peek() == 'e' || Peek() == 'E') {
            pos_ = start;
            Fail("expected an integer");
        }
        if (!InRange(*value)) {
            const std::string_view number = text_.substr(start, pos_ - start);
            pos_ = start;
            Fail(RangeMessage(number));
        }
        return static_cast<std::int16_t>(*value);
    }

    void ReadPair(PointStore& store) {
        SkipSpace();
        if (store.Full()) Fail("more than 32767 points");
        Expect('[');
        const std::int16_t x = ReadCoordinate();
        Expect(',');
        const std::int16_t y = ReadCoordinate();
        Expect(']');
        store.Append(x, y);
    }

    [[noreturn]] void Fail(const std::string& what) const {
        std::size_t line = 1;
        std::size_t column = 1;
        for (std::size_t i = 0; i < pos_ && i < text_.size(); ++i) {
            if (text_[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        // What stands where something else was expected.
        std::string found;
        if (what.rfind("expected", 0) == 0)
            found = pos_ < text_.size() ? ", found " + Quoted(text_.substr(pos_, 1)) : ", found the end of the text";
        throw Exception(name_ + ": line " + std::to_string(line) + ", column " + std::to_string(column) + ": " +
                        what + found);
    }

    const std::string& name_;
    std::string_view text_;
    std::size_t pos_ = 0;
};

}  // namespace

std::string PointsToCsv(const PointStore& store) {
    std::string out = "x,y\n";
    out.reserve(4 + static_cast<std::size_t>(store.Count()) * 13);
    for (std::int32_t i = 0; i < store.Count(); ++i) AppendPoint(out, store.Xs()[i], store.Ys()[i], "", ",", "\n");
    return out;
}

std::string PointsToJson(const PointStore& store) {
    std::string out = "{\"points\":[";
    out.reserve(14 + static_cast<std::size_t>(store.Count()) * 15);
    for (std::int32_t i = 0; i < store.Count(); ++i)
        AppendPoint(out, store.Xs()[i], store.Ys()[i], i == 0 ? "[" : ",[", ",", "]");
    out += "]}\n";
    return out;
}

PointStore PointsFromCsv(const std::string& name, const std::string& text) {
    PointStore store;
    const std::string_view all(text);
    bool headerAllowed = true;
    std::size_t lineNumber = 0;
    std::size_t start = 0;
    while (start < all.size()) {
        std::size_t end = all.find('\n', start);
        if (end == std::string_view::npos) end = all.size();
        std::string_view line = all.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.find_first_not_of(" \t") == std::string_view::npos) continue;  // blank
        const std::string where = name + ": line " + std::to_string(lineNumber) + ": ";
        if (headerAllowed) {
            headerAllowed = false;
            if (line == "x,y") continue;
        }
        std::size_t pos = 0;
        const auto x = ReadInteger(line, pos);
        const std::size_t xEnd = pos;
        const bool comma = x && pos < line.size() && line[pos] == ',';
        if (comma) ++pos;
        const std::size_t yStart = pos;
        const auto y = comma ? ReadInteger(line, pos) : std::nullopt;
        if (!y || pos != line.size()) throw Exception(where + Quoted(line) + " is not two integers x,y");
        if (!InRange(*x)) throw Exception(where + RangeMessage(line.substr(0, xEnd)));
        if (!InRange(*y)) throw Exception(where + RangeMessage(line.substr(yStart)));
        if (store.Full()) throw Exception(where + "more than 32767 points");
        store.Append(static_cast<std::int32_t>(*x), static_cast<std::int32_t>(*y));
    }
    return store;
}

PointStore PointsFromJson(const std::string& name, const std::string& text) {
    return JsonReader(name, text).Read();
}

}  // namespace zeptra
