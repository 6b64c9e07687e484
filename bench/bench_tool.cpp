// zeptool's two commands on the largest point file there is (32767 points):
// info (read, check, summarise) and render (read, draw the canvas, encode
// the PNG, replace the output file). Both must stay far under a second.
// Beside them, the refusal of a 1 GiB file that cannot be a point file: it
// is refused by its size, so it must cost no more than reading the largest
// real one (compare BM_RefuseOneGibibyteFile with BM_InfoOfFullFile).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "InterleavedRepetitions.h"
#include "core/base/PointStore.h"
#include "core/formats/PointFile.h"
#include "tool/ToolCommandLine.h"
#include "tool/ToolCommands.h"
#include "tool/ToolErrors.h"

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
    // A sparse file of 1 GiB: made at once, holding no disk space.
    std::string Oversized() const {
        const std::string path = folder_ + "/huge.zep";
        if (!std::filesystem::exists(path)) {
            std::FILE* file = std::fopen(path.c_str(), "wb");
            if (!file || ::ftruncate(::fileno(file), std::int64_t{1} << 30) != 0) std::abort();
            std::fclose(file);
        }
        return path;
    }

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

void BM_RefuseOneGibibyteFile(benchmark::State& state) {
    const std::string path = File().Oversized();
    for (auto _ : state) {
        try {
            zeptool::ReadPoints(path);
            std::abort();  // it must be refused
        } catch (const zeptool::CommandError&) {}
    }
}
BENCHMARK(BM_RefuseOneGibibyteFile)->Unit(benchmark::kMillisecond);

void BM_RenderOfFullFile(benchmark::State& state) {
    zeptool::ToolRequest request;
    request.Command = zeptool::Command::Render;
    request.File = File().Path();
    request.Output = File().Output();
    for (auto _ : state) zeptool::RowOf(request.Command).Run(request);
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
    for (auto _ : state) zeptool::RowOf(request.Command).Run(request);
}
BENCHMARK(BM_RenderOfFullFileOnLargeCanvas)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return zeptra::bench::RunInterleaved(argc, argv); }
