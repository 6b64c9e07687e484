#include "PointFile.h"

#include "FileStore.h"

namespace zeptra {

namespace {

// Little-endian, two's complement: -3 becomes FD FF.
void PutLittleEndian16(char* out, std::int16_t value) {
    const auto bits = static_cast<std::uint16_t>(value);
    out[0] = static_cast<char>(bits & 0xFFu);
    out[1] = static_cast<char>(bits >> 8);
}

}  // namespace

std::string PointFileImage(const PointStore& store) {
    const std::size_t count = store.Count > 0 ? static_cast<std::size_t>(store.Count) : 0;
    // Sized once, then filled in place: the count, all x, all y.
    std::string image(2 + 4 * count, '\0');
    char* out = image.data();
    PutLittleEndian16(out, store.Count);
    char* xs = out + 2;
    char* ys = xs + 2 * count;
    for (std::size_t i = 0; i < count; ++i) {
        PutLittleEndian16(xs + 2 * i, store.Xs[i]);
        PutLittleEndian16(ys + 2 * i, store.Ys[i]);
    }
    return image;
}

void WritePointFile(const std::string& path, const PointStore& store) {
    // The whole image goes to disk in one replacement: a failed save reports
    // EFCreateError / EWriteError and leaves any earlier file untouched,
    // instead of quietly skipping or leaving a short file.
    ReplaceFile(path, PointFileImage(store));
}

}  // namespace zeptra
