#include "core/paths/ArgumentNumbers.h"

#include <algorithm>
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

namespace {

// Digits with at most one dot, at least one digit.
bool IsDecimalText(std::string_view text) {
    int digits = 0;
    int dots = 0;
    for (char c : text) {
        if (IsDigit(c))
            ++digits;
        else if (c == '.')
            ++dots;
        else
            return false;
    }
    return digits > 0 && dots <= 1;
}

}  // namespace

std::optional<Decimal> ParseDecimal(std::string_view text) {
    if (!IsDecimalText(text)) return std::nullopt;
    const std::size_t dot = text.find('.');
    std::string digits(text.substr(0, dot));
    Decimal value;
    if (dot != std::string_view::npos) {
        std::string_view fraction = text.substr(dot + 1);
        // Trailing zeros of the fraction change nothing: 2.50 is 2.5.
        while (!fraction.empty() && fraction.back() == '0') fraction.remove_suffix(1);
        digits += fraction;
        value.Scale = fraction.size();
    }
    const std::size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos) return Decimal{};
    value.Digits = digits.substr(first);
    return value;
}

double Decimal::Approximate() const {
    // Seventeen significant digits and the power of ten: within a few units
    // of the last place of a double, which is all an estimate needs.
    const std::size_t kept = std::min<std::size_t>(Digits.size(), 17);
    double leading = 0;
    std::from_chars(Digits.data(), Digits.data() + kept, leading);
    const double exponent = static_cast<double>(Digits.size() - kept) - static_cast<double>(Scale);
    return leading * std::pow(10.0, exponent);
}

std::optional<double> ParseDecimalNumber(std::string_view text) {
    // from_chars alone would also take "inf", "nan", a "-" and exponents.
    if (!IsDecimalText(text)) return std::nullopt;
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
