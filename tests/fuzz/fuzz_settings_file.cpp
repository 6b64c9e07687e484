// A settings file of arbitrary bytes goes through what a start and a close do
// with it, in memory: ApplySettings takes the bytes a start read,
// SettingsToWrite makes the bytes a close writes. The written file must hold
// every line that was read (only the first line of each key may be replaced,
// by that key's new line; a missing key is added), sorted, each ended by CR
// LF, and the five keys must carry the values the start left: those read
// before the first key that failed to convert, the built-in values from that
// key on; the failure names that key and its value. The first byte says
// whether the file could be read at start and at the close; the rest is the
// file.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/Errors.h"
#include "core/base/TextToInt.h"
#include "core/formats/SettingsFile.h"
#include "core/formats/SettingsList.h"
#include "core/recorder/RecorderState.h"

namespace {

struct Key {
    const char* Name;
    std::int32_t zeptra::RecorderState::*Field;
};

// Read and set in this order, as at a start and a close.
constexpr Key kKeys[] = {{"SCX", &zeptra::RecorderState::CanvasWidth},
                         {"SCY", &zeptra::RecorderState::CanvasHeight},
                         {"ZEPBRD", &zeptra::RecorderState::Border},
                         {"ll", &zeptra::RecorderState::DragInterval},
                         {"sp", &zeptra::RecorderState::MaxSpeed}};

// libFuzzer keeps the failing input itself.
void Require(bool condition) {
    if (!condition) std::abort();
}

// Made once: a recorder's point store is large, and only the five settings
// take part here.
const zeptra::RecorderState& BuiltIn() {
    static const zeptra::RecorderState state;
    return state;
}
zeptra::RecorderState& Reused() {
    static zeptra::RecorderState state;
    return state;
}

// True when line's name is name: a key is plain ASCII, so its name ends at the
// "=" right after it and only letter case may differ.
bool NamedAs(const std::string& line, std::string_view name) {
    return line.size() > name.size() && line[name.size()] == '=' &&
           zeptra::CompareIgnoringCase(std::string_view(line).substr(0, name.size()), name) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const bool unreadAtStart = data[0] & 1;
    const bool unreadAtClose = data[0] & 2;
    const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);

    // The lines of the file, and each key's value until the first one that
    // is missing or not an integer.
    zeptra::SettingsList expected;
    expected.LoadFromBytes(bytes);
    const std::vector<std::string> fileLines = expected.Lines;
    for (const auto& line : fileLines) {
        Require(line.find_first_of(std::string("\r\n\0", 3)) == std::string::npos);
    }
    // The model stops at the first key that fails: it and the keys after it
    // keep the built-in values. A file not read at start changes none.
    const zeptra::RecorderState& builtIn = BuiltIn();
    std::int32_t model[std::size(kKeys)];
    for (std::size_t k = 0; k < std::size(kKeys); ++k) model[k] = builtIn.*kKeys[k].Field;
    std::size_t converted = 0;
    for (; !unreadAtStart && converted < std::size(kKeys); ++converted) {
        try {
            model[converted] = zeptra::TextToInt(expected.Value(kKeys[converted].Name));
        } catch (const zeptra::EConvertError&) {
            break;
        }
    }

    // A start, from the built-in values: the settings error box exactly when
    // the file could not be read or a key failed.
    zeptra::RecorderState& s = Reused();
    for (const auto& key : kKeys) s.*key.Field = builtIn.*key.Field;
    zeptra::SettingsList list;
    const zeptra::SettingsFileBytes atStart{true, unreadAtStart ? std::nullopt : std::optional<std::string>(bytes)};
    const std::optional<zeptra::SettingsFailure> failure = zeptra::ApplySettings(s, list, atStart);
    Require(!failure == (converted == std::size(kKeys)));
    // The failure names the key where the model stopped, with its value.
    if (failure && !unreadAtStart) {
        Require(failure->Key == kKeys[converted].Name);
        Require(failure->Value == expected.Value(kKeys[converted].Name));
        Require((failure->Why == zeptra::SettingsFailure::Cause::NoValue) == failure->Value.empty());
    }
    if (failure && unreadAtStart) Require(failure->Why == zeptra::SettingsFailure::Cause::Unreadable);
    Require(list.UnreadFile == unreadAtStart);
    Require(list.Lines == (unreadAtStart ? std::vector<std::string>() : fileLines));
    for (std::size_t k = 0; k < std::size(kKeys); ++k) Require(s.*kKeys[k].Field == model[k]);

    // A close: a file not read at start is read now, if it can be; one that
    // still cannot gets the five keys alone.
    const std::optional<std::string> atClose = unreadAtClose ? std::nullopt : std::optional<std::string>(bytes);
    const std::string file = zeptra::SettingsToWrite(s, list, atClose);
    const std::vector<std::string> read = unreadAtStart && unreadAtClose ? std::vector<std::string>() : fileLines;
    Require(list.UnreadFile == (unreadAtStart && unreadAtClose));

    // Every line followed by CR LF, nothing else; the next start reads the
    // lines the list holds.
    zeptra::SettingsList written;
    written.LoadFromBytes(file);
    Require(written.Lines == list.Lines);
    Require(file == list.ToBytes());
    for (std::size_t i = 1; i < written.Lines.size(); ++i) {
        Require(zeptra::CompareIgnoringCase(written.Lines[i - 1], written.Lines[i]) <= 0);
    }

    // The same lines as read, but the first line of each key replaced by
    // the key's line with the value the start left, or that line added.
    std::vector<std::string> lines = read;
    for (const auto& key : kKeys) {
        const std::string line = std::string(key.Name) + "=" + std::to_string(s.*key.Field);
        const auto first =
            std::find_if(lines.begin(), lines.end(), [&](const std::string& l) { return NamedAs(l, key.Name); });
        if (first == lines.end()) {
            lines.push_back(line);
        } else {
            *first = line;
        }
    }
    std::vector<std::string> writtenLines = written.Lines;
    std::sort(lines.begin(), lines.end());
    std::sort(writtenLines.begin(), writtenLines.end());
    Require(lines == writtenLines);
    return 0;
}
