// How the values of one unit read in another: shown = value x factor +
// offset, and back (the offset is 0 but where the two units' zeros differ,
// as kelvin shown in degrees Celsius: factor 1, offset -273.15). Every place
// that shows or stores values in a display unit converts through this one
// type: dialogs, data files, scripting values, plot curves, histograms and
// plot exports. A difference of two values (a span, a deviation) converts by
// the factor alone.
#pragma once

struct UnitConversion {
    // A factor alone converts without an offset.
    constexpr UnitConversion() = default;
    constexpr UnitConversion(double factor, double offset = 0.0) : factor(factor), offset(offset) {}

    // The factor is never 0. Without an offset a value is converted by its
    // factor alone. An offset is added as the decimal numbers the two
    // doubles are written as (their shortest exact forms), rounded once:
    // 300 K reads 26.85 degC (not the double sum 26.850000000000023), 26.85
    // degC and 0 degC typed in store 300 K and 273.15 K, and read back so.
    double Apply(double value) const { return offset == 0.0 ? value * factor : ApplyWithOffset(value); }
    double Undo(double shown) const { return offset == 0.0 ? shown / factor : UndoWithOffset(shown); }
    bool IsIdentity() const { return factor == 1.0 && offset == 0.0; }

    double factor = 1.0;
    double offset = 0.0;

private:
    double ApplyWithOffset(double value) const;
    double UndoWithOffset(double shown) const;
};

// The sum of the shortest exact decimal forms of two doubles, rounded once
// (the double sum where a form is not finite or the two lie more than
// twenty powers of ten apart).
double AddAsDecimals(double a, double b);
