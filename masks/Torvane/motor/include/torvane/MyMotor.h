// One motor of the motor database: its parameters in record-column order and
// three flags.
//
// Parameters are found by name or linear name, exactly and case-sensitively;
// the first in list order wins. The parameter "Type" holds the motor type
// (its integer part): 1 "AC synchronous", 2 "Brush DC iron", 3 "Brush DC
// moving coil", 4 "Brush DC disc rotor", 5 "AC synchronous linear" (the one
// linear type) and 6 "Brushless DC".
//
// Values are held in stored (SI) units and shown in the unit GetUnit gives
// (a linear motor's linear unit when it has one). A freshly read rotary motor
// holds its speeds "omega_max" and "omega_nom" as the database's numbers of
// revolutions per minute; ConvertSpeeds turns them into radians per second
// once. Until then the record line and the list row show every value as held;
// afterwards they show display units, so the speeds are written back in
// revolutions per minute.
//
// Asking for an absent parameter is never an error: texts come back empty,
// numbers 0, flags 0, setters do nothing.
#pragma once

#include "foundation/MyArray.h"
#include "foundation/MyString.h"
#include "torvane/MyParameter.h"

class CListCtrl;
class CPen;
class MyGridCtrl;
class MyPlotCtrl;

// The derived data of the data sheet at the three temperatures (index 0 the
// ambient, 1 the initial, 2 the maximum coil temperature).
struct MotorSheetFigures {
    double K_nom[3];   // torque (force) constant at nominal current
    double K_max[3];   // torque (force) constant at maximum current
    double S[3];       // steepness
    double tau_m[3];   // mechanical time constant
    double P_dis[3];   // dissipation
    double T_100[3];   // continuous torque (force)
    double tau_e[3];   // electrical time constant
    double R[3];       // resistance
    double tau_T1;     // thermal time constant of the coils
    double tau_T2;     // thermal time constant of the housing
};

class MyMotor {
public:
    MyMotor();
    virtual ~MyMotor();
    MyMotor(const MyMotor&) = delete;
    MyMotor& operator=(const MyMotor&) = delete;

    // Appends a copy of each of the other's parameters and takes its
    // speedsConverted; read-only and linear stay this motor's. Nothing for
    // null.
    virtual void CopyFrom(const MyMotor* other);
    // Sets the motor's and every parameter's read-only flag.
    virtual void SetReadOnly(int flag);
    // Asks whether a read-only motor may be edited (Yes, No, Cancel); 0 when
    // the motor may now be edited.
    virtual int ConfirmEdit();
    virtual MyParameter* FindParameter(const wchar_t* name);
    virtual void AddParameter(const MyString& name, const MyString& unit, const MyString& linearName,
                              const MyString& linearUnit, const MyString& description, const MyString& field);
    virtual void AddTextParameter(const MyString& name, const wchar_t* text);
    virtual void AddIntegerParameter(const MyString& name, int value);
    virtual void AddBooleanParameter(const MyString& name, bool value);
    // The value is given in the unit.
    virtual void AddRealParameter(const MyString& name, double value, const MyString& unit);
    // One parameter per field, from the five header rows; 0, with a message
    // and nothing added, when a header row's length differs from the
    // record's.
    virtual int ReadRecord(const MyArray<MyString*>& names, const MyArray<MyString*>& units,
                           const MyArray<MyString*>& linearNames, const MyArray<MyString*>& linearUnits,
                           const MyArray<MyString*>& descriptions, const MyArray<MyString*>& fields);
    // The record line: the fields joined with ",".
    virtual int WriteRecord(MyString& out);
    virtual int GetName(MyString& out);
    virtual int GetValueText(const wchar_t* name, MyString& out);
    virtual int GetValue(const wchar_t* name, double& out);
    virtual int GetDisplayText(const wchar_t* name, MyString& out);
    // The value in its display unit; a missing or zero value is first
    // replaced by the default (a stored-unit number that then counts as a
    // default). The default itself when the parameter is absent.
    virtual double GetValueOrDefault(const wchar_t* name, double fallback);
    virtual int HasValue(const wchar_t* name);
    virtual int SetText(const wchar_t* name, const wchar_t* text);
    // The value is given in the parameter's display unit; not clamped.
    virtual void SetValue(const wchar_t* name, const double* value);
    // Model texts (MyMotorTemplates.cpp). A model text declares a value as
    // "name = value;": FindValueInText gives the value's first and last
    // index (inclusive) for the first declaration of the parameter's name,
    // else of its linear name; 0 when none is found.
    virtual int FindValueInText(MyParameter* parameter, const MyString& text, int& first, int& last);
    // Every parameter declared in the text takes the declared value as its
    // text; the values are then in stored units.
    virtual void ReadValuesFromText(const MyString& text);
    // 1 when the model file's text was read and its values taken.
    virtual int ReadValuesFromModelFile(const wchar_t* fileName);
    // The model text of a model file, looked for under its name and then in
    // the program folder; 0 when neither gives one.
    virtual int LoadModelText(const wchar_t* fileName, MyString& out);
    // The template model file of the motor: "veltra_model" when it holds more
    // than one character, else "MotorType<type>.vm"; 0 without either.
    virtual int GetModelTemplateName(MyString& out);
    // One built-in template ("EMFILE" resource 2007 to 2018), each byte one
    // character; 0 when the library has no such resource.
    virtual int LoadTemplateResource(int number, MyString& out);
    // The template with every value the motor declares replaced by the
    // motor's own (stored units; the speeds are converted first).
    virtual void FillTemplate(const MyString& templateText, MyString& out);
    // The submodel text: the header template of the motor's type, "// ", the
    // comment and CR LF, and the filled equation template. 0, with the text
    // unchanged, when a template is missing.
    virtual int GetSubmodelText(MyString& out, const MyString& comment);
    // Fills the motor's template model file and writes it as the model text
    // of the file (its other blocks stay); 1 when written.
    virtual int WriteModelFile(const wchar_t* fileName);

    // The data sheet. ComputeSheetFigures reads the inputs (defaults written
    // back), converts the speeds once and stores the derived values
    // (K_nom, K_max, S, tau_m, P_dis, tau_T1, tau_T2, T_100, tau_e at the
    // ambient temperature) in the parameters of those names
    // (MyMotorSheet.cpp).
    virtual void ComputeSheetFigures(MotorSheetFigures& out);
    // Lays the sheet out in the grid: its shape, fonts, joins and group
    // colours, every parameter as a label and a value cell that refers to
    // it, the derived data at the three temperatures and the parameters
    // after the fiftieth; "default" as the library name keeps the library
    // cell's text. The cell writers below put a label into (column, row)
    // and the value into the cell to its right; the labels are chosen for a
    // linear or a rotary motor.
    virtual void FillDataSheet(MyGridCtrl* grid, const MyString& libraryName);
    virtual void SetLabelledCell(MyGridCtrl* grid, int column, int row, const wchar_t* name, int linearFlag,
                                 const wchar_t* rotaryLabel, const wchar_t* linearLabel);
    // A text parameter becomes a number (an integer) parameter first.
    virtual void SetLabelledNumberCell(MyGridCtrl* grid, int column, int row, const wchar_t* name, int linearFlag,
                                       const wchar_t* rotaryLabel, const wchar_t* linearLabel);
    virtual void SetLabelledIntegerCell(MyGridCtrl* grid, int column, int row, const wchar_t* name, int linearFlag,
                                        const wchar_t* rotaryLabel, const wchar_t* linearLabel);
    // The value alone: "%.8g" in the display unit or the text, grey for a
    // default, the cell referring to the parameter.
    virtual void SetValueCell(MyGridCtrl* grid, int column, int row, const wchar_t* name);
    // A number "%g", black; a reference the cell has stays.
    virtual void SetNumberCell(MyGridCtrl* grid, int column, int row, double number);
    virtual void SetCellBorder(MyGridCtrl* grid, int column, int row, CPen* pen);

    // The characteristic curves (MyMotorCurves.cpp): ShowCharacteristics
    // clears the control's curves and draws the motor's anew;
    // PlotCharacteristics draws them into the control's graph plot.
    virtual void ShowCharacteristics(MyPlotCtrl* plot);
    virtual void PlotCharacteristics(MyPlotCtrl* plot);

    // Writes each field's record text into sub-item i of the row.
    virtual void FillListRow(int row, CListCtrl* list);
    virtual void GetUnit(const MyParameter& parameter, MyString& out);
    // Number and integer parameters must lie within [minimum, maximum] (read
    // as decimal numbers, stored units); a text parameter must contain the
    // minimum text; booleans always pass; an absent parameter fails.
    virtual int MatchesCriteria(const MyArray<MyString*>& names, const MyArray<MyString*>& minimums,
                                const MyArray<MyString*>& maximums);
    // The caller keeps the index within the list.
    virtual MyParameter* GetParameterAt(int index);

    int GetParameterCount() const { return parameters.GetCount(); }
    // The integer part of "Type" (a text read as its number); 0 without one.
    int GetTypeNumber();
    // Follows the type: 1 for the linear type. Called by the operations that
    // read the type for output.
    int UpdateLinear();
    // Turns a rotary motor's database speeds (revolutions per minute) into
    // radians per second, once; a linear motor only sets the flag.
    void ConvertSpeeds();

    int IsReadOnly() const { return readOnly; }
    int IsLinear() const { return linear; }
    int SpeedsConverted() const { return speedsConverted; }

private:
    // The unit a field of the record line and list row is written in.
    void RecordField(MyParameter& parameter, MyString& out);
    void Append(MyParameter* parameter);

    MyArray<MyParameter*> parameters;
    int readOnly = 0;
    int linear = 0;
    int speedsConverted = 0;
};

// The one linear motor type, "AC synchronous linear".
inline constexpr int kLinearMotorType = 5;

// The six type names in type order, appended as new strings the caller owns.
void GetMotorTypeNames(MyArray<MyString*>& names);
// The type number whose name equals the text exactly; 0 when none does.
int GetMotorTypeIndex(const MyString& name);

// The caption of the library's message boxes.
extern const wchar_t* const kMotorEditorCaption;
