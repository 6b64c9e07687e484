#include "ui/DelayedToolTip.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QToolTip>
#include <QWidget>

namespace zeptra::ui {

DelayedToolTip::DelayedToolTip(QWidget* target, int showAfterMs, int hideAfterMs)
    : QObject(target), target_(target), hideAfterMs_(hideAfterMs) {
    wake_.setSingleShot(true);
    wake_.setTimerType(Qt::PreciseTimer);
    wake_.setInterval(showAfterMs);
    connect(&wake_, &QTimer::timeout, this, &DelayedToolTip::Show);
    expire_.setSingleShot(true);
    expire_.setTimerType(Qt::PreciseTimer);
    expire_.setInterval(hideAfterMs);
    connect(&expire_, &QTimer::timeout, this, &DelayedToolTip::Expire);
    // Hover moves tell us the pointer is still moving over the widget.
    target_->setAttribute(Qt::WA_Hover);
    target_->installEventFilter(this);
}

bool DelayedToolTip::eventFilter(QObject* watched, QEvent* event) {
    if (watched != target_) return false;
    switch (event->type()) {
        case QEvent::ToolTip: return true;  // the tip is ours to show
        case QEvent::Enter:
        case QEvent::HoverEnter:
        case QEvent::HoverMove:
            // Resting means not moving: every move starts the wait again, until
            // the tip has been up once in this visit.
            if (!shownThisVisit_ && !QToolTip::isVisible()) wake_.start();
            break;
        case QEvent::Leave:
        case QEvent::HoverLeave:
        case QEvent::Hide:
            shownThisVisit_ = false;
            Cancel();
            break;
        case QEvent::MouseButtonPress: Cancel(); break;
        default: break;
    }
    return false;
}

void DelayedToolTip::Show() {
    if (target_->toolTip().isEmpty() || !target_->isVisible()) return;
    shownThisVisit_ = true;
    // Qt's own display time runs on a coarse timer; it only backs up the
    // precise one here.
    QToolTip::showText(QCursor::pos(), target_->toolTip(), target_, QRect(), 2 * hideAfterMs_);
    expire_.start();
}

void DelayedToolTip::Expire() {
    if (!QToolTip::isVisible() || QToolTip::text() != target_->toolTip()) return;
    // QToolTip::hideText() lets the tip linger a while longer; the tip's own
    // window goes at once.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->windowType() == Qt::ToolTip && window->isVisible() &&
            window->objectName() == QLatin1String("qtooltip_label"))
            window->close();
}

void DelayedToolTip::Cancel() {
    wake_.stop();
    expire_.stop();
    if (QToolTip::isVisible() && QToolTip::text() == target_->toolTip()) QToolTip::hideText();
}

}  // namespace zeptra::ui
