#pragma once
#include <QObject>
#include <QTimer>

#include "core/windows/MonitorRules.h"

class QScreen;

namespace zeptra::ui {

// When a monitor that shows a window of the program is switched off or
// shrinks, the window would stay where the monitor was, out of reach (a
// modal dialog with it, so the program could be neither used nor closed).
// This watches Qt's screens and, once a change has settled, brings every
// window of the program that has lost its monitor wholly onto the primary
// one (MonitorRules), keeping its size; the open modal dialog is one of
// them. Windows still on a monitor are left where they are, and so are the
// remembered places of hidden dialogs that are still on one. Owned by
// parent; watches while it lives.
class MonitorChangePlacement : public QObject {
    Q_OBJECT
public:
    explicit MonitorChangePlacement(QObject* parent);

private:
    void Watch(QScreen* screen);
    // Qt reports one change of the monitors as several signals; they are
    // handled once, from the event loop.
    void Schedule();
    void BringWindowsBack();

    MonitorLayout known_;
    QTimer pending_;
};

}  // namespace zeptra::ui
