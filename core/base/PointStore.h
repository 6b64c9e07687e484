#pragma once
#include <cstdint>
#include <vector>

namespace zeptra {

// The recorded points in placing order. Count is signed 16-bit because the
// point file stores it unchanged; the arrays are reserved once so that
// appending never allocates. Points only ever come in through Append, so
// entries [0, Count()) are the recording and no caller can set a count that
// the arrays do not back.
class PointStore {
public:
    static constexpr std::int16_t Capacity = 32767;

    PointStore();

    std::int16_t Count() const { return count_; }
    bool Full() const { return count_ == Capacity; }
    // Appends (x, y), each cut to its low 16 bits read as signed. A full
    // store ignores the point, so no caller can write past the arrays.
    void Append(std::int32_t x, std::int32_t y);
    void Clear() { count_ = 0; }

    // Capacity entries each; those from Count() on are left-overs.
    const std::vector<std::int16_t>& Xs() const { return xs_; }
    const std::vector<std::int16_t>& Ys() const { return ys_; }

private:
    std::int16_t count_ = 0;
    std::vector<std::int16_t> xs_;
    std::vector<std::int16_t> ys_;
};

}  // namespace zeptra
