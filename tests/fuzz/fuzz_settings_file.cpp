// A settings file of arbitrary bytes goes through what a start and a close do
// with it, in memory: load, read the five keys, set them, sort, write back.
// Every line that was read must come back (only the first line of each key
// may be replaced, by that key's new line), sorted, each ended by CR LF.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "Errors.h"
#include "SettingsList.h"
#include "TextToInt.h"

namespace {

struct Key {
    const char* Name;
    std::int32_t ValueWithoutFile;
};

// Read and set in this order, as at a start and a close.
constexpr Key kKeys[] = {{"SCX", 320}, {"SCY", 240}, {"ZEPBRD", 30}, {"ll", 4}, {"sp", 8}};

void Require(bool condition) {
    if (!condition) std::abort();
}

// True when line's name is name: a key is plain ASCII, so its name ends at the
// "=" right after it and only letter case may differ.
bool NamedAs(const std::string& line, const std::string& name) {
    return line.size() > name.size() && line[name.size()] == '=' &&
           zeptra::CompareIgnoringCase(line.substr(0, name.size()), name) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    zeptra::SettingsList list;
    list.LoadFromBytes(bytes);
    const std::vector<std::string> read = list.Lines;
    for (const auto& line : read) {
        Require(line.find_first_of(std::string("\r\n\0", 3)) == std::string::npos);
    }

    // A start: each key is read; one that is not an integer keeps its value.
    std::vector<std::string> written;
    for (const auto& key : kKeys) {
        std::int32_t value = key.ValueWithoutFile;
        try {
            value = zeptra::TextToInt(list.Value(key.Name));
        } catch (const zeptra::EConvertError&) {
        }
        written.push_back(std::to_string(value));
    }

    // A close: the keys are set, in the same order.
    for (std::size_t k = 0; k < std::size(kKeys); ++k) {
        list.SetValue(kKeys[k].Name, written[k]);
    }
    Require(list.Lines.size() >= read.size() && list.Lines.size() <= read.size() + 5);
    for (std::size_t k = 0; k < std::size(kKeys); ++k) {
        const std::string name = kKeys[k].Name;
        const std::string line = name + "=" + written[k];
        Require(list.Value(name) == written[k]);
        // The line now holding the key is the first read line of that name,
        // or a new line at the end when the file had none.
        const auto first = std::find_if(read.begin(), read.end(),
                                         [&](const std::string& l) { return NamedAs(l, name); });
        if (first == read.end()) {
            Require(std::count(list.Lines.begin() + static_cast<std::ptrdiff_t>(read.size()),
                               list.Lines.end(), line) >= 1);
        } else {
            Require(list.Lines[static_cast<std::size_t>(first - read.begin())] == line);
        }
    }
    // Every other read line is untouched, in its place.
    for (std::size_t i = 0; i < read.size(); ++i) {
        if (list.Lines[i] == read[i]) continue;
        const bool replacedKey = std::any_of(std::begin(kKeys), std::end(kKeys), [&](const Key& k) {
            return NamedAs(read[i], k.Name) &&
                   std::find_if(read.begin(), read.end(), [&](const std::string& l) {
                       return NamedAs(l, k.Name);
                   }) == read.begin() + static_cast<std::ptrdiff_t>(i);
        });
        Require(replacedKey);
    }

    // Sorting keeps every line and puts them in order.
    std::vector<std::string> beforeSort = list.Lines;
    list.Sort();
    std::vector<std::string> afterSort = list.Lines;
    std::sort(beforeSort.begin(), beforeSort.end());
    std::sort(afterSort.begin(), afterSort.end());
    Require(beforeSort == afterSort);
    for (std::size_t i = 1; i < list.Lines.size(); ++i) {
        Require(zeptra::CompareIgnoringCase(list.Lines[i - 1], list.Lines[i]) <= 0);
    }

    // The written file: every line followed by CR LF, nothing else.
    const std::string file = list.ToBytes();
    std::size_t at = 0;
    for (const auto& line : list.Lines) {
        Require(file.compare(at, line.size(), line) == 0);
        at += line.size();
        Require(file.compare(at, 2, "\r\n") == 0);
        at += 2;
    }
    Require(at == file.size());

    // The next start reads the same lines back.
    zeptra::SettingsList again;
    again.LoadFromBytes(file);
    Require(again.Lines == list.Lines);
    return 0;
}
