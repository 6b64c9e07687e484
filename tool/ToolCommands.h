#pragma once
#include <QImage>
#include <string>

#include "core/base/PointStore.h"
#include "tool/ToolCommandLine.h"
#include "tool/ToolInput.h"
#include "tool/ToolOutput.h"

namespace zeptool {

// info, export, import, render, edit and join. Reads and writes only through
// ReadInput / ReadPoints / WriteOutput, so "-" works everywhere. main()
// has already refused an output that is one of the inputs and loaded the
// settings file. Throws CommandError (exit 1).
void RunFileCommand(const ToolRequest& request);

// What "info" prints, "export" writes and "render" encodes: RunFileCommand's
// results before they are written (the benchmarks time InfoText). info: the
// figures of core/paths/PathStatistics.h, as text or as JSON.
std::string InfoText(const zeptra::PointStore& store, bool json = false);
std::string ExportText(const zeptra::PointStore& store, const ToolRequest& request);
std::string RenderPng(const zeptra::PointStore& store, const CanvasGeometry& geometry,
                      const QImage& background = QImage());

}  // namespace zeptool
