#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "core/formats/SettingsList.h"
#include "core/recorder/RecorderState.h"

namespace zeptra {

// A key of the settings file and the setting it holds.
struct SettingKey {
    const char* Key;
    std::int32_t RecorderState::*Field;
};

// The order in which the keys are read and set.
inline constexpr SettingKey SettingKeys[] = {
    {"SCX", &RecorderState::CanvasWidth}, {"SCY", &RecorderState::CanvasHeight}, {"ZEPBRD", &RecorderState::Border},
    {"ll", &RecorderState::DragInterval}, {"sp", &RecorderState::MaxSpeed},
};

// The settings file as a start finds it. Reading the bytes is kept apart
// from what is made of them, so that the rules below run on bytes in memory
// as they run on a file.
struct SettingsFileBytes {
    bool exists = false;               // false: no file, or a folder of that name
    std::optional<std::string> bytes;  // nothing: the file exists but could not be read
};

// Reads the file's bytes; never throws.
SettingsFileBytes ReadSettingsFile(const std::string& path);

// Takes the five settings from file into s, in key order. Returns false when
// the fixed settings error box must be shown (the values converted before the
// failure are kept; an unreadable file marks list.UnreadFile). A missing file
// returns true with nothing changed.
bool ApplySettings(RecorderState& s, SettingsList& list, const SettingsFileBytes& file);
// ReadSettingsFile, then ApplySettings.
bool LoadSettings(RecorderState& s, SettingsList& list, const std::string& path);
// The five values from a list already read, in key order, as ApplySettings
// stores them. False when one is missing or not an integer (the values
// converted before it are kept).
bool ReadSettingValues(RecorderState& s, const SettingsList& list);

// What a close writes. When the file existed at start but could not be read,
// first takes the lines of fileNow (its bytes read once more, nothing when it
// is still unreadable). Then sets the five keys to their decimal values and
// sorts the list. Returns the list's bytes.
std::string SettingsToWrite(const RecorderState& s, SettingsList& list, const std::optional<std::string>& fileNow);
// SettingsToWrite with the file read once more where needed, then writes it.
// Throws EFCreateError / EWriteError; the list keeps its update either way.
void SaveSettings(const RecorderState& s, SettingsList& list, const std::string& path);

}  // namespace zeptra
