#include "ui/platform/MonitorChangePlacement.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "ui/platform/QtMonitors.h"
#include "ui/platform/WindowFrame.h"

namespace zeptra::ui {

namespace {

// The program's own windows: the main window and dialogs, shown, or hidden
// with a remembered place. Menus and tooltips place themselves each time.
bool HasAPlace(const QWidget* widget) {
    const Qt::WindowType type = widget->windowType();
    if (type != Qt::Window && type != Qt::Dialog) return false;
    return widget->isVisible() || widget->testAttribute(Qt::WA_Moved);
}

}  // namespace

MonitorChangePlacement::MonitorChangePlacement(QObject* parent) : QObject(parent), known_(CurrentMonitors()) {
    pending_.setSingleShot(true);
    pending_.setInterval(0);
    connect(&pending_, &QTimer::timeout, this, &MonitorChangePlacement::BringWindowsBack);
    for (QScreen* screen : QGuiApplication::screens()) Watch(screen);
    connect(qGuiApp, &QGuiApplication::screenAdded, this, [this](QScreen* screen) {
        Watch(screen);
        Schedule();
    });
    connect(qGuiApp, &QGuiApplication::screenRemoved, this, &MonitorChangePlacement::Schedule);
    connect(qGuiApp, &QGuiApplication::primaryScreenChanged, this, &MonitorChangePlacement::Schedule);
}

void MonitorChangePlacement::Watch(QScreen* screen) {
    connect(screen, &QScreen::geometryChanged, this, &MonitorChangePlacement::Schedule);
}

void MonitorChangePlacement::Schedule() { pending_.start(); }

void MonitorChangePlacement::BringWindowsBack() {
    const MonitorLayout now = CurrentMonitors();
    // While no monitor is left there is nowhere to go; the next one to come
    // is measured against the monitors the windows were on.
    if (now == known_ || now.Rects.empty()) return;
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows) {
        if (!HasAPlace(window)) continue;
        if (const auto place = PlaceAfterMonitorChange(known_, now, ToScreenRect(OuterRect(window))))
            MoveFrameTo(window, ToQPoint(*place));
    }
    known_ = now;
}

}  // namespace zeptra::ui
