#include "core/formats/JsonText.h"

#include "core/formats/FormatError.h"
#include "core/formats/PointReading.h"

namespace zeptra {

std::string JsonFaultWords(const std::string& libraryMessage) {
    // "[json.exception.parse_error.101] parse error at line 1, column 5: syntax error ..."
    std::string_view words(libraryMessage);
    const std::size_t tagEnd = words.find("] ");
    if (words.substr(0, 1) == "[" && tagEnd != std::string_view::npos) words.remove_prefix(tagEnd + 2);
    const std::size_t column = words.find("column ");
    const std::size_t placeEnd = column == std::string_view::npos ? column : words.find(": ", column);
    if (words.substr(0, 15) == "parse error at " && placeEnd != std::string_view::npos)
        words.remove_prefix(placeEnd + 2);
    // The library's "last read" is every byte of the token so far, which
    // says less than the line and column do.
    std::string kept(words);
    const std::size_t lastRead = kept.find("; last read: '");
    if (lastRead != std::string::npos) {
        const std::size_t expected = kept.rfind("'; expected ");
        kept = kept.substr(0, lastRead) +
               (expected != std::string::npos && expected > lastRead ? kept.substr(expected + 1) : "");
    }
    words = kept;
    constexpr std::size_t Longest = 160;
    std::string out;
    for (std::size_t i = 0; i < words.size() && i < Longest; ++i) {
        const auto c = static_cast<unsigned char>(words[i]);
        out += (c < 0x20 || c == 0x7F) ? '?' : static_cast<char>(c);
    }
    if (words.size() > Longest) out += "...";
    return out;
}

nlohmann::json ParseJsonText(const std::string& name, std::string_view text) {
    const std::string_view body = WithoutByteOrderMark(text);
    try {
        return nlohmann::json::parse(body.begin(), body.end());
    } catch (const nlohmann::json::parse_error& error) {
        // byte counts the characters read, the faulty one included.
        const std::size_t offset = error.byte > 0 ? error.byte - 1 : 0;
        throw FormatError(name, LineAndColumn(body, offset), JsonFaultWords(error.what()));
    } catch (const nlohmann::json::exception& error) {
        // A number too large for a double: the library names it, not its place.
        throw FormatError(name, "", JsonFaultWords(error.what()));
    }
}

}  // namespace zeptra
