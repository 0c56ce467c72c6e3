// What a start costs that finds an 8 MB journal: one of hostile lines, each
// claiming 65,536 rectangles but holding one, against an honest journal of the
// same size whose lines hold every rectangle they claim.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>

#include "core/restore_journal.h"
#include "fake_desktop.h"
#include "fastest_reporter.h"

namespace vorlen {
namespace {

uint32_t fnv1a(const std::string& text) {
    uint32_t h = 2166136261u;
    for (unsigned char c : text) h = (h ^ c) * 16777619u;
    return h;
}

std::string withSum(const std::string& line) {
    char sum[9];
    std::snprintf(sum, sizeof sum, "%08x", fnv1a(line));
    return line + " sum " + sum + "\n";
}

// A journal of kMaxJournalBytes, every line with its right checksum.
std::string journalOf(bool hostile) {
    std::string text = journalHeaderLine();
    for (uint64_t window = 1; text.size() < kMaxJournalBytes; ++window) {
        std::string line = "window " + std::to_string(window) + " pid 9 started 0 class C region ";
        if (hostile) {
            line += "65536 0 0 1 1";
        } else {
            // Twenty bands of one rectangle each, as a rounded corner has.
            line += "20";
            for (int band = 0; band < 20; ++band)
                line += " 0 " + std::to_string(band) + " " + std::to_string(100 + band) + " " +
                        std::to_string(band + 1);
        }
        text += withSum(line + " cuts 1 0000abcd");
    }
    return text;
}

// The start's work on the journal: read, and every window it names looked for.
void start(benchmark::State& state, bool hostile) {
    const std::string text = journalOf(hostile);
    FakeDesktop desktop;
    desktop.logCalls = false;
    for (auto _ : state) {
        const auto entries = parseJournal(text);
        benchmark::DoNotOptimize(restoreFromJournal(desktop, entries.value_or(std::vector<JournalEntry>{}), 1));
    }
    state.counters["bytes"] = static_cast<double>(text.size());
}

void startWithHonestJournal(benchmark::State& state) { start(state, false); }
void startWithHostileJournal(benchmark::State& state) { start(state, true); }

BENCHMARK(startWithHonestJournal)
    ->Repetitions(5)
    ->Iterations(1)
    ->ComputeStatistics("min", fastest)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(startWithHostileJournal)
    ->Repetitions(5)
    ->Iterations(1)
    ->ComputeStatistics("min", fastest)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vorlen

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    vorlen::FastestReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const auto& m = reporter;
    if (m.has("startWithHostileJournal", "startWithHonestJournal"))
        std::printf("\nstart with an 8 MB journal (fastest repetition, CPU time): hostile %.1f ms, honest %.1f ms, "
                    "ratio %.2f (goal: hostile under 500 ms)\n",
                    m.at("startWithHostileJournal"), m.at("startWithHonestJournal"),
                    m.at("startWithHostileJournal") / m.at("startWithHonestJournal"));
    return 0;
}
