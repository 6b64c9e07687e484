#pragma once
#include <QImage>
#include <string>

#include "core/base/PointStore.h"
#include "tool/ToolCommandLine.h"
#include "tool/ToolInput.h"
#include "tool/ToolOutput.h"

namespace zeptool {

// The run functions of info, export, import and render (the rows of
// tool/CommandTable.cpp; edit and join are in tool/EditCommand.h, play in
// tool/PlayCommand.h). Each reads and writes only through ReadInput /
// ReadPoints / WriteOutput, so "-" works everywhere. main() has already
// refused an output that is one of the inputs and loaded the settings file.
// Each returns the exit status, or throws CommandError (exit 1).

// info: one block of figures per file, headed by the file's name when there
// are several; --json: one JSON object per file, with the key "file" (the
// name as given, "-" for standard input) when there are several. A file
// that cannot be read is reported on standard error and the others are
// still shown; the status is then 1.
int RunInfo(const ToolRequest& request);
int RunExport(const ToolRequest& request);
int RunImport(const ToolRequest& request);
int RunRender(const ToolRequest& request);

// What "info" prints, "export" writes and "render" encodes: the commands'
// results before they are written (the benchmarks time InfoText). info: the
// figures of core/paths/PathStatistics.h, as text or as JSON.
std::string InfoText(const zeptra::PointStore& store, bool json = false);
std::string ExportText(const zeptra::PointStore& store, const ToolRequest& request);
// The writer of --format svg: the canvas, the --background picture
// (referenced relative to the SVG's folder, or embedded with --embed), the
// path as a polyline or --curve's curve.
std::string SvgExportText(const zeptra::PointStore& store, const ToolRequest& request);
std::string RenderPng(const zeptra::PointStore& store, const CanvasGeometry& geometry,
                      const QImage& background = QImage());

// Qt's application object takes the whole locale from the environment; the
// figures zeptool prints and reads keep the dot under any LC_NUMERIC. Called
// once the application object exists.
void UseDotForNumbers();

}  // namespace zeptool
