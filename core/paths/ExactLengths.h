#pragma once
#include <gmpxx.h>

#include <cstdint>
#include <vector>

#include "core/paths/ArgumentNumbers.h"

namespace zeptra {

// Exact arithmetic for the path edits and figures, on GMP's integers and
// fractions. Lengths of straight steps are square roots of whole numbers:
// whole themselves or irrational, and a sum of them with at least one
// irrational term is irrational (square roots of distinct square-free
// numbers are linearly independent over the rationals, and every term
// counts positively). An irrational number is never an exact half, so its
// rounding is settled by bounds close enough that no half lies between them.

__extension__ typedef __int128 WideInteger;

mpq_class ExactValue(const Decimal& number);
mpz_class ExactValue(WideInteger number);

// numerator / denominator in lowest terms (GMP compares only those).
mpq_class Fraction(const mpz_class& numerator, const mpz_class& denominator);

// Halves away from zero.
mpz_class RoundedHalfAway(const mpq_class& value);

// The square root of square when it is whole.
bool IsWholeRoot(std::int64_t square, std::int64_t& root);

// floor(sqrt(square) * 2^bits).
mpz_class FixedPointRoot(std::int64_t square, unsigned long bits);

// round(sum of sqrt(squares) * scale / divisor), halves away from zero,
// exactly; squares at least 0, scale and divisor above 0.
std::int64_t RoundedRootSum(const std::vector<std::int64_t>& squares, std::int64_t scale, std::int64_t divisor);

}  // namespace zeptra
