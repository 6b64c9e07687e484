#pragma once
#include <cstdint>
#include <string>

namespace zeptra {

// The three things the core needs from the main window.
class RecorderWindow {
public:
    virtual ~RecorderWindow() = default;
    // Copy the 7x7 dot with its top-left at (x - 4, y - 4) and repaint at
    // once. May throw EOutOfResources when the canvas cannot be created.
    virtual void StampDot(std::int32_t x, std::int32_t y) = 0;
    // Make text (UTF-8) the main window's title.
    virtual void ShowTitle(const std::string& text) = 0;
    // Start the close path, exactly as Exit does. May throw when the settings
    // file cannot be written.
    virtual void RequestClose() = 0;
};

}  // namespace zeptra
