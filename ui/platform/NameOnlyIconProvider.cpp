#include "ui/platform/NameOnlyIconProvider.h"

#include <QFileInfo>
#include <QMimeType>

namespace zeptra::ui {

QIcon NameOnlyIconProvider::icon(const QFileInfo& info) const {
    if (info.isRoot()) return icon(Drive);
    return icon(info.isDir() ? Folder : File);
}

QString NameOnlyIconProvider::type(const QFileInfo& info) const {
    if (info.isDir()) return QStringLiteral("Folder");
    // MatchExtension: the name, or the kind a stat gives (a FIFO, a device,
    // a socket); never the content.
    const QMimeType mimeType = mimeTypes_.mimeTypeForFile(info, QMimeDatabase::MatchExtension);
    return mimeType.comment().isEmpty() ? mimeType.name() : mimeType.comment();
}

}  // namespace zeptra::ui
