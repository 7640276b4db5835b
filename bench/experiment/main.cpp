// Times saving and loading a model's experiment for growing models: n
// variables, half of them parameters and half states (each state with its
// rate, on the simulator's vectors, declared in reverse so that the save
// orders them by their storage), saved as the XML experiment of a model file
// and loaded into a model declared alike. Printed per n: the median of three
// rounds of each, and the growth per doubling of n (about 2 is linear, 4
// quadratic). The saved file of every round is byte-equal to the first.
// With --text the experiment is saved and loaded in its text form instead;
// with --plotted the source's states are the plots' variables as well, so
// the experiment names n / 2 plotted variables; with --favourites its
// parameters are its favourites as well.
//
//   veltra-bench-experiment [--text] [--plotted] [--favourites] [n ...]      (default: 10000 20000 40000)

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "experiments/ExperimentFile.h"
#include "foundation/ModelFiles.h"
#include "host/HostModel.h"
#include "host/ModelTable.h"
#include "model/Model.h"
#include "model/SimulationLock.h"
#include "platform/files.h"
#include "platform/text.h"
#include "plot/PlotManagerTable.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

MyString Wide(const std::string& text) { return MyString(platform::Utf8ToWide(text).c_str()); }

// n / 2 parameters and n / 2 states with their rates.
struct ExperimentModel {
    ExperimentModel(const wchar_t* name, int n, bool plotted = false, bool favourites = false)
        : host(name), parameters(static_cast<size_t>(n / 2)) {
        const int states = n / 2;
        if (!host.Valid() || !host.Simulator().Allocate(states, 0, 0, 0)) return;
        model = GetModelFromIndex(host.Index());
        ModelVariables& variables = model->Variables();
        variables.FetchSimulatorVectors();
        double* stateBase = variables.GetVectorBase(kVectorIndependentStates);
        double* rateBase = variables.GetVectorBase(kVectorIndependentRates);
        if (!stateBase || !rateBase) return;
        for (int i = states - 1; i >= 0; --i) {
            const std::wstring index = std::to_wstring(i);
            stateBase[i] = 0.5 + i;
            const std::wstring state = L"body" + index + L"\\x";
            variables.AddVariable(MyString(state.c_str()), 's', 0, 0, stateBase + i, MyString(L""), MyString(L""));
            if (plotted) PlotManagerRegisterVariable(model->GetPlotManagerIndex(), state.c_str(), stateBase + i, 1.0);
            variables.AddVariable(MyString((L"body" + index + L"\\v").c_str()), 'R', 0, 0, rateBase + i, MyString(L""),
                                  MyString(L""));
        }
        for (size_t i = 0; i < parameters.size(); ++i) {
            parameters[i] = 1.0 / (3.0 + static_cast<double>(i));
            const MyString parameter((L"part" + std::to_wstring(i) + L"\\k").c_str());
            variables.AddVariable(parameter, 'P', 0, 0, &parameters[i], MyString(L""), MyString(L""));
            if (favourites) variables.AddVariableToFavorites(parameter);
        }
        ok = true;
    }
    host::HostModel host;
    ModelHolder model;
    std::vector<double> parameters;
    bool ok = false;
};

double Median(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<int> sizes;
    bool text = false, plotted = false, favourites = false;
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--text")
            text = true;
        else if (std::string(argv[i]) == "--plotted")
            plotted = true;
        else if (std::string(argv[i]) == "--favourites")
            favourites = true;
        else
            sizes.push_back(std::atoi(argv[i]));
    }
    if (sizes.empty()) sizes = {10000, 20000, 40000};
    const std::string folder = platform::CreateTemporaryFolder("bench-experiment");
    if (folder.empty()) return 1;
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    double lastSave = 0, lastLoad = 0;
    int lastN = 0;
    for (const int n : sizes) {
        std::vector<double> saves, loads;
        std::string first;
        for (int round = 0; round < 3; ++round) {
            const std::string file =
                folder + "/m" + std::to_string(n) + "_" + std::to_string(round) + (text ? ".exp" : ".vmx");
            ExperimentModel source(L"source", n, plotted, favourites);
            if (!source.ok) return 1;
            if (!text && !WriteModelFile(platform::Utf8ToWide(file).c_str(), L"model text", L"4.6.1.1", nullptr, 0, 0))
                return 1;
            source.model->SetExperimentFileName(Wide(file));
            source.model->Experiment().SetDirty();
            auto start = Clock::now();
            if (ExperimentFile(*source.model).ExperimentSave() != 1) return 1;
            saves.push_back(Seconds(start));
            std::string bytes;
            if (!platform::ReadWholeFile(file, &bytes)) return 1;
            if (round == 0) first = bytes;
            if (bytes != first) {
                std::printf("n %d: round %d saved another file\n", n, round);
                return 1;
            }
            ExperimentModel target(L"target", n);
            if (!target.ok) return 1;
            {
                SimulationLock lock;
                if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun)) return 1;
                start = Clock::now();
                ExperimentFile reader(*target.model);
                if (!(text ? reader.LoadExperiment(Wide(file), 1, 1, 0) : reader.LoadExperimentXML(Wide(file), 1, 1, 0)))
                    return 1;
                loads.push_back(Seconds(start));
            }
            if (target.parameters != source.parameters) {
                std::printf("n %d: the loaded parameters differ\n", n);
                return 1;
            }
        }
        const double save = Median(saves), load = Median(loads);
        std::printf("n %6d: save %8.4f s", n, save);
        if (lastSave > 0 && n == 2 * lastN) std::printf(" x%.2f", save / lastSave);
        std::printf("    load %8.4f s", load);
        if (lastLoad > 0 && n == 2 * lastN) std::printf(" x%.2f", load / lastLoad);
        std::printf("    (%zu bytes)\n", first.size());
        lastSave = save;
        lastLoad = load;
        lastN = n;
    }
    platform::RemoveFolderTree(folder);
    return 0;
}
