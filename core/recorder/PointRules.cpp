#include "core/recorder/PointRules.h"

#include "core/base/WrappingArithmetic.h"
#include "core/recorder/WindowTitle.h"

namespace zeptra {

void PutPoint(RecorderState& s, RecorderWindow& w, std::int32_t x, std::int32_t y) {
    // The counter runs on forever when Mouse mode never places a point
    // (an interval of 0 or below); it wraps rather than overflows.
    s.DragCounter = Add32(s.DragCounter, 1);
    // Equality, not "at least": an interval of 0 or below never places a
    // point in Mouse mode, while the key modes place one on every call.
    if (s.DragCounter != s.DragInterval && s.InputMode == ModeMouse) return;
    s.DragCounter = 0;
    if (s.PointStore.Full()) return;  // further points are dropped without a word
    // Stamp first: if the canvas cannot be drawn on, the error leaves the
    // store and the title as they were.
    w.StampDot(x, y);
    s.PointStore.Append(x, y);
    // The cursor, not (x, y): every caller has just set it to the point.
    w.ShowTitle(PlacedPointTitle(s.PointStore.Count(), s.CursorX, s.CursorY));
}

void PointerPress(RecorderState& s, RecorderWindow& w, std::int32_t x, std::int32_t y) {
    s.DragCounter = 0;
    s.CursorX = x;
    s.CursorY = y;
    // If the stamp fails, the error leaves here and no press title is set.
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
    s.PointStore.Clear();
    s.DragCounter = 0;
    s.CursorX = 0;
    s.CursorY = 0;
    s.VelocityX = 0;
    s.VelocityY = 0;
}

}  // namespace zeptra
