// A model's breakpoints (owned), checked in list order after each output
// step; read and changed under the simulation lock while no run is busy. The
// model holds them (Model::BreakPoints).
#pragma once

#include "foundation/MyArray.h"
#include "foundation/MyString.h"
#include "platform/export.h"

class CBreakPoint;
class Model;
class Variable;
class XMLSection;

class VELTRA_EXPORT ModelBreakPoints {
public:
    // Made and destroyed in the source, where the breakpoints' class is
    // complete.
    explicit ModelBreakPoints(Model& model);
    ~ModelBreakPoints();
    ModelBreakPoints(const ModelBreakPoints&) = delete;
    ModelBreakPoints& operator=(const ModelBreakPoints&) = delete;

    int GetBreakPointCount() const { return list.GetCount(); }
    // The breakpoint at a position, null outside the list.
    CBreakPoint* GetBreakPoint(int position) const;
    void AddBreakPoint(CBreakPoint* breakPoint);
    // Appends a "BreakPoint" element per breakpoint in list order, each
    // holding its elements two levels deeper than its tag; 1.
    int WriteBreakPointsXML(MyString& out, int& depth);
    // Replaces the breakpoints by those of the "BreakPoint" children of a
    // "BreakPoints" section, in document order; 1.
    int ReadBreakPointsXML(const XMLSection* section);
    // The breakpoints a reload kept as XML text: read back (bound to the
    // variables declared since) when the text parses, the text emptied in
    // any case. Run preparation calls it.
    void LoadPendingBreakPoints();
    MyString GetSavedBreakPoints() const { return saved; }
    // The breakpoint lines of the experiment's description.
    void DescribeBreakPoints(MyArray<MyString*>& lines) const;
    // The list itself, for the breakpoints dialog: read when it opens,
    // emptied and refilled by its OK (under the dialog's lock).
    MyArray<CBreakPoint*>& GetBreakPointList() { return list; }
    // Deletes every breakpoint.
    void DeleteAll();
    // A variable of the model is about to be deleted: every breakpoint that
    // watches it or compares with it lets go of both its variables (keeping
    // their names), so that it is inert instead of reading freed values or
    // comparing with the last value it read.
    void ForgetVariable(const Variable* variable);
    // A reload: the breakpoints are kept as a "BreakPoints" XML text (when
    // there are any), read back by LoadPendingBreakPoints once the variables
    // are declared again, and deleted.
    void KeepForReload();

private:
    Model& model;
    MyDeepDeleteArray<CBreakPoint*> list;
    // The breakpoints kept by a reload as a "BreakPoints" XML text; empty
    // when none are kept.
    MyString saved;
};
