#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/base/Errors.h"
#include "core/recorder/RecorderWindow.h"

namespace zeptra::testing {

// Stands in for the main window: remembers every stamp, title and close
// request, and can be told to fail the next stamps as a canvas that cannot
// be created does.
class FakeRecorderWindow : public RecorderWindow {
public:
    void StampDot(std::int32_t x, std::int32_t y) override {
        if (failStamps) throw EOutOfResources();
        stamps.emplace_back(x, y);
    }
    void ShowTitle(const std::string& text) override { titles.push_back(text); }
    void RequestClose() override {
        ++closeRequests;
        if (failClose) throw EWriteError();
    }

    // The window's own caption until the core sets a title.
    std::string Title() const { return titles.empty() ? "zeptra" : titles.back(); }

    bool failStamps = false;
    bool failClose = false;
    std::vector<std::pair<std::int32_t, std::int32_t>> stamps;
    std::vector<std::string> titles;
    int closeRequests = 0;
};

}  // namespace zeptra::testing
