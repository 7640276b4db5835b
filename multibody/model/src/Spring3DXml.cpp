// Springs in the model section: the pair's keys, then the type, the
// initial values, the stiffness and the flags.
#include <cwchar>
#include <string>

#include "foundation/SettingsTable.h"
#include "foundation/XMLFunctions.h"
#include "foundation/XMLTree.h"
#include "multibody/BodyEditor.h"
#include "multibody/Spring3D.h"
#include "platform/format.h"

namespace {

constexpr const wchar_t* kSpringTypeChoices[] = {L"Twist", L"DualQuaternion", nullptr};

// The stiffness as six lines, each a column of K: the form stored files
// hold.
void WriteStiffness(const MyMatrix& k, MyString& out) {
    for (int column = 0; column < 6; ++column) {
        std::wstring line;
        for (int row = 0; row < 6; ++row) {
            if (row > 0) line += L' ';
            line += platform::FormatRoundTripW(k.GetAt(row, column));
        }
        line += L'\n';
        out.AppendWide(line.c_str());
    }
}

// 36 numbers of the text (in the C locale) fill K column by column, as they
// were written; fewer leave K as it is.
void ReadStiffness(const MyString& text, MyMatrix& k) {
    double values[36];
    const wchar_t* c = text.Text();
    for (int i = 0; i < 36; ++i) {
        const wchar_t* end = nullptr;
        values[i] = platform::StrToDouble(c, &end);
        if (end == c) return;
        c = end;
    }
    for (int i = 0; i < 36; ++i)
        k.SetAt(values[i], i % 6, i / 6);
}

} // namespace

const SettingsTable<Spring3D>& Spring3D::SpringTypeKeys() {
    static const SettingRow rows[] = {
        {.value = SettingField<&Spring3D::SpringType>,
         .kind = SettingKind::Choice,
         .choices = kSpringTypeChoices,
         .choicesMatchCase = true,
         .choicesByNameOnly = true,
         .choiceUnknown = L"Twist",
         .xmlName = L"SpringType",
         .store = SettingStore([](Spring3D& spring, double type) { spring.SetSpringType(static_cast<int>(type)); })},
    };
    static const SettingsTable<Spring3D> table(rows);
    return table;
}

// The flags; a missing one keeps its field, so that older files without
// "UserConstraint" or "OutputConstraintForces" read as they did.
const SettingsTable<Spring3D>& Spring3D::SpringFlagKeys() {
    static const SettingRow rows[] = {
        {.value = SettingField<&Spring3D::ConstraintJoint, Spring3D>,
         .kind = SettingKind::Flag,
         .xmlName = L"ConstraintJoint"},
        {.value = SettingField<&Spring3D::UserConstraint, Spring3D>,
         .kind = SettingKind::Flag,
         .xmlName = L"UserConstraint"},
        {.value = SettingField<&Spring3D::OutputConstraintForces, Spring3D>,
         .kind = SettingKind::Flag,
         .xmlName = L"OutputConstraintForces"},
        {.value = SettingField<&Spring3D::InitValLocked, Spring3D>,
         .kind = SettingKind::Flag,
         .xmlName = L"InitValLocked"},
    };
    static const SettingsTable<Spring3D> table(rows);
    return table;
}

int Spring3D::WriteXML(MyString& out, int& depth) {
    KinematicPair3D::WriteXML(out, depth);
    SpringTypeKeys().WriteXml(*this, out, depth);
    AppendXmlStartTag(out, L"InitialValues", depth);
    for (int i = 0; i < InitialValue.GetCount(); ++i)
        AppendXmlDoubleElement(out, L"InitialValue", InitialValue[i], depth);
    AppendXmlEndTag(out, L"InitialValues", depth);
    AppendXmlStartTag(out, L"KValues", depth);
    WriteStiffness(KValues, out);
    AppendXmlEndTag(out, L"KValues", depth);
    SpringFlagKeys().WriteXml(*this, out, depth);
    return 1;
}

int Spring3D::ReadXML(GLReadContext context, const XMLSection* section) {
    if (!section) return 0;
    KinematicPair3D::ReadXML(context, section);
    if (OwnerModel && OwnerModel->GetRenameOnRead()) {
        MyString candidate(Name);
        // The spring must not find its own name in use.
        Name.AssignWide(L"");
        OwnerModel->MakeUniqueName(candidate, L"Spring");
        Name.Assign(candidate);
    }
    SpringType = 0;
    SpringTypeKeys().ReadXml(*this, section, kEverySettingsVersion, nullptr, context);
    ReadInitialValueList(section->FindSection(L"InitialValues"));
    MyString stiffness;
    if (GetXmlChildString(section, L"KValues", stiffness)) ReadStiffness(stiffness, KValues);
    SpringFlagKeys().ReadXml(*this, section, kEverySettingsVersion, nullptr, context);
    if (IsSolvedAsConstraint()) MakeConstraintJoint(0);
    return 1;
}
