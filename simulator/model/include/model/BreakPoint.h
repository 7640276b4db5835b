// A breakpoint of a model: it watches one element of one variable while a
// run goes on and, once its condition has held a chosen number of times,
// reports in the model's log and makes the run loop stop the run.
//
// A plain class: the model owns its breakpoints in an ordered list, which is
// the order of evaluation, of the description and of both stored forms. The
// variables are bound by name (Model::FindVariable) and not owned; the
// compare value is kept in the internal unit of the break variable's values.
//
// Locking: a breakpoint has no lock of its own. It is checked on the model's
// thread while a run holds the simulation lock, and edited, read and renamed
// only under that lock while no run is busy.
#pragma once

#include <iosfwd>

#include "foundation/MyArray.h"
#include "foundation/MyString.h"
#include "platform/export.h"

class Model;
class Variable;
class XMLSection;

class VELTRA_EXPORT CBreakPoint {
public:
    // The kinds of test (the names are those of the XML form).
    enum BreakCondition {
        Lesser = 0,
        LesserEqual = 1,
        Equal = 2,
        BiggerEqual = 3,
        Bigger = 4,
        AfterCount = 5,  // holds at every evaluation
        NoCondition = 6, // never evaluated
    };
    // The longest report, in characters; a longer one is cut.
    static constexpr int kReportLimit = 4095;
    // The longest line of the text form; a longer one is refused unread.
    static constexpr size_t kTextLineLimit = 2047;

    explicit CBreakPoint(Model* model);
    ~CBreakPoint() = default;
    CBreakPoint(const CBreakPoint&) = delete;
    CBreakPoint& operator=(const CBreakPoint&) = delete;

    // The compare value given and shown in the break variable's display
    // unit (factor 1.0 while no break variable is bound).
    void SetCompareValue(double value);
    double GetCompareValue() const;
    // Evaluates the breakpoint once at the current values; 1 when it fired
    // (the report is then in the model's log).
    int Check();
    void ResetCounter() { hitCount = 0; }
    // A submodel's new path in both names; the bound variables stay.
    void RenameVariables(const MyString& oldPath, const MyString& newPath);
    // Appends four lines that the list owns: names and condition, skip
    // number, active, break when.
    void GetDescription(MyArray<MyString*>& lines) const;

    // ---- Stored forms (BreakPointPersistence.cpp) ----
    // The eight lines of the text form, numbers in the stream's format.
    void WriteText(std::ostream& out);
    // Reads one block; 1 when it ended with its "EndBreakPoint" line. A
    // block that does not read is passed over up to its end (never past a
    // "[" title line or the next block's first line) and gives 0.
    int ReadText(std::istream& in);
    // Applies one key line; 1 when it was a key line that read.
    int ReadTextLine(const char* line);
    // Appends the seven elements at the depth, which is left as it was.
    void WriteXML(MyString& out, int& depth);
    // Reads the seven elements of a "BreakPoint" section; 0 without one.
    int ReadXML(const XMLSection* section);

    // The fields, read and written by the breakpoint dialogs.
    int condition = NoCondition;
    int breakWhen = 0; // 0: fire once; 1: fire again and again
    int active = 1;
    int hitCount = 0;
    int skipNumber = 0;
    Variable* breakVariable = nullptr;
    MyString breakVariableName;
    int breakRow = 0;
    int breakColumn = 0;
    Variable* compareVariable = nullptr; // null: compareValue is compared with
    MyString compareVariableName;
    int compareRow = 0;
    int compareColumn = 0;
    double compareValue = 0.0;
    Model* model = nullptr;

    // Binds a name to its variable and element (row and column 0 for a
    // plain name); null when the model has no such variable.
    Variable* BindVariable(const MyString& name, int& row, int& column) const;

private:
    // The break variable's unit text (display unit, else unit); false when
    // it has none.
    bool UnitText(MyString& out) const;
    void WriteReport(const MyString& operatorText);
};
