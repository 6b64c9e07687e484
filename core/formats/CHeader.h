#pragma once
#include <string>

#include "core/base/PointStore.h"

namespace zeptra {

// A path for plain C and C++ engines: a header with NAME_COUNT (the number
// of points) and the arrays static const int16_t NAME_x[] and NAME_y[]. It
// compiles as C99 and as C++ with every warning an error, can be included
// twice, and still compiles for a path of 0 points (the arrays then hold
// one unused 0, as C has no empty arrays). Its include guard holds a
// fingerprint of the name and the points, so that the guard of one path
// never hides another; a second header of the same NAME in one program
// stops the compiler with an #error that says so. The comment on top says
// whose pixels the points count in: the canvas's, or the background
// picture's (the points less the border).
std::string PointsToCHeader(const PointStore& store, const std::string& name, bool inPicturePixels = false);

// Whether name is a C identifier: a letter or "_", then letters, digits, "_".
bool IsCIdentifier(const std::string& name);

// Whether name is a C identifier whose header names (NAME_COUNT, NAME_x,
// ZEPTRA_PATH_NAME_..._H) C and C++ leave to programs: no "_" first or
// last, and no "__" (C reserves names that begin with "_", C++ every name
// that holds "__").
bool IsUnreservedCName(const std::string& name);

// A name made of a file's base name that IsUnreservedCName takes: every
// character that is no letter or digit (a UTF-8 sequence counting as one)
// becomes "_", a run of them one "_", and those at either end are dropped;
// a leading digit gets "path_" before it, and a name with nothing left
// becomes "path" ("é" gives "path", "2nd lap" "path_2nd_lap").
std::string CIdentifierFrom(const std::string& baseName);

}  // namespace zeptra
