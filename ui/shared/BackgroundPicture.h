#pragma once
// The background picture a path is recorded over, read from its file by
// Qt's image reader and turned into canvas pixels by the core's rule
// (core/canvas/BackgroundPixels.h). The recorder and zeptool read it here.
#include <QImage>
#include <QString>
#include <string>

namespace zeptra::ui {

struct BackgroundPicture {
    // Format_RGB32: the picture's pixels composed over black and darkened,
    // ready to be copied onto a canvas. Null when the file was refused.
    QImage Pixels;
    // Why the file was refused, to follow its name in a message: the
    // system's reason ("No such file or directory", "Is a directory"),
    // "not a picture zeptra can read" or "larger than 256 MB decoded".
    // Empty when the picture was read.
    QString Cause;
    // The errno behind the system's reason, 0 for any other cause, so that
    // zeptool can word it in English whatever the locale.
    int Errno = 0;
    bool Read() const { return Cause.isEmpty(); }
};

// Reads the picture at path (bytes as the system names the file) and
// darkens it by dim percent (0..100). The decoded size is checked against
// the core's limit from the picture's header, before any pixel memory is
// taken, and Qt's reader is held to the same limit for formats that do not
// tell their size up front. A truncated PNG or JPEG is refused rather than
// shown half grey.
BackgroundPicture ReadBackgroundPicture(const std::string& path, int dim);

}  // namespace zeptra::ui
