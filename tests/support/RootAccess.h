#pragma once
// What only root may do in a test (run a program as another user, mount a
// small disk), reached as root itself or, for an ordinary user whose sudo
// asks no password, through `sudo -n`. Anyone else skips such a test with
// the reason.
#include <unistd.h>

#include <QProcess>
#include <QString>
#include <QStringList>
#include <optional>

namespace testroot {

inline constexpr const char* NeedsRoot = "needs root, or a user whose sudo needs no password";

// The words that run a command as root: none for root, sudo for a user whose
// sudo needs no password (keeping the environment: the sanitizers' options);
// nothing at all when neither holds.
inline std::optional<QStringList> AsRoot() {
    if (::geteuid() == 0) return QStringList{};
    static const bool sudo = [] {
        QProcess probe;
        probe.start("sudo", {"-n", "--preserve-env", "true"});
        return probe.waitForFinished(30000) && probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0;
    }();
    if (!sudo) return std::nullopt;
    return QStringList{"sudo", "-n", "--preserve-env"};
}

// Runs the command with the words of AsRoot() before it; true when it exits
// with 0.
inline bool RunAsRoot(const QStringList& asRoot, QStringList command) {
    QStringList all = asRoot + command;
    QProcess process;
    process.start(all.takeFirst(), all);
    return process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

}  // namespace testroot
