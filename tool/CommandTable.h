#pragma once
// zeptool's one table of commands, options and formats. Everything else
// follows from its rows: the parser (tool/ToolCommandLine.cpp) checks every
// command line against them, main() runs a command through its row, the
// usage text is written from them, and tests/tool/test_command_table.cpp
// holds the bash completion (tool/completion/zeptool) and the manual page
// (docs/man/zeptool.1.scd) to them.
//
// How to extend it (docs/development.md lists the files):
//
//  * A new option: an enumerator in Option and a row in OptionTable(): its
//    long name, its one-letter name (or 0), the name of its value (nullptr
//    for a flag) and its line in the usage text. Then name it in the
//    commands that take it, or in the formats whose output it shapes.
//  * A new command: an enumerator in Command and a row in CommandTable():
//    its name, the files it reads (at least, at most, and how the usage
//    names them), the options it takes and needs, what it writes, and the
//    function that runs it.
//  * A new file format: an enumerator in Format and a row in FormatTable():
//    its --format name, the name endings that select it (import reads
//    them, export writes them), the options it takes beyond its command's
//    own, its writer (export) and its reader (import).
#include <cstddef>
#include <limits>
#include <string>
#include <vector>

#include "core/base/PointStore.h"

namespace zeptool {

enum class Command { Help, Version, Info, Export, Import, Render, Play, Edit, Join };
enum class Option {
    Help,
    Version,
    Format,
    Output,
    Size,
    Border,
    Settings,
    Json,
    Loop,
    Speed,
    Name,
    Curve,
    Background,
    Dim,
    Embed,
    Origin,
    InPlace
};
enum class Format { Csv, Json, Svg, Godot, Godot4, Tiled, TiledXml, C };
using ExportFormat = Format;

struct ToolRequest;

struct OptionRow {
    Option Id;
    const char* LongName;   // without the dashes; nullptr when there is none
    char ShortName;         // 0 when there is none
    const char* ValueName;  // nullptr for a flag
    const char* Help;       // its line in the usage text
};

// What a command writes, and so which output names it refuses: a command
// that writes a point file or a PNG refuses -o x.svg and the other names
// that select an export format.
enum class Writes { Nothing, Text, PointFile, Png };

constexpr std::size_t AnyNumber = std::numeric_limits<std::size_t>::max();

struct CommandRow {
    zeptool::Command Id;
    const char* Name;
    std::size_t FewestFiles;
    std::size_t MostFiles;
    const char* FilesShown;  // how the usage names the files ("FILE.zep...")
    std::vector<Option> Takes;
    std::vector<Option> Needs;
    zeptool::Writes Writes;
    // Opens a window: no application object is made for it, the command
    // makes its own.
    bool OpensWindow;
    // Runs the parsed request; returns the exit status. Throws CommandError.
    int (*Run)(const ToolRequest& request);
};

struct FormatRow {
    zeptool::Format Id;
    const char* Name;                         // the --format value
    std::vector<std::string> ReadEndings;     // input names import reads it from (any case)
    std::vector<std::string> WrittenEndings;  // output names export writes it to (any case)
    // Options beyond the command's own that this format's output takes
    // (export), or its input (import); a command refuses them for other
    // formats.
    std::vector<Option> ExportTakes;
    std::vector<Option> ImportTakes;
    // export's writer; nullptr when export does not write it.
    std::string (*Write)(const zeptra::PointStore& store, const ToolRequest& request);
    // import's reader of request.File (tool/ImportReaders.h); nullptr when
    // import does not read it. Lines for standard error go to warnings.
    zeptra::PointStore (*Read)(const ToolRequest& request, std::vector<std::string>& warnings);
    const char* Help;  // its line in the usage text
};

const std::vector<OptionRow>& OptionTable();
const std::vector<CommandRow>& CommandTable();
const std::vector<FormatRow>& FormatTable();

// The canvas options: --size, --border, --settings.
const std::vector<Option>& CanvasOptions();

const OptionRow& RowOf(Option option);
const CommandRow& RowOf(Command command);
const FormatRow& RowOf(Format format);

}  // namespace zeptool
