// The exports on linear system models.

#include "host/LinearSystemModelExports.h"

#include <algorithm>
#include <vector>

#include "host/ModelTable.h"
#include "linear/LinearSystemModel.h"
#include "platform/msgbox.h"

namespace {

// Runs fn on the linear system model at an index; `failure` for a bad index
// or a model of another kind.
template <class Result, class Fn> Result WithLinearModel(int index, Result failure, Fn&& fn) {
    return WithModel(index, failure, [&](Model& model) -> Result {
        auto* linear = dynamic_cast<LinearSystemModel*>(&model);
        return linear ? fn(*linear) : failure;
    });
}

template <class Fn> void WithLinearModel(int index, Fn&& fn) {
    WithModel(index, [&](Model& model) {
        if (auto* linear = dynamic_cast<LinearSystemModel*>(&model)) fn(*linear);
    });
}

void CopyLinearValues(const std::vector<double>& values, double* out) {
    if (out) std::copy(values.begin(), values.end(), out);
}

// A complex list into (real, imaginary) pairs.
void CopyLinearRoots(const std::vector<Complex>& roots, double* out) {
    if (!out) return;
    for (size_t i = 0; i < roots.size(); ++i) {
        out[2 * i] = roots[i].re;
        out[2 * i + 1] = roots[i].im;
    }
}

}  // namespace

// ---- Selection and system data ----

int GetSelectedLinearSubSystem(int index) {
    return WithLinearModel(index, -1, [](LinearSystemModel& m) {
        const int role = m.GetSelectedSubSystem();
        return role >= 0 && role < kSubSystemRoleCount ? role : -1;
    });
}

void SetSelectedLinearSubSystem(int index, int role) {
    WithLinearModel(index, [role](LinearSystemModel& m) {
        m.SetSelectedSubSystem(role >= 0 && role < kSubSystemRoleCount ? role : kNoSubSystem);
    });
}

int SetLinearSystemModelABCD(int index, const double* A, const double* B, const double* C, const double* D,
                             int order) {
    if (!A || !B || !C || !D || order < 0) return 0;
    return WithLinearModel(index, 0, [&](LinearSystemModel& m) { return m.SetABCD(A, B, C, D, order, 1); });
}

int GetLinearSystemModelABCD(int index, double* A, double* B, double* C, double* D) {
    return WithLinearModel(index, 0, [&](LinearSystemModel& m) {
        std::vector<double> a, b, c, d;
        if (!m.GetABCD(a, b, c, d)) return 0;
        CopyLinearValues(a, A);
        CopyLinearValues(b, B);
        CopyLinearValues(c, C);
        CopyLinearValues(d, D);
        return 1;
    });
}

int GetLinearSystemModelOrder(int index, int which) {
    return WithLinearModel(index, -1, [which](LinearSystemModel& m) { return m.GetOrder(which); });
}

int GetLinearSystemModelNrZeros(int index) {
    return WithLinearModel(index, 0, [](LinearSystemModel& m) { return m.GetNrZeros(); });
}

int GetLinearSystemModelNrPoles(int index) {
    return WithLinearModel(index, 0, [](LinearSystemModel& m) { return m.GetNrPoles(); });
}

int GetLinearSystemModelZerosPoles(int index, double* zeros, double* poles, double* systemGain,
                                   double* rootLocusGain) {
    return WithLinearModel(index, 0, [&](LinearSystemModel& m) {
        std::vector<Complex> z, p;
        double gain = 0.0, locusGain = 0.0;
        if (!m.GetZerosPoles(z, p, gain, locusGain)) return 0;
        CopyLinearRoots(z, zeros);
        CopyLinearRoots(p, poles);
        if (systemGain) *systemGain = gain;
        if (rootLocusGain) *rootLocusGain = locusGain;
        return 1;
    });
}

int SetLinearSystemModelTransferPolynoms(int index, const double* numerator, const double* denominator,
                                         int order) {
    if (!numerator || !denominator || order < 0) return 0;
    return WithLinearModel(index, 0, [&](LinearSystemModel& m) {
        return m.SetTransferPolynoms(numerator, denominator, order, 0);
    });
}

int GetLinearSystemModelTransferPolynoms(int index, double* numerator, double* denominator) {
    return WithLinearModel(index, 0, [&](LinearSystemModel& m) {
        std::vector<double> n, d;
        if (!m.GetTransferPolynoms(n, d)) return 0;
        CopyLinearValues(n, numerator);
        CopyLinearValues(d, denominator);
        return 1;
    });
}

int SetLinearSystemModelPolesZeros(int index, const double* polesReal, const double* polesImaginary, int poleCount,
                                   const double* zerosReal, const double* zerosImaginary, int zeroCount, double gain,
                                   int flag) {
    if (poleCount < 0 || zeroCount < 0) return 0;
    if (poleCount > 0 && (!polesReal || !polesImaginary)) return 0;
    if (zeroCount > 0 && (!zerosReal || !zerosImaginary)) return 0;
    return WithLinearModel(index, 0, [&](LinearSystemModel& m) {
        return m.SetPolesZeros(polesReal, polesImaginary, poleCount, zerosReal, zerosImaginary, zeroCount, gain, flag,
                               0);
    });
}

double GetLinearSystemModelDeadTime(int index) {
    return WithLinearModel(index, 0.0, [](LinearSystemModel& m) { return m.GetDeadTime(); });
}

void SetLinearSystemModelDeadTime(int index, double deadTime) {
    WithLinearModel(index, [deadTime](LinearSystemModel& m) { m.SetDeadTime(deadTime); });
}

int LinearSystemModelBalanceABCD(int index) {
    return WithLinearModel(index, 0, [](LinearSystemModel& m) { return m.BalanceABCD(); });
}

int LinearSystemModelReduceSystem(int index, double tolerance) {
    return WithLinearModel(index, 0, [tolerance](LinearSystemModel& m) { return m.ReduceSystem(tolerance); });
}

int LinearSystemIsDiscrete(int index) {
    return WithLinearModel(index, 0, [](LinearSystemModel& m) { return m.IsDiscrete(); });
}

double LinearSystemGetSampleTime(int index) {
    return WithLinearModel(index, 0.0, [](LinearSystemModel& m) { return m.GetSampleTime(); });
}

int LinearSystemSetSampleTime(int index, double sampleTime) {
    return WithLinearModel(index, 0, [sampleTime](LinearSystemModel& m) { return m.SetSampleTime(sampleTime); });
}

int LinearSystemContinuous2Discrete(int index) {
    return WithLinearModel(index, 0, [](LinearSystemModel& m) { return m.Continuous2Discrete(nullptr); });
}

int LinearSystemDiscrete2Continuous(int index) {
    return WithLinearModel(index, 0, [](LinearSystemModel& m) { return m.Discrete2Continuous(); });
}

// ---- Filters ----

int LinearSystemButterworthFilter(int index, int order, double frequency, int type, double secondFrequency) {
    return WithLinearModel(index, 0, [&](LinearSystemModel& m) {
        return m.ButterworthFilter(order, frequency, type, secondFrequency);
    });
}

int LinearSystemBesselFilter(int index, int order, double frequency, int type, double secondFrequency) {
    return WithLinearModel(index, 0, [&](LinearSystemModel& m) {
        return m.BesselFilter(order, frequency, type, secondFrequency);
    });
}

int LinearSystemChebychev1Filter(int index, int order, double frequency, int type, double secondFrequency,
                                 double ripple) {
    return WithLinearModel(index, 0, [&](LinearSystemModel& m) {
        return m.Chebychev1Filter(order, frequency, type, secondFrequency, ripple);
    });
}

int LinearSystemChebychev2Filter(int index, int order, double frequency, int type, double secondFrequency,
                                 double ripple) {
    return WithLinearModel(index, 0, [&](LinearSystemModel& m) {
        return m.Chebychev2Filter(order, frequency, type, secondFrequency, ripple);
    });
}

int LinearSystemApplyFilterSerial(int index, const double* numerator, const double* denominator, int count) {
    if (!numerator || !denominator || count < 0) return 0;
    return WithLinearModel(index, 0, [&](LinearSystemModel& m) {
        return m.ApplyFilterSerial(numerator, denominator, count);
    });
}

int LinearSystemApplyFilterParallel(int index, const double* numerator, const double* denominator, int count) {
    if (!numerator || !denominator || count < 0) return 0;
    return WithLinearModel(index, 0, [&](LinearSystemModel& m) {
        return m.ApplyFilterParallel(numerator, denominator, count);
    });
}

// ---- Analysis settings, editors and plots ----

void LinearSystemModelSetTolerance(int index, double tolerance) {
    WithLinearModel(index, [tolerance](LinearSystemModel& m) { m.SetTolerance(tolerance); });
}

double LinearSystemModelGetTolerance(int index) {
    return WithLinearModel(index, 0.0, [](LinearSystemModel& m) { return m.GetTolerance(); });
}

int SetLinearSystemFrequencyRange(int index, int automatic, double lowest, double highest, int unitFlag) {
    return WithLinearModel(index, 0, [&](LinearSystemModel& m) {
        return m.SetFrequencyRange(automatic, lowest, highest, unitFlag);
    });
}

int LinearSystemLoadFreqGainPhase(int index, const wchar_t* fileName) {
    return WithLinearModel(index, 0, [&](LinearSystemModel& m) {
        m.LoadFreqGainPhase(MyString(fileName ? fileName : L""));
        return 1;
    });
}

int LinearSystemLoadFreqRealImag(int index, const wchar_t* fileName) {
    return WithLinearModel(index, 0, [&](LinearSystemModel& m) {
        m.LoadFreqRealImag(MyString(fileName ? fileName : L""));
        return 1;
    });
}

// The two integers are the editor's notify window and message.
static HWND LinearEditorWindow(int window) { return reinterpret_cast<HWND>(static_cast<intptr_t>(window)); }

int LinearSystemModelABCDEditDialog(int index, int window, int message) {
    return WithLinearModel(index, 0, [&](LinearSystemModel& m) {
        return m.ABCDEditDialog(LinearEditorWindow(window), static_cast<UINT>(message));
    });
}

int LinearSystemModelTransferFunctionEditDialog(int index, int window, int message) {
    return WithLinearModel(index, 0, [&](LinearSystemModel& m) {
        return m.TransferFunctionEditDialog(LinearEditorWindow(window), static_cast<UINT>(message));
    });
}

int LinearSystemModelZerosPolesEditDialog(int index, int window, int message) {
    return WithLinearModel(index, 0, [&](LinearSystemModel& m) {
        return m.ZerosPolesEditDialog(LinearEditorWindow(window), static_cast<UINT>(message));
    });
}

void LinearSystemModelSetStepResponsePlot(int index, int plotId) {
    WithLinearModel(index, [plotId](LinearSystemModel& m) { m.SetStepResponsePlot(plotId); });
}

void LinearSystemModelSetBodePlot(int index, int plotId) {
    WithLinearModel(index, [plotId](LinearSystemModel& m) { m.SetBodePlot(plotId); });
}

void LinearSystemModelSetNyquistPlot(int index, int plotId) {
    WithLinearModel(index, [plotId](LinearSystemModel& m) { m.SetNyquistPlot(plotId); });
}

void LinearSystemModelSetNicholsPlot(int index, int plotId) {
    WithLinearModel(index, [plotId](LinearSystemModel& m) { m.SetNicholsPlot(plotId); });
}

void LinearSystemModelSetPoleZeroPlot(int index, int plotId) {
    WithLinearModel(index, [plotId](LinearSystemModel& m) { m.SetPoleZeroPlot(plotId); });
}

int GetLinearSystemModelCalculateMinimumBSplineWidth(int index) {
    return WithLinearModel(index, 0, [](LinearSystemModel& m) {
        double width = 0.0;
        MyString text;
        const int computed = m.CalculateMinimumBSplineWidth(width, text);
        ::MessageBox(nullptr, computed ? text.Text() : L"Cannot determine minimum B-Spline width", L"Veltra Message",
                     MB_OK);
        return computed ? 1 : 0;
    });
}

// ---- Switches ----

void LinearSystemModelSetUseRadPerSec(int index, int value) {
    WithLinearModel(index, [value](LinearSystemModel& m) { m.SetUseRadPerSec(value); });
}
int GetLinearSystemModelUseRadPerSec(int index) {
    return WithLinearModel(index, 0, [](LinearSystemModel& m) { return m.GetUseRadPerSec(); });
}
void LinearSystemModelSetUseDecibels(int index, int value) {
    WithLinearModel(index, [value](LinearSystemModel& m) { m.SetUseDecibels(value); });
}
int GetLinearSystemModelUseDecibels(int index) {
    return WithLinearModel(index, 0, [](LinearSystemModel& m) { return m.GetUseDecibels(); });
}
void LinearSystemModelSetUseDegrees(int index, int value) {
    WithLinearModel(index, [value](LinearSystemModel& m) { m.SetUseDegrees(value); });
}
int GetLinearSystemModelUseDegrees(int index) {
    return WithLinearModel(index, 0, [](LinearSystemModel& m) { return m.GetUseDegrees(); });
}
void LinearSystemModelSetUseNegativeFrequencyNyquist(int index, int value) {
    WithLinearModel(index, [value](LinearSystemModel& m) { m.SetUseNegativeFrequencyNyquist(value); });
}
int GetLinearSystemModelUseNegativeFrequencyNyquist(int index) {
    return WithLinearModel(index, 0, [](LinearSystemModel& m) { return m.GetUseNegativeFrequencyNyquist(); });
}
void LinearSystemModelSetCalculatePhaseGainMargin(int index, int value) {
    WithLinearModel(index, [value](LinearSystemModel& m) { m.SetCalculatePhaseGainMargin(value); });
}
int GetLinearSystemModelCalculatePhaseGainMargin(int index) {
    return WithLinearModel(index, 0, [](LinearSystemModel& m) { return m.GetCalculatePhaseGainMargin(); });
}
void LinearSystemModelSetCalculateStabilityMargin(int index, int value) {
    WithLinearModel(index, [value](LinearSystemModel& m) { m.SetCalculateStabilityMargin(value); });
}
int GetLinearSystemModelCalculateStabilityMargin(int index) {
    return WithLinearModel(index, 0, [](LinearSystemModel& m) { return m.GetCalculateStabilityMargin(); });
}
void LinearSystemModelSetCalculatePeakResponse(int index, int value) {
    WithLinearModel(index, [value](LinearSystemModel& m) { m.SetCalculatePeakResponse(value); });
}
int GetLinearSystemModelCalculatePeakResponse(int index) {
    return WithLinearModel(index, 0, [](LinearSystemModel& m) { return m.GetCalculatePeakResponse(); });
}
void LinearSystemModelSetCalculateStepResponseValues(int index, int value) {
    WithLinearModel(index, [value](LinearSystemModel& m) { m.SetCalculateStepResponseValues(value); });
}
int GetLinearSystemModelCalculateStepResponseValues(int index) {
    return WithLinearModel(index, 0, [](LinearSystemModel& m) { return m.GetCalculateStepResponseValues(); });
}
void LinearSystemModelSetCalculateRootLocus(int index, int value) {
    WithLinearModel(index, [value](LinearSystemModel& m) { m.SetCalculateRootLocus(value); });
}
int GetLinearSystemModelCalculateRootLocus(int index) {
    return WithLinearModel(index, 0, [](LinearSystemModel& m) { return m.GetCalculateRootLocusOption(); });
}
void LinearSystemModelSetUnwrapPhase(int index, int value) {
    WithLinearModel(index, [value](LinearSystemModel& m) { m.SetUnwrapPhase(value); });
}
int LinearSystemModelGetUnwrapPhase(int index) {
    return WithLinearModel(index, 1, [](LinearSystemModel& m) { return m.GetUnwrapPhase(); });
}
