#pragma once
#include <optional>
#include <string>
#include <sys/types.h>

namespace zeptra {

// The folder of exePath plus "zeptra.ini".
std::string SettingsPathFor(const std::string& exePath);
// The running executable's full path (target of /proc/self/exe).
std::string ExecutablePath();

// What decides where this user's settings file lives.
struct SettingsLocationFacts {
    std::string executablePath;
    uid_t folderOwner = 0;            // owner of the executable's folder
    bool folderWritable = false;      // this user may create files in it
    uid_t userId = 0;                 // this user
    bool installed = false;           // the folder is a bin/ whose prefix holds share/zeptra/ or the menu entry
    bool besideFileWritable = false;  // a settings file beside the executable exists and this user may write it
    std::optional<std::string> xdgConfigHome;  // unset when the variable is
    std::optional<std::string> home;
};

// An installed copy (prefix/bin/zeptra beside prefix/share/zeptra/ or
// prefix/share/applications/zeptra.desktop), whoever owns the prefix, and a
// copy in a folder of another user that this user may not write, with no
// settings file beside it that this user may write, keep the settings in the
// user's configuration folder ($XDG_CONFIG_HOME/zeptra/zeptra.ini, else
// ~/.config/zeptra/zeptra.ini). Every other copy (a build folder, an
// unpacked folder) keeps them beside the executable, and so does one whose
// user has no absolute home folder to hold them.
std::string SettingsPathFor(const SettingsLocationFacts& facts);
// The prefix of an executable that lies in a folder named bin ("/usr/" for
// "/usr/bin/zeptra"); empty for any other folder.
std::string InstallPrefixOf(const std::string& exePath);
// The facts for the running program and this user, from the file system and
// the environment.
SettingsLocationFacts GatherSettingsLocationFacts(const std::string& exePath);
// The settings path of the running program for this user.
std::string SettingsPathForThisUser();

// Creates the missing folders above settingsPath (mode 0700) unless it lies
// in the executable's own folder, which is never created. Failures are left
// to the write that follows, which reports them with the path.
void MakeSettingsFolder(const std::string& settingsPath, const std::string& exePath);

}  // namespace zeptra
