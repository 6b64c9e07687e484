#include "ui/platform/WindowCentring.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <optional>

#include "core/windows/MonitorRules.h"
#include "ui/platform/QtMonitors.h"
#include "ui/platform/WindowFrame.h"

namespace zeptra::ui {

QPoint CentredTopLeft(const QRect& monitor, const QSize& outerSize) {
    // C++ integer division truncates toward zero, which is the rounding wanted.
    const int left = std::max(0, (monitor.width() - outerSize.width()) / 2);
    const int top = std::max(0, (monitor.height() - outerSize.height()) / 2);
    return monitor.topLeft() + QPoint(left, top);
}

using zeptra::ui::MoveFrameTo;
using zeptra::ui::OuterSize;

void CentreOnPrimaryScreen(QWidget* window) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen) MoveFrameTo(window, CentredTopLeft(screen->geometry(), OuterSize(window, nullptr)));
}

void CentreOnMonitorOf(QWidget* dialog, const QWidget* owner) {
    if (owner == dialog) owner = nullptr;
    // Worked out from where the window is now: Qt's own screen of a window
    // stays the old one after the monitors change, until the window moves.
    const std::optional<zeptra::ScreenRect> monitor = zeptra::MonitorShowing(
        zeptra::ui::CurrentMonitors(), zeptra::ui::ToScreenRect(zeptra::ui::OuterRect(owner ? owner : dialog)));
    // The owner gets the same decoration as the dialog.
    const QSize outerSize = OuterSize(dialog, owner);
    MoveFrameTo(dialog, CentredTopLeft(monitor ? zeptra::ui::ToQRect(*monitor) : QRect(), outerSize));
}

FrameCentring* CentreNowAndOnceFramed(QWidget* window, const std::function<void()>& centre) {
    centre();
    // A window closed before the second centring keeps the place it was
    // shown at.
    return new FrameCentring(window, [window, centre] {
        if (window->isVisible()) centre();
    });
}

FrameCentring::FrameCentring(QWidget* window, std::function<void()> centre)
    : QObject(window), window_(window), centre_(std::move(centre)) {
    window_->windowHandle()->installEventFilter(this);
}

bool FrameCentring::eventFilter(QObject* watched, QEvent* event) {
    QWindow* native = window_->windowHandle();
    if (watched == native && event->type() == QEvent::Expose && native->isExposed()) {
        native->removeEventFilter(this);
        // Without a frame (no window manager) the first centring was exact.
        // Otherwise centre after the expose has been handled, outside the
        // platform's event.
        if (!native->frameMargins().isNull()) QTimer::singleShot(0, window_, centre_);
        deleteLater();
    }
    return false;
}

}  // namespace zeptra::ui
