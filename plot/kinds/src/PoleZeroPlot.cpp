/*
 * Draws poles as crosses and zeros as circles in the complex plane, on a grid for continuous or
 * discrete systems. The plot owns copies of the points it is given, and RecalculateAxisRanges fits
 * the automatic axes around them and the break-away points. DrawGrid works in layers: the unit
 * circle or the damping and frequency lines, then the base grid, then the marks. Pixel conversion
 * divides by the axis ranges, so HasRanges must hold before the first and last layers are drawn.
 */
#include "plot/PoleZeroPlot.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

#include "foundation/LanguageToggle.h"
#include "platform/app.h"
#include "platform/format.h"
#include "platform/msgbox.h"
#include "plot/MarginDotPass.h"

namespace {

const wchar_t kPoleZeroSection[] = L"PoleZeroPlot";
const wchar_t kThicknessKey[] = L"PoleZeroThickness";

// Converting an out-of-range double to int is undefined, and grid circles can reach far beyond the
// plot. The negated test also catches NaN, which becomes -1000000.
int ClampedPixel(double v) {
    if (!(v > -1e6)) v = -1e6;
    if (v > 1e6) v = 1e6;
    return static_cast<int>(v);
}

}  // namespace

PoleZeroPlot::PoleZeroPlot(PlotManager* owner) : GraphPlot(owner) {
    typeCode = kPoleZeroPlotType;
    poles.SetGrowBy(1);
    zeros.SetGrowBy(1);
    breakAwayPoints.SetGrowBy(1);
    SetXLinear(1);
    SetYLinear(1);
    sharedYAxis = 1;
    SetTitle(MyString(g_languageToggle.GetMessageOr(L"PoleZeroPlot", L"Pole-Zero Plot").c_str()));
    annotationFontDescription.lfHeight = 12;
    annotationFontDescription.lfWeight = 400;
    annotationFontDescription.lfQuality = 4;
    annotationFontDescription.lfPitchAndFamily = 0x22;
    std::wcscpy(annotationFontDescription.lfFaceName, L"Arial");
    annotationFont = new CFont();
    if (!annotationFont->CreateFontIndirect(&annotationFontDescription))
        AfxMessageBox(L"Failed to create a good font", MB_OK);
    persistent = 1;
    // Has to be set before the profile is read, since it serves as the default when no entry is
    // stored.
    poleZeroThickness = 3;
    isDiscrete = 0;
    Plot::ReadDefaultSettings();
    if (CWinApp* app = AfxGetApp())
        poleZeroThickness = static_cast<int>(app->GetProfileInt(kPoleZeroSection, kThicknessKey, poleZeroThickness));
    useLegenda = 0;
    DeleteLegenda();
}

PoleZeroPlot::~PoleZeroPlot() {
    DeletePolesAndZeros();
    breakAwayPoints.RemoveAll();
    delete annotationFont;
}

void PoleZeroPlot::DeletePolesAndZeros() {
    for (int i = poles.GetCount() - 1; i >= 0; --i) delete poles[i];
    poles.RemoveAll();
    for (int i = zeros.GetCount() - 1; i >= 0; --i) delete zeros[i];
    zeros.RemoveAll();
}

// Makes deep copies, so the caller keeps its own objects. The old points are deleted first, so the
// arguments must not be this plot's own lists. Null entries are dropped because range calculation
// and drawing dereference the entries unchecked.
void PoleZeroPlot::SetPolesAndZeros(const MyArray<Complex*>& newPoles, const MyArray<Complex*>& newZeros) {
    DeletePolesAndZeros();
    for (int i = 0; i < newPoles.GetCount(); ++i) {
        if (!newPoles[i]) continue;
        Complex* copy = new Complex(*newPoles[i]);
        if (poles.Add(copy) < 0) delete copy;
    }
    for (int i = 0; i < newZeros.GetCount(); ++i) {
        if (!newZeros[i]) continue;
        Complex* copy = new Complex(*newZeros[i]);
        if (zeros.Add(copy) < 0) delete copy;
    }
}

void PoleZeroPlot::SetBreakAwayPoints(const MyArray<double>& values) {
    breakAwayPoints.RemoveAll();
    breakAwayPoints.AppendArray(values);
}

void PoleZeroPlot::ReadDefaultSettings() { GraphPlot::ReadDefaultSettings(); }

void PoleZeroPlot::WriteDefaultSettings() {
    GraphPlot::WriteDefaultSettings();
    WritePoleZeroDefaults();
}

void PoleZeroPlot::WritePoleZeroDefaults() {
    if (CWinApp* app = AfxGetApp()) app->WriteProfileInt(kPoleZeroSection, kThicknessKey, poleZeroThickness);
}

// Reloads the thickness too, which ReadDefaultSettings does not do itself.
void PoleZeroPlot::ReadGraphDefaultSettings() {
    GraphPlot::ReadDefaultSettings();
    if (CWinApp* app = AfxGetApp())
        poleZeroThickness = static_cast<int>(app->GetProfileInt(kPoleZeroSection, kThicknessKey, poleZeroThickness));
}

// Replaces the base version without calling it. An unknown curve id returns 0 and changes nothing.
// If there is no x axis yet, one is created with the variable's name and the stored linear
// setting, or 1 without an entry or application object.
int PoleZeroPlot::SetXVariable(int curveId, const wchar_t* name, double* valuePointer,
                               const UnitConversion& conversion) {
    if (!GetCurveById(curveId)) return 0;
    for (int i = 0; i < curves.GetCount(); ++i)
        if (curves[i] && curves[i]->GetId() == curveId) curves[i]->SetXVariable(manager, name, valuePointer, conversion);
    if (xAxes.GetCount() == 0) {
        Axis* axis = new Axis(name);
        CWinApp* app = AfxGetApp();
        axis->SetLinear(app ? static_cast<int>(app->GetProfileInt(L"GraphPlot", L"XLinear", 1)) : 1);
        if (xAxes.Add(axis) < 0) delete axis;
    }
    return 1;
}

// Forces the shared y axis whatever the argument says.
void PoleZeroPlot::SetSharedYAxis(int) { GraphPlot::SetSharedYAxis(1); }

void PoleZeroPlot::ZoomNormal(int redraw) {
    GraphPlot::ZoomNormal(redraw);
    RecalculateAxisRanges();
}

void PoleZeroPlot::Draw(CDC* dc, CDC* referenceDC, int recalculateLayout) {
    for (int i = 0; i < curves.GetCount(); ++i)
        if (curves[i]) curves[i]->SetDirectionArrows(1);
    GraphPlot::Draw(dc, referenceDC, recalculateLayout);
}

void PoleZeroPlot::RecalculateAxisRanges() {
    GraphPlot::RecalculateAxisRanges();
    if (xAxes.GetCount() == 0 || yAxes.GetCount() == 0) return;
    Axis* x = xAxes[0];
    Axis* y = yAxes[0];
    x->ResetRange(0);
    x->RememberRange();
    y->ResetRange(0);
    y->RememberRange();
    auto automatic = [](const Axis* axis) { return axis->GetScaling() == Post || axis->GetScaling() == Automatic; };
    if (!automatic(x) && !automatic(y)) return;
    double rmin = 0, rmax = 0, imin = 0, imax = 0;
    if (poles.GetCount() > 0) {
        rmin = rmax = poles[0]->re;
        imin = imax = poles[0]->im;
        for (const MyArray<Complex*>* list : {&poles, &zeros})
            for (int i = 0; i < list->GetCount(); ++i) {
                const Complex& c = *(*list)[i];
                rmin = std::min(rmin, c.re);
                rmax = std::max(rmax, c.re);
                imin = std::min(imin, c.im);
                imax = std::max(imax, c.im);
            }
    }
    for (int i = 0; i < breakAwayPoints.GetCount(); ++i) {
        rmin = std::min(rmin, breakAwayPoints[i]);
        rmax = std::max(rmax, breakAwayPoints[i]);
    }
    // These two lines make rmin negative and rmax positive, which brings the imaginary axis into
    // view; points from 1 to 4 give rmin = -1. With no points at all, rmin becomes -1 and then
    // rmax 0.25, so x runs from -1.2 to 0.3 and y from -1.2 to 1.2.
    if (rmin >= 0) rmin = rmax > 0 ? -0.25 * rmax : imax > 0 ? -imax : -1;
    if (rmax <= 0) rmax = rmin < 0 ? -0.25 * rmin : imax > 0 ? imax : 1;
    double x0, x1, y0, y1;
    // The side reaching further from zero sets the scale, and the other side of x gets at least a
    // quarter of it. Poles at -1 ± 8i give g = -8, x from -9.6 to 2 and y from -9.6 to 9.6. Each
    // branch reads one imaginary extreme, which is enough as long as complex points come in
    // conjugate pairs.
    if (rmin < -rmax) {
        double g = std::min(imin, rmin);
        x0 = 1.2 * g;
        x1 = -rmax > 0.25 * g ? -0.25 * g : 1.2 * rmax;
        y0 = 1.2 * g;
        y1 = -1.2 * g;
    } else {
        double l = std::max(imax, rmax);
        x0 = rmin > -0.25 * l ? -0.25 * l : 1.2 * rmin;
        x1 = 1.2 * l;
        y0 = -1.2 * l;
        y1 = 1.2 * l;
    }
    if (automatic(x)) {
        x->SetMaximum(x1);
        x->SetMinimum(x0);
    }
    if (automatic(y)) {
        y->SetMaximum(y1);
        y->SetMinimum(y0);
    }
}

// The counts are tested first so that index 0 exists; unequal limits keep GridPixel and
// DrawPolesAndZeros from dividing by zero.
int PoleZeroPlot::HasRanges() const {
    return xAxes.GetCount() > 0 && yAxes.GetCount() > 0 && xAxes[0]->GetMinimum() != xAxes[0]->GetMaximum() &&
           yAxes[0]->GetMinimum() != yAxes[0]->GetMaximum();
}

POINT PoleZeroPlot::GridPixel(double x, double y) const {
    const Axis* ax = xAxes[0];
    const Axis* ay = yAxes[0];
    POINT p;
    // Adding 0.5 before truncation rounds non-negative positions to the nearest pixel.
    p.x = ClampedPixel(plotArea.left + (x - ax->GetMinimum()) / (ax->GetMaximum() - ax->GetMinimum()) * plotArea.Width() +
                0.5);
    p.y = ClampedPixel(plotArea.bottom - (y - ay->GetMinimum()) / (ay->GetMaximum() - ay->GetMinimum()) * plotArea.Height() +
                0.5);
    return p;
}

void PoleZeroPlot::DrawGrid(CDC* dc, CDC* referenceDC) {
    if (!dc || !dc->GetSafeHdc()) return;
    if (HasRanges()) {
        if (isDiscrete) DrawUnitCircle(dc);
        else DrawContinuousGrid(dc);
    }
    GraphPlot::DrawGrid(dc, referenceDC);
    if (HasRanges()) DrawPolesAndZeros(dc);
}

namespace {

// The grid's drawing state: transparent, the plot background, a dotted
// pen in the grid colour, no brush and the plot area as clip region.
class GridState {
public:
    GridState(CDC* dc, COLORREF background, COLORREF gridColor, const MyRect& area)
        : dc_(dc), pen_(PS_DOT, 1, gridColor) {
        dc->SetBkMode(TRANSPARENT);
        dc->SetBkColor(background);
        oldPen_ = dc->SelectObject(&pen_);
        oldBrush_ = static_cast<CBrush*>(dc->SelectStockObject(NULL_BRUSH));
        RECT clip;
        area.ToRECT(clip);
        region_.CreateRectRgnIndirect(&clip);
        dc->SelectClipRgn(&region_);
    }
    // Runs before the members are destroyed, so the pen has left the context when it is deleted.
    // It also lifts the clipping, so a GridState has to end before the base grid and the marks are
    // drawn.
    ~GridState() {
        dc_->SelectObject(oldPen_);
        if (oldBrush_) dc_->SelectObject(oldBrush_);
        dc_->SelectClipRgn(nullptr);
        dc_->SetBkMode(OPAQUE);
    }

private:
    CDC* dc_;
    CPen pen_;
    CPen* oldPen_;
    CBrush* oldBrush_;
    CRgn region_;
};

}  // namespace

// For a discrete system this circle is the stability limit: poles inside it are stable.
void PoleZeroPlot::DrawUnitCircle(CDC* dc) {
    GridState state(dc, plotBGColor, grid->GetGridColor(), plotArea);
    POINT a = GridPixel(1, 1), b = GridPixel(-1, -1);
    dc->Ellipse(a.x, a.y, b.x, b.y);
}

// Rays from the origin show constant damping ratio, and half circles in the left half plane show
// constant natural frequency.
void PoleZeroPlot::DrawContinuousGrid(CDC* dc) {
    GridState state(dc, plotBGColor, grid->GetGridColor(), plotArea);
    COLORREF gridColor = grid->GetGridColor();
    CFont* oldFont = annotationFont && annotationFont->GetSafeHandle() ? dc->SelectObject(annotationFont) : nullptr;
    dc->SetTextColor(gridColor);
    double xmin = xAxes[0]->GetMinimum();
    double ymin = yAxes[0]->GetMinimum(), ymax = yAxes[0]->GetMaximum();
    POINT origin = GridPixel(0, 0);
    if (xmin < 0) {
        for (int k = 1; k <= 9; ++k) {
            double zeta = k / 10.0;
            double theta = std::acos(zeta);
            double t = std::tan(theta);
            // The ray makes the angle acos(zeta) with the negative real axis and ends at the left
            // edge, or at the top edge if it gets there first. For zeta = 0.5 and xmin = -10 it
            // would reach y = 17.3, so with ymax = 5 it ends at x = -2.89. Ratios from 0.1 to 0.9
            // keep the tangent finite and nonzero.
            double ux = xmin, uy = -xmin * t;
            if (uy > ymax) {
                ux = -ymax / t;
                uy = ymax;
            }
            POINT upper = GridPixel(ux, uy);
            dc->MoveTo(upper.x, upper.y);
            dc->LineTo(origin.x, origin.y);
            // Opaque text paints the plot background behind the number, so the ray just drawn does
            // not run through it.
            dc->SetBkMode(OPAQUE);
            dc->TextOut(upper.x + 2, upper.y + 2, platform::FormatW(L"%lg", zeta).c_str());
            dc->SetBkMode(TRANSPARENT);
            // Mirrored ray below the real axis, cut off at ymin in the same way and without a
            // label.
            double t2 = std::tan(-theta);
            double lx = xmin, ly = -xmin * t2;
            if (ly < ymin) {
                lx = -ymin / t2;
                ly = ymin;
            }
            POINT lower = GridPixel(lx, ly);
            dc->MoveTo(lower.x, lower.y);
            dc->LineTo(origin.x, origin.y);
        }
    }
    MyArray<double> ticks;
    ticks.SetGrowBy(16);
    yAxes[0]->GetTickPositions(ticks);
    for (int i = 0; i < ticks.GetCount(); ++i) {
        double p = ticks[i];
        // Tick positions are fractions of the axis length, so values outside 0 to 1 are off the
        // axis. On an axis from -4 to 4, p = 0.75 gives radius 2, while p = 0.5 gives 0 and no
        // circle.
        if (p < 0 || p > 1) continue;
        double v = ymin + p * (ymax - ymin);
        if (v == 0) continue;
        POINT a = GridPixel(v, v), b = GridPixel(-v, -v);
        POINT top = GridPixel(0, v), bottom = GridPixel(0, -v);
        // Arc runs counterclockwise by default, so it must start at the upper end and stop at the
        // lower one to give the left half. For v = -2 the point named bottom is the upper one, at
        // +2, hence the swapped ends.
        if (v > 0) dc->Arc(a.x, a.y, b.x, b.y, origin.x, top.y, origin.x, bottom.y);
        else dc->Arc(a.x, a.y, b.x, b.y, origin.x, bottom.y, origin.x, top.y);
    }
    if (oldFont) dc->SelectObject(oldFont);
}

void PoleZeroPlot::DrawPolesAndZeros(CDC* dc) {
    const Axis* ax = xAxes[0];
    const Axis* ay = yAxes[0];
    double xmin = ax->GetMinimum(), xmax = ax->GetMaximum(), ymin = ay->GetMinimum(), ymax = ay->GetMaximum();
    // Does not clamp as GridPixel does, so shown is tested before each use.
    auto map = [&](const Complex& c) {
        POINT p;
        p.x = static_cast<int>(plotArea.left) + MarginDotPass::Round((c.re - xmin) / (xmax - xmin) * plotArea.Width());
        p.y = static_cast<int>(plotArea.bottom) -
              MarginDotPass::Round((c.im - ymin) / (ymax - ymin) * plotArea.Height());
        return p;
    };
    auto shown = [&](const Complex& c) { return xmin <= c.re && c.re <= xmax && ymin <= c.im && c.im <= ymax; };
    int width = static_cast<int>(pixelScaleX * lineScale * poleZeroThickness);
    // Distance from the centre to the edge of a mark: at scale 1 and thickness 3 it is 7 pixels.
    int s = static_cast<int>(pixelScaleX * lineScale * (poleZeroThickness + 4));
    CPen zeroPen(PS_SOLID, width, RGB(0, 100, 0));
    CPen polePen(PS_SOLID, width, RGB(0, 0, 100));
    CPen* oldPen = dc->SelectObject(&zeroPen);
    for (int i = 0; i < zeros.GetCount(); ++i) {
        if (!shown(*zeros[i])) continue;
        POINT p = map(*zeros[i]);
        CBrush* oldBrush = static_cast<CBrush*>(dc->SelectStockObject(NULL_BRUSH));
        // The extra 1 makes up for the excluded right and bottom edges and keeps the circle
        // centred on the point.
        dc->Ellipse(p.x - s, p.y - s, p.x + s + 1, p.y + s + 1);
        if (oldBrush) dc->SelectObject(oldBrush);
    }
    dc->SelectObject(&polePen);
    for (int i = 0; i < poles.GetCount(); ++i) {
        if (!shown(*poles[i])) continue;
        POINT p = map(*poles[i]);
        // Four strokes from the centre form the cross: bit value 1 of corner selects right or
        // left, bit value 2 down or up.
        for (int corner = 0; corner < 4; ++corner) {
            dc->MoveTo(p.x, p.y);
            dc->LineTo(p.x + (corner & 1 ? s : -s), p.y + (corner & 2 ? s : -s));
        }
    }
    // Both pens are local and must be out of the context before they are destroyed.
    dc->SelectObject(oldPen);
}
