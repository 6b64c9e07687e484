#pragma once
// The main window's title texts while recording.
#include <cstdint>
#include <string>

namespace zeptra {

// "zeptra - <count> (<x>:<y>)": a point was placed.
std::string PlacedPointTitle(std::int32_t count, std::int32_t x, std::int32_t y);
// "zeptra - (<x>:<y>)": a left press on the canvas.
std::string PressTitle(std::int32_t x, std::int32_t y);

}  // namespace zeptra
