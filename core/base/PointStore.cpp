#include "core/base/PointStore.h"

namespace zeptra {

// Both arrays get their full size up front: a recording of any length then
// never reallocates, and the point file can be built straight from them.
PointStore::PointStore() : xs_(Capacity), ys_(Capacity) {}

void PointStore::Append(std::int32_t x, std::int32_t y) {
    if (Full()) return;
    // Conversion to a narrower signed type keeps the low 16 bits (two's
    // complement, well defined since C++20): coordinates beyond the 16-bit
    // range wrap around modulo 65536 instead of being clamped.
    xs_[count_] = static_cast<std::int16_t>(x);
    ys_[count_] = static_cast<std::int16_t>(y);
    ++count_;
}

}  // namespace zeptra
