#pragma once
#include <QImage>
#include <QTimer>
#include <QWidget>

#include "tool/CanvasGeometry.h"
#include "core/recorder/PointStore.h"
#include "core/recorder/TickInterval.h"

namespace zeptool {

// Plays a recording back on the canvas the recorder showed: empty at first,
// then one point stamped per motion tick (TickMilliseconds), as a program stepping one point per
// tick would move. The title reads "zeptool - k/N" after k of N points.
// Space pauses and resumes, Right steps one point while paused, Home starts
// again from the empty canvas (a paused playback stays paused), Escape or
// the close box ends it.
class PlayWindow : public QWidget {
public:
    // Throws CommandError when the canvas cannot be made.
    PlayWindow(zeptra::PointStore store, const CanvasGeometry& geometry);

    int Shown() const { return shown_; }
    bool Paused() const { return paused_; }
    const QImage& Canvas() const { return canvas_; }
    const QTimer& Ticker() const { return timer_; }

    // One tick: the next point, if any.
    void Tick();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void StepOnePoint();
    void Restart();
    void ShowProgress();

    const zeptra::PointStore store_;
    const CanvasGeometry geometry_;
    QImage canvas_;
    QTimer timer_;
    int shown_ = 0;
    bool paused_ = false;
};

}  // namespace zeptool
