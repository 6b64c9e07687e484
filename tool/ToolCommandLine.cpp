#include "tool/ToolCommandLine.h"

#include <algorithm>
#include <limits>

#include "core/canvas/BackgroundPixels.h"
#include "core/formats/CHeader.h"
#include "core/paths/ArgumentNumbers.h"
#include "core/paths/PathErrors.h"
#include "tool/ShownName.h"
#include "tool/ToolErrors.h"

namespace zeptool {

namespace {

struct OptionRow {
    Option Id;
    const char* LongName;   // without the dashes; nullptr when there is none
    char ShortName;         // 0 when there is none
    const char* ValueName;  // nullptr for a flag
};

const std::vector<OptionRow>& OptionRows() {
    static const std::vector<OptionRow> rows{
        {Option::Help, "help", 'h', nullptr},
        {Option::Version, "version", 'v', nullptr},
        {Option::Format, "format", 0, "FORMAT"},
        {Option::Output, nullptr, 'o', "OUT"},
        {Option::Size, "size", 0, "WxH"},
        {Option::Border, "border", 0, "B"},
        {Option::Settings, "settings", 0, "PATH"},
        {Option::Json, "json", 0, nullptr},
        {Option::Loop, "loop", 0, nullptr},
        {Option::Speed, "speed", 0, "F"},
        {Option::Name, "name", 0, "NAME"},
        {Option::Curve, "curve", 0, "CURVE"},
        {Option::Background, "background", 0, "PICTURE"},
        {Option::Dim, "dim", 0, "PERCENT"},
        {Option::Embed, "embed", 0, nullptr},
        {Option::Origin, "origin", 0, "ORIGIN"},
        {Option::InPlace, "in-place", 0, nullptr},
    };
    return rows;
}

constexpr std::size_t AnyNumber = std::numeric_limits<std::size_t>::max();
// play --speed: beyond a thousand points a tick a playback is a still picture.
constexpr double MostSpeed = 1000;

struct CommandRow {
    zeptool::Command Id;
    const char* Name;
    std::size_t FewestFiles;
    std::size_t MostFiles;
    std::vector<Option> Takes;
    std::vector<Option> Needs;
};

const std::vector<Option> CanvasOptions{Option::Size, Option::Border, Option::Settings};

std::vector<Option> With(std::vector<Option> options, const std::vector<Option>& more) {
    options.insert(options.end(), more.begin(), more.end());
    return options;
}

const std::vector<CommandRow>& CommandRows() {
    static const std::vector<CommandRow> rows{
        {Command::Info, "info", 1, 1, {Option::Json}, {}},
        {Command::Export,
         "export",
         1,
         1,
         With({Option::Format, Option::Output, Option::Name, Option::Curve, Option::Background, Option::Embed,
               Option::Origin},
              CanvasOptions),
         {Option::Format}},
        {Command::Import,
         "import",
         1,
         1,
         {Option::Format, Option::Output, Option::Name, Option::Curve},
         {Option::Output}},
        {Command::Render,
         "render",
         1,
         1,
         With({Option::Output, Option::Background, Option::Dim}, CanvasOptions),
         {Option::Output}},
        {Command::Play,
         "play",
         1,
         1,
         With({Option::Loop, Option::Speed, Option::Background, Option::Dim}, CanvasOptions),
         {}},
        {Command::Edit, "edit", 1, 1, With({Option::Output, Option::InPlace}, CanvasOptions), {}},
        {Command::Join, "join", 1, AnyNumber, {Option::Output}, {Option::Output}},
    };
    return rows;
}

struct FormatRow {
    zeptool::Format Id;
    const char* Name;                  // the --format value
    std::vector<std::string> Endings;  // input name endings that select it for import (any case)
    bool Exports;
    bool Imports;
};

const std::vector<FormatRow>& FormatRows() {
    static const std::vector<FormatRow> rows{
        {Format::Csv, "csv", {".csv"}, true, true},
        // A .json that is a Tiled map or template is read as one (tool/EngineFormats.h).
        {Format::Json, "json", {".json"}, true, true},
        {Format::Svg, "svg", {}, true, false},
        {Format::Godot, "godot", {".tres"}, true, true},
        // Godot 4's own layout; import reads it as godot.
        {Format::Godot4, "godot4", {}, true, false},
        {Format::Tiled, "tiled", {".tj", ".tmj"}, true, true},
        {Format::TiledXml, "tiled-xml", {".tx", ".tmx"}, true, true},
        {Format::C, "c", {}, true, false},
    };
    return rows;
}

const OptionRow& RowOf(Option option) {
    return *std::find_if(OptionRows().begin(), OptionRows().end(), [&](const OptionRow& r) { return r.Id == option; });
}

// "-o" or "--format": how messages name an option.
std::string Shown(Option option) {
    const OptionRow& row = RowOf(option);
    return row.ShortName && !row.LongName ? std::string("-") + row.ShortName : std::string("--") + row.LongName;
}

[[noreturn]] void Refuse(const std::string& text) { throw UsageError("zeptool: " + text); }

bool FormatFits(const FormatRow& row, zeptool::Command command) {
    return command == Command::Import ? row.Imports : row.Exports;
}

// "csv, json or svg": the formats this command takes.
std::string FormatList(zeptool::Command command) {
    std::vector<std::string> names;
    for (const FormatRow& row : FormatRows())
        if (FormatFits(row, command)) names.emplace_back(row.Name);
    std::string list;
    for (std::size_t i = 0; i < names.size(); ++i)
        list += (i == 0 ? "" : i + 1 == names.size() ? " or " : ", ") + names[i];
    return list;
}

bool EndsWithIgnoringCase(const std::string& text, const std::string& ending) {
    if (text.size() < ending.size()) return false;
    return std::equal(ending.begin(), ending.end(), text.end() - static_cast<std::ptrdiff_t>(ending.size()),
                      [](char e, char c) { return (c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c) == e; });
}

// An unknown option that looks like a file name (a dot or a slash, which no
// option has) was most likely meant as one: say how to name it.
std::string FileNameHint(const std::string& argument) {
    if (argument.find_first_of("./") == std::string::npos) return {};
    return " (a file whose name starts with '-' goes after '--', or as ./" + ShownName(argument) + ")";
}

// The options and files of the arguments, in order, with every option
// checked against the table: unknown, given twice, or a value missing or
// not wanted.
void ReadArguments(const std::vector<std::string>& arguments, std::map<Option, std::string>& values,
                   std::vector<std::string>& words, std::vector<std::string>& operations) {
    const auto give = [&](const OptionRow& row, const std::string& value) {
        if (!values.emplace(row.Id, value).second) Refuse(Shown(row.Id) + " given twice");
    };
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (optionsEnded || argument.size() < 2 || argument[0] != '-') {
            words.push_back(argument);  // a command or a file; "-" is standard input
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        if (zeptra::IsOperationName(argument)) {
            // Its value, if it takes one, is read with it by the operation list.
            operations.push_back(argument);
            if (zeptra::OperationTakesValue(argument) && i + 1 < arguments.size()) operations.push_back(arguments[++i]);
            continue;
        }
        const bool isLong = argument[1] == '-';
        const std::size_t equals = isLong ? argument.find('=') : std::string::npos;
        const std::string name =
            isLong ? argument.substr(2, equals == std::string::npos ? equals : equals - 2) : argument.substr(1, 1);
        const auto row = std::find_if(OptionRows().begin(), OptionRows().end(), [&](const OptionRow& r) {
            return isLong ? r.LongName && name == r.LongName : r.ShortName == name[0];
        });
        if (row == OptionRows().end())
            Refuse("Unknown option '" + ShownName(isLong ? name : argument.substr(1)) + "'." + FileNameHint(argument));
        if (!row->ValueName) {
            if (equals != std::string::npos || (!isLong && argument.size() > 2))
                Refuse("Unexpected value after '" + ShownName(argument.substr(0, isLong ? equals : 2)) + "'.");
            give(*row, {});
        } else if (equals != std::string::npos) {
            give(*row, argument.substr(equals + 1));
        } else if (!isLong && argument.size() > 2) {
            give(*row, argument.substr(2));  // -oOUT
        } else if (i + 1 < arguments.size()) {
            give(*row, arguments[++i]);
        } else {
            Refuse("Missing value after '" + ShownName(argument) + "'.");
        }
    }
}

// --name names a Tiled object or the C arrays: only there, and for C only
// a C identifier that makes no reserved names.
void CheckName(ToolRequest& request, const std::string& name) {
    const bool isImport = request.Command == Command::Import;
    const bool tiled = request.Format == Format::Tiled || request.Format == Format::TiledXml;
    const bool fits = isImport ? tiled || request.Format == Format::Json : tiled || request.Format == Format::C;
    if (!fits)
        Refuse(std::string(isImport ? "import takes --name for a Tiled map only"
                                    : "export takes --name with --format tiled, tiled-xml or c only"));
    if (name.empty()) Refuse("--name takes a name, not ''");
    if (request.Format == Format::C && !zeptra::IsUnreservedCName(name))
        Refuse(
            "--name for --format c takes a C identifier that C and C++ do not reserve (letters, digits and "
            "single _ between them; no digit first), not '" +
            ShownName(name) + "'");
    request.Name = name;
}

// --curve: catmull-rom or fit:TOL for export to Godot or SVG, sample:STEP
// for import of a Godot curve.
void CheckCurve(ToolRequest& request, const std::string& value) {
    const bool isImport = request.Command == Command::Import;
    const bool fits =
        isImport ? request.Format == Format::Godot
                 : request.Format == Format::Godot || request.Format == Format::Godot4 || request.Format == Format::Svg;
    if (!fits)
        Refuse(isImport ? "import takes --curve for a Godot curve only"
                        : "export takes --curve with --format godot, godot4 or svg only");
    CurveChoice curve;
    curve.Text = "--curve " + value;
    const auto number = [&](const std::string& prefix) -> std::optional<double> {
        if (value.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
        return zeptra::ParseDecimalNumber(std::string_view(value).substr(prefix.size()));
    };
    if (isImport) {
        const std::optional<double> step = number("sample:");
        if (!step || *step <= 0)
            Refuse(
                "--curve for import takes sample:STEP, STEP a number of pixels above 0 written with a dot (such "
                "as sample:2), not '" +
                ShownName(value) + "'");
        curve.Kind = CurveChoice::Kind::Sample;
        curve.Value = *step;
    } else if (value == "catmull-rom") {
        curve.Kind = CurveChoice::Kind::CatmullRom;
    } else {
        const std::optional<double> tolerance = number("fit:");
        if (!tolerance)
            Refuse(
                "--curve takes catmull-rom or fit:TOL, TOL a number of pixels written with a dot (such as "
                "fit:1.5), not '" +
                ShownName(value) + "'");
        curve.Kind = CurveChoice::Kind::Fit;
        curve.Value = *tolerance;
    }
    request.Curve = curve;
}

// export's picture options: --background (and --embed) for svg, which
// takes the canvas options too; --origin for the engine formats, which take
// the border (--border or --settings) only for --origin picture.
void CheckExportPicture(ToolRequest& request) {
    const bool svg = request.Format == Format::Svg;
    const bool engine = request.Format == Format::Godot || request.Format == Format::Godot4 ||
                        request.Format == Format::Tiled || request.Format == Format::TiledXml ||
                        request.Format == Format::C;
    if (request.Has(Option::Background) && !svg) Refuse("export takes --background with --format svg only");
    if (request.Has(Option::Embed) && !request.Has(Option::Background))
        Refuse("--embed puts the --background picture into the SVG: give one");
    if (request.Has(Option::Origin)) {
        if (!engine) Refuse("export takes --origin with --format godot, godot4, tiled, tiled-xml or c only");
        const std::string origin = request.Values.at(Option::Origin);
        if (origin != "canvas" && origin != "picture")
            Refuse("--origin takes canvas or picture, not '" + ShownName(origin) + "'");
        request.PictureOrigin = origin == "picture";
    }
    if (svg) return;
    for (Option option : CanvasOptions) {
        if (!request.Has(option)) continue;
        if (!request.PictureOrigin) Refuse("export takes no canvas options without --format svg or --origin picture");
        if (option == Option::Size)
            Refuse("--origin picture takes the border alone: --border or --settings, no --size");
    }
}

// Checks and values that belong to one command only.
void CheckCommand(ToolRequest& request) {
    const auto value = [&](Option option) { return request.Values.at(option); };
    const bool isImport = request.Command == Command::Import;
    if (request.Has(Option::Format)) {
        const std::string name = value(Option::Format);
        const auto row = std::find_if(FormatRows().begin(), FormatRows().end(), [&](const FormatRow& r) {
            return name == r.Name && FormatFits(r, request.Command);
        });
        if (row == FormatRows().end())
            Refuse("--format takes " + FormatList(request.Command) + ", not '" + ShownName(name) + "'");
        request.Format = row->Id;
    } else if (isImport) {
        const auto row = std::find_if(FormatRows().begin(), FormatRows().end(), [&](const FormatRow& r) {
            return r.Imports && std::any_of(r.Endings.begin(), r.Endings.end(), [&](const std::string& ending) {
                       return EndsWithIgnoringCase(request.File, ending);
                   });
        });
        if (request.File == "-") Refuse("import from standard input needs --format " + FormatList(request.Command));
        if (row == FormatRows().end())
            Refuse("import cannot tell the format of '" + ShownName(request.File) + "': give --format " +
                   FormatList(request.Command));
        request.Format = row->Id;
    }

    if (request.Command == Command::Export) CheckExportPicture(request);
    if (request.Command == Command::Edit) {
        const bool clips =
            std::any_of(request.Operations.begin(), request.Operations.end(),
                        [](const zeptra::Operation& op) { return op.Kind == zeptra::OperationKind::Clip; });
        if (!clips)
            for (Option option : CanvasOptions)
                if (request.Has(option)) Refuse("edit takes canvas options only with --clip");
    }
    if (request.Command == Command::Join && std::count(request.Files.begin(), request.Files.end(), "-") > 1)
        Refuse("join reads standard input once: name - only once");
    if (request.Has(Option::Speed)) {
        const std::optional<double> speed = zeptra::ParseDecimalNumber(value(Option::Speed));
        if (!speed || *speed <= 0 || *speed > MostSpeed)
            Refuse("--speed takes a factor F above 0 and at most 1000, written with a dot (such as 0.5), not '" +
                   ShownName(value(Option::Speed)) + "'");
        request.Speed = *speed;
    }
    if (request.Has(Option::Settings) && (request.Has(Option::Size) || request.Has(Option::Border)))
        Refuse("--settings takes the canvas from the file: use it without --size and --border");
    if (request.Has(Option::Size)) ParseSize(value(Option::Size), request.Geometry);
    if (request.Has(Option::Border)) request.Geometry.Border = ParseSetting("--border", value(Option::Border));
    if (request.Has(Option::Settings)) {
        // The recorder's loader reads a settings file by its name only.
        if (value(Option::Settings) == "-") Refuse("--settings takes a file, not standard input");
        request.SettingsFile = value(Option::Settings);
    }
    if (request.Has(Option::Background)) {
        // A picture is read by its name: Qt's reader needs to seek.
        if (value(Option::Background) == "-") Refuse("--background takes a file, not standard input");
        if (value(Option::Background).empty()) Refuse("--background takes a picture's file name, not ''");
        request.Background = value(Option::Background);
    }
    if (request.Has(Option::Dim)) {
        const std::optional<int> dim = zeptra::DimPercentOf(value(Option::Dim));
        if (!dim) Refuse("--dim takes a whole number from 0 to 100, not '" + ShownName(value(Option::Dim)) + "'");
        if (!request.Background) Refuse("--dim darkens a picture: give one with --background PICTURE");
        request.Dim = *dim;
    }
    if (request.Has(Option::Output)) request.Output = value(Option::Output);
    if (request.Command == Command::Edit) {
        // --in-place: the result replaces the file through the recorder's
        // save (mode, owner, ACLs and extended attributes kept).
        if (request.Has(Option::InPlace) == request.Has(Option::Output))
            Refuse(request.Has(Option::InPlace) ? "edit takes -o OUT or --in-place, not both"
                                                : "edit needs -o OUT, or --in-place to replace the file");
        if (request.Has(Option::InPlace)) {
            if (request.File == "-") Refuse("--in-place replaces a file, and standard input is none: give -o OUT");
            request.Output = request.File;
        }
    }
    if (request.Has(Option::Name)) CheckName(request, value(Option::Name));
    if (request.Has(Option::Curve)) CheckCurve(request, value(Option::Curve));
}

}  // namespace

std::vector<std::string> ToolRequest::Inputs() const {
    std::vector<std::string> inputs = Files;
    if (SettingsFile) inputs.push_back(*SettingsFile);
    if (Background) inputs.push_back(*Background);
    return inputs;
}

std::string FormatName(zeptool::Format format) {
    for (const FormatRow& row : FormatRows())
        if (row.Id == format) return row.Name;
    return {};
}

std::string UsageText() {
    return "Usage:\n"
           "  zeptool info FILE.zep\n"
           "  zeptool info FILE.zep --json\n"
           "  zeptool export FILE.zep --format csv|json|svg|godot|godot4|tiled|tiled-xml|c\n"
           "                 [--name NAME] [--curve catmull-rom|fit:TOL] [-o OUT]\n"
           "                 [--background PICTURE [--embed]] [--origin canvas|picture]\n"
           "  zeptool import FILE.csv|.json|.tres|.tj|.tmj|.tx|.tmx\n"
           "                 [--format csv|json|godot|tiled|tiled-xml] [--name NAME]\n"
           "                 [--curve sample:STEP] -o OUT.zep\n"
           "  zeptool render FILE.zep [--background PICTURE [--dim PERCENT]] -o OUT.png\n"
           "  zeptool play FILE.zep [--loop] [--speed F]\n"
           "               [--background PICTURE [--dim PERCENT]]\n"
           "  zeptool edit FILE.zep -o OUT.zep OPERATION...\n"
           "  zeptool join A.zep B.zep... -o OUT.zep\n"
           "  zeptool --help | --version\n"
           "\n"
           "A FILE of - is standard input, and -o - standard output; a file named -\n"
           "is ./-, and names after -- are never options.\n"
           "\n"
           "Canvas options for export --format svg, render, play and edit --clip:\n"
           "  --size WxH       drawable width and height (default 320x240)\n"
           "  --border B       border around the drawable area (default 30)\n"
           "  --settings PATH  the canvas of a zeptra.ini, as the recorder shows it\n"
           "\n"
           "A picture under the path, as zeptra --background shows it (render, play,\n"
           "export --format svg):\n"
           "  --background PICTURE  drawn 1:1 at (B, B), clipped to the drawable area\n"
           "  --dim PERCENT         darkened towards black, 0 to 100 (render, play)\n"
           "  --embed               svg: the picture inside the SVG, not referenced\n"
           "  --origin picture      godot, godot4, tiled, tiled-xml, c: the points less\n"
           "                        the border (from --border or --settings), in the\n"
           "                        picture's pixels\n"
           "\n"
           "Paths for game engines (export, and import back but for c):\n"
           "  godot  a Curve2D resource (.tres) that Godot 3 and 4 load:\n"
           "           var path = Path2D.new()\n"
           "           path.curve = load(\"res://lap.tres\")\n"
           "  godot4 the same in Godot 4's own layout\n"
           "  tiled  a Tiled object template (.tj), one polyline object at (0, 0): in\n"
           "         Tiled open it in the Templates view, then place it with Insert\n"
           "         Template at (0, 0). import also takes a Tiled JSON map (.tmj, or\n"
           "         .json of \"type\":\"map\"): its first polyline object, or --name's\n"
           "  tiled-xml  the same in Tiled's XML: a template (.tx); import also\n"
           "         takes an XML map (.tmx)\n"
           "  c      a C header of NAME_COUNT, int16_t NAME_x[] and NAME_y[]:\n"
           "           #include \"lap.h\"\n"
           "           for (int i = 0; i < lap_COUNT; ++i) move_to(lap_x[i], lap_y[i]);\n"
           "  --name NAME      the object's or the arrays' name (default: the input's\n"
           "                   base name, for c made a C identifier)\n"
           "  --curve catmull-rom  godot, godot4, svg: smooth handles through every point\n"
           "  --curve fit:TOL      godot, godot4, svg: few Bezier segments, every point\n"
           "                       within TOL pixels of the curve\n"
           "  --curve sample:STEP  import of a Godot curve: points STEP pixels apart\n"
           "                       along it (otherwise its handles are dropped)\n"
           "\n"
           "edit operations, applied in the order given:\n"
           "  --reverse  --slice FROM:TO  --every N  --shift DX,DY  --drop-repeats\n"
           "  --simplify EPS  --resample STEP  --smooth N  --close  --clip\n"
           "\n"
           "play: Space pauses and resumes, Right and Left step while paused, Home\n"
           "restarts, End jumps to the last point, Escape ends.\n";
}

ToolRequest ParseCommandLine(const std::vector<std::string>& arguments) {
    ToolRequest request;
    std::vector<std::string> words;
    std::vector<std::string> operations;
    ReadArguments(arguments, request.Values, words, operations);
    if (request.Has(Option::Help)) return request;
    if (request.Has(Option::Version)) {
        request.Command = Command::Version;
        return request;
    }

    if (words.empty()) Refuse("no command given");
    const auto row = std::find_if(CommandRows().begin(), CommandRows().end(),
                                  [&](const CommandRow& r) { return words.front() == r.Name; });
    if (row == CommandRows().end()) Refuse("unknown command '" + ShownName(words.front()) + "'");
    request.Command = row->Id;
    const std::string command = row->Name;
    request.Files.assign(words.begin() + 1, words.end());
    const auto files = [](std::size_t n) { return std::to_string(n) + " files"; };
    if (request.Files.size() < row->FewestFiles)
        Refuse(command + (row->FewestFiles == 1 ? " needs a file" : " needs at least " + files(row->FewestFiles)));
    if (request.Files.size() > row->MostFiles)
        Refuse(command + (row->MostFiles == 1 ? " takes one file" : " takes at most " + files(row->MostFiles)) +
               ", not '" + ShownName(request.Files[row->MostFiles]) + "'");
    if (!request.Files.empty()) request.File = request.Files.front();

    // Each option only where the command uses it.
    for (const auto& given : request.Values) {
        const Option option = given.first;
        if (std::find(row->Takes.begin(), row->Takes.end(), option) == row->Takes.end())
            Refuse(command + " takes no " + Shown(option));
    }
    for (Option option : row->Needs) {
        if (request.Has(option)) continue;
        if (option == Option::Format) Refuse(command + " needs --format " + FormatList(row->Id));
        Refuse(command + " needs " + Shown(option) + " " + RowOf(option).ValueName);
    }
    if (request.Command == Command::Edit) {
        try {
            request.Operations = zeptra::ParseOperationList(operations);
        } catch (const zeptra::PathArgumentError& error) {
            Refuse(error.Message());
        }
        if (request.Operations.empty()) Refuse("edit needs at least one operation, such as --simplify 1.5");
    } else if (!operations.empty()) {
        Refuse(command + " takes no " + ShownName(operations.front().substr(0, operations.front().find('='))) +
               " (an operation of edit)");
    }
    CheckCommand(request);
    return request;
}

}  // namespace zeptool
