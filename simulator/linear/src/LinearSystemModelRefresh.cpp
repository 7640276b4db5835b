// The full refresh of a linear system model, the controller-design
// interconnection of its derived subsystems and the refresh of a Bode plot
// whose visible range changed.
#include <algorithm>
#include <vector>

#include "engine/EngineExports.h"
#include "linear/LinearSystemModel.h"
#include "linear/Polynom.h"
#include "plot/Axis.h"
#include "plot/BodePlot.h"
#include "plot/PlotManager.h"
#include "plot/PlotManagerTable.h"
#include "plot/PlotPanel.h"

namespace {

// A given subsystem's transfer function as two polynomials (leading zeros
// skipped).
void ReadTransferPolynoms(const LinearSystem& system, Polynom& numerator, Polynom& denominator) {
    std::vector<double> num, den;
    system.GetTransferPolynoms(num, den);
    numerator.SetCoefficients(num.data(), static_cast<int>(num.size()));
    denominator.SetCoefficients(den.data(), static_cast<int>(den.size()));
}

// Sets a system from two polynomials aligned at their constant terms.
void SetDerived(LinearSystem& system, const Polynom& numerator, const Polynom& denominator) {
    const int nn = numerator.GetNrCoefs(), nd = denominator.GetNrCoefs();
    // The common order is one less than the longer coefficient count, because both arrays passed
    // on must have n + 1 entries. At least one polynomial therefore needs a coefficient.
    const int n = std::max(nn, nd) - 1;
    std::vector<double> num(n + 1, 0.0), den(n + 1, 0.0);
    // The shorter polynomial is padded with zeros in front, so the last entry is the constant term
    // in both arrays. For 2 / (s + 3), nn = 1 and nd = 2 give n = 1; the 2 lands at index 1, so
    // num = {0, 2} and den = {1, 3}.
    for (int i = 0; i < nn; ++i) num[n + 1 - nn + i] = (*numerator.GetCoefficients())[i];
    for (int i = 0; i < nd; ++i) den[n + 1 - nd + i] = (*denominator.GetCoefficients())[i];
    system.SetTransferPolynoms(num.data(), den.data(), n, 1);
}

// The roles in the order in which a refreshed Bode plot's subsystem is
// looked for.
const int kBodeSearchOrder[kSubSystemRoleCount] = {Plant, Compensator, Measurement, 4, 5, 6, 7, 8, 9, PreFilter};

}  // namespace

// Runs the refresh in a fixed order: simulator, new plot run, derived systems, each subsystem,
// then axis ranges and drawing. The lock is held throughout, also when a caller in this class
// already holds it.
void LinearSystemModel::RecalculateSubSystems(int mode) {
    OperationLock lock(*this);
    // Without the simulation lock nothing is refreshed: the plots and the
    // engine are changed only under it.
    if (!lock.Held()) return;
    // The simulator is made on first need. If that fails, the refresh still goes on with the index
    // at -1.
    if (GetSimulatorIndex() == -1) {
        const int simulator = CreateSimulator();
        if (simulator >= 0) SetSimulatorAndPlotManager(GetModelIndex(), simulator, GetPlotManagerIndex());
    }
    // A missing plot manager is no error: the subsystems are still recalculated, only the run and
    // the drawing are left out.
    PlotManagerRef manager = LockPlotManager(GetPlotManagerIndex());
    if (manager) {
        manager->ClearLastRun();
        manager->CreateNewRun();
    }
    // This has to come before the loop, since the derived subsystems would otherwise be
    // recalculated from their former transfer functions.
    if (mode == 1) CalculateInterconnection();
    for (LinearSubSystem* subSystem : subSystems) {
        if (subSystem) subSystem->Recalculate(mode);
    }
    if (manager) {
        manager->RecalculateAxisRanges();
        manager->Draw();
    }
}

void LinearSystemModel::CalculateInterconnection() {
    std::lock_guard<std::recursive_mutex> guard(modelMutex);
    bool complete = true;
    // One missing subsystem or system leaves all the derived systems as they were. The derived
    // roles are tested too, because the results are written into their systems.
    for (LinearSubSystem* subSystem : subSystems) complete = complete && subSystem && subSystem->GetSystem();
    if (complete) {
        Polynom nF, dF, nC, dC, nP, dP, nM, dM;
        ReadTransferPolynoms(*subSystems[PreFilter]->GetSystem(), nF, dF);
        ReadTransferPolynoms(*subSystems[Compensator]->GetSystem(), nC, dC);
        ReadTransferPolynoms(*subSystems[Plant]->GetSystem(), nP, dP);
        ReadTransferPolynoms(*subSystems[Measurement]->GetSystem(), nM, dM);
        // The loop is L = C P M, kept as an unreduced fraction: common factors of numerator and
        // denominator are not cancelled.
        Polynom loopN(nC), loopD(dC);
        loopN.Multiply(nP);
        loopN.Multiply(nM);
        loopD.Multiply(dP);
        loopD.Multiply(dM);
        // The denominator of 1 / (1 + L) is loopN + loopD. With C = 2, P = 1 / (s + 1) and M = 1,
        // loopN = 2 and loopD = s + 1, so closed = s + 3; the sensitivity is (s + 1) / (s + 3) and
        // its complement 2 / (s + 3).
        Polynom closed(loopN);
        closed.Add(loopD);
        Polynom commandN(nF), commandD(dF);
        commandN.Multiply(loopN);
        commandD.Multiply(closed);
        // In P / (1 + L) the plant's own denominator cancels against loopD, which leaves nP dC dM
        // over closed; C / (1 + L) loses dC in the same way. In the example above these are 1 / (s
        // + 3) and (2s + 2) / (s + 3).
        Polynom plantN(nP), controlN(nC);
        plantN.Multiply(dC);
        plantN.Multiply(dM);
        controlN.Multiply(dP);
        controlN.Multiply(dM);
        SetDerived(*subSystems[LoopTransferFunction]->GetSystem(), loopN, loopD);
        SetDerived(*subSystems[SensitivityFunction]->GetSystem(), loopD, closed);
        SetDerived(*subSystems[ComplSensitivityFunction]->GetSystem(), loopN, closed);
        SetDerived(*subSystems[CommandResponse]->GetSystem(), commandN, commandD);
        SetDerived(*subSystems[PlantSensitivityFunction]->GetSystem(), plantN, closed);
        SetDerived(*subSystems[ControlSensitivityFunction]->GetSystem(), controlN, closed);
    }
    for (LinearSubSystem* subSystem : subSystems) {
        if (subSystem) subSystem->CalculateFrequencyData();
    }
}

// Returns true only when the axes were changed, and then the caller has to start the refresh. It
// takes no lock itself; both callers hold the operation lock.
bool LinearSystemModel::FixBodePlot(int plotId) {
    GraphPlot* graph = PlotManagerGetGraphPlot(GetPlotManagerIndex(), plotId);
    if (!graph) return false;
    LinearSubSystem* shown = nullptr;
    // The first match wins, so a plot used by both the plant and a derived subsystem counts as the
    // plant's.
    for (int role : kBodeSearchOrder) {
        if (subSystems[role] && subSystems[role]->UsesPlot(graph)) {
            shown = subSystems[role];
            break;
        }
    }
    if (!shown || graph->GetTypeCode() != kBodePlotType || !graph->AsBodePlot()) return false;
    auto* bode = static_cast<BodePlot*>(graph->AsBodePlot());
    GraphPlot* parts[] = {bode->GetGainPlot(), bode->GetPhasePlot()};
    Axis* axes[4] = {};
    // The axes are stored as gain x, gain y, phase x, phase y. All four are checked before the
    // first is changed, so a failed call leaves no plot half fixed.
    for (int i = 0; i < 2; ++i) {
        if (!parts[i]) return false;
        axes[2 * i] = parts[i]->GetXAxis(0);
        axes[2 * i + 1] = parts[i]->GetYAxis(0);
    }
    for (Axis* axis : axes) {
        if (!axis) return false;
    }
    // The visible range stays; an automatic range would start afresh.
    for (Axis* axis : axes) {
        axis->SetScaling(0);
        axis->SetDataValid(0);
    }
    shown->SetBodePlot(bode);
    return true;
}

void LinearSystemModel::RefreshBodePlot(int plotId) {
    OperationLock lock(*this);
    if (lock.Held() && FixBodePlot(plotId)) RecalculateSubSystems(1);
}

// ---- Model operations followed by a refresh ----

void LinearSystemModel::NotifyParametersChanged() {
    // The base class handles the change first; the refresh then follows under the same recursive
    // mutex.
    std::lock_guard<std::recursive_mutex> guard(modelMutex);
    Model::NotifyParametersChanged();
    RecalculateSubSystems(1);
}

void LinearSystemModel::KeepBodePlotRangesOfPanel(int panelId) {
    OperationLock lock(*this);
    if (!lock.Held()) return;
    PlotManagerRef manager = LockPlotManager(GetPlotManagerIndex());
    PlotPanel* panel = manager ? manager->GetPlotPanelById(panelId) : nullptr;
    if (!panel) return;
    bool fixed = false;
    // The loop ends at the first null plot. However many plots are fixed, a single refresh
    // follows, as it covers every subsystem.
    for (int n = 0; Plot* plot = panel->GetNthPlotOfType(n, kBodePlotType, 0); ++n) {
        if (FixBodePlot(plot->GetPlotId())) fixed = true;
    }
    if (fixed) RecalculateSubSystems(1);
}
