#include "bench/support/FastestRun.h"

#include <algorithm>

namespace korvu::bench {
namespace {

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

void SummaryReporter::ReportRuns(const std::vector<Run>& runs) {
    for (const Run& run : runs)
        if (run.aggregate_name == "min")
            nanoseconds_[run.run_name.str()] =
                run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e9;
    ConsoleReporter::ReportRuns(runs);
}

double SummaryReporter::Time(const std::string& prefix) const {
    for (const auto& [name, ns] : nanoseconds_)
        if (name.rfind(prefix, 0) == 0)
            return ns;
    return 0.0;
}

} // namespace korvu::bench
