#include "tool/ToolCommands.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <clocale>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "core/formats/PointFile.h"
#include "core/paths/PathStatistics.h"
#include "tool/CanvasImage.h"
#include "tool/CommandTable.h"
#include "tool/EngineFormats.h"
#include "tool/ShownName.h"
#include "tool/ToolErrors.h"

namespace zeptool {

void UseDotForNumbers() { std::setlocale(LC_NUMERIC, "C"); }

std::string InfoText(const zeptra::PointStore& store, bool json) {
    const zeptra::PathStatistics figures = zeptra::StatisticsOf(store);
    return json ? zeptra::StatisticsJson(figures) : zeptra::StatisticsText(figures);
}

std::string ExportText(const zeptra::PointStore& store, const ToolRequest& request) {
    return RowOf(request.Format).Write(store, request);
}

std::string RenderPng(const zeptra::PointStore& store, const CanvasGeometry& geometry) {
    const QImage image = RenderCanvas(store, geometry);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG")) throw CommandError("zeptool: the PNG encoder failed");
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
            std::fprintf(stderr, "%s\n", error.Message().c_str());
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
    const std::string text = ReadInput(request.File);
    const std::string name = ShownInputName(request.File);
    // An empty file is no CSV text and no JSON text alike: most often the
    // output of a command that failed.
    if (text.empty()) throw CommandError(name + ": the file is empty");
    std::vector<std::string> warnings;
    const zeptra::PointStore points = ImportedPoints(request, name, text, warnings);
    WriteOutput(*request.Output, zeptra::PointFileImage(points));
    // After the file is written, so that a warning never stands beside a
    // failure.
    for (const std::string& warning : warnings) std::fprintf(stderr, "%s\n", warning.c_str());
    return 0;
}

int RunRender(const ToolRequest& request) {
    // The canvas is checked before the file is read, so a size that cannot
    // be made is named whatever the file holds.
    RequireBitmap(request.Geometry);
    WriteOutput(*request.Output, RenderPng(ReadPoints(request.File), request.Geometry));
    return 0;
}

}  // namespace zeptool
