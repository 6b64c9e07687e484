/*
 * Renders recorded points into a QImage. EmptyCanvas checks the geometry, allocates the image and
 * clears it, then RenderCanvas stamps the points on top. A null background image stands for none
 * throughout.
 */
#include "tool/CanvasImage.h"

#include "core/base/ShownName.h"
#include "core/canvas/BackgroundPixels.h"
#include "core/canvas/CanvasPixels.h"
#include "tool/FileFailureReason.h"
#include "tool/ToolErrors.h"
#include "ui/shared/BackgroundPicture.h"
#include "ui/shared/ImagePixels.h"

namespace zeptool {

QImage ReadBackground(const std::optional<std::string>& path, int dim) {
    if (!path) return QImage();
    const zeptra::ui::BackgroundPicture picture = zeptra::ui::ReadBackgroundPicture(*path, dim);
    // A system error number is put into words by SystemReason; with Errno at 0 the failure is told
    // by Cause.
    if (!picture.Read())
        throw CommandError(zeptra::ShownName(*path) + ": " +
                           (picture.Errno != 0 ? SystemReason(picture.Errno) : picture.Cause.toStdString()));
    return picture.Pixels;
}

QImage EmptyCanvas(const CanvasGeometry& g, const QImage& background) {
    // Must come first: it bounds both sides, so the casts to int below lose nothing.
    RequireBitmap(g);
    QImage image(static_cast<int>(g.TotalWidth()), static_cast<int>(g.TotalHeight()), QImage::Format_RGB32);
    if (image.isNull())
        throw CommandError("no memory for a canvas of " + std::to_string(g.TotalWidth()) + "x" +
                           std::to_string(g.TotalHeight()) + " pixels");
    // QImage leaves new pixels uninitialised, so the clearing isn't optional.
    ClearCanvas(image, g, background);
    return image;
}

void ClearCanvas(QImage& canvas, const CanvasGeometry& g, const QImage& background) {
    if (background.isNull()) {
        zeptra::PaintEmptyCanvas(zeptra::ui::PixelViewOf(canvas), g.Border, g.Width, g.Height);
    } else {
        zeptra::PaintEmptyCanvasOver(zeptra::ui::PixelViewOf(canvas), zeptra::ui::PictureViewOf(background), g.Border,
                                     g.Width, g.Height);
    }
}

// The index must lie within the store's count. Returns the rectangle the stamp covered, or an
// empty QRect when that is empty.
QRect StampPoint(QImage& canvas, const zeptra::PointStore& store, int index) {
    const zeptra::PixelRect r =
        zeptra::StampDotPixels(zeptra::ui::PixelViewOf(canvas), store.Xs()[index], store.Ys()[index]);
    return r.IsEmpty() ? QRect() : QRect(r.Left, r.Top, r.Width, r.Height);
}

QImage RenderCanvas(const zeptra::PointStore& store, const CanvasGeometry& g, const QImage& background) {
    QImage image = EmptyCanvas(g, background);
    // Stamps in stored order, first point first.
    for (int i = 0; i < store.Count(); ++i) StampPoint(image, store, i);
    return image;
}

}  // namespace zeptool
