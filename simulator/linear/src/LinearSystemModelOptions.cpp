// The analysis options of a linear system model (units converted in place,
// analyses that end with the full refresh), the plots that show the
// selected subsystem, and measured frequency data loaded behind the
// computed curves.
#include <string>

#include "linear/LinearSystemModel.h"
#include "platform/format.h"
#include "plot/BodePlot.h"
#include "plot/NicholsPlot.h"
#include "plot/NyquistPlot.h"
#include "plot/PlotManager.h"
#include "plot/PlotManagerTable.h"
#include "plot/PoleZeroPlot.h"
#include "plot/StepResponsePlot.h"

namespace {

// The plot of an id as the kind that a cast names; null for another kind
// or an id the plot manager does not hold.
template <class Kind>
Kind* PlotOfKind(int plots, int plotId, Plot* (Plot::*cast)()) {
    GraphPlot* graph = PlotManagerGetGraphPlot(plots, plotId);
    Plot* plot = graph ? (graph->*cast)() : nullptr;
    return plot ? static_cast<Kind*>(plot) : nullptr;
}

}  // namespace

// ---- Options ----

void LinearSystemModel::ChangeUnit(int& field, const wchar_t* key, int value, int bit) {
    // The curves are converted under the simulation lock, as every change
    // of the plot manager's data is.
    OperationLock lock(*this);
    if (!lock.Held() || field == value) return;
    int units = (useRadPerSec != 0 ? 1 : 0) | (useDecibels != 0 ? 2 : 0) | (useDegrees != 0 ? 4 : 0);
    units = (units & ~(1 << bit)) | ((value != 0 ? 1 : 0) << bit);
    // The subsystems compare the new units with the fields, which still
    // hold the old ones.
    for (LinearSubSystem* subSystem : subSystems) {
        if (subSystem) subSystem->ChangeUnits(units);
    }
    PlotManagerRef manager = LockPlotManager(GetPlotManagerIndex());
    if (manager) {
        manager->RecalculateAxisRanges();
        manager->Draw();
    }
    field = value;
    WriteOption(key, value);
    for (LinearSubSystem* subSystem : subSystems) {
        if (subSystem) subSystem->UpdateMargins();
    }
    if (manager) {
        manager->RecalculateAxisRanges();
        manager->Draw();
    }
}

void LinearSystemModel::ChangeRefreshedOption(int& field, const wchar_t* key, int value) {
    std::lock_guard<std::recursive_mutex> guard(modelMutex);
    if (ChangeOption(field, key, value)) RecalculateSubSystems(1);
}

void LinearSystemModel::SetUseRadPerSec(int value) { ChangeUnit(useRadPerSec, L"UseRadPerSec", value, 0); }
void LinearSystemModel::SetUseDecibels(int value) { ChangeUnit(useDecibels, L"UseDecibels", value, 1); }
void LinearSystemModel::SetUseDegrees(int value) { ChangeUnit(useDegrees, L"UseDegrees", value, 2); }
void LinearSystemModel::SetUseNegativeFrequencyNyquist(int value) {
    ChangeOption(calculateNegativeFrequencyNyquist, L"CalculateNegativeFrequencyNyquist", value);
}
void LinearSystemModel::SetCalculatePhaseGainMargin(int value) {
    ChangeRefreshedOption(calculatePhaseGainMargin, L"CalculatePhaseGainMargin", value);
}
void LinearSystemModel::SetCalculateStabilityMargin(int value) {
    ChangeRefreshedOption(calculateStabilityMargin, L"CalculateStabilityMargin", value);
}
void LinearSystemModel::SetCalculatePeakResponse(int value) {
    ChangeRefreshedOption(calculatePeakResponse, L"CalculatePeakResponse", value);
}
void LinearSystemModel::SetCalculateRootLocus(int value) {
    ChangeRefreshedOption(calculateRootLocus, L"CalculateRootLocus", value);
}
void LinearSystemModel::SetCalculateStepResponseValues(int value) {
    ChangeRefreshedOption(calculateStepResponseValues, L"CalculateStepResponseValues", value);
}
void LinearSystemModel::SetUnwrapPhase(int value) { ChangeRefreshedOption(unwrapPhase, L"UnwrapPhase", value); }

#define LINEAR_OPTION_GETTER(name, field)                        \
    int LinearSystemModel::name() const {                        \
        std::lock_guard<std::recursive_mutex> guard(modelMutex); \
        return field;                                            \
    }
LINEAR_OPTION_GETTER(GetUnwrapPhase, unwrapPhase)
LINEAR_OPTION_GETTER(GetUseRadPerSec, useRadPerSec)
LINEAR_OPTION_GETTER(GetUseDecibels, useDecibels)
LINEAR_OPTION_GETTER(GetUseDegrees, useDegrees)
LINEAR_OPTION_GETTER(GetUseNegativeFrequencyNyquist, calculateNegativeFrequencyNyquist)
LINEAR_OPTION_GETTER(GetCalculatePhaseGainMargin, calculatePhaseGainMargin)
LINEAR_OPTION_GETTER(GetCalculateStabilityMargin, calculateStabilityMargin)
LINEAR_OPTION_GETTER(GetCalculatePeakResponse, calculatePeakResponse)
LINEAR_OPTION_GETTER(GetCalculateRootLocusOption, calculateRootLocus)
LINEAR_OPTION_GETTER(GetCalculateStepResponseValues, calculateStepResponseValues)
LINEAR_OPTION_GETTER(GetAutomaticFrequencyRange, automaticFrequencyRange)
#undef LINEAR_OPTION_GETTER

double LinearSystemModel::GetMinimumFrequency() const {
    std::lock_guard<std::recursive_mutex> guard(modelMutex);
    return minimumFrequency;
}

double LinearSystemModel::GetMaximumFrequency() const {
    std::lock_guard<std::recursive_mutex> guard(modelMutex);
    return maximumFrequency;
}

// ---- Plot selection ----

template <class Kind>
void LinearSystemModel::BindSelectedPlot(Kind* plot, void (LinearSubSystem::*bind)(Kind*)) {
    OperationLock lock(*this);
    if (!lock.Held()) return;
    LinearSubSystem* selected = GetSelectedSubSystemObject();
    if (!selected) return;
    (selected->*bind)(plot);
    RecalculateSubSystems(1);
}

void LinearSystemModel::SetStepResponsePlot(int plotId) {
    std::lock_guard<std::recursive_mutex> guard(modelMutex);
    BindSelectedPlot(PlotOfKind<StepResponsePlot>(GetPlotManagerIndex(), plotId, &Plot::AsStepResponsePlot),
                     &LinearSubSystem::SetStepResponsePlot);
}

void LinearSystemModel::SetBodePlot(int plotId) {
    std::lock_guard<std::recursive_mutex> guard(modelMutex);
    BodePlot* bode = PlotOfKind<BodePlot>(GetPlotManagerIndex(), plotId, &Plot::AsBodePlot);
    // The cast also answers for the parts of a Bode plot.
    if (bode && bode->GetTypeCode() != kBodePlotType) bode = nullptr;
    BindSelectedPlot(bode, &LinearSubSystem::SetBodePlot);
}

void LinearSystemModel::SetNyquistPlot(int plotId) {
    std::lock_guard<std::recursive_mutex> guard(modelMutex);
    BindSelectedPlot(PlotOfKind<NyquistPlot>(GetPlotManagerIndex(), plotId, &Plot::AsNyquistPlot),
                     &LinearSubSystem::SetNyquistPlot);
}

void LinearSystemModel::SetNicholsPlot(int plotId) {
    std::lock_guard<std::recursive_mutex> guard(modelMutex);
    BindSelectedPlot(PlotOfKind<NicholsPlot>(GetPlotManagerIndex(), plotId, &Plot::AsNicholsPlot),
                     &LinearSubSystem::SetNicholsPlot);
}

void LinearSystemModel::SetPoleZeroPlot(int plotId) {
    std::lock_guard<std::recursive_mutex> guard(modelMutex);
    PoleZeroPlot* plot = PlotOfKind<PoleZeroPlot>(GetPlotManagerIndex(), plotId, &Plot::AsPoleZeroPlot);
    if (plot) BindSelectedPlot(plot, &LinearSubSystem::SetPoleZeroPlot);
}

void LinearSystemModel::SetBodePlotObject(BodePlot* plot) { BindSelectedPlot(plot, &LinearSubSystem::SetBodePlot); }

// ---- Measured data ----

void LinearSystemModel::LoadMeasuredData(const MyString& fileName, int realImaginary) {
    OperationLock lock(*this);
    if (!lock.Held()) return;
    LinearSubSystem* selected = GetSelectedSubSystemObject();
    if (!selected) return;
    const int read = realImaginary ? selected->LoadFreqRealImag(fileName) : selected->LoadFreqGainPhase(fileName);
    if (!read) {
        // The subsystem kept its data; an empty run would only hide that.
        const std::wstring text = platform::FormatW(L"Cannot read measured frequency data from \"%ls\"",
                                                    fileName.GetString() ? fileName.GetString() : L"");
        GetLog().LogError(text.c_str());
        return;
    }
    PlotManagerRef manager = LockPlotManager(GetPlotManagerIndex());
    if (manager) manager->CreateNewRun();
    selected->Recalculate(0);
    if (manager) {
        // The computed curves are the newest run again, the measured ones
        // the run behind them.
        manager->SwapRuns(0, 1);
        manager->RecalculateAxisRanges();
        manager->Draw();
    }
}

void LinearSystemModel::LoadFreqGainPhase(const MyString& fileName) { LoadMeasuredData(fileName, 0); }

void LinearSystemModel::LoadFreqRealImag(const MyString& fileName) { LoadMeasuredData(fileName, 1); }
