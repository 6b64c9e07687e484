#include "PointRules.h"

#include <charconv>
#include <cstddef>

namespace zeptra {

namespace {

// The longest title, "zeptra - 32767 (-2147483648:-2147483648)".
constexpr std::size_t LongestTitle = 40;

// Signed decimal: a leading "-" for negative values, no blanks or zeros.
void AppendDecimal(std::string& out, std::int32_t value) {
    char digits[12];
    char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

void FormatPlacedPointTitle(std::string& out, std::int32_t count, std::int32_t x, std::int32_t y) {
    out.assign("zeptra - ");
    AppendDecimal(out, count);
    out.append(" (");
    AppendDecimal(out, x);
    out.push_back(':');
    AppendDecimal(out, y);
    out.push_back(')');
}

void FormatPressTitle(std::string& out, std::int32_t x, std::int32_t y) {
    out.assign("zeptra - (");
    AppendDecimal(out, x);
    out.push_back(':');
    AppendDecimal(out, y);
    out.push_back(')');
}

// A title is built for every placed point. Building it in one buffer that
// keeps its capacity keeps the placing rule free of heap allocation; the
// window copies the text it is given, and all of this runs on one thread.
std::string& TitleBuffer() {
    thread_local std::string buffer = [] {
        std::string reserved;
        reserved.reserve(LongestTitle);
        return reserved;
    }();
    return buffer;
}

}  // namespace

void PutPoint(RecorderState& s, RecorderWindow& w, std::int32_t x, std::int32_t y) {
    // The counter runs on forever when Mouse mode never places a point
    // (an interval of 0 or below); let it wrap as 32-bit arithmetic does
    // rather than overflow.
    s.DragCounter = static_cast<std::int32_t>(static_cast<std::uint32_t>(s.DragCounter) + 1u);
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
    std::string& title = TitleBuffer();
    FormatPlacedPointTitle(title, s.PointStore.Count, s.CursorX, s.CursorY);
    w.ShowTitle(title);
}

void PointerPress(RecorderState& s, RecorderWindow& w, std::int32_t x, std::int32_t y) {
    s.DragCounter = 0;
    s.CursorX = x;
    s.CursorY = y;
    // If the stamp fails, the error leaves here and no press title is set.
    PutPoint(s, w, x, y);
    // The press title wins over the count PutPoint may just have shown.
    std::string& title = TitleBuffer();
    FormatPressTitle(title, s.CursorX, s.CursorY);
    w.ShowTitle(title);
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

std::string PlacedPointTitle(std::int32_t count, std::int32_t x, std::int32_t y) {
    std::string title;
    FormatPlacedPointTitle(title, count, x, y);
    return title;
}

std::string PressTitle(std::int32_t x, std::int32_t y) {
    std::string title;
    FormatPressTitle(title, x, y);
    return title;
}

}  // namespace zeptra
