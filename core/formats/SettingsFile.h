#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "core/base/Errors.h"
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
    FileCause cause = {};              // why there is no file, or why it could not be read
};

// Reads the file's bytes; never throws.
SettingsFileBytes ReadSettingsFile(const std::string& path);

// Why a start could not take the five settings. The recorder shows its one
// fixed settings error box for every cause; zeptool words the cause.
struct SettingsFailure {
    enum class Cause {
        Unreadable,    // the file exists but could not be read: File says why
        NoValue,       // Key is missing, or nothing follows its "="
        NotAnInteger,  // Key's Value is not an integer
    };
    Cause Why = Cause::Unreadable;
    std::string Key;    // the first key that failed, as the key table spells it
    std::string Value;  // its value as the file holds it
    FileCause File;     // Unreadable: the cause of the read that failed
    // The first line starts with a byte-order mark (an editor's), which
    // makes the first name another one than the key it looks like.
    bool ByteOrderMark = false;
};

// Takes the five settings from file into s, in key order. Returns what
// failed when the fixed settings error box must be shown (the values
// converted before the failure are kept; an unreadable file marks
// list.UnreadFile), nothing when all five were taken. A missing file returns
// nothing with nothing changed.
std::optional<SettingsFailure> ApplySettings(RecorderState& s, SettingsList& list, const SettingsFileBytes& file);
// ReadSettingsFile, then ApplySettings.
std::optional<SettingsFailure> LoadSettings(RecorderState& s, SettingsList& list, const std::string& path);

// What a close writes. When the file existed at start but could not be read,
// first takes the lines of fileNow (its bytes read once more, nothing when it
// is still unreadable). Then sets the five keys to their decimal values and
// sorts the list. Returns the list's bytes.
std::string SettingsToWrite(const RecorderState& s, SettingsList& list, const std::optional<std::string>& fileNow);
// SettingsToWrite with the file read once more where needed, then writes it.
// Throws EFCreateError / EWriteError; the list keeps its update either way.
void SaveSettings(const RecorderState& s, SettingsList& list, const std::string& path);

}  // namespace zeptra
