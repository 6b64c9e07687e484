#pragma once
// File helpers shared by the window tests and zeptool's tests: what a user
// would find in a file, byte for byte.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtEndian>

namespace testfiles {

inline void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) qFatal("cannot write %s", qPrintable(path));
    file.write(bytes);
}

// The file's bytes, or "<missing>" when there is no such file.
inline QByteArray ReadFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return QByteArray("<missing>");
    return file.readAll();
}

// The point file of these points, written independently of the program:
// the count, all x, all y, 16-bit little-endian. x and y read a point's
// coordinates.
template <typename Points, typename X, typename Y>
QByteArray PointFileBytesOf(const Points& points, X x, Y y) {
    QByteArray bytes;
    auto put = [&bytes](int value) {
        const qint16 v = qToLittleEndian(static_cast<qint16>(value));
        bytes.append(reinterpret_cast<const char*>(&v), 2);
    };
    put(static_cast<int>(points.size()));
    for (const auto& p : points) put(x(p));
    for (const auto& p : points) put(y(p));
    return bytes;
}

}  // namespace testfiles
