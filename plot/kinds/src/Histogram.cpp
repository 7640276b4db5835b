/*
 * Draws the distribution of one variable's samples as bars over a graph's axes. SetVariable binds
 * the variable, ComputeBins counts the samples of its run 0 into barCounts, and Draw turns the
 * counts into rectangles. Draw does not count: RecalculateAxisRanges or SetNumberOfBars must have
 * run since the data last changed. ComputeBins and Draw each derive the bar width from DataRange
 * and numberOfBars, so the two calculations have to stay in step.
 */
#include "plot/Histogram.h"

#include <algorithm>
#include <cmath>

#include "platform/app.h"
#include "plot/CurveData.h"
#include "plot/PlotManager.h"
#include "plot/Run.h"
#include "plot/VariableData.h"

namespace {

const wchar_t kHistogramSection[] = L"Histogram";

// The data range the bars divide, taken within the fit limit of an axis as
// the X axis fit takes it: an infinite sample (which widens the variable's
// range to infinity) or values beyond +-9e307 would make the bar width
// infinite, every value fall into the first bar and no bar be drawn.
bool DataRange(VariableData* data, int logarithmic, double& dmin, double& dmax) {
    if (!data || !data->GetMinimum(dmin, logarithmic) || !data->GetMaximum(dmax, logarithmic)) return false;
    dmin = std::clamp(dmin, -Axis::kFitLimit, Axis::kFitLimit);
    dmax = std::clamp(dmax, -Axis::kFitLimit, Axis::kFitLimit);
    return true;
}

}  // namespace

Histogram::Histogram(PlotManager* owner) : GraphPlot(owner) {
    typeCode = kHistogramType;
    barCounts.SetGrowBy(1);
    persistent = 0;
    // The same two steps as ReadGraphDefaultSettings: first the general graph settings, then the
    // bar settings.
    GraphPlot::ReadDefaultSettings();
    ReadBarSettings();
}

Histogram::~Histogram() {
    delete histogramData;
    barCounts.RemoveAll();
}

void Histogram::ReadBarSettings() {
    CWinApp* app = AfxGetApp();
    if (!app) return;
    // The fallbacks are pure red (a COLORREF keeps red in its low byte), black outlines and 20
    // bars. Without an application object the members keep their values.
    barColor = static_cast<COLORREF>(app->GetProfileInt(kHistogramSection, L"BarColor", 255));
    lineColor = static_cast<COLORREF>(app->GetProfileInt(kHistogramSection, L"LineColor", 0));
    numberOfBars = static_cast<int>(app->GetProfileInt(kHistogramSection, L"NumberOfBars", 20));
}

// Leaves bar colours and bar count as they are; ReadGraphDefaultSettings reloads those too.
void Histogram::ReadDefaultSettings() { GraphPlot::ReadDefaultSettings(); }

void Histogram::ReadGraphDefaultSettings() {
    GraphPlot::ReadDefaultSettings();
    ReadBarSettings();
}

void Histogram::WriteDefaultSettings() {
    CWinApp* app = AfxGetApp();
    if (!app) return;
    app->WriteProfileInt(kHistogramSection, L"BarColor", static_cast<int>(barColor));
    app->WriteProfileInt(kHistogramSection, L"LineColor", static_cast<int>(lineColor));
    app->WriteProfileInt(kHistogramSection, L"NumberOfBars", numberOfBars);
}

void Histogram::SetVariable(const MyString& name, double* valuePointer) {
    // Runs backwards because RemoveAt shifts the later axes down. Axes that are not replaceable
    // survive, and the first of them is relabelled below.
    for (int i = xAxes.GetCount() - 1; i >= 0; --i)
        if (xAxes[i]->GetReplaceable()) {
            delete xAxes[i];
            xAxes.RemoveAt(i);
        }
    if (xAxes.GetCount() > 0) {
        xAxes[0]->SetLabel(name.GetString());
    } else {
        Axis* axis = new Axis(name.GetString());
        CWinApp* app = AfxGetApp();
        axis->SetLinear(app ? static_cast<int>(app->GetProfileInt(L"GraphPlot", L"XLinear", 1)) : 1);
        // An axis the array did not take has no owner, so it is deleted here.
        if (xAxes.Add(axis) < 0) delete axis;
    }
    VariableData* data = manager ? manager->RegisterVariable(name.GetString(), valuePointer, 1.0) : nullptr;
    // The new binding holds its reference before the old one lets go, so a
    // variable bound again is not dropped in between.
    CurveData* bound = data ? new CurveData(manager, data) : nullptr;
    delete histogramData;
    // Becomes null without a manager or a registered variable; ComputeBins then leaves no bars.
    // The counts are not refreshed here.
    histogramData = bound;
}

// Recounts at once, because Draw divides the range by numberOfBars but loops over barCounts. The
// axes are not refitted.
void Histogram::SetNumberOfBars(int count) {
    numberOfBars = count;
    ComputeBins();
}

// Returns the bar index, or -1 for a value not to be counted. On a logarithmic axis, origin and
// width are in decades: with dmin = 1 and width 0.5, the value 100 gives position 4.
int Histogram::BarOf(double value, double dmin, double width, int logarithmic) const {
    double x, origin;
    if (logarithmic) {
        // Written as a negation so that NaN is turned away along with zero and negative values.
        if (!(value > 0)) return -1;
        x = std::log10(value);
        origin = std::log10(dmin);
    } else {
        x = value;
        origin = dmin;
    }
    double position = (x - origin) / width;
    // A zero span puts every value into the first bar; a position beyond
    // the last bar (the maximum itself) into the last.
    if (width == 0 || std::isnan(position)) return std::isfinite(value) ? 0 : -1;
    // The limits are tested before the cast, since converting a double outside the int range is
    // undefined. With 20 bars over 0 to 10, the value 10 has position 20 and goes to bar 19.
    int bar = position < 0 ? 0 : position >= numberOfBars ? numberOfBars - 1 : static_cast<int>(position);
    // The division rounds: a value on a bar's edge (origin + i * width, as
    // the bars are drawn) belongs to the bar that starts there.
    if (bar > 0 && x < origin + bar * width) --bar;
    else if (bar < numberOfBars - 1 && x >= origin + (bar + 1) * width) ++bar;
    return bar;
}

void Histogram::ComputeBins() {
    // Emptied first, so the early returns before SetSize leave no bars instead of old counts.
    barCounts.RemoveAll();
    if (!histogramData || numberOfBars < 1 || xAxes.GetCount() == 0) return;
    VariableData* data = histogramData->GetVariableData();
    int logarithmic = !xAxes[0]->GetLinear();
    double dmin = 0, dmax = 0;
    if (!DataRange(data, logarithmic, dmin, dmax)) return;
    if (!barCounts.SetSize(numberOfBars)) return;
    for (int i = 0; i < numberOfBars; ++i) barCounts[i] = 0;
    // Such a minimum has no logarithm; the bars then exist with counts of zero.
    if (logarithmic && !(dmin > 0)) return;
    double span = logarithmic ? std::log10(dmax) - std::log10(dmin) : dmax - dmin;
    // For 20 bars, 0 to 10 gives a width of 0.5; on a logarithmic axis 1 to 100 spans 2 decades
    // and gives 0.1.
    double width = span / numberOfBars;
    Run* run = histogramData->GetRun(0);
    if (!run) return;
    const UnitConversion conversion = histogramData->GetConversion();
    const double low = dmin < dmax ? dmin : dmax, high = dmin < dmax ? dmax : dmin;
    for (int i = 0; i < run->GetCount(); ++i) {
        // The substitute is recognised by the stored number, as conversion may change it, while
        // range test and binning use the converted one. A real sample equal to the substitute
        // still counts if it lies within the range.
        const double stored = run->GetData()[i], value = conversion.Apply(stored);
        // The substitute of a NaN sample lies outside the ranges, which the
        // NaN left alone: it is no value to count.
        if (stored == Run::kNonFiniteSubstitute && (value > high || value < low)) continue;
        int bar = BarOf(value, dmin, width, logarithmic);
        if (bar >= 0) ++barCounts[bar];
    }
}

void Histogram::RecalculateAxisRanges() {
    // Must come first: the Y range below is taken from the new counts.
    ComputeBins();
    if (xAxes.GetCount() == 0 || !histogramData) return;
    histogramData->FitAxis(xAxes[0]);
    if (yAxes.GetCount() == 0 || barCounts.GetCount() == 0) return;
    int largest = 0;
    for (int i = 0; i < barCounts.GetCount(); ++i)
        if (barCounts[i] > largest) largest = barCounts[i];
    yAxes[0]->SetMinimum(0);
    // Leaves headroom above the tallest bar: a largest count of 50 gives an axis up to 60.
    yAxes[0]->SetMaximum(1.2 * largest);
}

void Histogram::Draw(CDC* dc, CDC* referenceDC, int recalculateLayout) {
    if (!dc || !dc->GetSafeHdc()) return;
    if (!fontsPrepared) PrepareFonts(dc, referenceDC);
    Plot::Draw(dc, referenceDC, recalculateLayout);
    GraphPlot::CalculatePlotArea(dc, referenceDC, nullptr);
    RECT area;
    plotArea.ToRECT(area);
    dc->FillSolidRect(&area, plotBGColor);
    MyRect copy = plotArea;
    DrawDecorations(copy, dc, referenceDC);
    // Background, decorations and grid come before the checks on data and ranges, so a histogram
    // without usable data still shows its frame.
    if (xAxes.GetCount() == 0 || yAxes.GetCount() == 0) return;
    GraphPlot::DrawGrid(dc, referenceDC);
    const Axis* x = xAxes[0];
    const Axis* y = yAxes[0];
    double xmin = x->GetMinimum(), xmax = x->GetMaximum(), ymin = y->GetMinimum(), ymax = y->GetMaximum();
    int xLog = !x->GetLinear();
    if (numberOfBars < 1 || !histogramData) return;
    if (xLog && (xmin <= 0 || xmax <= 0)) return;
    if (!y->GetLinear() && (ymin <= 0 || ymax <= 0)) return;
    VariableData* data = histogramData->GetVariableData();
    double dmin = 0, dmax = 0;
    if (!DataRange(data, xLog, dmin, dmax)) return;
    if (xmin == xmax || ymin == ymax) return;
    double w = xLog ? (std::log10(dmax) - std::log10(dmin)) / numberOfBars : (dmax - dmin) / numberOfBars;
    // When all samples are equal, the bars borrow their width from the axis: value 5 on an axis
    // from 0 to 10 with 20 bars is drawn from 5 to 5.5.
    if (w == 0) {
        w = xLog ? (std::log10(xmax) - std::log10(xmin)) / numberOfBars : (xmax - xmin) / numberOfBars;
        if (w == 0) w = 1;
    }
    CPen pen(PS_SOLID, 1, lineColor);
    // From here to the restoring calls at the end there must be no return: the pen is a local
    // object and has to be deselected before it is destroyed.
    CPen* oldPen = dc->SelectObject(&pen);
    CBrush* oldBrush = static_cast<CBrush*>(dc->SelectStockObject(NULL_BRUSH));
    auto clamp = [](double v, double low, double high) { return v < low ? low : v > high ? high : v; };
    auto xFraction = [&](double v) {
        return xLog ? (std::log10(v) - std::log10(xmin)) / (std::log10(xmax) - std::log10(xmin))
                    : (v - xmin) / (xmax - xmin);
    };
    for (int i = 0; i < barCounts.GetCount(); ++i) {
        double lo, hi;
        if (xLog) {
            lo = std::pow(10.0, std::log10(dmin) + i * w);
            hi = std::pow(10.0, std::log10(dmin) + (i + 1) * w);
        } else {
            lo = dmin + i * w;
            hi = lo + w;
        }
        // A bar wholly outside the axis collapses to lo == hi and is skipped. On a logarithmic
        // axis, this also keeps the values passed to xFraction positive.
        lo = clamp(lo, xmin, xmax);
        hi = clamp(hi, xmin, xmax);
        if (lo == hi) continue;
        // Bars stand on zero, or on the nearest axis limit if zero is out of view. Empty bars and
        // those that end below ymin have no height and are skipped.
        double base = clamp(0, ymin, ymax), top = clamp(barCounts[i], ymin, ymax);
        if (base == top) continue;
        RECT bar;
        bar.left = static_cast<int>(plotArea.left + plotArea.Width() * xFraction(lo));
        bar.right = static_cast<int>(plotArea.left + plotArea.Width() * xFraction(hi));
        // Device y grows downwards, so heights are subtracted from the bottom: a count of 50 on an
        // axis from 0 to 60 in an area 300 high ends 250 above it.
        bar.top = static_cast<int>(plotArea.bottom - plotArea.Height() * (top - ymin) / (ymax - ymin));
        bar.bottom = static_cast<int>(plotArea.bottom - plotArea.Height() * (base - ymin) / (ymax - ymin));
        CBrush fill(barColor);
        dc->FillRect(&bar, &fill);
        // The null brush selected above makes this draw only the outline, leaving the fill
        // visible.
        dc->Rectangle(&bar);
    }
    if (oldBrush) dc->SelectObject(oldBrush);
    dc->SelectObject(oldPen);
}
