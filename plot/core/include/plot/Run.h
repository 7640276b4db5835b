// The values of one run of a logged variable, in output order.
//
// A run is a MyArray<double> that starts with room for 32768 values and
// grows by 32768 at a time, so that logging rarely reallocates. Values that
// are not finite (and the two largest magnitudes themselves) are stored as
// kNonFiniteSubstitute, a tenth of the largest double, with the value's sign
// (NaN positive), so that every stored value can be scaled and drawn and
// -inf is drawn below the finite values.
#pragma once

#include "foundation/MyArray.h"

class Run : public MyArray<double> {
public:
    static constexpr int kBlock = 32768;
    // The first block of a run: a run holds room for what it holds (at most
    // twice that, and kFirstBlock at least), doubling up to kBlock slots and
    // then growing by kBlock at a time, so that many short runs (a plot of
    // many bound values) cost what they hold.
    static constexpr int kFirstBlock = 16;
    static constexpr double kNonFiniteSubstitute = 1.7976931348623158e307;

    // Empty, with capacity kFirstBlock and growth step kBlock; the block is
    // taken at once (an empty run without a block still accepts values
    // later).
    Run();

    // Appends the value, or the substitute (negative for a negative value)
    // for a value that is not strictly between -1.7976931348623157e308 and
    // +1.7976931348623157e308. 1, or 0
    // when the run could not grow (the value is dropped, the run unchanged).
    int AppendChecked(double value);

    // Smallest and largest value, smallest and largest strictly positive
    // value (0 and 0 when there is none). 0 for an empty run (outputs
    // untouched), else 1. A NaN after the first value changes nothing.
    int GetRange(double& minimum, double& maximum, double& minimumPositive, double& maximumPositive) const;

    // Reduces the run to its last value (an empty run stays empty). The
    // growth step becomes kBlock; a block of at most one slot is replaced by
    // kFirstBlock slots, a block with more than kBlock - 1 free slots shrinks
    // to one slot; other blocks stay.
    void KeepLast();

    // Adopts the source's block, count, capacity and ownership; the source
    // is left without a block. Nothing when both share one block. The run's
    // growth step stays its own.
    void TakeOver(MyArray<double>& source);
};
