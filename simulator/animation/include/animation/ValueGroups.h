// Value rows of the 3D dialogs: the controls by which a dialog binds one
// animated number to a constant or to a model variable. A row is a group
// box, the radio pair "Variable :" (kind 0) and "Value :" (kind 1), a name
// box, a number box with its up-down control and a "Choose Variable" button;
// any other kind selects neither radio.
//
// Used on the dialog's thread; the callers hold the model's simulation lock
// around the value calls.
#pragma once

#include "platform/export.h"

class CWnd;
class D3DValue;
class MyString;
class PlotManager;

// The control ids of one value row.
struct ValueGroupIds {
    int group, variableRadio, valueRadio, nameBox, numberBox, spin, chooseButton;
};

// Shows or hides the row's seven controls together, then enables the name
// box and the button exactly for kind 0 and the number box and the up-down
// control exactly for kind 1.
VELTRA_EXPORT void ShowValueGroup(CWnd& dialog, int show, int kind, const ValueGroupIds& ids);
// A legacy value as a row: kind 0 and the variable's name when it is bound
// to a variable, else kind 1 and an empty name; the number is the value's
// current number either way. A null value gives kind 1, no name and 0.
VELTRA_EXPORT void ReadBoundValue(const D3DValue* value, int& kind, MyString& name, float& number);
// A new legacy value from a row (the caller owns it): kind 0 a variable of
// the name bound through the plot manager, which then takes its newest
// sample; any other kind a constant holding the number.
VELTRA_EXPORT D3DValue* MakeBoundValue(int kind, const MyString& name, float number, PlotManager* manager);
