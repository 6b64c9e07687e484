#pragma once
#include <string>

#include "core/recorder/RecorderState.h"

namespace zeptra {

// What a confirmed settings dialog does with the texts of its edits. The
// drag count starts afresh first, even when nothing changed; then each text
// is converted with TextToInt and stored at once, before the next one is
// read, with no range check. A text that is not an integer throws
// EConvertError quoting it: the values stored before it stay in force, the
// failing one and those after it keep their old values.

// The Option dialog: "L=" is DragInterval, "SP=" is MaxSpeed.
void ApplyOptionTexts(RecorderState& s, const std::string& intervalText, const std::string& speedText);

// The Canvas Size dialog: the drawable width and height, then the border.
// Rebuilding the canvas is the caller's next step.
void ApplyCanvasSizeTexts(RecorderState& s, const std::string& widthText, const std::string& heightText,
                          const std::string& borderText);

}  // namespace zeptra
