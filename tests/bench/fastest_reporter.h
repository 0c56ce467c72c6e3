#pragma once
// The benchmarks' report of the fastest repetition of each benchmark, so that
// a benchmark and its baseline measured in the same run can be set in ratio.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace vorlen {

// The statistic the repetitions are reduced to: the fastest one, the cost
// itself least disturbed by other work on a shared machine.
inline double fastest(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

// Prints as the console does and keeps the fastest repetition's CPU time of
// each benchmark (those given the statistic "min"), by name.
class FastestReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs)
            if (r.aggregate_name == "min") fastest_[r.run_name.function_name] = r.GetAdjustedCPUTime();
    }
    // Whether both benchmarks ran; at() gives the fastest CPU time of one.
    bool has(const std::string& a, const std::string& b) const { return fastest_.count(a) && fastest_.count(b); }
    double at(const std::string& name) const { return fastest_.at(name); }

private:
    std::map<std::string, double> fastest_;
};

}  // namespace vorlen
