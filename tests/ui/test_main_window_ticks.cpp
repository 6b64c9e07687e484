// The motion tick with held keys: Key(inertia) and Key(fixed), keys held in a
// dialog, Escape.
#include "MainWindowTest.h"

// Most checks call Timer1Timer() directly, so the number of ticks is exact and no real time
// passes. The dialog test is the exception and runs the real timer.
class TestMainWindowTicks : public MainWindowTest {
    Q_OBJECT

private slots:
    // --- ticks with held keys ------------------------------------------

    void ticks_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<int>("heldTicks");
        QTest::addColumn<int>("releasedTicks");
        QTest::addColumn<bool>("autoRepeat");
        QTest::addColumn<QList<QPoint>>("points");
        const QList<int> right{Qt::Key_Right};
        // The speed grows by 1 per tick while the key is held: steps of 1, 2 and 3 from x = 0 give
        // 1, 3 and 6.
        QTest::newRow("inertia: right from rest")
            << 1 << right << 3 << 0 << false << QList<QPoint>{{1, 0}, {3, 0}, {6, 0}};
        // Two held ticks reach speed 2 at x = 3. After the release the speed falls to 1, giving x
        // = 4, then to 0, so the last two ticks place no point.
        QTest::newRow("inertia: released, coasts")
            << 1 << right << 2 << 3 << false << QList<QPoint>{{1, 0}, {3, 0}, {4, 0}};
        QTest::newRow("inertia: up and down cancel")
            << 1 << QList<int>{Qt::Key_Up, Qt::Key_Down} << 3 << 0 << false << QList<QPoint>{};
        // Key(fixed) has no build-up: each tick moves 8 pixels along every axis with a held key.
        QTest::newRow("fixed: down") << 2 << QList<int>{Qt::Key_Down} << 2 << 0 << false
                                     << QList<QPoint>{{0, 8}, {0, 16}};
        QTest::newRow("fixed: up and left diagonally")
            << 2 << QList<int>{Qt::Key_Up, Qt::Key_Left} << 1 << 0 << false << QList<QPoint>{{-8, -8}};
        QTest::newRow("fixed: left and right cancel")
            << 2 << QList<int>{Qt::Key_Left, Qt::Key_Right} << 2 << 0 << false << QList<QPoint>{};
        QTest::newRow("fixed: auto-repeat keeps it held")
            << 2 << right << 3 << 0 << true << QList<QPoint>{{8, 0}, {16, 0}, {24, 0}};
        // Unlike inertia, the release takes effect at once, so the two later ticks add nothing.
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
                QKeyEvent event(type, key, Qt::NoModifier, QString(), true);
                QApplication::sendEvent(w, &event);
            }
        };
        for (int i = 0; i < heldTicks; ++i) {
            // The tick runs between the marked release and the marked press. If that release
            // counted as a real one, the key would be up at this tick and the points would stop at
            // (8, 0).
            if (autoRepeat && i > 0) sendRepeat(QEvent::KeyRelease);
            w->Timer1Timer();
            if (autoRepeat && i > 0) sendRepeat(QEvent::KeyPress);
        }
        for (int key : keys) QTest::keyRelease(w, Qt::Key(key));
        for (int i = 0; i < releasedTicks; ++i) w->Timer1Timer();
        QImage expected = ExpectedEmptyCanvas(320, 240, 30);
        for (const QPoint& p : points) StampExpected(expected, p);
        QCOMPARE(FirstDifference(Shown(w), expected), QString());
        // Without points the title is bare; three inertia ticks to the right give "zeptra - 3
        // (6:0)".
        const QString title = points.isEmpty() ? QStringLiteral("zeptra")
                                               : QStringLiteral("zeptra - %1 (%2:%3)")
                                                     .arg(points.size())
                                                     .arg(points.back().x())
                                                     .arg(points.back().y());
        QCOMPARE(w->windowTitle(), title);
        // The picture may not reveal a point stored twice or in another order, so the saved bytes
        // are compared as well.
        QCOMPARE(uitest::ReadFile(SaveAll()), PointFileBytes(points));
    }

    // The test never sends a key release. Were the key still held after the focus left, the two
    // extra ticks would bring the title to "zeptra - 3 (24:0)".
    void keysReleasedWhenFocusLeaves() {
        w->KeyFixed->trigger();
        QTest::keyPress(w, Qt::Key_Right);
        w->Timer1Timer();
        // Another program takes the focus, as the platform reports it.
        emit qApp->applicationStateChanged(Qt::ApplicationInactive);
        w->Timer1Timer();
        w->Timer1Timer();
        QCOMPARE(w->windowTitle(), QStringLiteral("zeptra - 1 (8:0)"));
    }

    void keysHeldInADialogSteer() {
        w->KeyFixed->trigger();
        // Needed because trigger() below doesn't return until the dialog has closed; meanwhile
        // ticks can only come from the running timer.
        w->Timer1->start();
        ModalWatcher dialogs(w);
        QWidget* dialog = nullptr;
        dialogs.onAppear = [&](QWidget* modal) {
            dialog = modal;
            QTest::keyPress(modal, Qt::Key_Down);
        };
        // The dialog stays open until ticks have placed points behind it.
        dialogs.ready = [] { return Recorder.PointStore.Count() >= 2; };
        // The release goes to the dialog, which is also the window that got the press.
        dialogs.whileOpen = [](QWidget* modal) { QTest::keyRelease(modal, Qt::Key_Down); };
        w->Option1->trigger();
        w->Timer1->stop();
        QVERIFY(dialog);
        QCOMPARE(dialogs.seen.size(), size_t(1));
        // The second point is two steps of 8 down from the origin, (0, 16). It is read by index,
        // as the timer may have placed further points before the dialog closed.
        QCOMPARE(Recorder.PointStore.Xs()[1], qint16(0));
        QCOMPARE(Recorder.PointStore.Ys()[1], qint16(16));
    }
};

int main(int argc, char** argv) { return MainWindowTestMain<TestMainWindowTicks>(argc, argv); }

#include "test_main_window_ticks.moc"
