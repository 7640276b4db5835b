// The model's breakpoints: their list, the XML form of the list and the
// text that keeps them across a reload, and their lines of the experiment's
// description.

#include "foundation/XMLDocument.h"
#include "foundation/XMLFunctions.h"
#include "foundation/XMLTree.h"
#include "model/BreakPoint.h"
#include "model/Model.h"

CBreakPoint* Model::GetBreakPoint(int position) const {
    return position >= 0 && position < breakPoints.GetCount() ? breakPoints[position] : nullptr;
}

void Model::AddBreakPoint(CBreakPoint* breakPoint) {
    if (breakPoint && breakPoints.Add(breakPoint) < 0) delete breakPoint;
}

int Model::WriteBreakPointsXML(MyString& out, int& depth) {
    for (int i = 0; i < breakPoints.GetCount(); ++i) {
        AppendXmlStartTag(out, L"BreakPoint", depth);
        ++depth;
        breakPoints[i]->WriteXML(out, depth);
        --depth;
        AppendXmlEndTag(out, L"BreakPoint", depth);
    }
    return 1;
}

int Model::ReadBreakPointsXML(const XMLSection* section) {
    breakPoints.DeleteAll();
    if (!section) return 1;
    int position = 0;
    while (XMLSection* child = section->GetNextSectionByName(L"BreakPoint", position)) {
        ++position;
        auto* breakPoint = new CBreakPoint(this);
        if (breakPoint->ReadXML(child) == 1)
            AddBreakPoint(breakPoint);
        else
            delete breakPoint;
    }
    return 1;
}

void Model::LoadPendingBreakPoints() {
    if (savedBreakPoints.IsEmpty()) return;
    XMLDocument document;
    if (document.LoadString(savedBreakPoints.GetString())) {
        if (const XMLSection* section = document.FindSection(L"BreakPoints")) ReadBreakPointsXML(section);
    }
    savedBreakPoints.Empty();
}

void Model::DescribeBreakPoints(MyArray<MyString*>& lines) const {
    auto add = [&lines](MyString* line) {
        if (lines.Add(line) < 0) delete line;
    };
    add(new MyString(L"BreakPoints:"));
    add(new MyString(L"============"));
    add(new MyString(L""));
    if (breakPoints.GetCount() == 0) {
        add(new MyString(L"No Breakpoints"));
        return;
    }
    for (int i = 0; i < breakPoints.GetCount(); ++i) {
        add(new MyString(L""));
        auto* title = new MyString;
        title->Format(L"BreakPoint %d", i);
        add(title);
        breakPoints[i]->GetDescription(lines);
    }
}
