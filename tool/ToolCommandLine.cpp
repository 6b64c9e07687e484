/*
 * Turns the program's arguments into one checked ToolRequest, and builds the usage text from the
 * same command, option and format tables. ReadArguments first sorts the arguments into option
 * values, plain words and edit operations; ParseCommandLine then finds the command, checks its
 * file count and options against its row, and hands over to CheckCommand for the rules that tie
 * options together. The checks fill the request as they go and some read what an earlier one
 * stored, so their order matters. A refusal is thrown as a UsageError with a message of one line,
 * and no input file is opened here.
 */
#include "tool/ToolCommandLine.h"

#include <algorithm>
#include <cstring>

#include "core/canvas/BackgroundPixels.h"
#include "core/formats/CHeader.h"
#include "core/paths/ArgumentNumbers.h"
#include "core/paths/PathErrors.h"
#include "tool/ShownName.h"
#include "tool/ToolErrors.h"

namespace zeptool {

namespace {

// play --speed: beyond a thousand points a tick a playback is a still picture.
constexpr double MostSpeed = 1000;

// "-o" or "--format": how messages name an option, by the name users type.
std::string Shown(Option option) {
    // The short name wins when a row has both, whichever of the two was typed.
    const OptionRow& row = RowOf(option);
    return row.ShortName ? std::string("-") + row.ShortName : std::string("--") + row.LongName;
}

// Being noreturn lets callers go on after a failed test as if it had held, such as using an
// iterator or an optional without an else branch.
[[noreturn]] void Refuse(const std::string& text) { throw UsageError("zeptool: " + text); }

bool Takes(const std::vector<Option>& options, Option option) {
    return std::find(options.begin(), options.end(), option) != options.end();
}

bool FormatFits(const FormatRow& row, zeptool::Command command) {
    // A format fits a command when its row has the function for that direction, so a format that
    // can be read but not written drops out of export's lists and lookups.
    return command == Command::Import ? row.Read != nullptr : row.Write != nullptr;
}

// The options a format takes beyond its command's own.
const std::vector<Option>& FormatTakes(const FormatRow& row, zeptool::Command command) {
    // The result refers into the row, so it lives as long as the row does.
    return command == Command::Import ? row.ImportTakes : row.ExportTakes;
}

// "csv, json or svg"
std::string Listed(const std::vector<std::string>& names, const char* last = " or ") {
    std::string list;
    // The first name is tested before the last one, so a single name gets no joiner. With last
    // given as ", " the list has commas throughout, as the usage text wants it.
    for (std::size_t i = 0; i < names.size(); ++i)
        list += (i == 0 ? "" : i + 1 == names.size() ? last : ", ") + names[i];
    return list;
}

// The formats this command takes, or those of them that take option.
std::string FormatList(zeptool::Command command, std::optional<Option> option = std::nullopt) {
    // Messages take their format names from the table here, so a new row shows up in them without
    // a change to the texts.
    std::vector<std::string> names;
    for (const FormatRow& row : FormatTable())
        if (FormatFits(row, command) && (!option || Takes(FormatTakes(row, command), *option)))
            names.emplace_back(row.Name);
    return Listed(names);
}

bool EndsWithIgnoringCase(const std::string& text, const std::string& ending) {
    // This must come first: the subtraction below would otherwise point before the start of the
    // text.
    if (text.size() < ending.size()) return false;
    // Just the text's letters are lowered, so the endings in the table have to be lower case:
    // "LAP.SVG" matches ".svg". The conversion is limited to A to Z and does not depend on the
    // locale.
    return std::equal(ending.begin(), ending.end(), text.end() - static_cast<std::ptrdiff_t>(ending.size()),
                      [](char e, char c) { return (c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c) == e; });
}

bool EndsWithAny(const std::string& name, const std::vector<std::string>& endings) {
    return std::any_of(endings.begin(), endings.end(),
                       [&](const std::string& ending) { return EndsWithIgnoringCase(name, ending); });
}

// The export format whose output names end as this one does.
const FormatRow* WrittenFormatOf(const std::string& output) {
    // Standard output has no name to tell a format from. A null result means that the name selects
    // no export format, which is an error for some callers and the wanted answer for others.
    if (output == "-") return nullptr;
    for (const FormatRow& row : FormatTable())
        if (row.Write && EndsWithAny(output, row.WrittenEndings)) return &row;
    return nullptr;
}

// The edits needed to turn one word into the other (a swap of two
// neighbours counts as one), for the near-miss hint.
std::size_t EditDistance(const std::string& a, const std::string& b) {
    // d[i][j] holds the edits between the first i letters of a and the first j letters of b. The
    // extra row and column stand for an empty word, from which each letter is one insertion.
    std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
    for (std::size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
    for (std::size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i)
        for (std::size_t j = 1; j <= b.size(); ++j) {
            // The three choices are to drop a letter of a, to add one of b, or to keep or replace
            // the last letter of both.
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
            // Two crossed letters cost one edit on top of the words before them. For "exprot" and
            // "export" this happens at i = 5, j = 5, where d[3][3] + 1 gives 1; without it the
            // distance would be 2.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    return d[a.size()][b.size()];
}

// "; did you mean 'export'?" for a word one or two edits from a known one
// (one edit for a short word), or a known word it is the start of.
std::string NearMiss(const std::string& word, const std::vector<std::string>& known) {
    const std::string* best = nullptr;
    std::size_t bestDistance = 0;
    for (const std::string& candidate : known) {
        std::size_t distance = EditDistance(word, candidate);
        // An abbreviation is far away by edits, so it is counted as one: "exp" is three edits from
        // "export" but is still offered. Below three letters too many names would share the start.
        if (word.size() >= 3 && candidate.compare(0, word.size(), word) == 0) distance = 1;
        // The limit grows with the candidate's length: "play" allows 4 / 3 = 1 edit, "export"
        // allows 2, and a name of two letters allows none.
        const std::size_t allowed = std::min<std::size_t>(2, candidate.size() / 3);
        // The strict comparison keeps the earlier of two equally near names, so the order of the
        // known names settles a tie.
        if (distance <= allowed && (!best || distance < bestDistance)) best = &candidate, bestDistance = distance;
    }
    return best ? "; did you mean '" + *best + "'?" : std::string();
}

// The names carry their dashes because the word they are compared with does too. Edit's operations
// are included, since they are typed among the options.
std::vector<std::string> LongOptionNames() {
    std::vector<std::string> names;
    for (const OptionRow& row : OptionTable())
        if (row.LongName) names.push_back(std::string("--") + row.LongName);
    for (const std::string& name : zeptra::OperationNames()) names.push_back(name);
    return names;
}

// An unknown option that looks like a file name (a dot or a slash, which no
// option has) was most likely meant as one: say how to name it.
std::string FileNameHint(const std::string& argument) {
    // An empty result means no hint, which ReadArguments uses to choose between its messages. For
    // "-lap.zep" the hint proposes "./-lap.zep".
    if (argument.find_first_of("./") == std::string::npos) return {};
    return " (a file whose name starts with '-' goes after '--', or as ./" + ShownName(argument) + ")";
}

// The options and files of the arguments, in order, with every option
// checked against the table: unknown, given twice, or a value missing or
// not wanted.
void ReadArguments(const std::vector<std::string>& arguments, std::map<Option, std::string>& values,
                   std::vector<std::string>& words, std::vector<std::string>& operations) {
    // The key is the row's Id, so -o and the long name of the same option count as the same one.
    // emplace leaves an existing value alone and reports false, which is how the repeat is
    // noticed.
    const auto give = [&](const OptionRow& row, const std::string& value) {
        if (!values.emplace(row.Id, value).second) Refuse(Shown(row.Id) + " given twice");
    };
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // The length test lets "-" and an empty argument through as words. After "--" even an
        // argument that starts with a dash is a word.
        if (optionsEnded || argument.size() < 2 || argument[0] != '-') {
            words.push_back(argument);  // a command or a file; "-" is standard input
            continue;
        }
        // The first "--" is consumed; a second one is met with optionsEnded set and becomes a
        // word.
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        // Operations are kept aside in the order typed, because edit applies them in that order
        // and may repeat them, which the map of values could not hold. They come before the table
        // lookup, which would refuse them as unknown.
        if (zeptra::IsOperationName(argument)) {
            // Its value, if it takes one, is read with it by the operation list.
            operations.push_back(argument);
            if (zeptra::OperationTakesValue(argument) && i + 1 < arguments.size()) operations.push_back(arguments[++i]);
            continue;
        }
        const bool isLong = argument[1] == '-';
        // An equals sign splits long options alone. For "--format=csv" it is at 8, so the name is
        // the 6 letters from 2 and the value starts at 9. In "-o=x" it is part of the value.
        const std::size_t equals = isLong ? argument.find('=') : std::string::npos;
        const std::string name =
            isLong ? argument.substr(2, equals == std::string::npos ? equals : equals - 2) : argument.substr(1, 1);
        const auto row = std::find_if(OptionTable().begin(), OptionTable().end(), [&](const OptionRow& r) {
            return isLong ? r.LongName && name == r.LongName : r.ShortName == name[0];
        });
        // The file name hint is tried first, as a near miss would mislead someone who meant a
        // file.
        if (row == OptionTable().end() && !FileNameHint(argument).empty())
            Refuse("unrecognized option '" + ShownName(argument) + "'" + FileNameHint(argument));
        if (row == OptionTable().end() && isLong)
            Refuse("unrecognized option '--" + ShownName(name) + "'" + NearMiss("--" + name, LongOptionNames()));
        if (row == OptionTable().end()) Refuse("invalid option -- '" + ShownName(name) + "'");
        // Flags accept neither "=value" nor letters after the short name, so short flags cannot be
        // run together in one argument.
        if (!row->ValueName) {
            if (equals != std::string::npos || (!isLong && argument.size() > 2))
                Refuse("option '" + ShownName(argument.substr(0, isLong ? equals : 2)) + "' takes no value");
            give(*row, {});
        } else if (equals != std::string::npos) {
            give(*row, argument.substr(equals + 1));
        } else if (!isLong && argument.size() > 2) {
            give(*row, argument.substr(2));  // -oOUT
        } else if (i + 1 < arguments.size()) {
            // The next argument is taken whatever it looks like. This is what makes "-o -" work,
            // and it also means that an option typed there becomes the value.
            give(*row, arguments[++i]);
        } else {
            Refuse("option '" + ShownName(argument) + "' needs a value " + row->ValueName);
        }
    }
}

// --name names a Tiled object or the C arrays: for C only a C identifier
// that makes no reserved names.
void CheckName(ToolRequest& request, const std::string& name) {
    if (name.empty()) Refuse("--name takes a name, not ''");
    // This reads request.Format, so CheckFormat must have run before.
    if (request.Format == Format::C && !zeptra::IsUnreservedCName(name))
        Refuse(
            "--name for --format c takes a C identifier that C and C++ do not reserve (letters, digits and "
            "single _ between them; no digit first), not '" +
            ShownName(name) + "'");
    request.Name = name;
}

// --curve: catmull-rom or fit:TOL for export (the formats that take it are
// the table's), sample:STEP for import of a Godot curve.
void CheckCurve(ToolRequest& request, const std::string& value) {
    const bool isImport = request.Command == Command::Import;
    CurveChoice curve;
    curve.Text = "--curve " + value;
    // The result is empty both when the prefix is absent and when the number after it cannot be
    // read, so one message covers both. "sample:2" with the prefix "sample:" gives 2.
    const auto number = [&](const std::string& prefix) -> std::optional<double> {
        if (value.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
        return zeptra::ParseDecimalNumber(std::string_view(value).substr(prefix.size()));
    };
    // The same option means different things by direction: a step along a curve for import, a way
    // to make a curve for export.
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

// export and import: the format from --format, or else from the name of
// the file written or read; a name that selects another format than
// --format is refused. Then the options only some formats take.
void CheckFormat(ToolRequest& request) {
    const zeptool::Command command = request.Command;
    const bool isImport = command == Command::Import;
    // Without -o the output is standard output, so export then has to be told its format.
    const std::string output = request.Has(Option::Output) ? request.Values.at(Option::Output) : "-";
    if (request.Has(Option::Format)) {
        const std::string name = request.Values.at(Option::Format);
        const auto row = std::find_if(FormatTable().begin(), FormatTable().end(),
                                      [&](const FormatRow& r) { return name == r.Name && FormatFits(r, command); });
        if (row == FormatTable().end())
            Refuse("--format takes " + FormatList(command) + ", not '" + ShownName(name) + "'");
        request.Format = row->Id;
        // For import --format overrules the input's name without comparing the two. For export a
        // name without a known ending, or standard output, gives null and agrees with any format.
        const FormatRow* named = isImport ? nullptr : WrittenFormatOf(output);
        if (named && named->Id != row->Id)
            Refuse("-o '" + ShownName(output) + "' names a " + named->Name + " file, but --format is " + row->Name +
                   ": name it " + row->WrittenEndings.front() + ", or leave --format out");
    } else if (isImport) {
        const auto row = std::find_if(FormatTable().begin(), FormatTable().end(), [&](const FormatRow& r) {
            return r.Read && EndsWithAny(request.File, r.ReadEndings);
        });
        // Standard input gets a message of its own, before the general one that would quote "-" as
        // a file name.
        if (request.File == "-") Refuse("import from standard input needs --format " + FormatList(command));
        if (row == FormatTable().end())
            Refuse("import cannot tell the format of '" + ShownName(request.File) + "': give --format " +
                   FormatList(command));
        request.Format = row->Id;
    } else {
        const FormatRow* named = WrittenFormatOf(output);
        if (!named) {
            // The endings come from the rows that can be written, so the message lists just those
            // that WrittenFormatOf would accept.
            std::vector<std::string> endings;
            for (const FormatRow& row : FormatTable())
                if (row.Write) endings.insert(endings.end(), row.WrittenEndings.begin(), row.WrittenEndings.end());
            Refuse("export needs --format " + FormatList(command) + ", or -o with a name ending in " + Listed(endings));
        }
        request.Format = named->Id;
    }

    // --origin picture: the points in the picture's pixels, which takes
    // the border (--border or --settings) and no other canvas option.
    if (request.Has(Option::Origin)) {
        // This has to be settled before the loop below, which judges the canvas options by
        // PictureOrigin.
        const std::string origin = request.Values.at(Option::Origin);
        if (origin != "canvas" && origin != "picture")
            Refuse("--origin takes canvas or picture, not '" + ShownName(origin) + "'");
        request.PictureOrigin = origin == "picture";
    }
    // Options that only some formats take: canvas options as one.
    const FormatRow& format = RowOf(request.Format);
    // The loop walks the options of each format, not just the chosen one: an option is out of
    // place when it was given, some row lists it and the chosen row does not. With --origin
    // picture, --border and --settings pass, while --size is refused.
    for (const FormatRow& row : FormatTable())
        for (Option option : FormatTakes(row, command)) {
            if (!request.Has(option) || Takes(FormatTakes(format, command), option)) continue;
            if (Takes(CanvasOptions(), option)) {
                if (!request.PictureOrigin)
                    Refuse("export takes no canvas options without --format svg or --origin picture");
                if (option != Option::Size) continue;
                Refuse("--origin picture takes the border alone: --border or --settings, no --size");
            }
            Refuse(std::string(isImport ? "import" : "export") + " takes " + Shown(option) + " only with --format " +
                   FormatList(command, option));
        }
    if (request.Has(Option::Embed) && !request.Has(Option::Background))
        Refuse("--embed puts the --background picture into the SVG: give one");
}

// A command that writes a point file or a PNG refuses an output name that
// selects an export format: render -o x.svg would write a PNG into x.svg.
void CheckOutputName(const ToolRequest& request, const CommandRow& row) {
    if (row.Writes != Writes::PointFile && row.Writes != Writes::Png) return;
    // A missing output counts as "-", for which the lookup gives null. Past the return below
    // request.Output is therefore set and can be dereferenced.
    const FormatRow* named = WrittenFormatOf(request.Output.value_or("-"));
    if (!named) return;
    Refuse(std::string(row.Name) + " writes " + (row.Writes == Writes::Png ? "a PNG picture" : "a point file") +
           ", not the " + named->Name + " file that '" + ShownName(*request.Output) +
           "' names: use 'zeptool export --format " + named->Name + "'");
}

// Checks and values that belong to one command only.
void CheckCommand(ToolRequest& request, const CommandRow& row) {
    // at() throws for an option that was not given, so each use stands behind a Has test.
    const auto value = [&](Option option) { return request.Values.at(option); };
    // Output is stored first because CheckOutputName reads it from the request, not from the
    // values.
    if (request.Has(Option::Output)) request.Output = value(Option::Output);
    CheckOutputName(request, row);
    if (request.Command == Command::Export || request.Command == Command::Import) CheckFormat(request);
    // The canvas matters to edit for clipping alone, so a canvas option without a clip operation
    // would have no effect and is refused. The operations must already be parsed here.
    if (request.Command == Command::Edit) {
        const bool clips =
            std::any_of(request.Operations.begin(), request.Operations.end(),
                        [](const zeptra::Operation& op) { return op.Kind == zeptra::OperationKind::Clip; });
        if (!clips)
            for (Option option : CanvasOptions())
                if (request.Has(option)) Refuse("edit takes canvas options only with --clip");
    }
    // Exactly one of --in-place and -o has to be given: equal answers from Has mean both or
    // neither, and the message tells which.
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
    // Standard input is used up by the first read, so a second "-" would find nothing left.
    if (request.Command == Command::Join && std::count(request.Files.begin(), request.Files.end(), "-") > 1)
        Refuse("join reads standard input once: name - only once");
    if (request.Command == Command::Info && std::count(request.Files.begin(), request.Files.end(), "-") > 1)
        Refuse("info reads standard input once: name - only once");
    if (request.Has(Option::Speed)) {
        // The range is above 0 up to and including 1000: "0.5" and "1000" pass, "0" and "1001" do
        // not.
        const std::optional<double> speed = zeptra::ParseDecimalNumber(value(Option::Speed));
        if (!speed || *speed <= 0 || *speed > MostSpeed)
            Refuse("--speed takes a factor F above 0 and at most 1000, written with a dot (such as 0.5), not '" +
                   ShownName(value(Option::Speed)) + "'");
        request.Speed = *speed;
    }
    // The settings file brings both size and border, so mixing them is refused rather than letting
    // one win unseen.
    if (request.Has(Option::Settings) && (request.Has(Option::Size) || request.Has(Option::Border)))
        Refuse("--settings takes the canvas from the file: use it without --size and --border");
    if (request.Has(Option::Size)) ParseSize(value(Option::Size), request.Geometry);
    if (request.Has(Option::Border)) request.Geometry.Border = ParseSetting("--border", value(Option::Border));
    if (request.Has(Option::Settings)) {
        // The recorder's loader reads a settings file by its name only.
        if (value(Option::Settings) == "-") Refuse("--settings takes a file, not standard input");
        // Just the name is kept; the file is not read while the arguments are checked.
        request.SettingsFile = value(Option::Settings);
    }
    if (request.Has(Option::Background)) {
        // A picture is read by its name: Qt's reader needs to seek.
        if (value(Option::Background) == "-") Refuse("--background takes a file, not standard input");
        if (value(Option::Background).empty()) Refuse("--background takes a picture's file name, not ''");
        request.Background = value(Option::Background);
    }
    if (request.Has(Option::Dim)) {
        // Both refusals come before Dim is stored. The second looks at request.Background, so the
        // background has to be handled above.
        const std::optional<int> dim = zeptra::DimPercentOf(value(Option::Dim));
        if (!dim) Refuse("--dim takes a whole number from 0 to 100, not '" + ShownName(value(Option::Dim)) + "'");
        if (!request.Background) Refuse("--dim darkens a picture: give one with --background PICTURE");
        request.Dim = *dim;
    }
    // Name and curve come last, after CheckFormat has settled the format that CheckName depends
    // on.
    if (request.Has(Option::Name)) CheckName(request, value(Option::Name));
    if (request.Has(Option::Curve)) CheckCurve(request, value(Option::Curve));
}

// Text wrapped to lines of at most width columns, the first starting
// after first, the others indented by indent.
std::string Wrapped(const std::string& first, const std::string& text, std::size_t indent, std::size_t width = 79) {
    std::string out = first;
    // The caller's first text counts towards the width and brings its own blank at the end, as no
    // blank is put before the first word of a line.
    std::size_t column = first.size();
    std::size_t at = 0;
    bool lineStart = true;
    while (at < text.size()) {
        std::size_t end = text.find(' ', at);
        if (end == std::string::npos) end = text.size();
        const std::string word = text.substr(at, end - at);
        // The 1 is the blank before the word. With width 7, first "ab " and text "cd ef", "cd"
        // ends at column 5, and 5 + 1 + 2 = 8 sends "ef" to the next line. A word wider than the
        // line is not cut; it runs over on a line of its own.
        if (!lineStart && column + 1 + word.size() > width) {
            out += "\n" + std::string(indent, ' ');
            column = indent;
            lineStart = true;
        }
        if (!lineStart) out += ' ', ++column;
        out += word;
        column += word.size();
        lineStart = false;
        // Steps over the blank; after the last word this passes the end of the text and ends the
        // loop.
        at = end + 1;
    }
    return out + "\n";
}

// "[--format FORMAT]", "-o OUT.zep"
std::string SynopsisOf(Option option, bool needed, Writes writes = Writes::Text) {
    const OptionRow& row = RowOf(option);
    std::string text = Shown(option) + (row.ValueName ? std::string(" ") + row.ValueName : std::string());
    // The ending shows what kind of file the command writes. With the default Writes::Text the
    // value's name stays as the table has it, which is what the "needs" message uses.
    if (option == Option::Output && writes == Writes::PointFile) text += ".zep";
    if (option == Option::Output && writes == Writes::Png) text += ".png";
    return needed ? text : "[" + text + "]";
}

// A blank that Wrapped does not break at, made a blank again after.
constexpr char Unbroken = '\x1f';

// Follows the order of row.Takes, but folds the canvas options into one [CANVAS] at the end.
// Options in row.Needs appear without brackets.
std::string SynopsisOf(const CommandRow& row) {
    std::string text = row.FilesShown;
    bool canvas = false;
    for (Option option : row.Takes) {
        if (Takes(CanvasOptions(), option)) {
            canvas = true;
            continue;
        }
        // One item stays on one line of the usage: its blanks do not break.
        std::string item = SynopsisOf(option, Takes(row.Needs, option), row.Writes);
        // "[--format FORMAT]" thus counts as one word for Wrapped. UsageText must put the blanks
        // back.
        std::replace(item.begin(), item.end(), ' ', Unbroken);
        text += " " + item;
    }
    if (row.Id == Command::Edit) text += " OPERATION...";
    if (canvas) text += " [CANVAS]";
    return text;
}

}  // namespace

// Lists the names of all files the request reads: the command's files first, then the settings
// file and the picture. A "-" or a name given twice stays in the list as it is.
std::vector<std::string> ToolRequest::Inputs() const {
    std::vector<std::string> inputs = Files;
    if (SettingsFile) inputs.push_back(*SettingsFile);
    if (Background) inputs.push_back(*Background);
    return inputs;
}

std::string FormatName(zeptool::Format format) { return RowOf(format).Name; }

std::string UsageText() {
    std::string text = "Usage:\n";
    for (const CommandRow& row : CommandTable())
        text += Wrapped("  zeptool " + std::string(row.Name) + " ", SynopsisOf(row), 10 + std::strlen(row.Name));
    // This waits until the commands are wrapped. One character replaces one, so the line lengths
    // stay as Wrapped made them.
    std::replace(text.begin(), text.end(), Unbroken, ' ');
    text +=
        "  zeptool --help | --version\n"
        "\n"
        "A FILE of - is standard input, and -o - standard output; a file named -\n"
        "is ./-, and names after -- are never options. CANVAS is --size, --border\n"
        "or --settings.\n"
        "\n"
        "Options:\n";
    for (const OptionRow& row : OptionTable()) {
        // Four blanks stand in for "-x, " when there is no short name, so that the long names line
        // up.
        std::string name = row.ShortName ? std::string("-") + row.ShortName + (row.LongName ? ", " : "") : "    ";
        if (row.LongName) name += std::string("--") + row.LongName;
        if (row.ValueName) name += std::string(" ") + row.ValueName;
        name = "  " + name;
        // The help starts at column 24, or two blanks after a name too long for that: a name of 30
        // columns is padded to 32. Further lines of help are indented by 24 either way.
        name.resize(std::max<std::size_t>(name.size() + 2, 24), ' ');
        text += Wrapped(name, row.Help, 24);
    }
    text += "\nFormats (export: --format, or the output's name; import: --format, or the\ninput's name):\n";
    for (const FormatRow& row : FormatTable()) {
        // Endings for writing come first, then those that can just be read, without repeating the
        // ones in both lists.
        std::vector<std::string> endings = row.WrittenEndings;
        for (const std::string& ending : row.ReadEndings)
            if (std::find(endings.begin(), endings.end(), ending) == endings.end()) endings.push_back(ending);
        std::string name = "  " + std::string(row.Name);
        // resize cuts as well as pads, so a format's name may have at most seven letters if a
        // blank is to follow it.
        name.resize(10, ' ');
        std::string help = row.Help;
        if (!row.Read) help += " (export only)";
        if (!row.Write) help += " (import only)";
        text += Wrapped(name, help + " [" + Listed(endings, ", ") + "]", 10);
    }
    text +=
        "\n"
        "Paths for game engines:\n"
        "  godot:  var path = Path2D.new()\n"
        "          path.curve = load(\"res://lap.tres\")\n"
        "  tiled:  open the template in the Templates view, then place it with\n"
        "          Insert Template at (0, 0); import takes a map's first polyline\n"
        "          object, or --name's\n"
        "  c:      #include \"lap.h\"\n"
        "          for (int i = 0; i < lap_COUNT; ++i) move_to(lap_x[i], lap_y[i]);\n"
        "\n"
        "edit operations, applied in the order given:\n";
    std::string operations;
    // The list comes from the core, so an operation added there appears here by itself.
    for (const std::string& name : zeptra::OperationNames()) operations += (operations.empty() ? "" : " ") + name;
    text += Wrapped("  ", operations, 2);
    text +=
        "\n"
        "play: Space pauses and resumes, Right and Left step while paused, Home\n"
        "restarts, End jumps to the last point, Escape ends.\n"
        "\n"
        "The manual page zeptool(1) tells each command, format and operation in full.\n";
    return text;
}

ToolRequest ParseCommandLine(const std::vector<std::string>& arguments) {
    ToolRequest request;
    std::vector<std::string> words;
    std::vector<std::string> operations;
    ReadArguments(arguments, request.Values, words, operations);
    // Help and version are answered before a command is looked for, so neither needs one, and help
    // wins when both are given. Arguments that ReadArguments refuses still fail first.
    if (request.Has(Option::Help)) return request;
    if (request.Has(Option::Version)) {
        request.Command = Command::Version;
        return request;
    }

    // The lines below use words.front() and begin() + 1, which need at least one word.
    if (words.empty()) Refuse("no command given");
    // The command is the first plain word, not the first argument, so options may stand before it.
    const auto row = std::find_if(CommandTable().begin(), CommandTable().end(),
                                  [&](const CommandRow& r) { return words.front() == r.Name; });
    if (row == CommandTable().end()) {
        std::vector<std::string> names;
        for (const CommandRow& known : CommandTable()) names.emplace_back(known.Name);
        Refuse("unknown command '" + ShownName(words.front()) + "'" + NearMiss(words.front(), names));
    }
    request.Command = row->Id;
    const std::string command = row->Name;
    request.Files.assign(words.begin() + 1, words.end());
    const auto files = [](std::size_t n) { return std::to_string(n) + " files"; };
    if (request.Files.size() < row->FewestFiles)
        Refuse(command + (row->FewestFiles == 1 ? " needs a file" : " needs at least " + files(row->FewestFiles)));
    // The message names the first file too many, at index MostFiles, which exists because there
    // are more files than that.
    if (request.Files.size() > row->MostFiles)
        Refuse(command + (row->MostFiles == 1 ? " takes one file" : " takes at most " + files(row->MostFiles)) +
               ", not '" + ShownName(request.Files[row->MostFiles]) + "'");
    // File is the first of Files, for the commands and checks that deal with one input. For a
    // command run without files it keeps its initial value.
    if (!request.Files.empty()) request.File = request.Files.front();

    // Each option only where the command uses it.
    for (const auto& given : request.Values)
        if (!Takes(row->Takes, given.first)) Refuse(command + " takes no " + Shown(given.first));
    // An option that does not belong is reported before one that is absent, as the loop above runs
    // first.
    for (Option option : row->Needs)
        if (!request.Has(option)) Refuse(command + " needs " + SynopsisOf(option, true));
    // The operations wait until now because their meaning depends on the command. An error from
    // the core is passed on as a UsageError with its own message, so that callers meet one kind of
    // error.
    if (request.Command == Command::Edit) {
        try {
            request.Operations = zeptra::ParseOperationList(operations);
        } catch (const zeptra::PathArgumentError& error) {
            Refuse(error.Message());
        }
        if (request.Operations.empty()) Refuse("edit needs at least one operation, such as --simplify 1.5");
    } else if (!operations.empty()) {
        // The text from the equals sign on is left out of the message: "--simplify=1.5" is named
        // as "--simplify".
        Refuse(command + " takes no " + ShownName(operations.front().substr(0, operations.front().find('='))) +
               " (an operation of edit)");
    }
    // This comes last, since its rules read the files and operations stored above.
    CheckCommand(request, *row);
    return request;
}

}  // namespace zeptool
