#include "core/formats/SettingsFile.h"

#include <cerrno>
#include <exception>
#include <new>
#include <utility>

#include "core/base/TextToInt.h"
#include "core/files/FileStore.h"

namespace zeptra {
namespace {

// The bytes of an existing file, or why it cannot be read (another program
// holds it, reading is denied, it does not fit in memory).
SettingsFileBytes BytesOfExistingFile(const std::string& path) {
    try {
        return {true, ReadWholeFile(path), {}};
    } catch (const FileError& error) {
        return {true, std::nullopt, error.Cause()};
    } catch (const std::bad_alloc&) {
        return {true, std::nullopt, {ENOMEM}};
    } catch (const std::exception&) {
        return {true, std::nullopt, {}};
    }
}

// The five values from a list already read, in key order. Each value is
// stored as soon as it converts, so a bad key keeps the ones before it.
std::optional<SettingsFailure> ReadSettingValues(RecorderState& s, const SettingsList& list) {
    for (const auto& setting : SettingKeys) {
        std::string value = list.Value(setting.Key);
        try {
            s.*setting.Field = TextToInt(value);
        } catch (const EConvertError&) {
            SettingsFailure failure;
            failure.Why = value.empty() ? SettingsFailure::Cause::NoValue : SettingsFailure::Cause::NotAnInteger;
            failure.Key = setting.Key;
            failure.Value = std::move(value);
            failure.ByteOrderMark = !list.Lines.empty() && list.Lines.front().rfind("\xEF\xBB\xBF", 0) == 0;
            return failure;
        }
    }
    return std::nullopt;
}

}  // namespace

SettingsFileBytes ReadSettingsFile(const std::string& path) {
    if (const std::optional<FileCause> missing = WhyNoFile(path)) return {false, std::nullopt, *missing};
    return BytesOfExistingFile(path);
}

std::optional<SettingsFailure> ApplySettings(RecorderState& s, SettingsList& list, const SettingsFileBytes& file) {
    if (!file.exists) return std::nullopt;  // a first run: the built-in values apply
    if (!file.bytes) {
        list.UnreadFile = true;
        SettingsFailure failure;
        failure.File = file.cause;
        return failure;
    }
    list.LoadFromBytes(*file.bytes);
    return ReadSettingValues(s, list);
}

std::optional<SettingsFailure> LoadSettings(RecorderState& s, SettingsList& list, const std::string& path) {
    return ApplySettings(s, list, ReadSettingsFile(path));
}

std::string SettingsToWrite(const RecorderState& s, SettingsList& list, const std::optional<std::string>& fileNow) {
    if (list.UnreadFile && fileNow) {
        // Its lines were never seen: take them now, as the start would have.
        // Still unreadable, the file gets the five keys alone.
        list.LoadFromBytes(*fileNow);
        list.UnreadFile = false;
    }
    for (const auto& setting : SettingKeys) {
        list.SetValue(setting.Key, std::to_string(s.*setting.Field));
    }
    list.Sort();
    return list.ToBytes();
}

void SaveSettings(const RecorderState& s, SettingsList& list, const std::string& path) {
    const std::optional<std::string> fileNow =
        list.UnreadFile ? BytesOfExistingFile(path).bytes : std::optional<std::string>();
    ReplaceFile(path, SettingsToWrite(s, list, fileNow));
}

}  // namespace zeptra
