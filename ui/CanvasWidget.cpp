#include "ui/CanvasWidget.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <utility>

#include "core/base/Errors.h"
#include "core/canvas/BackgroundPixels.h"
#include "core/canvas/CanvasPixels.h"
#include "ui/shared/ImagePixels.h"

namespace zeptra::ui {

namespace {

QPoint CanvasPosition(const QMouseEvent* event) { return event->position().toPoint(); }

}  // namespace

CanvasWidget::CanvasWidget(QWidget* parent) : QWidget(parent) {
    // The bitmap covers every pixel and never moves, so Qt need neither
    // clear the background nor repaint what was already shown.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_StaticContents);
}

std::int64_t CanvasWidget::ImageByteBudget() const {
    return budgetOverride_ > 0 ? budgetOverride_ : zeptra::QuarterOfPhysicalMemory();
}

void CanvasWidget::SetImageByteBudget(std::int64_t bytes) { budgetOverride_ = std::max<std::int64_t>(bytes, 0); }

void CanvasWidget::DiscardPicture(zeptra::CanvasExtent size) {
    picture_ = QImage();
    size_ = size;
    auto widgetSide = [](std::int64_t side) {
        return static_cast<int>(std::clamp<std::int64_t>(side, 0, QWIDGETSIZE_MAX));
    };
    setFixedSize(widgetSide(size.Width), widgetSide(size.Height));
    // The old picture is gone from the screen too: whatever part of the
    // window is uncovered next shows the discarded state, not the old dots
    // kept by Qt's backing store (a static canvas that grows repaints only
    // its new part by itself).
    update();
}

QImage& CanvasWidget::Surface() {
    if (picture_.isNull()) {
        // Within the largest side both fit an int. A failed allocation
        // leaves a null image.
        if (zeptra::CanvasCanBeMade(size_, ImageByteBudget()))
            picture_ = QImage(static_cast<int>(size_.Width), static_cast<int>(size_.Height), QImage::Format_RGB32);
        if (picture_.isNull()) throw zeptra::EOutOfResources();
        picture_.fill(Qt::black);
    }
    return picture_;
}

void CanvasWidget::PaintEmpty(int border, int drawableWidth, int drawableHeight) {
    const zeptra::PixelView canvas = zeptra::ui::PixelViewOf(Surface());
    if (background_.isNull()) {
        zeptra::PaintEmptyCanvas(canvas, border, drawableWidth, drawableHeight);
    } else {
        zeptra::PaintEmptyCanvasOver(canvas, zeptra::ui::PictureViewOf(background_), border, drawableWidth,
                                     drawableHeight);
    }
}

void CanvasWidget::SetBackground(QImage pixels) { background_ = std::move(pixels); }

void CanvasWidget::StampDot(std::int32_t x, std::int32_t y) {
    // Even a dot that misses the canvas needs one: a canvas that could not
    // be created fails here again, and the point is then not stored.
    const zeptra::PixelRect changed = zeptra::StampDotPixels(zeptra::ui::PixelViewOf(Surface()), x, y);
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
        // Without a picture the control draws nothing of its own: the
        // window's button-face background shows through.
        painter.fillRect(dirty, palette().color(QPalette::Button));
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

}  // namespace zeptra::ui
