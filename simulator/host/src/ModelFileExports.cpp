// The exports on a model's names and files.

#include "experiments/ExperimentFile.h"
#include "host/ModelFileExports.h"

#include <algorithm>
#include <cwchar>
#include <set>
#include <vector>

#include "engine/EngineExports.h"
#include "engine/Simulator.h"
#include "engine/SimulatorTable.h"
#include "host/HostExports.h"
#include "host/ModelTable.h"
#include "host/VariableExports.h"
#include "plot/PlotManagerTable.h"
#include "host/ReturnBuffers.h"
#include "model/Model.h"
#include "model/SimulationLock.h"

namespace {

MyString Text(const wchar_t* text) { return MyString(text ? text : L""); }

// Copies a text into a buffer of `capacity` characters, cut to capacity - 1
// characters and always terminated, so the host never reads past the buffer.
void CopyToBuffer(const MyString& text, wchar_t* buffer, int capacity) {
    if (!buffer || capacity < 1) return;
    const size_t n = std::min<size_t>(size_t(text.GetLength()), size_t(capacity - 1));
    std::wmemcpy(buffer, text.Text(), n);
    std::wmemset(buffer + n, L'\0', size_t(capacity) - n);
}

}  // namespace

int LoadModel(int index, const wchar_t*) {
    return WithModel(index, 0, [&](Model&) { return 0; });
}

void SetModelFileName(int index, const wchar_t* fileName) {
    WithModel(index, [&](Model& model) { model.SetModelFileName(Text(fileName)); });
}

void GetModelName(int index, wchar_t* buffer, int capacity) {
    WithModel(index, [&](Model& model) { CopyToBuffer(model.GetModelName(), buffer, capacity); });
}

void SetExperimentName(int index, const wchar_t* fileName) {
    WithModel(index, [&](Model& model) { model.SetExperimentName(Text(fileName)); });
}

void GetExperimentName(int index, wchar_t* buffer, int capacity) {
    WithModel(index, [&](Model& model) {
        MyString name;
        model.GetExperimentName(name);
        CopyToBuffer(name, buffer, capacity);
    });
}

const wchar_t* GetExperimentFileName(int index) {
    return WithModel<const wchar_t*>(index, nullptr, [&](Model& model) -> const wchar_t* {
        MyString name;
        if (!model.GetExperimentFileName(name)) return nullptr;
        return ReturnName(name);
    });
}

int ImportExperiment(int index) {
    return WithModel(index, 0, [&](Model& model) { return ExperimentFile(model).ImportExperiment(); });
}

namespace {

// The ids of a model's plots of one kind, in the manager's order.
template <class NthId> std::vector<int> PlotIds(NthId nthId) {
    std::vector<int> ids;
    std::set<int> seen;
    for (int n = 0;; ++n) {
        const int id = nthId(n);
        // A refused lock answers 0 again and again: each id is taken once.
        if (id < 0 || !seen.insert(id).second) break;
        ids.push_back(id);
    }
    return ids;
}

}  // namespace

const wchar_t* Convert36ModelTo40Model(const wchar_t* fileName) {
    const int simulator = CreateSimulator();
    if (simulator < 0) return nullptr;
    WithSimulator(simulator, [](Simulator& s) { s.SetCreateMissingDiscreteSystems(1); });
    const int methods[] = {CreateEulerMethod(simulator),       CreateBackwardEulerMethod(simulator),
                           CreateBackwardEuler(simulator),     CreateAdamsBashforth2(simulator),
                           CreateRungeKutta2(simulator),       CreateRungeKutta4(simulator),
                           CreateRungeKutta8(simulator),       CreateRungeKuttaFehlberg(simulator),
                           CreateVodeAdams(simulator),         CreateBDFMethod(simulator),
                           CreateMeBDFiMethod(simulator)};
    const int index = CreateModelWithSimulator(fileName ? fileName : L"", simulator);
    int result = 0;
    MyString output;
    if (index >= 0) {
        if (ModelHolder model = GetModelFromIndex(index)) {
            result = ExperimentFile(*model).ConvertTo40Model(fileName, output);
            const int plots = model->GetPlotManagerIndex();
            for (int id : PlotIds([&](int n) { return model->Plots().GetNthPlotId(n); })) PlotManagerClearGraphPlot(plots, id);
            for (int id : PlotIds([&](int n) { return model->GetNthGLPlotId(n); })) PlotManagerClearGLPlot(plots, id);
        }
        ClearModelVariables(index);
        ClearModel(index);
    }
    for (int method : methods)
        if (method >= 0) ClearIntegrationMethod(method);
    ClearSimulator(simulator);
    return result == 1 ? ReturnText(output) : nullptr;
}

int LoadExperimentOnlyParams(int index, const wchar_t* fileName) {
    return WithModel(index, -1, [&](Model& model) { return ExperimentFile(model).OpenExperimentFile(Text(fileName), 1, 0); });
}

int LoadExperimentOnlyNonParams(int index, const wchar_t* fileName) {
    return WithModel(index, -1, [&](Model& model) { return ExperimentFile(model).OpenExperimentFile(Text(fileName), 0, 1); });
}

const wchar_t* ExperimentXMLString(int index) {
    return WithModel<const wchar_t*>(index, nullptr, [&](Model& model) -> const wchar_t* {
        MyString text;
        {
            SimulationLock lock;
            if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun)) return nullptr;
            if (!ExperimentFile(model).WriteExperimentXML(text, ExperimentFile::kExperimentVersionNumber)) return nullptr;
        }
        return ReturnText(text);
    });
}

int IsExperimentDirty(int index) {
    return WithModel(index, 0, [&](Model& model) { return model.Experiment().IsDirty(); });
}

int SetExperimentNotDirty(int index) {
    return WithModel(index, 0, [&](Model& model) {
        model.Experiment().SetNotDirty();
        return 1;
    });
}

int WriteExperiment(int index, const wchar_t* fileName) {
    return WithModel(index, 0, [&](Model& model) {
        return ExperimentFile(model).WriteExperiment(Text(fileName), ExperimentFile::kExperimentVersionNumber);
    });
}

int WriteAutosaveExperiment(int index, const wchar_t* fileName) {
    return WithModel(index, 0, [&](Model& model) { return ExperimentFile(model).WriteAutosaveExperiment(Text(fileName).Text()); });
}

int WriteExperimentOnlyParams(int index) {
    return WithModel(index, 0,
                     [&](Model& model) { return ExperimentFile(model).WriteExperimentOnlyParams(ExperimentFile::kExperimentVersionNumber); });
}

int CopyExperimentsFromCurrentFile(int index, const wchar_t* fileName) {
    return WithModel(index, 0, [&](Model& model) { return ExperimentFile(model).CopyExperimentsFromCurrentFile(Text(fileName)); });
}

int ExperimentSave(int index) {
    return WithModel(index, 0, [&](Model& model) { return ExperimentFile(model).ExperimentSave(); });
}

int ExperimentSaveAs(int index) {
    return WithModel(index, 0, [&](Model& model) { return ExperimentFile(model).ExperimentSaveAs(); });
}

int CheckForExperimentSave(int index) {
    return WithModel(index, 0, [&](Model& model) { return ExperimentFile(model).CheckForExperimentSave(); });
}

void ClearExperiment(int index) {
    WithModel(index, [&](Model& model) { ExperimentFile(model).ClearExperiment(); });
}
