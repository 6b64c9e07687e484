#include "tool/ToolCommands.h"

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMimeDatabase>
#include <QUrl>
#include <cstdio>
#include <optional>

#include "core/canvas/BackgroundPixels.h"
#include "core/formats/PointFile.h"
#include "core/formats/PointText.h"
#include "core/paths/Path.h"
#include "core/paths/PathOperations.h"
#include "core/paths/PathStatistics.h"
#include "tool/CanvasImage.h"
#include "tool/EditCommand.h"
#include "tool/EngineFormats.h"
#include "tool/StandardStreams.h"
#include "tool/SvgPicture.h"
#include "tool/ToolErrors.h"
#include "tool/ToolInput.h"

namespace zeptool {

std::string InfoText(const zeptra::PointStore& store, bool json) {
    const zeptra::PathStatistics figures = zeptra::StatisticsOf(store);
    return json ? zeptra::StatisticsJson(figures) : zeptra::StatisticsText(figures);
}

namespace {

// --origin picture: every point less the border, so that (0, 0) is the
// picture's top-left pixel. A point that would leave the point file's range
// is refused.
zeptra::PointStore InPicturePixels(const zeptra::PointStore& store, const CanvasGeometry& g) {
    const std::string what = "--origin picture";
    return zeptra::StoreOf(
        zeptra::Shifted(zeptra::PathOf(store), -std::int64_t{g.Border}, -std::int64_t{g.Border}, what), what.c_str());
}

// export --format svg --background: the picture, checked as render reads
// it, referenced relative to the SVG's folder (the working folder for
// standard output), or embedded with --embed.
std::optional<SvgBackground> SvgBackgroundOf(const ToolRequest& request) {
    if (!request.Background) return std::nullopt;
    const std::string& path = *request.Background;
    const QImage picture = ReadBackground(path, 0);
    SvgBackground background{{}, picture.width(), picture.height()};
    const QString file = QFile::decodeName(path.c_str());
    if (request.Has(Option::Embed)) {
        const std::string bytes = ReadInput(path, static_cast<std::size_t>(zeptra::BackgroundByteLimit));
        const QByteArray data = QByteArray::fromStdString(bytes);
        const QString mime = QMimeDatabase().mimeTypeForFileNameAndData(file, data).name();
        background.Href = "data:" + mime.toStdString() + ";base64," + data.toBase64().toStdString();
    } else {
        const std::string output = request.Output.value_or("-");
        const QDir folder =
            output == "-" ? QDir::current() : QFileInfo(QFile::decodeName(output.c_str())).absoluteDir();
        const QString relative = folder.relativeFilePath(QFileInfo(file).absoluteFilePath());
        background.Href = QUrl::toPercentEncoding(relative, "/").toStdString();
    }
    return background;
}

}  // namespace

std::string ExportText(const zeptra::PointStore& store, const ToolRequest& request) {
    switch (request.Format) {
        case ExportFormat::Csv: return zeptra::PointsToCsv(store);
        case ExportFormat::Json: return zeptra::PointsToJson(store);
        case ExportFormat::Svg: {
            RequireCanvas(request.Geometry);
            const std::optional<SvgBackground> background = SvgBackgroundOf(request);
            if (!request.Curve)
                return SvgPicture(store, request.Geometry, nullptr, background ? &*background : nullptr);
            const zeptra::CurvePath curve = ExportedCurve(store, request);
            return SvgPicture(store, request.Geometry, &curve, background ? &*background : nullptr);
        }
        case ExportFormat::Godot:
        case ExportFormat::Godot4:
        case ExportFormat::Tiled:
        case ExportFormat::TiledXml:
        case ExportFormat::C:
            return EngineExportText(request.PictureOrigin ? InPicturePixels(store, request.Geometry) : store, request);
    }
    return {};
}

std::string RenderPng(const zeptra::PointStore& store, const CanvasGeometry& geometry, const QImage& background) {
    const QImage image = RenderCanvas(store, geometry, background);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG")) throw CommandError("the PNG encoder failed");
    return png.toStdString();
}

namespace {

// CSV is read line by line as it arrives: a bad line is refused when it
// comes, and an endless stream costs no more memory than one line.
zeptra::PointStore StreamedCsvPoints(const std::string& file, const std::string& name) {
    zeptra::CsvPointReader reader(name);
    const std::size_t read = ReadInputInPieces(file, [&](std::string_view piece) {
        try {
            reader.Take(piece);
        } catch (const zeptra::Exception& error) {
            throw CommandError(error.Message());
        }
    });
    if (read == 0) throw CommandError(name + ": the file is empty");
    try {
        return reader.Finish();
    } catch (const zeptra::Exception& error) {
        throw CommandError(error.Message());
    }
}

}  // namespace

void RunFileCommand(const ToolRequest& request) {
    // Before anything is read: binary bytes are not written to a terminal.
    if (request.Output && request.Command != Command::Export)
        RefuseBinaryOnTerminal(*request.Output, request.Command == Command::Render ? "a PNG image" : "a point file");
    switch (request.Command) {
        case Command::Info: WriteOutput("-", InfoText(ReadPoints(request.File), request.Has(Option::Json))); return;
        case Command::Edit: RunEdit(request); return;
        case Command::Join: RunJoin(request); return;
        case Command::Export: {
            const std::string text = ExportText(ReadPoints(request.File), request);
            WriteOutput(request.Output.value_or("-"), text);
            return;
        }
        case Command::Import: {
            const std::string name = ShownInputName(request.File);
            // A person may type CSV text: say what is awaited, as a prompt would.
            if (InputIsTerminal(request.File))
                ReportLine("reading " +
                           (request.Format == Format::Csv ? std::string("CSV") : FormatName(request.Format)) +
                           " text from the terminal; end it with Ctrl-D on a line of its own");
            if (request.Format == Format::Csv) {
                WriteOutput(*request.Output, zeptra::PointFileImage(StreamedCsvPoints(request.File, name)));
                return;
            }
            const std::string text = ReadInput(request.File);
            // An empty file is no CSV text and no JSON text alike: most often
            // the output of a command that failed.
            if (text.empty()) throw CommandError(name + ": the file is empty");
            std::vector<std::string> warnings;
            const zeptra::PointStore points = ImportedPoints(request, name, text, warnings);
            WriteOutput(*request.Output, zeptra::PointFileImage(points));
            // After the file is written, so that a warning never stands
            // beside a failure.
            for (const std::string& warning : warnings) ReportLine(warning);
            return;
        }
        case Command::Render: {
            // The canvas is checked before the file is read, so a size that
            // cannot be made is named whatever the file holds.
            RequireBitmap(request.Geometry);
            const zeptra::PointStore points = ReadPoints(request.File);
            const QImage background = ReadBackground(request.Background, request.Dim);
            WriteOutput(*request.Output, RenderPng(points, request.Geometry, background));
            return;
        }
        default: return;
    }
}

}  // namespace zeptool
