#pragma once
#include <QImage>
#include <optional>
#include <string>

#include "core/base/PointStore.h"
#include "tool/CanvasGeometry.h"

namespace zeptool {

// The background picture of --background as canvas pixels, darkened by
// dim percent (ui/shared/BackgroundPicture.h); a null image for none.
// Throws CommandError naming the file and the cause when it cannot be shown.
QImage ReadBackground(const std::optional<std::string>& path, int dim);

// The empty canvas as the recorder builds it: black, the background picture
// if there is one (not null), the grey frame. Throws CommandError when the
// bitmap cannot be made (RequireBitmap, or an allocation that fails all the
// same).
QImage EmptyCanvas(const CanvasGeometry& geometry, const QImage& background = QImage());
// Paints an existing canvas of that geometry empty again, in place: nothing
// is allocated, so nothing can fail.
void ClearCanvas(QImage& canvas, const CanvasGeometry& geometry, const QImage& background = QImage());
// Stamps point `index` of the store with the core's dot rule; returns the
// pixels it changed.
QRect StampPoint(QImage& canvas, const zeptra::PointStore& store, int index);
// The canvas after placing all points in order, later dots over earlier ones.
QImage RenderCanvas(const zeptra::PointStore& store, const CanvasGeometry& geometry,
                    const QImage& background = QImage());

}  // namespace zeptool
