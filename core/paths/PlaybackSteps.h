#pragma once
#include <cstdint>

namespace zeptra {

// How far "zeptool play" has come: a path plays one point per tick, or F
// points per tick with --speed F.

// The points stepped after this many ticks at speed F: floor(ticks * F),
// worked out from the tick count rather than by adding F up, so that no
// error builds up, and exactly for F as the decimal it was written as
// (ten ticks at 0.1 are one point, ten at 0.9999999999 none but nine).
std::int64_t StepsAfterTicks(std::int64_t ticks, double speed);

struct PlaybackPosition {
    int Shown = 0;              // points on the canvas
    bool StartedAgain = false;  // the canvas was cleared on the way
};

// Where a playback of count points that shows shown of them stands after
// steps more. Without loop it stops at the last point; with loop the step
// after the last point clears the canvas and shows the first point, and
// whole rounds change nothing.
PlaybackPosition PositionAfter(int shown, int count, std::int64_t steps, bool loop);

}  // namespace zeptra
