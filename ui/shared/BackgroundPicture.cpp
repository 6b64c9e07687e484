#include "ui/shared/BackgroundPicture.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <QByteArray>
#include <QFile>
#include <QImageReader>
#include <QtGlobal>
#include <cerrno>
#include <cstring>

#include "core/canvas/BackgroundPixels.h"
#include "core/files/FileDescriptor.h"
#include "ui/shared/ImagePixels.h"

namespace zeptra::ui {

namespace {

QString NotAPicture() { return QStringLiteral("not a picture zeptra can read"); }

BackgroundPicture Refused(const QString& cause) { return {QImage(), cause, 0}; }

BackgroundPicture RefusedBySystem(int error) { return {QImage(), QString::fromLocal8Bit(std::strerror(error)), error}; }

// Whether the file's last bytes are these. The reader goes on from where it
// was.
bool EndsWith(QFile& file, const QByteArray& end) {
    const qint64 size = file.size();
    const qint64 position = file.pos();
    if (size < end.size() || !file.seek(size - end.size())) return false;
    const bool same = file.read(end.size()) == end;
    return file.seek(position) && same;
}

// A cut-off file is refused before it is decoded. libjpeg fills what is
// missing with grey and calls that a warning, so Qt would return the picture
// as read, and libpng reports a cut-off PNG on standard error by itself. A
// whole JPEG ends with its end-of-image marker, a whole PNG with its IEND
// chunk (length 0, "IEND", its fixed CRC).
bool EndsWhole(QFile& file, const QByteArray& format) {
    if (format == "jpeg") return EndsWith(file, QByteArray("\xFF\xD9", 2));
    if (format == "png") return EndsWith(file, QByteArray("\0\0\0\0IEND\xAE\x42\x60\x82", 12));
    return true;
}

// Qt's decoders tell of a damaged file on standard error ("libpng error:
// Read Error"); the refusal says it once, in the program's own words.
class QuietDecoders {
public:
    QuietDecoders() : previous_(qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {})) {}
    ~QuietDecoders() { qInstallMessageHandler(previous_); }
    QuietDecoders(const QuietDecoders&) = delete;
    QuietDecoders& operator=(const QuietDecoders&) = delete;

private:
    QtMessageHandler previous_;
};

}  // namespace

BackgroundPicture ReadBackgroundPicture(const std::string& path, int dim) {
    // Opened without blocking, so that a FIFO of that name is refused rather
    // than waited on; the descriptor is then the one the reader reads.
    zeptra::FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!fd.IsOpen()) return RefusedBySystem(errno);
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0) return RefusedBySystem(errno);
    if (S_ISDIR(info.st_mode)) return RefusedBySystem(EISDIR);
    if (!S_ISREG(info.st_mode)) return Refused(QStringLiteral("not a regular file"));
    QFile file;
    if (!file.open(fd.Get(), QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) return Refused(file.errorString());
    fd.Release();

    const QuietDecoders quiet;
    QImageReader reader(&file);
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(false);  // 1:1, as the pixels are stored
    // Qt's own limit, in megabytes, for a format whose header gives no size.
    reader.setAllocationLimit(static_cast<int>(zeptra::BackgroundByteLimitMegabytes));
    const QString tooLarge = QStringLiteral("larger than %1 MB decoded").arg(zeptra::BackgroundByteLimitMegabytes);
    if (!reader.canRead()) return Refused(NotAPicture());
    const QSize declared = reader.size();
    if (declared.isValid() && !zeptra::BackgroundSizeAllowed(declared.width(), declared.height()))
        return Refused(tooLarge);
    if (!EndsWhole(file, reader.format())) return Refused(NotAPicture());
    QImage decoded = reader.read();
    if (decoded.isNull()) return Refused(NotAPicture());
    if (!zeptra::BackgroundSizeAllowed(decoded.width(), decoded.height())) return Refused(tooLarge);

    QImage pixels = decoded.convertToFormat(QImage::Format_ARGB32);
    decoded = QImage();
    if (pixels.isNull()) return Refused(tooLarge);  // no memory for the conversion
    // DarkenPicture leaves 0xFFRRGGBB in every pixel: the same bytes read
    // as Format_RGB32 are canvas pixels.
    pixels.reinterpretAsFormat(QImage::Format_RGB32);
    zeptra::DarkenPicture(PixelViewOf(pixels), dim);
    return {pixels, QString()};
}

}  // namespace zeptra::ui
