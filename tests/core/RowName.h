#pragma once
// GoogleTest names table rows with letters, digits and "_" only; this turns a
// row's readable description into such a name.
#include <cctype>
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

}  // namespace zeptra::testing
