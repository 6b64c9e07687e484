/*
 * Translates Qt's screens and geometry to and from the monitor rules' own types, passing width and
 * height rather than right and bottom edges.
 */
#include "ui/platform/QtMonitors.h"

#include <QGuiApplication>
#include <QScreen>

namespace zeptra::ui {

MonitorLayout CurrentMonitors() {
    MonitorLayout layout;
    const QScreen* primary = QGuiApplication::primaryScreen();
    const QList<QScreen*> screens = QGuiApplication::screens();
    for (const QScreen* screen : screens) {
        // The size before the push is this screen's index: with one rectangle already stored, the
        // second screen gets 1.
        if (screen == primary) layout.Primary = static_cast<int>(layout.Rects.size());
        layout.Rects.push_back(ToScreenRect(screen->geometry()));
    }
    return layout;
}

ScreenRect ToScreenRect(const QRect& rect) { return {rect.x(), rect.y(), rect.width(), rect.height()}; }

QRect ToQRect(const ScreenRect& rect) { return {rect.Left, rect.Top, rect.Width, rect.Height}; }

QPoint ToQPoint(ScreenPoint point) { return {point.X, point.Y}; }

}  // namespace zeptra::ui
