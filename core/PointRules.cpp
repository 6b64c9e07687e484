#include "PointRules.h"

namespace zeptra {

void PutPoint(RecorderState& s, RecorderWindow& w, std::int32_t x, std::int32_t y) {
    // The counter runs on forever when Mouse mode never places a point
    // (an interval of 0 or below); let it wrap as 32-bit arithmetic does
    // rather than overflow.
    s.DragCounter = static_cast<std::int32_t>(static_cast<std::uint32_t>(s.DragCounter) + 1u);
    // Equality, not "at least": an interval of 0 or below never places a
    // point in Mouse mode, while the key modes place one on every call.
    if (s.DragCounter != s.DragInterval && s.Mode == ModeMouse) return;
    s.DragCounter = 0;
    if (s.Points.Full()) return;  // further points are dropped without a word
    // Stamp first: if the canvas cannot be drawn on, the error leaves the
    // store and the title as they were.
    w.StampDot(x, y);
    s.Points.Append(x, y);
    w.ShowTitle(PlacedPointTitle(s.Points.Count, s.CursorX, s.CursorY));
}

void PointerPress(RecorderState& s, RecorderWindow& w, std::int32_t x, std::int32_t y) {
    s.DragCounter = 0;
    s.CursorX = x;
    s.CursorY = y;
    PutPoint(s, w, x, y);
    // The press title wins over the count PutPoint may just have shown.
    w.ShowTitle(PressTitle(s.CursorX, s.CursorY));
}

void PointerDrag(RecorderState& s, RecorderWindow& w, std::int32_t x, std::int32_t y) {
    // The velocity stays: a coasting cursor carries on from here.
    s.CursorX = x;
    s.CursorY = y;
    PutPoint(s, w, x, y);
}

void ClearRecording(RecorderState& s) {
    s.Points.Clear();
    s.DragCounter = 0;
    s.CursorX = 0;
    s.CursorY = 0;
    s.VelocityX = 0;
    s.VelocityY = 0;
}

std::string PlacedPointTitle(std::int32_t count, std::int32_t x, std::int32_t y) {
    return "zeptra - " + std::to_string(count) + " (" + std::to_string(x) + ":" +
           std::to_string(y) + ")";
}

std::string PressTitle(std::int32_t x, std::int32_t y) {
    return "zeptra - (" + std::to_string(x) + ":" + std::to_string(y) + ")";
}

}  // namespace zeptra
