#pragma once
#include <cstdint>
#include <optional>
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

}  // namespace zeptra
