#pragma once
// GoogleTest names table rows with letters, digits and "_" only; this turns a
// row's readable description into such a name.
#include <cctype>
#include <concepts>
#include <ostream>
#include <string>

namespace zeptra::testing {

inline std::string RowName(const std::string& description) {
    std::string name = description;
    for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    }
    return name;
}

// For INSTANTIATE_TEST_SUITE_P over rows that have a `name` member.
struct ByRowName {
    template <typename Info>
    std::string operator()(const Info& info) const {
        return RowName(info.param.name);
    }
};

// Prints a row as its description instead of a dump of its bytes. Found by
// argument-dependent lookup through `using testing::PrintTo;` in the
// namespace of the rows.
template <typename Row>
requires requires(const Row& row) {
    { row.name } -> std::convertible_to<std::string>;
}
void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }

}  // namespace zeptra::testing
