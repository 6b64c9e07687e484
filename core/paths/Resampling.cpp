// --resample STEP: the first point, a point at every whole multiple k STEP
// of the length along the path, each rounded, then the last point.
//
// How each point is found, exactly. Position a = k STEP is a rational
// number (STEP is a decimal). The path's straight steps have lengths
// sqrt(s) for whole s: whole, or irrational. Let J be the first step of
// irrational length and R_J the (whole) length before it.
//  - a <= R_J: the point lies on steps of whole length, so its coordinates
//    are fractions, worked out and rounded in exact rationals (a half is a
//    half).
//  - a on step J: the offset u = a - R_J is rational, and a coordinate moves
//    by w = d u / sqrt(s_J), whose square is rational: round(w) follows from
//    comparing w^2 with squares of halves, exactly.
//  - a beyond step J: the length before a's step is a sum of square roots
//    with an irrational one among them, so the offset into the step, and
//    every coordinate that moves along it, is irrational (the roots of
//    distinct square-free numbers are linearly independent over the
//    rationals, and no term can cancel another: all count positively). Such
//    a coordinate is never a half: bounds on it in fixed point with P
//    fractional bits close in on it as P grows, and the first P whose bounds
//    hold no half between them settles its rounding.
// Nearly every point is settled first by an estimate in long double with a
// bound on its error (see Settled below); only a point whose estimate lies
// within that bound of a half is worked out as above.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "core/base/PointStore.h"
#include "core/paths/ExactLengths.h"
#include "core/paths/PathErrors.h"
#include "core/paths/PathOperations.h"

namespace zeptra {

namespace {

constexpr std::size_t MostPoints = static_cast<std::size_t>(PointStore::Capacity);

struct Step {
    PathPoint From;
    std::int64_t Dx = 0, Dy = 0;
    std::int64_t Square = 0;  // dx^2 + dy^2, above 0
    std::int64_t Root = 0;    // its square root when whole
    bool Whole = false;
    long double Length = 0;  // estimates
    long double Start = 0;
};

// The steps' lengths in fixed point with Bits fractional bits: the start of
// step j lies in [Low[j], Low[j] + Irrational[j]] over 2^Bits, the length of
// step j in [LengthLow[j], LengthLow[j] + (whole ? 0 : 1)].
struct LengthBounds {
    unsigned long Bits = 0;
    std::vector<mpz_class> Low;  // one more than the steps: the end
    std::vector<unsigned long> Irrational;
    std::vector<mpz_class> LengthLow;
};

class Resampler {
public:
    Resampler(const Path& path, const Decimal& step) : step_(ExactValue(step)), stepEstimate_(step.Approximate()) {
        for (std::size_t i = 1; i < path.size(); ++i) {
            Step s;
            s.From = path[i - 1];
            s.Dx = std::int64_t{path[i].X} - path[i - 1].X;
            s.Dy = std::int64_t{path[i].Y} - path[i - 1].Y;
            s.Square = s.Dx * s.Dx + s.Dy * s.Dy;
            if (s.Square == 0) continue;
            s.Whole = IsWholeRoot(s.Square, s.Root);
            s.Length = std::sqrt(static_cast<long double>(s.Square));
            s.Start = total_;
            total_ += s.Length;
            if (!s.Whole && firstIrrational_ == npos) firstIrrational_ = steps_.size();
            if (firstIrrational_ == npos) wholeEnds_.push_back(wholeBefore_ += s.Root);
            steps_.push_back(s);
        }
    }

    // The number K of whole multiples k STEP, k >= 1, within the length,
    // or nothing when it is 10^15 or more.
    std::optional<std::int64_t> Multiples() {
        if (steps_.empty()) return 0;
        // Too small for a double, and the path at least 1 long.
        if (stepEstimate_ == 0) return std::nullopt;
        const long double estimate = std::floor(total_ / static_cast<long double>(stepEstimate_));
        if (!(estimate < 1e15L)) return std::nullopt;
        auto k = static_cast<std::int64_t>(estimate);
        while (WithinLength(k + 1)) ++k;
        while (k > 0 && !WithinLength(k)) --k;
        return k;
    }

    // Point k, at k STEP along the path (k from 1 up to Multiples()).
    PathPoint PointAt(std::int64_t k) {
        const long double at = static_cast<long double>(k) * static_cast<long double>(stepEstimate_);
        while (cursor_ + 1 < steps_.size() && at > steps_[cursor_ + 1].Start) ++cursor_;
        const Step& s = steps_[cursor_];
        const long double offset = std::clamp(at - s.Start, 0.0L, s.Length);
        const long double x = static_cast<long double>(s.From.X) + offset * static_cast<long double>(s.Dx) / s.Length;
        const long double y = static_cast<long double>(s.From.Y) + offset * static_cast<long double>(s.Dy) / s.Length;
        // The error of the estimate. STEP's estimate is within 1e-15 of it
        // (relative); each long double operation adds at most u relative;
        // the start of step j sums j estimated lengths, within (2j + 2) u of
        // it. Along the path a coordinate moves by at most the distance
        // moved, and choosing a neighbouring step when a lies within the
        // error of a step's end moves the point by no more than that error,
        // so the error of a coordinate is at most the error of a plus that
        // of the start plus a few u of the coordinates; four times that is
        // allowed for.
        const long double u = LDBL_EPSILON;
        const long double bound = 4 * (1e-15L * at + (2 * static_cast<long double>(cursor_) + 4) * u * (at + s.Start) +
                                       8 * u * (std::fabs(x) + std::fabs(y) + 1));
        std::int32_t settledX = 0, settledY = 0;
        if (Settled(x, bound, settledX) && Settled(y, bound, settledY)) return {settledX, settledY};
        return ExactPointAt(mpq_class(step_ * k));
    }

    const std::vector<Step>& Steps() const { return steps_; }

private:
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    // The rounding of a coordinate estimated as value with an error of at
    // most bound, when no half lies within bound of it.
    static bool Settled(long double value, long double bound, std::int32_t& rounded) {
        const long double nearest = std::floor(value + 0.5L);
        if (std::fabs(value - nearest) + bound >= 0.5L) return false;
        rounded = static_cast<std::int32_t>(nearest);
        return true;
    }

    // Whether k STEP is within the length of the path.
    bool WithinLength(std::int64_t k) {
        const long double at = static_cast<long double>(k) * static_cast<long double>(stepEstimate_);
        const long double bound =
            4 * (1e-15L * at + (2 * static_cast<long double>(steps_.size()) + 4) * LDBL_EPSILON * (at + total_));
        if (at + bound < total_) return true;
        if (at - bound > total_) return false;
        const mpq_class a = step_ * k;
        if (firstIrrational_ == npos) return a <= wholeBefore_;
        // An irrational length is never equal to a.
        for (unsigned long bits = 64;; bits *= 2) {
            const LengthBounds& b = BoundsWith(bits);
            const mpz_class low = b.Low.back(), high = low + b.Irrational.back();
            const mpq_class scaled = a * Power(bits);
            if (scaled < low) return true;
            if (scaled > high) return false;
        }
    }

    static mpz_class Power(unsigned long bits) {
        mpz_class p = 1;
        p <<= bits;
        return p;
    }

    const LengthBounds& BoundsWith(unsigned long bits) {
        if (bounds_.Bits == bits) return bounds_;
        bounds_.Bits = bits;
        bounds_.Low.assign(1, mpz_class(0));
        bounds_.Irrational.assign(1, 0);
        bounds_.LengthLow.clear();
        for (const Step& s : steps_) {
            mpz_class length =
                s.Whole ? mpz_class(static_cast<long>(s.Root)) * Power(bits) : FixedPointRoot(s.Square, bits);
            bounds_.Low.push_back(bounds_.Low.back() + length);
            bounds_.Irrational.push_back(bounds_.Irrational.back() + (s.Whole ? 0 : 1));
            bounds_.LengthLow.push_back(std::move(length));
        }
        return bounds_;
    }

    static std::int32_t Coordinate(const mpz_class& value) { return static_cast<std::int32_t>(value.get_si()); }

    // The point at a, exactly (the three cases at the top of this file).
    PathPoint ExactPointAt(const mpq_class& a) {
        // wholeBefore_ is R_J, or the whole length when no step is irrational.
        if (firstIrrational_ == npos || a <= wholeBefore_) return OnWholeSteps(a);
        const Step& first = steps_[firstIrrational_];
        const mpq_class offset = a - wholeBefore_;
        if (offset * offset < first.Square)
            return {Across(first.From.X, first.Dx, offset, first.Square),
                    Across(first.From.Y, first.Dy, offset, first.Square)};
        return Beyond(a);
    }

    PathPoint OnWholeSteps(const mpq_class& a) {
        // The first whole step whose end is at or after a.
        const std::size_t last = firstIrrational_ == npos ? steps_.size() : firstIrrational_;
        const auto end = std::lower_bound(wholeEnds_.begin(), wholeEnds_.begin() + static_cast<std::ptrdiff_t>(last), a,
                                          [](std::int64_t e, const mpq_class& v) { return mpq_class(e) < v; });
        const Step& s = steps_[static_cast<std::size_t>(end - wholeEnds_.begin())];
        const mpq_class offset = a - mpq_class(*end - s.Root);
        return {Coordinate(RoundedHalfAway(mpq_class(s.From.X + s.Dx * offset / s.Root))),
                Coordinate(RoundedHalfAway(mpq_class(s.From.Y + s.Dy * offset / s.Root)))};
    }

    // from + round(d offset / sqrt(square)), offset above 0 and rational,
    // the root irrational: w = d offset / sqrt(square) is irrational for d
    // other than 0, and round(|w|) = floor((floor(2 |w|) + 1) / 2), where
    // floor(2 |w|) = isqrt(floor(4 w^2)).
    static std::int32_t Across(std::int32_t from, std::int64_t d, const mpq_class& offset, std::int64_t square) {
        if (d == 0) return from;
        const mpq_class fourSquared = 4 * mpq_class(d * d) * offset * offset / mpq_class(square);
        mpz_class twice;
        mpz_fdiv_q(twice.get_mpz_t(), fourSquared.get_num_mpz_t(), fourSquared.get_den_mpz_t());
        mpz_sqrt(twice.get_mpz_t(), twice.get_mpz_t());
        const mpz_class magnitude = (twice + 1) / 2;
        return static_cast<std::int32_t>(from + (d < 0 ? -magnitude.get_si() : magnitude.get_si()));
    }

    // a beyond the first irrational step: bounds in fixed point until each
    // coordinate's rounding is settled.
    PathPoint Beyond(const mpq_class& a) {
        for (unsigned long bits = 64;; bits *= 2) {
            const LengthBounds& b = BoundsWith(bits);
            const mpq_class scaled = a * Power(bits);
            mpz_class aLow, aHigh;
            mpz_fdiv_q(aLow.get_mpz_t(), scaled.get_num_mpz_t(), scaled.get_den_mpz_t());
            mpz_cdiv_q(aHigh.get_mpz_t(), scaled.get_num_mpz_t(), scaled.get_den_mpz_t());
            // Every step whose bounds can hold a: from the first whose end
            // can reach aLow (the ends' bounds only grow along the path) on,
            // while its start can be at aHigh.
            std::size_t first = 0, past = steps_.size();
            while (first < past) {
                const std::size_t middle = first + (past - first) / 2;
                if (b.Low[middle + 1] + b.Irrational[middle + 1] < aLow)
                    first = middle + 1;
                else
                    past = middle;
            }
            std::size_t j = first;
            mpq_class lowX, highX, lowY, highY;
            bool any = false;
            for (; j < steps_.size() && b.Low[j] <= aHigh; ++j) {
                const Step& s = steps_[j];
                const mpz_class lengthLow = b.LengthLow[j], lengthHigh = lengthLow + (s.Whole ? 0 : 1);
                const mpz_class startHigh = b.Low[j] + b.Irrational[j];
                mpz_class offsetLow = aLow - startHigh, offsetHigh = aHigh - b.Low[j];
                if (offsetLow < 0) offsetLow = 0;
                if (offsetHigh > lengthHigh) offsetHigh = lengthHigh;
                if (offsetHigh < offsetLow) continue;
                // The fraction of the step covered, within [tLow, tHigh].
                mpq_class tLow = Fraction(offsetLow, lengthHigh), tHigh = Fraction(offsetHigh, lengthLow);
                if (tHigh > 1) tHigh = 1;
                auto widen = [&any](mpq_class& low, mpq_class& high, std::int32_t from, std::int64_t d,
                                    const mpq_class& t0, const mpq_class& t1) {
                    mpq_class v0 = from + d * t0, v1 = from + d * t1;
                    if (v1 < v0) std::swap(v0, v1);
                    if (!any || v0 < low) low = v0;
                    if (!any || v1 > high) high = v1;
                };
                widen(lowX, highX, s.From.X, s.Dx, tLow, tHigh);
                widen(lowY, highY, s.From.Y, s.Dy, tLow, tHigh);
                any = true;
            }
            std::int32_t x = 0, y = 0;
            if (any && Between(lowX, highX, x) && Between(lowY, highY, y)) return {x, y};
        }
    }

    // The integer nearest every number in [low, high], when no half lies
    // in it.
    static bool Between(const mpq_class& low, const mpq_class& high, std::int32_t& rounded) {
        mpz_class nearest;
        const mpq_class shifted = low + mpq_class(1, 2);
        mpz_fdiv_q(nearest.get_mpz_t(), shifted.get_num_mpz_t(), shifted.get_den_mpz_t());
        const mpq_class half(1, 2);
        if (!(low > nearest - half && high < nearest + half)) return false;
        rounded = Coordinate(nearest);
        return true;
    }

    mpq_class step_;
    double stepEstimate_;
    std::vector<Step> steps_;
    long double total_ = 0;
    std::size_t firstIrrational_ = npos;
    std::int64_t wholeBefore_ = 0;
    // The end of each step up to the first irrational one, all whole.
    std::vector<std::int64_t> wholeEnds_;
    std::size_t cursor_ = 0;
    LengthBounds bounds_;
};

}  // namespace

Path Resampled(const Path& path, const Decimal& step, const std::string& what) {
    if (path.empty()) return {};
    Resampler resampler(path, step);
    // Counted before anything is built, so that a tiny step cannot ask for
    // millions of points.
    const std::optional<std::int64_t> multiples = resampler.Multiples();
    if (!multiples) throw PathResultError(what + ": the result would have far more than 32767 points");
    if (static_cast<std::size_t>(*multiples) + 1 > MostPoints)
        throw TooManyPointsError(what, std::to_string(*multiples + 1));
    Path out{path.front()};
    for (std::int64_t k = 1; k <= *multiples; ++k) out.push_back(resampler.PointAt(k));
    if (!(out.back() == path.back())) out.push_back(path.back());
    if (out.size() > MostPoints) throw TooManyPointsError(what, std::to_string(out.size()));
    return out;
}

}  // namespace zeptra
