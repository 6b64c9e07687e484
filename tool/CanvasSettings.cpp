#include "tool/CanvasSettings.h"

#include "core/files/FileStore.h"
#include "core/formats/SettingsFile.h"
#include "core/formats/SettingsList.h"
#include "core/recorder/RecorderState.h"
#include "tool/SystemReason.h"
#include "tool/ToolErrors.h"

namespace zeptool {

void LoadCanvasSettings(ToolRequest& request) {
    if (!request.SettingsFile) return;
    const std::string& path = *request.SettingsFile;
    // The recorder treats a missing settings file as a first run; a file
    // named on the command line must be there.
    if (!zeptra::FileExists(path)) {
        const std::string reason = ReadFailureReason(path);
        throw CommandError(path + ": " + (reason.empty() ? "not a settings file" : reason));
    }
    zeptra::RecorderState state;
    zeptra::SettingsList list;
    if (!zeptra::LoadSettings(state, list, path)) {
        const std::string reason = ReadFailureReason(path);
        throw CommandError(path + ": " +
                           (reason.empty() ? "a setting (SCX, SCY, ZEPBRD, ll or sp) is missing or not an integer"
                                           : reason));
    }
    request.Geometry.Width = state.CanvasWidth;
    request.Geometry.Height = state.CanvasHeight;
    request.Geometry.Border = state.Border;
}

}  // namespace zeptool
