#include "tool/CanvasSettings.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "core/base/TextToInt.h"
#include "core/canvas/CanvasExtent.h"
#include "core/files/FileStore.h"
#include "core/formats/SettingsFile.h"
#include "core/formats/SettingsList.h"
#include "core/recorder/RecorderState.h"
#include "tool/FileFailureReason.h"
#include "tool/ShownName.h"

namespace zeptool {

namespace {

std::string CanvasText(const CanvasGeometry& g) {
    return std::to_string(g.Width) + "x" + std::to_string(g.Height) + ", border " + std::to_string(g.Border);
}

// Why the recorder's loader gave up: the first key whose value is no
// integer, as the loader met it.
std::string FailingKey(const zeptra::SettingsList& list) {
    for (const auto& setting : zeptra::SettingKeys) {
        const std::string value = list.Value(setting.Key);
        try {
            zeptra::TextToInt(value);
        } catch (const std::exception&) {
            const std::string key = setting.Key;
            std::string why =
                value.empty() ? key + " has no value" : key + "='" + ShownName(value) + "' is not an integer";
            // An editor's byte-order mark becomes part of the first name.
            if (!list.Lines.empty() && list.Lines.front().rfind("\xEF\xBB\xBF", 0) == 0)
                why += " (a byte-order mark before the first key makes that key another name)";
            return why;
        }
    }
    return "a setting is not an integer";
}

}  // namespace

std::vector<std::string> LoadCanvasSettings(ToolRequest& request) {
    if (!request.SettingsFile) return {};
    const std::string& path = *request.SettingsFile;
    const std::string name = zeptra::ShownName(path) + ": warning: ";
    std::vector<std::string> warnings;

    zeptra::RecorderState state;
    zeptra::SettingsList list;
    struct stat info {};
    const bool absent = ::stat(path.c_str(), &info) != 0;
    if (absent || S_ISDIR(info.st_mode)) {
        // The recorder's first run; said, as the name was given on purpose.
        const std::string reason = SystemReason(absent ? errno : EISDIR);
        request.Geometry = CanvasGeometry{};
        warnings.push_back(name + reason + "; the recorder starts with the first-run canvas " +
                           CanvasText(request.Geometry));
        return warnings;
    }
    // The recorder's loader in its two steps, so that a file that cannot be
    // read keeps its cause: read the lines, then the values in key order.
    std::string unreadable;
    try {
        list.LoadFromBytes(zeptra::ReadWholeFile(path));
    } catch (const zeptra::FileError& error) {
        unreadable = FileFailureReason(error);
    }
    const bool loaded = unreadable.empty() && zeptra::ReadSettingValues(state, list);
    request.Geometry.Width = state.CanvasWidth;
    request.Geometry.Height = state.CanvasHeight;
    request.Geometry.Border = state.Border;
    if (!loaded) {
        const std::string why = unreadable.empty() ? FailingKey(list) : unreadable;
        warnings.push_back(name + why + "; the recorder shows its settings error and the canvas " +
                           CanvasText(request.Geometry));
    }
    const zeptra::CanvasExtent extent = zeptra::CanvasExtentOf(state.Border, state.CanvasWidth, state.CanvasHeight);
    if (!zeptra::CanvasCanBeMade(extent, zeptra::QuarterOfPhysicalMemory())) {
        const CanvasGeometry asked = request.Geometry;
        request.Geometry = CanvasGeometry{};
        warnings.push_back(name + "SCX, SCY and ZEPBRD give a canvas of " + std::to_string(extent.Width) + "x" +
                           std::to_string(extent.Height) + " pixels (" + CanvasText(asked) +
                           "), which cannot be made; the recorder shows its error and the first-run canvas " +
                           CanvasText(request.Geometry));
    }
    return warnings;
}

}  // namespace zeptool
