#pragma once
#include <QFileIconProvider>
#include <QMimeDatabase>

namespace zeptra::ui {

// Icons and type names for a file dialog's listing, worked out from the
// entry's kind (folder, file, device, FIFO) and its name alone. Qt's own
// provider guesses a file's type from its first bytes when the name says
// nothing, and a read may block for good: /proc/kmsg waits for kernel
// messages, a FIFO for a writer, a device or a hung network mount for ever.
// The listing and the name completion run on the GUI thread too, so nothing
// here may open a file.
class NameOnlyIconProvider : public QFileIconProvider {
public:
    using QFileIconProvider::icon;
    QIcon icon(const QFileInfo& info) const override;
    QString type(const QFileInfo& info) const override;

private:
    QMimeDatabase mimeTypes_;
};

}  // namespace zeptra::ui
