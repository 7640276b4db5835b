// The mapping of single samples of a curve to pixels of the plot area (tick
// symbols, the newest samples, point positions) and the axis fit that a
// sample outside an axis asks for. Private to the curve's sources.
#pragma once

#include <cfloat>
#include <cmath>

#include "foundation/Geometry.h"
#include "platform/rect.h"
#include "plot/Axis.h"
#include "plot/Curve.h"
#include "plot/Run.h"

namespace curve_map {

constexpr int kSat = Curve::kSaturation;

inline int RoundHalfAway(double q) { return static_cast<int>(q >= 0 ? q + 0.5 : q - 0.5); }

inline int Saturate(double q) {
    if (std::fabs(q) > 2147483647.0) return q < 0 ? -kSat : kSat;
    return RoundHalfAway(q);
}

inline double FiniteOrLimit(double v) {
    if (v > -DBL_MAX && v < DBL_MAX) return v;
    return v < 0 ? -Run::kNonFiniteSubstitute : Run::kNonFiniteSubstitute;
}

// The mapping of single samples (tick symbols and the newest sample).
struct TickMap {
    MyRect area;
    double xmin, xmax, ymin, ymax, xSpan, ySpan;
    int xLinear, yLinear;
    bool hasX, hasY;

    // False when a logarithmic bound is <= 0 or a span is 0.
    bool Prepare(const MyRect& plotArea, const Axis& x, const Axis& y) {
        area = plotArea;
        xmin = x.GetMinimum();
        xmax = x.GetMaximum();
        ymin = y.GetMinimum();
        ymax = y.GetMaximum();
        xLinear = x.GetLinear() == 1;
        yLinear = y.GetLinear() == 1;
        if ((!xLinear && (xmin <= 0 || xmax <= 0)) || (!yLinear && (ymin <= 0 || ymax <= 0))) return false;
        xSpan = xLinear ? xmax - xmin : std::log10(xmax) - std::log10(xmin);
        ySpan = yLinear ? ymax - ymin : std::log10(ymax) - std::log10(ymin);
        return xSpan != 0 && ySpan != 0;
    }
    int MapX(double v) const {
        if (!hasX || xSpan == 0) return 0;
        double c = FiniteOrLimit(v), q;
        if (xLinear) {
            q = area.left + area.Width() * (c - xmin) / xSpan;
        } else {
            if (v <= 0 || xmin <= 0) return 0;
            q = area.left + area.Width() * (std::log10(c) - std::log10(xmin)) / xSpan;
        }
        return Saturate(q);
    }
    int MapY(double v) const {
        if (!hasY || ySpan == 0) return 0;
        double c = FiniteOrLimit(v), q;
        if (yLinear) {
            q = RoundHalfAway((ymin - c) / ySpan * area.Height()) + std::trunc(area.bottom);
        } else if (v <= 0) {
            if (ymin <= 0) return 0;
            q = area.bottom;
        } else {
            q = area.bottom - (std::log10(c) - std::log10(ymin)) * area.Height() / ySpan;
        }
        return Saturate(q);
    }
};

// Fits an axis to a value that arrived outside it (Automatic axes, and
// ClipToBounds axes as Automatic ones); 1 when the axis moved.
inline int FitToValue(Axis* axis, double value) {
    int mode = axis->GetScaling();
    if (mode == Automatic) {
        axis->FitValue(value);
        return 1;
    }
    if (mode == ClipToBounds) {
        axis->SetScaling(Automatic);
        axis->FitValue(value);
        axis->SetScaling(ClipToBounds);
        return 1;
    }
    return 0;
}

// Sets the flag when a point lies in the rectangle (edges included).
inline void MarkTouched(const MyRect* updateRect, int* touched, const POINT* points, int count) {
    if (!updateRect || !touched) return;
    for (int i = 0; i < count; ++i)
        if (updateRect->PtInRectInt(points[i])) *touched = 1;
}

}  // namespace curve_map
