/*
 * Combines a gain plot above a phase plot into one Bode diagram. The two halves are owned here;
 * settings, mouse events and zoom calls of the outer plot are passed on to them, and they do the
 * drawing. When gainOnly is set, the phase half is skipped in layout, drawing and mouse input,
 * while settings such as colours and fonts still reach it. CalculatePlotArea lines up the left and
 * right edges of the halves, and Draw runs it before painting when a new layout is asked for.
 */
#include "plot/BodePlot.h"

#include "foundation/XMLDocument.h"
#include "foundation/XMLFunctions.h"

BodePlot::BodePlot(PlotManager* owner) : GraphPlot(owner) {
    typeCode = kBodePlotType;
    gainPlot = new BodeGainPlot(owner);
    phasePlot = new BodePhasePlot(owner);
    for (GraphPlot* half : {static_cast<GraphPlot*>(gainPlot), static_cast<GraphPlot*>(phasePlot)}) {
        half->AddCurve();
        half->SetXLinear(0);
    }
    gainPlot->SetTitle(MyString(L"Gain"));
    phasePlot->SetTitle(MyString(L"Phase"));
    // The qualified calls set the scaling of the outer plot alone; the overrides in this class
    // would pass it on to both halves.
    GraphPlot::SetXLinear(0);
    GraphPlot::SetYLinear(useDecibels ? 1 : 0);
    gainPlot->SetXLinear(0);
    gainPlot->SetYLinear(0);
    gainPlot->SetZLinear(0);
    phasePlot->SetXLinear(0);
    // Phase values run negative, for example to -180, which a logarithmic axis cannot show.
    phasePlot->SetYLinear(1);
    phasePlot->SetZLinear(0);
    LayOutHalves();
    persistent = 1;
    useLegenda = 0;
    DeleteLegenda();
}

BodePlot::~BodePlot() {
    delete gainPlot;
    gainPlot = nullptr;
    delete phasePlot;
    phasePlot = nullptr;
}

// Splits rect at half its height: rows 0 to 600 give the gain 0 to 300 and the phase 300 to 600.
// With gainOnly the gain half takes it all and the phase half keeps its former rectangle.
void BodePlot::LayOutHalves() {
    if (!gainPlot || !phasePlot) return;
    if (gainOnly) {
        gainPlot->SetRectCoordinates(rect.left, rect.top, rect.right, rect.bottom, 0);
        return;
    }
    double middle = rect.top + (rect.bottom - rect.top) * 0.5;
    gainPlot->SetRectCoordinates(rect.left, rect.top, rect.right, middle, 0);
    phasePlot->SetRectCoordinates(rect.left, middle, rect.right, rect.bottom, 0);
}

int BodePlot::SetRect(const MyRect& value, int force) {
    int result = Plot::SetRect(value, force);
    LayOutHalves();
    return result;
}

// Stores the flag and moves nothing; the halves get new rectangles at the next LayOutHalves, which
// SetRect calls.
void BodePlot::SetGainOnly(int value) { gainOnly = value; }

double BodePlot::GetRelativeHeight() {
    double height = gainPlot->GetRelativeHeight();
    if (!gainOnly) height += phasePlot->GetRelativeHeight();
    return height;
}

void BodePlot::SetBGColor(COLORREF color) {
    GraphPlot::SetBGColor(color);
    if (gainPlot) gainPlot->SetBGColor(color);
    if (phasePlot) phasePlot->SetBGColor(color);
}

void BodePlot::SetUseWindowsDefaultColors(int value) {
    GraphPlot::SetUseWindowsDefaultColors(value);
    if (gainPlot) gainPlot->SetUseWindowsDefaultColors(value);
    if (phasePlot) phasePlot->SetUseWindowsDefaultColors(value);
}

// Hands the settings of the outer plot to both halves. The scaling is noted beforehand and set
// again through the overrides, which bring the halves back in line with it and keep the phase
// linear.
void BodePlot::RecalculateData() {
    int x = GetXLinear(), y = GetYLinear(), z = GetZLinear();
    gainPlot->CopySettings(this);
    phasePlot->CopySettings(this);
    SetXLinear(x);
    SetYLinear(y);
    SetZLinear(z);
    phasePlot->SetYLinear(1);
}

void BodePlot::SetWindowHandle(HWND window) {
    gainPlot->SetWindowHandle(window);
    phasePlot->SetWindowHandle(window);
    GraphPlot::SetWindowHandle(window);
}

void BodePlot::Draw(CDC* dc, CDC* referenceDC, int recalculateLayout) {
    if (!dc || !dc->GetSafeHdc()) return;
    if (!fontsPrepared) PrepareFonts(dc, referenceDC);
    gainPlot->GetGrid()->SetGridColor(grid->GetGridColor());
    phasePlot->GetGrid()->SetGridColor(grid->GetGridColor());
    if (recalculateLayout) {
        MyRect scratch;
        CalculatePlotArea(dc, referenceDC, &scratch);
    }
    // The halves get 0 for the layout, because recalculating their own areas would undo the common
    // left and right edges set by CalculatePlotArea.
    gainPlot->Draw(dc, referenceDC, 0);
    if (!gainOnly) phasePlot->Draw(dc, referenceDC, 0);
}

int BodePlot::DrawLastPoint(CDC* dc) {
    int result = gainPlot->DrawLastPoint(dc);
    if (!gainOnly) result |= phasePlot->DrawLastPoint(dc);
    return result;
}

// The title goes to the upper half alone, so it does not appear a second time in the middle of the
// diagram.
void BodePlot::SetTitle(const MyString& text) {
    GraphPlot::SetTitle(text);
    if (gainPlot) gainPlot->SetTitle(text);
    if (phasePlot) phasePlot->SetTitle(MyString(L""));
}

void BodePlot::SetShowTitle(int value) {
    GraphPlot::SetShowTitle(value);
    if (gainPlot) gainPlot->SetShowTitle(value);
    if (phasePlot) phasePlot->SetShowTitle(0);
}

int BodePlot::OnButtonDown(int x, int y) {
    int result = gainPlot->OnButtonDown(x, y);
    if (!gainOnly) result |= phasePlot->OnButtonDown(x, y);
    return result;
}

int BodePlot::OnMouseMove(int dx, int dy) {
    int result = gainPlot->OnMouseMove(dx, dy);
    if (!gainOnly) result |= phasePlot->OnMouseMove(dx, dy);
    return result;
}

void BodePlot::RecalculateAxisRanges() {
    if (!gainPlot) return;
    gainPlot->RecalculateAxisRanges();
    if (!gainOnly) phasePlot->RecalculateAxisRanges();
}

// Both halves are written even with gainOnly, so the phase settings survive saving. The tag names
// must match those ReadXML looks for.
int BodePlot::WriteXML(MyString& out, int& depth) {
    if (!GraphPlot::WriteXML(out, depth)) return 0;
    AppendXmlStartTag(out, L"GainPlot", depth);
    gainPlot->WriteXML(out, depth);
    AppendXmlEndTag(out, L"GainPlot", depth);
    AppendXmlStartTag(out, L"PhasePlot", depth);
    phasePlot->WriteXML(out, depth);
    AppendXmlEndTag(out, L"PhasePlot", depth);
    return 1;
}

// A half whose section is absent keeps its present settings, and a null section counts as success
// once the base class accepts it.
int BodePlot::ReadXML(XMLSection* section, double version) {
    if (!GraphPlot::ReadXML(section, version)) return 0;
    if (!section) return 1;
    if (XMLSection* gain = section->FindSection(L"GainPlot")) gainPlot->ReadXML(gain, version);
    if (XMLSection* phase = section->FindSection(L"PhasePlot")) phasePlot->ReadXML(phase, version);
    return 1;
}

void BodePlot::PrepareFonts(CDC* dc, CDC* referenceDC) {
    GraphPlot::PrepareFonts(dc, referenceDC);
    if (gainPlot) gainPlot->PrepareFonts(dc, referenceDC);
    if (phasePlot) phasePlot->PrepareFonts(dc, referenceDC);
}

void BodePlot::RecreateFonts() {
    GraphPlot::RecreateFonts();
    if (gainPlot) gainPlot->RecreateFonts();
    if (phasePlot) phasePlot->RecreateFonts();
}

int BodePlot::CollectExportColumns(MyArray<MyString*>& names, MyArray<UnitConversion>& conversions,
                                   MyArray<const double*>& buffers, int& length) {
    if (!gainPlot->CollectExportColumns(names, conversions, buffers, length)) return 0;
    if (!phasePlot->CollectExportColumns(names, conversions, buffers, length)) return 0;
    return GraphPlot::CollectExportColumns(names, conversions, buffers, length);
}

const MyRect& BodePlot::GetPlotArea() const { return gainPlot->GetPlotArea(); }

// A result of exactly 1 counts as a hit. Null means that the point lies in neither plot area, or
// that gainOnly is set and it misses the gain area.
GraphPlot* BodePlot::GetSubPlotAt(MyPoint* point, int) {
    if (gainPlot->IsInPlotArea(point, 0) == 1) return gainPlot;
    if (gainOnly) return nullptr;
    if (phasePlot->IsInPlotArea(point, 0) == 1) return phasePlot;
    return nullptr;
}

// The half under the point moves in both directions, the other by dx alone, so that the frequency
// axes stay in step while gain and phase shift independently. The phase half follows even when it
// is hidden.
void BodePlot::Pan(double x, double y, double dx, double dy) {
    MyPoint at(x, y);
    GraphPlot* half = GetSubPlotAt(&at, 0);
    if (!half) return;
    half->Pan(x, y, dx, dy);
    if (half == gainPlot) phasePlot->Pan(x, y, dx, 0);
    else gainPlot->Pan(x, y, dx, 0);
}

// A Bode plot keeps its own scaling whatever the other plot uses: it is noted before the base
// class copies and set again afterwards.
int BodePlot::CopySettings(GraphPlot* other) {
    int x = GetXLinear(), y = GetYLinear(), z = GetZLinear();
    if (!GraphPlot::CopySettings(other)) return 0;
    SetXLinear(x);
    SetYLinear(y);
    SetZLinear(z);
    phasePlot->SetYLinear(1);
    return 1;
}

void BodePlot::SetPlotBGColor(COLORREF color) {
    GraphPlot::SetPlotBGColor(color);
    if (gainPlot) gainPlot->SetPlotBGColor(color);
    if (phasePlot) phasePlot->SetPlotBGColor(color);
}

void BodePlot::SetTitleFont(const LOGFONTW* font, COLORREF color) {
    GraphPlot::SetTitleFont(font, color);
    if (gainPlot) gainPlot->SetTitleFont(font, color);
    if (phasePlot) phasePlot->SetTitleFont(font, color);
}

void BodePlot::SetValuesFont(const LOGFONTW* font, COLORREF color) {
    GraphPlot::SetValuesFont(font, color);
    if (gainPlot) gainPlot->SetValuesFont(font, color);
    if (phasePlot) phasePlot->SetValuesFont(font, color);
}

void BodePlot::SetLabelFont(const LOGFONTW* font, COLORREF color) {
    GraphPlot::SetLabelFont(font, color);
    if (gainPlot) gainPlot->SetLabelFont(font, color);
    if (phasePlot) phasePlot->SetLabelFont(font, color);
}

// These are the curves of the gain half. The curves member of the outer plot is a separate list,
// which FFTPlot reads for its source signals.
MyArray<Curve*>& BodePlot::GetCurves() { return gainPlot->GetCurves(); }

void BodePlot::SetXLinear(int value) {
    GraphPlot::SetXLinear(value);
    if (gainPlot) gainPlot->SetXLinear(value);
    if (phasePlot) phasePlot->SetXLinear(value);
}

// Decibels are already logarithmic, so useDecibels forces a linear axis: a value of 0 becomes 1.
// The phase stays linear in either case.
void BodePlot::SetYLinear(int value) {
    int v = useDecibels ? 1 : value;
    GraphPlot::SetYLinear(v);
    if (gainPlot) gainPlot->SetYLinear(v);
    if (phasePlot) phasePlot->SetYLinear(1);
}

void BodePlot::SetZLinear(int value) {
    GraphPlot::SetZLinear(value);
    if (gainPlot) gainPlot->SetZLinear(value);
    if (phasePlot) phasePlot->SetZLinear(value);
}

void BodePlot::ZoomIn(MyPoint*, int redraw) {
    MyPoint none(-1, -1);
    gainPlot->ZoomIn(&none, redraw);
    if (!gainOnly) phasePlot->ZoomIn(&none, redraw);
}

namespace {

// The rectangle with its edges truncated to whole pixels.
MyRect Pixels(const MyRect& r) {
    RECT whole;
    r.ToRECT(whole);
    return MyRect(whole);
}

// The dragged rectangle where it meets the area, else its X extent over the
// area's full height.
MyRect ZoomRectangleFor(const MyRect& dragged, const MyRect& area) {
    MyRect meet;
    if (meet.IntersectWith(Pixels(dragged), Pixels(area))) return dragged;
    return MyRect(dragged.left, area.top, dragged.right, area.bottom);
}

}  // namespace

// A rectangle with reversed edges zooms out. Otherwise a drag within the gain area, say rows 50 to
// 100, zooms the gain in both directions, while a phase area on rows 320 to 600 gets the same
// columns over its full height and so zooms in frequency alone.
void BodePlot::ZoomToRectangle(MyRect* dragged, int redraw) {
    if (!dragged) return;
    if (dragged->left > dragged->right || dragged->top > dragged->bottom) {
        ZoomOut(redraw);
        return;
    }
    MyRect gain = ZoomRectangleFor(*dragged, gainPlot->GetPlotArea());
    MyRect phase = ZoomRectangleFor(*dragged, phasePlot->GetPlotArea());
    gainPlot->ZoomToRectangle(&gain, redraw);
    if (!gainOnly) phasePlot->ZoomToRectangle(&phase, redraw);
}

void BodePlot::ZoomOut(int redraw) {
    gainPlot->ZoomOut(redraw);
    if (!gainOnly) phasePlot->ZoomOut(redraw);
}

void BodePlot::ZoomNormal(int redraw) {
    gainPlot->ZoomNormal(redraw);
    if (!gainOnly) phasePlot->ZoomNormal(redraw);
}

void BodePlot::CalculatePlotArea(CDC* dc, CDC* referenceDC, MyRect* out) {
    GraphPlot::CalculatePlotArea(dc, referenceDC, out);
    MyRect a;
    gainPlot->CalculatePlotArea(dc, referenceDC, &a);
    if (gainOnly) return;
    MyRect b;
    phasePlot->CalculatePlotArea(dc, referenceDC, &b);
    // The common area runs from the larger left to the smaller right edge: 60 to 500 and 80 to 490
    // give 80 to 490. With equal ranges, equal frequencies then stand above each other.
    double left = a.left > b.left ? a.left : b.left;
    double right = a.right < b.right ? a.right : b.right;
    if (a.left != left || a.right != right) {
        a.left = left;
        a.right = right;
        gainPlot->SetPlotArea(a);
    }
    if (b.left != left || b.right != right) {
        b.left = left;
        b.right = right;
        phasePlot->SetPlotArea(b);
    }
}

void BodePlot::SetShowXValues(int value) {
    GraphPlot::SetShowXValues(value);
    if (gainPlot) gainPlot->SetShowXValues(value);
    if (phasePlot) phasePlot->SetShowXValues(value);
}

void BodePlot::SetTitlePosition(int position) {
    GraphPlot::SetTitlePosition(position);
    if (gainPlot) gainPlot->SetTitlePosition(position);
    if (phasePlot) phasePlot->SetTitlePosition(position);
}

// Outside both areas the result and the curve id are -1, while outPixel and outRun are left as
// they were.
int BodePlot::FindClosestPoint(MyPoint* point, MyPoint* outPixel, int* outCurveId, int* outRun) {
    GraphPlot* half = GetSubPlotAt(point, 0);
    if (!half) {
        if (outCurveId) *outCurveId = -1;
        return -1;
    }
    return half->FindClosestPoint(point, outPixel, outCurveId, outRun);
}

int BodePlot::IsInPlotArea(MyPoint* point, int ignoreLegend) {
    if (gainPlot->IsInPlotArea(point, ignoreLegend) == 1) return 1;
    if (gainOnly) return 0;
    return phasePlot->IsInPlotArea(point, ignoreLegend);
}

Curve* BodePlot::GetFirstCurve() const { return gainPlot->GetFirstCurve(); }

void BodePlot::SetUse3DLook(int value) {
    GraphPlot::SetUse3DLook(value);
    if (gainPlot) gainPlot->SetUse3DLook(value);
    if (phasePlot) phasePlot->SetUse3DLook(value);
}

// Copies from the gain to the phase half, so the gain axis must have its final range before the
// call.
void BodePlot::SynchronizeFrequencyAxes() {
    if (gainOnly) return;
    Axis* from = gainPlot->GetXAxis(0);
    Axis* to = phasePlot->GetXAxis(0);
    if (!from || !to) return;
    to->SetMinimum(from->GetMinimum());
    to->SetMaximum(from->GetMaximum());
    to->SetLabel(from->GetLabel());
    to->SetScaling(from->GetScaling());
}

void BodePlot::ClearMargins() {
    gainPlot->ClearMargins();
    phasePlot->ClearMargins();
}
