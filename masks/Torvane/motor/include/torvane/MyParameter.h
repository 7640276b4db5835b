// One value of one motor: the entry of one motor-database column for one
// record.
//
// A parameter carries the five header texts of its column (name, unit,
// linear name, linear unit, description), a typed value (number, integer,
// boolean or text), optional bounds and two flags: whether the value is a
// real one or only a default, and whether the parameter belongs to a
// protected motor (kept here, acted on by the motor).
//
// Units: the unit texts "rpm" and "rev/min" (exactly) mean revolutions per
// minute; every other text, the empty one included, means no conversion. A
// stored value v shows as v * 60 / 6.283185307179586 in revolutions per
// minute, and a value x given in revolutions per minute is stored as
// x / 60 * 6.283185307179586. Bounds are held in the unit of the value.
//
// Texts are formatted by the platform formatter in the C locale; numbers in
// texts are read by the platform's number readers (leading blanks skipped,
// the longest numeric prefix, 0 when there is none).
#pragma once

#include <cstdint>

#include "foundation/MyString.h"

class MyParameter {
public:
    enum ValueType { kNumber = 0, kInteger = 1, kBoolean = 2, kText = 3 };

    // Empty texts, the number 0, no bounds, all flags 0.
    MyParameter();
    explicit MyParameter(const MyString& name);
    // From a database column and one record's field: the columns "Name",
    // "Keyname", "Date", "Info" and "veltra_model" keep the field as text
    // (real when not empty); every other column reads it as a number with
    // its bounds ("900 [0:950]"), clamped to them; an empty field reads as a
    // real 0 there.
    MyParameter(const MyString& name, const MyString& unit, const MyString& linearName, const MyString& linearUnit,
                const MyString& field);
    virtual ~MyParameter();
    MyParameter(const MyParameter&) = delete;
    MyParameter& operator=(const MyParameter&) = delete;

    virtual void SetReadOnly(int flag);
    virtual int IsReadOnly() const;
    virtual int HasValue() const;
    virtual int HasMinimum() const;
    virtual int HasMaximum() const;
    // Takes the other's five texts, type and value (a text into a copy of its
    // own); the value counts as real. The bounds and the read-only flag stay
    // this parameter's own.
    virtual void CopyFrom(const MyParameter& other);
    // Frees the text of a text parameter.
    virtual void ReleaseText();
    // 1 when the name or the linear name equals the text exactly.
    virtual int MatchesName(const wchar_t* text) const;
    virtual void GetName(MyString& out) const;
    virtual void GetUnit(MyString& out) const;
    virtual void GetLinearName(MyString& out) const;
    virtual void GetLinearUnit(MyString& out) const;
    virtual int GetType() const;
    // Reads "value [minimum:maximum]": the number before "[" is the result
    // and either bound may be left out ("5 [:10]"). Without all three of
    // "[", ":" and "]" the whole text is the number and both bound flags are
    // cleared. A bound present sets its flag; the value and type stay.
    virtual double ParseValueAndRange(const wchar_t* text);
    virtual double GetMinimum(const MyString& unit);
    // The bound converted for the unit; nonzero for no unit and the two
    // revolution units, 0 (value unconverted) for any other unit.
    virtual int GetMinimumIn(double& out, const MyString& unit);
    virtual double GetMaximum(const MyString& unit);
    virtual int GetMaximumIn(double& out, const MyString& unit);
    // The getters of one type; meaningful for a parameter of that type.
    virtual void GetText(MyString& out) const;
    virtual void GetTextPointer(const wchar_t*& out) const;
    virtual void GetBool(unsigned char& out) const;
    // A number converted for the unit (an integer or boolean as a number; 0
    // for a text); the result as GetMinimumIn.
    virtual int GetValueIn(double& out, const MyString& unit);
    // The text forms: number "%.14lg" (short "% 8.2G"), integer "%d" (short
    // "% .8d"), boolean "true"/"false", text as it stands. The range form
    // adds the bounds that apply in brackets; a text parameter shown in
    // revolutions per minute gives its parsed number.
    virtual void FormatValue(MyString& out, const MyString& unit);
    virtual void FormatValueShort(MyString& out, const MyString& unit);
    virtual void FormatValueWithRange(MyString& out, const MyString& unit);
    virtual void SetMinimum(double value, const MyString& unit);
    virtual void SetMaximum(double value, const MyString& unit);
    // Frees a text and sets the type; the stored value is not converted.
    virtual void SetType(int type);
    // A number that is only a default (its flag cleared); a text parameter
    // first takes the bounds its text gives.
    virtual void SetDefault(double value);
    virtual void SetText(const wchar_t* text);
    virtual void SetInt(int value);
    virtual void SetBool(unsigned char value);
    // A number given in the unit, clamped to the bounds (maximum first, so a
    // minimum above the maximum wins).
    virtual void SetValueClamped(double value, const MyString& unit);
    // Sets the value from a text by the current type.
    virtual void SetFromText(const wchar_t* text, const MyString& unit);
    // A number given in the unit, not clamped.
    virtual void SetValue(double value, const MyString& unit);
    virtual void GetDescription(MyString& out) const;
    virtual void SetDescription(const MyString& text);
    // The value as a number converted for the unit; a text is parsed with
    // its range (which sets or clears the bound flags).
    virtual double GetValueAsDouble(const MyString& unit);
    // The value truncated toward zero; a text is read as an integer and the
    // parameter becomes an integer parameter.
    virtual int GetValueAsInt();
    virtual const wchar_t* GetTextValue() const;
    virtual unsigned char GetBoolValue() const;
    virtual int GetIntValue() const;

    // The form in which the database file and the motor list show the
    // field: FormatValueWithRange, except that a number holding only a
    // default shows 0 with its bounds, which reads back as the field held.
    void FormatRecordField(MyString& out, const MyString& unit);
    // Turns a number held in revolutions per minute, with its bounds, into
    // radians per second; the flags stay.
    void ConvertFromRevolutions();

    // A number truncated toward zero; beyond the int range the nearer end,
    // NaN 0.
    static int TruncateToInt(double value);
    // 1 for the unit texts "rpm" and "rev/min".
    static int IsRevolutionUnit(const MyString& unit);

private:
    void FormatNumberWithRange(MyString& out, const MyString& unit, double value);
    void Clamp();

    MyString name;
    MyString linearName;
    MyString unit;
    MyString linearUnit;
    MyString description;
    int32_t type = kNumber;
    union Value {
        double number;
        int32_t integer;
        unsigned char boolean;
        wchar_t* text;
    } value{};
    double minimum = 0;
    double maximum = 0;
    int32_t readOnly = 0;
    int32_t hasValue = 0;
    int32_t hasMinimum = 0;
    int32_t hasMaximum = 0;
};
