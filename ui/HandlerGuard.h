#pragma once
#include <exception>
#include <QString>

#include "ui/ErrorBox.h"
#include "core/Errors.h"

namespace zeptra::ui {

// The one place where errors are caught and shown. Every event handler runs
// its body through this guard, so that no exception ever unwinds through
// Qt's frames; the application's notify() (the last net) and the program
// entry's start-up use it too. An error of the program's family is shown
// with its message, anything else with an empty one, and the program goes on.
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
