// A console reporter that also keeps each benchmark's time per iteration
// (the median when repeated), so that ratios can be printed after the run.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace zpxg::bench {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override;

    // Nanoseconds per iteration of the benchmark named `name`; 0 if it did not run.
    double Nanoseconds(const std::string& name) const;

private:
    std::map<std::string, double> medians_;
    std::map<std::string, double> singles_;
};

}  // namespace zpxg::bench
