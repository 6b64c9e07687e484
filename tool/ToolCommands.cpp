#include "tool/ToolCommands.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "tool/CanvasImage.h"
#include "core/files/FileStore.h"
#include "core/formats/PointFile.h"
#include "tool/PointSummary.h"
#include "core/formats/PointText.h"
#include "tool/SvgPicture.h"
#include "tool/SystemReason.h"
#include "tool/ToolErrors.h"

namespace zeptool {

namespace {

bool EndsWith(const std::string& text, const std::string& suffix) {
    if (text.size() < suffix.size()) return false;
    for (std::size_t i = 0; i < suffix.size(); ++i) {
        const char c = text[text.size() - suffix.size() + i];
        if ((c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c) != suffix[i]) return false;
    }
    return true;
}

void WriteStandardOutput(const std::string& data) {
    if (std::fwrite(data.data(), 1, data.size(), stdout) != data.size() || std::fflush(stdout) != 0)
        throw CommandError(std::string("zeptool: standard output: ") + std::strerror(errno));
}

}  // namespace

std::string ReadInput(const std::string& path) {
    try {
        return zeptra::ReadWholeFile(path);
    } catch (const zeptra::Exception& error) {
        const std::string reason = ReadFailureReason(path);
        throw CommandError(path + ": " + (reason.empty() ? error.Message() : reason));
    }
}

zeptra::PointStore ReadPoints(const std::string& path) {
    const std::string image = ReadInput(path);
    try {
        return zeptra::ParsePointFileImage(path, image);
    } catch (const zeptra::Exception& error) {
        throw CommandError(error.Message());
    }
}

void WriteOutput(const std::string& path, const std::string& data) {
    try {
        zeptra::ReplaceFile(path, data);
    } catch (const zeptra::EWriteError& error) {
        const std::string reason = WriteFailureReason(path, true);
        throw CommandError(path + ": " + (reason.empty() ? error.Message() : reason));
    } catch (const zeptra::Exception& error) {
        const std::string reason = WriteFailureReason(path, false);
        throw CommandError(path + ": " + (reason.empty() ? "cannot be created" : reason));
    }
}

std::string InfoText(const zeptra::PointStore& store) { return PointSummary(store); }

std::string ExportText(const zeptra::PointStore& store, const ToolRequest& request) {
    switch (request.Format) {
        case ExportFormat::Csv: return zeptra::PointsToCsv(store);
        case ExportFormat::Json: return zeptra::PointsToJson(store);
        case ExportFormat::Svg: RequireCanvas(request.Geometry); return SvgPicture(store, request.Geometry);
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
        case Command::Info: WriteStandardOutput(InfoText(ReadPoints(request.File))); return;
        case Command::Export: {
            const std::string text = ExportText(ReadPoints(request.File), request);
            if (request.Output) WriteOutput(*request.Output, text);
            else WriteStandardOutput(text);
            return;
        }
        case Command::Import: {
            const bool json = EndsWith(request.File, ".json");
            if (!json && !EndsWith(request.File, ".csv"))
                throw CommandError(request.File + ": the name must end in .csv or .json");
            const std::string text = ReadInput(request.File);
            zeptra::PointStore store;
            try {
                store = json ? zeptra::PointsFromJson(request.File, text) : zeptra::PointsFromCsv(request.File, text);
            } catch (const zeptra::Exception& error) {
                throw CommandError(error.Message());
            }
            WriteOutput(*request.Output, zeptra::PointFileImage(store));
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
