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

#include <string>

#include "foundation/MyArray.h"
#include "foundation/MyString.h"
#include "torvane/MyParameter.h"

class CListCtrl;

// The message text with the field in place of its first "%s" ("%%" gives
// "%"). The field is never read as a format, and a language text with other
// conversions cannot make the formatter read arguments that are not there.
std::wstring InsertMessageField(const std::wstring& text, const wchar_t* field);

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
    // The value's text as the record line shows it: in its display unit
    // once the speeds are converted, as held before.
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
    // Writes each field's record text into sub-item i of the row.
    virtual void FillListRow(int row, CListCtrl* list);
    virtual void GetUnit(const MyParameter& parameter, MyString& out);
    // The unit a field of the record line and list row is written in: the
    // display unit once the speeds are converted, none before (a rotary
    // speed then still holds the database's revolutions).
    void ShownUnit(const MyParameter& parameter, MyString& out);
    // Number and integer parameters must lie within [minimum, maximum] (read
    // as decimal numbers, compared with the value as the record line shows
    // it, so a speed in the database's revolutions whether or not it has
    // been converted); a text parameter must contain the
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
    // Set by the operations that choose the motor's form from its type
    // themselves (the templates, the curves, the data sheet).
    void SetLinear(int flag) { linear = flag ? 1 : 0; }
    // The speeds are held in radians per second from now on (a text of
    // stored units was read, or the sheet converted them).
    void MarkSpeedsConverted() { speedsConverted = 1; }

private:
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
