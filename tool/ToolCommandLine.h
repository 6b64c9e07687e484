#pragma once
// zeptool's command line, taken as bytes straight from argv: a file name
// reaches the system exactly as given, whatever the locale and whether or
// not it is valid UTF-8 (Qt's parser would turn such bytes into U+FFFD).
//
// The commands, options and formats are the rows of tool/CommandTable.h;
// ParseCommandLine refuses, in one place and for every command alike, an
// unknown option, an option given twice, an option the command or its
// format does not take, a needed option that is missing and a wrong number
// of files. Checks that belong to one command only follow in CheckCommand().
// edit's operations ("--reverse", "--every N", ...) are words of their own,
// kept in order: core/paths/OperationList.h names and reads them.
//
// Conventions every command gets without code of its own, as long as it
// reads with ReadInput / ReadPoints (tool/ToolInput.h), writes with
// WriteOutput (tool/ToolOutput.h) and lists what it reads in Files or
// SettingsFile: "-" as a file is standard input and "-o -" is standard
// output; main() refuses an output that is one of the inputs before the
// command runs; "--" ends the options, so that "-x.zep" can be named (so
// can "./-x.zep"); help and version win over everything else.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/paths/OperationList.h"
#include "tool/CanvasGeometry.h"
#include "tool/CommandTable.h"

namespace zeptool {

// --curve: the curve export writes through the points (godot, godot4,
// svg), or how import follows a Godot curve's handles.
struct CurveChoice {
    enum class Kind { CatmullRom, Fit, Sample };
    CurveChoice::Kind Kind = Kind::CatmullRom;
    double Value = 0;  // fit's tolerance, sample's step, in pixels
    std::string Text;  // "--curve fit:1", for messages
};

// One run of zeptool as the command line asks for it.
struct ToolRequest {
    zeptool::Command Command = Command::Help;
    // The files after the command, bytes as named; "-" is standard input.
    std::vector<std::string> Files;
    std::string File;                   // the first of Files, for commands that take one
    std::optional<std::string> Output;  // -o / --output; "-" is standard output; edit --in-place: the file
    // export: the format written (--format, or the output name's ending);
    // import: the format read (--format, or the input name's ending).
    zeptool::Format Format = Format::Csv;
    // The canvas: from --size and --border, or from the settings file.
    CanvasGeometry Geometry;
    std::optional<std::string> SettingsFile;
    // --name: the object or array name export writes (tiled, tiled-xml, c), the
    // object import takes from a Tiled map.
    std::optional<std::string> Name;
    std::optional<CurveChoice> Curve;
    // Every option given, with its value as given (empty for a flag).
    std::map<Option, std::string> Values;
    // edit: the operations in the order given (core/paths/OperationList.h).
    // They may repeat, so they are no Values; any other command refuses them.
    std::vector<zeptra::Operation> Operations;
    // play --speed: points per tick.
    double Speed = 1;
    // render, play, export --format svg: the picture under the path, bytes
    // as named; render and play darken it by Dim percent.
    std::optional<std::string> Background;
    int Dim = 0;
    // export --format godot, tiled or c --origin picture: the points less
    // the border, in the background picture's pixels.
    bool PictureOrigin = false;

    bool Has(Option option) const { return Values.count(option) != 0; }
    // Every file the command reads: the files, the settings file, the
    // background picture. An output must be none of them.
    std::vector<std::string> Inputs() const;
};

// What --help prints, written from the table.
std::string UsageText();

// Reads the arguments after the program name. Throws UsageError for an
// unknown command or option (naming a known one it is close to), a missing
// or extra argument, an option given twice or one the command does not
// take. The settings file is not read here.
ToolRequest ParseCommandLine(const std::vector<std::string>& arguments);

// The --format name of a format ("csv").
std::string FormatName(Format format);

}  // namespace zeptool
