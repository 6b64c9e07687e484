#include "core/paths/PlaybackSteps.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string_view>
#include <system_error>

#include "core/paths/ArgumentNumbers.h"
#include "core/paths/ExactLengths.h"

namespace zeptra {

std::int64_t StepsAfterTicks(std::int64_t ticks, double speed) {
    // The speed was written as a decimal. The shortest decimal that reads
    // back as this double is that decimal whenever it had at most 15
    // significant digits (0.1 is 0.1, not 0.1000000000000000055...), and
    // floor(ticks * it) is worked out exactly: 30 ticks at 0.1 are 3 points,
    // 10 ticks at 0.9999999999 are 9.
    char text[400];
    const auto written = std::to_chars(text, text + sizeof text, speed, std::chars_format::fixed);
    const std::optional<Decimal> decimal =
        written.ec == std::errc() ? ParseDecimal(std::string_view(text, static_cast<std::size_t>(written.ptr - text)))
                                  : std::nullopt;
    if (!decimal || ticks < 0) return static_cast<std::int64_t>(std::floor(static_cast<double>(ticks) * speed));
    const mpq_class points = ExactValue(*decimal) * mpz_class(static_cast<long>(ticks));
    mpz_class whole;
    mpz_fdiv_q(whole.get_mpz_t(), points.get_num_mpz_t(), points.get_den_mpz_t());
    return whole.fits_slong_p() ? whole.get_si() : std::numeric_limits<std::int64_t>::max();
}

PlaybackPosition PositionAfter(int shown, int count, std::int64_t steps, bool loop) {
    const std::int64_t left = count - shown;
    if (steps <= left) return {shown + static_cast<int>(steps), false};
    if (!loop || count == 0) return {count, false};
    return {static_cast<int>((steps - left - 1) % count + 1), true};
}

}  // namespace zeptra
