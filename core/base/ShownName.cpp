#include "core/base/ShownName.h"

#include <cstdint>

namespace zeptra {

namespace {

// The length of the valid UTF-8 sequence at text[i], or 0 when there is
// none (stray continuation bytes, overlong forms, surrogates, beyond U+10FFFF).
std::size_t Utf8SequenceAt(std::string_view text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(text[k]); };
    const std::uint8_t lead = byte(i);
    std::size_t length = 0;
    std::uint32_t code = 0;
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2, code = lead & 0x1F;
    else if (lead >= 0xE0 && lead <= 0xEF)
        length = 3, code = lead & 0x0F;
    else if (lead >= 0xF0 && lead <= 0xF4)
        length = 4, code = lead & 0x07;
    else
        return 0;
    if (i + length > text.size()) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        code = code << 6 | (byte(i + k) & 0x3F);
    }
    if ((length == 3 && code < 0x800) || (length == 4 && code < 0x10000) || code > 0x10FFFF ||
        (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    // C1 controls (U+0080..U+009F) move a terminal as C0 controls do.
    if (code < 0xA0) return 0;
    return length;
}

// Escapes what a terminal would not show as itself; quoted also escapes
// the quote and the backslash, so that the quoted form reads one way only.
std::string Escaped(std::string_view bytes, bool quoted, bool* plain) {
    static const char hex[] = "0123456789ABCDEF";
    std::string shown;
    shown.reserve(bytes.size());
    *plain = !bytes.empty();
    for (std::size_t i = 0; i < bytes.size();) {
        const auto c = static_cast<std::uint8_t>(bytes[i]);
        if (c > 0x20 && c < 0x7F && c != '\'' && c != '"' && c != '\\') {
            shown += bytes[i++];
        } else if (const std::size_t length = c >= 0x80 ? Utf8SequenceAt(bytes, i) : 0; length != 0) {
            shown.append(bytes.substr(i, length));
            i += length;
        } else {
            *plain = false;
            if (c == ' ' || c == '"' || (!quoted && (c == '\'' || c == '\\')))
                shown += bytes[i];
            else if (c == '\'')
                shown += "\\'";
            else if (c == '\\')
                shown += "\\\\";
            else if (c == '\n')
                shown += "\\n";
            else if (c == '\t')
                shown += "\\t";
            else if (c == '\r')
                shown += "\\r";
            else
                shown += std::string("\\x") + hex[c >> 4] + hex[c & 0xF];
            ++i;
        }
    }
    return shown;
}

}  // namespace

std::string ShownName(std::string_view bytes) {
    bool plain = false;
    const std::string bare = Escaped(bytes, false, &plain);
    if (plain) return bare;
    return "'" + Escaped(bytes, true, &plain) + "'";
}

std::string EscapedText(std::string_view bytes) {
    bool plain = false;
    return Escaped(bytes, false, &plain);
}

}  // namespace zeptra
