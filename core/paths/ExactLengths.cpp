#include "core/paths/ExactLengths.h"

#include <cfloat>
#include <cmath>

namespace zeptra {

mpq_class ExactValue(const Decimal& number) {
    mpz_class denominator;
    mpz_ui_pow_ui(denominator.get_mpz_t(), 10, number.Scale);
    mpq_class value(mpz_class(number.Digits, 10), denominator);
    value.canonicalize();
    return value;
}

mpz_class ExactValue(WideInteger number) {
    const bool negative = number < 0;
    const auto magnitude = static_cast<unsigned __int128>(negative ? -number : number);
    mpz_class value(static_cast<unsigned long>(magnitude >> 64));
    value <<= 64;
    value += static_cast<unsigned long>(magnitude & ~0ul);
    return negative ? mpz_class(-value) : value;
}

mpq_class Fraction(const mpz_class& numerator, const mpz_class& denominator) {
    mpq_class value(numerator, denominator);
    value.canonicalize();
    return value;
}

mpz_class RoundedHalfAway(const mpq_class& value) {
    // floor(|v| + 1/2) = floor((2 |num| + den) / (2 den)), then the sign back.
    const mpz_class magnitude = abs(value.get_num());
    const mpz_class den = value.get_den();
    mpz_class rounded;
    mpz_fdiv_q(rounded.get_mpz_t(), mpz_class(2 * magnitude + den).get_mpz_t(), mpz_class(2 * den).get_mpz_t());
    return value < 0 ? mpz_class(-rounded) : rounded;
}

bool IsWholeRoot(std::int64_t square, std::int64_t& root) {
    auto r = static_cast<std::int64_t>(std::sqrt(static_cast<double>(square)));
    while (r * r > square) --r;
    while ((r + 1) * (r + 1) <= square) ++r;
    root = r;
    return r * r == square;
}

mpz_class FixedPointRoot(std::int64_t square, unsigned long bits) {
    mpz_class scaled(static_cast<unsigned long>(square));
    scaled <<= 2 * bits;
    mpz_class root;
    mpz_sqrt(root.get_mpz_t(), scaled.get_mpz_t());
    return root;
}

std::int64_t RoundedRootSum(const std::vector<std::int64_t>& squares, std::int64_t scale, std::int64_t divisor) {
    std::int64_t whole = 0;
    std::vector<std::int64_t> irrational;
    long double estimate = 0;
    for (std::int64_t square : squares) {
        std::int64_t root = 0;
        if (IsWholeRoot(square, root))
            whole += root;
        else
            irrational.push_back(square);
        estimate += std::sqrt(static_cast<long double>(square));
    }
    if (irrational.empty()) {
        const mpq_class value(mpz_class(static_cast<long>(whole)) * scale, mpz_class(static_cast<long>(divisor)));
        return RoundedHalfAway(value).get_si();
    }
    // The sum is irrational. Its estimate: n square roots, each within u of
    // its value (sqrtl rounds correctly), added up with an error of at most
    // n u times the sum (positive terms), then one product and one quotient.
    // Twice that bound and more is allowed for; when no half lies within it
    // of the estimate, the nearest integer to the estimate is the answer.
    const long double u = LDBL_EPSILON;
    const long double value = estimate * static_cast<long double>(scale) / static_cast<long double>(divisor);
    const long double bound = 4 * (static_cast<long double>(squares.size()) + 4) * u * value;
    const long double nearest = std::floor(value + 0.5L);
    if (std::fabs(value - nearest) + bound < 0.5L) return static_cast<std::int64_t>(nearest);
    // Else bounds in fixed point with ever more bits: each irrational root
    // lies strictly between floor(sqrt(s) 2^P) and that plus 1 (over 2^P).
    // They close in on the irrational value, so some P leaves no half
    // between them.
    for (unsigned long bits = 64;; bits *= 2) {
        mpz_class low(static_cast<long>(whole));
        low <<= bits;
        for (std::int64_t square : irrational) low += FixedPointRoot(square, bits);
        const mpz_class high = low + static_cast<unsigned long>(irrational.size());
        mpz_class denominator = mpz_class(static_cast<long>(divisor));
        denominator <<= bits;
        const mpq_class lower = Fraction(low * scale, denominator), upper = Fraction(high * scale, denominator);
        const mpz_class candidate = RoundedHalfAway(lower);
        const mpq_class half(1, 2);
        if (lower > candidate - half && upper < candidate + half) return candidate.get_si();
    }
}

}  // namespace zeptra
