#include "core/recorder/PointRules.h"

#include <charconv>
#include <string>

#include "core/recorder/WrappingArithmetic.h"

namespace zeptra {

namespace {

// Signed decimal: a leading "-" for negative values, no blanks or zeros.
void AppendDecimal(std::string& out, std::int32_t value) {
    char digits[12];
    char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

// The longest title, "zeptra - 32767 (-2147483648:-2147483648)", has 40
// bytes: reserved at once, a title costs one allocation however it grows.
constexpr std::size_t LongestTitle = 40;

// "zeptra - ", with room for the longest title.
std::string TitleStart() {
    std::string title;
    title.reserve(LongestTitle);
    title += "zeptra - ";
    return title;
}

// "(<x>:<y>)"
void AppendPosition(std::string& title, std::int32_t x, std::int32_t y) {
    title += '(';
    AppendDecimal(title, x);
    title += ':';
    AppendDecimal(title, y);
    title += ')';
}

// "zeptra - <count> (<x>:<y>)"
std::string PlacedPointTitle(std::int32_t count, std::int32_t x, std::int32_t y) {
    std::string title = TitleStart();
    AppendDecimal(title, count);
    title += ' ';
    AppendPosition(title, x, y);
    return title;
}

// "zeptra - (<x>:<y>)"
std::string PressTitle(std::int32_t x, std::int32_t y) {
    std::string title = TitleStart();
    AppendPosition(title, x, y);
    return title;
}

}  // namespace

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
    w.ShowTitle(PlacedPointTitle(s.PointStore.Count, s.CursorX, s.CursorY));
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
