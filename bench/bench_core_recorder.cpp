// Cost of the recorder's hot paths: placing a point, one motion tick, and
// saving a full point file. Each benchmark reports "allocs/call", the number
// of operator new calls per iteration: one for a placed point's title, none
// elsewhere on the hot paths.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>

#include "InterleavedRepetitions.h"
#include "core/formats/PointFile.h"
#include "core/recorder/CursorMotion.h"
#include "core/recorder/InputDevices.h"
#include "core/recorder/JoystickRules.h"
#include "core/recorder/PointRules.h"
#include "core/recorder/RecorderState.h"
#include "core/recorder/RecorderWindow.h"

namespace {

std::atomic<long> allocations{0};

}  // namespace

// Every allocation of the program passes through here and is counted.
void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using zeptra::RecorderState;

// A window that takes the core's calls and keeps only what it is given, so
// the figures are the core's own.
class NullWindow : public zeptra::RecorderWindow {
public:
    void StampDot(std::int32_t x, std::int32_t y) override { benchmark::DoNotOptimize(x + y); }
    void ShowTitle(const std::string& text) override { benchmark::DoNotOptimize(text.data()); }
    void RequestClose() override {}
};

class HeldRight : public zeptra::KeyboardState {
public:
    bool KeyHeld(zeptra::VirtualKey key) const override { return key == zeptra::VirtualKey::Right; }
};

// A stick that answers, centred on the y axis and pushed down.
class DeflectedJoystick : public zeptra::Joystick {
public:
    bool GetDevCaps(zeptra::JoyCaps& caps) override {
        caps = {0, 65535, 0, 65535};
        return true;
    }
    bool GetPos(zeptra::JoyPos& pos) override {
        pos = {32767, 65535};
        return true;
    }
};

class AllocationCount {
public:
    explicit AllocationCount(benchmark::State& state) : state_(state), start_(allocations.load()) {}
    ~AllocationCount() {
        state_.counters["allocs/call"] =
            benchmark::Counter(static_cast<double>(allocations.load() - start_), benchmark::Counter::kAvgIterations);
    }

private:
    benchmark::State& state_;
    long start_;
};

// A point placed on every call (key mode); the store restarts when full so
// every call goes all the way to the title.
void BM_PutPoint(benchmark::State& state) {
    RecorderState s;
    s.InputMode = zeptra::ModeKeyFixed;
    NullWindow w;
    std::int32_t x = -40000;
    {
        zeptra::PutPoint(s, w, 1, 1);  // the title buffer is reserved once
        AllocationCount count(state);
        for (auto _ : state) {
            if (s.PointStore.Full()) s.PointStore.Clear();
            s.CursorX = ++x;
            s.CursorY = -x;
            zeptra::PutPoint(s, w, s.CursorX, s.CursorY);
        }
    }
    benchmark::DoNotOptimize(s.PointStore.Count());
}
BENCHMARK(BM_PutPoint);

// Mouse mode with the default interval: most calls only count.
void BM_PutPointMouseInterval4(benchmark::State& state) {
    RecorderState s;
    NullWindow w;
    zeptra::PutPoint(s, w, 1, 1);
    AllocationCount count(state);
    for (auto _ : state) {
        if (s.PointStore.Full()) s.PointStore.Clear();
        zeptra::PutPoint(s, w, 10, 20);
    }
}
BENCHMARK(BM_PutPointMouseInterval4);

// One tick with a key and the joystick held, under either law: directions,
// velocity (inertia), move, and a placed point.
void BM_MotionTick(benchmark::State& state) {
    RecorderState s;
    s.InputMode = static_cast<zeptra::InputMode>(state.range(0));
    NullWindow w;
    HeldRight keys;
    DeflectedJoystick joystick;
    zeptra::DetectJoystick(s, joystick);
    zeptra::MotionTick(s, w, keys, joystick);
    AllocationCount count(state);
    for (auto _ : state) {
        if (s.PointStore.Full()) s.PointStore.Clear();
        zeptra::MotionTick(s, w, keys, joystick);
    }
    benchmark::DoNotOptimize(s.CursorX);
}
BENCHMARK(BM_MotionTick)->ArgName("law")->Arg(zeptra::ModeKeyInertia)->Arg(zeptra::ModeKeyFixed);

RecorderState& FullRecording() {
    static RecorderState s = [] {
        RecorderState full;
        for (int i = 0; i < zeptra::PointStore::Capacity; ++i) full.PointStore.Append(i, -i);
        return full;
    }();
    return s;
}

// Building the image of a full store in memory (2 + 4 * 32767 bytes).
void BM_PointFileImageFull(benchmark::State& state) {
    const zeptra::PointStore& store = FullRecording().PointStore;
    AllocationCount count(state);  // the image itself: one allocation
    for (auto _ : state) benchmark::DoNotOptimize(zeptra::PointFileImage(store));
    state.SetBytesProcessed(state.iterations() * (2 + 4 * static_cast<std::int64_t>(store.Count())));
}
BENCHMARK(BM_PointFileImageFull);

// Building and writing a full point file over an existing one, as Save does.
void BM_WritePointFileFull(benchmark::State& state) {
    const zeptra::PointStore& store = FullRecording().PointStore;
    const std::string path =
        (std::filesystem::temp_directory_path() / ("zeptra-bench-" + std::to_string(::getpid()) + ".zep")).string();
    for (auto _ : state) zeptra::WritePointFile(path, store);
    std::filesystem::remove(path);
    state.SetBytesProcessed(state.iterations() * (2 + 4 * static_cast<std::int64_t>(store.Count())));
}
BENCHMARK(BM_WritePointFileFull)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return zeptra::bench::RunInterleaved(argc, argv); }
