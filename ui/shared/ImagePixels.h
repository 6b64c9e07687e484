#pragma once
// The core's pixel rules draw straight into a QImage's memory: the recorder's
// canvas and zeptool's pictures are the same pixels.
#include <QImage>

#include "core/canvas/BackgroundPixels.h"
#include "core/canvas/CanvasPixels.h"

namespace zeptra::ui {

// image must be Format_RGB32, the 0xFFRRGGBB layout the rules are written for.
zeptra::PixelView PixelViewOf(QImage& image);
// The same pixels, to be read only (a background picture).
zeptra::PictureView PictureViewOf(const QImage& image);

}  // namespace zeptra::ui
