#pragma once
// What the main window's tests share: the expected pixels, the program's
// message loop, and the fixture (a fresh main window with both dialogs for
// every test, ticks driven by hand). Each test program derives its test
// class from MainWindowTest and runs it with MainWindowTestMain.
#include <QAction>
#include <QActionGroup>
#include <QFileDialog>
#include <QFontInfo>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "UiTestSupport.h"
#include "ui/CanvasWidget.h"
#include "ui/ErrorBox.h"
#include "ui/WrappingMenuBar.h"
#include "ui/ZeptraApplication.h"
#include "ui/zepopt.h"
#include "ui/zepsize.h"
#include "ui/zeptra1.h"

using uitest::FirstDifference;
using uitest::ModalWatcher;
using uitest::PointFileBytes;

Q_DECLARE_METATYPE(QList<QPoint>)

namespace mainwindowtest {

// The dot's grey levels, row by row.
constexpr int Sprite[7][7] = {
    {0x73, 0x73, 0x74, 0x74, 0x74, 0x73, 0x73}, {0x73, 0x83, 0x98, 0xA0, 0x98, 0x83, 0x73},
    {0x74, 0x97, 0xC4, 0xD9, 0xC4, 0x97, 0x74}, {0x74, 0xA0, 0xD9, 0xF2, 0xD9, 0xA0, 0x74},
    {0x74, 0x97, 0xC4, 0xD9, 0xC4, 0x97, 0x74}, {0x73, 0x83, 0x98, 0xA0, 0x98, 0x83, 0x73},
    {0x73, 0x73, 0x74, 0x74, 0x74, 0x73, 0x73},
};

// The empty canvas as it must look: black, grey frame lines, clipped.
inline QImage ExpectedEmptyCanvas(int cw, int ch, int border) {
    QImage image(2 * border + cw, 2 * border + ch, QImage::Format_RGB32);
    image.fill(Qt::black);
    const QRgb grey = qRgb(0x80, 0x80, 0x80);
    auto set = [&](int x, int y) {
        if (image.rect().contains(x, y)) image.setPixel(x, y, grey);
    };
    for (int x = border - 1; x <= border + cw - 1; ++x) {
        set(x, border - 1);
        set(x, border + ch - 1);
    }
    for (int y = border - 1; y <= border + ch - 1; ++y) {
        set(border - 1, y);
        set(border + cw - 1, y);
    }
    return image;
}

inline void StampExpected(QImage& image, QPoint at) {
    for (int j = 0; j < 7; ++j)
        for (int i = 0; i < 7; ++i) {
            const QPoint p(at.x() - 4 + i, at.y() - 4 + j);
            if (image.rect().contains(p)) image.setPixel(p, qRgb(Sprite[j][i], Sprite[j][i], Sprite[j][i]));
        }
}

// What the canvas shows on the screen.
inline QImage Shown(TFrmZep* w) { return w->Image1->grab().toImage().convertToFormat(QImage::Format_RGB32); }

// Runs the application's own message loop around start, which gets an inner
// loop to end by hand. The result is 0 when the close path ended every loop
// (QCoreApplication::exit(0)), or what start passed to the inner loop.
inline int RunProgramLoop(const std::function<void(QEventLoop& inner)>& start) {
    QTimer::singleShot(0, qApp, [&] {
        QEventLoop inner;
        QTimer::singleShot(0, &inner, [&] { start(inner); });
        const int code = inner.exec();
        if (code != 0) QCoreApplication::exit(code);
    });
    return QCoreApplication::exec();
}

// Whether body ends the program.
inline bool EndsTheProgram(const std::function<void()>& body) {
    return RunProgramLoop([&](QEventLoop& inner) {
               body();
               if (inner.isRunning()) inner.exit(1);
           }) == 0;
}

}  // namespace mainwindowtest

using namespace mainwindowtest;

class MainWindowTest : public QObject {
    Q_OBJECT

protected:
    std::unique_ptr<TFrmZep> window;
    TFrmZep* w = nullptr;
    QTemporaryDir scratch;

    // A fresh program: first-run state, no settings file, window shown.
    void Start(bool show = true, qint64 canvasByteBudget = 0) {
        window.reset();
        uitest::FreshRecorder();
        window = std::make_unique<TFrmZep>(nullptr, canvasByteBudget);
        w = window.get();
        // The dialogs belong to the main window and go with it.
        FrmOpt = new TFrmOpt(w);
        FrmSize = new TFrmSize(w);
        // Ticks are driven by hand, so that no real tick moves the cursor
        // while a test holds keys.
        w->Timer1->stop();
        if (show) {
            w->ShowCentred();
            w->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(w));
        }
    }

    QString SaveAll() {
        const QString path = scratch.filePath(QStringLiteral("all.zep"));
        w->SaveDialog1 = [path](QWidget*, const QString&) { return path; };
        w->Save->trigger();
        return path;
    }

    void Press(QPoint p, Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers m = {}) {
        QTest::mousePress(w->Image1, b, m, p);
    }
    void Move(QPoint p) { QTest::mouseMove(w->Image1, p); }
    void Release(QPoint p, Qt::MouseButton b = Qt::LeftButton) { QTest::mouseRelease(w->Image1, b, {}, p); }

private slots:
    void initTestCase() { QVERIFY(scratch.isValid()); }
    void cleanupTestCase() {
        window.reset();
        uitest::RemoveSettingsFile();
    }
    void init() {
        uitest::RemoveSettingsFile();
        Start();
    }
    void cleanup() {
        if (w && QWidget::mouseGrabber()) Release(QPoint(0, 0));
        window.reset();
        w = nullptr;
    }
};

// The main window needs the program's own application object (its notify()
// is the last net for errors).
template <class Test>
int MainWindowTestMain(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    ZeptraApplication app(argc, argv);
    Test test;
    return QTest::qExec(&test, argc, argv);
}
