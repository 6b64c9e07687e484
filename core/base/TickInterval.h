#pragma once

namespace zeptra {

// The motion tick: the recorder moves the cursor and stamps once per tick,
// and a program that plays a recording back steps one point per tick, so
// zeptool's playback runs at the same rate.
inline constexpr int TickMilliseconds = 32;

}  // namespace zeptra
