#include "core/formats/PointText.h"

#include <cstdint>
#include <iterator>
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/formats/FormatError.h"
#include "core/formats/JsonText.h"
#include "core/formats/PointReading.h"

namespace zeptra {

namespace {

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
        // Saturates far beyond the coordinate range: out of range either way.
        if (value < 1000000000000LL) value = value * 10 + (text[at] - '0');
        ++at;
    }
    if (at == digitsFrom) return std::nullopt;
    pos = at;
    return negative ? -value : value;
}

bool InRange(std::int64_t v) { return v >= LowestCoordinate && v <= HighestCoordinate; }

// Walks the text for the JSON library and tells how many bytes it has
// taken, so that a fault found in a value can be placed by line and column.
class CountingIterator {
public:
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    CountingIterator(const char* at, const char* begin, std::size_t* taken) : at_(at), begin_(begin), taken_(taken) {}
    reference operator*() const { return *at_; }
    CountingIterator& operator++() {
        ++at_;
        *taken_ = static_cast<std::size_t>(at_ - begin_);
        return *this;
    }
    CountingIterator operator++(int) {
        CountingIterator before = *this;
        ++*this;
        return before;
    }
    bool operator==(const CountingIterator& other) const { return at_ == other.at_; }
    bool operator!=(const CountingIterator& other) const { return at_ != other.at_; }

private:
    const char* at_;
    const char* begin_;
    std::size_t* taken_;
};

// {"points":[[x,y],...]} anywhere in the top object, every other key and
// its value passed over. Events come from the JSON library; the handler
// keeps where it is in that shape and names the first thing that does not
// fit it.
class JsonPointReader : public nlohmann::json_sax<nlohmann::json> {
public:
    JsonPointReader(const std::string& name, std::string_view text) : name_(name), text_(text) {}

    std::size_t taken = 0;  // bytes the library has read

    PointStore Take() const { return points_.ToStore(); }
    // The first fault, once the library has stopped at it.
    const std::optional<FormatError>& Fault() const { return fault_; }

    bool null() override { return Scalar("null", taken - 4); }
    bool boolean(bool value) override { return Scalar(value ? "true" : "false", taken - (value ? 4 : 5)); }
    bool number_integer(number_integer_t value) override { return Integer(value, std::to_string(value)); }
    bool number_unsigned(number_unsigned_t value) override {
        // Far beyond the coordinate range either way.
        return Integer(value > 1000000000000ULL ? 1000000000000LL : static_cast<std::int64_t>(value),
                       std::to_string(value));
    }
    bool number_float(number_float_t, const string_t& written) override {
        const std::size_t at = NumberStart(written);
        if (skipping_ || at_ != At::Pair) return Scalar(QuotedPiece(written), at);
        if (count_ == 2) return Fail(at, "expected \"]\", found " + QuotedPiece(written));
        // An integer too long for the library's integers still is one.
        if (written.find_first_of(".eE") == std::string::npos) return Fail(at, OutsideRangeMessage(written));
        return Fail(at, QuotedPiece(written) + " is not an integer");
    }
    bool string(string_t&) override { return Scalar("a string", StringStart(taken - 1)); }
    bool binary(binary_t&) override { return true; }
    bool key(string_t& key) override {
        if (skipping_) return true;
        if (key != "points") {
            skipping_ = true;
            skipDepth_ = 0;
            return true;
        }
        if (seenPoints_) return Fail(StringStart(taken - 1), "\"points\" appears twice");
        seenPoints_ = true;
        at_ = At::PointsValue;
        return true;
    }
    bool start_object(std::size_t) override { return Open('{'); }
    bool start_array(std::size_t) override { return Open('['); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }
    bool parse_error(std::size_t position, const std::string& token,
                     const nlohmann::detail::exception& error) override {
        if (error.id == 406) return Fail(NumberStart(token), OutsideRangeMessage(token));  // beyond a double
        return Fail(position > 0 ? position - 1 : 0, JsonFaultWords(error.what()));
    }

private:
    enum class At { Top, TopObject, PointsValue, Points, Pair, End };

    // Where the number just read starts: the library has read it and, unless
    // the text ended, one byte past it.
    std::size_t NumberStart(const std::string& written) const {
        const std::size_t n = written.size();
        if (taken >= n + 1 && text_.substr(taken - 1 - n, n) == written) return taken - 1 - n;
        return taken >= n ? taken - n : 0;
    }
    // Where the string whose closing quote is at close starts.
    std::size_t StringStart(std::size_t close) const {
        for (std::size_t i = close; i-- > 0;) {
            if (text_[i] != '"') continue;
            std::size_t backslashes = 0;
            while (backslashes < i && text_[i - 1 - backslashes] == '\\') ++backslashes;
            if (backslashes % 2 == 0) return i;
        }
        return 0;
    }

    bool Integer(std::int64_t value, const std::string& written) {
        const std::size_t at = NumberStart(written);
        if (skipping_ || at_ != At::Pair) return Scalar(QuotedPiece(written), at);
        if (count_ == 2) return Fail(at, "expected \"]\", found " + QuotedPiece(written));
        if (!InRange(value)) return Fail(at, OutsideRangeMessage(written));
        pair_[count_++] = static_cast<std::int16_t>(value);
        return true;
    }

    // A value that is no container, found is how the message shows it.
    bool Scalar(const std::string& found, std::size_t at) {
        if (skipping_) {
            if (skipDepth_ == 0) skipping_ = false;
            return true;
        }
        switch (at_) {
            case At::Top: return Fail(at, "expected \"{\", found " + found);
            case At::PointsValue:
            case At::Points: return Fail(at, "expected \"[\", found " + found);
            default: return Fail(at, "expected an integer, found " + found);
        }
    }

    bool Open(char bracket) {
        const std::size_t at = taken - 1;
        if (skipping_) {
            ++skipDepth_;
            return true;
        }
        const std::string found = std::string("\"") + bracket + "\"";
        switch (at_) {
            case At::Top:
                if (bracket != '{') return Fail(at, "expected \"{\", found " + found);
                at_ = At::TopObject;
                return true;
            case At::PointsValue:
                if (bracket != '[') return Fail(at, "expected \"[\", found " + found);
                at_ = At::Points;
                return true;
            case At::Points:
                if (bracket != '[') return Fail(at, "expected \"[\", found " + found);
                if (points_.Full()) return Fail(at, TooManyPointsMessage());
                at_ = At::Pair;
                count_ = 0;
                return true;
            default: return Fail(at, "expected an integer, found " + found);
        }
    }

    bool Close() {
        const std::size_t at = taken - 1;
        if (skipping_) {
            if (--skipDepth_ == 0) skipping_ = false;
            return true;
        }
        switch (at_) {
            case At::TopObject:
                at_ = At::End;
                if (!seenPoints_) return Fail(at, "the object has no \"points\"");
                return true;
            case At::Points: at_ = At::TopObject; return true;
            case At::Pair:
                if (count_ < 2) return Fail(at, "expected \",\", found \"]\"");
                points_.Append(pair_[0], pair_[1]);
                at_ = At::Points;
                return true;
            default: return true;
        }
    }

    // The library is stopped by the answer false and throws nothing itself:
    // the fault is kept and thrown once it has returned.
    bool Fail(std::size_t at, const std::string& what) {
        if (!fault_) fault_.emplace(name_, LineAndColumn(text_, at), what);
        return false;
    }

    const std::string& name_;
    std::string_view text_;
    At at_ = At::Top;
    bool skipping_ = false;
    int skipDepth_ = 0;
    bool seenPoints_ = false;
    int count_ = 0;
    std::int16_t pair_[2] = {0, 0};
    PointCollector points_;
    std::optional<FormatError> fault_;
};

}  // namespace

std::string PointsToCsv(const PointStore& store) {
    std::string out = "x,y\n";
    out.reserve(4 + static_cast<std::size_t>(store.Count()) * 13);
    for (std::int32_t i = 0; i < store.Count(); ++i) {
        out += std::to_string(store.Xs()[i]);
        out += ',';
        out += std::to_string(store.Ys()[i]);
        out += '\n';
    }
    return out;
}

std::string PointsToJson(const PointStore& store) {
    nlohmann::json points = nlohmann::json::array();
    for (std::int32_t i = 0; i < store.Count(); ++i) points.push_back({store.Xs()[i], store.Ys()[i]});
    return nlohmann::json{{"points", std::move(points)}}.dump() + "\n";
}

namespace {

// Far longer than any line that holds a point ("-32768,-32768" and a CR),
// and short enough that an endless line costs nothing.
constexpr std::size_t LongestCsvLine = 4096;

}  // namespace

CsvPointReader::CsvPointReader(std::string name)
    : name_(std::move(name)), points_(std::make_unique<PointCollector>()) {}

CsvPointReader::~CsvPointReader() = default;

void CsvPointReader::Fail(std::size_t line, const std::string& what) const {
    throw FormatError(name_, "line " + std::to_string(line), what);
}

void CsvPointReader::Line(std::string_view line) {
    ++lineNumber_;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.find_first_not_of(" \t") == std::string_view::npos) return;  // blank
    if (headerAllowed_) {
        headerAllowed_ = false;
        if (line == "x,y") return;
    }
    std::size_t pos = 0;
    const auto x = ReadInteger(line, pos);
    const std::size_t xEnd = pos;
    const bool comma = x && pos < line.size() && line[pos] == ',';
    if (comma) ++pos;
    const std::size_t yStart = pos;
    const auto y = comma ? ReadInteger(line, pos) : std::nullopt;
    if (!y || pos != line.size()) Fail(lineNumber_, QuotedPiece(line) + " is not two integers x,y");
    if (!InRange(*x)) Fail(lineNumber_, OutsideRangeMessage(line.substr(0, xEnd)));
    if (!InRange(*y)) Fail(lineNumber_, OutsideRangeMessage(line.substr(yStart)));
    if (points_->Full()) Fail(lineNumber_, TooManyPointsMessage());
    points_->Append(static_cast<std::int16_t>(*x), static_cast<std::int16_t>(*y));
}

// Blanks only, but for a CR at the very end, which may yet be the CR of a
// CR LF line end.
bool BlankSoFar(const std::string& line) {
    const std::size_t end = !line.empty() && line.back() == '\r' ? line.size() - 1 : line.size();
    const std::size_t first = line.find_first_not_of(" \t");
    return first == std::string::npos || first >= end;
}

void CsvPointReader::Take(std::string_view piece) {
    while (!piece.empty()) {
        const std::size_t end = piece.find('\n');
        const std::string_view part = piece.substr(0, end);
        pending_.append(part);
        lineLength_ += part.size();
        if (atStart_ && pending_.size() >= 3) {
            const std::size_t before = pending_.size();
            pending_ = std::string(WithoutByteOrderMark(pending_));
            lineLength_ -= before - pending_.size();
            atStart_ = false;
        }
        if (lineLength_ > LongestCsvLine) {
            // Blanks alone make a blank line however many there are, and one
            // stands for them all; anything else this long is no point. The
            // same whether the line came whole or in pieces.
            if (!BlankSoFar(pending_))
                Fail(lineNumber_ + 1, "longer than " + std::to_string(LongestCsvLine) + " bytes, which no point needs");
            pending_ = pending_.back() == '\r' ? " \r" : " ";
        }
        if (end == std::string_view::npos) return;
        atStart_ = false;
        Line(pending_);
        pending_.clear();
        lineLength_ = 0;
        piece.remove_prefix(end + 1);
    }
}

PointStore CsvPointReader::Finish() {
    if (!pending_.empty()) Line(pending_);
    pending_.clear();
    return points_->ToStore();
}

PointStore PointsFromCsv(const std::string& name, const std::string& text) {
    CsvPointReader reader(name);
    reader.Take(text);
    return reader.Finish();
}

PointStore PointsFromJson(const std::string& name, const std::string& text) {
    const std::string_view body = WithoutByteOrderMark(text);
    JsonPointReader handler(name, body);
    const CountingIterator first(body.data(), body.data(), &handler.taken);
    const CountingIterator last(body.data() + body.size(), body.data(), &handler.taken);
    if (!nlohmann::json::sax_parse(first, last, &handler)) {
        // Every stop goes through Fail; the fallback only keeps an empty
        // optional from being read.
        if (handler.Fault()) throw *handler.Fault();
        throw FormatError(name, "", "not a JSON text");
    }
    return handler.Take();
}

}  // namespace zeptra
