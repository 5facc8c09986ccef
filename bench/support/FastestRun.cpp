/*
 * Registers repeated measurements reduced to their minimum, then catches those minimums as the
 * library reports them and stores them by name in nanoseconds. Times can be looked up only after
 * the benchmarks have run with this reporter.
 */
#include "bench/support/FastestRun.h"

#include <algorithm>

namespace korvu::bench {
namespace {

// Needs at least one time, since the minimum of an empty list cannot be dereferenced.
double Fastest(const std::vector<double>& times) {
    return *std::min_element(times.begin(), times.end());
}

} // namespace

benchmark::internal::Benchmark* RegisterFastest(const std::string& name,
                                                void (*function)(benchmark::State&)) {
    return benchmark::RegisterBenchmark(name.c_str(), function)
        ->Repetitions(kRepetitions)
        ->ComputeStatistics("min", Fastest)
        ->ReportAggregatesOnly(true);
}

void RegisterFastestInMicroseconds(std::initializer_list<Measurement> measurements) {
    for (const Measurement& m : measurements)
        RegisterFastest(m.name, m.function)->Arg(m.argument)->Unit(benchmark::kMicrosecond);
}

void SummaryReporter::ReportRuns(const std::vector<Run>& runs) {
    for (const Run& run : runs)
        if (run.aggregate_name == "min") {
            // For microseconds the multiplier is 1e6, so the factor is 1000 and 2.5 becomes 2500
            // ns.
            const double toNanoseconds = 1e9 / benchmark::GetTimeUnitMultiplier(run.time_unit);
            nanoseconds_[run.run_name.str()] = {run.GetAdjustedCPUTime() * toNanoseconds,
                                                run.GetAdjustedRealTime() * toNanoseconds};
        }
    ConsoleReporter::ReportRuns(runs);
}

const SummaryReporter::Times* SummaryReporter::Find(const std::string& prefix) const {
    // Names are visited in sorted order, not registration order, so a prefix shared by two
    // measurements finds the alphabetically first.
    for (const auto& [name, times] : nanoseconds_)
        if (name.rfind(prefix, 0) == 0)
            return &times;
    return nullptr;
}

double SummaryReporter::Time(const std::string& prefix) const {
    const Times* times = Find(prefix);
    return times ? times->processor : 0.0;
}

double SummaryReporter::RealTime(const std::string& prefix) const {
    const Times* times = Find(prefix);
    return times ? times->real : 0.0;
}

} // namespace korvu::bench
