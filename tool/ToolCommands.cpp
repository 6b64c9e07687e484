#include "tool/ToolCommands.h"

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMimeDatabase>
#include <QUrl>
#include <algorithm>
#include <clocale>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <optional>

#include "core/canvas/BackgroundPixels.h"
#include "core/formats/PointFile.h"
#include "core/formats/PointText.h"
#include "core/paths/Path.h"
#include "core/paths/PathOperations.h"
#include "core/paths/PathStatistics.h"
#include "tool/CanvasImage.h"
#include "tool/CommandTable.h"
#include "tool/EngineFormats.h"
#include "tool/ShownName.h"
#include "tool/StandardStreams.h"
#include "tool/SvgPicture.h"
#include "tool/ToolErrors.h"

namespace zeptool {

void UseDotForNumbers() { std::setlocale(LC_NUMERIC, "C"); }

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

std::string SvgExportText(const zeptra::PointStore& store, const ToolRequest& request) {
    RequireCanvas(request.Geometry);
    const std::optional<SvgBackground> background = SvgBackgroundOf(request);
    if (!request.Curve) return SvgPicture(store, request.Geometry, nullptr, background ? &*background : nullptr);
    const zeptra::CurvePath curve = ExportedCurve(store, request);
    return SvgPicture(store, request.Geometry, &curve, background ? &*background : nullptr);
}

std::string ExportText(const zeptra::PointStore& store, const ToolRequest& request) {
    const FormatRow& format = RowOf(request.Format);
    if (request.PictureOrigin) return format.Write(InPicturePixels(store, request.Geometry), request);
    return format.Write(store, request);
}

std::string RenderPng(const zeptra::PointStore& store, const CanvasGeometry& geometry, const QImage& background) {
    const QImage image = RenderCanvas(store, geometry, background);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG")) throw CommandError("the PNG encoder failed");
    return png.toStdString();
}

int RunInfo(const ToolRequest& request) {
    const bool json = request.Has(Option::Json);
    const bool several = request.Files.size() > 1;
    int status = 0;
    bool first = true;
    for (const std::string& file : request.Files) {
        std::string block;
        try {
            block = InfoText(ReadPoints(file), json);
        } catch (const CommandError& error) {
            // As wc and ls do: the others are still shown.
            std::fflush(stdout);
            ReportLine(error.Message());
            status = 1;
            continue;
        }
        if (several && json) {
            // The name as given, made valid UTF-8 the way messages show it.
            block.insert(1, "\"file\":" + nlohmann::json(ShownName(file)).dump() + ",");
        } else if (several) {
            block = (first ? "" : "\n") + ShownInputName(file) + ":\n" + block;
        }
        first = false;
        WriteOutput("-", block);
    }
    return status;
}

int RunExport(const ToolRequest& request) {
    const std::string text = ExportText(ReadPoints(request.File), request);
    WriteOutput(request.Output.value_or("-"), text);
    return 0;
}

int RunImport(const ToolRequest& request) {
    // A person may type CSV text: say what is awaited, as a prompt would.
    if (InputIsTerminal(request.File))
        ReportLine("reading " + (request.Format == Format::Csv ? std::string("CSV") : FormatName(request.Format)) +
                   " text from the terminal; end it with Ctrl-D on a line of its own");
    std::vector<std::string> warnings;
    const zeptra::PointStore points = RowOf(request.Format).Read(request, warnings);
    WriteOutput(*request.Output, zeptra::PointFileImage(points));
    // After the file is written, so that a warning never stands beside a
    // failure.
    for (const std::string& warning : warnings) ReportLine(warning);
    return 0;
}

int RunRender(const ToolRequest& request) {
    // The canvas is checked before the file is read, so a size that cannot
    // be made is named whatever the file holds.
    RequireBitmap(request.Geometry);
    const zeptra::PointStore points = ReadPoints(request.File);
    const QImage background = ReadBackground(request.Background, request.Dim);
    WriteOutput(*request.Output, RenderPng(points, request.Geometry, background));
    return 0;
}

}  // namespace zeptool
