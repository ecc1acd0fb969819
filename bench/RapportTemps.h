#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

// Keeps each benchmark's real time for the ratios a benchmark prints after its run: the mean
// of the repetitions (or the single run) or, with `mediane`, their median. The key is the
// benchmark's name ("Programme"), and also its name with its arguments ("Analyse/16384").
class RapportTemps : public benchmark::ConsoleReporter {
public:
    explicit RapportTemps(bool mediane = false) : mediane_(mediane) {}

    std::map<std::string, double> temps;

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            const bool retenu =
                mediane_ ? r.run_type == Run::RT_Aggregate && r.aggregate_name == "median"
                         : r.run_type == Run::RT_Iteration || r.aggregate_name == "mean";
            if (!retenu) continue;
            temps[r.run_name.function_name] = r.GetAdjustedRealTime();
            if (!r.run_name.args.empty())
                temps[r.run_name.function_name + "/" + r.run_name.args] = r.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }

private:
    bool mediane_;
};

// Initialises the benchmark library with interleaved repetitions, unless the command line
// says otherwise (its own flag comes after ours and wins).
inline void InitialiserEntrelace(int argc, char** argv) {
    std::vector<char*> arguments(argv, argv + argc);
    static char entrelacer[] = "--benchmark_enable_random_interleaving=true";
    arguments.insert(arguments.begin() + 1, entrelacer);
    int nb = static_cast<int>(arguments.size());
    arguments.push_back(nullptr);
    benchmark::Initialize(&nb, arguments.data());
}
