#pragma once
// What the tests of the Option and Canvas Size dialogs share: the helpers that
// open, fill and watch a dialog, and the fixture (the real main window with
// both dialogs, on the offscreen platform with two monitors side by side).
// Each test program derives its test class from DialogTest.
#include <QAction>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRawFont>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>
#include <functional>
#include <memory>

#include "UiTestSupport.h"
#include "ui/CanvasWidget.h"
#include "ui/DelayedToolTip.h"
#include "ui/platform/WindowCentring.h"
#include "ui/zepopt.h"
#include "ui/zepsize.h"
#include "ui/zeptra1.h"

using uitest::ModalWatcher;

namespace dialogtest {

inline SettingsDialog* DialogNamed(const QString& which) {
    if (which == QLatin1String("option")) return FrmOpt;
    return FrmSize;
}

// A dialog of that kind that has never been shown.
inline std::unique_ptr<SettingsDialog> NewDialog(const QString& which) {
    if (which == QLatin1String("option")) return std::make_unique<TFrmOpt>(FrmZep);
    return std::make_unique<TFrmSize>(FrmZep);
}

inline Qt::Key ShortcutOf(const QString& which) { return which == QLatin1String("option") ? Qt::Key_F3 : Qt::Key_F4; }

// The edits in tab order.
inline QList<QLineEdit*> EditsOf(SettingsDialog* dialog) {
    if (auto* opt = qobject_cast<TFrmOpt*>(dialog)) return {opt->EdtL, opt->EdtSp};
    auto* size = qobject_cast<TFrmSize*>(dialog);
    return {size->EdtX, size->EdtY, size->EdtBrd};
}

inline QPushButton* ButtonNamed(SettingsDialog* dialog, const QString& name) {
    return dialog->findChild<QPushButton*>(name);
}

// The settings a dialog edits, in the order of its edits.
inline QList<int> SettingsOf(const QString& which) {
    if (which == QLatin1String("option")) return {Recorder.DragInterval, Recorder.MaxSpeed};
    return {Recorder.CanvasWidth, Recorder.CanvasHeight, Recorder.Border};
}

inline QString FocusName() {
    QWidget* focus = QApplication::focusWidget();
    return focus ? focus->objectName() : QStringLiteral("<none>");
}

inline void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

// Types text character by character into the focused control, as a
// keyboard would (full-width characters included).
inline void Type(const QString& text) {
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Replaces every edit's text from the keyboard: Tab to the first edit (the
// focus may be anywhere at a later opening), then type; every edit reached by
// Tab has its whole text selected. Ends with the focus on OK.
inline void TypeIntoEdits(const QStringList& texts) {
    auto* dialog = qobject_cast<SettingsDialog*>(QApplication::activeModalWidget());
    const QString first = EditsOf(dialog).first()->objectName();
    for (int i = 0; i < 6 && FocusName() != first; ++i) PressKey(Qt::Key_Tab);
    for (const QString& text : texts) {
        if (text.isEmpty())
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
        else
            Type(text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
}

// How one showing of a dialog went.
struct Showing {
    bool opened = false;    // the dialog came up and got the activation
    bool leftOpen = false;  // the user's actions did not end it (then cancelled here)
    int result = SettingsDialog::mrNone;
};

// Runs `inside` once the dialog is shown and active, inside its modal loop.
// A dialog the actions leave open is cancelled so that the test goes on.
class WhileShown {
public:
    WhileShown(SettingsDialog* dialog, std::function<void()> inside, Showing& showing) {
        QObject::connect(&poll_, &QTimer::timeout, [this, dialog, inside, &showing] {
            if (!dialog->isVisible() || !dialog->isActiveWindow()) return;
            poll_.stop();
            showing.opened = true;
            inside();
            if (dialog->isVisible()) {
                showing.leftOpen = true;
                dialog->reject();
            }
        });
        poll_.start(5);
    }

private:
    QTimer poll_;
};

// The dialog on its own, shown modally.
inline Showing ShowAlone(SettingsDialog* dialog, const std::function<void()>& inside) {
    Showing showing;
    WhileShown run(dialog, inside, showing);
    showing.result = dialog->ShowModal();
    return showing;
}

// The kinds of the visible windows (tips aside), sorted.
inline QStringList VisibleWindows() {
    QStringList kinds;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowType() != Qt::ToolTip)
            kinds << QString::fromLatin1(w->metaObject()->className());
    kinds.sort();
    return kinds;
}

// The canvas as it is on the screen.
inline QImage Shown() { return FrmZep->Image1->grab().toImage().convertToFormat(QImage::Format_RGB32); }

// Watches for message boxes only; the settings dialogs are left to the test.
inline std::unique_ptr<ModalWatcher> WatchBoxes() {
    auto watcher = std::make_unique<ModalWatcher>(FrmZep);
    watcher->ready = [] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr; };
    return watcher;
}

inline QStringList TextsOf(const ModalWatcher& watcher) {
    QStringList texts;
    for (const auto& seen : watcher.seen) texts << seen.text;
    return texts;
}

inline QString NotAnInteger(const QString& text) { return QStringLiteral("'%1' は整数ではありません.").arg(text); }

}  // namespace dialogtest

using namespace dialogtest;

class DialogTest : public QObject {
    Q_OBJECT

protected:
    QImage emptyCanvas;

public:
    // Runs before the application object exists: two monitors side by side,
    // the primary one on the left, so that the main window's monitor can
    // differ from the one a dialog would otherwise pick.
    static void initMain() {
        if (qgetenv("QT_QPA_PLATFORM") != "offscreen") return;
        static QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("monitors.json"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)) return;
        file.write(R"({"screens": [
            {"name": "left", "x": 0, "y": 0, "width": 800, "height": 600,
             "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1},
            {"name": "right", "x": 800, "y": 0, "width": 1280, "height": 1024,
             "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
        file.close();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(path));
    }

protected:
    // Opens the dialog with its shortcut on the main window, as a user does.
    Showing RunCommand(const QString& which, const std::function<void()>& inside) {
        Showing showing;
        SettingsDialog* dialog = DialogNamed(which);
        WhileShown run(dialog, inside, showing);
        FrmZep->activateWindow();
        if (!QTest::qWaitForWindowActive(FrmZep)) return showing;
        QTest::keyClick(FrmZep, ShortcutOf(which));
        return showing;
    }

    // One point placed by a left click on the canvas in Key(fixed) mode,
    // where every press places a point; then back to Mouse mode.
    void PlacePoint(QPoint at) {
        FrmZep->KeyFixed->trigger();
        QTest::mouseClick(FrmZep->Image1, Qt::LeftButton, Qt::NoModifier, at);
        FrmZep->Mouse1->trigger();
    }

private slots:
    void initTestCase() {
        uitest::RemoveSettingsFile();
        new TFrmZep();  // sets FrmZep
        FrmOpt = new TFrmOpt(FrmZep);
        FrmSize = new TFrmSize(FrmZep);
        FrmZep->ShowCentred();
        FrmZep->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(FrmZep));
    }

    // Every test starts from the first-run settings in Mouse mode with an
    // empty canvas and a drag count under way.
    void init() {
        uitest::RemoveSettingsFile();
        uitest::FreshRecorder();
        FrmZep->Mouse1->trigger();
        FrmZep->ResetCanvas();
        FrmZep->setWindowTitle(QStringLiteral("zeptra"));
        emptyCanvas = Shown();
        Recorder.DragCounter = 3;
    }
};
