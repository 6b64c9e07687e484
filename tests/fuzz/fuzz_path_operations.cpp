// zeptool's path edits on arbitrary input: a path and a list of operation
// words. The parser either gives operations or refuses with one line; the
// operations either give a path the point file can hold (at most 32767
// points, every coordinate 16-bit) or refuse with one line.
//
// Input: byte 0 is the number of points (up to 255), then 4 bytes a point
// (x, y little-endian 16-bit; a short input gives fewer points), then the
// operation words, each ended by a NUL byte or the end.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/canvas/CanvasExtent.h"
#include "core/paths/OperationList.h"
#include "core/paths/Path.h"
#include "core/paths/PathErrors.h"
#include "core/paths/PathOperations.h"

namespace {

void RequireOneLine(const zeptra::Exception& error) {
    const std::string& message = error.Message();
    if (message.empty() || message.find('\n') != std::string::npos) std::abort();
}

void RequireFileForm(const zeptra::Path& path) {
    if (path.size() > 32767) std::abort();
    for (const zeptra::PathPoint& p : path)
        if (p.X < -32768 || p.X > 32767 || p.Y < -32768 || p.Y > 32767) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::size_t wanted = data[0];
    std::size_t at = 1;
    zeptra::Path path;
    while (path.size() < wanted && at + 4 <= size) {
        const auto x = static_cast<std::int16_t>(data[at] | (data[at + 1] << 8));
        const auto y = static_cast<std::int16_t>(data[at + 2] | (data[at + 3] << 8));
        path.push_back({x, y});
        at += 4;
    }
    std::vector<std::string> words;
    std::string word;
    for (; at < size; ++at) {
        if (data[at] == 0) {
            words.push_back(word);
            word.clear();
        } else {
            word += static_cast<char>(data[at]);
        }
    }
    if (!word.empty()) words.push_back(word);

    std::vector<zeptra::Operation> operations;
    try {
        operations = zeptra::ParseOperationList(words);
    } catch (const zeptra::PathArgumentError& error) {
        RequireOneLine(error);
        return 0;
    }
    // One operation at a time, so that a path a resampling has made long is
    // not simplified as well: the worst case of a simplification is
    // quadratic, and each step's result is checked on its own.
    const zeptra::CanvasExtent picture = zeptra::CanvasExtentOf(30, 320, 240);
    for (const zeptra::Operation& op : operations) {
        if (op.Kind == zeptra::OperationKind::Simplify && path.size() > 4096) break;
        try {
            path = zeptra::ApplyOperations(path, {op}, picture);
        } catch (const zeptra::PathResultError& error) {
            RequireOneLine(error);
            return 0;
        }
        RequireFileForm(path);
    }
    // What the edits give is what the point file takes.
    if (zeptra::PathOf(zeptra::StoreOf(path, "fuzz")) != path) std::abort();
    return 0;
}
