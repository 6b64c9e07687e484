// The main window as a user meets it: canvas pixels, titles, menus and
// shortcuts, ticks with held keys, the save command, error boxes, closing and
// start-up. Runs on the offscreen platform.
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

#include "ui/CanvasWidget.h"
#include "ui/ErrorBox.h"
#include "UiTestSupport.h"
#include "ui/ZeptraApplication.h"
#include "ui/zepopt.h"
#include "ui/zepsize.h"
#include "ui/zeptra1.h"

using uitest::FirstDifference;
using uitest::ModalWatcher;
using uitest::PointFileBytes;

// Table cells are stored through Qt's metatype system, so a list of points needs a metatype before
// a column can hold it.
Q_DECLARE_METATYPE(QList<QPoint>)

namespace {

// The dot's grey levels, row by row.
constexpr int Sprite[7][7] = {
    {0x73, 0x73, 0x74, 0x74, 0x74, 0x73, 0x73},
    {0x73, 0x83, 0x98, 0xA0, 0x98, 0x83, 0x73},
    {0x74, 0x97, 0xC4, 0xD9, 0xC4, 0x97, 0x74},
    {0x74, 0xA0, 0xD9, 0xF2, 0xD9, 0xA0, 0x74},
    {0x74, 0x97, 0xC4, 0xD9, 0xC4, 0x97, 0x74},
    {0x73, 0x83, 0x98, 0xA0, 0x98, 0x83, 0x73},
    {0x73, 0x73, 0x74, 0x74, 0x74, 0x73, 0x73},
};

// The empty canvas as it must look: black, grey frame lines, clipped.
QImage ExpectedEmptyCanvas(int cw, int ch, int border) {
    // The border lies on both sides of the canvas: 320x240 with border 30 gives a picture of
    // 380x300.
    QImage image(2 * border + cw, 2 * border + ch, QImage::Format_RGB32);
    image.fill(Qt::black);
    const QRgb grey = qRgb(0x80, 0x80, 0x80);
    // Clipping is needed because frame lines may fall outside the picture. With border 0 the top
    // and left lines lie at -1 and vanish.
    auto set = [&](int x, int y) {
        if (image.rect().contains(x, y)) image.setPixel(x, y, grey);
    };
    // The frame runs one pixel outside the canvas at the top and left, but on its last row and
    // column at the bottom and right. For 320x240 with border 30 the columns go from 29 to 349 and
    // the two rows are 29 and 269.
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

// Paints the 7x7 dot for a point onto an expected picture. The pixels replace what was there, dim
// corners included, so overlapping dots must be stamped in the order they were placed.
void StampExpected(QImage& image, QPoint at) {
    for (int j = 0; j < 7; ++j)
        for (int i = 0; i < 7; ++i) {
            // The dot starts 4 pixels up and left of the point, so its centre lies one pixel up
            // and left of it: for (100, 100) it covers 96 to 102 on both axes, with the brightest
            // pixel at (99, 99).
            const QPoint p(at.x() - 4 + i, at.y() - 4 + j);
            if (image.rect().contains(p)) image.setPixel(p, qRgb(Sprite[j][i], Sprite[j][i], Sprite[j][i]));
        }
}

// What the canvas shows on the screen.
QImage Shown(TFrmZep* w) { return w->Image1->grab().toImage().convertToFormat(QImage::Format_RGB32); }

// Runs the application's own message loop around start, which gets an inner
// loop to end by hand. The result is 0 when the close path ended every loop
// (QCoreApplication::exit(0)), or what start passed to the inner loop.
int RunProgramLoop(const std::function<void(QEventLoop& inner)>& start) {
    // The timer fires only once exec() below is running. QCoreApplication::exit has no effect on a
    // loop that has not started, so nothing may happen earlier.
    QTimer::singleShot(0, qApp, [&] {
        QEventLoop inner;
        // start is put off once more so that it runs inside inner.exec(). An inner.exit() called
        // before that would be forgotten when the loop starts.
        QTimer::singleShot(0, &inner, [&] { start(inner); });
        const int code = inner.exec();
        // inner.exit(1) ends the inner loop alone, so the outer one must be told to stop with the
        // same code. After QCoreApplication::exit(0) both loops are already ending and nothing is
        // left to do.
        if (code != 0) QCoreApplication::exit(code);
    });
    return QCoreApplication::exec();
}

// Whether body ends the program.
bool EndsTheProgram(const std::function<void()>& body) {
    // The answer covers what happens before body returns. A close that comes at a later timer tick
    // is seen only if body itself waits in a loop until then, as a modal dialog does.
    return RunProgramLoop([&](QEventLoop& inner) {
               body();
               // Once QCoreApplication::exit(0) has been called, the loop no longer counts as
               // running. Without this check the 1 would overwrite that 0 and a program that ended
               // would be reported as going on.
               if (inner.isRunning()) inner.exit(1);
           }) == 0;
}

}  // namespace

class TestMainWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<TFrmZep> window;
    // Does not own the window; it points at the object held by the unique_ptr above and dangles
    // after window.reset() until Start() sets it again or cleanup() clears it.
    TFrmZep* w = nullptr;
    QTemporaryDir scratch;

    // A fresh program: first-run state, no settings file, window shown.
    void Start(bool show = true, qint64 canvasByteBudget = 0) {
        // The old window goes before the new one is built. Assigning the new one straight to the
        // pointer would construct it while the old window still lived.
        window.reset();
        uitest::FreshRecorder();
        // The budget has to go in through the constructor, because the first canvas is already
        // created there from the settings file. A later SetImageByteBudget would come too late for
        // the start-up tests.
        window = std::make_unique<TFrmZep>(nullptr, canvasByteBudget);
        w = window.get();
        // The dialogs belong to the main window and go with it.
        FrmOpt = new TFrmOpt(w);
        FrmSize = new TFrmSize(w);
        // Ticks are driven by hand, so that no real tick moves the cursor
        // while a test holds keys.
        w->Timer1->stop();
        // With show set to false a test can look at the window as construction left it, before it
        // is first shown.
        if (show) {
            w->ShowCentred();
            w->activateWindow();
            // Shortcuts are matched only in the active window, so the key tests depend on this
            // wait.
            QVERIFY(QTest::qWaitForWindowActive(w));
        }
    }

    // Saves through the real Save action and returns the path, so that a test can compare the
    // recorded points byte by byte. The dialog is replaced by a function that answers at once, and
    // this replacement stays in the window afterwards. Each call writes to the same file.
    QString SaveAll() {
        const QString path = scratch.filePath(QStringLiteral("all.zep"));
        w->SaveDialog1 = [path](QWidget*, const QString&) { return path; };
        w->Save->trigger();
        return path;
    }

    // Positions are in the canvas's own coordinates, border included, so (30, 30) is the first
    // canvas pixel inside a border of 30.
    void Press(QPoint p, Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers m = {}) {
        QTest::mousePress(w->Image1, b, m, p);
    }
    void Move(QPoint p) { QTest::mouseMove(w->Image1, p); }
    void Release(QPoint p, Qt::MouseButton b = Qt::LeftButton) { QTest::mouseRelease(w->Image1, b, {}, p); }

private slots:
    void initTestCase() { QVERIFY(scratch.isValid()); }
    void cleanupTestCase() {
        window.reset();
        // cleanup() leaves the settings file alone, so the one written by the last test is removed
        // here.
        uitest::RemoveSettingsFile();
    }
    void init() {
        // The file must go before Start(), since the window reads its settings while it is
        // constructed and sizes from an earlier test would carry over.
        uitest::RemoveSettingsFile();
        Start();
    }
    void cleanup() {
        // A test that fails between Press and Release leaves the canvas holding the mouse. The
        // grab is given up here, while the window still exists, so that it cannot reach into the
        // next test.
        if (w && QWidget::mouseGrabber()) Release(QPoint(0, 0));
        window.reset();
        w = nullptr;
    }

    // --- the window itself ---------------------------------------------

    void windowAtFirstShowing() {
        QCOMPARE(w->windowTitle(), QStringLiteral("zeptra"));
        QVERIFY(w->windowFlags() & Qt::WindowMinimizeButtonHint);
        QVERIFY(!(w->windowFlags() & Qt::WindowMaximizeButtonHint));
        // Equal minimum and maximum sizes mean that the user cannot resize the window.
        QCOMPARE(w->minimumSize(), w->maximumSize());
        QCOMPARE(w->font().family(), QStringLiteral("ＭＳ Ｐゴシック"));
        QCOMPARE(w->font().pixelSize(), 12);
        // font() gives the family that was asked for, QFontInfo the one Qt really found. The two
        // differ here, so this check needs the IPAPGothic font on the machine.
        QCOMPARE(QFontInfo(w->font()).family(), QStringLiteral("IPAPGothic"));
        // The canvas is the whole client area below the menu bar.
        QCOMPARE(w->Image1->size(), QSize(380, 300));
        QCOMPARE(w->Image1->mapTo(w, QPoint(0, 0)), QPoint(0, w->menuBar()->height()));
        QCOMPARE(w->size(), QSize(380, w->menuBar()->height() + 300));
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        const QSize outer = w->frameGeometry().size();
        // The centring counts the frame and title bar, not just the client area, and rounds down
        // through integer division.
        QCOMPARE(w->frameGeometry().topLeft(),
                 QPoint((screen.width() - outer.width()) / 2, (screen.height() - outer.height()) / 2));
        QCOMPARE(w->Timer1->interval(), 32);
        QCOMPARE(w->Timer1->timerType(), Qt::PreciseTimer);
    }

    void menuItems_data() {
        QTest::addColumn<int>("menu");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("shortcut");
        QTest::newRow("Reset") << 0 << 0 << "Reset" << "F1";
        QTest::newRow("Save") << 0 << 1 << "Save" << "F2";
        QTest::newRow("Option") << 0 << 2 << "Option" << "F3";
        QTest::newRow("Canvas Size") << 0 << 3 << "Canvas Size" << "F4";
        // A separator is an action like the others, which is why the first menu has six entries
        // for five commands. The empty caption marks this row as the separator in menuItems().
        QTest::newRow("separator") << 0 << 4 << "" << "";
        QTest::newRow("Exit") << 0 << 5 << "Exit" << "";
        QTest::newRow("Mouse") << 1 << 0 << "Mouse" << "Ctrl+1";
        QTest::newRow("Key(inertia)") << 1 << 1 << "Key(inertia)" << "Ctrl+2";
        QTest::newRow("Key(fixed)") << 1 << 2 << "Key(fixed)" << "Ctrl+3";
    }
    void menuItems() {
        QFETCH(int, menu);
        QFETCH(int, index);
        QFETCH(QString, caption);
        QFETCH(QString, shortcut);
        const QList<QAction*> menus = w->menuBar()->actions();
        QCOMPARE(menus.size(), 2);
        QCOMPARE(menus[0]->text(), QStringLiteral("File"));
        QCOMPARE(menus[1]->text(), QStringLiteral("Mode"));
        const QList<QAction*> items = menus[menu]->menu()->actions();
        QCOMPARE(items.size(), menu == 0 ? 6 : 3);
        QAction* item = items[index];
        QCOMPARE(item->isSeparator(), caption.isEmpty());
        QCOMPARE(item->text(), caption);  // no "&": no accelerator letter
        QCOMPARE(item->shortcut().toString(QKeySequence::PortableText), shortcut);
        QVERIFY(item->isEnabled());
    }

    // --- pointer input -------------------------------------------------

    void drag_data() {
        QTest::addColumn<int>("interval");
        QTest::addColumn<QList<QPoint>>("path");  // press, then moves
        QTest::addColumn<QString>("title");
        QTest::addColumn<QList<QPoint>>("points");
        const QList<QPoint> twelve{{50, 50}, {51, 50}, {52, 50}, {53, 50}, {54, 50}, {55, 50}, {56, 50},
                                   {57, 50}, {58, 50}, {59, 50}, {60, 50}, {61, 50}, {62, 50}};
        // The press counts as the first call, so the 4th, 8th and 12th calls are the 3rd, 7th and
        // 11th moves, at x 53, 57 and 61. The 12th move is the 13th call: it places nothing, and
        // the title stays at the last point placed.
        QTest::newRow("interval 4: 3rd, 7th, 11th move") << 4 << twelve << "zeptra - 3 (61:50)"
                                                          << QList<QPoint>{{53, 50}, {57, 50}, {61, 50}};
        QTest::newRow("interval 4: press alone") << 4 << QList<QPoint>{{50, 50}} << "zeptra - (50:50)"
                                                 << QList<QPoint>{};
        // A press writes its position without a count, even when it also places a point. The count
        // appears once a move places one.
        QTest::newRow("interval 1: press places, press title") << 1 << QList<QPoint>{{50, 50}}
                                                               << "zeptra - (50:50)" << QList<QPoint>{{50, 50}};
        QTest::newRow("interval 1: every move") << 1 << QList<QPoint>{{50, 50}, {51, 52}, {53, 55}}
                                                << "zeptra - 3 (53:55)"
                                                << QList<QPoint>{{50, 50}, {51, 52}, {53, 55}};
        // The canvas holds the mouse during a drag, so moves outside still arrive and are recorded
        // unclipped. The dot for (-3, 5) covers columns -7 to -1 and is nowhere to be seen, yet
        // the point must be in the file.
        QTest::newRow("interval 1: out of the window, negative")
            << 1 << QList<QPoint>{{5, 5}, {-3, 5}, {-10, -20}, {400, 310}} << "zeptra - 4 (400:310)"
            << QList<QPoint>{{5, 5}, {-3, 5}, {-10, -20}, {400, 310}};
        // Interval 0 must neither place a point nor fail on a division or remainder by zero.
        QTest::newRow("interval 0: never") << 0 << twelve << "zeptra - (50:50)" << QList<QPoint>{};
    }
    void drag() {
        QFETCH(int, interval);
        QFETCH(QList<QPoint>, path);
        QFETCH(QString, title);
        QFETCH(QList<QPoint>, points);
        Recorder.DragInterval = interval;
        // Taken before the first press, so that the only differences allowed later are the dots
        // stamped below.
        QImage expected = Shown(w);
        Press(path[0]);
        for (int i = 1; i < path.size(); ++i) Move(path[i]);
        Release(path.back());
        QCOMPARE(w->windowTitle(), title);
        for (const QPoint& p : points) StampExpected(expected, p);
        QCOMPARE(FirstDifference(Shown(w), expected), QString());
        // The picture cannot show the order of points or those outside the canvas; the saved file
        // checks both.
        QCOMPARE(uitest::ReadFile(SaveAll()), PointFileBytes(points));
    }

    void otherButtons_data() {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<bool>("duringLeftDrag");
        QTest::addColumn<QString>("title");
        QTest::newRow("right alone") << Qt::RightButton << false << "zeptra";
        QTest::newRow("middle alone") << Qt::MiddleButton << false << "zeptra";
        // Interval 4: the press and two moves count 3, so the next move is
        // the 4th call unless the other button reset the counter.
        QTest::newRow("right during a drag") << Qt::RightButton << true << "zeptra - 1 (13:10)";
        QTest::newRow("middle during a drag") << Qt::MiddleButton << true << "zeptra - 1 (13:10)";
    }
    void otherButtons() {
        QFETCH(Qt::MouseButton, button);
        QFETCH(bool, duringLeftDrag);
        QFETCH(QString, title);
        const QImage empty = Shown(w);
        if (duringLeftDrag) {
            Press({10, 10});
            Move({11, 10});
            Move({12, 10});
        }
        // If this press counted, it would be the 4th call and the point would not come from the
        // move to (13, 10).
        Press({20, 20}, button);
        if (duringLeftDrag) {
            Move({13, 10});
            Release({13, 10});
        } else {
            // One press and four moves make five calls, enough to place a point at interval 4 if
            // another button counted at all.
            Move({21, 20});
            Move({22, 20});
            Move({23, 20});
            Move({24, 20});
        }
        Release({24, 20}, button);
        QCOMPARE(w->windowTitle(), title);
        // During a left drag a dot is expected, so the picture is compared with the empty one only
        // when the other button was used alone.
        if (!duringLeftDrag) QCOMPARE(FirstDifference(Shown(w), empty), QString());
    }

    void errorBoxEndsTheCapture() {
        Recorder.DragInterval = 1;
        Press({50, 50});
        {
            ModalWatcher boxes(w);
            // The call returns only after the box has closed, so the moves below run with no box
            // open but with the left button still down.
            ShowErrorBox(QStringLiteral("during a drag"));
            QCOMPARE(boxes.seen.size(), size_t(1));
        }
        // The button is still down, but the canvas no longer holds the
        // pointer: moves outside it are lost, moves over it still count.
        Move({-10, -10});
        Move({60, 60});
        Release({60, 60});
        // Had the canvas kept the mouse, the move to (-10, -10) would have been the second point
        // and this title would count 3.
        QCOMPARE(w->windowTitle(), QStringLiteral("zeptra - 2 (60:60)"));
        QCOMPARE(uitest::ReadFile(SaveAll()), PointFileBytes({{50, 50}, {60, 60}}));
    }

    void doubleClickIsTwoPresses() {
        Recorder.DragInterval = 1;
        // Through the window, as the platform delivers it: press, release,
        // press, which Qt turns into a double-click.
        QTest::mouseDClick(w->windowHandle(), Qt::LeftButton, {}, w->Image1->mapTo(w, QPoint(40, 40)));
        // Both presses place a point at the same position, and repeated points are kept. The title
        // is that of a press, without a count.
        QCOMPARE(w->windowTitle(), QStringLiteral("zeptra - (40:40)"));
        QCOMPARE(uitest::ReadFile(SaveAll()), PointFileBytes({{40, 40}, {40, 40}}));
    }

    // --- canvas and dot pixels -----------------------------------------

    void emptyCanvas_data() {
        QTest::addColumn<int>("cw");
        QTest::addColumn<int>("ch");
        QTest::addColumn<int>("border");
        QTest::addColumn<QList<QPoint>>("grey");  // spot checks of the frame
        QTest::addColumn<qint64>("budget");       // bitmap bytes allowed; 0: the machine's own
        // The spot checks follow from the sizes: 29 is 30 - 1, 349 is 30 + 320 - 1 and 269 is 30 +
        // 240 - 1. They are written out as numbers so that a mistake in ExpectedEmptyCanvas cannot
        // hide the same mistake in the program.
        QTest::newRow("first run 320x240, border 30")
            << 320 << 240 << 30 << QList<QPoint>{{29, 29}, {349, 29}, {29, 269}, {349, 269}, {200, 29}, {29, 150}}
            << qint64(0);
        QTest::newRow("border 0: right and bottom lines only")
            << 100 << 50 << 0 << QList<QPoint>{{99, 0}, {99, 49}, {0, 49}, {50, 49}} << qint64(0);
        // The total width is 32707 + 60 = 32767, the largest accepted. The row with 32708 in
        // canvasThatCannotBeCreated_data is one pixel more and must fail.
        QTest::newRow("widest a window can be")
            << 32707 << 10 << 30 << QList<QPoint>{{32736, 29}, {32736, 39}, {29, 39}} << qint64(0);
        QTest::newRow("border 1: frame on the edge")
            << 20 << 10 << 1 << QList<QPoint>{{0, 0}, {20, 0}, {0, 10}, {20, 10}} << qint64(0);
        // The picture is 3x3 and the frame fills its upper-left 2x2 pixels, so the single canvas
        // pixel at (1, 1) is grey too.
        QTest::newRow("tiny 1x1, border 1") << 1 << 1 << 1 << QList<QPoint>{{0, 0}, {1, 1}} << qint64(0);
        // With the border the picture is 160x110 pixels of 4 bytes, 70400 bytes in all. A need
        // equal to the budget must still be allowed.
        QTest::newRow("exactly the memory budget")
            << 100 << 50 << 30 << QList<QPoint>{{29, 29}, {129, 79}} << qint64(160 * 110 * 4);
    }
    void emptyCanvas() {
        QFETCH(int, cw);
        QFETCH(int, ch);
        QFETCH(int, border);
        QFETCH(QList<QPoint>, grey);
        QFETCH(qint64, budget);
        // The budget and the recorder's sizes must be in place before the action is triggered,
        // since that is when the new canvas is created from them.
        w->Image1->SetImageByteBudget(budget);
        Recorder.CanvasWidth = cw;
        Recorder.CanvasHeight = ch;
        Recorder.Border = border;
        w->Start1->trigger();
        const QImage shown = Shown(w);
        QCOMPARE(FirstDifference(shown, ExpectedEmptyCanvas(cw, ch, border)), QString());
        for (const QPoint& p : grey) QCOMPARE(shown.pixel(p), qRgb(0x80, 0x80, 0x80));
        // The window follows the canvas: its width is the picture's and its height adds the menu
        // bar.
        QCOMPARE(w->size(), QSize(2 * border + cw, w->menuBar()->height() + 2 * border + ch));
        QCOMPARE(w->centralWidget()->size(), QSize(2 * border + cw, 2 * border + ch));
    }

    void dots_data() {
        QTest::addColumn<QList<QPoint>>("presses");
        QTest::addColumn<QPoint>("brightest");  // where 0xF2 must show, or (-1,-1)
        QTest::newRow("middle of the canvas") << QList<QPoint>{{100, 100}} << QPoint(99, 99);
        // The dot would start at (-3, -3), so only its columns and rows 3 to 6 are visible, and
        // its centre falls on the corner pixel.
        QTest::newRow("corner (1,1): lower-right 4x4 only") << QList<QPoint>{{1, 1}} << QPoint(0, 0);
        // The point is the last pixel of the 380x300 picture. The dot covers 375 to 381 across, of
        // which 375 to 379 remain.
        QTest::newRow("bottom-right corner clipped") << QList<QPoint>{{379, 299}} << QPoint(378, 298);
        QTest::newRow("over the frame") << QList<QPoint>{{30, 30}} << QPoint(29, 29);
        // The dots cover columns 96 to 102 and 99 to 105. The later one puts its dim left edge,
        // 0x74, over the bright centre of the first at (99, 99), while its own centre at (102, 99)
        // stays bright.
        QTest::newRow("three apart: later dot on top") << QList<QPoint>{{100, 100}, {103, 100}} << QPoint(102, 99);
    }
    void dots() {
        QFETCH(QList<QPoint>, presses);
        QFETCH(QPoint, brightest);
        Recorder.DragInterval = 1;
        QImage expected = ExpectedEmptyCanvas(320, 240, 30);
        for (const QPoint& p : presses) {
            Press(p);
            Release(p);
            // Stamped in the order of the presses, because the later dot must win where two
            // overlap.
            StampExpected(expected, p);
        }
        const QImage shown = Shown(w);
        QCOMPARE(FirstDifference(shown, expected), QString());
        QCOMPARE(shown.pixel(brightest), qRgb(0xF2, 0xF2, 0xF2));
    }

    void resetKeepsCornerAndTitle() {
        Recorder.DragInterval = 1;
        // The dot covers 26 to 32 on both axes and so hides the frame's corner at (29, 29), which
        // the reset has to draw again.
        Press({30, 30});
        Release({30, 30});
        // Moves the window away from the centre, so that a reset that centred it again would be
        // noticed.
        w->move(40, 50);
        QCOMPARE(w->windowTitle(), QStringLiteral("zeptra - (30:30)"));
        const QPoint corner = w->frameGeometry().topLeft();
        const QSize before = w->size();
        Recorder.CanvasWidth = 300;
        Recorder.CanvasHeight = 250;
        QTest::keyClick(w, Qt::Key_F1);
        QCOMPARE(w->frameGeometry().topLeft(), corner);
        // The canvas goes from 320x240 to 300x250, so the window becomes 20 narrower and 10
        // taller.
        QCOMPARE(w->size(), before + QSize(-20, 10));
        QCOMPARE(w->windowTitle(), QStringLiteral("zeptra - (30:30)"));
        // The frame the dot covered is back, and the recording is empty.
        QCOMPARE(FirstDifference(Shown(w), ExpectedEmptyCanvas(300, 250, 30)), QString());
        QCOMPARE(uitest::ReadFile(SaveAll()), PointFileBytes({}));
    }

    void canvasThatCannotBeCreated_data() {
        QTest::addColumn<int>("cw");
        QTest::addColumn<int>("ch");
        QTest::addColumn<int>("border");
        // A total size of 0 or below is refused before the old canvas is
        // touched; a size the system cannot allocate loses the old picture,
        // and every later stamp fails the same way.
        QTest::addColumn<bool>("oldCanvasKept");
        QTest::addColumn<qint64>("budget");  // bitmap bytes allowed; 0: the machine's own
        // The border counts towards the total: -60 + 2 * 30 is exactly 0. The next row comes to
        // -100 + 60 = -40.
        QTest::newRow("width 0") << -60 << 240 << 30 << true << qint64(0);
        QTest::newRow("height below 0") << 320 << -100 << 30 << true << qint64(0);
        QTest::newRow("too large to allocate") << 200000 << 200000 << 30 << false << qint64(0);
        // 32708 + 60 = 32768 is one pixel wider than the widest window allowed.
        QTest::newRow("wider than a window can be") << 32708 << 240 << 30 << false << qint64(0);
        // Qt leaves a widget's size as it was when both sides reach its
        // limit; the decision must not rest on it.
        QTest::newRow("both sides far beyond the widget limit") << 2000000000 << 2000000000 << 30 << false << qint64(0);
        // 16777155 + 60 = 16777215, which is Qt's QWIDGETSIZE_MAX.
        QTest::newRow("both sides exactly at the widget limit") << 16777155 << 16777155 << 30 << false << qint64(0);
        // 1060 x 1060 pixels of 4 bytes, one byte more than allowed; the
        // first-run canvas afterwards fits.
        QTest::newRow("over the memory budget") << 1000 << 1000 << 30 << false << qint64(1060 * 1060 * 4 - 1);
    }
    void canvasThatCannotBeCreated() {
        QFETCH(int, cw);
        QFETCH(int, ch);
        QFETCH(int, border);
        QFETCH(bool, oldCanvasKept);
        QFETCH(qint64, budget);
        w->Image1->SetImageByteBudget(budget);
        Recorder.DragInterval = 1;
        // This point is recorded before the failure, so that the file at the end can show that the
        // failed reset did not clear the recording.
        Press({50, 50});
        Release({50, 50});
        const QSize before = w->size();
        const QImage canvasBefore = Shown(w);
        Recorder.CanvasWidth = cw;
        Recorder.CanvasHeight = ch;
        Recorder.Border = border;
        ModalWatcher boxes(w);
        QTest::keyClick(w, Qt::Key_F1);
        QCOMPARE(boxes.seen.size(), size_t(1));
        QCOMPARE(boxes.seen[0].text, QStringLiteral("システム リソースが足りません."));
        // Client size and recording stay.
        QCOMPARE(w->size(), before);
        Press({60, 60});
        Release({60, 60});
        if (oldCanvasKept) {
            // The old canvas goes on taking points.
            QCOMPARE(w->windowTitle(), QStringLiteral("zeptra - (60:60)"));
            QImage expected = canvasBefore;
            StampExpected(expected, {60, 60});
            QCOMPARE(FirstDifference(Shown(w), expected), QString());
            QCOMPARE(boxes.seen.size(), size_t(1));
        } else {
            // A press stores nothing now.
            QTRY_COMPARE(boxes.seen.size(), size_t(2));
            // The refused press leaves the title alone as well, so it still names the press made
            // before the failure.
            QCOMPARE(w->windowTitle(), QStringLiteral("zeptra - (50:50)"));
        }
        // The boxes took the activation away, and the F1 below works only in an active window.
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        if (oldCanvasKept)
            QCOMPARE(uitest::ReadFile(SaveAll()), PointFileBytes({{50, 50}, {60, 60}}));
        else
            QCOMPARE(uitest::ReadFile(SaveAll()), PointFileBytes({{50, 50}}));
        // The count is 1 or 2 at this point, depending on the branch taken above. What matters is
        // that the working reset adds none.
        const size_t boxesSoFar = boxes.seen.size();
        // A size that works brings the canvas back.
        Recorder.CanvasWidth = 320;
        Recorder.CanvasHeight = 240;
        Recorder.Border = 30;
        // The budget still applies. In the memory row it allows 4494399 bytes, and this canvas
        // takes 380 * 300 * 4 = 456000.
        QTest::keyClick(w, Qt::Key_F1);
        QCOMPARE(FirstDifference(Shown(w), ExpectedEmptyCanvas(320, 240, 30)), QString());
        QCOMPARE(boxes.seen.size(), boxesSoFar);
    }

    // --- shortcuts and modes -------------------------------------------

    void shortcuts_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<int>("modeBefore");
        QTest::addColumn<bool>("clears");
        QTest::addColumn<bool>("saves");
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<int>("modeAfter");
        const Qt::KeyboardModifiers none;
        const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
        const Qt::KeyboardModifiers keypad = Qt::ControlModifier | Qt::KeypadModifier;
        QTest::newRow("F1 resets, no help") << int(Qt::Key_F1) << none << 0 << true << false << "" << 0;
        QTest::newRow("Shift+F1 nothing") << int(Qt::Key_F1) << Qt::KeyboardModifiers(Qt::ShiftModifier) << 0 << false << false << "" << 0;
        QTest::newRow("Ctrl+F1 nothing") << int(Qt::Key_F1) << ctrl << 0 << false << false << "" << 0;
        QTest::newRow("F2 saves") << int(Qt::Key_F2) << none << 0 << false << true << "" << 0;
        QTest::newRow("F3 Option") << int(Qt::Key_F3) << none << 0 << false << false << "zeptra::ui::TFrmOpt" << 0;
        QTest::newRow("F4 Canvas Size") << int(Qt::Key_F4) << none << 0 << false << false << "zeptra::ui::TFrmSize" << 0;
        // Starts in mode 2, because from the default mode 0 a shortcut that did nothing would look
        // the same as one that worked. The keypad row for 1 does so for the same reason: there the
        // mode must not change.
        QTest::newRow("Ctrl+1 Mouse") << int(Qt::Key_1) << ctrl << 2 << false << false << "" << 0;
        QTest::newRow("Ctrl+2 Key(inertia)") << int(Qt::Key_2) << ctrl << 0 << false << false << "" << 1;
        QTest::newRow("Ctrl+3 Key(fixed)") << int(Qt::Key_3) << ctrl << 0 << false << false << "" << 2;
        QTest::newRow("Ctrl+keypad 1 nothing") << int(Qt::Key_1) << keypad << 2 << false << false << "" << 2;
        QTest::newRow("Ctrl+keypad 2 nothing") << int(Qt::Key_2) << keypad << 0 << false << false << "" << 0;
        QTest::newRow("Ctrl+keypad 3 nothing") << int(Qt::Key_3) << keypad << 0 << false << false << "" << 0;
        QTest::newRow("Ctrl+Shift+2 nothing") << int(Qt::Key_2) << (ctrl | Qt::ShiftModifier) << 0 << false << false << "" << 0;
        QTest::newRow("plain 2 nothing") << int(Qt::Key_2) << none << 0 << false << false << "" << 0;
    }
    void shortcuts() {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(int, modeBefore);
        QFETCH(bool, clears);
        QFETCH(bool, saves);
        QFETCH(QString, dialog);
        QFETCH(int, modeAfter);
        // The mode is set before the dot is made and the picture taken, so that afterwards only
        // the key under test can change anything.
        w->Mode1->actions()[modeBefore]->trigger();
        Recorder.DragInterval = 1;
        Press({100, 100});
        Release({100, 100});
        const QImage withDot = Shown(w);
        int saveDialogs = 0;
        w->SaveDialog1 = [&](QWidget*, const QString&) {
            ++saveDialogs;
            // An empty path counts as a cancelled dialog: the call is counted, but no file is
            // written.
            return QString();
        };
        // The Option and Canvas Size dialogs run modally inside keyClick, which returns only after
        // they close. The watcher must be in place by then.
        ModalWatcher modals(w);
        QTest::keyClick(w, Qt::Key(key), modifiers);
        QCOMPARE(FirstDifference(Shown(w), clears ? ExpectedEmptyCanvas(320, 240, 30) : withDot), QString());
        QCOMPARE(saveDialogs, saves ? 1 : 0);
        QCOMPARE(modals.seen.size(), dialog.isEmpty() ? size_t(0) : size_t(1));
        if (!dialog.isEmpty()) QCOMPARE(modals.seen[0].className, dialog);
        QCOMPARE(int(Recorder.InputMode), modeAfter);
        // The recorder's mode and the check mark in the menu are separate state and must agree,
        // also after a key that does nothing.
        QVERIFY(w->Mode1->actions()[modeAfter]->isChecked());
    }

    void resetDuringDrag() {
        Recorder.DragInterval = 1;
        Press({100, 100});
        Move({110, 100});
        // The reset comes while the button is down. It empties the recording but does not end the
        // drag, so the next move places point 1 of the new recording.
        QTest::keyClick(w, Qt::Key_F1);
        Move({120, 100});
        Release({120, 100});
        QImage expected = ExpectedEmptyCanvas(320, 240, 30);
        StampExpected(expected, {120, 100});
        QCOMPARE(FirstDifference(Shown(w), expected), QString());
        QCOMPARE(w->windowTitle(), QStringLiteral("zeptra - 1 (120:100)"));
    }

    void shortcutsBlockedByMessageBox() {
        Recorder.DragInterval = 1;
        Press({100, 100});
        Release({100, 100});
        const QImage withDot = Shown(w);
        ModalWatcher boxes(w);
        // Input sent to the main window's native window, as the platform
        // would, while the box is open.
        boxes.whileOpen = [this](QWidget*) {
            // Qt holds back input for a window blocked by a modal one when it arrives through the
            // native window. Events sent straight to the widget would pass by that check and prove
            // nothing.
            QWindow* native = w->windowHandle();
            QTest::keyClick(native, Qt::Key_F1);
            QTest::keyClick(native, Qt::Key_3, Qt::ControlModifier);
            QTest::mouseClick(native, Qt::LeftButton, {}, w->Image1->mapTo(w, QPoint(200, 200)));
        };
        ShowErrorBox(QStringLiteral("busy"));
        QCOMPARE(boxes.seen.size(), size_t(1));
        // Each input would leave its own trace if it got through: F1 would clear the dot, Ctrl+3
        // would set mode 2, and the click would change the title to (200:200).
        QCOMPARE(FirstDifference(Shown(w), withDot), QString());
        QCOMPARE(int(Recorder.InputMode), 0);
        QCOMPARE(w->windowTitle(), QStringLiteral("zeptra - (100:100)"));
    }

    void modeRadioGroup_data() {
        QTest::addColumn<QList<int>>("chosen");
        QTest::newRow("start: Mouse") << QList<int>{};
        QTest::newRow("Key(fixed) then Mouse") << QList<int>{2, 0};
        QTest::newRow("Key(inertia)") << QList<int>{1};
        // Choosing the checked item again must not uncheck it, or no mode would be marked.
        QTest::newRow("Key(fixed) twice") << QList<int>{2, 2};
        QTest::newRow("Mouse again") << QList<int>{0};
    }
    void modeRadioGroup() {
        QFETCH(QList<int>, chosen);
        // The order matters: an action's position in this list is also the InputMode value it
        // stands for.
        const QList<QAction*> items{w->Mouse1, w->Key1, w->KeyFixed};
        for (int tag : chosen) items[tag]->trigger();
        const int last = chosen.isEmpty() ? 0 : chosen.back();
        for (int tag = 0; tag < 3; ++tag) QCOMPARE(items[tag]->isChecked(), tag == last);
        QCOMPARE(int(Recorder.InputMode), last);
    }

    // --- ticks with held keys ------------------------------------------

    void ticks_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<int>("heldTicks");
        QTest::addColumn<int>("releasedTicks");
        QTest::addColumn<bool>("autoRepeat");
        QTest::addColumn<QList<QPoint>>("points");
        const QList<int> right{Qt::Key_Right};
        // The speed grows by 1 a tick while the key is held: steps of 1, 2 and 3 lead from 0 to x
        // = 1, 3 and 6.
        QTest::newRow("inertia: right from rest") << 1 << right << 3 << 0 << false
                                                  << QList<QPoint>{{1, 0}, {3, 0}, {6, 0}};
        // After release the speed drops by 1 a tick. It was 2 at x = 3, so the next step is 1, to
        // x = 4, and then the cursor rests. A resting cursor records nothing, hence one point from
        // three released ticks.
        QTest::newRow("inertia: released, coasts") << 1 << right << 2 << 3 << false
                                                   << QList<QPoint>{{1, 0}, {3, 0}, {4, 0}};
        QTest::newRow("inertia: up and down cancel") << 1 << QList<int>{Qt::Key_Up, Qt::Key_Down} << 3 << 0 << false
                                                     << QList<QPoint>{};
        // In fixed mode each tick moves 8 pixels at once, with no build-up of speed.
        QTest::newRow("fixed: down") << 2 << QList<int>{Qt::Key_Down} << 2 << 0 << false
                                     << QList<QPoint>{{0, 8}, {0, 16}};
        // Each axis moves its full 8 pixels; the diagonal is not shortened. The cursor starts at
        // (0, 0), so the point lies outside the canvas: its dot is clipped away, but the file must
        // hold it.
        QTest::newRow("fixed: up and left diagonally") << 2 << QList<int>{Qt::Key_Up, Qt::Key_Left} << 1 << 0 << false
                                                       << QList<QPoint>{{-8, -8}};
        QTest::newRow("fixed: left and right cancel") << 2 << QList<int>{Qt::Key_Left, Qt::Key_Right} << 2 << 0 << false
                                                      << QList<QPoint>{};
        QTest::newRow("fixed: auto-repeat keeps it held") << 2 << right << 3 << 0 << true
                                                          << QList<QPoint>{{8, 0}, {16, 0}, {24, 0}};
        // Unlike inertia mode there is no coasting: the two ticks after the release add no point.
        QTest::newRow("fixed: released stops") << 2 << right << 1 << 2 << false << QList<QPoint>{{8, 0}};
        QTest::newRow("mouse: keys do nothing") << 0 << right << 3 << 0 << false << QList<QPoint>{};
    }
    void ticks() {
        QFETCH(int, mode);
        QFETCH(QList<int>, keys);
        QFETCH(int, heldTicks);
        QFETCH(int, releasedTicks);
        QFETCH(bool, autoRepeat);
        QFETCH(QList<QPoint>, points);
        w->Mode1->actions()[mode]->trigger();
        for (int key : keys) QTest::keyPress(w, Qt::Key(key));
        // Plain X auto-repeat sends a release and a press, both marked; a
        // tick may fall between the two.
        auto sendRepeat = [&](QEvent::Type type) {
            for (int key : keys) {
                // The last argument marks the event as auto-repeat. That mark is what tells this
                // release from a real one.
                QKeyEvent event(type, key, Qt::NoModifier, QString(), true);
                QApplication::sendEvent(w, &event);
            }
        };
        for (int i = 0; i < heldTicks; ++i) {
            // The tick runs between the repeated release and press. If the marked release counted
            // as letting go, that tick would place no point and the row would end with one point
            // instead of three. No repeat comes before the first tick, right after the real press.
            if (autoRepeat && i > 0) sendRepeat(QEvent::KeyRelease);
            // Called directly because Start() stopped the timer, which makes the number of ticks
            // exact.
            w->Timer1Timer();
            if (autoRepeat && i > 0) sendRepeat(QEvent::KeyPress);
        }
        for (int key : keys) QTest::keyRelease(w, Qt::Key(key));
        for (int i = 0; i < releasedTicks; ++i) w->Timer1Timer();
        QImage expected = ExpectedEmptyCanvas(320, 240, 30);
        for (const QPoint& p : points) StampExpected(expected, p);
        QCOMPARE(FirstDifference(Shown(w), expected), QString());
        // A point placed by a tick shows its number and position, as a move in a drag does. If no
        // point was placed, the title is still the bare name.
        const QString title = points.isEmpty()
                                  ? QStringLiteral("zeptra")
                                  : QStringLiteral("zeptra - %1 (%2:%3)")
                                        .arg(points.size()).arg(points.back().x()).arg(points.back().y());
        QCOMPARE(w->windowTitle(), title);
        QCOMPARE(uitest::ReadFile(SaveAll()), PointFileBytes(points));
    }

    void keysReleasedWhenFocusLeaves() {
        w->KeyFixed->trigger();
        QTest::keyPress(w, Qt::Key_Right);
        w->Timer1Timer();
        // Another program takes the focus, as the platform reports it.
        emit qApp->applicationStateChanged(Qt::ApplicationInactive);
        w->Timer1Timer();
        w->Timer1Timer();
        // The key was never released by an event. If it still counted as held, the two later ticks
        // would have led to 3 points and x = 24.
        QCOMPARE(w->windowTitle(), QStringLiteral("zeptra - 1 (8:0)"));
    }

    void keysHeldInADialogSteer() {
        w->KeyFixed->trigger();
        // Triggering the dialog blocks until it closes, so the test cannot call ticks by hand. The
        // real timer runs inside the dialog's own loop.
        w->Timer1->start();
        ModalWatcher dialogs(w);
        QWidget* dialog = nullptr;
        dialogs.onAppear = [&](QWidget* modal) {
            dialog = modal;
            // The key goes to the dialog and not to the main window, yet it has to steer the
            // cursor.
            QTest::keyPress(modal, Qt::Key_Down);
        };
        // The dialog stays open until ticks have placed points behind it.
        dialogs.ready = [] { return Recorder.PointStore.Count() >= 2; };
        dialogs.whileOpen = [](QWidget* modal) { QTest::keyRelease(modal, Qt::Key_Down); };
        w->Option1->trigger();
        w->Timer1->stop();
        QVERIFY(dialog);
        QCOMPARE(dialogs.seen.size(), size_t(1));
        // The real timer decides how many points there are, so only the second is checked. Two
        // steps of 8 down give (0, 16).
        QCOMPARE(Recorder.PointStore.Xs()[1], qint16(0));
        QCOMPARE(Recorder.PointStore.Ys()[1], qint16(16));
    }

    // --- closing -------------------------------------------------------

    void escapeClosesInKeyModes_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("ends");
        QTest::newRow("Key(inertia)") << 1 << true;
        QTest::newRow("Key(fixed)") << 2 << true;
        QTest::newRow("Mouse: Escape not read") << 0 << false;
    }
    void escapeClosesInKeyModes() {
        QFETCH(int, mode);
        QFETCH(bool, ends);
        w->Mode1->actions()[mode]->trigger();
        // A value other than the default 8, so that the settings file shows that the current state
        // was written.
        Recorder.MaxSpeed = 5;
        QTest::keyPress(w, Qt::Key_Escape);
        // Escape does nothing when it is pressed; the close happens at the next tick that finds it
        // held, so a tick is made inside the loop.
        QCOMPARE(EndsTheProgram([this] { w->Timer1Timer(); }), ends);
        QTest::keyRelease(w, Qt::Key_Escape);
        // In mouse mode the program must not end, and no settings file may appear either.
        QCOMPARE(uitest::ReadFile(uitest::SettingsFilePath()),
                 ends ? uitest::SettingsBytes(320, 240, 30, 4, 5) : QByteArray("<missing>"));
    }

    void escapeInADialogCloses() {
        w->Key1->trigger();
        // Changed from 4 so that it can be recognised in the settings file at the end.
        Recorder.DragInterval = 9;
        w->Timer1->start();
        ModalWatcher dialogs(w);
        dialogs.onAppear = [](QWidget* dialog) { QTest::keyPress(dialog, Qt::Key_Escape); };
        dialogs.ready = [] { return false; };  // the close path must end it
        // The trigger sits in the dialog's modal loop until a timer tick finds Escape held. That
        // tick must end the dialog's loop together with the two loops of RunProgramLoop.
        QVERIFY(EndsTheProgram([this] { w->Option1->trigger(); }));
        w->Timer1->stop();
        QTest::keyRelease(w, Qt::Key_Escape);
        QVERIFY(!FrmOpt->isVisible());
        // The program would end here. The test goes on, but Qt still lists
        // a dialog whose modal loop ended through exit() among its modal
        // windows: one more modal showing clears that.
        FrmOpt->setWindowModality(Qt::ApplicationModal);
        FrmOpt->show();
        FrmOpt->hide();
        // Puts the modality back to what it was before the extra showing.
        FrmOpt->setWindowModality(Qt::NonModal);
        QVERIFY(QApplication::activeModalWidget() == nullptr);
        QCOMPARE(uitest::ReadFile(uitest::SettingsFilePath()), uitest::SettingsBytes(320, 240, 30, 9, 8));
    }

    void closePath_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("Exit") << "exit";
        QTest::newRow("window close") << "close";
        QTest::newRow("Escape at a tick") << "escape";
    }
    void closePath() {
        QFETCH(QString, how);
        auto closeIt = [this, how] {
            if (how == "exit") w->Exit1->trigger();
            if (how == "close") w->close();
            if (how == "escape") {
                w->Key1->trigger();
                QTest::keyPress(w, Qt::Key_Escape);
                // Only starts the timer. The close comes at a later tick, after closeIt() has
                // returned, so this test needs a loop that goes on running and cannot use
                // EndsTheProgram for its first part.
                w->Timer1->start();
            }
        };
        // A folder where the settings file belongs: it cannot be written.
        QVERIFY(QDir().mkpath(uitest::SettingsFilePath()));
        ModalWatcher boxes(w);
        QTimer poll;
        const int code = RunProgramLoop([&](QEventLoop& inner) {
            closeIt();
            // The program goes on; end the loop once the error was shown.
            QObject::connect(&poll, &QTimer::timeout, &inner, [&] {
                // Waits until a box has been seen and closed again, so that the loop does not end
                // beneath an open box. If the close path had ended the program after all,
                // isRunning() would be false and the code would stay 0.
                if (!boxes.seen.empty() && !QApplication::activeModalWidget() && inner.isRunning())
                    inner.exit(1);
            });
            poll.start(5);
        });
        // 1 can come only from the poll above, so it shows that the failed write stopped the
        // program from ending.
        QCOMPARE(code, 1);
        w->Timer1->stop();
        QTest::keyRelease(w, Qt::Key_Escape);
        QCOMPARE(boxes.seen[0].text,
                 QStringLiteral("ファイル %1 を作成できません.").arg(uitest::SettingsFilePath()));
        QCOMPARE(boxes.seen[0].title, QStringLiteral("test_main_window"));
        QVERIFY(w->isVisible());
        // Once the file can be written, the next close ends the program.
        uitest::RemoveSettingsFile();
        QVERIFY(EndsTheProgram([this] { w->Exit1->trigger(); }));
        QCOMPARE(uitest::ReadFile(uitest::SettingsFilePath()), uitest::SettingsBytes(320, 240, 30, 4, 8));
    }

    // --- save ----------------------------------------------------------

    void saveCommand() {
        Recorder.DragInterval = 1;
        Press({30, 31});
        Release({30, 31});
        QStringList offered;
        QString answer = scratch.filePath(QStringLiteral("first.zep"));
        // Notes which path the program offers as a start and returns whatever answer holds at that
        // moment, so one function serves a save, a cancel and a failure.
        w->SaveDialog1 = [&](QWidget*, const QString& initial) {
            offered << initial;
            return answer;
        };
        w->Save->trigger();
        answer.clear();  // cancelled: nothing written, nothing remembered
        w->Save->trigger();
        answer = scratch.filePath(QStringLiteral("second.zep"));
        w->Save->trigger();
        // The first offer is empty. The cancelled second call does not disturb the remembered
        // path, so the third is offered first.zep again.
        QCOMPARE(offered, (QStringList{QString(), scratch.filePath("first.zep"), scratch.filePath("first.zep")}));
        QCOMPARE(uitest::ReadFile(scratch.filePath("first.zep")), PointFileBytes({{30, 31}}));
        QCOMPARE(uitest::ReadFile(scratch.filePath("second.zep")), PointFileBytes({{30, 31}}));

        // A failure shows the error and keeps the earlier file whole.
        QVERIFY(QDir().mkpath(scratch.filePath("blocked.zep")));
        answer = scratch.filePath(QStringLiteral("blocked.zep"));
        ModalWatcher boxes(w);
        w->Save->trigger();
        QCOMPARE(boxes.seen.size(), size_t(1));
        QCOMPARE(boxes.seen[0].text, QStringLiteral("ファイル %1 を作成できません.").arg(answer));
        QCOMPARE(uitest::ReadFile(scratch.filePath("second.zep")), PointFileBytes({{30, 31}}));
    }

    void realSaveDialog() {
        Recorder.DragInterval = 1;
        Press({31, 32});
        Release({31, 32});
        // Typed without an extension; the dialog's default suffix has to add ".zep".
        const QString target = scratch.filePath(QStringLiteral("typed"));
        // If the old file were not cut off, its remaining x bytes would show up in the comparison
        // below.
        uitest::WriteFile(target + ".zep", QByteArray(100, 'x'));  // longer file: replaced, no question
        ModalWatcher dialogs(w);
        QStringList filters, preset;
        dialogs.whileOpen = [&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            QVERIFY(dialog);
            filters = dialog->nameFilters();
            QCOMPARE(dialog->defaultSuffix(), QStringLiteral("zep"));
            QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
            QVERIFY(dialog->testOption(QFileDialog::DontConfirmOverwrite));
            QCOMPARE(dialog->windowModality(), Qt::ApplicationModal);
            preset = dialog->selectedFiles();
            dialog->selectFile(target);
            // QFileDialog makes accept() protected while it is public in QDialog. Through the base
            // class the call is allowed, and as a virtual call it still runs the file dialog's own
            // version.
            static_cast<QDialog*>(dialog)->accept();
        };
        QTest::keyClick(w, Qt::Key_F2);
        QCOMPARE(filters, QStringList{QStringLiteral("*.zep")});
        QCOMPARE(uitest::ReadFile(target + ".zep"), PointFileBytes({{31, 32}}));
        QCOMPARE(dialogs.seen.size(), size_t(1));  // no overwrite question
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        // Opens the dialog a second time, which fills preset again: it now shows the path
        // remembered from the first save, suffix included.
        QTest::keyClick(w, Qt::Key_F2);
        QCOMPARE(preset, QStringList{target + ".zep"});
    }

    // --- error boxes and start-up --------------------------------------

    void errorBox_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        // The rows pin down one rule: a full stop is added if the last character sorts after "."
        // in character order. Letters, digits, "/", ">" and Japanese do; ")", "!", "-", a blank, a
        // line break and "." itself do not, and an empty text stays empty.
        QTest::newRow("letter") << "abc" << "abc.";
        QTest::newRow("digit") << "x1" << "x1.";
        QTest::newRow("slash sorts after .") << "a/" << "a/.";
        QTest::newRow("Japanese") << "エラー" << "エラー.";
        QTest::newRow("full stop") << "done." << "done.";
        QTest::newRow("parenthesis") << "(x)" << "(x)";
        QTest::newRow("exclamation") << "stop!" << "stop!";
        QTest::newRow("hyphen") << "a-" << "a-";
        QTest::newRow("blank") << "a " << "a ";
        QTest::newRow("line break") << "a\n" << "a\n";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("markup shown as it is") << "<b>x</b>" << "<b>x</b>.";
    }
    void errorBox() {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        ModalWatcher boxes(w);
        ShowErrorBox(message);
        QCOMPARE(boxes.seen.size(), size_t(1));
        QCOMPARE(boxes.seen[0].text, shown);
        QCOMPARE(boxes.seen[0].textFormat, Qt::PlainText);
        QCOMPARE(boxes.seen[0].title, QStringLiteral("test_main_window"));
        QCOMPARE(boxes.seen[0].icon, QMessageBox::Critical);
        QCOMPARE(boxes.seen[0].buttons, QList<QMessageBox::StandardButton>{QMessageBox::Ok});
    }

    void applicationTitle_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("title");
        // The name is cut at its first dot, the first letter stays as it is and the rest becomes
        // lower case. So "Ab.Cd.EXE" gives "Ab", and "zeptra" keeps its small z.
        QTest::newRow("ABC.EXE") << "ABC.EXE" << "Abc";
        QTest::newRow("Ab.Cd.EXE") << "Ab.Cd.EXE" << "Ab";
        QTest::newRow("zeptra") << "zeptra" << "zeptra";
        QTest::newRow("ZEPTRA") << "ZEPTRA" << "Zeptra";
    }
    void applicationTitle() {
        QFETCH(QString, file);
        QFETCH(QString, title);
        QCOMPARE(ApplicationTitle(file), title);
    }

    void badSettingsFile_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QSize>("canvas");
        // Reading stops at the first bad value: the valid SCY=100 after it is not used, or the
        // height would be 160.
        QTest::newRow("not an integer") << QByteArray("SCX=abc\r\nSCY=100\r\n") << QSize(380, 300);
        // Values read before the failure are kept: the width is 100 + 60 = 160, while the height
        // stays at the first-run 240 + 60 = 300.
        QTest::newRow("SCY missing: SCX kept") << QByteArray("SCX=100\r\n") << QSize(160, 300);
        QTest::newRow("empty file") << QByteArray() << QSize(380, 300);
    }
    void badSettingsFile() {
        QFETCH(QByteArray, file);
        QFETCH(QSize, canvas);
        window.reset();
        uitest::WriteFile(uitest::SettingsFilePath(), file);
        // FrmZep is the window under construction while the box is open.
        ModalWatcher boxes([] { return static_cast<QWidget*>(FrmZep); });
        // The box opens while the window is being constructed, so it has been seen by the time
        // this returns. The window stays hidden, so that the next checks can tell construction
        // from showing.
        Start(false);
        QCOMPARE(boxes.seen.size(), size_t(1));
        QCOMPARE(boxes.seen[0].text, QStringLiteral("iniｴﾗｰ"));
        QCOMPARE(boxes.seen[0].title, QStringLiteral("ｴﾗｰ"));
        QCOMPARE(boxes.seen[0].icon, QMessageBox::Critical);
        QCOMPARE(boxes.seen[0].buttons, QList<QMessageBox::StandardButton>{QMessageBox::Ok});
        QVERIFY(!boxes.seen[0].mainWindowVisible);
        QVERIFY(!w->isVisible());
        QCOMPARE(w->Image1->size(), canvas);
        // Showing the window brings no second box.
        w->ShowCentred();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        // Gives a second box that might come late from the event loop time to appear.
        QTest::qWait(50);
        QCOMPARE(boxes.seen.size(), size_t(1));
    }

    void startUpFallback_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<qint64>("budget");  // bitmap bytes allowed; 0: the machine's own
        QTest::newRow("too large to allocate")
            << QByteArray("SCX=200000\r\nSCY=200000\r\nZEPBRD=30\r\nll=4\r\nsp=8\r\n") << qint64(0);
        QTest::newRow("wider than a window can be")
            << QByteArray("SCX=200000\r\nSCY=100\r\nZEPBRD=30\r\nll=4\r\nsp=8\r\n") << qint64(0);
        QTest::newRow("both sides far beyond the widget limit")
            << QByteArray("SCX=2000000000\r\nSCY=2000000000\r\nZEPBRD=30\r\nll=4\r\nsp=8\r\n") << qint64(0);
        QTest::newRow("both sides exactly at the widget limit")
            << QByteArray("SCX=16777155\r\nSCY=16777155\r\nZEPBRD=30\r\nll=4\r\nsp=8\r\n") << qint64(0);
        // -60 + 60 is a total width of 0; in the next row -61 + 60 is a height of -1. Both lie
        // just outside what is accepted.
        QTest::newRow("width 0") << QByteArray("SCX=-60\r\nSCY=240\r\nZEPBRD=30\r\nll=4\r\nsp=8\r\n") << qint64(0);
        QTest::newRow("height below 0") << QByteArray("SCX=320\r\nSCY=-61\r\nZEPBRD=30\r\nll=4\r\nsp=8\r\n") << qint64(0);
        // The border counts twice, so the totals are 320 - 1000 = -680 and 240 - 1000 = -760,
        // although the canvas sizes themselves are fine.
        QTest::newRow("border far below 0")
            << QByteArray("SCX=320\r\nSCY=240\r\nZEPBRD=-500\r\nll=4\r\nsp=8\r\n") << qint64(0);
        // 1060 x 1060 pixels would take 4.5 MB; the first-run canvas fits.
        QTest::newRow("over the memory budget")
            << QByteArray("SCX=1000\r\nSCY=1000\r\nZEPBRD=30\r\nll=4\r\nsp=8\r\n") << qint64(1000000);
    }
    void startUpFallback() {
        QFETCH(QByteArray, file);
        QFETCH(qint64, budget);
        window.reset();
        uitest::WriteFile(uitest::SettingsFilePath(), file);
        // The window is looked up through a function because w still holds the old, destroyed
        // window while Start() builds the new one.
        ModalWatcher boxes([] { return static_cast<QWidget*>(FrmZep); });
        Start(true, budget);
        QCOMPARE(boxes.seen.size(), size_t(1));
        QCOMPARE(boxes.seen[0].text, QStringLiteral("システム リソースが足りません."));
        QCOMPARE(boxes.seen[0].title, QStringLiteral("test_main_window"));
        QVERIFY(!boxes.seen[0].mainWindowVisible);
        QCOMPARE(FirstDifference(Shown(w), ExpectedEmptyCanvas(320, 240, 30)), QString());
        // The next close writes sizes that work.
        QVERIFY(EndsTheProgram([this] { w->Exit1->trigger(); }));
        // The unusable sizes from the file must not be written back, or each start would show the
        // box again.
        QCOMPARE(uitest::ReadFile(uitest::SettingsFilePath()), uitest::SettingsBytes(320, 240, 30, 4, 8));
    }

    void timerTicksInsideMessageBox() {
        w->KeyFixed->trigger();
        QTest::keyPress(w, Qt::Key_Right);
        // The box runs its own event loop, and the real timer has to go on ticking in it. ready
        // waits for two points, which shows that it did.
        w->Timer1->start();
        ModalWatcher boxes(w);
        boxes.ready = [] { return Recorder.PointStore.Count() >= 2; };
        ShowErrorBox(QStringLiteral("wait"));
        w->Timer1->stop();
        QTest::keyRelease(w, Qt::Key_Right);
        QVERIFY(Recorder.PointStore.Count() >= 2);
        // More than two ticks may have passed, so only the second point is certain: two steps of 8
        // make x = 16.
        QCOMPARE(Recorder.PointStore.Xs()[1], qint16(16));
    }
};

int main(int argc, char** argv) {
    // Must be set before the application object exists, since Qt chooses the platform while
    // constructing it.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    ZeptraApplication app(argc, argv);
    TestMainWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_main_window.moc"
