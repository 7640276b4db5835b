// The axis: bounds, zooming and panning, fitting to data, band
// distribution and tick positions.
#include "plot/Axis.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "platform/format.h"

namespace {

// Keeps the range one plot axis shows and turns requests (a typed bound, a zoom, a pan, new data)
// into a new range, working in plain values when linear and in decades when logarithmic. Two
// stacks hold history: zoomStack has the ranges that zooming out returns to, zoomOutStack those
// that zooming in returns to, and both zooms pop the other's history before computing a new range.
// Fitting gathers the data extremes while dataValid is set and derives a rounded range from them
// according to the scaling mode. The stored range is what a reset, a manual axis or a band
// distribution starts from.
constexpr double kBoundLimit = 1e300;
constexpr double kFitLimit = Axis::kFitLimit;
constexpr double kTiny = 2.2250738585072014e-307;
constexpr double kSmallest = 2.2250738585072014e-308;

bool Finite(double x) { return x > -DBL_MAX && x < DBL_MAX; }

// A value of a fit: non-finite values go to the ends, then everything is
// clamped to the fit limit.
double SanitiseFitValue(double x) {
    // NaN compares false with everything, so it is tested by name and sent to the low end together
    // with minus infinity.
    if (!Finite(x)) x = (std::isnan(x) || x < 0) ? -kFitLimit : kFitLimit;
    if (x < -kFitLimit) x = -kFitLimit;
    if (x > kFitLimit) x = kFitLimit;
    return x;
}

double Clamp(double x, double low, double high) { return x < low ? low : (x > high ? high : x); }

// Ten to the power of a bound in decades. An end beyond the doubles (a fit
// or zoom spanning some 600 decades) stops at `low` where it underflows to
// 0 and at `high` where it overflows, so a logarithmic range stays positive
// and finite.
double PowerOfTenWithin(double decades, double low, double high) {
    double v = std::pow(10.0, decades);
    // Both tests are written negated so that a NaN is caught as well; it ends at low.
    if (!(v > 0.0)) return low;
    if (!(v <= DBL_MAX)) return high;
    return v;
}

// A linear end beyond the fit limit stops there, or at the current end
// where that lies further out, so that the span stays finite: two ends
// within the doubles but beyond the fit limit gave a span of infinity
// (zooming out from -1e300..1e300), whose ticks, values and pixels are NaN
// or all at one place.
double FiniteWithin(double v, double low, double high) {
    if (!(v >= low)) return low;
    if (!(v <= high)) return high;
    return v;
}

}  // namespace

Axis::Axis() {
    CountLinearChange();
    zoomStack.SetGrowBy(1);
    zoomOutStack.SetGrowBy(1);
}

Axis::Axis(const wchar_t* text) : Axis() { label.AssignWide(text); }

Axis::~Axis() = default;

void Axis::ClearStacks() {
    zoomStack.RemoveAll();
    zoomOutStack.RemoveAll();
}

// The newest range sits at index 0, which is where Pop takes it from.
void Axis::Push(MyArray<zoomStruct>& stack, double low, double high) { stack.InsertAt(0, zoomStruct{low, high}); }

bool Axis::Pop(MyArray<zoomStruct>& stack, zoomStruct& out) {
    if (stack.GetCount() == 0) return false;
    out = stack[0];
    stack.RemoveAt(0);
    return true;
}

// True when the span is zero or a logarithmic end has no logarithm; callers test this before they
// divide by the span or take log10.
bool Axis::CannotScale() const {
    if (maximum - minimum == 0.0) return true;
    return !linear && (minimum <= 0.0 || maximum <= 0.0);
}

// Position is a fraction of the range, 0 at the minimum and 1 at the maximum. A logarithmic axis
// interpolates in decades: 0.5 on 1 .. 100 gives 10, not 50.5.
double Axis::ValueAt(double position) const {
    if (linear) return minimum + position * (maximum - minimum);
    double l = std::log10(maximum) - std::log10(minimum);
    return std::pow(10.0, std::log10(minimum) + position * l);
}

// The new minimum wins and the maximum gives way: with a minimal span of 2, setting 9 on 0 .. 10
// gives 9 .. 11. The zoom history is dropped, since its ranges would bring back the old bound.
void Axis::SetMinimum(double value) {
    double x = Finite(value) ? Clamp(value, -kBoundLimit, kBoundLimit) : -kBoundLimit;
    minimum = x;
    double high = maximum;
    if (x > high) high = x;
    if (x + minimalSpan > high) high = x + minimalSpan;
    maximum = high;
    ClearStacks();
    StoreRange();
}

// Mirror of SetMinimum, with the minimum giving way: with a minimal span of 2, setting 6 on 5 ..
// 10 gives 4 .. 6.
void Axis::SetMaximum(double value) {
    double x = Finite(value) ? Clamp(value, -kBoundLimit, kBoundLimit) : kBoundLimit;
    maximum = x;
    double m = minimum < x ? minimum : x;
    minimum = (m + minimalSpan > maximum) ? maximum - minimalSpan : m;
    ClearStacks();
    StoreRange();
}

// The current bounds stay, but the zoom history goes and the gathered data extremes are declared
// invalid, so the next fit starts from its own values instead of widening the old ones.
void Axis::SetLinear(int value) {
    if (value == linear) return;
    linear = value;
    CountLinearChange();
    ResetRange(0);
    dataValid = 0;
}

void Axis::SetMinimalSpan(double value) { minimalSpan = std::fabs(value); }

// Only the maximum moves, so a fitted minimum keeps its place.
void Axis::EnforceMinimalSpan() {
    if (minimum + minimalSpan > maximum) maximum = minimum + minimalSpan;
}

// The stacks are emptied in either case; restore only decides whether the stored range comes back.
void Axis::ResetRange(int restore) {
    if (restore) SetRange(storedMinimum, storedMaximum);
    ClearStacks();
}

// ---- zooming and panning ----------------------------------------------------

void Axis::ZoomTo(double from, double to) {
    if (CannotScale()) {
        // Nothing changes, yet the range is pushed so that the next ZoomOut undoes this call and
        // not an earlier zoom.
        Push(zoomStack, minimum, maximum);
        return;
    }
    double low = ValueAt(from), high = ValueAt(to);
    KeepWithinDoubles(low, high);
    // Ends that read the same in the six significant digits of %g are too close to zoom into, so
    // the range stays.
    if (platform::FormatA("%g", low) == platform::FormatA("%g", high)) {
        Push(zoomStack, minimum, maximum);
        return;
    }
    zoomStruct before;
    if (Pop(zoomOutStack, before)) {
        // The range before the last zoom out.
        zoomOutStack.RemoveAll();
        // After a zoom out, the way back leads to the range before it: 0 .. 10 zoomed out to -2.5
        // .. 12.5 and then into 3.5 .. 6.5 returns to 0 .. 10.
        Push(zoomStack, before.minimum, before.maximum);
    } else {
        Push(zoomStack, minimum, maximum);
    }
    SetRange(low, high);
}

// Undoes the latest zoom out if there is one. Otherwise it shows three quarters of the span
// centred on the fraction at: 0 .. 8 at 0.5 becomes 1 .. 7.
void Axis::ZoomIn(double at) {
    zoomStruct back;
    if (Pop(zoomOutStack, back)) {
        SetRange(back.minimum, back.maximum);
        return;
    }
    if (!(at >= 0.0 && at <= 1.0) || CannotScale()) {
        Push(zoomStack, minimum, maximum);
        return;
    }
    double low, high;
    if (linear) {
        double span = maximum - minimum, c = minimum + at * span;
        low = c - 0.375 * span;
        high = c + 0.375 * span;
    } else {
        double l = std::log10(maximum) - std::log10(minimum), c = std::log10(minimum) + at * l;
        low = std::pow(10.0, c - 0.375 * l);
        high = std::pow(10.0, c + 0.375 * l);
    }
    Push(zoomStack, minimum, maximum);
    SetRange(low, high);
}

// Undoes the latest zoom in if there is one. Otherwise it adds a quarter of the span at each end:
// 0 .. 8 becomes -2 .. 10, and a logarithmic 1 .. 10000 becomes 0.1 .. 100000.
void Axis::ZoomOut() {
    zoomStruct back;
    if (Pop(zoomStack, back)) {
        SetRange(back.minimum, back.maximum);
        return;
    }
    if (CannotScale()) {
        Push(zoomOutStack, minimum, maximum);
        return;
    }
    double low, high;
    if (linear) {
        double span = maximum - minimum;
        low = minimum - 0.25 * span;
        high = minimum + 1.25 * span;
    } else {
        double l = std::log10(maximum) - std::log10(minimum), a = std::log10(minimum);
        low = std::pow(10.0, a - 0.25 * l);
        high = std::pow(10.0, a + 1.25 * l);
    }
    KeepWithinDoubles(low, high);
    Push(zoomOutStack, minimum, maximum);
    SetRange(low, high);
}

// Shifts both ends by the same part of the span and leaves both stacks alone. A logarithmic axis
// shifts in decades: 1 .. 100 panned by 0.5 becomes 10 .. 1000. A NaN fraction fails the range
// test and is ignored.
void Axis::Pan(double fraction) {
    if (!(fraction >= -1.0 && fraction <= 1.0) || CannotScale()) return;
    double low, high;
    if (linear) {
        double shift = fraction * (maximum - minimum);
        low = minimum + shift;
        high = maximum + shift;
        // A pan beyond the doubles is ignored, as it could not keep the span.
        if (!(low >= -DBL_MAX && high <= DBL_MAX)) return;
    } else {
        double a = std::log10(minimum), b = std::log10(maximum), shift = fraction * (b - a);
        low = std::pow(10.0, a + shift);
        high = std::pow(10.0, b + shift);
        if (!(low > 0.0 && high <= DBL_MAX)) return;
    }
    SetRange(low, high);
}

void Axis::KeepWithinDoubles(double& low, double& high) const {
    // Each limit gives way to a current end that already lies beyond it, so a zoom out cannot pull
    // that end inwards.
    const double floor = linear ? std::min(-kFitLimit, minimum) : std::min(kSmallest, minimum);
    const double ceiling = std::max(kFitLimit, maximum);
    if (linear) {
        low = FiniteWithin(low, floor, ceiling);
        high = FiniteWithin(high, floor, ceiling);
    } else {
        // Logarithmic ends are replaced only where the power of ten underflowed to 0 or
        // overflowed; a finite value past the fit limit is kept.
        if (!(low > 0.0)) low = floor;
        if (!(high <= DBL_MAX)) high = ceiling;
    }
}

void Axis::RememberRange() {
    if (minimum >= maximum) return;
    // The range goes on the stack in use, so that whichever zoom is the way back at this moment
    // returns to it.
    Push(zoomOutStack.GetCount() > 0 ? zoomOutStack : zoomStack, minimum, maximum);
}

// ---- fitting ------------------------------------------------------------------

void Axis::DistributeToBand(double from, double to) {
    if (from == to) return;
    SetRange(storedMinimum, storedMaximum);
    ClearStacks();
    // Lets ZoomOut return from the band to the undistributed range.
    Push(zoomStack, storedMinimum, storedMaximum);
    if (scaling != Manual) {
        int mode = scaling;
        // Post makes FitRange replace both ends by a rounded range; Automatic could leave an old
        // end in place and ClipToBounds would not round. The real mode is put back right after.
        scaling = Post;
        FitRange(dataMinimum, dataMaximum);
        scaling = mode;
    }
    if (linear) {
        double k = (maximum - minimum) / (to - from);
        double low = minimum - from * k;
        SetRange(low, low + k);
    } else if (minimum > 0.0 && maximum > 0.0) {
        double a = std::log10(minimum), k = (std::log10(maximum) - a) / (to - from);
        double low = a - from * k;
        SetRange(std::pow(10.0, low), std::pow(10.0, low + k));
    }
}

void Axis::FitRange(double low, double high) {
    if (scaling == Manual) {
        if (restoreRange) SetRange(storedMinimum, storedMaximum);
        return;
    }
    low = SanitiseFitValue(low);
    high = SanitiseFitValue(high);
    // The extremes only widen while dataValid is set, so a fit covers all data passed since it was
    // last cleared.
    if (dataValid) {
        if (low < dataMinimum) dataMinimum = low;
        if (high > dataMaximum) dataMaximum = high;
    } else {
        dataMinimum = low;
        dataMaximum = high;
        dataValid = 1;
    }
    double c = dataMinimum, d = dataMaximum;
    bool logarithmic = linear != 1;
    if (logarithmic) {
        // Logarithms need positive extremes. With only the maximum positive, four decades below it
        // are shown: data -5 .. 1000 gives 0.1 .. 1000. With neither positive the range is 0.01 ..
        // 100.
        if (c <= 0.0 || d <= 0.0) {
            if (c > 0.0) SetRange(c, c * 10000.0);
            else if (d > 0.0) SetRange(d * 0.0001, d);
            else SetRange(0.01, 100.0);
            EnforceMinimalSpan();
            StoreRange();
            return;
        }
        c = std::log10(c);
        d = std::log10(d);
    }
    double e = std::fabs(d - c), g = 0.0, f = 1.0;
    // Flat data has no length of its own, so twice its magnitude is used, or 2 at zero: a constant
    // 5 gets length 10 and ends up in the middle of 0 .. 10.
    if (e <= kTiny) {
        e = std::fabs(2.0 * c);
        if (e == 0.0) e = 2.0;
    } else {
        double cc = c, dd = d;
        // A zero end has no logarithm; a tenth of the other end stands in for it when magnitudes
        // are compared.
        if (cc == 0.0) cc = dd / 10.0;
        if (dd == 0.0) dd = cc / 10.0;
        double lc = cc == 0.0 ? 0.0 : std::log10(std::fabs(cc));
        double ld = dd == 0.0 ? 0.0 : std::log10(std::fabs(dd));
        double ls = std::log10(e);
        if (std::fabs(lc - ld) > 15 || std::fabs(lc - ls) > 15 || std::fabs(ld - ls) > 15) {
            // The span lies below double precision relative to the values.
            g = std::floor(c - 1.0);
            f = std::floor(d + 1.0);
            e = std::fabs(f - g);
        }
    }
    if (scaling == ClipToBounds) {
        double low2 = c, high2 = d;
        // Flat data is widened by the minimal span, or by 1 each way without one. On a logarithmic
        // axis that 1 is a decade: 100 gives 10 .. 1000.
        if (d == c) {
            if (minimalSpan > 0.0) high2 = d + minimalSpan;
            else {
                low2 = c - 1.0;
                high2 = d + 1.0;
            }
        }
        if (logarithmic) {
            low2 = PowerOfTenWithin(low2, std::min(kSmallest, std::pow(10.0, c)), kFitLimit);
            high2 = PowerOfTenWithin(high2, kSmallest, std::max(kFitLimit, std::pow(10.0, d)));
        }
        SetRange(low2, high2);
        EnforceMinimalSpan();
        StoreRange();
        return;
    }
    // A 1-2-5 range: the shortest length 1, 2 or 5 times a power of ten
    // whose steps of a tenth put the minimum strictly inside.
    double l = Clamp(e, kTiny, kFitLimit);
    double k = std::trunc(std::log10(l));
    // May start a decade too low, which costs a few extra rounds because the loop below only
    // climbs. The index i stands for the lengths 1, 2 and 5; 4 carries into the next decade.
    if (k <= 0) k -= 1;
    double w = l / std::pow(10.0, k);
    int i = 1 + (w > 1) + (w > 2) + (w > 5);
    double t = 0.0;
    for (int guard = 0; guard < 4000; ++guard) {
        if (i == 4) {
            k += 1;
            i = 1;
        }
        double b = std::pow(10.0, k) * (i == 1 ? 1.0 : i == 2 ? 2.0 : 5.0);
        if (b <= kSmallest) break;
        double step = b / 10.0;
        // The top is the data maximum rounded up to a step and the bottom lies one length below.
        // For 2 .. 9, length 5 gives 4 .. 9, which misses the 2, so length 10 is taken with -1 ..
        // 9.
        double ff = std::ceil(d / step) * step, gg = ff - b;
        t = step;
        f = ff;
        g = gg;
        if (g < c) break;
        ++i;
    }
    // Moves the range up until the room below the data exceeds the room above by at most one step:
    // -1 .. 9 around 2 .. 9 becomes 0 .. 10. The 1e15 tests skip this where adding a step would be
    // lost in rounding.
    if (t > 0.0 && std::fabs(g / t) < 1e15 && std::fabs(f / t) < 1e15 && (c - g) + (d - f) > t) {
        for (int guard = 0; guard < 100 && (c - g) + (d - f) > t; ++guard) {
            g += t;
            f += t;
        }
    }
    if (logarithmic) {
        double pg = PowerOfTenWithin(g, std::min(kSmallest, std::pow(10.0, c)), kFitLimit);
        double pf = PowerOfTenWithin(f, kSmallest, std::max(kFitLimit, std::pow(10.0, d)));
        // Automatic replaces only an end that the data has passed, so the axis stays still while
        // values remain inside it.
        if (scaling == Automatic) {
            if (std::pow(10.0, c) < minimum) minimum = pg;
            if (std::pow(10.0, d) > maximum) maximum = pf;
        } else {
            SetRange(pg, pf);
        }
    } else if (scaling == Automatic) {
        if (c < minimum) minimum = g;
        if (d > maximum) maximum = f;
    } else {
        SetRange(g, f);
    }
    // Equal ends would leave no span to draw in: 0 becomes 0 .. 10, 5 becomes 0.5 .. 5 and -5
    // becomes -5 .. -0.5.
    if (minimum == maximum) {
        if (minimum == 0.0) SetRange(0.0, 10.0);
        else if (minimum > 0.0) minimum /= 10.0;
        else maximum /= 10.0;
    }
    EnforceMinimalSpan();
    StoreRange();
}

void Axis::FitValue(double value) {
    if (scaling == Manual) {
        if (restoreRange) SetRange(storedMinimum, storedMaximum);
        return;
    }
    double x = SanitiseFitValue(value);
    if (dataValid) {
        // The usual case while values stream in: one inside the shown range costs no refit, and
        // the data extremes stay as they were.
        if (scaling == Automatic && x >= minimum && x <= maximum) EnforceMinimalSpan();
        else if (x < minimum) FitRange(x, dataMaximum);
        else FitRange(dataMinimum, x);
        StoreRange();
        return;
    }
    dataValid = 1;
    dataMinimum = dataMaximum = x;
    if (scaling == ClipToBounds) {
        if (linear || x > 0.0) SetRange(x, x);
        else SetRange(0.01, 100.0);
        StoreRange();
        EnforceMinimalSpan();
        return;
    }
    // A provisional range around the first value; the next value fits anew.
    if (!linear) {
        if (x > 0.0) SetRange(x / 10.0, x * 10.0);
        else SetRange(0.01, 100.0);
    } else if (x > 0.0) {
        SetRange(x * 0.9, x * 1.1);
    } else if (x < 0.0) {
        // The factors swap sides for a negative value to keep the ends in order: -50 gives -55 ..
        // -45.
        SetRange(x * 1.1, x * 0.9);
    } else {
        SetRange(-1.0, 1.0);
    }
    EnforceMinimalSpan();
    StoreRange();
}

// Passes the shown range as if it were data, so the recorded data extremes widen to include it.
void Axis::Refit() { FitRange(minimum, maximum); }

// ---- ticks and copies -----------------------------------------------------------

int Axis::GetTickPositions(MyArray<double>& out) const {
    if (minimum >= maximum) return 1;
    if (!linear && (minimum <= 0.0 || maximum <= 0.0)) return 1;
    double a = minimum, b = maximum;
    if (!linear) {
        a = std::log10(minimum);
        b = std::log10(maximum);
    }
    double d = b - a;
    bool placeLogarithmically = false;
    if (!linear && d <= 1.0) {
        // Within one decade: ticks at whole values, placed logarithmically.
        a = minimum;
        b = maximum;
        d = b - a;
        placeLogarithmically = true;
    }
    // Ticks per unit, the inverse of the tick distance, chosen as a power of ten that puts at most
    // about ten ticks in the range.
    double s;
    if (d >= 10.0) {
        s = 0.1;
        while (d * s > 10.0 && s > kTiny) s /= 10.0;
    } else {
        s = 10.0;
        while (d * s < 10.0 && s < kFitLimit) s *= 10.0;
        s /= 10.0;
    }
    if (linear) {
        // Refines a sparse linear axis: 0 .. 3 starts with one tick per unit, and as 3 is below 5
        // it gets two, a tick every 0.5. A logarithmic axis skips this, which keeps its ticks on
        // whole decades.
        if (d * s < 2.0) s *= 5.0;
        else if (d * s < 5.0) s *= 2.0;
    }
    // Ends one tick before the first one inside the range, and the loop below runs up to one past
    // the end, so positions slightly outside 0 .. 1 are handed out too.
    double n = std::floor(a * s - 1.0);
    for (int guard = 0; guard < 20 && n < a * s; ++guard) n += 1.0;
    n -= 1.0;
    // A linear axis may give NaN here; the values are read only in the logarithmic placement,
    // where both ends are positive.
    double logMinimum = std::log10(minimum), logSpan = std::log10(maximum) - logMinimum;
    // A tick on an end of the range lands there, not a rounding error
    // beyond it where the callers, which skip positions outside 0 .. 1, would
    // leave out its value and line (a fitted 1.3 .. 1.8 put 1.3 at -4e-16).
    auto add = [&](double p) {
        if (std::fabs(p) < 1e-9) p = 0.0;
        else if (std::fabs(p - 1.0) < 1e-9) p = 1.0;
        out.Add(p);
    };
    for (int guard = 0; guard < 100 && b * s + 1.0 >= n; ++guard, n += 1.0) {
        double v = n / s;
        if (placeLogarithmically) {
            // The tick before the range can be 0, as for 1 .. 5, and has no logarithm. In 2 .. 8
            // the value 5 lands at about 0.66.
            if (v > 0.0) add((std::log10(v) - logMinimum) / logSpan);
        } else {
            add((v - a) / d);
        }
    }
    return 1;
}

// Takes over the ranges, data extremes and modes. The label, the minimal span and zoomOutStack
// remain this axis's own.
void Axis::CopyFrom(const Axis& other, int withZoomStack) {
    if (&other == this) return;
    storedMinimum = other.storedMinimum;
    storedMaximum = other.storedMaximum;
    minimum = other.minimum;
    maximum = other.maximum;
    dataMinimum = other.dataMinimum;
    dataMaximum = other.dataMaximum;
    if (linear != other.linear) CountLinearChange();
    linear = other.linear;
    scaling = other.scaling;
    dataValid = other.dataValid;
    if (withZoomStack) {
        MyArray<zoomStruct> copy;
        copy.SetGrowBy(1);
        // The copy is built aside so that a failed one leaves the present zoom history intact; an
        // empty source counts as success and clears it.
        if (copy.CopyAt(other.zoomStack, 0) || other.zoomStack.GetCount() == 0) {
            zoomStack.RemoveAll();
            zoomStack.AppendArray(copy);
        }
    }
}
