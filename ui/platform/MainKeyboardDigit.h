#pragma once
#include <QtGlobal>
#include <optional>

namespace zeptra::ui {

// The digit (0 to 9) that the main keyboard's key with this native key code
// carries at any of its levels in the current layout, or nothing when it
// carries none (a letter, a keypad key) or the program does not run on X11.
// The digit keys of the main block count as digit keys on every layout,
// also where the digit needs Shift (French: "&" unshifted, "1" with Shift);
// the numeric keypad's keys carry keypad digits, which are other keys.
std::optional<int> MainKeyboardDigit(quint32 nativeKeyCode);

}  // namespace zeptra::ui
