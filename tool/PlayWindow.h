#pragma once
#include <QImage>
#include <QTimer>
#include <QWidget>
#include <cstdint>

#include "core/base/PointStore.h"
#include "core/base/TickInterval.h"
#include "tool/CanvasGeometry.h"

namespace zeptool {

// How a playback runs: --loop and --speed.
struct PlayOptions {
    // At the end, start again: the tick after the last point clears the
    // canvas and shows the first point.
    bool Loop = false;
    // Points per tick: after k ticks of playing, floor(k * Speed) points
    // have been shown (counted from the last key that moved the playback).
    double Speed = 1;
};

// Plays a recording back on the canvas the recorder showed: empty at first,
// then one point stamped per 32 ms tick (Speed points with --speed), as a
// program stepping one point per tick would move. The title reads
// "zeptool - k/N" after k of N points. Space pauses and resumes; while
// paused Right steps one point on and Left one point back; Home starts again
// from the empty canvas and End jumps to the last point (a paused playback
// stays paused after either); Escape or the close box ends it.
class PlayWindow : public QWidget {
public:
    // Throws CommandError when the canvas cannot be made. background, unless
    // null, is the picture under the path (tool/CanvasImage.h).
    PlayWindow(zeptra::PointStore store, const CanvasGeometry& geometry, PlayOptions options = {},
               QImage background = QImage());

    int Shown() const { return shown_; }
    bool Paused() const { return paused_; }
    const QImage& Canvas() const { return canvas_; }
    const QTimer& Ticker() const { return timer_; }

    // One tick: the points due, if any.
    void Tick();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void StepOnePoint();
    // The canvas after the first count points, drawn again from empty.
    void ShowFirst(int count);
    // Playing goes on from here: the ticks count again from 0.
    void Rebase();
    void StartIfMore();
    void ShowProgress();

    const zeptra::PointStore store_;
    const CanvasGeometry geometry_;
    const PlayOptions options_;
    const QImage background_;
    QImage canvas_;
    QTimer timer_;
    int shown_ = 0;
    bool paused_ = false;
    std::int64_t ticks_ = 0;  // ticks played since the last rebase
    std::int64_t steps_ = 0;  // points stepped since then
};

}  // namespace zeptool
