#include "tool/ToolCommandLine.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QFile>

#include "core/files/FileStore.h"
#include "core/recorder/RecorderState.h"
#include "core/formats/SettingsFile.h"
#include "core/formats/SettingsList.h"
#include "tool/SystemReason.h"
#include "tool/ToolErrors.h"

namespace zeptool {

namespace {

std::string Local(const QString& text) { return QFile::encodeName(text).toStdString(); }

}  // namespace

std::string UsageText() {
    return "Usage:\n"
           "  zeptool info FILE.zep\n"
           "  zeptool export FILE.zep --format csv|json|svg [-o OUT]\n"
           "  zeptool import FILE.csv|FILE.json -o OUT.zep\n"
           "  zeptool render FILE.zep -o OUT.png\n"
           "  zeptool play FILE.zep\n"
           "  zeptool --help | --version\n"
           "\n"
           "Canvas options for export --format svg, render and play:\n"
           "  --size WxH       drawable width and height (default 320x240)\n"
           "  --border B       border around the drawable area (default 30)\n"
           "  --settings PATH  take SCX, SCY and ZEPBRD from a zeptra.ini\n"
           "\n"
           "play: Space pauses and resumes, Right steps while paused, Home restarts,\n"
           "Escape ends.\n";
}

ToolRequest ParseCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QString());
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")}, QString());
    const QCommandLineOption format(QStringLiteral("format"), QString(), QStringLiteral("FORMAT"));
    const QCommandLineOption output(QStringLiteral("o"), QString(), QStringLiteral("OUT"));
    const QCommandLineOption size(QStringLiteral("size"), QString(), QStringLiteral("WxH"));
    const QCommandLineOption border(QStringLiteral("border"), QString(), QStringLiteral("B"));
    const QCommandLineOption settings(QStringLiteral("settings"), QString(), QStringLiteral("PATH"));
    parser.addOptions({help, version, format, output, size, border, settings});

    QStringList all = arguments;
    all.prepend(QStringLiteral("zeptool"));  // the parser skips the program name
    if (!parser.parse(all)) throw UsageError("zeptool: " + Local(parser.errorText()));

    ToolRequest request;
    if (parser.isSet(help)) return request;
    if (parser.isSet(version)) {
        request.Command = Command::Version;
        return request;
    }

    const QStringList positional = parser.positionalArguments();
    if (positional.isEmpty()) throw UsageError("zeptool: no command given");
    const QString name = positional.first();
    if (name == QLatin1String("info")) request.Command = Command::Info;
    else if (name == QLatin1String("export")) request.Command = Command::Export;
    else if (name == QLatin1String("import")) request.Command = Command::Import;
    else if (name == QLatin1String("render")) request.Command = Command::Render;
    else if (name == QLatin1String("play")) request.Command = Command::Play;
    else throw UsageError("zeptool: unknown command '" + Local(name) + "'");
    const std::string command = Local(name);
    if (positional.size() < 2) throw UsageError("zeptool: " + command + " needs a file");
    if (positional.size() > 2) throw UsageError("zeptool: " + command + " takes one file, not '" + Local(positional[2]) + "'");
    request.File = Local(positional[1]);

    // Each option only where the command uses it.
    auto refuse = [&](const QCommandLineOption& option, const char* shown) {
        if (parser.isSet(option)) throw UsageError("zeptool: " + command + " takes no " + shown);
    };
    if (parser.isSet(format)) {
        const QString f = parser.value(format);
        if (f == QLatin1String("csv")) request.Format = ExportFormat::Csv;
        else if (f == QLatin1String("json")) request.Format = ExportFormat::Json;
        else if (f == QLatin1String("svg")) request.Format = ExportFormat::Svg;
        else throw UsageError("zeptool: --format takes csv, json or svg, not '" + Local(f) + "'");
    }
    if (request.Command == Command::Export) {
        if (!parser.isSet(format)) throw UsageError("zeptool: export needs --format csv, json or svg");
    } else {
        refuse(format, "--format");
    }
    if (parser.isSet(output)) request.Output = Local(parser.value(output));
    if (request.Command == Command::Import || request.Command == Command::Render) {
        if (!request.Output) throw UsageError("zeptool: " + command + " needs -o OUT");
    } else if (request.Command != Command::Export) {
        refuse(output, "-o");
    }

    const bool drawsCanvas = request.Command == Command::Render || request.Command == Command::Play ||
                             (request.Command == Command::Export && request.Format == ExportFormat::Svg);
    if (!drawsCanvas) {
        const char* what = request.Command == Command::Export ? "canvas options without --format svg" : nullptr;
        for (const auto* option : {&size, &border, &settings})
            if (parser.isSet(*option))
                throw UsageError("zeptool: " + command + " takes no " +
                                 (what ? std::string(what) : "--" + Local(option->names().first())));
    }
    if (parser.isSet(settings) && (parser.isSet(size) || parser.isSet(border)))
        throw UsageError("zeptool: --settings takes the canvas from the file: use it without --size and --border");
    if (parser.isSet(size)) ParseSize(Local(parser.value(size)), request.Geometry);
    if (parser.isSet(border)) request.Geometry.Border = ParseSetting("--border", Local(parser.value(border)));
    if (parser.isSet(settings)) request.SettingsFile = Local(parser.value(settings));
    return request;
}

void LoadCanvasSettings(ToolRequest& request) {
    if (!request.SettingsFile) return;
    const std::string& path = *request.SettingsFile;
    // The recorder treats a missing settings file as a first run; a file
    // named on the command line must be there.
    if (!zeptra::FileExists(path)) {
        const std::string reason = ReadFailureReason(path);
        throw CommandError(path + ": " + (reason.empty() ? "not a settings file" : reason));
    }
    zeptra::RecorderState state;
    zeptra::SettingsList list;
    if (!zeptra::LoadSettings(state, list, path)) {
        const std::string reason = ReadFailureReason(path);
        throw CommandError(path + ": " +
                           (reason.empty() ? "a setting (SCX, SCY, ZEPBRD, ll or sp) is missing or not an integer"
                                           : reason));
    }
    request.Geometry.Width = state.CanvasWidth;
    request.Geometry.Height = state.CanvasHeight;
    request.Geometry.Border = state.Border;
}

}  // namespace zeptool
