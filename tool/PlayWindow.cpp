#include "tool/PlayWindow.h"

#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <utility>

#include "core/paths/PlaybackSteps.h"
#include "tool/CanvasImage.h"

namespace zeptool {

PlayWindow::PlayWindow(zeptra::PointStore store, const CanvasGeometry& geometry, PlayOptions options, QImage background)
    : store_(std::move(store)),
      geometry_(geometry),
      options_(options),
      background_(std::move(background)),
      canvas_(EmptyCanvas(geometry, background_)) {
    // The picture covers every pixel, and what was shown stays valid.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_StaticContents);
    setFixedSize(canvas_.size());
    ShowProgress();
    // A coarse timer may be 5 % off; the recorder ticks precisely.
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(zeptra::TickMilliseconds);
    connect(&timer_, &QTimer::timeout, this, [this] { Tick(); });
    StartIfMore();
}

void PlayWindow::Tick() {
    if (paused_ || store_.Count() == 0) return;
    ++ticks_;
    const std::int64_t due = zeptra::StepsAfterTicks(ticks_, options_.Speed);
    const zeptra::PlaybackPosition next = zeptra::PositionAfter(shown_, store_.Count(), due - steps_, options_.Loop);
    steps_ = due;
    // Round the end, the canvas is drawn again with the points of the new
    // round; on the way to the end each point is stamped.
    if (next.StartedAgain) ShowFirst(next.Shown);
    while (shown_ < next.Shown) StepOnePoint();
    if (!options_.Loop && shown_ >= store_.Count()) timer_.stop();
}

void PlayWindow::StepOnePoint() {
    if (shown_ >= store_.Count()) return;
    const QRect changed = StampPoint(canvas_, store_, shown_);
    ++shown_;
    if (!changed.isEmpty()) update(changed);
    ShowProgress();
}

void PlayWindow::ShowFirst(int count) {
    ClearCanvas(canvas_, geometry_, background_);
    for (int i = 0; i < count; ++i) StampPoint(canvas_, store_, i);
    shown_ = count;
    update();
    ShowProgress();
}

void PlayWindow::Rebase() {
    ticks_ = 0;
    steps_ = 0;
}

void PlayWindow::StartIfMore() {
    if (!paused_ && store_.Count() > 0 && (options_.Loop || shown_ < store_.Count())) timer_.start();
}

void PlayWindow::ShowProgress() { setWindowTitle(QStringLiteral("zeptool - %1/%2").arg(shown_).arg(store_.Count())); }

void PlayWindow::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.drawImage(event->rect(), canvas_, event->rect());
}

void PlayWindow::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Space:
            // A held Space must not flicker between paused and playing.
            if (!event->isAutoRepeat()) {
                paused_ = !paused_;
                Rebase();
                StartIfMore();
            }
            return;
        case Qt::Key_Right:
            if (paused_) StepOnePoint();
            return;
        case Qt::Key_Left:
            // Dots overlap, so one cannot be taken off: the canvas is drawn
            // again without it.
            if (paused_ && shown_ > 0) ShowFirst(shown_ - 1);
            return;
        case Qt::Key_Home:
            ClearCanvas(canvas_, geometry_, background_);
            shown_ = 0;
            update();
            ShowProgress();
            Rebase();
            StartIfMore();
            return;
        case Qt::Key_End:
            while (shown_ < store_.Count()) StepOnePoint();
            Rebase();
            if (!options_.Loop) timer_.stop();
            return;
        case Qt::Key_Escape: close(); return;
        default: QWidget::keyPressEvent(event);
    }
}

}  // namespace zeptool
