#include "tool/CanvasImage.h"

#include "core/canvas/CanvasPixels.h"
#include "tool/ToolErrors.h"
#include "ui/shared/ImagePixels.h"

namespace zeptool {

QImage EmptyCanvas(const CanvasGeometry& g) {
    RequireBitmap(g);
    QImage image(static_cast<int>(g.TotalWidth()), static_cast<int>(g.TotalHeight()), QImage::Format_RGB32);
    if (image.isNull())
        throw CommandError("no memory for a canvas of " + std::to_string(g.TotalWidth()) + "x" +
                           std::to_string(g.TotalHeight()) + " pixels");
    zeptra::PaintEmptyCanvas(zeptra::ui::PixelViewOf(image), g.Border, g.Width, g.Height);
    return image;
}

void ClearCanvas(QImage& canvas, const CanvasGeometry& g) {
    zeptra::PaintEmptyCanvas(zeptra::ui::PixelViewOf(canvas), g.Border, g.Width, g.Height);
}

QRect StampPoint(QImage& canvas, const zeptra::PointStore& store, int index) {
    const zeptra::PixelRect r =
        zeptra::StampDotPixels(zeptra::ui::PixelViewOf(canvas), store.Xs()[index], store.Ys()[index]);
    return r.IsEmpty() ? QRect() : QRect(r.Left, r.Top, r.Width, r.Height);
}

QImage RenderCanvas(const zeptra::PointStore& store, const CanvasGeometry& g) {
    QImage image = EmptyCanvas(g);
    for (int i = 0; i < store.Count(); ++i) StampPoint(image, store, i);
    return image;
}

}  // namespace zeptool
