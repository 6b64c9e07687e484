#include "tool/CanvasSettings.h"

#include "core/files/FileStore.h"
#include "core/formats/SettingsFile.h"
#include "core/formats/SettingsList.h"
#include "core/recorder/RecorderState.h"
#include "tool/FileFailureReason.h"
#include "tool/ToolErrors.h"

namespace zeptool {

void LoadCanvasSettings(ToolRequest& request) {
    if (!request.SettingsFile) return;
    const std::string& path = *request.SettingsFile;
    // The recorder treats a missing settings file as a first run; a file
    // named on the command line must be there, and be read as the recorder
    // reads it.
    zeptra::SettingsList list;
    try {
        list.LoadFromFile(path);
    } catch (const zeptra::FileError& error) {
        throw CommandError(path + ": " + FileFailureReason(error));
    }
    zeptra::RecorderState state;
    if (!zeptra::ReadSettingValues(state, list))
        throw CommandError(path + ": a setting (SCX, SCY, ZEPBRD, ll or sp) is missing or not an integer");
    request.Geometry.Width = state.CanvasWidth;
    request.Geometry.Height = state.CanvasHeight;
    request.Geometry.Border = state.Border;
}

}  // namespace zeptool
