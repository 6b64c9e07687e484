// zeptool render against the recorder itself: the recorder's main window is
// built from the same settings file, the same points are placed through the
// core's point rule, and its canvas is grabbed from the screen. The PNG must
// hold exactly those pixels, with and without a background picture. Runs on
// the offscreen platform.
#include <QColor>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

#include "ToolRunner.h"
#include "core/files/SettingsPath.h"
#include "core/formats/PointFile.h"
#include "core/recorder/PointRules.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/CanvasWidget.h"
#include "ui/ZeptraApplication.h"
#include "ui/shared/BackgroundPicture.h"
#include "ui/zeptra1.h"

using tooltest::Points;

Q_DECLARE_METATYPE(Points)

// Distinct opaque corners, then colours with an alpha ramp across.
QImage Pattern(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgba((x * 7) % 256, (y * 11) % 256, (x + y) % 256, (x * 255) / (width - 1)));
    image.setPixel(0, 0, qRgb(255, 0, 0));
    image.setPixel(width - 1, 0, qRgb(0, 255, 0));
    image.setPixel(0, height - 1, qRgb(0, 0, 255));
    image.setPixel(width - 1, height - 1, qRgb(255, 255, 0));
    return image;
}

class TestRenderMatchesWindow : public QObject {
    Q_OBJECT

    QTemporaryDir scratch;

private slots:
    void cleanupTestCase() { QFile::remove(uitest::SettingsFilePath()); }

    void samePixels_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("border");
        QTest::addColumn<bool>("viaSettings");  // --settings, or --size and --border
        QTest::addColumn<Points>("points");
        QTest::addColumn<int>("dim");  // -1: no background picture
        const Points path{{50, 50}, {53, 50}, {56, 52}, {56, 52}, {200, 150}, {349, 269}, {30, 30}};
        QTest::newRow("normal canvas, from the settings file") << 320 << 240 << 30 << true << path << -1;
        QTest::newRow("normal canvas, from --size and --border") << 320 << 240 << 30 << false << path << -1;
        QTest::newRow("no points") << 320 << 240 << 30 << true << Points{} << -1;
        // Border 0: only the right and bottom frame lines are drawn, and
        // dots at the corners lose what falls outside.
        QTest::newRow("border 0") << 100 << 80 << 0 << true
                                  << Points{{1, 1}, {0, 40}, {99, 79}, {100, 80}, {50, 79}, {103, 83}} << -1;
        // Dots half over every edge and over the frame, and points so far
        // out that they leave nothing.
        QTest::newRow("dots over the edges")
            << 40 << 30 << 5 << false
            << Points{{1, 1},   {-2, 20}, {25, -2}, {52, 20}, {25, 42}, {53, 43},        {4, 4},
                      {45, 35}, {-3, 10}, {10, -3}, {54, 10}, {10, 44}, {-32768, 32767}, {32767, -32768}}
            << -1;
        QTest::newRow("dots cover the frame, later over earlier")
            << 20 << 20 << 10 << true << Points{{10, 10}, {12, 12}, {29, 29}, {27, 10}, {10, 27}, {13, 13}} << -1;
        // The picture (tests' 90 x 70 pattern with an alpha ramp) under the
        // path: larger and smaller than the drawable area, border 0, dimmed.
        QTest::newRow("background on the first-run canvas") << 320 << 240 << 30 << true << path << 0;
        QTest::newRow("background larger than the canvas, --size") << 60 << 50 << 10 << false << path << 0;
        QTest::newRow("background, border 0, dots over it")
            << 100 << 80 << 0 << true << Points{{1, 1}, {45, 35}, {89, 69}, {100, 80}} << 0;
        QTest::newRow("background dimmed 35") << 320 << 240 << 30 << false << path << 35;
        QTest::newRow("background dimmed 100") << 80 << 60 << 5 << true << path << 100;
    }

    void samePixels() {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, border);
        QFETCH(bool, viaSettings);
        QFETCH(Points, points);
        QFETCH(int, dim);
        const QString picture = scratch.path() + "/stage.png";
        if (dim >= 0) QVERIFY(Pattern(90, 70).save(picture, "PNG"));

        tooltest::WriteFile(uitest::SettingsFilePath(), uitest::SettingsBytes(width, height, border, 4, 8));
        Recorder = zeptra::RecorderState();
        QImage background;
        if (dim >= 0) {
            const auto read = zeptra::ui::ReadBackgroundPicture(picture.toStdString(), dim);
            QVERIFY2(read.Read(), qPrintable(read.Cause));
            background = read.Pixels;
        }
        auto window = std::make_unique<TFrmZep>(nullptr, 0, background);
        window->Timer1->stop();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // In a key mode every call of the point rule places its point, so
        // the window stamps each one in order, as a recording would.
        Recorder.InputMode = zeptra::ModeKeyFixed;
        for (const auto& [x, y] : points) {
            Recorder.CursorX = x;
            Recorder.CursorY = y;
            zeptra::PutPoint(Recorder, *window, x, y);
        }
        QCOMPARE(int(Recorder.PointStore.Count()), int(points.size()));
        const QImage shown = window->Image1->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QString folder = scratch.path();
        const QString zep = folder + "/path.zep";
        zeptra::WritePointFile(zep.toStdString(), Recorder.PointStore);
        window.reset();

        QStringList arguments{"render", zep, "-o", folder + "/path.png"};
        if (viaSettings)
            arguments << "--settings" << uitest::SettingsFilePath();
        else
            arguments << "--size" << QStringLiteral("%1x%2").arg(width).arg(height) << "--border"
                      << QString::number(border);
        if (dim >= 0) arguments << "--background" << picture << "--dim" << QString::number(dim);
        const auto run = tooltest::RunZeptool(folder, arguments);
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.exitCode, 0);
        QImage rendered(folder + "/path.png", "PNG");
        QVERIFY(!rendered.isNull());
        rendered = rendered.convertToFormat(QImage::Format_RGB32);
        QCOMPARE(uitest::FirstDifference(rendered, shown), QString());
        QCOMPARE(rendered.size(), QSize(2 * border + width, 2 * border + height));
        // Not two blank canvases alike: pattern pixel (10, 25), no dot over
        // it, is (70, 19, 35) at alpha 28, so 70 * 28 / 255 = 7.69 -> 8 and
        // so on; dimmed 35 %, 70 * 28 / 255 * 0.65 = 4.996 -> 5.
        const QRgb expected = dim == 0 ? qRgb(8, 2, 4) : dim == 35 ? qRgb(5, 1, 2) : qRgb(0, 0, 0);
        if (dim >= 0) QCOMPARE(QColor(rendered.pixel(border + 10, border + 25)), QColor(expected));
    }
};

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    ZeptraApplication app(argc, argv);
    TestRenderMatchesWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_render_matches_window.moc"
