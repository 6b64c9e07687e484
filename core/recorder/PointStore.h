#pragma once
#include <cstdint>
#include <vector>

namespace zeptra {

// The recorded points in placing order. Count is signed 16-bit because the
// point file stores it unchanged; the arrays are reserved once so that
// appending never allocates.
class PointStore {
public:
    static constexpr std::int16_t Capacity = 32767;

    PointStore();

    bool Full() const { return Count == Capacity; }
    // Appends (x, y), each cut to its low 16 bits read as signed. A full
    // store ignores the point, so no caller can write past the arrays.
    void Append(std::int32_t x, std::int32_t y);
    void Clear() { Count = 0; }

    std::int16_t Count = 0;
    std::vector<std::int16_t> Xs;  // size Capacity; entries [0, Count) are valid
    std::vector<std::int16_t> Ys;
};

}  // namespace zeptra
