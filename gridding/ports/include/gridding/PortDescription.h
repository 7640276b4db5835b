// One port of a submodel, as its declaration in the submodel's description
// text states it ("signal in u;", "integer power out p [2,3] {velocity,m/s};").
#pragma once

#include "foundation/MyString.h"

// Orientations.
constexpr int kPortIn = 0;
constexpr int kPortOut = 1;
// Kinds: 0 is a signal port, every other kind a power port.
constexpr int kPortSignal = 0;
constexpr int kPortPower = 1;
constexpr int kPortPsi = 2;       // "psi" or "ipm"
constexpr int kPortDelta = 3;     // "delta"
constexpr int kPortUnstated = 4;  // no kind word in the declaration
// Types.
constexpr int kPortReal = 0;
constexpr int kPortInteger = 1;
constexpr int kPortBoolean = 2;
constexpr int kPortString = 3;

struct PortDescription {
    int rows = 1;
    int columns = 1;
    MyString name;
    // The domain and restriction keywords met in the declaration; kept, and
    // read by nothing after parsing.
    MyString domain;
    MyString restriction;
    // A "{quantity,unit}" or "{unit}" token.
    MyString quantity;
    MyString unit;
    int orientation = kPortIn;
    int kind = kPortUnstated;
    int type = kPortReal;

    bool IsPower() const { return kind != kPortSignal; }
};

// Applies one token of a declaration to the port; the first rule that
// matches decides: a type word, "signal"/"power", "in"/"out", the ignored
// words "duplicatable", "knot" and "symmetric", "psi"/"ipm" and "delta"
// (kinds 2 and 3), a domain or restriction keyword, a "[rows,columns]" or
// "[rows]" dimension, a "{quantity,unit}" or "{unit}" pair; any other token
// becomes the name (a later one replacing an earlier one). Words compare
// exactly.
void ApplyPortToken(PortDescription& port, const MyString& token);
