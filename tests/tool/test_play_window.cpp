// The playback window's steps on the offscreen platform, with ticks driven
// by hand: what the canvas shows and what the title says after each tick
// and key. The real window under X is the end-to-end test's.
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

    void noPointsNoTicks() {
        PlayWindow w(StoreOf({}), CanvasGeometry{});
        QCOMPARE(w.windowTitle(), QStringLiteral("zeptool - 0/0"));
        QVERIFY(!w.Ticker().isActive());
        QCOMPARE(w.Canvas().size(), QSize(380, 300));
    }
};

QTEST_MAIN(TestPlayWindow)
#include "test_play_window.moc"
