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
    constexpr UnitConversion(double factor, double offset = 0.0)
        : factor(factor), offset(offset), scale(factor), shift(offset) {}

    // From one unit to another, each given by its own factor and offset
    // (SI value = value x factor + offset): shown = (value x fromFactor +
    // fromOffset - toOffset) / toFactor. Where an offset remains, the
    // conversion keeps the units' own numbers and divides last, so that
    // round numbers stay round: a unit of factor 5/9 and offset 459.67 x 5/9
    // (as its file gives the two) shows 273.15 K as 32 and takes 32 back to
    // 273.15 K, where the combined factor and offset read 31.9999999999999.
    // `toFactor` is not 0.
    static UnitConversion Between(double fromFactor, double fromOffset, double toFactor, double toOffset);

    // The factor is never 0. Without an offset a value is converted by its
    // factor alone. An offset is added as the decimal numbers the two
    // doubles are written as (their shortest exact forms), rounded once:
    // 300 K reads 26.85 degC (not the double sum 26.850000000000023), 26.85
    // degC and 0 degC typed in store 300 K and 273.15 K, and read back so.
    double Apply(double value) const { return offset == 0.0 ? value * factor : ApplyWithOffset(value); }
    double Undo(double shown) const { return offset == 0.0 ? shown / factor : UndoWithOffset(shown); }
    bool IsIdentity() const { return factor == 1.0 && offset == 0.0; }
    bool operator==(const UnitConversion&) const = default;

    // shown = value x factor + offset (a difference converts by the factor).
    double factor = 1.0;
    double offset = 0.0;

private:
    double ApplyWithOffset(double value) const;
    double UndoWithOffset(double shown) const;

    // How an offset is applied: shown = (value x scale + shift) / divisor.
    double scale = 1.0;
    double shift = 0.0;
    double divisor = 1.0;
};

// The sum of the shortest exact decimal forms of two doubles, rounded once
// (the double sum where a form is not finite or the two lie more than
// twenty powers of ten apart).
double AddAsDecimals(double a, double b);
