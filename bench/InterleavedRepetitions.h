#pragma once
// Every benchmark program runs its benchmarks as repetitions interleaved in
// random order, so that a noisy spell on the machine slows every benchmark
// alike and the ratios between them hold; the aggregates (median, minimum)
// are what to compare, never a single run.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace zeptra::bench {

// Starts Google Benchmark with these defaults ahead of the command line,
// whose options come later and win (--benchmark_repetitions=1 for one run).
inline void InitializeInterleaved(int argc, char** argv, int repetitions = 15) {
    static std::string defaults[] = {"--benchmark_repetitions=" + std::to_string(repetitions),
                                     "--benchmark_enable_random_interleaving=true",
                                     "--benchmark_display_aggregates_only=true"};
    static std::vector<char*> args;
    args.assign({argv[0]});
    for (std::string& option : defaults) args.push_back(option.data());
    for (int i = 1; i < argc; ++i) args.push_back(argv[i]);
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
}

// The whole main() of a benchmark program that needs no reporter of its own.
inline int RunInterleaved(int argc, char** argv) {
    InitializeInterleaved(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace zeptra::bench
