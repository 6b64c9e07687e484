#pragma once
#include <QStringList>
#include <optional>
#include <string>

#include "tool/CanvasGeometry.h"

namespace zeptool {

enum class Command { Help, Version, Info, Export, Import, Render, Play };
enum class ExportFormat { Csv, Json, Svg };

// One run of zeptool as the command line asks for it.
struct ToolRequest {
    zeptool::Command Command = Command::Help;
    std::string File;                   // the input, as named on the command line
    std::optional<std::string> Output;  // -o
    ExportFormat Format = ExportFormat::Csv;
    // The canvas: from --size and --border, or from the settings file.
    CanvasGeometry Geometry;
    std::optional<std::string> SettingsFile;
};

// What --help prints, and what goes to standard error after a usage error.
std::string UsageText();

// Reads the arguments after the program name. Throws UsageError for an
// unknown command or option, a missing or extra argument, or an option the
// command does not take. The settings file is not read here.
ToolRequest ParseCommandLine(const QStringList& arguments);

// Takes SCX, SCY and ZEPBRD from request.SettingsFile, if there is one,
// through the recorder's own settings loader. Throws CommandError when the
// file cannot be read or a setting is not an integer.
void LoadCanvasSettings(ToolRequest& request);

}  // namespace zeptool
