// Value rows of the 3D dialogs: the controls by which a dialog binds one
// animated number to a constant or to a model variable, for the legacy
// scene's values and for the GL scene's, with the rule by which a variable
// chosen for one row of X, Y and Z spreads over the three, and the variable
// chooser the editors are given. A row is a group
// box, the radio pair "Variable :" (kind 0) and "Value :" (kind 1), a name
// box, a number box with its up-down control and a "Choose Variable" button;
// any other kind selects neither radio.
//
// Used on the dialog's thread; the callers hold the model's simulation lock
// around the value calls.
#pragma once

#include "platform/export.h"

#include "foundation/MyString.h"

class CSpinButtonCtrl;
class CString;
struct NMHDR;
class CWnd;
class D3DValue;
class GLSceneWithPlotManager;
class GLValue;
class Model;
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

// One number of a GL dialog's page: kind 0 bound to the variable `name`, 1
// the constant `number`, -1 neither (no radio button set). A bound row's
// number is the variable's current value.
struct ValueRow {
    int kind = 1;
    MyString name;
    double number = 0;
};

// The X, Y and Z rows of a page.
struct ValueTriple {
    ValueRow rows[3];
};

// What a variable chosen for one row of a triple does (ChooseIntoTriple).
enum class ValueChoice {
    kSingle,   // a single number: the pressed row takes the name
    kSpread,   // three rows or one column: "[1]", "[2]", "[3]" over the rows, all bound
    kRefused,  // any other matrix: nothing changes
};

// The model's variable chooser as the editors get it: starts at `current`;
// non-zero only when one variable was chosen, with its name, its values and
// its size (0 x 0 or 1 x 1 for a single number). The values belong to the
// model and hold only while the caller keeps the simulation lock.
using VariableChooserFn = int (*)(const MyString& current, MyString& chosen, const double** values, int* rows,
                                  int* columns);

// Whether the calling thread has a GL value reader installed (the dialogs
// install one for the length of a read only).
VELTRA_EXPORT bool IsGLValueReaderInstalled();
// The name a GL value is bound by: its name text where it has one (a variable
// value read from scene text has no other), else its variable's name.
VELTRA_EXPORT void BoundValueName(const GLValue* value, MyString& name);
// A GL value as a row: a bound value (a variable or a live variable) gives
// kind 0 and its name, any other kind 1 and the empty name; the number is the
// value's. A null value leaves the row.
VELTRA_EXPORT void ReadBoundValue(GLValue* value, ValueRow& row);
// A new GL value for the row (the caller owns it): bound to the name on the
// scene for kind 0 with a scene, else a constant of the number. The row's
// number becomes the new value's current value.
VELTRA_EXPORT GLValue* MakeBoundValue(ValueRow& row, GLSceneWithPlotManager* scene);
// The same with a bound row made a GLValuesArray (a value that also hands out
// the variable's whole series), as a line's ends are.
VELTRA_EXPORT GLValue* MakeBoundValuesArray(ValueRow& row, GLSceneWithPlotManager* scene);
// The same two for a page's row held as a kind, a name and a number (which
// becomes the new value's current value).
VELTRA_EXPORT GLValue* MakeBoundValue(int kind, const wchar_t* name, double& number, GLSceneWithPlotManager* scene);
VELTRA_EXPORT GLValue* MakeBoundValuesArray(int kind, const wchar_t* name, double& number,
                                            GLSceneWithPlotManager* scene);
// The choice rule for the row `pressed` (0..2) of a triple.
VELTRA_EXPORT ValueChoice ChooseIntoTriple(ValueTriple& triple, int pressed, const MyString& chosen, int rows,
                                           int columns);

// A page's "Choose Variable" on the row `pressed` of its triple: the model's
// chooser starts at that row's name, and the choice rule (ChooseIntoTriple)
// is applied to the page's kinds and names. True when the rows took the
// choice; false when nothing was chosen, or for a refused size after the
// warning "Cannot select matrix or vector of incorrect size" over `page`.
// `taken`, when given, says what the rule did with a chosen variable.
VELTRA_EXPORT bool ChooseVariableForRows(CWnd& page, Model* model, int pressed, int kinds[3], CString names[3],
                                         ValueChoice* taken = nullptr);

// The editors' rule for a vector of three chosen for one row: each of the
// three names becomes the vector's name with "[1]", "[2]", "[3]" (a column,
// `rows` 3) or "[1,1]", "[1,2]", "[1,3]" (a row), and each kind 0 (bound).
VELTRA_EXPORT void SpreadVectorOverRows(MyString* const names[3], int* const kinds[3], const MyString& chosen,
                                        int rows);
// An editor's spin click on a number: one step in the click's direction by
// the spin stepping rule (at least 0.01, at most 1), the spin back at rest.
// The header is the up-down control's UDN_DELTAPOS notification.
VELTRA_EXPORT void StepEditorNumber(double& number, const NMHDR* header, CSpinButtonCtrl* spin);
