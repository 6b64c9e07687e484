#pragma once
#include <QImage>

#include "core/base/PointStore.h"
#include "tool/CanvasGeometry.h"

namespace zeptool {

// The empty canvas as the recorder builds it: black, the grey frame.
// Throws CommandError when the bitmap cannot be made (RequireBitmap, or an
// allocation that fails all the same).
QImage EmptyCanvas(const CanvasGeometry& geometry);
// Paints an existing canvas of that geometry empty again, in place: nothing
// is allocated, so nothing can fail.
void ClearCanvas(QImage& canvas, const CanvasGeometry& geometry);
// Stamps point `index` of the store with the core's dot rule; returns the
// pixels it changed.
QRect StampPoint(QImage& canvas, const zeptra::PointStore& store, int index);
// The canvas after placing all points in order, later dots over earlier ones.
QImage RenderCanvas(const zeptra::PointStore& store, const CanvasGeometry& geometry);

}  // namespace zeptool
