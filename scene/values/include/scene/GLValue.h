// Animation values: every number of a 3D scene that can move with a
// simulation (a coordinate, an angle, a scale factor, a colour channel).
//
// A plain GLValue is a constant double. GLVariableValue also names the
// simulation variable it stands for ("Sub\\Body\\x") and keeps its last known
// number; the live kinds that follow a running simulation derive from GLValue
// in the plot binding. Scene objects use values only through the virtual
// operations, so constants and bound values are interchangeable.
//
// Ownership: a value is owned by exactly one holder (a vector component, a
// colour channel, an orientation parameter), which points to it with a
// `GLValue*`. Every holder's pointer refers to a heap object of its own from
// the holder's construction on; whoever replaces the object in a holder
// deletes the old one through the virtual destructor.
//
// Reading decides a value's kind. Scene objects read one value through
// ReadGLValue; when a value reader is installed on the calling thread, the
// reader decides (the plain reader keeps constants, GLVariableValueReader
// makes GLVariableValue objects of sections that name a variable, the plot's
// reader binds them live). The installed reader belongs to the thread, so two
// threads reading two scenes never bind each other's values.
//
// XML forms: a constant is one element "Value" ("%.15g"); a variable value
// writes "VariableName" and then "Value". Both are written inside an element
// of the holder ("X", "Red", ...). Numbers are written and read in the C
// locale.
#pragma once

#include "foundation/MyArray.h"
#include "foundation/MyString.h"

class GLVariableValue;
class VariableData;
class XMLSection;

// The opaque reading context that object readers pass down unchanged to every
// value read of one scene read. The value kinds of the scene never look at it.
using GLReadContext = void*;

class GLValue;
using GLValueList = MyArray<GLValue*>;

class GLValue {
public:
    explicit GLValue(double value = 0.0) : value(value) {}
    GLValue(const GLValue&) = delete;
    GLValue& operator=(const GLValue&) = delete;

    virtual double GetValue() const { return value; }
    virtual void SetValue(double v) { value = v; }
    virtual void AddValue(double v) { value += v; }
    virtual void SubtractValue(double v) { value -= v; }
    virtual void MultiplyValue(double v) { value *= v; }
    // No test for zero: the result is infinite or not a number.
    virtual void DivideValue(double v) { value /= v; }
    // 1 for a value bound to a variable by name.
    virtual int IsVariable() const { return 0; }
    // 1 for a value that follows a running simulation.
    virtual int IsLiveVariable() const { return 0; }
    // Sets out to the empty text for the kinds of this file.
    virtual void GetVariableName(MyString& out) const;
    // The bound variable's name; null for a constant.
    virtual const wchar_t* GetVariableNameText() const { return nullptr; }
    // 0 for a single value; the live kinds answer 1 and 2.
    virtual int GetValueKind() const { return 0; }
    virtual GLVariableValue* AsVariableValue() { return nullptr; }
    // The sample hooks by which a running or replayed simulation moves bound
    // values. Constants and variable values ignore them.
    virtual double GetCurrentValue() { return value; }
    virtual int SetFromSample(int run, int sample, double fraction);
    virtual int SetFromSampleIndex(int run, int sample);
    // Nonzero when the value changed.
    virtual int SelectBufferedValue() { return 0; }
    virtual VariableData* GetValuesData() const { return nullptr; }
    // Appends this value to the list when it is bound to a variable (IsVariable
    // or IsLiveVariable exactly 1): 1, else 0 with the list unchanged.
    virtual int CollectIfVariable(GLValueList& list);
    virtual ~GLValue() = default;
    // Follows the rename of a submodel; the kinds of this file ignore it.
    virtual void RenameVariable(const MyString& oldPath, const MyString& newPath);
    // The number for display in a unit: 0 radians (or no angle), 1 degrees,
    // 2 grads; any other unit shows the number unconverted. Six significant
    // digits ("%g"), never a minus sign on zero.
    virtual void FormatValue(MyString& out, int unit) const;
    // Reads the child "Value" (the number stays when it is missing or not a
    // number); 1 in every case.
    virtual int ReadXML(GLReadContext context, const XMLSection* section);
    // The value's own elements at the depth: "Value" for a constant.
    virtual int WriteXML(MyString& out, int& depth);
    // The element "Value" alone.
    virtual void WriteXMLValue(MyString& out, int& depth);
    // An element of the given name around the value's own elements.
    void WriteXMLElement(MyString& out, const wchar_t* name, int& depth);
    // Reads "Value": 1 when it was read, else 0 with the number unchanged.
    virtual int ReadXMLValue(const XMLSection* section);

protected:
    double value;
};

class GLVariableValue : public GLValue {
public:
    GLVariableValue(const wchar_t* name, double value);

    int IsVariable() const override { return 1; }
    const wchar_t* GetVariableNameText() const override { return name.GetString(); }
    GLVariableValue* AsVariableValue() override { return this; }
    // "VariableName" then "Value".
    int WriteXML(MyString& out, int& depth) override;
    // The name (emptied first) from "VariableName" and the number from
    // "Value"; the result is that of the number's read.
    int ReadXMLValue(const XMLSection* section) override;

    const MyString& GetName() const { return name; }
    void SetName(const wchar_t* text) { name.AssignWide(text ? text : L""); }

private:
    MyString name;
};

// The plain reader: keeps constants.
class GLValueReader {
public:
    GLValueReader() = default;
    virtual ~GLValueReader() = default;

    // Reads one value section into the holder, deciding the value's kind. An
    // empty holder first gets a constant 0. 1.
    virtual int ReadValue(GLReadContext context, const XMLSection* section, GLValue** holder);
    // Replaces the holder's value by one bound to the named variable; the
    // plain readers do nothing and answer 0.
    virtual int BindValue(GLValue** holder, const MyString& name);

protected:
    // A section that holds neither "Value" nor "VariableName" names no kind
    // of value: the holder keeps what it had (an empty one gets a constant 0).
    // The first such section of a reader is written to the platform log.
    static int HoldsValue(const XMLSection* section);
    void ReportUnknownSection(const XMLSection* section);

private:
    int unknownReported = 0;
};

// The reader of the variable-binding editors: a section with "VariableName"
// becomes a GLVariableValue, one with only "Value" a constant.
class GLVariableValueReader : public GLValueReader {
public:
    int ReadValue(GLReadContext context, const XMLSection* section, GLValue** holder) override;
};

// Installs the calling thread's value reader (null removes it). The previous
// reader is neither deleted nor returned; nothing owns the reader.
void SetGLValueReader(GLValueReader* reader);
// The calling thread's installed reader, null when none.
GLValueReader* GetGLValueReader();

// Installs a reader on the calling thread for the length of one read and puts
// the previous one back when it ends.
class GLValueReaderScope {
public:
    explicit GLValueReaderScope(GLValueReader* reader) : previous(GetGLValueReader()) { SetGLValueReader(reader); }
    ~GLValueReaderScope() { SetGLValueReader(previous); }
    GLValueReaderScope(const GLValueReaderScope&) = delete;
    GLValueReaderScope& operator=(const GLValueReaderScope&) = delete;

private:
    GLValueReader* previous;
};

// Reads one value into a holder. A null section gives 0. With a reader
// installed on the thread, the reader's ReadValue decides. Otherwise a
// section without "Value" gives 0 with the holder unchanged; an empty holder
// gets a constant 0; the value keeps its kind and reads its number; 1.
int ReadGLValue(GLReadContext context, const XMLSection* section, GLValue** holder);

// Deletes the holder's value and stores the given one (the holder owns it).
void ReplaceGLValue(GLValue** holder, GLValue* replacement);
// The same, a new constant 0 in place of a null one.
void ReplaceGLValueOrZero(GLValue** holder, GLValue* replacement);
