// A recording that reaches the point store's capacity of 32767 points: the
// saved file holds exactly that many, the title stops at the last one placed,
// later points leave no dot, and Reset starts a new recording. Driving this
// many real pointer moves through an X server would take far too long, so
// the drag is sent to the canvas as Qt mouse events on the offscreen platform.
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "UiTestSupport.h"
#include "ui/CanvasWidget.h"
#include "ui/ZeptraApplication.h"
#include "ui/zeptra1.h"

using uitest::PointFileBytes;

namespace {

constexpr int Capacity = 32767;

// Positions of the recording: rows of 360 one-pixel steps in the upper part
// of the 380 x 300 canvas.
QPoint RecordedPosition(int i) { return {10 + i % 360, 10 + (i / 360) % 180}; }
// Positions after the store is full: the lower part, where no dot lies yet,
// so that a stamp there would show.
QPoint LatePosition(int i) { return {10 + i % 360, 230 + (i / 360) % 30}; }

QString PlacedTitle(int count, QPoint p) {
    return QStringLiteral("zeptra - %1 (%2:%3)").arg(count).arg(p.x()).arg(p.y());
}

}  // namespace

class TestCapacity : public QObject {
    Q_OBJECT

    std::unique_ptr<TFrmZep> window;
    TFrmZep* w = nullptr;
    std::unique_ptr<uitest::ModalWatcher> boxes;  // any box is unexpected here
    QTemporaryDir scratch;

    // The image on the screen, not just the bitmap behind it.
    QImage Shown() const { return w->Image1->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    void Press(QPoint p) { QTest::mousePress(w->Image1, Qt::LeftButton, Qt::NoModifier, p); }
    void Release(QPoint p) { QTest::mouseRelease(w->Image1, Qt::LeftButton, Qt::NoModifier, p); }
    void MoveThrough(const QList<QPoint>& positions, qsizetype from = 0) {
        for (qsizetype i = from; i < positions.size(); ++i) QTest::mouseMove(w->Image1, positions[i]);
    }
    // The Save command through its menu item; returns the file's bytes.
    QByteArray SaveAndRead() {
        const QString path = scratch.filePath(QStringLiteral("full.zep"));
        w->SaveDialog1 = [path](QWidget*, const QString&) { return path; };
        w->Save->trigger();
        return uitest::ReadFile(path);
    }

private slots:
    void initTestCase() { QVERIFY(scratch.isValid()); }
    void init() {
        uitest::RemoveSettingsFile();
        uitest::FreshRecorder();
        window = std::make_unique<TFrmZep>();
        w = window.get();
        boxes = std::make_unique<uitest::ModalWatcher>(w);
        w->ShowCentred();
        QVERIFY(QTest::qWaitForWindowExposed(w));
    }
    void cleanup() {
        boxes.reset();
        window.reset();
        w = nullptr;
    }

    void fullRecording_data() {
        QTest::addColumn<int>("interval");
        QTest::addColumn<int>("lateMoves");

        QTest::newRow("every move a point, store just full") << 1 << 0;
        QTest::newRow("every move a point, later moves dropped") << 1 << 700;
        QTest::newRow("every 4th move a point, later moves dropped") << 4 << 50;
    }
    void fullRecording() {
        QFETCH(int, interval);
        QFETCH(int, lateMoves);
        Recorder.DragInterval = interval;  // as a confirmed Option dialog sets it

        // The press is the first call of the placing rule; every interval-th
        // call places a point, the last one at call Capacity * interval.
        QList<QPoint> drag, placed;
        for (int call = 1; call <= Capacity * interval; ++call) {
            drag.push_back(RecordedPosition(call - 1));
            if (call % interval == 0) placed.push_back(drag.back());
        }
        Press(drag.front());
        MoveThrough(drag, 1);
        const QString fullTitle = PlacedTitle(Capacity, placed.back());
        QCOMPARE(w->windowTitle(), fullTitle);
        const QImage whenFull = Shown();

        // The same drag goes on over empty canvas.
        QList<QPoint> late;
        for (int i = 0; i < lateMoves; ++i) late.push_back(LatePosition(i));
        MoveThrough(late);
        Release(late.isEmpty() ? drag.back() : late.back());
        QCOMPARE(w->windowTitle(), fullTitle);
        QVERIFY2(Shown() == whenFull, "a point beyond the capacity left a dot");

        const QByteArray saved = SaveAndRead();
        QCOMPARE(boxes->seen.size(), std::size_t(0));
        QCOMPARE(saved.size(), 2 + 4 * Capacity);
        QCOMPARE(saved, PointFileBytes(placed));
    }

    void resetAfterFullStore() {
        Recorder.DragInterval = 1;
        QList<QPoint> drag;
        for (int i = 0; i < Capacity + 10; ++i) drag.push_back(RecordedPosition(i));
        Press(drag.front());
        MoveThrough(drag, 1);
        Release(drag.back());
        const QString fullTitle = PlacedTitle(Capacity, drag[Capacity - 1]);
        QCOMPARE(w->windowTitle(), fullTitle);

        w->Start1->trigger();  // Reset: the title stays until the next point
        QCOMPARE(w->windowTitle(), fullTitle);
        const QList<QPoint> fresh = {LatePosition(0), LatePosition(5), LatePosition(9)};
        Press(fresh.front());
        MoveThrough(fresh, 1);
        Release(fresh.back());
        QCOMPARE(w->windowTitle(), PlacedTitle(3, fresh.back()));
        QCOMPARE(SaveAndRead(), PointFileBytes(fresh));
        QCOMPARE(boxes->seen.size(), std::size_t(0));
    }
};

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    ZeptraApplication app(argc, argv);
    TestCapacity test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_capacity.moc"
