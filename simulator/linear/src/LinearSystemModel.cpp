// The linear system model: its creation and end, its subsystems and the
// selection, the model-wide sampling state, the analysis options and the
// plot panels it lets go of.
#include "linear/LinearSystemModel.h"

#include <new>

#include "base/SimulatorLanguage.h"
#include "base/SimulatorProfile.h"
#include "engine/EngineExports.h"
#include "foundation/MyMatrix.h"
#include "plot/PlotManager.h"
#include "plot/PlotManagerTable.h"
#include "plot/PlotPanel.h"

namespace {

const wchar_t* const kLinearSystemSection = L"LinearSystem";

// Each role's language key and its English name where the role has one of
// its own (used when the language has no text).
struct LinearRoleName {
    const wchar_t* key;
    const wchar_t* english;
};
const LinearRoleName kLinearRoleNames[kSubSystemRoleCount] = {
    {L"PreFilter", nullptr},
    {L"Compensator", nullptr},
    {L"Plant", nullptr},
    {L"Measurement", nullptr},
    {L"LoopTransferFunction", nullptr},
    {L"SensitivityFunction", nullptr},
    {L"ComplSensitivityFunction", nullptr},
    {L"CommandResponse", nullptr},
    {L"PlantSensitivityFunction", L"Plant Sensitivity Function"},
    {L"ControlSensitivityFunction", L"Control Sensitivity Function"},
};

// The order in which a controller-design model makes its roles, and the
// order in which subsystems are deleted.
const int kLinearCreationOrder[kSubSystemRoleCount] = {Plant, PreFilter, Compensator, Measurement, 4, 5, 6, 7, 8, 9};

MyString LinearRoleName(int role) {
    MyString text(SimulatorLanguage().GetMessage(kLinearRoleNames[role].key));
    if (text.GetLength() == 0 && kLinearRoleNames[role].english) text = MyString(kLinearRoleNames[role].english);
    return text;
}

bool IsRole(int index) { return index >= 0 && index < kSubSystemRoleCount; }

}  // namespace

LinearSystemModel::OperationLock::OperationLock(const LinearSystemModel& model, bool simulation)
    : modelLock(model.modelMutex) {
    held = !simulation || simulationLock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun);
}

CWinThread* LinearSystemModel::CreateObject() { return new (std::nothrow) LinearSystemModel; }

LinearSystemModel::LinearSystemModel() {
    // The full refresh opens the runs; a run start does not.
    SetNewRunPerRun(0);
    platform::AppProfile& profile = SimulatorProfile();
    auto read = [&](const wchar_t* key, int& field) {
        field = static_cast<int>(profile.GetProfileInt(kLinearSystemSection, key, field));
    };
    read(L"CalculateRootLocus", calculateRootLocus);
    read(L"UseDecibels", useDecibels);
    read(L"UseDegrees", useDegrees);
    read(L"CalculateNegativeFrequencyNyquist", calculateNegativeFrequencyNyquist);
    read(L"UseRadPerSec", useRadPerSec);
    read(L"UnwrapPhase", unwrapPhase);
    read(L"CalculateStepResponseValues", calculateStepResponseValues);
}

LinearSystemModel::~LinearSystemModel() {
    std::lock_guard<std::recursive_mutex> guard(modelMutex);
    CloseEditors();
    const int simulator = GetSimulatorIndex();
    if (simulator >= 0) {
        ClearIntegrationMethodsWithSimulator(simulator);
        ClearSimulator(simulator);
    }
    DeleteStepMatrices();
    // The subsystems delete their plots while the Model part still has its
    // plot manager.
    DeleteSubSystems();
}

void LinearSystemModel::DeleteStepMatrices() {
    for (MyMatrix** matrix : {&stepInput, &stepOutput, &stepStates, &stepRates, &stepInitialStates, &stepA, &stepB,
                              &stepC, &stepD, &stepCx, &stepDu, &stepAx, &stepBu}) {
        delete *matrix;
        *matrix = nullptr;
    }
}

// ---- Subsystems ----

void LinearSystemModel::DeleteSubSystems() {
    for (int role : kLinearCreationOrder) {
        delete subSystems[role];
        subSystems[role] = nullptr;
    }
}

void LinearSystemModel::CreateSubSystems(int plain) {
    OperationLock lock(*this);
    DeleteSubSystems();
    if (plain) {
        subSystems[Plant] = new LinearSubSystem(this, MyString(SimulatorLanguage().GetMessage(L"LinearSystem")));
    } else {
        for (int role : kLinearCreationOrder) subSystems[role] = new LinearSubSystem(this, LinearRoleName(role));
        for (int role : {SensitivityFunction, ComplSensitivityFunction, PlantSensitivityFunction,
                         ControlSensitivityFunction})
            subSystems[role]->SetRootLocusAllowed(0);
    }
    selectedSubSystem = Plant;
}

LinearSubSystem* LinearSystemModel::GetSubSystem(int role) const {
    std::lock_guard<std::recursive_mutex> guard(modelMutex);
    return IsRole(role) ? subSystems[role] : nullptr;
}

// ---- Selection ----

void LinearSystemModel::SetSelectedSubSystem(int index) {
    std::lock_guard<std::recursive_mutex> guard(modelMutex);
    if (index != selectedSubSystem) CloseEditors();
    selectedSubSystem = index;
}

int LinearSystemModel::GetSelectedSubSystem() const {
    std::lock_guard<std::recursive_mutex> guard(modelMutex);
    return selectedSubSystem;
}

LinearSubSystem* LinearSystemModel::GetSelectedSubSystemObject() const { return GetSubSystem(GetSelectedSubSystem()); }

LinearSystem* LinearSystemModel::GetSelectedLinearSystem() const {
    std::lock_guard<std::recursive_mutex> guard(modelMutex);
    LinearSubSystem* selected = GetSelectedSubSystemObject();
    return selected ? selected->GetSystem() : nullptr;
}

double LinearSystemModel::SelectedDeadTime() const {
    std::lock_guard<std::recursive_mutex> guard(modelMutex);
    LinearSystem* system = GetSelectedLinearSystem();
    return system ? system->GetDeadTime() : 0.0;
}

int LinearSystemModel::GetCalculateRootLocus() const {
    std::lock_guard<std::recursive_mutex> guard(modelMutex);
    if (calculateRootLocus == 0) return 0;
    return SelectedDeadTime() > 0.0 ? 0 : 1;
}

// ---- Sampling ----

int LinearSystemModel::SetSampleTimeOfAll(double time, c2dTransformMethod method) {
    std::lock_guard<std::recursive_mutex> guard(modelMutex);
    CloseEditors();
    int result = 1;
    for (LinearSubSystem* subSystem : subSystems) {
        if (subSystem && !subSystem->SetSampleTime(time, method)) result = 0;
    }
    if (time > 0.0) {
        sampleTime = time;
        discrete = 1;
    } else {
        discrete = 0;
    }
    return result;
}

double LinearSystemModel::GetProposedSampleTime() const {
    std::lock_guard<std::recursive_mutex> guard(modelMutex);
    if (!subSystems[Plant]) return 0.0;
    return discrete == 1 ? subSystems[Plant]->GetSampleTime() : sampleTime;
}

int LinearSystemModel::IsPlantDiscrete() const {
    std::lock_guard<std::recursive_mutex> guard(modelMutex);
    return subSystems[Plant] ? subSystems[Plant]->IsDiscrete() : 0;
}

int LinearSystemModel::IsModelDiscrete() const {
    std::lock_guard<std::recursive_mutex> guard(modelMutex);
    return discrete;
}

// ---- Options ----

void LinearSystemModel::WriteOption(const wchar_t* key, int value) {
    SimulatorProfile().WriteProfileInt(kLinearSystemSection, key, value);
}

bool LinearSystemModel::ChangeOption(int& field, const wchar_t* key, int value) {
    std::lock_guard<std::recursive_mutex> guard(modelMutex);
    if (field == value) return false;
    field = value;
    WriteOption(key, value);
    return true;
}

// ---- Plot panels ----

int LinearSystemModel::DeletePlotPanel(int panelId) {
    OperationLock lock(*this);
    if (lock.Held()) {
        if (PlotManagerRef manager = LockPlotManager(GetPlotManagerIndex())) {
            if (PlotPanel* panel = manager->GetPlotPanelById(panelId)) {
                // No subsystem keeps a plot that goes with the panel.
                for (int n = 0; Plot* plot = panel->GetNthPlotOfType(n, kAnyPlotType, 0); ++n) {
                    if (!plot->AsGraphPlot()) continue;
                    for (LinearSubSystem* subSystem : subSystems) {
                        if (subSystem) subSystem->ForgetPlot(plot);
                    }
                }
            }
        }
    }
    return Model::DeletePlotPanel(panelId);
}
