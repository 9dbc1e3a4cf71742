#pragma once
// The run of a benchmark program that weighs its timings against a reference
// timed in the same run: the usual report, then one last line that tools
// read,
//   ratios NAME=R NAME=R ...
// figures from the medians of each benchmark's repetitions, in processor
// time (the machine is shared, and waiting for it is no one's cost).

#include <benchmark/benchmark.h>

#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

// Prints as usual and keeps every repetition's time a call, by name.
class TimeKeeper : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override;

    // In the benchmark's own unit; NaN when it did not run.
    [[nodiscard]] double median(const std::string& name) const;

private:
    std::map<std::string, std::vector<double>> times_;
};

// One figure of the ratios line, with as many decimals.
struct RatioFigure {
    const char* name;
    double value;
    int decimals = 2;
};

// The ratios line, in the order given.
void printRatios(std::initializer_list<RatioFigure> figures);

// The whole of a benchmark program's main: runs what the command line asks
// for, then hands the times to printFigures. 1 on an argument the benchmark
// library does not know, else 0.
int runAndPrintRatios(int argc, char** argv,
                      const std::function<void(const TimeKeeper&)>& printFigures);
