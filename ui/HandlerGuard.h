#pragma once
#include <QString>
#include <exception>

#include "core/base/Errors.h"
#include "ui/ErrorBox.h"

namespace zeptra::ui {

// The guard every event handler runs its body through, so that no exception
// ever unwinds through Qt's frames; the application's notify() (the last
// net) and the program entry's start-up use it too. An error of the
// program's family is shown with its message, anything else with an empty
// one, and the program goes on. Errors that a handler answers itself are
// caught where they happen instead (the main window's construction shows a
// canvas it cannot make and falls back to the first-run one).
template <class Body>
void Guarded(Body&& body) {
    try {
        body();
    } catch (const zeptra::Exception& e) {
        ShowErrorBox(QString::fromStdString(e.Message()));
    } catch (...) {
        ShowErrorBox(QString());
    }
}

}  // namespace zeptra::ui
