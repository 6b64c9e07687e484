#pragma once
#include <QString>
#include <exception>

#include "core/base/Errors.h"
#include "ui/ErrorBox.h"

namespace zeptra::ui {

// What the guard shows for an error that carries no text: "an unknown
// error occurred".
inline constexpr const char* kUnknownErrorText = "不明なエラーが発生しました";

// The guard every event handler runs its body through, so that no exception
// ever unwinds through Qt's frames; the application's notify() (the last
// net) and the program entry's start-up use it too. An error of the
// program's family is shown with its whole message, any other standard
// exception with its what(), anything else (or an empty what()) with kUnknownErrorText, and the
// program goes on. Errors that a handler answers itself are caught where
// they happen instead (the main window's construction shows a canvas it
// cannot make and falls back to the first-run one).
template <class Body>
void Guarded(Body&& body) {
    try {
        body();
    } catch (const zeptra::Exception& e) {
        ShowErrorBox(QString::fromStdString(e.Message()));
    } catch (const std::exception& e) {
        const char* what = e.what();
        ShowErrorBox(QString::fromUtf8(what && *what ? what : kUnknownErrorText));
    } catch (...) {
        ShowErrorBox(QString::fromUtf8(kUnknownErrorText));
    }
}

}  // namespace zeptra::ui
