// The core's cut and restore over 1,000 windows in memory, against a bare loop
// that makes the same cuts and restores with no record keeping.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>

#include "core/eligibility.h"
#include "core/hole_cutter.h"
#include "fake_desktop.h"
#include "fastest_reporter.h"

namespace vorlen {
namespace {

constexpr Point kBlade{400, 0};

// Windows staggered over the screen; every other one has an elliptic region.
FakeDesktop makeDesktop(int count) {
    FakeDesktop d;
    d.logCalls = false;
    for (int i = 0; i < count; ++i) {
        const Rect r{(i * 37) % 700, (i * 23) % 500, (i * 37) % 700 + 320, (i * 23) % 500 + 240};
        std::optional<Region> shape;
        if (i % 2) shape = ellipseRegion(Rect{0, 0, 320, 240});
        d.add(FakeDesktop::Window{u"Window", r, true, std::move(shape)});
    }
    return d;
}

void cutAndRestore(benchmark::State& state) {
    FakeDesktop desktop = makeDesktop(static_cast<int>(state.range(0)));
    HoleCutter holes;
    for (auto _ : state) {
        holes.cut(desktop, BladePlace{LeftEdge, kBlade, 0}, false, ExcludedPrograms{});
        holes.restoreAll(desktop);
    }
}

void cutAndRestoreBare(benchmark::State& state) {
    FakeDesktop desktop = makeDesktop(static_cast<int>(state.range(0)));
    std::vector<std::pair<WindowId, std::optional<Region>>> former;
    for (auto _ : state) {
        for (WindowId w = desktop.topWindow(); w; w = desktop.nextWindow(w)) {
            if (!desktop.isVisible(w) || !isEligibleWindow(true, false, desktop.title(w))) continue;
            const Rect r = desktop.windowRect(w);
            std::optional<Region> f = desktop.windowRegion(w);
            const Rect strip = *stripFor(LeftEdge, r, kBlade, kWholePlane);
            const Region cut = (f ? *f : Region(Rect{0, 0, r.right - r.left, r.bottom - r.top})).subtract(strip);
            desktop.setWindowRegion(w, &cut);
            former.emplace_back(w, std::move(f));
        }
        for (const auto& [w, f] : former) desktop.setWindowRegion(w, f ? &*f : nullptr);
        former.clear();
    }
}

// Repetitions of the two are interleaved (see main), so a busy moment of a
// shared machine does not fall on one of them only.
BENCHMARK(cutAndRestoreBare)
    ->Arg(1000)
    ->Repetitions(9)
    ->ComputeStatistics("min", fastest)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(cutAndRestore)->Arg(1000)->Repetitions(9)->ComputeStatistics("min", fastest)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vorlen

int main(int argc, char** argv) {
    std::vector<char*> args(argv, argv + argc);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave);  // flags given on the command line still win
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    vorlen::FastestReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const auto& m = reporter;
    if (m.has("cutAndRestore", "cutAndRestoreBare"))
        std::printf(
            "\ncut and restore of 1000 windows (fastest repetition, CPU time): engine %.3f ms, bare loop %.3f ms, ratio %.2f\n",
            m.at("cutAndRestore"), m.at("cutAndRestoreBare"), m.at("cutAndRestore") / m.at("cutAndRestoreBare"));
    return 0;
}
