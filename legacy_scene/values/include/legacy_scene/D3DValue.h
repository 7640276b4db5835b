// Animated numbers of the older scene kind.
//
// A D3DValue is a constant single-precision number. A D3DVariable follows a
// simulation variable: it is bound by the variable's name to the logged
// VariableData of a PlotManager and copies one sample into its number when
// the plot replays a position or draws the newest point. Owners (vectors,
// orientations, objects, the camera) hold a D3DValue* and use only the
// virtual operations, so constants and variables are interchangeable; the
// owner deletes its value through the virtual destructor.
//
// Binding: a bound variable holds exactly one reference on its VariableData
// (taken when bound, released on rebinding or destruction; after the
// release the manager drops data that nobody else uses). Values read from a
// text or XML piece are unbound until the plot calls Rebind with its plot
// manager. Hierarchical variable names use '\' between levels; they are never
// paths.
//
// Text piece (one line of a LegacyTextWriter stream):
//   "value\t<number>"                 a constant or an unbound variable
//   "variable\t\"<name>\"\t<number>"  a bound variable (name in UTF-8)
// Numbers "%g", always in the C locale.
// XML piece (content of the owner's element): "VariableName" (bound
// variables with a name), then "Value" ("%f").
//
// No lock: binding, updating and renaming run under the model's simulation
// lock, which the callers hold. Reference counts are plain integers.
#pragma once

#include "foundation/MyArray.h"
#include "foundation/MyString.h"

class LegacyTextReader;
class LegacyTextWriter;
class PlotManager;
class VariableData;
class XMLSection;

class D3DValue;
using D3DValueList = MyArray<D3DValue*>;

class D3DValue {
public:
    explicit D3DValue(float value = 0.0f) : value(value) {}
    D3DValue(const D3DValue&) = delete;
    D3DValue& operator=(const D3DValue&) = delete;
    virtual ~D3DValue() = default;

    virtual int IsVariable() const { return 0; }
    virtual int IsLiveVariable() const { return 0; }
    // The empty text for a constant.
    virtual void GetVariableName(MyString& out) const;
    virtual void UpdateToLastPoint() {}
    // 1 for a constant.
    virtual int UpdateAtIndex(int run, int index);
    // Appends this value to the list (which does not own it) when it is a
    // variable: 1, else 0 with the list unchanged.
    virtual int CollectIfVariable(D3DValueList& list);
    // The value line. The version is the scene file's; values ignore it.
    virtual void WriteText(LegacyTextWriter& out, double version);
    // The rest of a "value" line after the keyword: 1 when a number was
    // read, else 0 with the number unchanged.
    virtual int ReadText(const char* rest);
    // Reads the next line: 0 when it cannot be read, else 1. The number of a
    // "value" line is stored; a number that does not read and a "variable"
    // line keep the number and are named; any other line is named as the
    // missing value line and handed back to the reader for what follows.
    virtual int ReadValueLine(LegacyTextReader& in, double version);
    virtual void WriteXML(MyString& out, int& depth);
    // Reads the child "Value": 1, or 0 with the number unchanged.
    virtual int ReadXML(const XMLSection* section);
    virtual void SetValue(float v) { value = v; }
    // A new value owned by the caller: a constant with the same number.
    virtual D3DValue* Clone() const;
    virtual void RenameVariable(const MyString& from, const MyString& to);

    float GetValue() const { return value; }

protected:
    float value;
};

class D3DVariable : public D3DValue {
public:
    // Unbound, no name, no manager.
    D3DVariable() = default;
    // Binds at once when the manager is not null.
    D3DVariable(PlotManager* manager, const MyString& name);
    // Releases the binding.
    ~D3DVariable() override;

    int IsVariable() const override { return 1; }
    int IsLiveVariable() const override { return 1; }
    // Bound: the data's name; unbound: the stored name.
    void GetVariableName(MyString& out) const override;
    // The last sample of the newest run; nothing without samples.
    void UpdateToLastPoint() override;
    // The sample of the run at the index: 1, else 0 with the number
    // unchanged (unbound, no such run or index).
    int UpdateAtIndex(int run, int index) override;
    // The variable line when bound, else the constant's line.
    void WriteText(LegacyTextWriter& out, double version) override;
    // The rest of a "variable" line: the name between the first two double
    // quotes (0 and nothing changed without them), binding when a manager is
    // set, then the number after the closing quote; 1 when a number was read.
    int ReadText(const char* rest) override;
    // "VariableName" (bound, with a name) and "Value".
    void WriteXML(MyString& out, int& depth) override;
    // The name from "VariableName" (empty without it), binding when a manager
    // is set, then the number as a constant reads it.
    int ReadXML(const XMLSection* section) override;
    // A variable of the same name and manager (bound like this one), number 0.
    D3DValue* Clone() const override;
    // A stored name equal to from, or starting with from and '\', gets to in
    // place of that part. The binding follows at the next Rebind.
    void RenameVariable(const MyString& from, const MyString& to) override;

    // Binds by the stored name through the manager (null unbinds). The
    // previous data's reference is released, and the new manager drops that
    // data when nobody else uses it.
    void Rebind(PlotManager* manager);

    VariableData* GetData() const { return data; }
    PlotManager* GetManager() const { return manager; }
    const MyString& GetStoredName() const { return name; }

private:
    // data = the manager's VariableData of the stored name, with one
    // reference; null without a manager or for an empty name.
    void Bind();

    VariableData* data = nullptr;    // one reference held while set
    PlotManager* manager = nullptr;  // not owned
    MyString name;
};

// A new value (owned by the caller) of the kind the line's first word names:
// "value" a constant, "variable" an unbound variable, anything else a
// constant 0. A damaged line still gives a value; *numberRead (when given)
// says whether a "value" or "variable" line's number read.
D3DValue* CreateD3DValueFromText(const char* line, int* numberRead = nullptr);
// The next line of a piece's value slot that holds `old` (may be null), as
// CreateD3DValueFromText makes it. A line that is no value line is named as
// the missing value line and handed back to the reader: null, the slot keeps
// its value. A number that does not read is named and the new value takes
// old's number. Without a line left: a constant 0 and `ended` set.
D3DValue* ReadD3DValueLine(LegacyTextReader& in, const D3DValue* old, int& ended);
// A variable when the section has a non-empty "VariableName", else a constant
// read from "Value" (0 without it).
D3DValue* CreateD3DValueFromXML(const XMLSection* section);
