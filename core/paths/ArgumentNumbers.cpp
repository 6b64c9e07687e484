#include "core/paths/ArgumentNumbers.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace zeptra {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::optional<std::int64_t> ParseWholeNumber(std::string_view text, bool minusAllowed) {
    const bool negative = !text.empty() && text.front() == '-';
    if (negative && !minusAllowed) return std::nullopt;
    const std::string_view digits = text.substr(negative ? 1 : 0);
    if (digits.empty()) return std::nullopt;
    for (char c : digits)
        if (!IsDigit(c)) return std::nullopt;
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc::result_out_of_range)
        return negative ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<double> ParseDecimalNumber(std::string_view text) {
    // from_chars alone would also take "inf", "nan", a "-" and exponents.
    int digits = 0;
    int dots = 0;
    for (char c : text) {
        if (IsDigit(c))
            ++digits;
        else if (c == '.')
            ++dots;
        else
            return std::nullopt;
    }
    if (digits == 0 || dots > 1) return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    if (error == std::errc::result_out_of_range) {
        // Too large for a double is no number; too small is the smallest
        // one above 0, so that it stays a step above 0.
        for (char c : text.substr(0, text.find('.')))
            if (c != '0') return std::nullopt;
        return std::numeric_limits<double>::denorm_min();
    }
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace zeptra
