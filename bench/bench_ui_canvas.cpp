// Cost of one placed point on the canvas (the 7x7 copy plus the immediate
// repaint of that square) on a small and on a large canvas, offscreen. The
// two must cost about the same: the ratio large/small is printed at the end.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "ui/ZeptraApplication.h"
#include "ui/zeptra1.h"

using namespace zeptra::ui;

namespace {

std::unique_ptr<TFrmZep> Window;

void ShowCanvas(int drawableWidth, int drawableHeight) {
    Recorder = zeptra::RecorderState();
    Window = std::make_unique<TFrmZep>();
    Window->Timer1->stop();
    Recorder.CanvasWidth = drawableWidth;
    Recorder.CanvasHeight = drawableHeight;
    Window->ResetCanvas();
    Window->ShowCentred();
    // Offscreen windows are exposed once their events are handled.
    for (int i = 0; i < 100 && !Window->windowHandle()->isExposed(); ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QCoreApplication::processEvents();
}

void BM_PlacedPoint(benchmark::State& state) {
    const int drawableWidth = static_cast<int>(state.range(0));
    const int drawableHeight = static_cast<int>(state.range(1));
    ShowCanvas(drawableWidth, drawableHeight);
    const int width = drawableWidth + 60;
    const int height = drawableHeight + 60;
    // A drawn path: each point a few pixels from the last, row after row
    // over the whole canvas.
    int x = 10, y = 10, step = 3;
    for (auto _ : state) {
        Window->StampDot(x, y);
        x += step;
        if (x < 10 || x >= width - 10) {
            step = -step;
            x += step;
            y += 5;
            if (y >= height - 10) y = 10;
        }
    }
    state.counters["canvas_pixels"] = double(width) * height;
    Window.reset();
}

BENCHMARK(BM_PlacedPoint)->Args({320, 240})->Args({3940, 2940})->Unit(benchmark::kMicrosecond)->MinTime(1.0);

// Remembers the time per point of each benchmark to print the ratio: the
// median when there are repetitions, else the single run.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            const std::string name = run.run_name.str();
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                medians[name] = run.GetAdjustedRealTime();
            else if (run.run_type == Run::RT_Iteration && run.iterations > 0)
                singles[name] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    double PerPoint(const std::string& prefix) const {
        for (const auto* times : {&medians, &singles})
            for (const auto& [name, time] : *times)
                if (name.rfind(prefix, 0) == 0) return time;
        return 0.0;
    }
    std::map<std::string, double> medians, singles;
};

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    ZeptraApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Run names carry the arguments first, then options such as min_time.
    const double small = reporter.PerPoint("BM_PlacedPoint/320/240");
    const double large = reporter.PerPoint("BM_PlacedPoint/3940/2940");
    if (small > 0 && large > 0) {
        const double ratio = large / small;
        std::printf("per point: 380x300 %.3f us, 4000x3000 %.3f us, ratio large/small %.3f (limit 1.2)\n",
                    small, large, ratio);
        return ratio <= 1.2 ? 0 : 1;
    }
    return 0;
}
