// Cost of zeptool's path edits on the largest path a point file holds
// (32767 points), beside the cost of reading that path from its file image
// and writing it back (BM_ReadAndWrite): each edit's median over that
// baseline's median, in the same interleaved run, is the figure to watch
// (docs/performance.md).
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "InterleavedRepetitions.h"
#include "core/canvas/CanvasExtent.h"
#include "core/formats/GodotCurve.h"
#include "core/formats/PointFile.h"
#include "core/paths/ArgumentNumbers.h"
#include "core/paths/CatmullRom.h"
#include "core/paths/CurveFitting.h"
#include "core/paths/OperationList.h"
#include "core/paths/Path.h"
#include "core/paths/PathOperations.h"
#include "core/paths/PathStatistics.h"

namespace {

// A hand-drawn path: loops round the first-run canvas with a pixel or two
// of jitter and a rest now and then, steps of about 3 pixels.
zeptra::Path HandDrawn() {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> jitter(-2, 2);
    zeptra::Path path;
    for (int i = 0; path.size() < 32767; ++i) {
        const double a = i * 0.025;
        path.push_back({static_cast<std::int32_t>(190 + 140 * std::cos(a) + jitter(random)),
                        static_cast<std::int32_t>(150 + 100 * std::sin(1.3 * a) + jitter(random))});
        if (i % 23 == 0 && path.size() < 32767) path.push_back(path.back());
    }
    return path;
}

const zeptra::Path Full = HandDrawn();
const std::string FullImage = zeptra::PointFileImage(zeptra::StoreOf(Full, "bench"));
const zeptra::CanvasExtent Picture = zeptra::CanvasExtentOf(30, 320, 240);

// Read the file image into a path and write it back: what every edit adds to.
void BM_ReadAndWrite(benchmark::State& state) {
    for (auto _ : state) {
        const zeptra::Path path = zeptra::PathOf(zeptra::PointsFromPointFile("bench.zep", FullImage));
        benchmark::DoNotOptimize(zeptra::PointFileImage(zeptra::StoreOf(path, "bench")));
    }
}
BENCHMARK(BM_ReadAndWrite)->Unit(benchmark::kMicrosecond);

void BM_Edit(benchmark::State& state, std::vector<std::string> words) {
    const std::vector<zeptra::Operation> operations = zeptra::ParseOperationList(words);
    std::size_t points = 0;
    for (auto _ : state) {
        const zeptra::Path out = zeptra::ApplyOperations(Full, operations, Picture);
        points = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["points out"] = static_cast<double>(points);
}

BENCHMARK_CAPTURE(BM_Edit, reverse, {"--reverse"})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Edit, slice, {"--slice", "100:-100"})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Edit, every, {"--every", "3"})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Edit, shift, {"--shift", "5,-3"})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Edit, drop_repeats, {"--drop-repeats"})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Edit, simplify_1_5, {"--simplify", "1.5"})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Edit, simplify_0, {"--simplify", "0"})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Edit, resample_4, {"--resample", "4"})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Edit, smooth_3, {"--smooth", "3"})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Edit, smooth_10000, {"--smooth", "10000"})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Edit, close, {"--slice", ":-1", "--close"})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Edit, clip, {"--clip"})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Edit, all_in_a_chain,
                  {"--drop-repeats", "--smooth", "2", "--simplify", "1.5", "--resample", "4", "--close", "--clip"})
    ->Unit(benchmark::kMicrosecond);

// Paths that make a simplification split off one point at a time, and a
// spiral that keeps nearly every point: each is 32767 points, simplified
// with EPS 0.5 (the plain recursion scans the whole span at every split).
zeptra::Path Spiral() {
    zeptra::Path spiral;
    for (int i = 0; i < 32767; ++i) {
        const double a = i * 0.02, r = 0.9 * (1 + i * 0.9);
        spiral.push_back({static_cast<std::int32_t>(r * std::cos(a)), static_cast<std::int32_t>(r * std::sin(a))});
    }
    return spiral;
}

// (i, +-i): a zigzag of growing amplitude.
zeptra::Path GrowingZigzag() {
    zeptra::Path path;
    for (int i = 0; i < 32767; ++i) path.push_back({i, i % 2 == 0 ? i : -i});
    return path;
}

// x alternating between 0 and 32767, y rising by 2.
zeptra::Path AlternatingExtremes() {
    zeptra::Path path;
    for (int i = 0; i < 32767; ++i) path.push_back({i % 2 == 0 ? 0 : 32767, 2 * i - 32768});
    return path;
}

// (i, +-1): every point as far from the line as the next, the first wins.
zeptra::Path EvenZigzag() {
    zeptra::Path path;
    for (int i = 0; i < 32767; ++i) path.push_back({i - 16383, i % 2 == 0 ? 1 : -1});
    return path;
}

// Points on a circle: each split keeps a point, none far ahead of the rest.
zeptra::Path Circle() {
    zeptra::Path path;
    for (int i = 0; i < 32767; ++i) {
        const double a = i * 6.283185307179586 / 32767;
        path.push_back({static_cast<std::int32_t>(std::lround(30000 * std::cos(a))),
                        static_cast<std::int32_t>(std::lround(30000 * std::sin(a)))});
    }
    return path;
}

void BM_Simplify(benchmark::State& state, zeptra::Path (*make)()) {
    const zeptra::Path path = make();
    const zeptra::Decimal eps = *zeptra::ParseDecimal("0.5");
    std::size_t points = 0;
    for (auto _ : state) points = zeptra::Simplified(path, eps).size();
    state.counters["points out"] = static_cast<double>(points);
}
BENCHMARK_CAPTURE(BM_Simplify, hand_stroke, [] { return Full; })->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Simplify, spiral, Spiral)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Simplify, growing_zigzag, GrowingZigzag)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Simplify, alternating_extremes, AlternatingExtremes)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Simplify, even_zigzag, EvenZigzag)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Simplify, circle, Circle)->Unit(benchmark::kMillisecond);

// Curves through the hand-drawn path: how many of its points a fit keeps
// (the counter), and what each costs against writing the polyline.
void BM_Curve(benchmark::State& state, double tolerance) {
    const zeptra::PointStore store = zeptra::StoreOf(Full, "bench");
    std::size_t nodes = 0;
    for (auto _ : state) {
        const zeptra::CurvePath curve =
            tolerance < 0 ? zeptra::CatmullRomCurve(store) : zeptra::FittedCurve(store, tolerance);
        nodes = curve.Nodes.size();
        benchmark::DoNotOptimize(zeptra::CurveToGodot(curve, zeptra::GodotFormat::Godot3));
    }
    state.counters["points in"] = static_cast<double>(store.Count());
    state.counters["points kept"] = static_cast<double>(nodes);
}
BENCHMARK_CAPTURE(BM_Curve, catmull_rom, -1.0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Curve, fit_0_5, 0.5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Curve, fit_1, 1.0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Curve, fit_3, 3.0)->Unit(benchmark::kMillisecond);

void BM_Join(benchmark::State& state) {
    const zeptra::Path half(Full.begin(), Full.begin() + Full.size() / 2);
    for (auto _ : state) benchmark::DoNotOptimize(zeptra::Joined({half, half}).data());
}
BENCHMARK(BM_Join)->Unit(benchmark::kMicrosecond);

void BM_Statistics(benchmark::State& state) {
    const zeptra::PointStore store = zeptra::StoreOf(Full, "bench");
    for (auto _ : state) {
        const zeptra::PathStatistics figures = zeptra::StatisticsOf(store);
        benchmark::DoNotOptimize(zeptra::StatisticsText(figures));
        benchmark::DoNotOptimize(zeptra::StatisticsJson(figures));
    }
}
BENCHMARK(BM_Statistics)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return zeptra::bench::RunInterleaved(argc, argv); }
