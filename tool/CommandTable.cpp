/*
 * Holds the tables that describe the options, commands and formats, each a function-local static
 * handed out by const reference. A command row joins a name to its file counts, its options and
 * the function that runs it; a format row joins a name to its file endings and to a writer, a
 * reader or both. The canvas options are listed once, and With adds them to the rows that take
 * them. The RowOf overloads find a row by its enumerator and rely on that row being there.
 */
#include "tool/CommandTable.h"

#include <algorithm>

#include "core/formats/CHeader.h"
#include "core/formats/GodotCurve.h"
#include "core/formats/PointText.h"
#include "core/formats/TiledJson.h"
#include "core/formats/TiledXml.h"
#include "tool/CanvasGeometry.h"
#include "tool/EditCommand.h"
#include "tool/EngineFormats.h"
#include "tool/ImportReaders.h"
#include "tool/PlayCommand.h"
#include "tool/SvgPicture.h"
#include "tool/ToolCommandLine.h"
#include "tool/ToolCommands.h"

namespace zeptool {

// Rows are found by Id and not by position, so their order need not match the enumerators: Curve
// stands last here but right after Name in the enum. The defaults and ranges in the help texts,
// such as 320x240 or 0 to 100, are only words; nothing in this table enforces them, so they have
// to be changed together with the code that does.
const std::vector<OptionRow>& OptionTable() {
    // Built at the first call and kept until the program ends, so a reference to a row stays good.
    // Being local to the function, it is also ready for a caller that runs while other statics are
    // still being set up.
    static const std::vector<OptionRow> rows{
        {Option::Help, "help", 'h', nullptr, "show this help and exit"},
        {Option::Version, "version", 'v', nullptr, "show the version and the build, and exit"},
        {Option::Format, "format", 0, "FORMAT", "the format export writes or import reads (see Formats)"},
        {Option::Output, "output", 'o', "OUT", "the file to write; - is standard output"},
        {Option::Size, "size", 0, "WxH", "canvas: drawable width and height (default 320x240)"},
        {Option::Border, "border", 0, "B", "canvas: border around the drawable area (default 30)"},
        {Option::Settings, "settings", 0, "PATH", "canvas: that of a zeptra.ini, as the recorder shows it"},
        {Option::Json, "json", 0, nullptr, "info: the figures as one JSON object per file"},
        {Option::Loop, "loop", 0, nullptr, "play: start again after the last point"},
        {Option::Speed, "speed", 0, "F", "play: F times the recorded speed (above 0, at most 1000)"},
        {Option::Name, "name", 0, "NAME",
         "the Tiled object's or the C arrays' name (default: the input's base name, \"path\" for standard input)"},
        {Option::Background, "background", 0, "PICTURE",
         "render, play, export --format svg: a picture under the path, drawn 1:1 at (B, B), clipped to the "
         "drawable area, as zeptra --background shows it"},
        {Option::Dim, "dim", 0, "PERCENT", "render, play: the picture darkened towards black, 0 to 100"},
        {Option::Embed, "embed", 0, nullptr, "svg: the picture inside the SVG, not referenced"},
        {Option::Origin, "origin", 0, "ORIGIN",
         "engine formats: canvas (default), or picture: the points less the border (from --border or "
         "--settings), in the picture's pixels"},
        {Option::InPlace, "in-place", 0, nullptr,
         "edit: the result replaces the file, mode, owner, ACLs and extended attributes kept"},
        {Option::Curve, "curve", 0, "CURVE",
         "export: catmull-rom (smooth handles through every point) or fit:TOL (few Bezier segments, every point "
         "within TOL pixels); import of a Godot curve: sample:STEP (points STEP pixels apart along it)"},
    };
    return rows;
}

// Shared by the rows of export, render, play and edit and by the svg format, so a canvas option
// added here reaches all of them at once.
const std::vector<Option>& CanvasOptions() {
    static const std::vector<Option> options{Option::Size, Option::Border, Option::Settings};
    return options;
}

namespace {

// The first list is taken by value because that copy is what grows and is returned; the second is
// only read. With({Output, InPlace}, CanvasOptions()) gives Output, InPlace, Size, Border,
// Settings. Nothing removes duplicates, so the two lists should not overlap.
std::vector<Option> With(std::vector<Option> options, const std::vector<Option>& more) {
    options.insert(options.end(), more.begin(), more.end());
    return options;
}

// Fits a command that returns nothing to the exit status that Run has to return. RunEdit and
// RunJoin report failure by throwing, so the 0 is reached only after success. The rows call this
// from lambdas without captures, since Run is a plain function pointer.
int Done(void (*run)(const ToolRequest&), const ToolRequest& request) {
    run(request);
    return 0;
}

}  // namespace

// One row a command, one a format: clang-format would spread a row over a
// dozen lines.
// clang-format off
const std::vector<CommandRow>& CommandTable() {
    // export and import also take what their format takes (FormatTable()).
    static const std::vector<CommandRow> rows{
        {.Id = Command::Info, .Name = "info", .FewestFiles = 1, .MostFiles = AnyNumber, .FilesShown = "FILE.zep...",
         .Takes = {Option::Json}, .Needs = {}, .Writes = Writes::Text, .OpensWindow = false, .Run = RunInfo},
        {.Id = Command::Export, .Name = "export", .FewestFiles = 1, .MostFiles = 1, .FilesShown = "FILE.zep",
         .Takes = With({Option::Format, Option::Output, Option::Name, Option::Curve, Option::Background, Option::Embed,
                        Option::Origin}, CanvasOptions()), .Needs = {},
         .Writes = Writes::Text, .OpensWindow = false, .Run = RunExport},
        {.Id = Command::Import, .Name = "import", .FewestFiles = 1, .MostFiles = 1, .FilesShown = "FILE",
         .Takes = {Option::Format, Option::Output, Option::Name, Option::Curve}, .Needs = {Option::Output},
         .Writes = Writes::PointFile, .OpensWindow = false, .Run = RunImport},
        {.Id = Command::Render, .Name = "render", .FewestFiles = 1, .MostFiles = 1, .FilesShown = "FILE.zep",
         .Takes = With({Option::Output, Option::Background, Option::Dim}, CanvasOptions()), .Needs = {Option::Output},
         .Writes = Writes::Png, .OpensWindow = false, .Run = RunRender},
        {.Id = Command::Play, .Name = "play", .FewestFiles = 1, .MostFiles = 1, .FilesShown = "FILE.zep",
         .Takes = With({Option::Loop, Option::Speed, Option::Background, Option::Dim}, CanvasOptions()), .Needs = {},
         .Writes = Writes::Nothing, .OpensWindow = true, .Run = RunPlay},
        // Canvas options only with --clip, and -o or --in-place (tool/ToolCommandLine.cpp).
        {.Id = Command::Edit, .Name = "edit", .FewestFiles = 1, .MostFiles = 1, .FilesShown = "FILE.zep",
         .Takes = With({Option::Output, Option::InPlace}, CanvasOptions()), .Needs = {},
         .Writes = Writes::PointFile, .OpensWindow = false,
         .Run = [](const ToolRequest& request) { return Done(RunEdit, request); }},
        {.Id = Command::Join, .Name = "join", .FewestFiles = 1, .MostFiles = AnyNumber, .FilesShown = "A.zep B.zep...",
         .Takes = {Option::Output}, .Needs = {Option::Output},
         .Writes = Writes::PointFile, .OpensWindow = false,
         .Run = [](const ToolRequest& request) { return Done(RunJoin, request); }},
    };
    // Keep each row's Needs within its Takes, as the rows above do: import, render and join list
    // Output in both.
    return rows;
}

// A nullptr reader or writer makes a format one-way: svg, godot4 and c can be exported but not
// imported. No ending occurs twice among the ReadEndings, nor twice among the WrittenEndings, so a
// file name leads to one format at most; godot4 therefore has no endings and leaves .tres to
// godot. ExportTakes narrows what the export command accepts: its row lists Curve, but of the
// formats only svg, godot and godot4 do.
const std::vector<FormatRow>& FormatTable() {
    // Write and Read are plain function pointers, so the lambdas below cannot capture anything and
    // must take all they need from the store and the request.
    static const std::vector<FormatRow> rows{
        {.Id = Format::Csv, .Name = "csv", .ReadEndings = {".csv"}, .WrittenEndings = {".csv"},
         .ExportTakes = {}, .ImportTakes = {},
         .Write = [](const zeptra::PointStore& store, const ToolRequest&) { return zeptra::PointsToCsv(store); },
         .Read = ReadCsvPoints, .Help = "the line x,y, then one x,y line per point"},
        // A .json that is a Tiled map or template is read as one (tool/EngineFormats.h).
        {.Id = Format::Json, .Name = "json", .ReadEndings = {".json"}, .WrittenEndings = {".json"},
         .ExportTakes = {}, .ImportTakes = {Option::Name},
         .Write = [](const zeptra::PointStore& store, const ToolRequest&) { return zeptra::PointsToJson(store); },
         .Read = ReadJsonPoints, .Help = "{\"points\":[[x,y],...]}"},
        {.Id = Format::Svg, .Name = "svg", .ReadEndings = {}, .WrittenEndings = {".svg"},
         .ExportTakes = With(CanvasOptions(), {Option::Curve, Option::Background, Option::Embed}), .ImportTakes = {},
         .Write = SvgExportText,
         .Read = nullptr, .Help = "the canvas as a picture, the path as a polyline (or --curve's curve)"},
        {.Id = Format::Godot, .Name = "godot", .ReadEndings = {".tres"}, .WrittenEndings = {".tres"},
         .ExportTakes = {Option::Curve, Option::Origin}, .ImportTakes = {Option::Curve},
         .Write = [](const zeptra::PointStore& store, const ToolRequest& request) {
             // ExportedCurve returns the polyline when there is no --curve, so the writer needs no
             // case of its own for that.
             return zeptra::CurveToGodot(ExportedCurve(store, request), zeptra::GodotFormat::Godot3);
         },
         .Read = ReadGodotPoints, .Help = "a Curve2D resource (.tres) that Godot 3 and 4 load"},
        // Godot 4's own layout; import reads it as godot.
        {.Id = Format::Godot4, .Name = "godot4", .ReadEndings = {}, .WrittenEndings = {},
         .ExportTakes = {Option::Curve, Option::Origin}, .ImportTakes = {},
         .Write = [](const zeptra::PointStore& store, const ToolRequest& request) {
             // Differs from the godot row only in the layout constant. Both go through
             // ExportedCurve, so a change to how --curve is handled there reaches both.
             return zeptra::CurveToGodot(ExportedCurve(store, request), zeptra::GodotFormat::Godot4);
         },
         .Read = nullptr, .Help = "the same in Godot 4's own layout"},
        {.Id = Format::Tiled, .Name = "tiled", .ReadEndings = {".tj", ".tmj"}, .WrittenEndings = {".tj"},
         .ExportTakes = {Option::Name, Option::Origin}, .ImportTakes = {Option::Name},
         .Write = [](const zeptra::PointStore& store, const ToolRequest& request) {
             // The name is passed on as it is, spaces included: "lap 1.zep" gives "lap 1".
             // PathBaseName runs even when --name is given, which costs only a little string work.
             return zeptra::PointsToTiledTemplate(store, request.Name.value_or(PathBaseName(request.File)));
         },
         .Read = ReadTiledPoints, .Help = "a Tiled object template (.tj); import also reads a Tiled JSON map (.tmj)"},
        {.Id = Format::TiledXml, .Name = "tiled-xml", .ReadEndings = {".tx", ".tmx"}, .WrittenEndings = {".tx"},
         .ExportTakes = {Option::Name, Option::Origin}, .ImportTakes = {Option::Name},
         .Write = [](const zeptra::PointStore& store, const ToolRequest& request) {
             // Uses the same fallback as the tiled row, so both templates of one input get the
             // same name.
             return zeptra::PointsToTiledXmlTemplate(store, request.Name.value_or(PathBaseName(request.File)));
         },
         .Read = ReadTiledPoints, .Help = "the same in Tiled's XML: a template (.tx); import also reads an XML map (.tmx)"},
        {.Id = Format::C, .Name = "c", .ReadEndings = {}, .WrittenEndings = {".h"},
         .ExportTakes = {Option::Name, Option::Origin}, .ImportTakes = {},
         .Write = [](const zeptra::PointStore& store, const ToolRequest& request) {
             // Only the default goes through CIdentifierFrom, because a file name such as "lap 1"
             // need not be a C identifier; a --name is handed over as typed. The origin is a
             // separate argument since this writer gets the store and not the request.
             return zeptra::PointsToCHeader(store, request.Name.value_or(zeptra::CIdentifierFrom(PathBaseName(request.File))),
                                            request.PictureOrigin);
         },
         .Read = nullptr, .Help = "a C header of NAME_COUNT, int16_t NAME_x[] and NAME_y[]"},
    };
    return rows;
}
// clang-format on

const OptionRow& RowOf(Option option) {
    // The result of the search is dereferenced directly, so the option must have a row. Every
    // enumerator of Option has one; a new enumerator needs its row before it is looked up here.
    return *std::find_if(OptionTable().begin(), OptionTable().end(),
                         [&](const OptionRow& r) { return r.Id == option; });
}

// Not to be called for Command::Help or Command::Version: they are enumerators without a row in
// CommandTable(), so the search would find nothing to refer to.
const CommandRow& RowOf(Command command) {
    return *std::find_if(CommandTable().begin(), CommandTable().end(),
                         [&](const CommandRow& r) { return r.Id == command; });
}

const FormatRow& RowOf(Format format) {
    // All the enumerators of Format have a row, which this lookup depends on. The reference points
    // into the static table and may be kept.
    return *std::find_if(FormatTable().begin(), FormatTable().end(),
                         [&](const FormatRow& r) { return r.Id == format; });
}

}  // namespace zeptool
