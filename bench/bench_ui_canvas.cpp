// Cost of one pointer move that places a point (interval 1): the move
// reaches the canvas, the point rule stamps the 7x7 dot, repaints that square
// at once and sets the title. Measured on a small and a large canvas, on the
// small one over a background picture, and against the floor: a bare Qt widget that takes the same move and does the
// same required work (a 7x7 copy, its immediate repaint, a title of the same
// form).
//
// Absolute times say little on a shared or another machine, so the result is
// two ratios, measured in one run: the repetitions of the three benchmarks
// run interleaved in random order, so a noisy spell slows all of them alike.
//   large / small   must stay about 1 (the cost must not grow with the canvas)
//   picture / black must stay about 1 (the picture is drawn once per reset)
//   zeptra / bare   what the program costs over Qt's own minimum
// The platform is offscreen unless QT_QPA_PLATFORM names another (xcb under
// Xvfb measures the X requests too).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "InterleavedRepetitions.h"
#include "ui/CanvasWidget.h"
#include "ui/ZeptraApplication.h"
#include "ui/zeptra1.h"

using namespace zeptra::ui;

namespace {

void WaitExposed(QWidget& window) {
    // Offscreen windows are exposed once their events are handled.
    for (int i = 0; i < 100 && !window.windowHandle()->isExposed(); ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QCoreApplication::processEvents();
}

// A drawn path: each point a few pixels from the last, row after row over the
// whole canvas of WIDTH x HEIGHT pixels.
class Path {
public:
    Path(int width, int height) : width_(width), height_(height) {}
    QPoint Next() {
        x_ += step_;
        if (x_ < 10 || x_ >= width_ - 10) {
            step_ = -step_;
            x_ += step_;
            y_ += 5;
            if (y_ >= height_ - 10) y_ = 10;
        }
        return {x_, y_};
    }

private:
    int width_, height_;
    int x_ = 10, y_ = 10, step_ = 3;
};

// What the user does: a move with the left button held, delivered through
// the application object as Qt delivers a move from the window system.
void Move(QWidget* target, QPoint position) {
    QMouseEvent move(QEvent::MouseMove, position, target->mapToGlobal(position), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(target, &move);
}

// A stage picture of the canvas's whole drawable area, in canvas pixels:
// a colour pattern, so no two neighbouring pixels are alike.
QImage StagePicture(int width, int height) {
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) picture.setPixel(x, y, qRgb((x * 5) % 256, (y * 7) % 256, (x + y) % 256));
    return picture;
}

// Arguments: the drawable width and height, and 1 to record over a
// background picture of that size.
void BM_DragMove(benchmark::State& state) {
    const int drawableWidth = static_cast<int>(state.range(0));
    const int drawableHeight = static_cast<int>(state.range(1));
    const bool background = state.range(2) != 0;
    Recorder = zeptra::RecorderState();
    auto window =
        std::make_unique<TFrmZep>(nullptr, 0, background ? StagePicture(drawableWidth, drawableHeight) : QImage());
    window->Timer1->stop();
    Recorder.CanvasWidth = drawableWidth;
    Recorder.CanvasHeight = drawableHeight;
    Recorder.DragInterval = 1;
    window->ResetCanvas();
    window->ShowCentred();
    WaitExposed(*window);
    Path path(drawableWidth + 60, drawableHeight + 60);
    for (auto _ : state) {
        // A full store places nothing more: start again so every move places.
        if (Recorder.PointStore.Full()) Recorder.PointStore.Clear();
        Move(window->Image1, path.Next());
    }
    state.counters["canvas_pixels"] = double(drawableWidth + 60) * (drawableHeight + 60);
}

// The floor: a bare Qt window that owns its picture, stamps a 7x7 grey square
// where the move is, repaints it at once and sets a title.
class BareCanvas : public QWidget {
public:
    BareCanvas(int width, int height) : picture_(width, height, QImage::Format_RGB32) {
        picture_.fill(Qt::black);
        setAttribute(Qt::WA_OpaquePaintEvent);
        setAttribute(Qt::WA_StaticContents);
        setFixedSize(width, height);
    }

protected:
    void mouseMoveEvent(QMouseEvent* event) override {
        const QPoint at = event->position().toPoint();
        const QRect dot = QRect(at.x() - 4, at.y() - 4, 7, 7).intersected(picture_.rect());
        for (int y = dot.top(); y <= dot.bottom(); ++y)
            std::fill_n(reinterpret_cast<QRgb*>(picture_.scanLine(y)) + dot.left(), dot.width(), qRgb(128, 128, 128));
        repaint(dot);
        setWindowTitle(QStringLiteral("zeptra - %1 (%2:%3)").arg(++count_).arg(at.x()).arg(at.y()));
    }
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        painter.drawImage(event->rect(), picture_, event->rect());
    }

private:
    QImage picture_;
    int count_ = 0;
};

void BM_BareQtMove(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0)) + 60;
    const int height = static_cast<int>(state.range(1)) + 60;
    BareCanvas canvas(width, height);
    canvas.show();
    WaitExposed(canvas);
    Path path(width, height);
    for (auto _ : state) Move(&canvas, path.Next());
}

double Minimum(const std::vector<double>& values) { return *std::min_element(values.begin(), values.end()); }

BENCHMARK(BM_DragMove)
    ->Args({320, 240, 0})
    ->Args({3940, 2940, 0})
    ->Args({320, 240, 1})
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(0.2)
    ->ComputeStatistics("min", Minimum);
BENCHMARK(BM_BareQtMove)
    ->Args({320, 240})
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(0.2)
    ->ComputeStatistics("min", Minimum);

// Keeps the median and the minimum time per move of each benchmark's
// repetitions.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Aggregate) aggregates[{run.run_name.str(), run.aggregate_name}] = run;
        ConsoleReporter::ReportRuns(runs);
    }
    // The aggregate ("median", "min") of the benchmark whose name starts with
    // PREFIX (arguments come first, then options); 0 when it did not run.
    double Time(const std::string& prefix, const std::string& aggregate) const {
        for (const auto& [key, run] : aggregates)
            if (key.first.rfind(prefix, 0) == 0 && key.second == aggregate) return run.GetAdjustedRealTime();
        return 0.0;
    }
    int Repetitions() const { return aggregates.empty() ? 0 : static_cast<int>(aggregates.begin()->second.iterations); }
    std::map<std::pair<std::string, std::string>, Run> aggregates;
};

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ZeptraApplication app(argc, argv);
    zeptra::bench::InitializeInterleaved(argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (reporter.aggregates.empty()) {
        std::printf("no ratios without repetitions (--benchmark_repetitions=2 or more)\n");
        return 0;
    }

    const double small = reporter.Time("BM_DragMove/320/240/0", "median");
    const double large = reporter.Time("BM_DragMove/3940/2940/0", "median");
    const double pictured = reporter.Time("BM_DragMove/320/240/1", "median");
    const double bare = reporter.Time("BM_BareQtMove/320/240", "median");
    const double smallMin = reporter.Time("BM_DragMove/320/240/0", "min");
    const double largeMin = reporter.Time("BM_DragMove/3940/2940/0", "min");
    const double picturedMin = reporter.Time("BM_DragMove/320/240/1", "min");
    const double bareMin = reporter.Time("BM_BareQtMove/320/240", "min");
    std::printf(
        "per move, median of %d interleaved repetitions: 380x300 %.3f us, 4000x3000 %.3f us, "
        "bare Qt %.3f us\n",
        reporter.Repetitions(), small, large, bare);
    if (small > 0 && bare > 0)
        std::printf("zeptra / bare Qt: median %.3f, minimum %.3f\n", small / bare, smallMin / bareMin);
    bool tooSlow = false;
    if (small > 0 && pictured > 0) {
        const double ratio = pictured / small, ratioMin = picturedMin / smallMin;
        std::printf("over a background picture / over black: median %.3f, minimum %.3f (goal 1.05)\n", ratio, ratioMin);
        tooSlow = ratio > 1.05 && ratioMin > 1.05;
    }
    if (small > 0 && large > 0) {
        const double ratio = large / small, ratioMin = largeMin / smallMin;
        std::printf("large / small canvas: median %.3f, minimum %.3f (limit 1.2)\n", ratio, ratioMin);
        // A cost that grows with the canvas raises both; noise seldom does.
        if (ratio > 1.2 && ratioMin > 1.2) tooSlow = true;
    }
    return tooSlow ? 1 : 0;
}
