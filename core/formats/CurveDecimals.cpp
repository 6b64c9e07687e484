#include "core/formats/CurveDecimals.h"

#include <algorithm>
#include <charconv>
#include <numeric>
#include <string>

namespace zeptra {

namespace {

// The float nearest to n / q. A float quotient of two floats that hold n
// and q exactly is rounded once, correctly.
float NearestFloat(std::int64_t n, std::int64_t q) {
    constexpr std::int64_t FloatExact = std::int64_t{1} << 24;
    if (n > -FloatExact && n < FloatExact && q < FloatExact) return static_cast<float>(n) / static_cast<float>(q);
    return static_cast<float>(static_cast<long double>(n) / static_cast<long double>(q));
}

// Whether text reads back as f: straight as a float, and as a double
// rounded to a float afterwards, the way a parser of doubles stores a
// Vector2.
// (from_chars, unlike strtod, reads the dot in every locale.)
bool ReadsBackAs(const char* text, float f) {
    const char* end = text + std::char_traits<char>::length(text);
    double asDouble = 0;
    float asFloat = 0;
    return std::from_chars(text, end, asDouble).ec == std::errc() &&
           std::from_chars(text, end, asFloat).ec == std::errc() && asFloat == f && static_cast<float>(asDouble) == f;
}

std::string NearestFloatDigits(std::int64_t n, std::int64_t q) {
    const float f = NearestFloat(n, q);
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text - 1, f, std::chars_format::fixed);
    *result.ptr = '\0';
    if (result.ec == std::errc() && ReadsBackAs(text, f)) return text;
    // The shortest digits may lie next to the half-way point between two
    // floats, where reading them as a double first can tip them over: a
    // digit more is then safely inside.
    for (int digits = 1; digits < 40; ++digits) {
        const auto more =
            std::to_chars(text, text + sizeof text - 1, static_cast<double>(f), std::chars_format::fixed, digits);
        *more.ptr = '\0';
        if (ReadsBackAs(text, f)) return text;
    }
    return text;
}

}  // namespace

std::string CurveDecimal(std::int64_t numerator, std::int64_t scale) {
    const std::int64_t divisor = std::gcd(numerator, scale);
    std::int64_t n = numerator / divisor, q = scale / divisor;
    if (q < 0) {
        n = -n;
        q = -q;
    }
    if (q == 1) return std::to_string(n);
    // A finite decimal when q has no prime factor but 2 and 5: then
    // n / q = n * (10^k / q) / 10^k for the smallest such k.
    std::int64_t rest = q, twos = 0, fives = 0;
    while (rest % 2 == 0) rest /= 2, ++twos;
    while (rest % 5 == 0) rest /= 5, ++fives;
    if (rest != 1) return NearestFloatDigits(n, q);
    const std::int64_t places = std::max(twos, fives);
    std::int64_t power = 1;
    for (std::int64_t i = 0; i < places; ++i) power *= 10;
    const std::int64_t scaled = n * (power / q);
    const std::int64_t magnitude = scaled < 0 ? -scaled : scaled;
    std::string fraction = std::to_string(magnitude % power);
    fraction.insert(0, static_cast<std::size_t>(places) - fraction.size(), '0');
    return (scaled < 0 ? "-" : "") + std::to_string(magnitude / power) + "." + fraction;
}

}  // namespace zeptra
