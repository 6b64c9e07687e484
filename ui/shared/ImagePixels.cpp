/*
 * Wraps a QImage's memory as the core's views without copying, so the image must outlive its view.
 */
#include "ui/shared/ImagePixels.h"

#include <cstddef>
#include <cstdint>

namespace zeptra::ui {

zeptra::PixelView PixelViewOf(QImage& image) {
    Q_ASSERT(image.format() == QImage::Format_RGB32);
    // bits() first detaches an image that shares its pixels; the stride counts pixels, so 400
    // bytes per line give 100.
    return {reinterpret_cast<std::uint32_t*>(image.bits()), image.width(), image.height(),
            static_cast<std::ptrdiff_t>(image.bytesPerLine() / 4)};
}

zeptra::PictureView PictureViewOf(const QImage& image) {
    Q_ASSERT(image.format() == QImage::Format_RGB32);
    return {reinterpret_cast<const std::uint32_t*>(image.constBits()), image.width(), image.height(),
            static_cast<std::ptrdiff_t>(image.bytesPerLine() / 4)};
}

}  // namespace zeptra::ui
