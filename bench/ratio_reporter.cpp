/*
 * Turns each run's time into nanoseconds and keeps it by benchmark name before the console prints
 * it. Lookups prefer a median and fall back on the last single run.
 */
#include "bench/ratio_reporter.h"

namespace zpxg::bench {

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
    for (const Run& run : runs) {
        // The multipliers are units per second: 2.5 ms becomes 2.5 * 1e9 / 1e3 = 2,500,000 ns.
        const double ns = run.GetAdjustedRealTime() * benchmark::GetTimeUnitMultiplier(benchmark::kNanosecond) /
                          benchmark::GetTimeUnitMultiplier(run.time_unit);
        // The function name alone lacks suffixes such as "/iterations:2", so callers can look up
        // the plain name.
        const std::string& name = run.run_name.function_name;
        if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") medians_[name] = ns;
        if (run.run_type == Run::RT_Iteration) singles_[name] = ns;
    }
    ConsoleReporter::ReportRuns(runs);
}

double RatioReporter::Nanoseconds(const std::string& name) const {
    if (auto m = medians_.find(name); m != medians_.end()) return m->second;
    if (auto s = singles_.find(name); s != singles_.end()) return s->second;
    return 0;
}

}  // namespace zpxg::bench
