// The calculators of the parameters page: for the description's law and the
// page's active input choice, each checks the given quantities, sets the
// law's six factors, derives the quantities that were not given and writes
// each result as text into the page's result text of that quantity.
//
// A calculator needs only what the page holds in a CalculatorContext: the
// description, the active choice, the warning text and the result slots. A
// slot is the page's result text of one quantity, or null when the page
// shows no such result; a calculator writes only the slots that are bound.
// A value above 1e250 is shown as "Infinite", any other with "%g"; a shape
// parameter in percent ("%g%%" of the value times 100).
//
// Every calculator returns 1 when it derived the values (or when the active
// choice is beyond the law's list, which derives nothing) and 0 without a
// description or when the inputs are rejected; then Warning holds the
// message of the first failing rule and nothing else was written (a law with
// fixed factors has written its factors). Validators first empty Warning.
#pragma once

#include "foundation/MyString.h"
#include "masks/MotionLawFactors.h"

namespace wendrix {

class CSignalGeneratorDescription;

// The result quantities of the page.
enum class Result {
    RiseTime,
    StopTime,
    EndTime,
    MaxPosition,
    MaxVelocity,
    MaxAcceleration,
    MaxJerk,
    InitialJerk,
    CrossoverJerk,
    CV,
    CA,
    Alpha,
    N,
    Count
};

struct ResultSlots {
    MyString* slots[static_cast<int>(Result::Count)] = {};
    MyString*& operator[](Result r) { return slots[static_cast<int>(r)]; }
    MyString* operator[](Result r) const { return slots[static_cast<int>(r)]; }
};

struct CalculatorContext {
    CSignalGeneratorDescription* Description = nullptr;
    int ActiveChoice = 0;  // the position in the page's input-choice list
    MyString Warning;
    ResultSlots Slots;
};

// The six factors of a law for stroke 1 and rise time 1, and those of the
// laws without shape parameters other than the 1-3-5-7-9 polynomial (null
// for the other laws and for codes outside the table): the mask libraries'
// one table.
using masks::FixedLawFactors;
using masks::LawFactors;

// The 1-3-5-7-9 polynomial's factors from BB and BM: the true maxima of
// the rise.
void Set13579PolynomialFactors(CSignalGeneratorDescription& description);

// The laws without shape parameters.
int CalculateRamp(CalculatorContext& page);
int CalculateTrapezoidal(CalculatorContext& page);
int CalculateGenevaMechanism(CalculatorContext& page);
int CalculateSine(CalculatorContext& page);
int CalculateCubic(CalculatorContext& page);
int CalculateCycloidal(CalculatorContext& page);
int CalculateModSine(CalculatorContext& page);
int CalculateModTrapezoidal(CalculatorContext& page);
int CalculateModSineConstVelocity(CalculatorContext& page);
int Calculate345Polynomial(CalculatorContext& page);
int Calculate13579Polynomial(CalculatorContext& page);
// Validates and derives with the factors the description holds.
int CalculateFixedLaw(CalculatorContext& page);
int ValidateFixedLaw(CalculatorContext& page);
int Validate13579Polynomial(CalculatorContext& page);

// The laws with shape parameters.
int CalculateGenModSineConstVelocity(CalculatorContext& page);
int CalculatePartialCubic(CalculatorContext& page);
int CalculatePartialTrapezoidal(CalculatorContext& page);
int ValidateGenModSineConstVelocity(CalculatorContext& page);
int ValidatePartialCubic(CalculatorContext& page);
int ValidatePartialTrapezoidal(CalculatorContext& page);
// The factors from the shape parameters. The general modified sine chooses
// its formula by the description's InputChoice (4 and 5: n = 2 alpha).
void SetGenModSineConstVelocityFactors(CSignalGeneratorDescription& description);
void SetPartialCubicFactors(CSignalGeneratorDescription& description);
void SetPartialTrapezoidalFactors(CSignalGeneratorDescription& description);

}  // namespace wendrix
