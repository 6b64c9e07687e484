#include "PointFile.h"

#include "FileStore.h"

namespace zeptra {

namespace {

void AppendLittleEndian16(std::string& out, std::int16_t value) {
    const auto bits = static_cast<std::uint16_t>(value);
    out.push_back(static_cast<char>(bits & 0xFFu));
    out.push_back(static_cast<char>(bits >> 8));
}

}  // namespace

std::string PointFileImage(const PointStore& store) {
    const int count = store.Count;
    std::string image;
    image.reserve(2 + 4 * static_cast<std::size_t>(count > 0 ? count : 0));
    AppendLittleEndian16(image, store.Count);
    for (int i = 0; i < count; ++i) AppendLittleEndian16(image, store.Xs[i]);
    for (int i = 0; i < count; ++i) AppendLittleEndian16(image, store.Ys[i]);
    return image;
}

void WritePointFile(const std::string& path, const PointStore& store) {
    // The whole image goes to disk in one replacement: a failed save reports
    // EFCreateError / EWriteError and leaves any earlier file untouched,
    // instead of quietly skipping or leaving a short file.
    ReplaceFile(path, PointFileImage(store));
}

}  // namespace zeptra
