// Joints in the model section: the pair's keys, then the joint's type,
// axes, flags, constraint values, initial values and additional
// components, with the older forms the reader still takes.
#include <cstdio>
#include <cwchar>

#include "foundation/SettingsTable.h"
#include "foundation/XMLFunctions.h"
#include "foundation/XMLTree.h"
#include "multibody/BodyEditor.h"
#include "multibody/Joint3D.h"
#include "platform/format.h"

namespace {

// Writes a joint to the model section as XML and reads it back through static tables of setting
// rows, so that one row describes a key in both directions. Reading follows a fixed order: the
// base pair first, then type and flags, the older forms, the initial values, the lock and finally
// the additional components. Later steps build on earlier ones, because stores and helpers test
// the joint's type, its override flag or how many initial values it holds. Text that is no number
// either leaves the old value or counts as 0, depending on the helper that reads it.
constexpr const wchar_t* kJointTypeChoices[] = {L"PureRotation",    L"PureTranslation", L"Screw", L"FreeRotation",
                                                L"FreeTranslation", L"FreeMoving",      L"Weld",  nullptr};

// The six values of a constraint section, one element each.
void WriteSixValues(MyString& out, int& depth, const wchar_t* name, const double values[6]) {
    for (int i = 0; i < 6; ++i)
        AppendXmlDoubleElement(out, name, values[i], depth);
}

// The first six children that are sections with a number give the values.
void ReadSixValues(const XMLSection* section, double values[6]) {
    const XMLSection* child = nullptr;
    int position = 0;
    // An entry without a number still uses up its place: with an empty second child, values[1]
    // keeps its old value and the third child goes to values[2]. Fewer than six children leave the
    // rest of the array as it was, and further ones are not looked at.
    for (int i = 0; i < 6 && (child = section->GetNextSection(position)) != nullptr; ++i, ++position) {
        MyString text;
        if (!GetXmlChildString(child, nullptr, text) || text.IsEmpty()) continue;
        const wchar_t* end = nullptr;
        const double value = platform::StrToDouble(text.Text(), &end);
        // When nothing could be parsed, end still equals the start of the text. This tells a text
        // without a number from a genuine 0.
        if (end != text.Text()) values[i] = value;
    }
}

// A number of a text element, 0 when it is none. Numbers are read in the C
// locale, as they were written.
double NumberOrZero(const XMLSection* element) {
    MyString text;
    if (!GetXmlChildString(element, nullptr, text)) return 0.0;
    const wchar_t* end = nullptr;
    const double value = platform::StrToDouble(text.Text(), &end);
    // Unlike ReadSixValues, text that is no number becomes 0 here, so an unreadable initial value
    // keeps its place in the list instead of shifting those after it.
    return end != text.Text() ? value : 0.0;
}

// Decides whether WriteXML opens the AdditionalComponents section at all. The flags alone count: a
// SpringValue of 5 with HasSpring at 0 is not saved.
bool AnyComponent(const JointAdditionalComponents& c) {
    return c.HasSpring || c.HasDamping || c.HasMinimum || c.HasMaximum;
}

// A flag is written when it is on, together with its value, and an absent flag is reset on
// reading, so leaving it out is how "off" is stored. The two bounds rows belong to both limits:
// with HasMinimum 1 and HasMaximum 0, the section holds HasMinimum, MinimumValue,
// SpringValueBounds and DampingValueBounds. A new flag needs the same pairing of writeWhen and
// resetWhenAbsent, or an old "on" could survive a read.
const SettingsTable<JointAdditionalComponents>& ComponentKeys() {
    using C = JointAdditionalComponents;
    static const SettingRow rows[] = {
        {.value = SettingField<&C::HasSpring>, .kind = SettingKind::Flag, .writeWhen = SettingFlagIsOn<&C::HasSpring>,
         .xmlName = L"HasSpring", .resetWhenAbsent = true},
        {.value = SettingField<&C::SpringValue>, .writeWhen = SettingFlagIsOn<&C::HasSpring>, .xmlName = L"SpringValue"},
        {.value = SettingField<&C::HasDamping>, .kind = SettingKind::Flag, .writeWhen = SettingFlagIsOn<&C::HasDamping>,
         .xmlName = L"HasDamping", .resetWhenAbsent = true},
        {.value = SettingField<&C::DampingValue>, .writeWhen = SettingFlagIsOn<&C::HasDamping>,
         .xmlName = L"DampingValue"},
        {.value = SettingField<&C::HasMinimum>, .kind = SettingKind::Flag, .writeWhen = SettingFlagIsOn<&C::HasMinimum>,
         .xmlName = L"HasMinimum", .resetWhenAbsent = true},
        {.value = SettingField<&C::MinimumValue>, .writeWhen = SettingFlagIsOn<&C::HasMinimum>,
         .xmlName = L"MinimumValue"},
        {.value = SettingField<&C::HasMaximum>, .kind = SettingKind::Flag, .writeWhen = SettingFlagIsOn<&C::HasMaximum>,
         .xmlName = L"HasMaximum", .resetWhenAbsent = true},
        {.value = SettingField<&C::MaximumValue>, .writeWhen = SettingFlagIsOn<&C::HasMaximum>,
         .xmlName = L"MaximumValue"},
        {.value = SettingField<&C::SpringValueBounds>,
         .writeWhen = SettingIf([](const C& c) { return c.HasMinimum == 1 || c.HasMaximum == 1; }),
         .xmlName = L"SpringValueBounds"},
        {.value = SettingField<&C::DampingValueBounds>,
         .writeWhen = SettingIf([](const C& c) { return c.HasMinimum == 1 || c.HasMaximum == 1; }),
         .xmlName = L"DampingValueBounds"},
    };
    static const SettingsTable<C> table(rows);
    return table;
}

} // namespace

// Rows and table are built on the first call and then shared by all joints. Some rows depend on
// others when read: ScrewAngle tests the joint type, and the three rows after
// OverrideConstraintParameter test that flag. The row relied on must be stored first, so mind this
// when moving rows.
const SettingsTable<Joint3D>& Joint3D::JointKeys() {
    // The type is stored through SetJointType, not straight into the field, so that reading a
    // known type does the same work as setting it. GeneratePort is the one row with an
    // absentValue: a section without it switches the flag to 1.
    static const SettingRow rows[] = {
        {.value = SettingField<&Joint3D::JointTypeValue>,
         .kind = SettingKind::Choice,
         .choices = kJointTypeChoices,
         .choicesMatchCase = true,
         .choicesByNameOnly = true,
         .choiceUnknown = L"PureRotation",
         .xmlName = L"JointType",
         .store = SettingStore([](Joint3D& joint, double type) { joint.SetJointType(static_cast<int>(type)); })},
        {.value = SettingField<&Joint3D::MoveAxis1>, .xmlName = L"MoveAxis1"},
        {.value = SettingField<&Joint3D::MoveAxis2>, .xmlName = L"MoveAxis2"},
        // Only a screw keeps its angle; any other type reads it as 0.
        {.value = SettingField<&Joint3D::ScrewAngle>,
         .writeWhen = SettingIf([](const Joint3D& joint) { return joint.JointTypeValue == kScrewJoint; }),
         .xmlName = L"ScrewAngle",
         .resetWhenAbsent = true,
         .store = SettingStore([](Joint3D& joint, double angle) {
             // The type is tested on reading as well as on writing: an angle of 30 is kept for a
             // screw, but a weld that carries the same element gets 0.0.
             joint.ScrewAngle = joint.JointTypeValue == kScrewJoint ? angle : 0.0;
         })},
        {.value = SettingField<&Joint3D::ConstraintJoint>, .kind = SettingKind::Flag, .xmlName = L"ConstraintJoint"},
        {.value = SettingField<&Joint3D::UserConstraint>,
         .kind = SettingKind::Flag,
         .xmlName = L"UserConstraint",
         .resetWhenAbsent = true},
        {.value = SettingField<&Joint3D::GeneratePort>,
         .kind = SettingKind::Flag,
         .xmlName = L"GeneratePort",
         .resetWhenAbsent = true,
         .absentValue = 1.0},
        {.value = SettingField<&Joint3D::OutputPosition>,
         .kind = SettingKind::Flag,
         .xmlName = L"OutputPosition",
         .resetWhenAbsent = true},
        {.value = SettingField<&Joint3D::OutputVelocity>,
         .kind = SettingKind::Flag,
         .xmlName = L"OutputVelocity",
         .resetWhenAbsent = true},
        {.value = SettingField<&Joint3D::OutputConstraintForces>,
         .kind = SettingKind::Flag,
         .xmlName = L"OutputConstraintForces"},
        {.value = SettingField<&Joint3D::OverrideConstraintParameter>,
         .kind = SettingKind::Flag,
         .xmlName = L"OverrideConstraintParameter"},
        // Only with the override.
        {.value = SettingField<&Joint3D::OutputGlobalConstraintParameters>,
         .kind = SettingKind::Flag,
         .writeWhen = SettingFlagIsOn<&Joint3D::OverrideConstraintParameter>,
         .xmlName = L"OutputGlobalConstraintParameters",
         .store = SettingStore([](Joint3D& joint, double value) {
             // Without the override the element is ignored and the field keeps the value it had,
             // matching the writeWhen condition above.
             if (joint.OverrideConstraintParameter) joint.OutputGlobalConstraintParameters = static_cast<int>(value);
         })},
        {.writeWhen = SettingFlagIsOn<&Joint3D::OverrideConstraintParameter>,
         .xmlName = L"ConstraintSpringValues",
         .object = SettingNested(
             [](Joint3D& joint, MyString& out, int& depth) {
                 WriteSixValues(out, depth, L"ConstraintSpringValue", joint.ConstraintSpringValues);
             },
             [](Joint3D& joint, const XMLSection* element, void*) {
                 // The six values are taken over under the same condition as they are written.
                 // With the override off, the array stays untouched even if the section is there.
                 if (joint.OverrideConstraintParameter) ReadSixValues(element, joint.ConstraintSpringValues);
                 return 1;
             })},
        {.writeWhen = SettingFlagIsOn<&Joint3D::OverrideConstraintParameter>,
         .xmlName = L"ConstraintDamperValues",
         .object = SettingNested(
             [](Joint3D& joint, MyString& out, int& depth) {
                 WriteSixValues(out, depth, L"ConstraintDamperValue", joint.ConstraintDamperValues);
             },
             [](Joint3D& joint, const XMLSection* element, void*) {
                 if (joint.OverrideConstraintParameter) ReadSixValues(element, joint.ConstraintDamperValues);
                 return 1;
             })},
    };
    static const SettingsTable<Joint3D> table(rows);
    return table;
}

// The lock has a table of its own because it comes after the initial values, which are written and
// read by hand between the two tables.
const SettingsTable<Joint3D>& Joint3D::JointLockKeys() {
    static const SettingRow rows[] = {
        {.value = SettingField<&Joint3D::InitValLocked>, .kind = SettingKind::Flag, .xmlName = L"InitValLocked"},
    };
    static const SettingsTable<Joint3D> table(rows);
    return table;
}

int Joint3D::WriteXML(MyString& out, int& depth) {
    KinematicPair3D::WriteXML(out, depth);
    JointKeys().WriteXml(*this, out, depth);
    // No values write nothing, one value writes a bare InitialValue element, and three values
    // write an InitialValues section with three InitialValue children. ReadInitialValues tells the
    // forms apart by these element names.
    const int count = InitialValue.GetCount();
    if (count == 1) {
        AppendXmlDoubleElement(out, L"InitialValue", InitialValue[0], depth);
    } else if (count > 1) {
        AppendXmlStartTag(out, L"InitialValues", depth);
        for (int i = 0; i < count; ++i)
            AppendXmlDoubleElement(out, L"InitialValue", InitialValue[i], depth);
        AppendXmlEndTag(out, L"InitialValues", depth);
    }
    JointLockKeys().WriteXml(*this, out, depth);
    // With all four flags off the section is left out, and ReadXML answers its absence by
    // restoring default components.
    if (AnyComponent(Components)) {
        AppendXmlStartTag(out, L"AdditionalComponents", depth);
        ComponentKeys().WriteXml(Components, out, depth);
        AppendXmlEndTag(out, L"AdditionalComponents", depth);
    }
    return 1;
}

int Joint3D::ReadXML(GLReadContext context, const XMLSection* section) {
    if (!section) return 0;
    KinematicPair3D::ReadXML(context, section);
    if (OwnerModel && OwnerModel->GetRenameOnRead()) {
        // The name is copied before it is blanked, then handed to MakeUniqueName and assigned back
        // in whatever form that call leaves it.
        MyString candidate(Name);
        // The joint must not find its own name in use.
        Name.AssignWide(L"");
        OwnerModel->MakeUniqueName(candidate, L"Joint");
        Name.Assign(candidate);
    }
    // An unknown type text leaves PureRotation without the type's defaults.
    JointTypeValue = kPureRotationJoint;
    JointKeys().ReadXml(*this, section, kEverySettingsVersion, nullptr, context);
    MyString typeText;
    // "Constraint" is not among the type choices, so the table has already settled on PureRotation
    // and the text is looked at again here. This must follow the table read, where a
    // ConstraintJoint key could otherwise overwrite the 1.
    if (GetXmlChildString(section, L"JointType", typeText) && typeText.CompareWide(L"Constraint") == 0)
        ConstraintJoint = 1;
    // This needs the flags from the table and the text above. Either flag is enough, but the joint
    // must also close a loop or belong to a model whose hierarchy is meant for generation.
    if ((ConstraintJoint || OutputConstraintForces) &&
        (LoopClosing || (OwnerModel && OwnerModel->IsHierarchyForGeneration())))
        MakeConstraintJoint(0);
    ReadOlderConstraint(section);
    ReadInitialValues(section);
    JointLockKeys().ReadXml(*this, section, kEverySettingsVersion, nullptr, context);
    if (const XMLSection* components = section->FindSection(L"AdditionalComponents"))
        ComponentKeys().ReadXml(Components, components, kEverySettingsVersion, nullptr, context);
    else
        Components = JointAdditionalComponents();
    return 1;
}

// Applies an older Constraint element on top of the type already read. Anything other than six
// leading integers changes nothing.
void Joint3D::ReadOlderConstraint(const XMLSection* section) {
    MyString text;
    if (!GetXmlChildString(section, L"Constraint", text)) return;
    int free[6];
    if (std::swscanf(text.Text(), L"%d %d %d %d %d %d", &free[0], &free[1], &free[2], &free[3], &free[4], &free[5]) !=
        6)
        return;
    // A 0 marks the free motion: rotations about x, y, z, then translations.
    for (int k = 0; k < 6; ++k) {
        // "1 1 0 1 1 1" has its 0 at k = 2 and gives a pure rotation about axis 2; "1 1 1 1 0 1"
        // has it at k = 4 and gives a pure translation along axis 1. With several zeros the last
        // one wins, and with none the type stays as it was.
        if (free[k] != 0) continue;
        JointTypeValue = k < 3 ? kPureRotationJoint : kPureTranslationJoint;
        MoveAxis1 = k < 3 ? k : k - 3;
    }
}

void Joint3D::ReadInitialValues(const XMLSection* section) {
    if (const XMLSection* single = section->FindSection(L"InitialValue")) {
        // A single value is accepted only by a joint that holds exactly one at this point, so the
        // type has to be settled before. The return also means that an InitialValues list beside
        // it is not read.
        if (InitialValue.GetCount() != 1) return;
        MyArray<double> values;
        values.Add(NumberOrZero(single));
        SetInitialValues(values);
        return;
    }
    ReadInitialValueList(section->FindSection(L"InitialValues"));
}

void Joint3D::ReadInitialValueList(const XMLSection* list) {
    if (!list) return;
    MyArray<double> values;
    const XMLSection* child = nullptr;
    for (int position = 0; (child = list->GetNextSection(position)) != nullptr; ++position) {
        // Children with other names are passed over and take no place in the list.
        if (child->GetName().CompareWide(L"InitialValue") != 0) continue;
        MyString text;
        if (!GetXmlChildString(child, nullptr, text)) continue;
        values.Add(NumberOrZero(child));
    }
    // The list is handed over whole, whatever its length, even when no child matched and it is
    // empty.
    SetInitialValues(values);
}
