#include "tool/PlayWindow.h"

#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <utility>

#include "tool/CanvasImage.h"

namespace zeptool {

PlayWindow::PlayWindow(zeptra::PointStore store, const CanvasGeometry& geometry)
    : store_(std::move(store)), geometry_(geometry), canvas_(EmptyCanvas(geometry)) {
    // The picture covers every pixel, and what was shown stays valid.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_StaticContents);
    setFixedSize(canvas_.size());
    ShowProgress();
    // A coarse timer may be 5 % off; the recorder ticks precisely.
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(zeptra::TickMilliseconds);
    connect(&timer_, &QTimer::timeout, this, [this] { Tick(); });
    if (store_.Count() > 0) timer_.start();
}

void PlayWindow::Tick() {
    if (paused_) return;
    StepOnePoint();
    if (shown_ >= store_.Count()) timer_.stop();
}

void PlayWindow::StepOnePoint() {
    if (shown_ >= store_.Count()) return;
    const QRect changed = StampPoint(canvas_, store_, shown_);
    ++shown_;
    if (!changed.isEmpty()) update(changed);
    ShowProgress();
}

void PlayWindow::Restart() {
    ClearCanvas(canvas_, geometry_);
    shown_ = 0;
    update();
    ShowProgress();
    if (!paused_ && store_.Count() > 0) timer_.start();
}

void PlayWindow::ShowProgress() {
    setWindowTitle(QStringLiteral("zeptool - %1/%2").arg(shown_).arg(store_.Count()));
}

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
                if (!paused_ && shown_ < store_.Count()) timer_.start();
            }
            return;
        case Qt::Key_Right:
            if (paused_) StepOnePoint();
            return;
        case Qt::Key_Home: Restart(); return;
        case Qt::Key_Escape: close(); return;
        default: QWidget::keyPressEvent(event);
    }
}

}  // namespace zeptool
