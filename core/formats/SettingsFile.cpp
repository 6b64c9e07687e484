#include "core/formats/SettingsFile.h"

#include <cstdint>
#include <exception>

#include "core/files/FileStore.h"
#include "core/recorder/TextToInt.h"

namespace zeptra {

bool LoadSettings(RecorderState& s, SettingsList& list, const std::string& path) {
    if (!FileExists(path)) return true;  // a first run: the built-in values apply
    try {
        list.LoadFromFile(path);
    } catch (const std::exception&) {
        list.UnreadFile = true;
        return false;
    }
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

void SaveSettings(const RecorderState& s, SettingsList& list, const std::string& path) {
    if (list.UnreadFile) {
        // Its lines were never seen: take them now, as the start would have.
        // Still unreadable, the file gets the five keys alone.
        try {
            list.LoadFromFile(path);
            list.UnreadFile = false;
        } catch (const std::exception&) {
        }
    }
    for (const auto& setting : SettingKeys) {
        list.SetValue(setting.Key, std::to_string(s.*setting.Field));
    }
    list.Sort();
    list.SaveToFile(path);
}

}  // namespace zeptra
