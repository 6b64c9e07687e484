#include "ui/ErrorBox.h"

#include <QApplication>
#include <QFileInfo>
#include <QMainWindow>
#include <QMessageBox>
#include <QShowEvent>
#include <QWidget>

#include "core/files/SettingsPath.h"
#include "ui/platform/WindowCentring.h"

namespace zeptra::ui {

namespace {

// The program's main window once it is shown; none during start-up.
const QWidget* ShownMainWindow() {
    for (const QWidget* window : QApplication::topLevelWidgets())
        if (qobject_cast<const QMainWindow*>(window) && window->isVisible()) return window;
    return nullptr;
}

// A box that opens centred on the monitor of the main window, as the
// dialogs do, rather than on the primary monitor, where a box without a
// parent would go.
class MonitorCentredBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* event) override {
        // The box works out its size here, before it is mapped.
        QMessageBox::showEvent(event);
        if (centred_ || event->spontaneous()) return;
        centred_ = true;
        const QWidget* owner = ShownMainWindow();
        CentreNowAndOnceFramed(this, [this, owner] { CentreOnMonitorOf(this, owner); });
    }

private:
    bool centred_ = false;
};

// Both boxes are owned by the application rather than by a window, so every
// window of the program is blocked until the box is dismissed.
void ShowModalErrorBox(const char* objectName, const QString& caption, const QString& text) {
    MonitorCentredBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok);
    box.setObjectName(QString::fromLatin1(objectName));
    // Messages carry file names: never read them as rich text.
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

}  // namespace

QString ErrorBoxText(const QString& message) {
    if (message.isEmpty()) return message;
    // Compared as a code: "!", ")", "-", a blank or a line break all sort
    // before "." and get nothing; letters, digits and every non-ASCII
    // character (the Japanese messages) sort after it.
    if (message.back().unicode() > u'.') return message + u'.';
    return message;
}

QString ApplicationTitle(const QString& executableFileName) {
    const QString name = executableFileName.section(u'.', 0, 0);
    if (name.isEmpty()) return name;
    return name.left(1) + name.mid(1).toLower();
}

const QString& ErrorBoxCaption() {
    // The executable's name does not change while the program runs.
    static const QString caption =
        ApplicationTitle(QFileInfo(QString::fromStdString(zeptra::ExecutablePath())).fileName());
    return caption;
}

void ShowErrorBox(const QString& message) {
    // A drag in progress must not go on behind the box.
    if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
    ShowModalErrorBox("ErrorBox", ErrorBoxCaption(), ErrorBoxText(message));
}

void ShowSettingsErrorBox() { ShowModalErrorBox("SettingsErrorBox", QStringLiteral("ｴﾗｰ"), QStringLiteral("iniｴﾗｰ")); }

}  // namespace zeptra::ui
