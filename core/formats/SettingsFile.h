#pragma once
#include <cstdint>
#include <string>

#include "core/recorder/RecorderState.h"
#include "core/formats/SettingsList.h"

namespace zeptra {

// A key of the settings file and the setting it holds.
struct SettingKey {
    const char* Key;
    std::int32_t RecorderState::*Field;
};

// The order in which the keys are read and set.
inline constexpr SettingKey SettingKeys[] = {
    {"SCX", &RecorderState::CanvasWidth},  {"SCY", &RecorderState::CanvasHeight},
    {"ZEPBRD", &RecorderState::Border},    {"ll", &RecorderState::DragInterval},
    {"sp", &RecorderState::MaxSpeed},
};

// Reads the five settings from path into s, in key order. Returns false when
// the fixed settings error box must be shown (the values converted before the
// failure are kept). A missing file, or a folder of that name, returns true
// with nothing changed.
bool LoadSettings(RecorderState& s, SettingsList& list, const std::string& path);
// When the file existed at start but could not be read, first reads it once
// more and keeps its lines. Then sets the five keys to their decimal values,
// sorts and writes the list.
// Throws EFCreateError / EWriteError; the list keeps its update either way.
void SaveSettings(const RecorderState& s, SettingsList& list, const std::string& path);

}  // namespace zeptra
