// The point formats on the largest recording there is (32767 points): each
// writer, and each reader on its writer's text, so that the formats can be
// set side by side in one run. And what a refused input costs: the readers
// gather points as they come instead of making a whole store (2 x 32767
// coordinates) first, so an input refused on its second line costs the
// refusal alone (its exception and message), not that plus one whole store,
// which is measured beside it.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "InterleavedRepetitions.h"
#include "core/base/Errors.h"
#include "core/base/PointStore.h"
#include "core/formats/CHeader.h"
#include "core/formats/GodotCurve.h"
#include "core/formats/PointText.h"
#include "core/formats/TiledJson.h"

namespace {

const zeptra::PointStore& Full() {
    static const zeptra::PointStore store = [] {
        zeptra::PointStore s;
        for (std::int64_t i = 0; i < zeptra::PointStore::Capacity; ++i)
            s.Append(static_cast<std::int32_t>((i * 7919) % 65536 - 32768),
                     static_cast<std::int32_t>(32767 - (i * 104729) % 65536));
        return s;
    }();
    return store;
}

template <typename Write>
void Writes(benchmark::State& state, Write write) {
    for (auto _ : state) benchmark::DoNotOptimize(write(Full()));
}

template <typename Write, typename Read>
void Reads(benchmark::State& state, Write write, Read read) {
    const std::string text = write(Full());
    for (auto _ : state) benchmark::DoNotOptimize(read(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

std::string Tiled(const zeptra::PointStore& s) { return zeptra::PointsToTiledTemplate(s, "lap"); }

BENCHMARK_CAPTURE(Writes, csv, zeptra::PointsToCsv)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Writes, json, zeptra::PointsToJson)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Writes, godot, zeptra::PointsToGodotCurve)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Writes, tiled, Tiled)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Writes, c, [](const zeptra::PointStore& s) {
    return zeptra::PointsToCHeader(s, "lap");
})->Unit(benchmark::kMillisecond);

BENCHMARK_CAPTURE(Reads, csv, zeptra::PointsToCsv, [](const std::string& t) {
    return zeptra::PointsFromCsv("b", t);
})->Unit(benchmark::kMillisecond);
// CSV as zeptool reads it from a pipe: in the 64 KiB pieces a read takes,
// each line parsed as it is whole. Set beside "csv" (the text whole), it
// shows what reading as the text streams costs.
BENCHMARK_CAPTURE(Reads, csv_in_64k_pieces, zeptra::PointsToCsv, [](const std::string& t) {
    zeptra::CsvPointReader reader("b");
    for (std::size_t at = 0; at < t.size(); at += 65536) reader.Take(std::string_view(t).substr(at, 65536));
    return reader.Finish();
})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Reads, json, zeptra::PointsToJson, [](const std::string& t) {
    return zeptra::PointsFromJson("b", t);
})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Reads, godot, zeptra::PointsToGodotCurve, [](const std::string& t) {
    return zeptra::PointsFromGodotCurve("b", t);
})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Reads, tiled, Tiled, [](const std::string& t) {
    return zeptra::PointsFromTiled("b", t);
})->Unit(benchmark::kMillisecond);

// The yardstick of the two below: one whole store made.
void BM_OneWholeStore(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(zeptra::PointStore());
}
BENCHMARK(BM_OneWholeStore);

void BM_CsvRefusedOnItsSecondLine(benchmark::State& state) {
    const std::string text = "x,y\n1,2\n3;4\n";
    for (auto _ : state) {
        try {
            benchmark::DoNotOptimize(zeptra::PointsFromCsv("b", text));
        } catch (const zeptra::Exception& error) {
            benchmark::DoNotOptimize(error.Message().size());
        }
    }
}
BENCHMARK(BM_CsvRefusedOnItsSecondLine);

void BM_JsonRefusedOnItsSecondPoint(benchmark::State& state) {
    const std::string text = "{\"points\":[[1,2],[3.5,4]]}";
    for (auto _ : state) {
        try {
            benchmark::DoNotOptimize(zeptra::PointsFromJson("b", text));
        } catch (const zeptra::Exception& error) {
            benchmark::DoNotOptimize(error.Message().size());
        }
    }
}
BENCHMARK(BM_JsonRefusedOnItsSecondPoint);

}  // namespace

int main(int argc, char** argv) { return zeptra::bench::RunInterleaved(argc, argv); }
