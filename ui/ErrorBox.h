#pragma once
#include <QString>

namespace zeptra::ui {

// The application's default error display: ends any pointer capture, shows
// the message (with the "." rule) under the application title with the error
// icon and one OK button, modal for the whole application. Returns when the
// user dismisses it. The box's objectName is "ErrorBox".
void ShowErrorBox(const QString& message);

// The error box's caption, the application title of the executable's name,
// worked out on the first call and kept for the whole run.
const QString& ErrorBoxCaption();

// The fixed box for a settings file that cannot be read: text "iniｴﾗｰ",
// caption "ｴﾗｰ", error icon, one OK button, application modal. Its
// objectName is "SettingsErrorBox".
void ShowSettingsErrorBox();

// The message as the box shows it: a "." is appended when the last character
// sorts after "." (code above 0x2E, any non-ASCII character).
QString ErrorBoxText(const QString& message);

// The executable's file name cut before its first ".", everything after the
// first character in lower case ("ABC.EXE" -> "Abc").
QString ApplicationTitle(const QString& executableFileName);

}  // namespace zeptra::ui
