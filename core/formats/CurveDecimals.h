#pragma once
#include <cstdint>
#include <string>

namespace zeptra {

// A curve coordinate of numerator / scale pixels as the engine formats
// write it (Godot's resources, SVG paths). A value with a finite decimal
// form (whole numbers, halves, 1/256ths) is written exactly, without
// trailing zeros: "-3", "0.5", "12.34765625". Any other (the thirds and
// sixths of Catmull-Rom handles) has none, and is written with the fewest
// digits that a reader of 32-bit floats - Godot's Vector2 - takes back as
// the float nearest to the true value, also when it reads them as a
// double first: 1/6 is "0.16666667".
std::string CurveDecimal(std::int64_t numerator, std::int64_t scale);

}  // namespace zeptra
