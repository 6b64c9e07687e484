#pragma once
// Runs the built zeptool in a folder of the test's own, without a display,
// and reports what a user sees: exit status, standard output, standard
// error.
#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QtEndian>
#include <unistd.h>

#include <utility>
#include <vector>

#include "tests/support/TestFiles.h"

namespace tooltest {

struct Run {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// PROGRAM: the built zeptool unless given (a copy another user may run).
inline Run RunZeptool(const QString& folder, const QStringList& arguments, const QStringList& prefix = {},
                      const QString& program = QStringLiteral(ZEPTOOL_PATH)) {
    QProcess process;
    process.setWorkingDirectory(folder);
    // No display of any kind: every command but play must run without one.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) environment.remove(name);
    process.setProcessEnvironment(environment);
    QStringList all = prefix;
    all << program << arguments;
    process.start(all.takeFirst(), all);
    Run run;
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit) return run;
    run.exitCode = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

// A copy of the built zeptool in FOLDER that every user may run, for a run as
// another user: the build may lie in a private folder (a home of mode 700,
// /root), which that user cannot enter. Empty when it cannot be made.
inline QString CopyForEveryUser(const QString& folder) {
    const QString copy = folder + QStringLiteral("/zeptool");
    QFile::remove(copy);
    if (!QFile::copy(QStringLiteral(ZEPTOOL_PATH), copy)) return {};
    const auto mode = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                      QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther;
    return QFile::setPermissions(copy, mode) ? copy : QString();
}

// How a run by RunZeptoolBytes is started beyond its arguments.
struct Start {
    QByteArray input;               // sent to standard input through a pipe
    QString inputFile;              // or: standard input redirected from this file
    QString outputFile;             // standard output appended to this file (>>)
    QList<QByteArray> environment;  // NAME=VALUE added to the display-less environment
};

// Runs zeptool with arguments that are bytes, exactly as the system hands
// them over: QProcess would pass a QString's encoding, which cannot hold a
// name that is not valid UTF-8. The child execs zeptool itself, on the
// pipes QProcess has set up.
inline Run RunZeptoolBytes(const QString& folder, const QList<QByteArray>& arguments, const Start& start = {}) {
    QList<QByteArray> argumentBytes{QByteArray(ZEPTOOL_PATH)};
    argumentBytes << arguments;
    QList<QByteArray> environmentBytes;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) environment.remove(name);
    for (const QByteArray& setting : start.environment) {
        const qsizetype equals = setting.indexOf('=');
        environment.insert(QString::fromUtf8(setting.left(equals)), QString::fromUtf8(setting.mid(equals + 1)));
    }
    for (const QString& setting : environment.toStringList()) environmentBytes << setting.toUtf8();
    // Built before the fork: the child only execs.
    std::vector<char*> argv;
    for (QByteArray& a : argumentBytes) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (QByteArray& e : environmentBytes) envp.push_back(e.data());
    envp.push_back(nullptr);
    QByteArray where = QFile::encodeName(folder);

    QProcess process;
    process.setWorkingDirectory(folder);
    if (!start.inputFile.isEmpty()) process.setStandardInputFile(start.inputFile);
    if (!start.outputFile.isEmpty()) process.setStandardOutputFile(start.outputFile, QIODevice::Append);
    process.setChildProcessModifier([&]() {
        if (::chdir(where.constData()) == 0) ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    });
    process.start(QStringLiteral(ZEPTOOL_PATH), {});
    Run run;
    if (!process.waitForStarted(120000)) return run;
    if (start.inputFile.isEmpty()) {
        process.write(start.input);
        process.closeWriteChannel();
    }
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit) return run;
    run.exitCode = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

using testfiles::ReadFile;
using testfiles::WriteFile;

using Points = std::vector<std::pair<int, int>>;

// The point file of these points: the count, all x, all y, 16-bit LE.
inline QByteArray PointFileBytes(const Points& points) {
    return testfiles::PointFileBytesOf(
        points, [](const auto& p) { return p.first; }, [](const auto& p) { return p.second; });
}

}  // namespace tooltest
