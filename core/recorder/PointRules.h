#pragma once
#include <cstdint>

#include "core/recorder/RecorderState.h"
#include "core/recorder/RecorderWindow.h"

namespace zeptra {

// The point-placing rule: counts the call, and places a point on every
// DragInterval-th call in Mouse mode and on every call in the key modes.
void PutPoint(RecorderState& s, RecorderWindow& w, std::int32_t x, std::int32_t y);
// A left press on the canvas.
void PointerPress(RecorderState& s, RecorderWindow& w, std::int32_t x, std::int32_t y);
// A pointer move with the left button held.
void PointerDrag(RecorderState& s, RecorderWindow& w, std::int32_t x, std::int32_t y);
// Empties the store and zeroes counter, cursor and velocity; title untouched.
void ClearRecording(RecorderState& s);

}  // namespace zeptra
