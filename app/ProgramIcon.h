#pragma once

// Gives every window of the program its icon (the window manager shows it
// in title bars and task lists), from the images built into the program.
// Needs the application object.
void SetProgramIcon();
