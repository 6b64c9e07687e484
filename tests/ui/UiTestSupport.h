#pragma once
// Shared helpers of the window tests: the recorder's state afresh, the
// settings file beside the test program, point file bytes, and a watcher
// that reads and dismisses the modal boxes and dialogs the program opens.
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QList>
#include <QMessageBox>
#include <QPoint>
#include <QTimer>
#include <QtEndian>
#include <functional>
#include <utility>
#include <vector>

#include "core/files/SettingsPath.h"
#include "core/recorder/RecorderState.h"
#include "tests/support/TestFiles.h"
#include "ui/zeptra1.h"

// The window layer under test, for every window test that includes this.
using namespace zeptra::ui;

namespace uitest {

// The recorder's state as a program has it before its main window is built:
// a test starts from the first-run settings, not from what the last left.
inline void FreshRecorder() { Recorder = zeptra::RecorderState(); }

// The first pixel where two pictures differ, or an empty text when they are
// the same (the size first).
inline QString FirstDifference(const QImage& actual, const QImage& expected) {
    if (actual.size() != expected.size())
        return QStringLiteral("size %1x%2, expected %3x%4")
            .arg(actual.width())
            .arg(actual.height())
            .arg(expected.width())
            .arg(expected.height());
    for (int y = 0; y < actual.height(); ++y)
        for (int x = 0; x < actual.width(); ++x)
            if (actual.pixel(x, y) != expected.pixel(x, y))
                return QStringLiteral("pixel (%1,%2) is %3, expected %4")
                    .arg(x)
                    .arg(y)
                    .arg(actual.pixel(x, y) & 0xFFFFFF, 6, 16, QChar('0'))
                    .arg(expected.pixel(x, y) & 0xFFFFFF, 6, 16, QChar('0'));
    return {};
}

inline QString SettingsFilePath() { return QString::fromStdString(zeptra::SettingsPathFor(zeptra::ExecutablePath())); }

// Removes the settings file, or a folder standing in its place.
inline void RemoveSettingsFile() {
    const QString path = SettingsFilePath();
    if (QFileInfo(path).isDir())
        QDir(path).removeRecursively();
    else
        QFile::remove(path);
}

using testfiles::ReadFile;
using testfiles::WriteFile;

// What the settings file holds after a close with the given five values.
inline QByteArray SettingsBytes(int scx, int scy, int border, int interval, int speed) {
    return QStringLiteral("ll=%4\r\nSCX=%1\r\nSCY=%2\r\nsp=%5\r\nZEPBRD=%3\r\n")
        .arg(scx)
        .arg(scy)
        .arg(border)
        .arg(interval)
        .arg(speed)
        .toLatin1();
}

// The point file of these points: the count, all x, all y, 16-bit LE.
inline QByteArray PointFileBytes(const QList<QPoint>& points) {
    return testfiles::PointFileBytesOf(
        points, [](const QPoint& p) { return p.x(); }, [](const QPoint& p) { return p.y(); });
}

// One modal window as the user saw it.
struct SeenModal {
    QString className;
    QString objectName;
    QString title;
    QString text;  // message boxes only
    Qt::TextFormat textFormat = Qt::AutoText;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QList<QMessageBox::StandardButton> buttons;
    bool mainWindowVisible = false;  // when the box was seen
};

// Polls for the application's modal window and dismisses it (OK for a
// message box, reject for a dialog) once `ready` holds; `whileOpen` runs
// once for each box before it is dismissed.
class ModalWatcher : public QObject {
public:
    explicit ModalWatcher(QWidget* mainWindow = nullptr)
        : ModalWatcher(std::function<QWidget*()>([mainWindow] { return mainWindow; })) {}
    // For a main window that is not there yet when watching starts: it is
    // looked up each time a box is seen.
    explicit ModalWatcher(std::function<QWidget*()> mainWindow) : mainWindow_(std::move(mainWindow)) {
        connect(&poll_, &QTimer::timeout, this, [this] { Poll(); });
        poll_.start(5);
    }

    std::function<void(QWidget*)> onAppear = [](QWidget*) {};
    std::function<bool()> ready = [] { return true; };
    std::function<void(QWidget*)> whileOpen = [](QWidget*) {};
    std::vector<SeenModal> seen;

private:
    void Poll() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || modal == current_) return;
        if (modal != announced_) {
            announced_ = modal;
            onAppear(modal);
        }
        if (!ready()) return;
        current_ = modal;
        SeenModal s;
        s.className = QString::fromLatin1(modal->metaObject()->className());
        s.objectName = modal->objectName();
        s.title = modal->windowTitle();
        const QWidget* mainWindow = mainWindow_();
        s.mainWindowVisible = mainWindow && mainWindow->isVisible();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            s.text = box->text();
            s.textFormat = box->textFormat();
            s.icon = box->icon();
            for (QAbstractButton* b : box->buttons()) s.buttons.push_back(box->standardButton(b));
        }
        seen.push_back(s);
        whileOpen(modal);
        // whileOpen may have ended it already (an accepted dialog).
        if (!modal->isVisible()) {
            current_ = nullptr;
            return;
        }
        if (auto* box = qobject_cast<QMessageBox*>(modal))
            box->button(QMessageBox::Ok)->click();
        else if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        current_ = nullptr;
    }

    QTimer poll_;
    std::function<QWidget*()> mainWindow_;
    QWidget* current_ = nullptr;
    QWidget* announced_ = nullptr;
};

}  // namespace uitest
