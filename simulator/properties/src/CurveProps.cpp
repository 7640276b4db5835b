// The curve property records of the axis and curve page.
#include "properties/CurveProps.h"

#include "platform/app.h"
#include "plot/Axis.h"
#include "plot/Curve.h"
#include "plot/CurveData.h"
#include "plot/GraphPlot.h"
#include "plot/VariableData.h"

// Stores the links without touching the plot; the settings keep their defaults until ReadFromPlot
// is called.
CurveProps::CurveProps(Curve* curve, GraphPlot* plot, int axisKind, int perCurve)
    : curve(curve), plot(plot), axisKind(axisKind), perCurve(perCurve) {}

// The user's stored thickness, or 1 when none is stored or no application object exists.
int CurveProps::DefaultLineThickness() {
    CWinApp* app = AfxGetApp();
    return app ? static_cast<int>(app->GetProfileInt(L"GraphPlot", L"CurveLineThickness", 1)) : 1;
}

// Null stands for no curve, no plot or an unknown axis kind, and the callers test for it.
Axis* CurveProps::AxisOf(Curve* of) const {
    if (!of || !plot) return nullptr;
    switch (axisKind) {
        case kXAxis: return plot->GetXAxisOfCurve(of->GetId(), 0);
        case kYAxis: return plot->GetYAxisOfCurve(of->GetId(), 1);
        case kZAxis: return plot->GetZAxisOfCurve(of->GetId(), 0);
        default: return nullptr;
    }
}

CurveData* CurveProps::DataOf(Curve* of) const {
    if (!of) return nullptr;
    switch (axisKind) {
        case kXAxis: return of->GetXData();
        case kYAxis: return of->GetYData();
        case kZAxis: return of->GetZData();
        default: return nullptr;
    }
}

// A given curve replaces the stored one for good, and null keeps the stored one. Without a curve
// or plot the method returns early, which is how records for new curves keep their defaults.
void CurveProps::ReadFromPlot(Curve* given) {
    if (given) curve = given;
    if (!curve || !plot) return;
    Axis* axis = AxisOf(curve);
    if (axisKind == kYAxis && perCurve) showValues = curve->GetShowYValues();
    if (!axis) return;
    // Comes before the limits are read, so the record receives the range as it stands after the
    // reset.
    axis->ResetRange(1);
    if (perCurve) {
        lineColor = curve->GetLineColor();
        lineOrder = curve->GetLineOrder();
        lineThickness = curve->GetLineThickness();
        pixelThreshold = curve->GetPixelThreshold();
        tickColor = curve->GetTickColor();
        const int style = curve->GetLineStyle();
        lineStyle = style >= 0 && style <= kNoLine ? style : 0;
        const int ticks = curve->GetTickStyle();
        tickStyle = ticks >= 0 && ticks <= kNoTicks ? ticks : 5;
    }
    const int mode = axis->GetScaling();
    // An unknown scaling mode leaves the record's own value in place.
    if (mode >= 0 && mode <= 3) scaling = mode;
    minimum = axis->GetMinimum();
    maximum = axis->GetMaximum();
    label.AssignWide(axis->GetLabel());
    if (CurveData* data = DataOf(curve)) {
        data->GetName(variableName);
        showUnit = data->GetShowUnit();
    }
}

// The counterpart of ReadFromPlot. Records with perCurve 0 skip the curve's look and write the
// axis, X variable and unit settings. Without an axis, the curve settings are written and the rest
// is left alone.
void CurveProps::WriteToPlot(Curve* given, PlotManager* manager) {
    if (given) curve = given;
    if (!curve || !plot) return;
    if (perCurve) {
        curve->SetShowYValues(showValues);
        curve->SetLineColor(lineColor);
        curve->SetLineOrder(lineOrder != 0 ? 1 : 0);
        curve->SetLineThickness(lineThickness);
        curve->SetPixelThreshold(pixelThreshold);
        curve->SetTickColor(tickColor);
        curve->SetLineStyle(lineStyle >= 0 && lineStyle <= kNoLine ? lineStyle : 0);
        curve->SetTickStyle(tickStyle >= 0 && tickStyle <= kNoTicks ? tickStyle : kNoTicks);
    }
    Axis* axis = AxisOf(curve);
    if (!axis) return;
    if (scaling >= 0 && scaling <= 3) axis->SetScaling(scaling);
    axis->SetMinimum(minimum);
    axis->SetMaximum(maximum);
    axis->SetLabel(label.GetString() ? label.GetString() : L"");
    // When separateX is set but no name was chosen, neither branch runs and the curve keeps its
    // present X variable.
    if (separateX && !separateXName.IsEmpty()) {
        curve->SetXVariable(manager, separateXName.GetString(), nullptr, 1.0);
    } else if (!separateX) {
        // A curve without an X variable of its own follows the first curve's.
        Curve* first = plot->GetNrOfCurves() > 0 ? plot->GetCurve(0) : nullptr;
        MyString firstX;
        if (first && first->GetXData() && first->GetXData()->GetName(firstX))
            curve->SetXVariable(manager, firstX.GetString(), nullptr, 1.0);
    }
    if (CurveData* data = DataOf(curve)) data->SetShowUnit(showUnit);
}

// The plot must not be null here; Apply has tested it. False is returned for an unknown axis kind,
// and Apply then writes nothing.
bool CurveProps::BindVariable(int curveId) {
    const wchar_t* name = variableName.GetString() ? variableName.GetString() : L"";
    switch (axisKind) {
        case kXAxis: plot->SetXVariable(curveId, name, valuePointer, conversion); return true;
        case kYAxis: plot->SetYVariable(curveId, name, valuePointer, conversion); return true;
        case kZAxis: plot->SetZVariable(curveId, name, valuePointer, conversion); return true;
        default: return false;
    }
}

void CurveProps::Apply(MyArray<int>& addedIds) {
    if (!plot) return;
    if (isNew) {
        // A curve added and deleted before the settings are applied leaves no trace in the plot.
        if (isDeleted) return;
        Curve* target = nullptr;
        if (perCurve) {
            const int id = plot->AddCurve();
            // The id is noted for the deletion pass, which spares a curve carrying it.
            addedIds.Add(id);
            target = plot->GetCurveById(id);
        } else {
            // An X axis record belongs to no curve of its own, so it works through the first curve
            // instead of adding one.
            target = plot->GetFirstCurve();
        }
        if (!target) return;
        if (!BindVariable(target->GetId())) return;
        WriteToPlot(target, plot->GetManager());
        return;
    }
    if (isDeleted) {
        if (!perCurve || !curve) return;
        // A curve whose id a new record took over in this pass stays.
        for (int i = 0; i < addedIds.GetCount(); ++i)
            if (addedIds[i] == curve->GetId()) return;
        plot->DeleteCurve(curve);
        // Clearing the pointer makes a second Apply stop at the test above instead of using a
        // deleted curve.
        curve = nullptr;
        return;
    }
    // The first curve is looked up afresh, since the plot's curves may have changed after this
    // record was read.
    if (!perCurve) curve = plot->GetFirstCurve();
    if (!curve) return;
    // Without a value pointer the curve keeps its variable and just the settings are written. The
    // exception is an X axis with an empty name, which falls back to time; scaling and label are
    // changed in the record first so that WriteToPlot carries them to the axis.
    if (valuePointer) {
        if (!BindVariable(curve->GetId())) return;
    } else if (axisKind == kXAxis && variableName.IsEmpty()) {
        plot->SetXVariable(curve->GetId(), L"time", nullptr, conversion);
        scaling = 3;
        label.AssignWide(L"time");
    }
    WriteToPlot(curve, plot->GetManager());
}
