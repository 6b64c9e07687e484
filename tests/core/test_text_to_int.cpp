// TextToInt: the one way text becomes a number, for the settings file and
// both dialogs.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "RowName.h"
#include "core/base/Errors.h"
#include "core/base/TextToInt.h"

namespace zeptra {
namespace {

using testing::PrintTo;

// Two tables of rows pin down which texts TextToInt accepts. A valid row passes when the returned
// number equals its value, an invalid one when EConvertError arrives with the message built from
// the same text. The accepted form that the rows draw is blanks, then at most one sign, then an
// optional hex prefix, then digits up to the very end. The rows share no state, so one can be
// added or moved freely.
struct ValidText {
    const char* name;
    std::string text;
    // The number after 32-bit wrapping, which matters for hex. "$FFFFFFFF" fills all 32 bits and
    // so reads as -1, and a minus in front negates that to 1. Decimal text does not wrap:
    // "2147483648" is among the refused rows.
    std::int32_t value;
};

class TextToIntValid : public ::testing::TestWithParam<ValidText> {};

// An exception from TextToInt is not caught here. googletest reports it as a failure of that row.
TEST_P(TextToIntValid, GivesTheNumber) { EXPECT_EQ(TextToInt(GetParam().text), GetParam().value); }

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Rows, TextToIntValid,
    ::testing::Values(
        ValidText{"zero", "0", 0},
        ValidText{"plain", "320", 320},
        ValidText{"plus sign", "+320", 320},
        ValidText{"minus sign", "-16", -16},
        ValidText{"minus zero", "-0", 0},
        ValidText{"leading blanks", "   320", 320},
        ValidText{"leading zeros", "000320", 320},
        ValidText{"many leading zeros before the largest", "000000000002147483647", 2147483647},
        ValidText{"largest", "2147483647", 2147483647},
        ValidText{"smallest", "-2147483648", INT32_MIN},
        ValidText{"dollar", "$140", 320},
        ValidText{"small x", "x140", 320},
        ValidText{"capital X", "X140", 320},
        ValidText{"zero x", "0x140", 320},
        ValidText{"zero capital X", "0X140", 320},
        ValidText{"hex letters in both cases", "$aBcD", 0xABCD},
        ValidText{"minus dollar", "-$10", -16},
        ValidText{"plus dollar", "+$10", 16},
        ValidText{"blanks then minus then hex", "  -0x10", -16},
        ValidText{"hex all ones is minus one", "$FFFFFFFF", -1},
        ValidText{"hex top bit is the smallest", "$80000000", INT32_MIN},
        ValidText{"hex largest positive", "$7FFFFFFF", 2147483647},
        ValidText{"minus hex all ones negates minus one", "-$FFFFFFFF", 1},
        ValidText{"minus hex top bit stays the smallest", "-$80000000", INT32_MIN},
        ValidText{"hex leading zeros beyond eight digits", "$000000000FFFFFFFF", -1}),
    testing::ByRowName());
// clang-format on

struct InvalidText {
    const char* name;
    // A std::string rather than a char pointer, so that the row with a NUL inside keeps all four
    // of its bytes. A pointer would end at the NUL and leave "12", which is a valid number.
    std::string text;
};

class TextToIntInvalid : public ::testing::TestWithParam<InvalidText> {};

// The try block stands in for EXPECT_THROW because the message is compared as well as the type.
TEST_P(TextToIntInvalid, RaisesConvertErrorQuotingTheWholeText) {
    const std::string& text = GetParam().text;
    try {
        const std::int32_t value = TextToInt(text);
        // Reached only when the text was accepted. The value goes into the failure output, to show
        // how the text was misread.
        ADD_FAILURE() << "accepted as " << value;
    } catch (const EConvertError& error) {
        // The text is quoted exactly as given, with nothing trimmed: "320 " must appear as '320 '
        // with its blank, and the empty text as ''.
        EXPECT_EQ(error.Message(), "'" + text + "' は整数ではありません");
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Rows, TextToIntInvalid,
    ::testing::Values(
        InvalidText{"empty", ""},
        InvalidText{"blanks alone", "   "},
        InvalidText{"trailing blank", "320 "},
        InvalidText{"leading tab", "\t320"},
        InvalidText{"trailing line break", "320\r\n"},
        InvalidText{"sign alone", "-"},
        InvalidText{"two signs", "+-1"},
        InvalidText{"blank after the sign", "- 1"},
        InvalidText{"blank after the prefix", "$ 10"},
        InvalidText{"sign after the prefix", "$-10"},
        InvalidText{"dollar alone", "$"},
        InvalidText{"zero x alone", "0x"},
        InvalidText{"x alone", "X"},
        InvalidText{"two prefixes", "0x$10"},
        InvalidText{"hex digit in decimal", "12a"},
        InvalidText{"letter beyond f", "$1G"},
        InvalidText{"decimal point", "3.0"},
        InvalidText{"exponent", "1e3"},
        InvalidText{"thousands separator", "1,000"},
        InvalidText{"suffix", "10px"},
        InvalidText{"full-width digits", "\xEF\xBC\x93"},
        InvalidText{"one beyond the largest", "2147483648"},
        InvalidText{"one below the smallest", "-2147483649"},
        InvalidText{"far beyond 64 bits", "99999999999999999999999"},
        InvalidText{"nine significant hex digits", "$1FFFFFFFF"},
        InvalidText{"hex one beyond 32 bits", "0x100000000"},
        InvalidText{"minus nine hex digits", "-$100000000"},
        InvalidText{"NUL inside", std::string("12\0" "3", 4)}),
    testing::ByRowName());
// clang-format on

}  // namespace
}  // namespace zeptra
