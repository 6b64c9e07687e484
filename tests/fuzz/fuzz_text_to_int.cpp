// TextToInt on arbitrary text, checked against a second reading of the same
// rules built on std::from_chars: both must agree on every text, the error
// message must quote the whole text, and every number read must come back
// unchanged when written in decimal and read again.
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "core/base/Errors.h"
#include "core/base/TextToInt.h"

namespace {

// Leading blanks, one sign, a hexadecimal prefix or none, digits to the end;
// decimal within the signed 32-bit range, hexadecimal at most FFFFFFFF read as
// 32 bits of two's complement; "-" negates within 32 bits.
std::optional<std::int32_t> ExpectedValue(const std::string& text) {
    std::size_t i = text.find_first_not_of(' ');
    if (i == std::string::npos) return std::nullopt;
    bool negative = false;
    if (text[i] == '+' || text[i] == '-') {
        negative = text[i] == '-';
        ++i;
    }
    int base = 10;
    if (text.compare(i, 1, "$") == 0 || text.compare(i, 1, "x") == 0 || text.compare(i, 1, "X") == 0) {
        base = 16;
        i += 1;
    } else if (text.compare(i, 2, "0x") == 0 || text.compare(i, 2, "0X") == 0) {
        base = 16;
        i += 2;
    }
    const char* first = text.data() + i;
    const char* last = text.data() + text.size();
    // from_chars takes a "-" of its own for signed types only; this one is
    // unsigned, so a second sign is refused like any other non-digit.
    std::uint64_t magnitude = 0;
    const auto [end, error] = std::from_chars(first, last, magnitude, base);
    if (error != std::errc() || end != last || first == last) return std::nullopt;
    const std::uint64_t limit = base == 16 ? 0xFFFFFFFFull : (negative ? 2147483648ull : 2147483647ull);
    if (magnitude > limit) return std::nullopt;
    std::uint32_t bits = static_cast<std::uint32_t>(magnitude);
    if (negative) bits = 0u - bits;
    return static_cast<std::int32_t>(bits);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::optional<std::int32_t> expected = ExpectedValue(text);

    std::optional<std::int32_t> actual;
    try {
        actual = zeptra::TextToInt(text);
    } catch (const zeptra::EConvertError& e) {
        if (e.Message() != "'" + text + "' は整数ではありません") std::abort();
    }
    if (actual != expected) std::abort();

    if (actual) {
        if (zeptra::TextToInt(std::to_string(*actual)) != *actual) std::abort();
    }
    return 0;
}
