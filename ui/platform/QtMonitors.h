#pragma once
#include <QPoint>
#include <QRect>

#include "core/windows/MonitorRules.h"

namespace zeptra::ui {

// Qt's screens as the monitor rules see them: one monitor per screen, in
// Qt's order, the primary marked. Read afresh at every call, never cached.
MonitorLayout CurrentMonitors();

ScreenRect ToScreenRect(const QRect& rect);
QRect ToQRect(const ScreenRect& rect);
QPoint ToQPoint(ScreenPoint point);

}  // namespace zeptra::ui
