#include "CanvasWidget.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <limits>

#include <unistd.h>

#include "Errors.h"

namespace {

constexpr QRgb FrameGrey = 0xFF808080u;

// One horizontal run of frame pixels, clipped to the bitmap.
void HorizontalLine(QImage& image, int y, int x0, int x1) {
    if (y < 0 || y >= image.height()) return;
    const int from = std::max(0, std::min(x0, x1));
    const int to = std::min(image.width() - 1, std::max(x0, x1));
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = from; x <= to; ++x) row[x] = FrameGrey;
}

// One vertical run of frame pixels, clipped to the bitmap.
void VerticalLine(QImage& image, int x, int y0, int y1) {
    if (x < 0 || x >= image.width()) return;
    const int from = std::max(0, std::min(y0, y1));
    const int to = std::min(image.height() - 1, std::max(y0, y1));
    for (int y = from; y <= to; ++y) reinterpret_cast<QRgb*>(image.scanLine(y))[x] = FrameGrey;
}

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

void CanvasWidget::PaintEmpty(int border, int drawableWidth, int drawableHeight) {
    QImage& image = Surface();
    image.fill(Qt::black);
    const int left = border - 1;
    const int top = border - 1;
    const int right = border + drawableWidth - 1;
    const int bottom = border + drawableHeight - 1;
    HorizontalLine(image, top, left, right);
    HorizontalLine(image, bottom, left, right);
    VerticalLine(image, left, top, bottom);
    VerticalLine(image, right, top, bottom);
}

void CanvasWidget::Stamp(const QImage& sprite, QPoint topLeft) {
    QImage& image = Surface();
    const QRect target = QRect(topLeft, sprite.size()).intersected(image.rect());
    if (target.isEmpty()) return;
    for (int y = target.top(); y <= target.bottom(); ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(sprite.constScanLine(y - topLeft.y()));
        auto* to = reinterpret_cast<QRgb*>(image.scanLine(y));
        std::copy(from + (target.left() - topLeft.x()), from + (target.right() - topLeft.x() + 1),
                  to + target.left());
    }
    // Only the stamped square: the cost of a point must not grow with the canvas.
    repaint(target);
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
