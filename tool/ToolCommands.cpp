#include "tool/ToolCommands.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <cstdio>

#include "core/formats/PointFile.h"
#include "core/formats/PointText.h"
#include "core/paths/PathStatistics.h"
#include "tool/CanvasImage.h"
#include "tool/EditCommand.h"
#include "tool/EngineFormats.h"
#include "tool/SvgPicture.h"
#include "tool/ToolErrors.h"

namespace zeptool {

std::string InfoText(const zeptra::PointStore& store, bool json) {
    const zeptra::PathStatistics figures = zeptra::StatisticsOf(store);
    return json ? zeptra::StatisticsJson(figures) : zeptra::StatisticsText(figures);
}

std::string ExportText(const zeptra::PointStore& store, const ToolRequest& request) {
    switch (request.Format) {
        case ExportFormat::Csv: return zeptra::PointsToCsv(store);
        case ExportFormat::Json: return zeptra::PointsToJson(store);
        case ExportFormat::Svg: {
            RequireCanvas(request.Geometry);
            if (!request.Curve) return SvgPicture(store, request.Geometry);
            const zeptra::CurvePath curve = ExportedCurve(store, request);
            return SvgPicture(store, request.Geometry, &curve);
        }
        case ExportFormat::Godot:
        case ExportFormat::Godot4:
        case ExportFormat::Tiled:
        case ExportFormat::TiledXml:
        case ExportFormat::C: return EngineExportText(store, request);
    }
    return {};
}

std::string RenderPng(const zeptra::PointStore& store, const CanvasGeometry& geometry) {
    const QImage image = RenderCanvas(store, geometry);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG")) throw CommandError("zeptool: the PNG encoder failed");
    return png.toStdString();
}

void RunFileCommand(const ToolRequest& request) {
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
            const std::string text = ReadInput(request.File);
            const std::string name = ShownInputName(request.File);
            // An empty file is no CSV text and no JSON text alike: most often
            // the output of a command that failed.
            if (text.empty()) throw CommandError(name + ": the file is empty");
            std::vector<std::string> warnings;
            const zeptra::PointStore points = ImportedPoints(request, name, text, warnings);
            WriteOutput(*request.Output, zeptra::PointFileImage(points));
            // After the file is written, so that a warning never stands
            // beside a failure.
            for (const std::string& warning : warnings) std::fprintf(stderr, "%s\n", warning.c_str());
            return;
        }
        case Command::Render: {
            // The canvas is checked before the file is read, so a size that
            // cannot be made is named whatever the file holds.
            RequireBitmap(request.Geometry);
            WriteOutput(*request.Output, RenderPng(ReadPoints(request.File), request.Geometry));
            return;
        }
        default: return;
    }
}

}  // namespace zeptool
