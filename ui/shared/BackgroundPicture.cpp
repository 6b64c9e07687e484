#include "ui/shared/BackgroundPicture.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <QByteArray>
#include <QFile>
#include <QImageReader>
#include <cerrno>
#include <cstring>

#include "core/canvas/BackgroundPixels.h"
#include "core/files/FileDescriptor.h"
#include "ui/shared/ImagePixels.h"

namespace zeptra::ui {

namespace {

QString NotAPicture() { return QStringLiteral("not a picture zeptra can read"); }

QString SystemReason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

BackgroundPicture Refused(const QString& cause) { return {QImage(), cause}; }

// libjpeg fills what is missing of a cut-off file with grey and calls that a
// warning, so Qt returns the picture as read: a JPEG must end with its
// end-of-image marker (FF D9).
bool JpegEndsWhole(QFile& file) {
    const qint64 size = file.size();
    if (size < 2 || !file.seek(size - 2)) return false;
    const QByteArray end = file.read(2);
    return end.size() == 2 && static_cast<unsigned char>(end[0]) == 0xFF && static_cast<unsigned char>(end[1]) == 0xD9;
}

}  // namespace

BackgroundPicture ReadBackgroundPicture(const std::string& path, int dim) {
    // Opened without blocking, so that a FIFO of that name is refused rather
    // than waited on; the descriptor is then the one the reader reads.
    zeptra::FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!fd.IsOpen()) return Refused(SystemReason(errno));
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0) return Refused(SystemReason(errno));
    if (S_ISDIR(info.st_mode)) return Refused(SystemReason(EISDIR));
    if (!S_ISREG(info.st_mode)) return Refused(QStringLiteral("not a regular file"));
    QFile file;
    if (!file.open(fd.Get(), QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) return Refused(file.errorString());
    fd.Release();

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
    const QByteArray format = reader.format();
    QImage decoded = reader.read();
    if (decoded.isNull()) return Refused(NotAPicture());
    if (!zeptra::BackgroundSizeAllowed(decoded.width(), decoded.height())) return Refused(tooLarge);
    if (format == "jpeg" && !JpegEndsWhole(file)) return Refused(NotAPicture());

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
