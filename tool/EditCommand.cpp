/*
 * Runs the edit and join commands on whole paths in memory: points are read, changed, and written
 * as one point file by WritePath. A PathResultError from the core becomes a CommandError with the
 * same message at each step. Both commands use request.Output without testing it, so it must hold
 * a name by the time they run.
 */
#include "tool/EditCommand.h"

#include <algorithm>
#include <vector>

#include "core/canvas/CanvasExtent.h"
#include "core/formats/PointFile.h"
#include "core/paths/Path.h"
#include "core/paths/PathErrors.h"
#include "core/paths/PathOperations.h"
#include "tool/ToolErrors.h"
#include "tool/ToolInput.h"
#include "tool/ToolOutput.h"

namespace zeptool {

namespace {

// Everything is worked out before anything is written, so a refusal leaves
// the output as it was.
void WritePath(const std::string& output, const zeptra::Path& path, const char* what) {
    std::string image;
    try {
        image = zeptra::PointFileImage(zeptra::StoreOf(path, what));
    } catch (const zeptra::PathResultError& error) {
        throw CommandError(error.Message());
    }
    WriteOutput(output, image);
}

}  // namespace

void RunEdit(const ToolRequest& request) {
    const bool clips = std::any_of(request.Operations.begin(), request.Operations.end(),
                                   [](const zeptra::Operation& op) { return op.Kind == zeptra::OperationKind::Clip; });
    // A canvas with no pixels has no picture to clip to.
    if (clips) RequireCanvas(request.Geometry);
    // Worked out even without a clip, because ApplyOperations takes it in any case.
    const zeptra::CanvasExtent picture =
        zeptra::CanvasExtentOf(request.Geometry.Border, request.Geometry.Width, request.Geometry.Height);
    zeptra::Path path = zeptra::PathOf(ReadPoints(request.File));
    try {
        // The path is moved from here, so the handler must not use it after a throw.
        path = zeptra::ApplyOperations(std::move(path), request.Operations, picture);
    } catch (const zeptra::PathResultError& error) {
        throw CommandError(error.Message());
    }
    WritePath(*request.Output, path, "edit");
}

void RunJoin(const ToolRequest& request) {
    std::vector<zeptra::Path> paths;
    // Keeps the order of request.Files; a file listed twice is read twice and gives two paths.
    for (const std::string& file : request.Files) paths.push_back(zeptra::PathOf(ReadPoints(file)));
    zeptra::Path joined;
    try {
        joined = zeptra::Joined(paths);
    } catch (const zeptra::PathResultError& error) {
        throw CommandError(error.Message());
    }
    WritePath(*request.Output, joined, "join");
}

}  // namespace zeptool
