/*
 * Records each repetition's processor time by benchmark name while the console report prints.
 * After all benchmarks have run, it hands the recorder to a callback that turns medians into the
 * ratios line.
 */
#include "ratios.h"

#include <algorithm>
#include <cstdio>
#include <limits>

void TimeKeeper::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        // Only iteration runs count, so aggregate rows such as means, and failed runs, never enter
        // the median.
        if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
            times_[run.benchmark_name()].push_back(run.GetAdjustedCPUTime());
        }
    }
}

double TimeKeeper::median(const std::string& name) const {
    const auto found = times_.find(name);
    if (found == times_.end()) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    std::vector<double> times = found->second;
    std::sort(times.begin(), times.end());
    // Takes the upper middle on even counts: {4,1,3,2} sorts to {1,2,3,4}, and index 2 gives 3.
    return times[times.size() / 2];
}

void printRatios(std::initializer_list<RatioFigure> figures) {
    std::printf("ratios");
    for (const RatioFigure& figure : figures) {
        std::printf(" %s=%.*f", figure.name, figure.decimals, figure.value);
    }
    std::printf("\n");
}

int runAndPrintRatios(int argc, char** argv,
                      const std::function<void(const TimeKeeper&)>& printFigures) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    TimeKeeper keeper;
    benchmark::RunSpecifiedBenchmarks(&keeper);
    benchmark::Shutdown();
    printFigures(keeper);
    return 0;
}
