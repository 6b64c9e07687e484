/*
 * Applies the dialogs' texts to the recorder's settings, restarting the drag count before any
 * conversion can throw.
 */
#include "core/recorder/DialogValues.h"

#include "core/base/TextToInt.h"

namespace zeptra {

void ApplyOptionTexts(RecorderState& s, const std::string& intervalText, const std::string& speedText) {
    // PutPoint tests for equality: a count of 3 kept under a new interval of 2 would step to 4 and
    // miss it.
    s.DragCounter = 0;
    s.DragInterval = TextToInt(intervalText);
    s.MaxSpeed = TextToInt(speedText);
}

void ApplyCanvasSizeTexts(RecorderState& s, const std::string& widthText, const std::string& heightText,
                          const std::string& borderText) {
    s.DragCounter = 0;
    s.CanvasWidth = TextToInt(widthText);
    s.CanvasHeight = TextToInt(heightText);
    s.Border = TextToInt(borderText);
}

}  // namespace zeptra
