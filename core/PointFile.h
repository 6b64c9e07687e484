#pragma once
#include <string>

#include "PointStore.h"

namespace zeptra {

// The whole point file: the count, then all x, then all y, little-endian
// signed 16-bit, 2 + 4 * Count bytes.
std::string PointFileImage(const PointStore& store);
// Builds the image and replaces the file with it in one write.
// Throws EFCreateError / EWriteError.
void WritePointFile(const std::string& path, const PointStore& store);

}  // namespace zeptra
