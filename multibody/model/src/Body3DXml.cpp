// Bodies in the model section: the element keys, the mass data (and its
// older form), the free hinge points and the flags.
#include <cwchar>

#include "foundation/XMLFunctions.h"
#include "foundation/XMLTree.h"
#include "multibody/Body3D.h"
#include "multibody/BodyEditor.h"
#include "multibody/HingePoint3D.h"
#include "platform/format.h"
#include "ElementNaming.h"

namespace {

// The older form held a 6 x 6 inertia matrix, row by row.
constexpr int kOlderInertiaValues = 36;

bool IsOlderInertiaSeparator(wchar_t c) { return c == L' ' || c == L',' || c == L'\t' || c == L'\n'; }

// The name without its trailing decimal digits.
void NameBase(const MyString& name, MyString& base) {
    const wchar_t* text = name.GetString() ? name.GetString() : L"";
    size_t length = std::wcslen(text);
    while (length > 0 && text[length - 1] >= L'0' && text[length - 1] <= L'9')
        --length;
    base.AssignWide(std::wstring(text, length).c_str());
}

} // namespace

// Settles a name read from a document with the model's naming rules: an
// empty one becomes the next free name of the default base; another one is
// the candidate, its base the name without trailing digits.
void MakeReadNameUnique(BodyEditor* model, MyString& name, const wchar_t* defaultBase) {
    if (!model || !model->GetRenameOnRead()) return;
    if (name.IsEmpty()) {
        MyString result;
        model->MakeUniqueName(result, defaultBase);
        name.Assign(result);
        return;
    }
    MyString candidate(name);
    MyString base;
    NameBase(candidate, base);
    // The element must not find its own name in use.
    name.AssignWide(L"");
    model->MakeUniqueName(candidate, base.GetString() ? base.GetString() : L"");
    name.Assign(candidate);
}

int Body3D::WriteXML(MyString& out, int& depth) {
    Primitive3DObject::WriteXML(out, depth);
    AppendXmlStartTag(out, L"Inertia", depth);
    Inertia.WriteXML(out, depth);
    AppendXmlEndTag(out, L"Inertia", depth);
    bool anyFree = false;
    for (int i = 0; i < HingePoints.GetCount() && !anyFree; ++i)
        anyFree = IsFreeHingePoint(HingePoints[i]) != 0;
    if (anyFree) {
        AppendXmlStartTag(out, L"HingePoints", depth);
        for (int i = 0; i < HingePoints.GetCount(); ++i) {
            if (!IsFreeHingePoint(HingePoints[i])) continue;
            AppendXmlStartTag(out, L"HingePoint", depth);
            HingePoints[i]->WriteXML(out, depth);
            AppendXmlEndTag(out, L"HingePoint", depth);
        }
        AppendXmlEndTag(out, L"HingePoints", depth);
    }
    if (IsReferenceBody()) AppendXmlBoolIntElement(out, L"IsReferenceBody", 1, depth);
    AppendXmlBoolIntElement(out, L"IsFixedWorld", IsFixedWorld, depth);
    AppendXmlBoolIntElement(out, L"BodyPosFixed", BodyPosFixed, depth);
    return 1;
}

int Body3D::ReadXML(GLReadContext context, const XMLSection* section) {
    if (!section) return 0;
    Primitive3DObject::ReadXML(context, section);
    MakeReadNameUnique(OwnerModel, Name, L"Body");
    if (const XMLSection* inertia = section->FindSection(L"Inertia"))
        Inertia.ReadXML(context, inertia);
    else
        ReadOlderInertia(section);
    ReadHingePoints(context, section);
    ReadFlags(section);
    return 1;
}

void Body3D::ReadOlderInertia(const XMLSection* section) {
    GetXmlChildDouble(section, L"MassWeight", Inertia.Mass);
    MyString text;
    if (!GetXmlChildString(section, L"RotatianalInertia", text) || !text.GetString()) return;
    // Only the first three diagonal elements are kept; the count of the
    // numbers that convert decides, whatever the text is long.
    double diagonal[3] = {0.0, 0.0, 0.0};
    int count = 0;
    std::wstring piece;
    const wchar_t* c = text.GetString();
    for (;; ++c) {
        if (*c && !IsOlderInertiaSeparator(*c)) {
            piece.push_back(*c);
            continue;
        }
        if (!piece.empty()) {
            const wchar_t* end = nullptr;
            const double value = platform::StrToDouble(piece.c_str(), &end);
            if (end != piece.c_str()) {
                if (count == 0) diagonal[0] = value;
                else if (count == 7) diagonal[1] = value;
                else if (count == 14) diagonal[2] = value;
                ++count;
            }
            piece.clear();
        }
        if (!*c) break;
    }
    if (count != kOlderInertiaValues) return;
    Inertia.Ixx = diagonal[0];
    Inertia.Iyy = diagonal[1];
    Inertia.Izz = diagonal[2];
}

void Body3D::ReadHingePoints(GLReadContext context, const XMLSection* section) {
    const XMLSection* list = section->FindSection(L"HingePoints");
    if (!list) return;
    const XMLSection* child = nullptr;
    for (int position = 0; (child = list->GetNextSection(position)) != nullptr; ++position) {
        if (child->GetName().CompareWide(L"HingePoint") != 0) continue;
        HingePoint3D* hingePoint = new HingePoint3D(OwnerModel, this, nullptr);
        AddHingePoint(hingePoint);
        hingePoint->ReadXML(context, child);
    }
}

void Body3D::ReadFlags(const XMLSection* section) {
    IsFixedWorld = 0;
    int reference = 0;
    GetXmlChildBoolInt(section, L"IsReferenceBody", reference);
    if (reference == 1) {
        IsFixedWorld = 1;
        if (OwnerModel) OwnerModel->SetReferenceBody(this);
    }
    GetXmlChildBoolInt(section, L"IsFixedWorld", IsFixedWorld);
    BodyPosFixed = 0;
    GetXmlChildBoolInt(section, L"BodyPosFixed", BodyPosFixed);
}
