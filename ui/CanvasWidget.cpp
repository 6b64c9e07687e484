#include "CanvasWidget.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <limits>

#include <unistd.h>

#include "CanvasPixels.h"
#include "Errors.h"

namespace {

QPoint CanvasPosition(const QMouseEvent* event) { return event->position().toPoint(); }

// Set only by SetImageByteBudget; 0 means a quarter of the physical memory.
std::int64_t budgetOverride = 0;

// Linux overcommits memory: a bitmap of several gigabytes is "allocated"
// without a page behind it, and the first fill then gets the program killed
// for lack of memory, at every start when the size comes from the settings
// file. A quarter of the physical memory leaves room for the window's own
// copy of the canvas (its backing store) and for the rest of the system.
// An unknown memory size sets no limit beyond what the allocation refuses.
std::int64_t QuarterOfPhysicalMemory() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || pageSize <= 0) return std::numeric_limits<std::int64_t>::max();
    return static_cast<std::int64_t>(pages) * pageSize / 4;
}

bool WithinBudget(QSize size) {
    const std::int64_t bytes = static_cast<std::int64_t>(size.width()) * size.height() * 4;
    return bytes <= CanvasWidget::ImageByteBudget();
}

}  // namespace

CanvasWidget::CanvasWidget(QWidget* parent) : QWidget(parent) {
    // The bitmap covers every pixel and never moves, so Qt need neither
    // clear the background nor repaint what was already shown.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_StaticContents);
}

std::int64_t CanvasWidget::ImageByteBudget() {
    return budgetOverride > 0 ? budgetOverride : QuarterOfPhysicalMemory();
}

void CanvasWidget::SetImageByteBudget(std::int64_t bytes) { budgetOverride = std::max<std::int64_t>(bytes, 0); }

void CanvasWidget::DiscardPicture(int width, int height) {
    picture_ = QImage();
    setFixedSize(std::clamp(width, 0, QWIDGETSIZE_MAX), std::clamp(height, 0, QWIDGETSIZE_MAX));
}

QImage& CanvasWidget::Surface() {
    if (picture_.isNull()) {
        // A failed allocation leaves a null image; a size of 0 gives one too.
        if (width() > 0 && height() > 0 && width() <= LargestSide && height() <= LargestSide &&
            WithinBudget(size()))
            picture_ = QImage(size(), QImage::Format_RGB32);
        if (picture_.isNull()) throw zeptra::EOutOfResources();
        picture_.fill(Qt::black);
    }
    return picture_;
}

namespace {

// The core's pixel rules draw straight into the bitmap's memory.
zeptra::PixelView ViewOf(QImage& image) {
    return {reinterpret_cast<std::uint32_t*>(image.bits()), image.width(), image.height(),
            static_cast<std::ptrdiff_t>(image.bytesPerLine() / 4)};
}

}  // namespace

void CanvasWidget::PaintEmpty(int border, int drawableWidth, int drawableHeight) {
    zeptra::PaintEmptyCanvas(ViewOf(Surface()), border, drawableWidth, drawableHeight);
}

void CanvasWidget::StampDot(std::int32_t x, std::int32_t y) {
    // Even a dot that misses the canvas needs one: a canvas that could not
    // be created fails here again, and the point is then not stored.
    const zeptra::PixelRect changed = zeptra::StampDotPixels(ViewOf(Surface()), x, y);
    // Only the stamped square: the cost of a point must not grow with the canvas.
    if (!changed.IsEmpty()) repaint(changed.Left, changed.Top, changed.Width, changed.Height);
}

void CanvasWidget::EndPointerCapture() {
    captured_ = false;
    if (mouseGrabber() == this) releaseMouse();
}

void CanvasWidget::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect dirty = event->rect();
    if (picture_.isNull()) {
        painter.fillRect(dirty, Qt::black);
        return;
    }
    painter.drawImage(dirty, picture_, dirty);
}

void CanvasWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) captured_ = true;
    emit MouseDown(event->button(), event->buttons(), CanvasPosition(event));
}

void CanvasWidget::mouseMoveEvent(QMouseEvent* event) {
    const QPoint position = CanvasPosition(event);
    // Qt keeps delivering moves outside the control while any button is
    // down; they count only while a left press holds the capture.
    if (!captured_ && !rect().contains(position)) return;
    emit MouseMove(event->buttons(), position);
}

void CanvasWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) captured_ = false;
}
