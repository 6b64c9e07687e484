#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zeptra {

// The numbers zeptool's path operations take, read the same way in every
// locale (never through strtod or a stream, which follow LC_NUMERIC).

// Decimal digits, after a "-" where minus is allowed; no "+", blank or other
// byte. A number beyond 64 bits stands for the nearest 64-bit end: every
// operation treats such a value as it treats one just inside (a slice end
// is clamped anyway, a step that large always takes the last point).
std::optional<std::int64_t> ParseWholeNumber(std::string_view text, bool minusAllowed);

// Digits with at most one dot among or around them ("2", "2.5", ".5",
// "2."), at least one digit: no sign, exponent, comma or blank. The nearest
// double; nothing for a number too large for one.
std::optional<double> ParseDecimalNumber(std::string_view text);

// A decimal number held exactly, as written: Digits (decimal digits without
// leading zeros, "0" for zero) times 10^-Scale. Any number of digits: the
// operations compare and round with it exactly (core/paths/ExactLengths.h),
// so 0.99999999999999999999 stays below 1 and 0.7 is seven tenths.
struct Decimal {
    std::string Digits = "0";
    std::size_t Scale = 0;
    bool IsZero() const { return Digits == "0"; }
    // The nearest double or so, for estimates only.
    double Approximate() const;
    friend bool operator==(const Decimal&, const Decimal&) = default;
};

// The same texts as ParseDecimalNumber, held exactly.
std::optional<Decimal> ParseDecimal(std::string_view text);

}  // namespace zeptra
