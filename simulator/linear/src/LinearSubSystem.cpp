// A linear subsystem's data, the forwards to its system and its plot
// bindings.
#include "linear/LinearSubSystem.h"

#include "base/SimulatorLanguage.h"
#include "linear/LinearSystemModel.h"
#include "plot/Axis.h"
#include "plot/BodePlot.h"
#include "plot/Curve.h"
#include "plot/NicholsPlot.h"
#include "plot/NyquistPlot.h"
#include "plot/PlotManager.h"
#include "plot/PlotManagerTable.h"
#include "plot/PoleZeroPlot.h"
#include "plot/StepResponsePlot.h"

namespace {

// The language text of a key as it stands; empty when no table has it.
MyString SubSystemText(const wchar_t* key) { return MyString(SimulatorLanguage().GetMessage(key)); }

// Binds a curve's variables (factor 1.0, no value pointer of the model).
void BindX(GraphPlot* plot, int curveId, const MyString& name) {
    plot->SetXVariable(curveId, name.GetString(), nullptr, 1.0);
}
void BindY(GraphPlot* plot, int curveId, const MyString& name) {
    plot->SetYVariable(curveId, name.GetString(), nullptr, 1.0);
}

// A curve that carries a variable along without drawing: Y data only and no
// line.
void AddCarrierCurve(GraphPlot* plot, const MyString& name) {
    // A negative id means that no curve was added.
    const int id = plot->AddCurve();
    Curve* curve = id >= 0 ? plot->GetCurveById(id) : nullptr;
    if (!curve) return;
    BindY(plot, id, name);
    curve->DeleteXData();
    curve->SetLineStyle(5);
}

void ShowTitle(GraphPlot* plot, const MyString& title) {
    plot->SetShowTitle(1);
    plot->SetTitle(title);
}

}  // namespace

// Starts as the constant transfer function 1, so the members are valid before any system is set.
// The last two values are the state that Recalculate compares with to decide whether the pole-zero
// curves need binding again.
LinearSubSystem::LinearSubSystem(LinearSystemModel* owner, const MyString& text)
    : name(text), model(owner), system(new LinearSystem) {
    for (MyArray<double>* array : {&frequencies, &realParts, &imagParts, &magnitudes, &phases}) array->SetGrowBy(1);
    // Must come before the pole count is taken below, which describes this initial system.
    ResetSystem();
    lastRootLocusState = model ? model->GetCalculateRootLocus() : 0;
    lastPoleCount = system->GetOrder(2);
}

// Deletes the bound plots through the plot manager and then the system it owns. Without a model
// the plot manager cannot be reached, and the plots are left alone.
LinearSubSystem::~LinearSubSystem() {
    if (model) {
        if (PlotManagerRef manager = LockPlotManager(model->GetPlotManagerIndex())) {
            // The subsystem's plots go with it.
            const Plot* bound[] = {stepResponsePlot, bodePlot, nyquistPlot, nicholsPlot, poleZeroPlot};
            for (const Plot* plot : bound) {
                if (plot) manager->DeletePlot(const_cast<Plot*>(plot));
            }
        }
    }
    delete system;
}

// The format must hold exactly two %s, the subsystem's name first and the argument second. For the
// name "Loop", "%s %s" with "phase" gives "Loop phase".
MyString LinearSubSystem::Named(const wchar_t* format, const wchar_t* argument) const {
    MyString text;
    text.Format(format, name.GetString(), argument);
    return text;
}

// These names are the link between curves and data: the Set...Plot methods bind curves to them and
// Transfer writes the arrays under them. Both sides must go through this method, and must see the
// same name and language texts, or a curve finds no data. The index counts only for the two locus
// branch variables.
MyString LinearSubSystem::VariableName(CurveVariable variable, int index) const {
    MyString text;
    switch (variable) {
        case CurveVariable::Frequency:
            // The pointer comes from a temporary string, which lives until the end of this full
            // expression and so outlasts the call.
            return Named(L"%s %s", SubSystemText(L"frequency").GetString());
        case CurveVariable::Magnitude:
            return Named(L"%s %s", SubSystemText(L"amplitude").GetString());
        case CurveVariable::Phase:
            return Named(L"%s %s", SubSystemText(L"phase").GetString());
        // Nyquist data has a frequency variable of its own because WriteNyquistData may add the
        // negative frequencies. With 10000 samples it then holds 20000 values, which would not
        // match the magnitude and phase arrays of the other plots.
        case CurveVariable::NyquistFrequency:
            return Named(L"Nyquist %s %s", SubSystemText(L"frequency").GetString());
        case CurveVariable::NyquistReal:
            text.Format(L"Nyquist %s Re", name.GetString());
            break;
        case CurveVariable::NyquistImaginary:
            text.Format(L"Nyquist %s Im", name.GetString());
            break;
        case CurveVariable::PoleZeroReal:
            text.Format(L"%s RePoleZero", name.GetString());
            break;
        case CurveVariable::PoleZeroImaginary:
            text.Format(L"%s ImPoleZero", name.GetString());
            break;
        case CurveVariable::LocusReal:
            // Branches count from 0: the third branch of "Loop" is "Loop ReLocus[2]".
            text.Format(L"%s ReLocus[%d]", name.GetString(), index);
            break;
        case CurveVariable::LocusImaginary:
            text.Format(L"%s ImLocus[%d]", name.GetString(), index);
            break;
        case CurveVariable::LocusGain:
            text.Format(L"%s K", name.GetString());
            break;
        case CurveVariable::StepResponseTime:
            return Named(L"%s %s", L"StepResponseTime");
        case CurveVariable::StepResponse:
            text.Format(L"%s y", name.GetString());
            break;
    }
    return text;
}

// ---- Forwards ----

int LinearSubSystem::ResetSystem() {
    if (!system) return 0;
    const double one = 1.0;
    // Numerator and denominator may share the one constant, both being the polynomial 1 of degree
    // 0. The result is a gain of 1 without poles.
    return system->SetTransferPolynoms(&one, &one, 0, 0);
}

int LinearSubSystem::SetSampleTime(double sampleTime, c2dTransformMethod method) {
    return system ? system->SetSampleTime(sampleTime, method) : 0;
}

double LinearSubSystem::GetSampleTime() const { return system ? system->GetSampleTime() : 0.0; }

int LinearSubSystem::IsDiscrete() const { return system ? system->IsDiscrete() : 0; }

int LinearSubSystem::IsRootLocusActive() const {
    // Needs both the model's switch and this subsystem's own permission. SetPoleZeroPlot and
    // WritePoleZeroData branch on the same answer, so that the data written fits the curves bound.
    return model && model->GetCalculateRootLocus() != 0 && rootLocusAllowed != 0 ? 1 : 0;
}

// ---- Plot bindings ----

void LinearSubSystem::SetStepResponsePlot(StepResponsePlot* plot) {
    // A plot that is already bound keeps its labels, scaling and title.
    if (plot == stepResponsePlot) return;
    stepResponsePlot = plot;
    if (!plot) return;
    // This plot may arrive without a curve and gets one here; the Nyquist, Nichols and pole-zero
    // setters return instead when there is none.
    if (!plot->GetCurve(0)) plot->AddCurve();
    Curve* first = plot->GetCurve(0);
    if (!first) return;
    const int c = first->GetId();
    BindX(plot, c, VariableName(CurveVariable::StepResponseTime));
    if (Axis* axis = plot->GetXAxisOfCurve(c, 0)) {
        axis->SetScaling(3);
        axis->SetLabel(SubSystemText(L"time").GetString());
    }
    BindY(plot, c, VariableName(CurveVariable::StepResponse));
    ShowTitle(plot, Named(L"%s : %s", SubSystemText(L"StepResponse").GetString()));
}

void LinearSubSystem::SetBodePlot(BodePlot* plot) {
    // For the plot already bound, only the two settings at the end are renewed; bindings, title
    // and axis scaling stay.
    const bool same = plot == bodePlot;
    bodePlot = plot;
    if (!plot) return;
    // Decibels are assumed when there is no model to ask.
    const int decibels = model ? model->GetUseDecibels() : 1;
    if (!same) {
        const MyString frequency = VariableName(CurveVariable::Frequency);
        struct Half {
            GraphPlot* plot;
            CurveVariable y;
        };
        // Gain and phase are two plots with their own first curves. Both take X from the same
        // frequency variable, and a half that is missing or has no curve is skipped.
        for (const Half& half : {Half{plot->GetGainPlot(), CurveVariable::Magnitude},
                                 Half{plot->GetPhasePlot(), CurveVariable::Phase}}) {
            Curve* first = half.plot ? half.plot->GetCurve(0) : nullptr;
            if (!first) continue;
            const int c = first->GetId();
            BindX(half.plot, c, frequency);
            BindY(half.plot, c, VariableName(half.y));
            if (Axis* axis = half.plot->GetXAxisOfCurve(c, 0)) axis->SetScaling(3);
        }
        ShowTitle(plot, Named(L"%s %s", SubSystemText(L"BodePlot").GetString()));
        // Decibels are already logarithmic, so their axis is linear; absolute gains get the
        // logarithmic axis.
        plot->SetYLinear(decibels == 1 ? 1 : 0);
    }
    plot->SetLinearSystemPlot(1);
    plot->SetUseDecibels(decibels);
}

void LinearSubSystem::SetNyquistPlot(NyquistPlot* plot) {
    // Binding the same plot again would add a second carrier curve.
    if (plot == nyquistPlot) return;
    nyquistPlot = plot;
    Curve* first = plot ? plot->GetCurve(0) : nullptr;
    if (!first) return;
    const int c = first->GetId();
    BindX(plot, c, VariableName(CurveVariable::NyquistReal));
    BindY(plot, c, VariableName(CurveVariable::NyquistImaginary));
    // Neither axis shows the frequency, so a curve without a line brings it into the plot.
    AddCarrierCurve(plot, VariableName(CurveVariable::NyquistFrequency));
    ShowTitle(plot, Named(L"%s %s", SubSystemText(L"NyquistDiagram").GetString()));
}

void LinearSubSystem::SetNicholsPlot(NicholsPlot* plot) {
    if (plot == nicholsPlot) return;
    nicholsPlot = plot;
    Curve* first = plot ? plot->GetCurve(0) : nullptr;
    if (!first) return;
    const int c = first->GetId();
    // A Nichols plot uses the Bode variables crosswise: phase along X, magnitude along Y. The
    // frequency again comes with a carrier curve.
    BindX(plot, c, VariableName(CurveVariable::Phase));
    BindY(plot, c, VariableName(CurveVariable::Magnitude));
    AddCarrierCurve(plot, VariableName(CurveVariable::Frequency));
    ShowTitle(plot, Named(L"%s %s", SubSystemText(L"NicholsChart").GetString()));
}

void LinearSubSystem::SetPoleZeroPlot(PoleZeroPlot* plot) {
    // There is no early return for the same plot: Recalculate passes the bound plot again to have
    // its curves rebuilt after the pole count or the root locus setting changed. Only the title is
    // left alone then.
    const bool same = plot == poleZeroPlot;
    poleZeroPlot = plot;
    if (!plot || !plot->GetCurve(0)) return;
    // Starts over from the first curve, since the number of branches may differ from the last
    // call.
    plot->ResetNextCurveId();
    while (plot->GetNrOfCurves() > 1) plot->DeleteCurve(plot->GetCurve(plot->GetNrOfCurves() - 1));
    Curve* first = plot->GetCurve(0);
    const int c = first->GetId();
    const bool locus = IsRootLocusActive() != 0;
    if (locus) {
        // Gives the first curve a line again, which WritePoleZeroData takes away while it shows
        // plain poles and zeros.
        first->SetLineStyle(0);
        first->SetTickStyle(11);
    } else {
        BindX(plot, c, VariableName(CurveVariable::PoleZeroReal));
        BindY(plot, c, VariableName(CurveVariable::PoleZeroImaginary));
    }
    if (!same) ShowTitle(plot, Named(L"%s %s", SubSystemText(L"PoleZeroPlot").GetString()));
    if (locus) {
        // One branch per pole, then the carrier of the gains. A system
        // without poles has no branch and so no carrier: the first curve
        // would otherwise carry the gains.
        const int branches = system ? system->GetNrPoles() : 0;
        for (int i = 0; i < branches; ++i) {
            // The first branch uses the curve that is left. Three poles therefore give two new
            // curves and, with the carrier, four in all.
            const int id = i == 0 ? c : plot->AddCurve();
            if (id < 0) break;
            BindX(plot, id, VariableName(CurveVariable::LocusReal, i));
            BindY(plot, id, VariableName(CurveVariable::LocusImaginary, i));
            if (i == 0) {
                if (Axis* axis = plot->GetXAxisOfCurve(id, 1)) axis->SetLabel(L"Re");
                if (Axis* axis = plot->GetYAxisOfCurve(id, 1)) axis->SetLabel(L"Im");
            } else if (Axis* axis = plot->GetYAxisOfCurve(id, 1)) {
                axis->SetLabel(L"");
            }
        }
        if (branches > 0) AddCarrierCurve(plot, VariableName(CurveVariable::LocusGain));
    }
    plot->SetSharedYAxis(1);
}

// Only unbinds and deletes nothing. The five members are tested one by one, so every binding to
// this plot is cleared.
void LinearSubSystem::ForgetPlot(const Plot* plot) {
    if (!plot) return;
    if (plot == stepResponsePlot) stepResponsePlot = nullptr;
    if (plot == bodePlot) bodePlot = nullptr;
    if (plot == nyquistPlot) nyquistPlot = nullptr;
    if (plot == nicholsPlot) nicholsPlot = nullptr;
    if (plot == poleZeroPlot) poleZeroPlot = nullptr;
}

int LinearSubSystem::UsesPlot(const Plot* plot) const {
    // Without this test a null plot would match each member that is not bound.
    if (!plot) return 0;
    return plot == stepResponsePlot || plot == bodePlot || plot == nyquistPlot || plot == nicholsPlot ||
                   plot == poleZeroPlot
               ? 1
               : 0;
}
