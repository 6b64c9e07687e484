#include "core/formats/SettingsList.h"

#include <algorithm>
#include <cstddef>

namespace zeptra {
namespace {

// A Shift-JIS lead byte starts a double-byte character; the byte after it is
// never a character of its own, even when it looks like "=".
bool IsLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// Position of the first "=" that is a character of its own, or npos.
std::size_t NameEnd(const std::string& line) {
    std::size_t i = 0;
    while (i < line.size()) {
        const unsigned char c = static_cast<unsigned char>(line[i]);
        if (IsLeadByte(c) && i + 1 < line.size()) {
            i += 2;
        } else if (c == '=') {
            return i;
        } else {
            ++i;
        }
    }
    return std::string::npos;
}

unsigned char FoldAsciiCase(unsigned char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c - 'A' + 'a') : c;
}

}  // namespace

int CompareIgnoringCase(std::string_view a, std::string_view b) {
    // Up to the first difference both texts hold the same characters, so one
    // flag says for both whether the byte at hand is the second byte of a
    // double-byte character; such a byte is compared as it is, since folding
    // it would make two different kanji or kana the same.
    const std::size_t common = std::min(a.size(), b.size());
    bool trailByte = false;
    for (std::size_t i = 0; i < common; ++i) {
        const unsigned char rawA = static_cast<unsigned char>(a[i]);
        const unsigned char rawB = static_cast<unsigned char>(b[i]);
        const unsigned char x = trailByte ? rawA : FoldAsciiCase(rawA);
        const unsigned char y = trailByte ? rawB : FoldAsciiCase(rawB);
        if (x != y) return x < y ? -1 : 1;
        trailByte = !trailByte && IsLeadByte(rawA);
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

void SettingsList::LoadFromBytes(const std::string& data) {
    std::vector<std::string> lines;
    const std::size_t size = data.size();
    std::size_t i = 0;
    while (i < size && data[i] != '\0') {
        const std::size_t start = i;
        while (i < size && data[i] != '\r' && data[i] != '\n' && data[i] != '\0') ++i;
        lines.emplace_back(data, start, i - start);
        // One CR, then one LF: CR LF is one break, LF CR is two.
        if (i < size && data[i] == '\r') ++i;
        if (i < size && data[i] == '\n') ++i;
    }
    Lines = std::move(lines);
}

namespace {

// Index of the first line whose name matches name, or npos.
std::size_t FindName(const std::vector<std::string>& lines, const std::string& name) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::size_t end = NameEnd(lines[i]);
        if (end == std::string::npos) continue;
        // A view: no copy of the name for each line and key.
        if (CompareIgnoringCase(std::string_view(lines[i]).substr(0, end), name) == 0) return i;
    }
    return std::string::npos;
}

}  // namespace

std::string SettingsList::Value(const std::string& name) const {
    const std::size_t index = FindName(Lines, name);
    if (index == std::string::npos) return {};
    const std::string& line = Lines[index];
    const std::size_t skip = name.size() + 1;
    return skip < line.size() ? line.substr(skip) : std::string();
}

void SettingsList::SetValue(const std::string& name, const std::string& value) {
    std::string line = name + "=" + value;
    const std::size_t index = FindName(Lines, name);
    if (index == std::string::npos) {
        Lines.push_back(std::move(line));
    } else {
        Lines[index] = std::move(line);
    }
}

void SettingsList::Sort() {
    std::stable_sort(Lines.begin(), Lines.end(),
                     [](const std::string& a, const std::string& b) { return CompareIgnoringCase(a, b) < 0; });
}

std::string SettingsList::ToBytes() const {
    std::string bytes;
    for (const auto& line : Lines) {
        bytes += line;
        bytes += "\r\n";
    }
    return bytes;
}

}  // namespace zeptra
