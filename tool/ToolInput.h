#pragma once
#include <cstddef>
#include <limits>
#include <string>

#include "core/base/PointStore.h"

namespace zeptool {

// Where every command reads its files, so that each one takes "-" as
// standard input and reads pipes, FIFOs and /dev/stdin as well as regular
// files.

// The largest point file: the count and 32767 points of 4 bytes.
constexpr std::size_t LargestPointFile = 2 + 4 * static_cast<std::size_t>(zeptra::PointStore::Capacity);
// Beyond any CSV or JSON text of 32767 points a person or a tool would
// write, and small enough that /dev/zero cannot fill the memory.
constexpr std::size_t LargestPointText = 64 * 1024 * 1024;

// How messages name an input: "standard input" for "-", else the name
// readably (tool/ShownName.h).
std::string ShownInputName(const std::string& path);

// The input's bytes. An input larger than limit is refused before it is
// read when its size is known (a regular file), else as soon as more than
// limit bytes have come. Throws CommandError naming the input and the
// system's reason when it cannot be read.
std::string ReadInput(const std::string& path, std::size_t limit = LargestPointText);
// The points of a point file. Throws CommandError.
zeptra::PointStore ReadPoints(const std::string& path);

}  // namespace zeptool
