#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace zeptra {

// JSON as other tools write it, read with nlohmann-json: one home for the
// byte order mark and for turning the library's errors into a FormatError
// (FormatError.h) placed at the line and column of the fault.

// The library's own words for a fault, without its "[json.exception...]"
// tag and its own place, cut short and free of control bytes.
std::string JsonFaultWords(const std::string& libraryMessage);

// The whole text as one JSON value; a UTF-8 byte order mark at the start is
// skipped. Throws FormatError naming name and the line and column of the
// first fault.
nlohmann::json ParseJsonText(const std::string& name, std::string_view text);

}  // namespace zeptra
