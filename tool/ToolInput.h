#pragma once
#include <cstddef>
#include <functional>
#include <limits>
#include <string>
#include <string_view>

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

// How messages name an input: "standard input" for "-", else the name as
// every message shows one (core/base/ShownName.h).
std::string ShownInputName(const std::string& path);

// Hands the input's bytes to take as they arrive, piece by piece, so that
// a reader can refuse them early and hold no more than it needs. An input
// larger than limit is refused before it is read when its size is known (a
// regular file), else as soon as more than limit bytes have come. A regular
// file is read under a shared lock, as the recorder reads: a writer holding
// it makes the read fail rather than see half a file. Throws CommandError
// naming the input and the system's reason when it cannot be read, and
// passes on what take throws. Returns the number of bytes read.
std::size_t ReadInputInPieces(const std::string& path, const std::function<void(std::string_view)>& take,
                              std::size_t limit = LargestPointText);
// The input's bytes, read as ReadInputInPieces reads them.
std::string ReadInput(const std::string& path, std::size_t limit = LargestPointText);
// The points of a point file. A point file is binary: standard input on a
// terminal is refused rather than waited for. Throws CommandError.
zeptra::PointStore ReadPoints(const std::string& path);

// True when "-" names a standard input that is a terminal, where a person
// would have to type the input.
bool InputIsTerminal(const std::string& path);

}  // namespace zeptool
