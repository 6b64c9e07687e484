#pragma once
#include <string>

#include "core/recorder/PointStore.h"
#include "tool/ToolCommandLine.h"

namespace zeptool {

// The input file's bytes. Throws CommandError naming the file and the
// system's reason when it cannot be read.
std::string ReadInput(const std::string& path);
// The points of a point file on disk. Throws CommandError.
zeptra::PointStore ReadPoints(const std::string& path);
// Replaces the file with data through the core's safe replacement: a
// failure leaves an existing file byte for byte. Throws CommandError with
// the system's reason.
void WriteOutput(const std::string& path, const std::string& data);

// info, export, import and render. Writes results to standard output or to
// -o; throws CommandError (exit 1). The settings file is already loaded.
void RunFileCommand(const ToolRequest& request);

// What "info" prints, "export" writes and "render" encodes, for the
// benchmarks and tests.
std::string InfoText(const zeptra::PointStore& store);
std::string ExportText(const zeptra::PointStore& store, const ToolRequest& request);
std::string RenderPng(const zeptra::PointStore& store, const CanvasGeometry& geometry);

}  // namespace zeptool
