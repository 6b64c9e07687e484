#pragma once

class QWidget;

// Gives the main window the program's icon (the window manager shows it in
// title bars and task lists), from the images built into the program. Only
// the main window carries it: the dialogs and message boxes have a caption
// and a close box and no icon, so it is not the application's icon, which
// every window would take.
void SetProgramIcon(QWidget* mainWindow);
