#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace zeptra {

// The in-memory image of the settings file: byte lines, never converted.
// Reading and writing the file itself is SettingsFile's.
class SettingsList {
public:
    // Replaces the contents with the lines of data: CR, LF and CR LF end a
    // line, LF CR adds an empty line, a NUL ends the text.
    void LoadFromBytes(const std::string& data);
    // Value of the first line whose name matches, empty when none does.
    std::string Value(const std::string& name) const;
    // Replaces the first matching line by name "=" value, else appends.
    void SetValue(const std::string& name, const std::string& value);
    // Whole lines, ignoring ASCII letter case; equal lines keep their order.
    void Sort();
    // Every line followed by CR LF.
    std::string ToBytes() const;

    std::vector<std::string> Lines;
    // True while the file exists but its lines could not be read (another
    // program held it, reading was denied, it did not fit in memory): the
    // next save reads it once more first, so that its lines are not lost.
    bool UnreadFile = false;
};

// Names and lines compared ignoring the case of ASCII letters (those that are
// characters of their own, not second bytes of Shift-JIS characters): <0, 0, >0.
int CompareIgnoringCase(std::string_view a, std::string_view b);

}  // namespace zeptra
