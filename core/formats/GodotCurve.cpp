/*
 * Reads a Curve2D text resource into its points, nodes and count of handles, and writes a curve
 * out as one. Reading is a single descent through the text: Read walks the sections, ReadData
 * finds the point list and ReadPoints hands six numbers at a time to Keep, while SkipValue steps
 * over other values. They share one position, which Next advances and Peek puts back, so a method
 * must leave it just past what it has read. A fault throws, so a caller gets a whole curve or
 * none.
 */
#include "core/formats/GodotCurve.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>

#include "core/formats/CurveDecimals.h"
#include "core/formats/FormatError.h"
#include "core/formats/PointReading.h"

namespace zeptra {

namespace {

// The tokens of Godot's text resources: brackets, punctuation, strings,
// numbers and bare words (property names, constructors, true, inf...).
struct Token {
    enum class Kind { End, Punct, String, Number, Word };
    Kind kind = Kind::End;
    // A view into the reader's text, so it stays valid after later tokens are read. Escapes in a
    // string are left as written.
    std::string_view text;  // a string without its quotes
    // Where messages point: the token's first byte, which for a string is its opening quote or the
    // & or ^ before it.
    std::size_t offset = 0;

    bool Is(char c) const { return kind == Kind::Punct && text.size() == 1 && text[0] == c; }
};

bool IsWordStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
// Slash and dot belong to a word, so a property path such as a/b.c is one token.
bool IsWordChar(char c) { return IsWordStart(c) || (c >= '0' && c <= '9') || c == '/' || c == '.'; }
// Deliberately loose: 1-2 becomes one token here, and NumberOf refuses it. Next tests for a word
// first, so e5 is a word and 1e5 a number.
bool IsNumberChar(char c) { return (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E'; }

class GodotCurveReader {
public:
    GodotCurveReader(const std::string& name, std::string_view text) : name_(name), text_(text) {}

    GodotCurveContents Read() {
        // Peeked before ReadTag consumes it, to keep the place of the opening bracket for the two
        // faults below.
        const Token open = Peek();
        std::string_view type;
        const std::string_view tag = ReadTag(&type);
        if (tag != "gd_resource")
            Fail(open.offset, "expected a text resource \"[gd_resource type=...]\", found " + Shown(open, tag));
        if (type != "Curve2D") Fail(open.offset, "the resource is of type " + QuotedPiece(type) + ", not \"Curve2D\"");
        std::string_view section;
        bool resourceSeen = false, dataSeen = false;
        for (;;) {
            const Token t = Peek();
            if (t.kind == Token::Kind::End) break;
            if (t.Is('[')) {
                // A "[" seen here opens a section, because an array value is consumed whole
                // together with its property.
                section = ReadTag(nullptr);
                // Godot refuses a second one; taking both would join two curves.
                if (section == "resource" && resourceSeen)
                    Fail(t.offset, "a second \"[resource]\" section: a resource file holds one resource");
                resourceSeen = resourceSeen || section == "resource";
                continue;
            }
            if (t.kind != Token::Kind::Word && t.kind != Token::Kind::String)
                Fail(t.offset, "expected a property or a \"[section]\", found " + Shown(t));
            // Takes the name that was only peeked at; t still holds it for the test and the
            // messages below.
            Next();
            Expect('=');
            // A _data in another section is skipped like any property. A resource without _data
            // passes and gives an empty curve.
            if (section == "resource" && t.text == "_data") {
                if (dataSeen) Fail(t.offset, "_data appears twice");
                dataSeen = true;
                ReadData();
            } else
                SkipValue(Next(), 0);
        }
        contents_.Points = points_.ToStore();
        // A member is not moved by a plain return, hence the explicit move. It empties the
        // reader's contents, so Read is good for one call.
        return std::move(contents_);
    }

private:
    // "[name key=value ...]"; the value of type= when asked for.
    std::string_view ReadTag(std::string_view* type) {
        Expect('[');
        const Token name = Next();
        if (name.kind != Token::Kind::Word) Fail(name.offset, "expected a section name, found " + Shown(name));
        for (;;) {
            const Token t = Next();
            if (t.Is(']')) return name.text;
            if (t.kind != Token::Kind::Word) Fail(t.offset, "expected key=value or \"]\", found " + Shown(t));
            Expect('=');
            const Token value = Next();
            // Only a string counts as the type. Without one the caller's view stays empty and is
            // reported as \"\".
            if (type && t.text == "type" && value.kind == Token::Kind::String) *type = value.text;
            // Runs for the type too: value is just the first token, and a constructor's arguments
            // or an array may still follow it.
            SkipValue(value, 0);
        }
    }

    // _data = { "points": PoolVector2Array( in, out, position, ... ), ... }
    void ReadData() {
        const Token open = Peek();
        Expect('{');
        bool seen = false;
        // Each key arrives with its first token already read; the callback must consume the rest
        // of the key, the colon and the value, since Items next expects a comma or the brace.
        Items('}', [&](const Token& key) {
            if (key.kind == Token::Kind::String && key.text == "points") {
                if (seen) Fail(key.offset, "\"points\" appears twice");
                seen = true;
                Expect(':');
                ReadPoints();
            } else {
                SkipValue(key, 0);
                Expect(':');
                SkipValue(Next(), 0);
            }
        });
        // Godot's Curve2D takes no _data without its points (an error, and
        // the curve stays as it was): not an empty path.
        if (!seen) Fail(open.offset, "_data has no \"points\"");
    }

    void ReadPoints() {
        const Token array = Next();
        if (array.kind != Token::Kind::Word ||
            (array.text != "PoolVector2Array" && array.text != "PackedVector2Array" && array.text != "Vector2Array"))
            Fail(array.offset, "expected PoolVector2Array or PackedVector2Array, found " + Shown(array));
        Expect('(');
        std::size_t count = 0;
        double numbers[6] = {};
        // An empty list is a valid curve of no points; ReadData has already noted that "points"
        // was there.
        if (Peek().Is(')')) {
            Next();
            return;
        }
        // One number and its separator per round. Unlike Items, this takes no comma before the
        // closing bracket: NumberOf would be handed the ")" and refuse it.
        for (;;) {
            const Token t = Next();
            const double value = NumberOf(t);
            const std::size_t role = count % 6;  // in.x, in.y, out.x, out.y, position.x, position.y
            // Tested at position.x, before Keep could append a point too many, so the message
            // points at the position of the first point that does not fit.
            if (role == 4 && points_.Full()) Fail(t.offset, TooManyPointsMessage());
            // Only positions must fit the point file. Handles are kept as real numbers and may be
            // of any size, even infinite.
            if (role >= 4 && !RoundedCoordinate(value)) Fail(t.offset, OutsideRangeMessage(t.text));
            numbers[role] = value;
            if (role == 5) Keep(numbers);
            ++count;
            const Token after = Next();
            if (after.Is(')')) {
                // Seven numbers leave 7 % 6 = 1, a point begun but not finished; twelve leave 0
                // and make two points.
                if (count % 6 != 0)
                    Fail(after.offset, std::to_string(count) +
                                           " numbers are no whole points: a Curve2D keeps 6 a point"
                                           " (in, out, position)");
                return;
            }
            if (!after.Is(',')) Fail(after.offset, "expected \",\" or \")\", found " + Shown(after));
        }
    }

    // Requires that ReadPoints has checked n[4] and n[5]: the rounded values are dereferenced
    // without a test. The node puts the position first, although the text has it last.
    void Keep(const double (&n)[6]) {
        points_.Append(*RoundedCoordinate(n[4]), *RoundedCoordinate(n[5]));
        contents_.Nodes.push_back({n[4], n[5], n[0], n[1], n[2], n[3]});
        // A handle counts once if either of its parts is not zero: in (0, 0) with out (5, 0) adds
        // 1.
        contents_.Handles += (n[0] != 0 || n[1] != 0) + (n[2] != 0 || n[3] != 0);
    }

    double NumberOf(const Token& t) {
        if (t.kind == Token::Kind::Word) {
            if (t.text == "inf") return std::numeric_limits<double>::infinity();
            if (t.text == "inf_neg") return -std::numeric_limits<double>::infinity();
            if (t.text == "nan") return std::numeric_limits<double>::quiet_NaN();
        }
        if (t.kind != Token::Kind::Number) Fail(t.offset, "expected a number, found " + Shown(t));
        std::string_view digits = t.text;
        // std::from_chars accepts a leading minus but no plus.
        if (!digits.empty() && digits[0] == '+') digits.remove_prefix(1);
        double value = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        if (error == std::errc::result_out_of_range) return std::numeric_limits<double>::infinity();
        // Parsing must reach the end of the token: for 1-2 it stops after the 1, and the token is
        // refused.
        if (error != std::errc() || end != digits.data() + digits.size())
            Fail(t.offset, QuotedPiece(t.text) + " is not a number");
        return value;
    }

    // Any value: a number, a string, a word with or without a constructor's
    // arguments, an array, a dictionary. Nesting is bounded so that no input
    // can exhaust the stack.
    void SkipValue(const Token& t, int depth) {
        constexpr int Deepest = 64;
        if (depth > Deepest) Fail(t.offset, "values nested more than " + std::to_string(Deepest) + " deep");
        switch (t.kind) {
            case Token::Kind::Number:
            case Token::Kind::String: return;
            case Token::Kind::Word:
                // Both tests can apply to one word: Array[int]([1, 2]) has its element type
                // skipped here and its arguments below. Peek leaves a following comma or bracket
                // to the caller.
                if (Peek().Is('[')) {  // a typed array: Array[int]([1, 2])
                    Next();
                    SkipValue(Next(), depth + 1);
                    Expect(']');
                }
                if (Peek().Is('(')) {
                    Next();
                    SkipList(')', depth + 1);
                }
                return;
            default: break;
        }
        if (t.Is('[')) return SkipList(']', depth + 1);
        if (t.Is('{')) {
            return Items('}', [&](const Token& key) {
                SkipValue(key, depth + 1);
                Expect(':');
                SkipValue(Next(), depth + 1);
            });
        }
        Fail(t.offset, "expected a value, found " + Shown(t));
    }

    void SkipList(char close, int depth) {
        Items(close, [&](const Token& item) { SkipValue(item, depth); });
    }

    // The items of a list or a dictionary up to close, its opening bracket
    // read: none, or each one handed to item with its first token, a comma
    // between them and one allowed after the last.
    template <typename Item>
    void Items(char close, const Item& item) {
        // Looking for the closing bracket before each item covers both the empty list and the
        // comma after the last one, as in [1, 2,]. An unclosed list ends in a fault, since the End
        // token is neither an item nor a separator.
        for (;;) {
            if (Peek().Is(close)) {
                Next();
                return;
            }
            item(Next());
            const Token after = Next();
            if (after.Is(close)) return;
            if (!after.Is(','))
                Fail(after.offset, std::string("expected \",\" or \"") + close + "\", found " + Shown(after));
        }
    }

    void Expect(char c) {
        const Token t = Next();
        if (!t.Is(c)) Fail(t.offset, std::string("expected \"") + c + "\", found " + Shown(t));
    }

    // Reads a token and rewinds, so it can fail just as Next does.
    Token Peek() {
        const std::size_t at = pos_;
        const Token t = Next();
        pos_ = at;
        return t;
    }

    Token Next() {
        for (;;) {
            while (pos_ < text_.size() &&
                   (text_[pos_] == ' ' || text_[pos_] == '\t' || text_[pos_] == '\n' || text_[pos_] == '\r'))
                ++pos_;
            if (pos_ < text_.size() && text_[pos_] == ';') {  // a comment to the end of the line
                while (pos_ < text_.size() && text_[pos_] != '\n') ++pos_;
                continue;
            }
            break;
        }
        Token t;
        t.offset = pos_;
        // At the end of the text this returns End without moving, however often it is called.
        if (pos_ >= text_.size()) return t;
        const char c = text_[pos_];
        if ((c == '&' || c == '^') && pos_ + 1 < text_.size() && text_[pos_ + 1] == '"')
            ++pos_;  // StringName, NodePath
        // Looks at the text again rather than at c, which still holds the & or ^ just stepped
        // over.
        if (text_[pos_] == '"') {
            const std::size_t start = ++pos_;
            while (pos_ < text_.size() && text_[pos_] != '"') pos_ += text_[pos_] == '\\' ? 2 : 1;
            // A backslash skips two bytes, so an escaped quote does not end the string. One at the
            // very end carries the position past the size, which this test covers as well.
            if (pos_ >= text_.size()) Fail(t.offset, "a string that does not end");
            t.kind = Token::Kind::String;
            t.text = text_.substr(start, pos_ - start);
            ++pos_;
            return t;
        }
        const std::size_t start = pos_;
        if (IsWordStart(c)) {
            while (pos_ < text_.size() && IsWordChar(text_[pos_])) ++pos_;
            t.kind = Token::Kind::Word;
        } else if (IsNumberChar(c)) {
            while (pos_ < text_.size() && IsNumberChar(text_[pos_])) ++pos_;
            t.kind = Token::Kind::Number;
        } else if (std::string_view("[]{}():,=").find(c) != std::string_view::npos) {
            ++pos_;
            t.kind = Token::Kind::Punct;
        } else {
            Fail(t.offset, "unexpected " + QuotedPiece(text_.substr(pos_, 1)));
        }
        t.text = text_.substr(start, pos_ - start);
        return t;
    }

    // With word given, an opening bracket is shown together with its section name, such as
    // "[gd_scene".
    static std::string Shown(const Token& t, std::string_view word = {}) {
        switch (t.kind) {
            case Token::Kind::End: return "the end of the text";
            case Token::Kind::String: return "a string";
            default: return QuotedPiece(t.Is('[') && !word.empty() ? "[" + std::string(word) : std::string(t.text));
        }
    }

    // Finds line and column by counting from the start of the text, a cost paid only on a fault.
    // Being noreturn, it lets callers go on without a return of their own.
    [[noreturn]] void Fail(std::size_t offset, const std::string& what) const {
        throw FormatError(name_, LineAndColumn(text_, offset), what);
    }

    // A reference, like the view below it: the caller's name and text must outlive the reader.
    const std::string& name_;
    std::string_view text_;
    std::size_t pos_ = 0;
    PointCollector points_;
    GodotCurveContents contents_;
};

}  // namespace

std::string CurveToGodot(const CurvePath& curve, GodotFormat format) {
    // Each point is its in handle, its out handle and its position, as
    // Godot's own Curve2D saves them; the layout and spacing are each
    // version's own.
    const bool four = format == GodotFormat::Godot4;
    std::string out = four ? "[gd_resource type=\"Curve2D\" format=3]\n\n[resource]\n_data = {\n\"points\": "
                             "PackedVector2Array("
                           : "[gd_resource type=\"Curve2D\" format=2]\n\n[resource]\n_data = {\n\"points\": "
                             "PoolVector2Array( ";
    out.reserve(out.size() + curve.Nodes.size() * 30 + 40);
    const auto number = [&](std::int64_t value) { out += CurveDecimal(value, curve.Scale); };
    // Spans the whole list, not one node: commas also separate the last number of a node from the
    // first of the next.
    bool first = true;
    for (const CurveNode& node : curve.Nodes) {
        for (const std::int64_t value : {node.InX, node.InY, node.OutX, node.OutY, node.X, node.Y}) {
            if (!first) out += ", ";
            first = false;
            number(value);
        }
    }
    // The conditional covers the whole sum, so point_count is written for Godot 4 alone.
    out += four ? ")\n}\npoint_count = " + std::to_string(curve.Nodes.size()) + "\n" : " )\n}\n";
    return out;
}

std::string PointsToGodotCurve(const PointStore& store) {
    return CurveToGodot(PolylineCurve(store), GodotFormat::Godot3);
}

PointStore PointsFromGodotCurve(const std::string& name, const std::string& text) {
    return CurveFromGodot(name, text).Points;
}

GodotCurveContents CurveFromGodot(const std::string& name, const std::string& text) {
    // Places are counted from after the byte order mark, so the first visible character is column
    // 1. The reader lives for this one expression, and the name and text outlast it.
    return GodotCurveReader(name, WithoutByteOrderMark(text)).Read();
}

}  // namespace zeptra
