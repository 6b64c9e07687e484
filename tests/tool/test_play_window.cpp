// The playback window's steps on the offscreen platform, with ticks driven
// by hand: what the canvas shows and what the title says after each tick
// and key. The real window under X is the end-to-end test's.
#include <QColor>
#include <QTest>
#include <QTimer>

#include "tool/CanvasImage.h"
#include "tool/PlayWindow.h"

using zeptool::CanvasGeometry;
using zeptool::PlayWindow;

namespace {

zeptra::PointStore StoreOf(std::initializer_list<std::pair<int, int>> points) {
    zeptra::PointStore store;
    for (const auto& [x, y] : points) store.Append(x, y);
    return store;
}

const zeptra::PointStore Path = StoreOf({{40, 40}, {43, 41}, {1, 1}, {60, 30}, {43, 41}});
const CanvasGeometry Small{5, 60, 40};

// The canvas after the first k points.
QImage After(int k) {
    zeptra::PointStore first;
    for (int i = 0; i < k; ++i) first.Append(Path.Xs()[i], Path.Ys()[i]);
    return zeptool::RenderCanvas(first, Small);
}

QImage Shown(PlayWindow& w) { return w.grab().toImage().convertToFormat(QImage::Format_RGB32); }

}  // namespace

class TestPlayWindow : public QObject {
    Q_OBJECT

private slots:
    void playsPausesStepsAndRestarts() {
        PlayWindow w(Path, Small);
        // No event loop runs in this test, so the window's own timer never
        // fires: every tick below is one the test made.
        w.show();
        QCOMPARE(w.Ticker().interval(), 32);
        QCOMPARE(w.Ticker().timerType(), Qt::PreciseTimer);
        QVERIFY(w.Ticker().isActive());
        QCOMPARE(w.size(), QSize(70, 50));
        QCOMPARE(w.windowTitle(), QStringLiteral("zeptool - 0/5"));
        QCOMPARE(Shown(w), After(0));

        w.Tick();
        w.Tick();
        QCOMPARE(w.windowTitle(), QStringLiteral("zeptool - 2/5"));
        QCOMPARE(Shown(w), After(2));

        // Right does nothing while playing; Space pauses, then ticks pass.
        QTest::keyClick(&w, Qt::Key_Right);
        QCOMPARE(w.windowTitle(), QStringLiteral("zeptool - 2/5"));
        QTest::keyClick(&w, Qt::Key_Space);
        w.Tick();
        QCOMPARE(w.windowTitle(), QStringLiteral("zeptool - 2/5"));
        QTest::keyClick(&w, Qt::Key_Right);
        QCOMPARE(w.windowTitle(), QStringLiteral("zeptool - 3/5"));
        QCOMPARE(Shown(w), After(3));

        // Resumed, it runs to the end and stops there.
        QTest::keyClick(&w, Qt::Key_Space);
        for (int i = 0; i < 4; ++i) w.Tick();
        QCOMPARE(w.windowTitle(), QStringLiteral("zeptool - 5/5"));
        QCOMPARE(Shown(w), After(5));
        QVERIFY(!w.Ticker().isActive());

        // Home: an empty canvas, playing again from the first point.
        QTest::keyClick(&w, Qt::Key_Home);
        QCOMPARE(w.windowTitle(), QStringLiteral("zeptool - 0/5"));
        QCOMPARE(Shown(w), After(0));
        QVERIFY(w.Ticker().isActive());
        w.Tick();
        QCOMPARE(Shown(w), After(1));

        // Home while paused stays paused, ready to step from the start.
        QTest::keyClick(&w, Qt::Key_Space);
        QTest::keyClick(&w, Qt::Key_Home);
        w.Tick();
        QCOMPARE(w.windowTitle(), QStringLiteral("zeptool - 0/5"));
        QTest::keyClick(&w, Qt::Key_Right);
        QCOMPARE(w.windowTitle(), QStringLiteral("zeptool - 1/5"));

        QTest::keyClick(&w, Qt::Key_Escape);
        QVERIFY(!w.isVisible());
    }

    // Left steps back while paused, drawing the canvas again without the
    // last dot (dots overlap, so the one below shows again); End jumps to
    // the last point.
    void stepsBackAndJumpsToTheEnd() {
        PlayWindow w(Path, Small);
        w.show();
        for (int i = 0; i < 3; ++i) w.Tick();
        QTest::keyClick(&w, Qt::Key_Left);
        QCOMPARE(w.windowTitle(), QStringLiteral("zeptool - 3/5"));  // only while paused
        QTest::keyClick(&w, Qt::Key_Space);
        QTest::keyClick(&w, Qt::Key_Left);
        QCOMPARE(w.windowTitle(), QStringLiteral("zeptool - 2/5"));
        QCOMPARE(Shown(w), After(2));
        QTest::keyClick(&w, Qt::Key_Left);
        QTest::keyClick(&w, Qt::Key_Left);
        QTest::keyClick(&w, Qt::Key_Left);
        QCOMPARE(w.windowTitle(), QStringLiteral("zeptool - 0/5"));
        QCOMPARE(Shown(w), After(0));
        QTest::keyClick(&w, Qt::Key_Right);
        QCOMPARE(Shown(w), After(1));

        // End while paused: every point, still paused.
        QTest::keyClick(&w, Qt::Key_End);
        QCOMPARE(w.windowTitle(), QStringLiteral("zeptool - 5/5"));
        QCOMPARE(Shown(w), After(5));
        QVERIFY(w.Paused());
        // Playing, End finishes the playback.
        QTest::keyClick(&w, Qt::Key_Home);
        QTest::keyClick(&w, Qt::Key_Space);
        QVERIFY(w.Ticker().isActive());
        QTest::keyClick(&w, Qt::Key_End);
        QCOMPARE(Shown(w), After(5));
        QVERIFY(!w.Ticker().isActive());
    }

    // --loop: the tick after the last point clears the canvas and shows the
    // first point again, and the timer never stops.
    void loops() {
        PlayWindow w(Path, Small, {true, 1});
        w.show();
        for (int i = 0; i < 5; ++i) w.Tick();
        QCOMPARE(w.windowTitle(), QStringLiteral("zeptool - 5/5"));
        QVERIFY(w.Ticker().isActive());
        w.Tick();
        QCOMPARE(w.windowTitle(), QStringLiteral("zeptool - 1/5"));
        QCOMPARE(Shown(w), After(1));
        // End, then the next tick starts the next round.
        QTest::keyClick(&w, Qt::Key_End);
        QVERIFY(w.Ticker().isActive());
        w.Tick();
        QCOMPARE(Shown(w), After(1));
    }

    // --speed F: floor(k * F) points after k ticks, counted from the tick
    // count so that 0.1 ten times is one point exactly.
    void speeds_data() {
        QTest::addColumn<double>("speed");
        QTest::addColumn<bool>("loop");
        QTest::addColumn<QList<int>>("shown");  // after each tick
        QTest::newRow("half speed") << 0.5 << false << QList<int>{0, 1, 1, 2, 2, 3};
        QTest::newRow("a tenth") << 0.1 << false << QList<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1};
        QTest::newRow("twice") << 2.0 << false << QList<int>{2, 4, 5, 5};
        QTest::newRow("2.5 times") << 2.5 << false << QList<int>{2, 5};
        QTest::newRow("twice, looping") << 2.0 << true << QList<int>{2, 4, 1, 3, 5, 2};
        // 1000 points a tick: whole rounds pass within one tick.
        QTest::newRow("a thousand, looping") << 1000.0 << true << QList<int>{5, 5, 5};
        QTest::newRow("3 a tick round the end") << 3.0 << true << QList<int>{3, 1, 4, 2, 5};
    }
    void speeds() {
        QFETCH(double, speed);
        QFETCH(bool, loop);
        QFETCH(QList<int>, shown);
        PlayWindow w(Path, Small, {loop, speed});
        w.show();
        for (int expected : shown) {
            w.Tick();
            QCOMPARE(w.Shown(), expected);
        }
        QCOMPARE(Shown(w), After(shown.back()));
        QCOMPARE(w.windowTitle(), QStringLiteral("zeptool - %1/5").arg(shown.back()));
    }

    // A background picture stays under the dots, and every new round and
    // Home draw it again: a stage of one colour (canvas pixels already),
    // smaller than the drawable area of 60 x 40 at (5, 5).
    void playsOverABackground() {
        QImage stage(30, 20, QImage::Format_RGB32);
        stage.fill(qRgb(200, 100, 50));
        PlayWindow w(Path, Small, {true, 1}, stage);
        w.show();
        const auto shownAt = [&](int x, int y) { return QColor(Shown(w).pixel(x, y)); };
        QCOMPARE(shownAt(5, 5), QColor(200, 100, 50));    // the picture's first pixel
        QCOMPARE(shownAt(34, 24), QColor(200, 100, 50));  // its last
        QCOMPARE(shownAt(35, 24), QColor(0, 0, 0));       // black beyond it
        QCOMPARE(shownAt(4, 4), QColor(128, 128, 128));   // the frame
        w.Tick();
        w.Tick();
        w.Tick();
        // (1, 1) stamps the dot's lower-right 4 x 4 over the border, not the
        // picture; the dot at (43, 41) lies past the picture's corner.
        QCOMPARE(shownAt(5, 5), QColor(200, 100, 50));
        for (int i = 0; i < 3; ++i) w.Tick();  // round the end: the first point again
        QCOMPARE(w.windowTitle(), QStringLiteral("zeptool - 1/5"));
        QCOMPARE(Shown(w), zeptool::RenderCanvas(StoreOf({{40, 40}}), Small, stage));
        QCOMPARE(shownAt(20, 15), QColor(200, 100, 50));
        QTest::keyClick(&w, Qt::Key_Home);
        QCOMPARE(Shown(w), zeptool::RenderCanvas(StoreOf({}), Small, stage));
    }

    void noPointsNoTicks() {
        PlayWindow w(StoreOf({}), CanvasGeometry{});
        QCOMPARE(w.windowTitle(), QStringLiteral("zeptool - 0/0"));
        QVERIFY(!w.Ticker().isActive());
        QCOMPARE(w.Canvas().size(), QSize(380, 300));
    }
};

QTEST_MAIN(TestPlayWindow)
#include "test_play_window.moc"
