// Times a multiple run's parameter sweep as the host starts one: the chain
// of 100 masses (MassChain.h) declared through the model, its stiffness
// varied over the runs, RK4 at a fixed step over a short span, in warp mode
// (native code) unless told otherwise, four positions in a plot. Every
// run's plot data is kept (the sweep clears no run), so a cost that grows
// with the stored runs shows.
// Printed per number of runs: the median of three rounds of the whole
// sweep, runs per second, the cost per run, and the ratio of the cost per
// run to that of the first number of runs (1 is flat). Every round's end
// values (the last mass's position after each run) must be equal bit for
// bit to the first round's, and their checksum is printed, so two builds
// can be compared.
//
// With --monte-carlo-histogram the runs are a Monte Carlo run of k instead
// (a fixed base seed, every run's plot data cleared) whose results a
// histogram plot shows while it goes, so the cost of the histogram's
// refreshes shows.
//
//   veltra-bench-multirun [--interpreted] [--monte-carlo-histogram] [runs ...]
//   (default: 1000 4000)

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "MassChain.h"
#include "engine/EngineExports.h"
#include "host/HostModel.h"
#include "host/HostSimulator.h"
#include "host/ModelTable.h"
#include "host/PlotExports.h"
#include "host/PlotWindowExports.h"
#include "host/SimulationExports.h"
#include "model/Model.h"
#include "multirun/MulrunSettings.h"
#include "multirun/MultipleRun.h"
#include "plot/PlotManagerTable.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kMasses = 100;
constexpr double kStepSize = 1.0 / 128;  // exact in binary
constexpr double kSpan = 0.5;            // 64 RK4 steps a run

double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The chain declared through a model: positions x0.., velocities v0.., their
// rates, and the parameters k (varied), c and "inverse mass".
struct SweepModel {
    SweepModel(bool warp) : host(L"chain") {
        if (!host.Valid() || host.Simulator().UseMethod("RungeKutta4", kStepSize) < 0 || !host.Allocate(2 * kMasses))
            return;
        builder = std::make_unique<host::ModelBuilder>(host);
        for (int i = 0; i < 2 * kMasses; ++i) {
            const std::wstring name = (i < kMasses ? L"x" : L"v") + std::to_wstring(i % kMasses);
            if (!builder->DeclareState(name.c_str())) return;
        }
        for (int i = 0; i < 2 * kMasses; ++i) {
            const std::wstring name = (i < kMasses ? L"dx" : L"dv") + std::to_wstring(i % kMasses);
            if (!builder->DeclareRate(name.c_str())) return;
        }
        double* k = builder->DeclareParameter(L"k", 1.0);
        double* c = builder->DeclareParameter(L"c", 0.5);
        double* inverseMass = builder->DeclareParameter(L"inverse mass", 1.0);
        if (!k || !c || !inverseMass) return;
        bench::BuildMassChain(*builder, kMasses, k, c, inverseMass);
        for (int i = 0; i < kMasses; ++i) builder->SetInitial(i, 0.01 * (i + 1));
        if (!host.Simulator().Initialize(0.0, kSpan)) return;
        SetWarpCode(host.Simulator().Index(), warp ? 1 : 0);
        model = GetModelFromIndex(host.Index());
        // A plot of four positions against time, as a user watches a sweep.
        if (!model) return;
        const int plot = PlotManagerCreateGraphPlot(model->GetPlotManagerIndex());
        if (plot < 0) return;
        for (int i : {0, 33, 66, kMasses - 1})
            AddVariableToPlot((L"x" + std::to_wstring(i)).c_str(), host.Index(), plot);
        ok = model && (!warp || GetWarpCode(host.Simulator().Index()) == 1);
    }
    ~SweepModel() { host.ClearModel(); }

    // A sweep of k over [0.5, 2] in `runs` runs, every run's plot data kept
    // (or a Monte Carlo run over that range shown in a histogram); its
    // seconds, or a negative number when it failed.
    double Sweep(int runs, std::vector<double>* ends, bool monteCarloHistogram) {
        CMultipleRun* run = model->GetMultipleRun();
        if (!run) return -1;
        MulrunSettings& settings = *run->GetSettings();
        if (settings.GetVariableCount() == 0) {
            int row = 0, column = 0;
            Variable* parameter = model->Variables().FindParameter(MyString(L"k"), &row, &column, 0);
            if (!parameter) return -1;
            MulrunVar* varied = new MulrunVar(parameter, MyString(L"k"), row, column);
            varied->SetRange(0.5, 2.0);
            settings.AddVariable(varied);
            settings.SetResultVariableName(MyString((L"x" + std::to_wstring(kMasses - 1)).c_str()));
            if (!settings.resultVariable) return -1;
        }
        settings.Steps = runs;
        settings.ClearAfterRun = 0;
        if (monteCarloHistogram) {
            settings.RunType = static_cast<int>(MulrunType::MonteCarlo);
            settings.ClearAfterRun = 1;
            run->SetBaseSeed(12345);
            const int histogram = PlotManagerCreateHistogram(model->GetPlotManagerIndex());
            if (histogram < 0) return -1;
            SetHistogram(host.Index(), histogram, 0);
            if (run->GetHistogramPlotId() != histogram) return -1;
        }
        const auto start = Clock::now();
        StartMultipleRunSimulationWithHwnd(host.Index(), host.Notify().Handle(), host::HostModel::kRunEndMessage);
        if (host.WaitForRunEnd(3600 * 1000) != 0) return -1;
        const double seconds = Seconds(start);
        *ends = run->GetResults();
        return static_cast<int>(ends->size()) == runs ? seconds : -1;
    }

    host::HostModel host;
    std::unique_ptr<host::ModelBuilder> builder;
    ModelHolder model;
    bool ok = false;
};

uint64_t Checksum(const std::vector<double>& values) {
    uint64_t hash = 1469598103934665603ull;  // FNV-1a over the values' bytes
    for (double value : values) {
        unsigned char bytes[sizeof value];
        std::memcpy(bytes, &value, sizeof value);
        for (unsigned char b : bytes) hash = (hash ^ b) * 1099511628211ull;
    }
    return hash;
}

}  // namespace

int main(int argc, char** argv) {
    bool warp = true, monteCarloHistogram = false;
    std::vector<int> counts;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--interpreted") == 0)
            warp = false;
        else if (std::strcmp(argv[i], "--monte-carlo-histogram") == 0)
            monteCarloHistogram = true;
        else
            counts.push_back(std::atoi(argv[i]));
    }
    if (counts.empty()) counts = {1000, 4000};
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    std::printf("chain of %d masses, %d RK4 steps a run, %s%s\n", kMasses, static_cast<int>(kSpan / kStepSize),
                warp ? "warp mode" : "interpreted", monteCarloHistogram ? ", Monte Carlo run with a histogram" : "");
    double firstPerRun = 0;
    for (const int runs : counts) {
        if (runs <= 0) return 1;
        std::vector<double> times, first;
        for (int round = 0; round < 3; ++round) {
            // A fresh model each round: no stored runs of the last.
            SweepModel chain(warp);
            if (!chain.ok) {
                std::fprintf(stderr, "the chain cannot be built\n");
                return 1;
            }
            std::vector<double> ends;
            const double seconds = chain.Sweep(runs, &ends, monteCarloHistogram);
            if (seconds < 0) {
                std::fprintf(stderr, "the sweep of %d runs failed\n", runs);
                return 1;
            }
            if (round == 0) first = ends;
            if (ends != first) {
                std::printf("%d runs: round %d gave other end values\n", runs, round);
                return 1;
            }
            times.push_back(seconds);
        }
        const double seconds = Median(times);
        const double perRun = seconds / runs;
        if (firstPerRun == 0) firstPerRun = perRun;
        std::printf("runs %5d: %8.3f s  %7.1f runs/s  %7.3f ms a run  x%.2f    checksum %016llx\n", runs, seconds,
                    runs / seconds, 1000 * perRun, perRun / firstPerRun, static_cast<unsigned long long>(Checksum(first)));
    }
    return 0;
}
