/*
 * Turns the settings file named in a request into the canvas geometry of that request, plus
 * warning lines for standard error. LoadCanvasSettings reads the bytes, applies them to a fresh
 * recorder state, copies the three canvas values out and then tests whether such a canvas can be
 * made. Each warning that names a canvas prints request.Geometry, so the geometry has to be set
 * before its line is built.
 */
#include "tool/CanvasSettings.h"

#include <optional>

#include "core/canvas/CanvasExtent.h"
#include "core/formats/SettingsFile.h"
#include "core/formats/SettingsList.h"
#include "core/recorder/RecorderState.h"
#include "tool/FileFailureReason.h"
#include "tool/ShownName.h"

namespace zeptool {

namespace {

// A drawable area of 320 by 240 with a border of 30 reads "320x240, border 30".
std::string CanvasText(const CanvasGeometry& g) {
    return std::to_string(g.Width) + "x" + std::to_string(g.Height) + ", border " + std::to_string(g.Border);
}

// Why the recorder's loader gave up, from what it found.
std::string FailureText(const zeptra::SettingsFailure& failure) {
    using Cause = zeptra::SettingsFailure::Cause;
    // Here the reason comes from the file's cause; Key and Value are used only for the other
    // causes.
    if (failure.Why == Cause::Unreadable) return ReadFailureReason(failure.File);
    std::string why = failure.Why == Cause::NoValue
                          ? failure.Key + " has no value"
                          : failure.Key + "='" + ShownName(failure.Value) + "' is not an integer";
    if (failure.ByteOrderMark) why += " (a byte-order mark before the first key makes that key another name)";
    return why;
}

}  // namespace

std::vector<std::string> LoadCanvasSettings(ToolRequest& request) {
    // Without a settings file the geometry already in the request stays as it is.
    if (!request.SettingsFile) return {};
    const std::string& path = *request.SettingsFile;
    const std::string name = zeptra::ShownName(path) + ": warning: ";
    std::vector<std::string> warnings;

    // The recorder's own loader, in its two steps: a file that is not there
    // (the recorder's first run) is said, as the name was given on purpose.
    const zeptra::SettingsFileBytes file = zeptra::ReadSettingsFile(path);
    if (!file.exists) {
        request.Geometry = CanvasGeometry{};
        warnings.push_back(name + SystemReason(file.cause.Errno) + "; the recorder starts with the first-run canvas " +
                           CanvasText(request.Geometry));
        return warnings;
    }
    zeptra::RecorderState state;
    zeptra::SettingsList list;
    const std::optional<zeptra::SettingsFailure> failure = zeptra::ApplySettings(state, list, file);
    // Copied before failure is looked at: after a failing key the state still holds the canvas to
    // show, and the warning below prints it.
    request.Geometry.Width = state.CanvasWidth;
    request.Geometry.Height = state.CanvasHeight;
    request.Geometry.Border = state.Border;
    if (failure) {
        warnings.push_back(name + FailureText(*failure) + "; the recorder shows its settings error and the canvas " +
                           CanvasText(request.Geometry));
    }
    const zeptra::CanvasExtent extent = zeptra::CanvasExtentOf(state.Border, state.CanvasWidth, state.CanvasHeight);
    if (!zeptra::CanvasCanBeMade(extent, zeptra::QuarterOfPhysicalMemory())) {
        // Keeps the refused values for the message, as the next line overwrites them. A failing
        // key may already have added a warning, so two lines can be returned.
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
