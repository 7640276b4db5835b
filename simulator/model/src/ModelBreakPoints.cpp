// The model's breakpoints: their list, the XML form of the list and the
// text that keeps them across a reload, and their lines of the experiment's
// description.

#include "model/ModelBreakPoints.h"

#include "foundation/XMLDocument.h"
#include "foundation/XMLFunctions.h"
#include "foundation/XMLTree.h"
#include "model/BreakPoint.h"
#include "model/Model.h"

// Keeps the breakpoints in one owning list, which the XML reader refills and the description lists
// by position. Across a reload the list travels as text: KeepForReload writes it into saved and
// empties the list, and LoadPendingBreakPoints later parses that text and rebuilds the breakpoints
// for the same model.
ModelBreakPoints::ModelBreakPoints(Model& model) : model(model) {}

ModelBreakPoints::~ModelBreakPoints() = default;

void ModelBreakPoints::DeleteAll() { list.DeleteAll(); }

void ModelBreakPoints::ForgetVariable(const Variable* variable) {
    if (!variable) return;
    for (int i = 0; i < list.GetCount(); ++i) {
        CBreakPoint* breakPoint = list[i];
        // A match on either side clears both pointers, so no half comparison stays behind. The
        // breakpoint itself remains in the list and the positions of the others do not shift.
        if (breakPoint->breakVariable != variable && breakPoint->compareVariable != variable) continue;
        breakPoint->breakVariable = nullptr;
        breakPoint->compareVariable = nullptr;
    }
}

CBreakPoint* ModelBreakPoints::GetBreakPoint(int position) const {
    return position >= 0 && position < list.GetCount() ? list[position] : nullptr;
}

void ModelBreakPoints::AddBreakPoint(CBreakPoint* breakPoint) {
    // Ownership passes in with the call: a breakpoint the list does not take is deleted here, so
    // the caller must not use the pointer afterwards.
    if (breakPoint && list.Add(breakPoint) < 0) delete breakPoint;
}

int ModelBreakPoints::WriteBreakPointsXML(MyString& out, int& depth) {
    for (int i = 0; i < list.GetCount(); ++i) {
        AppendXmlStartTag(out, L"BreakPoint", depth);
        ++depth;
        list[i]->WriteXML(out, depth);
        --depth;
        AppendXmlEndTag(out, L"BreakPoint", depth);
    }
    return 1;
}

int ModelBreakPoints::ReadBreakPointsXML(const XMLSection* section) {
    // Reading replaces the list, it does not merge; a null section therefore leaves it empty and
    // still returns 1.
    list.DeleteAll();
    if (!section) return 1;
    int position = 0;
    while (XMLSection* child = section->GetNextSectionByName(L"BreakPoint", position)) {
        ++position;
        auto* breakPoint = new CBreakPoint(&model);
        if (breakPoint->ReadXML(child) == 1)
            AddBreakPoint(breakPoint);
        else
            delete breakPoint;
    }
    return 1;
}

void ModelBreakPoints::LoadPendingBreakPoints() {
    if (saved.IsEmpty()) return;
    XMLDocument document;
    if (document.LoadString(saved.GetString())) {
        if (const XMLSection* section = document.FindSection(L"BreakPoints")) ReadBreakPointsXML(section);
    }
    // The text is used once, and is dropped even when it did not parse.
    saved.Empty();
}

void ModelBreakPoints::DescribeBreakPoints(MyArray<MyString*>& lines) const {
    auto add = [&lines](MyString* line) {
        if (lines.Add(line) < 0) delete line;
    };
    add(new MyString(L"BreakPoints:"));
    add(new MyString(L"============"));
    add(new MyString(L""));
    if (list.GetCount() == 0) {
        add(new MyString(L"No Breakpoints"));
        return;
    }
    for (int i = 0; i < list.GetCount(); ++i) {
        add(new MyString(L""));
        auto* title = new MyString;
        // Titles count from 0, the same positions GetBreakPoint takes.
        title->Format(L"BreakPoint %d", i);
        add(title);
        list[i]->GetDescription(lines);
    }
}

void ModelBreakPoints::KeepForReload() {
    if (list.GetCount() > 0) {
        saved.Empty();
        int depth = 0;
        AppendXmlStartTag(saved, L"BreakPoints", depth);
        WriteBreakPointsXML(saved, depth);
        AppendXmlEndTag(saved, L"BreakPoints", depth);
    }
    // The text has to be written before this, since the breakpoints are destroyed here.
    list.DeleteAll();
}
