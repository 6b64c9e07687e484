#pragma once
#include <string>

#include "core/base/PointStore.h"

namespace zeptra {

// The whole point file: the count, then all x, then all y, little-endian
// signed 16-bit, 2 + 4 * Count bytes.
std::string PointFileImage(const PointStore& store);
// Builds the image and replaces the file with it in one write.
// Throws EFCreateError / EWriteError.
void WritePointFile(const std::string& path, const PointStore& store);

// The points of a point file image. Anything but exactly 2 + 4 * N bytes
// for a count N of 0 or more throws FormatError (FormatError.h) about the
// file as a whole, for example "keep.zep: 9 bytes, but a count of 2 needs 10".
PointStore PointsFromPointFile(const std::string& name, const std::string& image);
// Reads the file whole and parses it; the file's path names it in messages.
// Throws EFOpenError when it cannot be read, FormatError when it is no
// point file.
PointStore ReadPointFile(const std::string& path);

}  // namespace zeptra
