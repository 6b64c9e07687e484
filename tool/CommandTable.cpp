#include "tool/CommandTable.h"

#include <algorithm>

#include "core/formats/CHeader.h"
#include "core/formats/GodotCurve.h"
#include "core/formats/PointText.h"
#include "core/formats/TiledObject.h"
#include "tool/CanvasGeometry.h"
#include "tool/EditCommand.h"
#include "tool/EngineFormats.h"
#include "tool/PlayCommand.h"
#include "tool/SvgPicture.h"
#include "tool/ToolCommandLine.h"
#include "tool/ToolCommands.h"

namespace zeptool {

const std::vector<OptionRow>& OptionTable() {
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
    };
    return rows;
}

const std::vector<Option>& CanvasOptions() {
    static const std::vector<Option> options{Option::Size, Option::Border, Option::Settings};
    return options;
}

namespace {

std::vector<Option> With(std::vector<Option> options, const std::vector<Option>& more) {
    options.insert(options.end(), more.begin(), more.end());
    return options;
}

int Done(void (*run)(const ToolRequest&), const ToolRequest& request) {
    run(request);
    return 0;
}

}  // namespace

const std::vector<CommandRow>& CommandTable() {
    // export and import take what their formats take (FormatTable()).
    static const std::vector<CommandRow> rows{
        {Command::Info, "info", 1, AnyNumber, "FILE.zep...", {Option::Json}, {}, Writes::Text, false, RunInfo},
        {Command::Export,
         "export",
         1,
         1,
         "FILE.zep",
         With({Option::Format, Option::Output, Option::Name}, CanvasOptions()),
         {},
         Writes::Text,
         false,
         RunExport},
        {Command::Import,
         "import",
         1,
         1,
         "FILE",
         {Option::Format, Option::Output, Option::Name},
         {Option::Output},
         Writes::PointFile,
         false,
         RunImport},
        {Command::Render,
         "render",
         1,
         1,
         "FILE.zep",
         With({Option::Output}, CanvasOptions()),
         {Option::Output},
         Writes::Png,
         false,
         RunRender},
        {Command::Play,
         "play",
         1,
         1,
         "FILE.zep",
         With({Option::Loop, Option::Speed}, CanvasOptions()),
         {},
         Writes::Nothing,
         true,
         RunPlay},
        // Canvas options only with --clip (tool/ToolCommandLine.cpp).
        {Command::Edit,
         "edit",
         1,
         1,
         "FILE.zep",
         With({Option::Output}, CanvasOptions()),
         {Option::Output},
         Writes::PointFile,
         false,
         [](const ToolRequest& request) { return Done(RunEdit, request); }},
        {Command::Join,
         "join",
         1,
         AnyNumber,
         "A.zep B.zep...",
         {Option::Output},
         {Option::Output},
         Writes::PointFile,
         false,
         [](const ToolRequest& request) { return Done(RunJoin, request); }},
    };
    return rows;
}

const std::vector<FormatRow>& FormatTable() {
    static const std::vector<FormatRow> rows{
        {Format::Csv,
         "csv",
         {".csv"},
         {".csv"},
         {},
         {},
         [](const zeptra::PointStore& store, const ToolRequest&) { return zeptra::PointsToCsv(store); },
         true,
         "the line x,y, then one x,y line per point"},
        // A .json that is a Tiled map or template is read as one (tool/EngineFormats.h).
        {Format::Json,
         "json",
         {".json"},
         {".json"},
         {},
         {Option::Name},
         [](const zeptra::PointStore& store, const ToolRequest&) { return zeptra::PointsToJson(store); },
         true,
         "{\"points\":[[x,y],...]}"},
        {Format::Svg,
         "svg",
         {},
         {".svg"},
         CanvasOptions(),
         {},
         [](const zeptra::PointStore& store, const ToolRequest& request) {
             RequireCanvas(request.Geometry);
             return SvgPicture(store, request.Geometry);
         },
         false,
         "the canvas as a picture, the path as a polyline"},
        {Format::Godot,
         "godot",
         {".tres"},
         {".tres"},
         {},
         {},
         [](const zeptra::PointStore& store, const ToolRequest&) { return zeptra::PointsToGodotCurve(store); },
         true,
         "a Curve2D resource (.tres) that Godot 3 and 4 load"},
        {Format::Tiled,
         "tiled",
         {".tj", ".tmj"},
         {".tj"},
         {Option::Name},
         {Option::Name},
         [](const zeptra::PointStore& store, const ToolRequest& request) {
             return zeptra::PointsToTiledTemplate(store, request.Name.value_or(PathBaseName(request.File)));
         },
         true,
         "a Tiled object template (.tj); import also reads a Tiled JSON map (.tmj)"},
        {Format::C,
         "c",
         {},
         {".h"},
         {Option::Name},
         {},
         [](const zeptra::PointStore& store, const ToolRequest& request) {
             return zeptra::PointsToCHeader(store,
                                            request.Name.value_or(zeptra::CIdentifierFrom(PathBaseName(request.File))));
         },
         false,
         "a C header of NAME_COUNT, int16_t NAME_x[] and NAME_y[]"},
    };
    return rows;
}

const OptionRow& RowOf(Option option) {
    return *std::find_if(OptionTable().begin(), OptionTable().end(),
                         [&](const OptionRow& r) { return r.Id == option; });
}

const CommandRow& RowOf(Command command) {
    return *std::find_if(CommandTable().begin(), CommandTable().end(),
                         [&](const CommandRow& r) { return r.Id == command; });
}

const FormatRow& RowOf(Format format) {
    return *std::find_if(FormatTable().begin(), FormatTable().end(),
                         [&](const FormatRow& r) { return r.Id == format; });
}

}  // namespace zeptool
