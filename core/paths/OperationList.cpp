/*
 * Turns command-line words into Operation records. One table says which names exist and which take
 * a value, and both the parser and the query functions read it, so they cannot disagree.
 * ParseOperationList looks a word up, takes its value from behind the "=" or from the next word,
 * and has ReadValue fill the fields that belong to the kind. The first bad word throws, so a
 * caller gets the complete list or none.
 */
#include "core/paths/OperationList.h"

#include <string_view>

#include "core/paths/ArgumentNumbers.h"
#include "core/paths/PathErrors.h"

namespace zeptra {

namespace {

struct OperationName {
    std::string_view Name;
    OperationKind Kind;
    bool TakesValue;
};

// The row order is the order OperationNames returns. A new row with a value also needs a case in
// ReadValue, whose default accepts any text without storing it.
constexpr OperationName Names[] = {
    {"--reverse", OperationKind::Reverse, false},
    {"--slice", OperationKind::Slice, true},
    {"--every", OperationKind::Every, true},
    {"--shift", OperationKind::Shift, true},
    {"--drop-repeats", OperationKind::DropRepeats, false},
    {"--simplify", OperationKind::Simplify, true},
    {"--resample", OperationKind::Resample, true},
    {"--smooth", OperationKind::Smooth, true},
    {"--close", OperationKind::Close, false},
    {"--clip", OperationKind::Clip, false},
};

// Matches the whole name before the first "=", so "--slice=1:2" finds "--slice" but "--sli" finds
// nothing. The result points into the static table and stays valid.
const OperationName* Find(std::string_view word) {
    const std::string_view name = word.substr(0, word.find('='));
    for (const OperationName& entry : Names)
        if (entry.Name == name) return &entry;
    return nullptr;
}

// A word fit for a one-line message: control bytes become "?" and a long
// word is cut short.
std::string Shown(std::string_view text) {
    constexpr std::size_t Longest = 40;
    std::string out;
    for (std::size_t i = 0; i < text.size() && i < Longest; ++i) {
        // Unsigned, because bytes from 0x80 up would be negative in a signed char and turn into
        // "?"; this way UTF-8 text passes through.
        const auto c = static_cast<unsigned char>(text[i]);
        out += c < 0x20 || c == 0x7f ? '?' : static_cast<char>(c);
    }
    if (text.size() > Longest) out += "...";
    return out;
}

[[noreturn]] void Refuse(std::string_view name, const char* expected, std::string_view value) {
    throw PathArgumentError(std::string(name) + " takes " + expected + ", not '" + Shown(value) + "'");
}

void ReadValue(Operation& op, std::string_view name, std::string_view value) {
    switch (op.Kind) {
        // An empty half leaves its optional unset, which is how an open end is told from a written
        // 0: "10:" sets From to 10 and leaves To empty, and ":" leaves both empty.
        case OperationKind::Slice: {
            const char* expected = "FROM:TO, two integers either of which may be left out (such as 10:-5 or -20:)";
            const std::size_t colon = value.find(':');
            if (colon == std::string_view::npos) Refuse(name, expected, value);
            const std::string_view from = value.substr(0, colon);
            const std::string_view to = value.substr(colon + 1);
            if (!from.empty()) {
                op.From = ParseWholeNumber(from, true);
                if (!op.From) Refuse(name, expected, value);
            }
            if (!to.empty()) {
                op.To = ParseWholeNumber(to, true);
                if (!op.To) Refuse(name, expected, value);
            }
            return;
        }
        case OperationKind::Every:
        case OperationKind::Smooth: {
            const std::optional<std::int64_t> n = ParseWholeNumber(value, false);
            if (!n || *n < 1) Refuse(name, "a whole number N of 1 or more", value);
            op.N = *n;
            return;
        }
        case OperationKind::Shift: {
            const char* expected = "DX,DY, two integers (such as 5,-3)";
            const std::size_t comma = value.find(',');
            if (comma == std::string_view::npos) Refuse(name, expected, value);
            const std::optional<std::int64_t> dx = ParseWholeNumber(value.substr(0, comma), true);
            const std::optional<std::int64_t> dy = ParseWholeNumber(value.substr(comma + 1), true);
            if (!dx || !dy) Refuse(name, expected, value);
            op.Dx = *dx;
            op.Dy = *dy;
            return;
        }
        case OperationKind::Simplify: {
            const std::optional<Decimal> eps = ParseDecimal(value);
            if (!eps) Refuse(name, "a tolerance EPS of 0 or more pixels, written with a dot (such as 1.5)", value);
            op.Distance = *eps;
            return;
        }
        case OperationKind::Resample: {
            const std::optional<Decimal> step = ParseDecimal(value);
            // Unlike the tolerance above, zero is refused here.
            if (!step || step->IsZero()) Refuse(name, "a STEP above 0 pixels, written with a dot (such as 2.5)", value);
            op.Distance = *step;
            return;
        }
        default: return;
    }
}

}  // namespace

bool IsOperationName(const std::string& argument) { return Find(argument) != nullptr; }

std::vector<std::string> OperationNames() {
    std::vector<std::string> names;
    for (const OperationName& entry : Names) names.emplace_back(entry.Name);
    return names;
}

// Tells a caller whether to skip the following word too: true for "--shift", false for
// "--shift=5,-3", which carries its value, and false for an unknown word.
bool OperationTakesValue(const std::string& argument) {
    const OperationName* entry = Find(argument);
    return entry && entry->TakesValue && argument.find('=') == std::string::npos;
}

std::vector<Operation> ParseOperationList(const std::vector<std::string>& arguments) {
    std::vector<Operation> operations;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view word = arguments[i];
        const OperationName* entry = Find(word);
        if (!entry) throw PathArgumentError("unknown operation '" + Shown(word) + "'");
        Operation op;
        op.Kind = entry->Kind;
        const std::size_t equals = word.find('=');
        if (!entry->TakesValue) {
            // Tests for the sign itself, so "--reverse=" with nothing behind it is refused as
            // well.
            if (equals != std::string_view::npos) throw PathArgumentError(std::string(entry->Name) + " takes no value");
            op.Text = entry->Name;
        } else {
            std::string_view value;
            if (equals != std::string_view::npos) {
                value = word.substr(equals + 1);
            } else {
                if (i + 1 == arguments.size()) throw PathArgumentError(std::string(entry->Name) + " needs a value");
                // Takes the next word whatever it looks like, so values may begin with a minus. In
                // "--slice --reverse" the second word is therefore read as the value, and refused
                // for having no colon.
                value = arguments[++i];
            }
            ReadValue(op, entry->Name, value);
            // Both spellings give the same text: "--shift=5,-3" also becomes "--shift 5,-3". Shown
            // may shorten the value, so this text is not fit for parsing again.
            op.Text = std::string(entry->Name) + " " + Shown(value);
        }
        operations.push_back(std::move(op));
    }
    return operations;
}

}  // namespace zeptra
