#pragma once
#include <cstdint>

namespace zeptra {

// The recorder's arithmetic is 32-bit and wraps on overflow: an extreme
// MaxSpeed from the settings file can push cursor or velocity past the
// range, and the drag count runs on forever when Mouse mode never places a
// point. Going through unsigned keeps that result without undefined
// behaviour; the conversion back is two's complement since C++20.
constexpr std::int32_t Add32(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
constexpr std::int32_t Sub32(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}
constexpr std::int32_t Neg32(std::int32_t a) { return Sub32(0, a); }

}  // namespace zeptra
