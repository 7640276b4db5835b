// The curve: construction, bound variables, settings and pens.
#include "plot/Curve.h"

#include "platform/app.h"
#include "platform/dc.h"
#include "plot/CurveData.h"
#include "plot/PlotManager.h"
#include "plot/Run.h"

// The pens come last because RebuildPens reads lineThickness, which the profile entry may just
// have replaced. Without an application object the member's own default thickness stands.
Curve::Curve(int curveId) : id(curveId) {
    runPoints.SetGrowBy(1);
    pens.SetGrowBy(1);
    if (CWinApp* app = AfxGetApp())
        lineThickness = static_cast<int>(app->GetProfileInt(L"GraphPlot", L"CurveLineThickness", lineThickness));
    RebuildPens();
}

Curve::~Curve() {
    delete xData;
    delete yData;
    delete zData;
    pens.DeleteAll();
    // runPoints deletes its polylines, last first.
}

namespace {

// Binds one role: the new data takes its own reference before the old one
// goes, so rebinding the same variable never drops it.
void Bind(CurveData*& role, PlotManager* manager, const wchar_t* name, double* valuePointer,
          const UnitConversion& conversion) {
    // Without a manager, or when registration yields nothing, the role keeps the data it had.
    if (!manager) return;
    VariableData* data = manager->RegisterVariable(name, valuePointer, conversion);
    if (!data) return;
    // This temporary reference bridges the exchange. Deleting the old CurveData releases its
    // reference and asks the manager to remove the variable by name, which is this same variable
    // on a rebind. Once the new CurveData holds its own reference, the temporary one is given
    // back.
    data->AddRef();
    delete role;
    role = new CurveData(manager, data);
    data->Release();
}

}  // namespace

void Curve::SetXVariable(PlotManager* manager, const wchar_t* name, double* valuePointer,
                         const UnitConversion& conversion) {
    Bind(xData, manager, name, valuePointer, conversion);
}

void Curve::SetYVariable(PlotManager* manager, const wchar_t* name, double* valuePointer,
                         const UnitConversion& conversion) {
    Bind(yData, manager, name, valuePointer, conversion);
}

void Curve::SetZVariable(PlotManager* manager, const wchar_t* name, double* valuePointer,
                         const UnitConversion& conversion) {
    Bind(zData, manager, name, valuePointer, conversion);
}

void Curve::DeleteXData() {
    delete xData;
    xData = nullptr;
}

void Curve::DeleteYData() {
    delete yData;
    yData = nullptr;
}

void Curve::DeleteZData() {
    delete zData;
    zData = nullptr;
}

// The roles go in the order x, y, z and share one length. The first role that fails ends the walk
// with 0, and columns appended before it stay in the arrays.
int Curve::CollectExportColumns(MyArray<MyString*>& names, MyArray<UnitConversion>& conversions, MyArray<const double*>& buffers,
                                int& length) {
    for (CurveData* data : {xData, yData, zData})
        if (data && !data->AddToExport(names, conversions, buffers, length)) return 0;
    return 1;
}

int Curve::CollectVariableNames(MyArray<MyString*>& names) {
    for (CurveData* data : {xData, yData, zData})
        if (data && !data->AppendName(names)) return 0;
    return 1;
}

void Curve::SetLineColor(COLORREF color) {
    if (color == lineColor) return;
    lineColor = color;
    RebuildPens();
}

void Curve::SetBackgroundColor(COLORREF color) {
    if (color == fadeColor) return;
    fadeColor = color;
    RebuildPens();
}

void Curve::SetLineStyle(int style) {
    if (style == lineStyle) return;
    lineStyle = style;
    RebuildPens();
}

void Curve::SetLineThickness(int thickness) {
    if (thickness == lineThickness) return;
    lineThickness = thickness;
    RebuildPens();
}

// Keeps the threshold within 1 to 1024: 0 becomes 1 and 5000 becomes 1024. DrawTicks squares it to
// get the least distance between symbols.
void Curve::SetPixelThreshold(int n) { pixelThreshold = n <= 0 ? 1 : (n > 1024 ? 1024 : n); }

// Line style 5 draws no line and tick style 11 no symbols, so a visible curve with both still
// shows nothing.
int Curve::IsDrawn() const { return visible && !(lineStyle == 5 && tickStyle == 11) ? 1 : 0; }

// Counts from run 0 up to the first run that either variable lacks: with three runs in x and two
// in y the result is 2.
int Curve::CountRuns() const {
    if (!xData || !yData) return 0;
    int n = 0;
    while (xData->GetRun(n) && yData->GetRun(n)) ++n;
    return n;
}

// Makes one pen per run, pens[0] for run 0 in the full line colour and later runs thinner and
// closer to fadeColor. Colours, style and width are fixed in the pens, so whoever changes one of
// them must call this again.
void Curve::RebuildPens() {
    pens.DeleteAll();
    pens.SetGrowBy(1);
    // Only the solid style takes lineThickness. The patterned GDI pens show their pattern only at
    // width 1, so base stays 1 for them.
    int style, base = 1;
    switch (lineStyle) {
        case 0:
            style = PS_SOLID;
            base = lineThickness;
            break;
        case 1: style = PS_DASH; break;
        case 2: style = PS_DOT; break;
        case 3: style = PS_DASHDOT; break;
        case 4: style = PS_DASHDOTDOT; break;
        default: style = PS_NULL; break;
    }
    // At least one pen is made even without data, so that pens[0] is there for the legend line.
    int n = 1;
    if (xData && yData && xData->GetRun(0)) {
        n = CountRuns();
        if (n < 1) n = 1;
    }
    for (int i = 0; i < n; ++i) {
        // The weight of the line colour drops at once after run 0 and then evenly: four runs get
        // 1, 0.45, 0.3 and 0.15. The floor of 0.05 keeps a trace of the colour in very long lists.
        double w = 1.0 - static_cast<double>(i) / n;
        if (w < 1.0) {
            w *= 0.6;
            if (w < 0.05) w = 0.05;
        }
        auto blend = [&](int shift) {
            double line = (lineColor >> shift) & 0xFF, fade = (fadeColor >> shift) & 0xFF;
            return static_cast<COLORREF>(static_cast<int>(line * w + fade * (1.0 - w)) & 0xFF) << shift;
        };
        COLORREF color = blend(0) | blend(8) | blend(16);
        // Each further run is one unit thinner, never below 1: a base of 3 gives 3, 2, 1, 1.
        int width = base - i > 1 ? base - i : 1;
        CPen* pen = new CPen(style, width, color);
        // A pen the array refuses has no other owner and is deleted here; the drawing code
        // therefore checks the pen count before it indexes.
        if (pens.Add(pen) < 0) delete pen;
    }
}

const MyArray<POINT>* Curve::GetRunPoints(int run) const {
    return run >= 0 && run < runPoints.GetCount() ? runPoints[run] : nullptr;
}
