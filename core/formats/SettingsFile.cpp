#include "core/formats/SettingsFile.h"

#include <cstdint>
#include <exception>

#include "core/base/TextToInt.h"
#include "core/files/FileStore.h"

namespace zeptra {
namespace {

// The bytes of an existing file, or nothing when it cannot be read (another
// program holds it, reading is denied, it does not fit in memory).
std::optional<std::string> ReadBytesOfExistingFile(const std::string& path) {
    try {
        return ReadWholeFile(path);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace

SettingsFileBytes ReadSettingsFile(const std::string& path) {
    if (!FileExists(path)) return {};
    return {true, ReadBytesOfExistingFile(path)};
}

bool ApplySettings(RecorderState& s, SettingsList& list, const SettingsFileBytes& file) {
    if (!file.exists) return true;  // a first run: the built-in values apply
    if (!file.bytes) {
        list.UnreadFile = true;
        return false;
    }
    list.LoadFromBytes(*file.bytes);
    return ReadSettingValues(s, list);
}

bool ReadSettingValues(RecorderState& s, const SettingsList& list) {
    try {
        // Each value is stored as soon as it converts, so a bad key keeps
        // the ones before it.
        for (const auto& setting : SettingKeys) {
            s.*setting.Field = TextToInt(list.Value(setting.Key));
        }
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

bool LoadSettings(RecorderState& s, SettingsList& list, const std::string& path) {
    return ApplySettings(s, list, ReadSettingsFile(path));
}

std::string SettingsToWrite(const RecorderState& s, SettingsList& list, const std::optional<std::string>& fileNow) {
    if (list.UnreadFile && fileNow) {
        // Its lines were never seen: take them now, as the start would have.
        // Still unreadable, the file gets the five keys alone.
        list.LoadFromBytes(*fileNow);
        list.UnreadFile = false;
    }
    for (const auto& setting : SettingKeys) {
        list.SetValue(setting.Key, std::to_string(s.*setting.Field));
    }
    list.Sort();
    return list.ToBytes();
}

void SaveSettings(const RecorderState& s, SettingsList& list, const std::string& path) {
    const std::optional<std::string> fileNow =
        list.UnreadFile ? ReadBytesOfExistingFile(path) : std::optional<std::string>();
    ReplaceFile(path, SettingsToWrite(s, list, fileNow));
}

}  // namespace zeptra
