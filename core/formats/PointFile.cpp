#include "core/formats/PointFile.h"

#include <cstdint>

#include "core/files/FileStore.h"
#include "core/formats/FormatError.h"

namespace zeptra {

namespace {

// Little-endian, two's complement: -3 becomes FD FF.
void PutLittleEndian16(char* out, std::int16_t value) {
    const auto bits = static_cast<std::uint16_t>(value);
    out[0] = static_cast<char>(bits & 0xFFu);
    out[1] = static_cast<char>(bits >> 8);
}

std::int16_t GetLittleEndian16(const char* in) {
    const auto low = static_cast<std::uint16_t>(static_cast<unsigned char>(in[0]));
    const auto high = static_cast<std::uint16_t>(static_cast<unsigned char>(in[1]));
    // Narrowing keeps the 16 bits as two's complement (well defined since C++20).
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(low | (high << 8)));
}

std::string Bytes(std::size_t n) { return std::to_string(n) + (n == 1 ? " byte" : " bytes"); }

}  // namespace

std::string PointFileImage(const PointStore& store) {
    const std::size_t count = store.Count() > 0 ? static_cast<std::size_t>(store.Count()) : 0;
    // Sized once, then filled in place: the count, all x, all y.
    std::string image(2 + 4 * count, '\0');
    char* out = image.data();
    PutLittleEndian16(out, store.Count());
    char* xs = out + 2;
    char* ys = xs + 2 * count;
    for (std::size_t i = 0; i < count; ++i) {
        PutLittleEndian16(xs + 2 * i, store.Xs()[i]);
        PutLittleEndian16(ys + 2 * i, store.Ys()[i]);
    }
    return image;
}

void WritePointFile(const std::string& path, const PointStore& store) {
    // The whole image goes to disk in one replacement: a failed save reports
    // EFCreateError / EWriteError and leaves any earlier file untouched,
    // instead of quietly skipping or leaving a short file.
    ReplaceFile(path, PointFileImage(store));
}

PointStore PointsFromPointFile(const std::string& name, const std::string& image) {
    if (image.size() < 2)
        throw FormatError(name, "", Bytes(image.size()) + ", but a point file holds at least its 2-byte count");
    const std::int16_t count = GetLittleEndian16(image.data());
    // The recorder never stores more than 32767 points, so a count with the
    // top bit set is no recording at all rather than a very long one.
    if (count < 0) throw FormatError(name, "", "the count " + std::to_string(count) + " is negative");
    const std::size_t n = static_cast<std::size_t>(count);
    const std::size_t needed = 2 + 4 * n;
    if (image.size() != needed)
        throw FormatError(
            name, "",
            Bytes(image.size()) + ", but a count of " + std::to_string(n) + " needs " + std::to_string(needed));
    PointStore store;
    const char* xs = image.data() + 2;
    const char* ys = xs + 2 * n;
    for (std::size_t i = 0; i < n; ++i) store.Append(GetLittleEndian16(xs + 2 * i), GetLittleEndian16(ys + 2 * i));
    return store;
}

PointStore ReadPointFile(const std::string& path) { return PointsFromPointFile(path, ReadWholeFile(path)); }

}  // namespace zeptra
