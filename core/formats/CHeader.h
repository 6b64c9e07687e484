#pragma once
#include <string>

#include "core/base/PointStore.h"

namespace zeptra {

// A path for plain C and C++ engines: a header with NAME_COUNT (the number
// of points) and the arrays static const int16_t NAME_x[] and NAME_y[]. It
// compiles as C99 and as C++ with every warning an error, can be included
// twice, and still compiles for a path of 0 points (the arrays then hold
// one unused 0, as C has no empty arrays).
std::string PointsToCHeader(const PointStore& store, const std::string& name);

// Whether name is a C identifier: a letter or "_", then letters, digits, "_".
bool IsCIdentifier(const std::string& name);

// A C identifier made of a file's base name: every other character (a
// UTF-8 sequence counting as one) becomes "_", a leading digit gets a "_"
// before it, and an empty name becomes "path".
std::string CIdentifierFrom(const std::string& baseName);

}  // namespace zeptra
