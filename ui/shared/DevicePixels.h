#pragma once

namespace zeptra::ui {

// Before the application object exists: the canvas, its frame and the dot
// are device pixels on every screen. No scaling by the screen's DPI, and none
// asked for through Qt's own environment variables, which would scale the
// window all the same.
void UseDevicePixels();

}  // namespace zeptra::ui
