// A small model for tests of runs: x' = -a x, x(0) = 1, declared through
// the model as the host does; the run goes from 0 to the finish time with
// RK4 at step 0.01 (or the step given). With the log lines and waits the
// run tests ask of it.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/SimulatorTable.h"
#include "host/HostModel.h"
#include "host/ModelTable.h"
#include "model/Model.h"

namespace host {

struct DecayModel {
    explicit DecayModel(double a, double finish, const wchar_t* name = L"decay", double step = 0.01) : host(name) {
        if (!host.Valid() || host.Simulator().UseMethod("RungeKutta4", step) < 0 || !host.Allocate(1)) return;
        builder = std::make_unique<ModelBuilder>(host);
        x = builder->DeclareState(L"x");
        double* rate = builder->DeclareRate(L"dx");
        builder->Dynamic(L"mul", rate, builder->DeclareParameter(L"minus a", -a), x);
        builder->SetInitial(0, 1.0);
        ok = x && rate && host.Simulator().Initialize(0.0, finish);
    }
    // The model ends (its run stopped) before the builder's values go.
    ~DecayModel() { host.ClearModel(); }
    DecayModel(const DecayModel&) = delete;
    DecayModel& operator=(const DecayModel&) = delete;

    Model& model() { return *GetModelFromIndex(host.Index()).get(); }
    double Time() { return GetSimulatorCurrentTime(host.Simulator().Index()); }
    bool HasLine(const std::wstring& part) { return CountLines(part) > 0; }
    // The log lines that contain a text, from the n-th line on.
    int CountLines(const std::wstring& part, size_t from = 0) {
        const std::vector<std::wstring> lines = host.LogLines();
        int count = 0;
        for (size_t i = from; i < lines.size(); ++i) count += lines[i].find(part) != std::wstring::npos ? 1 : 0;
        return count;
    }
    // Waits (generously) until the model is in a run state.
    bool WaitForState(int state) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (host.RunState() != state) {
            if (std::chrono::steady_clock::now() > end) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Waits (generously) until a log line contains a text: the run's end
    // may be reported before the line that gives its reason is written.
    // The log's messages reach the test thread's window only as it pumps.
    bool WaitForLine(const std::wstring& part) { return host.WaitForLogLine(part); }
    // No further end message within a short while.
    bool NoMoreEnds() { return host.WaitForRunEnd(200) == -1; }

    HostModel host;
    std::unique_ptr<ModelBuilder> builder;
    double* x = nullptr;
    bool ok = false;
};

}  // namespace host
