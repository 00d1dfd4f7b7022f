// The benches' main: as Google Benchmark's own, but a bench that stopped with an error (its
// game did not start, its window never opened) fails the run, so `make bench` fails too.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

class FailureCountingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.error_occurred) Failed.push_back(run.benchmark_name() + ": " + run.error_message);
        ConsoleReporter::ReportRuns(runs);
    }
    std::vector<std::string> Failed;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    FailureCountingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (reporter.Failed.empty()) return 0;
    std::fprintf(stderr, "%zu bench(es) failed:\n", reporter.Failed.size());
    for (const std::string& f : reporter.Failed) std::fprintf(stderr, "  %s\n", f.c_str());
    return 1;
}
