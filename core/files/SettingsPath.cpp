#include "core/files/SettingsPath.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "core/base/Errors.h"
#include "core/files/Paths.h"

namespace zeptra {

std::string SettingsPathFor(const std::string& exePath) { return FolderPart(exePath) + "zeptra.ini"; }

std::string ExecutablePath() {
    // readlink does not say how long the link is; grow until it fits.
    std::vector<char> buffer(256);
    for (;;) {
        const ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (length < 0) throw Exception("実行ファイルのパスを取得できません");
        if (static_cast<std::size_t>(length) < buffer.size()) {
            return std::string(buffer.data(), static_cast<std::size_t>(length));
        }
        buffer.resize(buffer.size() * 2);
    }
}

namespace {

bool IsAbsolute(const std::optional<std::string>& path) { return path && !path->empty() && path->front() == '/'; }

std::string Joined(const std::string& folder, const std::string& rest) {
    return folder.back() == '/' ? folder + rest : folder + "/" + rest;
}

}  // namespace

std::string SettingsPathFor(const SettingsLocationFacts& facts) {
    const std::string beside = SettingsPathFor(facts.executablePath);
    // An installed copy's bin/ is on PATH and may be shared: settings there
    // would be a stray file among the programs, so every user, root and the
    // owner of a per-user prefix too, keeps them in the configuration folder.
    // Of the other copies only one this user can neither write beside nor
    // owns moves: a build folder and a portable copy keep the file, and its
    // failures, beside the program.
    const bool lockedForThisUser =
        facts.folderOwner != facts.userId && !facts.folderWritable && !facts.besideFileWritable;
    if (!facts.installed && !lockedForThisUser) return beside;
    // As the XDG base directory rules say, a relative value is ignored.
    if (IsAbsolute(facts.xdgConfigHome)) return Joined(*facts.xdgConfigHome, "zeptra/zeptra.ini");
    if (IsAbsolute(facts.home)) return Joined(*facts.home, ".config/zeptra/zeptra.ini");
    return beside;
}

std::string InstallPrefixOf(const std::string& exePath) {
    const std::string folder = FolderPart(exePath);
    const std::string bin = "/bin/";
    if (folder == bin) return "/";
    if (folder.size() < bin.size() || folder.compare(folder.size() - bin.size(), bin.size(), bin) != 0) return {};
    return folder.substr(0, folder.size() - bin.size() + 1);
}

namespace {

std::optional<std::string> Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

// HOME first, as every program does; the account's entry when it is unset.
std::optional<std::string> HomeFolder() {
    auto home = Environment("HOME");
    if (home && !home->empty()) return home;
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir) return std::string(entry->pw_dir);
    return home;
}

}  // namespace

SettingsLocationFacts GatherSettingsLocationFacts(const std::string& exePath) {
    SettingsLocationFacts facts;
    facts.executablePath = exePath;
    facts.userId = ::getuid();
    const std::string folderPart = FolderPart(exePath);
    const std::string folder = folderPart.empty() ? std::string(".") : folderPart;
    struct stat info {};
    // An executable folder that cannot be examined counts as this user's
    // own, so the file stays beside the program as before.
    facts.folderOwner = ::stat(folder.c_str(), &info) == 0 ? info.st_uid : facts.userId;
    facts.folderWritable = ::access(folder.c_str(), W_OK) == 0;
    const std::string beside = SettingsPathFor(exePath);
    facts.besideFileWritable =
        ::stat(beside.c_str(), &info) == 0 && !S_ISDIR(info.st_mode) && ::access(beside.c_str(), W_OK) == 0;
    // What an install puts beside bin/ and a build or unpacked folder lacks.
    if (const std::string prefix = InstallPrefixOf(exePath); !prefix.empty()) {
        const std::string data = prefix + "share/zeptra";
        const std::string entry = prefix + "share/applications/zeptra.desktop";
        facts.installed = (::stat(data.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) ||
                          (::stat(entry.c_str(), &info) == 0 && S_ISREG(info.st_mode));
    }
    facts.xdgConfigHome = Environment("XDG_CONFIG_HOME");
    facts.home = HomeFolder();
    return facts;
}

std::string SettingsPathForThisUser() { return SettingsPathFor(GatherSettingsLocationFacts(ExecutablePath())); }

void MakeSettingsFolder(const std::string& settingsPath, const std::string& exePath) {
    const std::string folder = FolderPart(settingsPath);
    if (folder.empty() || folder == FolderPart(exePath)) return;
    // Each missing part in turn, from the top; parts that exist keep their
    // mode.
    for (std::size_t slash = folder.find('/', 1); slash != std::string::npos; slash = folder.find('/', slash + 1)) {
        const std::string part = folder.substr(0, slash);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return;
    }
}

}  // namespace zeptra
