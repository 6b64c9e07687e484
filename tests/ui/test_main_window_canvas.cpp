// The main window's canvas: pointer input, the empty canvas and the dots, a
// canvas that cannot be made.
#include "MainWindowTest.h"

// Drives the main window with mouse and key events and checks the window title, the canvas pixels
// and the bytes of the saved point file. Qt Test runs the private slots and feeds a slot from the
// function of the same name ending in _data, once per row. The slots set the shared Recorder
// first, since the window takes its interval and sizes from there, then act through Press, Move
// and Release or the start command. Expected pictures are built apart from the window, from an
// empty canvas or an earlier grab plus StampExpected.
class TestMainWindowCanvas : public MainWindowTest {
    Q_OBJECT

private slots:
    // --- pointer input -------------------------------------------------

    void drag_data() {
        QTest::addColumn<int>("interval");
        QTest::addColumn<QList<QPoint>>("path");  // press, then moves
        QTest::addColumn<QString>("title");
        QTest::addColumn<QList<QPoint>>("points");
        const QList<QPoint> twelve{{50, 50}, {51, 50}, {52, 50}, {53, 50}, {54, 50}, {55, 50}, {56, 50},
                                   {57, 50}, {58, 50}, {59, 50}, {60, 50}, {61, 50}, {62, 50}};
        // The press is call 1, so at interval 4 the 4th call is the 3rd move, at x 53; calls 8 and
        // 12 give 57 and 61. The last move, to 62, places nothing, and the title stays at the last
        // placed point.
        QTest::newRow("interval 4: 3rd, 7th, 11th move")
            << 4 << twelve << "zeptra - 3 (61:50)" << QList<QPoint>{{53, 50}, {57, 50}, {61, 50}};
        // Call 1 of 4 stores no point, yet the title already shows where the press was.
        QTest::newRow("interval 4: press alone")
            << 4 << QList<QPoint>{{50, 50}} << "zeptra - (50:50)" << QList<QPoint>{};
        // A point placed by the press itself leaves the count out of the title; the count appears
        // once a move places a point, as in the next row.
        QTest::newRow("interval 1: press places, press title")
            << 1 << QList<QPoint>{{50, 50}} << "zeptra - (50:50)" << QList<QPoint>{{50, 50}};
        QTest::newRow("interval 1: every move") << 1 << QList<QPoint>{{50, 50}, {51, 52}, {53, 55}}
                                                << "zeptra - 3 (53:55)" << QList<QPoint>{{50, 50}, {51, 52}, {53, 55}};
        // While the button is held, moves outside the window still arrive, and their coordinates
        // must reach the file unchanged, negative or beyond the 380 x 300 bitmap.
        QTest::newRow("interval 1: out of the window, negative")
            << 1 << QList<QPoint>{{5, 5}, {-3, 5}, {-10, -20}, {400, 310}} << "zeptra - 4 (400:310)"
            << QList<QPoint>{{5, 5}, {-3, 5}, {-10, -20}, {400, 310}};
        // Interval 0 turns the recording off instead of placing a point at each call. The press
        // still updates the title.
        QTest::newRow("interval 0: never") << 0 << twelve << "zeptra - (50:50)" << QList<QPoint>{};
    }
    void drag() {
        QFETCH(int, interval);
        QFETCH(QList<QPoint>, path);
        QFETCH(QString, title);
        QFETCH(QList<QPoint>, points);
        Recorder.DragInterval = interval;
        // Grabbed before any input, so only the dots of this drag may separate it from the later
        // grab.
        QImage expected = Shown(w);
        Press(path[0]);
        for (int i = 1; i < path.size(); ++i) Move(path[i]);
        // The release repeats the last position and must add no point: at interval 1 it would show
        // up as a surplus one in the file.
        Release(path.back());
        QCOMPARE(w->windowTitle(), title);
        // Stamped in recording order, because close dots such as (51,52) and (53,55) can overlap
        // and the later one lies on top.
        for (const QPoint& p : points) StampExpected(expected, p);
        QCOMPARE(FirstDifference(Shown(w), expected), QString());
        // For the rows without points this also checks the file of an empty recording.
        QCOMPARE(uitest::ReadFile(SaveAll()), PointFileBytes(points));
    }

    void otherButtons_data() {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<bool>("duringLeftDrag");
        QTest::addColumn<QString>("title");
        // The bare title, without a position, shows that the press was not taken as a drawing
        // press.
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
        Press({20, 20}, button);
        if (duringLeftDrag) {
            Move({13, 10});
            // The left button goes up first, while the other one is still down; the title must
            // survive that later release as well.
            Release({13, 10});
        } else {
            // Had the other button begun a drag, its press would be call 1 and the third of these
            // moves call 4, so four moves are enough to bring out a wrong dot.
            Move({21, 20});
            Move({22, 20});
            Move({23, 20});
            Move({24, 20});
        }
        Release({24, 20}, button);
        QCOMPARE(w->windowTitle(), title);
        // The picture must be untouched only without a left drag; with one, the dot at (13,10)
        // belongs there.
        if (!duringLeftDrag) QCOMPARE(FirstDifference(Shown(w), empty), QString());
    }

    void errorBoxEndsTheCapture() {
        Recorder.DragInterval = 1;
        Press({50, 50});
        {
            // The watcher lives only in this block, so it is gone before the pointer input goes
            // on.
            ModalWatcher boxes(w);
            ShowErrorBox(QStringLiteral("during a drag"));
            QCOMPARE(boxes.seen.size(), size_t(1));
        }
        // The button is still down, but the canvas no longer holds the
        // pointer: moves outside it are lost, moves over it still count.
        Move({-10, -10});
        // Had the capture held, both moves would count at interval 1 and the title would say 3.
        // The 2 stands for the press and this move.
        Move({60, 60});
        Release({60, 60});
        QCOMPARE(w->windowTitle(), QStringLiteral("zeptra - 2 (60:60)"));
        QCOMPARE(uitest::ReadFile(SaveAll()), PointFileBytes({{50, 50}, {60, 60}}));
    }

    void doubleClickIsTwoPresses() {
        Recorder.DragInterval = 1;
        // Through the window, as the platform delivers it: press, release,
        // press, which Qt turns into a double-click.
        QTest::mouseDClick(w->windowHandle(), Qt::LeftButton, {}, w->Image1->mapTo(w, QPoint(40, 40)));
        QCOMPARE(w->windowTitle(), QStringLiteral("zeptra - (40:40)"));
        // Both presses hit the same point, and equal points are stored twice, not merged.
        QCOMPARE(uitest::ReadFile(SaveAll()), PointFileBytes({{40, 40}, {40, 40}}));
    }

    // --- canvas and dot pixels -----------------------------------------

    void emptyCanvas_data() {
        QTest::addColumn<int>("cw");
        QTest::addColumn<int>("ch");
        QTest::addColumn<int>("border");
        QTest::addColumn<QList<QPoint>>("grey");  // spot checks of the frame
        QTest::addColumn<qint64>("budget");       // bitmap bytes allowed; 0: the machine's own
        // The left and top frame lines lie at border - 1, the right and bottom ones at border +
        // size - 1: here 29, 30 + 320 - 1 = 349 and 30 + 240 - 1 = 269.
        QTest::newRow("first run 320x240, border 30")
            << 320 << 240 << 30 << QList<QPoint>{{29, 29}, {349, 29}, {29, 269}, {349, 269}, {200, 29}, {29, 150}}
            << qint64(0);
        // The left and top lines would fall on -1, outside the bitmap; the others stay at 100 - 1
        // = 99 and 50 - 1 = 49.
        QTest::newRow("border 0: right and bottom lines only")
            << 100 << 50 << 0 << QList<QPoint>{{99, 0}, {99, 49}, {0, 49}, {50, 49}} << qint64(0);
        // 32707 + 2 x 30 = 32767 pixels must still work; canvasThatCannotBeCreated tries one more.
        QTest::newRow("widest a window can be")
            << 32707 << 10 << 30 << QList<QPoint>{{32736, 29}, {32736, 39}, {29, 39}} << qint64(0);
        QTest::newRow("border 1: frame on the edge")
            << 20 << 10 << 1 << QList<QPoint>{{0, 0}, {20, 0}, {0, 10}, {20, 10}} << qint64(0);
        QTest::newRow("tiny 1x1, border 1") << 1 << 1 << 1 << QList<QPoint>{{0, 0}, {1, 1}} << qint64(0);
        // The bitmap includes the border on both sides: (100 + 60) x (50 + 60) x 4 = 70400 bytes.
        // A budget of just that size must be enough.
        QTest::newRow("exactly the memory budget")
            << 100 << 50 << 30 << QList<QPoint>{{29, 29}, {129, 79}} << qint64(160 * 110 * 4);
    }
    void emptyCanvas() {
        QFETCH(int, cw);
        QFETCH(int, ch);
        QFETCH(int, border);
        QFETCH(QList<QPoint>, grey);
        QFETCH(qint64, budget);
        // The budget has to be set before the start command, which builds the new bitmap.
        w->Image1->SetImageByteBudget(budget);
        Recorder.CanvasWidth = cw;
        Recorder.CanvasHeight = ch;
        Recorder.Border = border;
        w->Start1->trigger();
        const QImage shown = Shown(w);
        QCOMPARE(FirstDifference(shown, ExpectedEmptyCanvas(cw, ch, border)), QString());
        // These points are written out by hand, so they also catch an error that
        // ExpectedEmptyCanvas might share with the window.
        for (const QPoint& p : grey) QCOMPARE(shown.pixel(p), qRgb(0x80, 0x80, 0x80));
        // The menu bar adds to the window's height only; the central widget below has exactly the
        // size of the bitmap.
        QCOMPARE(w->size(), QSize(2 * border + cw, w->MainMenu1->height() + 2 * border + ch));
        QCOMPARE(w->centralWidget()->size(), QSize(2 * border + cw, 2 * border + ch));
    }

    void dots_data() {
        QTest::addColumn<QList<QPoint>>("presses");
        QTest::addColumn<QPoint>("brightest");  // where 0xF2 must show, or (-1,-1)
        // The brightest pixel of a dot lies one to the left of and one above the pressed point.
        QTest::newRow("middle of the canvas") << QList<QPoint>{{100, 100}} << QPoint(99, 99);
        QTest::newRow("corner (1,1): lower-right 4x4 only") << QList<QPoint>{{1, 1}} << QPoint(0, 0);
        // (379,299) is the last pixel of the 380 x 300 bitmap, so part of the dot falls outside,
        // but its brightest pixel does not.
        QTest::newRow("bottom-right corner clipped") << QList<QPoint>{{379, 299}} << QPoint(378, 298);
        QTest::newRow("over the frame") << QList<QPoint>{{30, 30}} << QPoint(29, 29);
        // At this distance the dots overlap. (102,99) is the brightest pixel of the second dot and
        // must not be hidden by the first.
        QTest::newRow("three apart: later dot on top") << QList<QPoint>{{100, 100}, {103, 100}} << QPoint(102, 99);
    }
    void dots() {
        QFETCH(QList<QPoint>, presses);
        QFETCH(QPoint, brightest);
        // With interval 1 a press places its dot at once, so no moves are needed.
        Recorder.DragInterval = 1;
        QImage expected = ExpectedEmptyCanvas(320, 240, 30);
        for (const QPoint& p : presses) {
            Press(p);
            Release(p);
            StampExpected(expected, p);
        }
        const QImage shown = Shown(w);
        QCOMPARE(FirstDifference(shown, expected), QString());
        QCOMPARE(shown.pixel(brightest), qRgb(0xF2, 0xF2, 0xF2));
    }

    void resetKeepsCornerAndTitle() {
        Recorder.DragInterval = 1;
        Press({30, 30});
        Release({30, 30});
        w->move(40, 50);
        QCOMPARE(w->windowTitle(), QStringLiteral("zeptra - (30:30)"));
        // Read after the move, so the reset is tried at a place the test chose and must not shift
        // the window from it.
        const QPoint corner = w->frameGeometry().topLeft();
        const QSize before = w->size();
        Recorder.CanvasWidth = 300;
        Recorder.CanvasHeight = 250;
        QTest::keyClick(w, Qt::Key_F1);
        QCOMPARE(w->frameGeometry().topLeft(), corner);
        // Only the canvas sizes changed: 300 - 320 = -20 and 250 - 240 = 10. Border and menu bar
        // stay the same.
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
        // The border counts twice: -60 + 60 = 0 here, and -100 + 60 = -40 in the next row.
        QTest::newRow("width 0") << -60 << 240 << 30 << true << qint64(0);
        QTest::newRow("height below 0") << 320 << -100 << 30 << true << qint64(0);
        QTest::newRow("too large to allocate") << 200000 << 200000 << 30 << false << qint64(0);
        // 32708 + 60 = 32768, one pixel more than the widest size in emptyCanvas_data.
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
        // Leaves one point and one dot behind, so that the checks can tell whether the failed
        // reset lost them.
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
            QCOMPARE(w->windowTitle(), QStringLiteral("zeptra - (50:50)"));
        }
        // A closed box can leave the window inactive, and the window has to be active again for
        // the key sent to it below.
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        if (oldCanvasKept)
            QCOMPARE(uitest::ReadFile(SaveAll()), PointFileBytes({{50, 50}, {60, 60}}));
        else
            QCOMPARE(uitest::ReadFile(SaveAll()), PointFileBytes({{50, 50}}));
        // The number depends on the row, 1 with the old canvas kept and 2 without; the reset that
        // works must add none.
        const size_t boxesSoFar = boxes.seen.size();
        // A size that works brings the canvas back.
        Recorder.CanvasWidth = 320;
        // 380 x 300 x 4 = 456000 bytes, well inside the budget of 4494399 that is still set in the
        // last row.
        Recorder.CanvasHeight = 240;
        Recorder.Border = 30;
        QTest::keyClick(w, Qt::Key_F1);
        QCOMPARE(FirstDifference(Shown(w), ExpectedEmptyCanvas(320, 240, 30)), QString());
        QCOMPARE(boxes.seen.size(), boxesSoFar);
    }
};

int main(int argc, char** argv) { return MainWindowTestMain<TestMainWindowCanvas>(argc, argv); }

#include "test_main_window_canvas.moc"
