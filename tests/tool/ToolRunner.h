#pragma once
// Runs the built zeptool in a folder of the test's own, without a display,
// and reports what a user sees: exit status, standard output, standard
// error.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QtEndian>
#include <utility>
#include <vector>

#include "tests/support/TestFiles.h"

namespace tooltest {

struct Run {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

inline Run RunZeptool(const QString& folder, const QStringList& arguments, const QStringList& prefix = {}) {
    QProcess process;
    process.setWorkingDirectory(folder);
    // No display of any kind: every command but play must run without one.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) environment.remove(name);
    process.setProcessEnvironment(environment);
    QStringList all = prefix;
    all << QStringLiteral(ZEPTOOL_PATH) << arguments;
    process.start(all.takeFirst(), all);
    Run run;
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
    return testfiles::PointFileBytesOf(points, [](const auto& p) { return p.first; },
                                       [](const auto& p) { return p.second; });
}

}  // namespace tooltest
