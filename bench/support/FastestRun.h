#pragma once
// Measurements that count their fastest run, and a console reporter that keeps those times
// so a program can print its ratios against the goals after the measurements.

#include <benchmark/benchmark.h>

#include <initializer_list>
#include <map>
#include <string>
#include <vector>

namespace korvu::bench {

/// Each measurement runs this many times and the fastest run counts: on a busy machine the
/// other runs measure the neighbours as much as the code.
inline constexpr int kRepetitions = 9;

/// Registers `function` as the measurement `name`, run kRepetitions times, with only the
/// fastest run reported (as the aggregate "min").
benchmark::internal::Benchmark* RegisterFastest(const std::string& name,
                                                void (*function)(benchmark::State&));

/// One measurement of a bench program: its name, its function and the argument the function
/// reads as state.range(0).
struct Measurement {
    const char* name;
    void (*function)(benchmark::State&);
    int argument = 0;
};

/// Registers each measurement with RegisterFastest, reported in microseconds.
void RegisterFastestInMicroseconds(std::initializer_list<Measurement> measurements);

/// The console reporter that also keeps the fastest processor time and the fastest wall-clock
/// time per iteration of each measurement, in nanoseconds.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override;
    /// The fastest processor time of the first measurement whose name starts with `prefix`;
    /// 0 if none.
    double Time(const std::string& prefix) const;
    /// The same in wall-clock time, for work that waits for another process (a server).
    double RealTime(const std::string& prefix) const;

private:
    struct Times {
        double processor = 0;
        double real = 0;
    };
    const Times* Find(const std::string& prefix) const;
    std::map<std::string, Times> nanoseconds_;
};

} // namespace korvu::bench
