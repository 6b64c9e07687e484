#pragma once
#include <QImage>
#include <QPoint>
#include <QWidget>
#include <cstdint>

#include "core/canvas/CanvasExtent.h"

namespace zeptra::ui {

// The canvas control: owns the canvas bitmap and shows it unscaled with its
// top-left on the control's. It reports left-button presses and pointer
// moves in canvas pixels; the pixels it draws follow the core's rules
// (core/canvas/CanvasPixels.h).
class CanvasWidget : public QWidget {
    Q_OBJECT
public:
    explicit CanvasWidget(QWidget* parent = nullptr);

    // The most bytes this canvas's bitmap may take: a quarter of the
    // physical memory, or the amount set by SetImageByteBudget.
    std::int64_t ImageByteBudget() const;
    // Replaces the budget; 0 goes back to the one from the physical memory.
    // No canvas a window can show is over the real budget on a machine with
    // much memory, so the refusal is tested through this.
    void SetImageByteBudget(std::int64_t bytes);

    // Drops the bitmap and gives the control its new size; the bitmap is
    // created on the next use. Qt clamps or ignores a widget size at its
    // limit, so the size asked for is kept apart from the widget's.
    void DiscardPicture(zeptra::CanvasExtent size);
    // The bitmap, created at the size last given to DiscardPicture when
    // there is none yet. Throws zeptra::EOutOfResources when it cannot be
    // created (zeptra::CanvasCanBeMade refuses that size within
    // ImageByteBudget, or there is no memory for it).
    QImage& Surface();
    // Black everywhere, then the background picture in the drawable area if
    // there is one, then the 1-pixel grey frame around the drawable area;
    // the parts of the frame outside the bitmap are left out.
    void PaintEmpty(int border, int drawableWidth, int drawableHeight);
    // The picture every empty canvas shows from now on (canvas pixels, as
    // zeptra::ui::ReadBackgroundPicture gives them); a null image for none.
    void SetBackground(QImage pixels);
    // Copies the dot sprite with its top-left at (x - 4, y - 4), clipped to
    // the bitmap, and repaints exactly that area before returning. Throws
    // zeptra::EOutOfResources when the bitmap cannot be created.
    void StampDot(std::int32_t x, std::int32_t y);

    // The pointer is no longer captured: moves outside the canvas stop
    // counting until the next left press.
    void EndPointerCapture();

signals:
    void MouseDown(Qt::MouseButton button, Qt::MouseButtons held, QPoint position);
    void MouseMove(Qt::MouseButtons held, QPoint position);

protected:
    void paintEvent(QPaintEvent* event) override;
    // A double-click reaches mousePressEvent through QWidget's default
    // mouseDoubleClickEvent, so it counts as a second press.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QImage picture_;
    QImage background_;  // Format_RGB32, or null
    zeptra::CanvasExtent size_;
    std::int64_t budgetOverride_ = 0;  // 0: a quarter of the physical memory
    bool captured_ = false;
};

}  // namespace zeptra::ui
