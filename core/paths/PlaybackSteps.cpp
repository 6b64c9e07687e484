#include "core/paths/PlaybackSteps.h"

#include <algorithm>
#include <cmath>

namespace zeptra {

std::int64_t StepsAfterTicks(std::int64_t ticks, double speed) {
    // The small allowance keeps a product such as 30 * 0.1, which comes out
    // a hair below 3 in binary, at 3.
    return static_cast<std::int64_t>(std::floor(static_cast<double>(ticks) * speed + 1e-9));
}

PlaybackPosition PositionAfter(int shown, int count, std::int64_t steps, bool loop) {
    const std::int64_t left = count - shown;
    if (steps <= left) return {shown + static_cast<int>(steps), false};
    if (!loop || count == 0) return {count, false};
    return {static_cast<int>((steps - left - 1) % count + 1), true};
}

}  // namespace zeptra
