// zeptool's two commands on the largest point file there is (32767 points):
// info (read, check, summarise) and render (read, draw the canvas, encode
// the PNG, replace the output file). Both must stay far under a second.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/formats/PointFile.h"
#include "core/recorder/PointStore.h"
#include "tool/ToolCommandLine.h"
#include "tool/ToolCommands.h"
#include "InterleavedRepetitions.h"

namespace {

// A scratch folder holding one full point file, removed at exit.
class FullFile {
public:
    FullFile() {
        std::string pattern = (std::filesystem::temp_directory_path() / "zeptool-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        folder_ = pattern;
        zeptra::PointStore store;
        // A path that wanders over the whole default canvas and beyond its
        // edges, so that every dot is stamped, some of them clipped.
        for (int i = 0; i < zeptra::PointStore::Capacity; ++i) store.Append(-5 + (i * 7) % 390, -5 + (i * 13) % 310);
        zeptra::WritePointFile(Path(), store);
    }
    ~FullFile() { std::filesystem::remove_all(folder_); }
    std::string Path() const { return folder_ + "/full.zep"; }
    std::string Output() const { return folder_ + "/full.png"; }

private:
    std::string folder_;
};

const FullFile& File() {
    static const FullFile file;
    return file;
}

void BM_InfoOfFullFile(benchmark::State& state) {
    const std::string path = File().Path();
    for (auto _ : state) benchmark::DoNotOptimize(zeptool::InfoText(zeptool::ReadPoints(path)));
}
BENCHMARK(BM_InfoOfFullFile)->Unit(benchmark::kMillisecond);

void BM_RenderOfFullFile(benchmark::State& state) {
    zeptool::ToolRequest request;
    request.Command = zeptool::Command::Render;
    request.File = File().Path();
    request.Output = File().Output();
    for (auto _ : state) zeptool::RunFileCommand(request);
}
BENCHMARK(BM_RenderOfFullFile)->Unit(benchmark::kMillisecond);

// A full-HD drawable area, to show what the canvas size costs beside the
// points (most of it is the PNG encoder).
void BM_RenderOfFullFileOnLargeCanvas(benchmark::State& state) {
    zeptool::ToolRequest request;
    request.Command = zeptool::Command::Render;
    request.File = File().Path();
    request.Output = File().Output();
    request.Geometry = {30, 1920, 1080};
    for (auto _ : state) zeptool::RunFileCommand(request);
}
BENCHMARK(BM_RenderOfFullFileOnLargeCanvas)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    zeptra::bench::InitializeInterleaved(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
