// The joint's XML element: every type written and read back to the same
// text, a golden text of a full joint, the older forms and the defaults of
// missing keys; the editable copy and its application.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ModelTestScene.h"
#include "foundation/XMLDocument.h"
#include "multibody/Joint3DData.h"
#include "scene/GLSphere.h"

using model_test::ExpectGolden;
using model_test::InitialValues;
using model_test::Mechanism;
using model_test::Text;
using model_test::WrittenElement;

namespace {

// Goes through the joint's own setter, where Joint3D_test.cpp writes into the list itself. It
// takes a Joint3D&, so the edit tests below can pass a Joint3DData as well.
void SetInitialValues(Joint3D& joint, const std::vector<double>& values) {
    MyArray<double> list;
    for (double v : values)
        list.Add(v);
    joint.SetInitialValues(list);
}

// A model whose readers keep the stored names.
struct XmlModel : Mechanism {
    // With renaming on, a read name that is already taken comes back changed ("J" as "J2"), and a
    // text written after reading would differ from the one read.
    XmlModel() { model.SetRenameOnRead(0); }
    // A joint read from a text of its element.
    Joint3D* Read(const std::wstring& text) {
        // The joint joins the model's list before its element is read, so its name is checked
        // against a model that already holds it. A text that does not load, or a reader that does
        // not return 1, fails here with the calling test.
        EXPECT_EQ(document.LoadString(text.c_str()), 1);
        Joint3D* joint = new Joint3D(&model);
        model.AppendKinematicPair(joint);
        EXPECT_EQ(joint->ReadXML(nullptr, document.FindSection(L"Joint3D")), 1);
        return joint;
    }
    // Kept beside the model so that a test can load a second text into it and read the same joint
    // again.
    XMLDocument document;
};

// A joint of every setting that the element holds.
Joint3D* FullJoint(Mechanism& m, int type) {
    // The round trip test builds two bodies with these same texts in the model it reads into, so
    // change both places together.
    Body3D* a = m.AddBody(L"Body0", L"Base");
    Body3D* b = m.AddBody(L"Body1", L"Arm");
    Joint3D* joint = m.AddJoint(a, b, L"KP0", type);
    // Both axes differ from the default 2 and from each other, so a lost or exchanged axis shows.
    // The angle 0.125 is exact in binary; after a read it is expected back for the screw alone,
    // and as 0 for the other types.
    joint->SetMoveAxes(1, 0, 0.125);
    joint->SetGeneratePort(1);
    joint->SetOutputVelocity(1);
    joint->SetInitValLocked(1);
    // The spring and damper values below are in the element only while this override is on.
    // Without it they would be lost on the way and come back as defaults.
    joint->SetOverrideConstraintParameter(1);
    // Springs run 100, 200 to 600 and dampers 0.5, 1.5 to 5.5. No two entries are alike, so an
    // entry stored at the wrong index or in the wrong list changes a checked value.
    for (int i = 0; i < 6; ++i) {
        joint->GetConstraintSpringValues()[i] = 100.0 * (i + 1);
        joint->GetConstraintDamperValues()[i] = 0.5 + i;
    }
    // Spring and maximum are switched on while damping and minimum stay off, so both states of
    // such a flag pass through the element.
    JointAdditionalComponents& c = joint->GetAdditionalComponents();
    c.HasSpring = 1;
    c.SpringValue = 2.5;
    c.HasMaximum = 1;
    c.MaximumValue = 0.75;
    c.SpringValueBounds = 5000.0;
    return joint;
}

TEST(JointXml, EveryTypeRoundTrips) {
    // The loop counts from the first type to the last, which relies on the type constants being
    // consecutive numbers with these two at the ends.
    for (int type = kPureRotationJoint; type <= kWeldJoint; ++type) {
        SCOPED_TRACE(type);
        Mechanism stored;
        stored.model.SetRenameOnRead(0);
        Joint3D* joint = FullJoint(stored, type);
        // The list gets the length that belongs to the type: 12 numbers for a free moving joint,
        // none for a weld, where the loop below does not run.
        std::vector<double> values(Joint3D::CoordinateCountOf(type));
        for (size_t k = 0; k < values.size(); ++k)
            values[k] = 0.1 * (k + 1) - 1.0 / 3.0;
        // Subtracting a third gives values without a short decimal form, for example -0.2333...
        // for k = 0. The exact comparison further down therefore holds only if the text carries
        // enough digits to restore the same double.
        SetInitialValues(*joint, values);
        const std::wstring written = WrittenElement(*joint, L"Joint3D");

        XmlModel fresh;
        fresh.AddBody(L"Body0", L"Base");
        fresh.AddBody(L"Body1", L"Arm");
        Joint3D* read = fresh.Read(written);
        // Comparing the two texts covers the keys that have no getter check below. The getters are
        // still needed, since a setting that the writer left out would be missing from both texts
        // alike.
        EXPECT_EQ(WrittenElement(*read, L"Joint3D"), written);
        EXPECT_EQ(read->GetJointType(), type);
        EXPECT_EQ(InitialValues(*read), values);
        // Starting from -1 makes an output that GetMoveAxes did not fill fail the checks, as -1 is
        // no expected value.
        int axis1 = -1, axis2 = -1;
        double screw = -1;
        read->GetMoveAxes(axis1, axis2, screw);
        EXPECT_EQ(axis1, 1);
        EXPECT_EQ(axis2, 0);
        EXPECT_EQ(screw, type == kScrewJoint ? 0.125 : 0.0);
        EXPECT_EQ(read->GetGeneratePort(), 1);
        EXPECT_EQ(read->GetOutputVelocity(), 1);
        // FullJoint never sets this output flag, so it checks that an unset flag comes back as 0
        // and is not confused with its neighbours.
        EXPECT_EQ(read->GetOutputPosition(), 0);
        EXPECT_EQ(read->GetInitValLocked(), 1);
        // The last spring is 100 * 6 and the first damper 0.5 + 0. Checking opposite ends of the
        // two lists catches a list that was cut short or shifted.
        EXPECT_EQ(read->GetConstraintSpringValues()[5], 600.0);
        EXPECT_EQ(read->GetConstraintDamperValues()[0], 0.5);
        EXPECT_EQ(read->GetAdditionalComponents().SpringValue, 2.5);
        EXPECT_EQ(read->GetAdditionalComponents().MaximumValue, 0.75);
        EXPECT_EQ(read->GetAdditionalComponents().HasDamping, 0);
        // The screw angle is a key of the screw only.
        EXPECT_EQ(written.find(L"<ScrewAngle>") != std::wstring::npos, type == kScrewJoint);
    }
}

// A round trip cannot notice a reader and a writer that change together. The golden text can, as
// it fixes the written form itself.
TEST(JointXml, AFreeMovingJointAgainstItsText) {
    Mechanism stored;
    stored.model.SetRenameOnRead(0);
    Joint3D* joint = FullJoint(stored, kFreeMovingJoint);
    // Twelve values: nine for a quarter turn about z, then the shift 0.5, -2 and 1e-9. They bring
    // a negative, a fraction and a very small number into the text.
    SetInitialValues(*joint, {0, 1, 0, -1, 0, 0, 0, 0, 1, 0.5, -2, 1e-9});
    joint->SetOutputConstraintForces(1);
    // Together with the spring and maximum of FullJoint three components are now on, and the
    // minimum stays off.
    joint->GetAdditionalComponents().HasDamping = 1;
    joint->GetAdditionalComponents().DampingValue = 3.0;
    ExpectGolden("joint_element.xml", WrittenElement(*joint, L"Joint3D"));

    // Without override and components the element is short; one value is
    // a single element.
    Mechanism plain;
    // C++ leaves open which of the two AddBody arguments is evaluated first, so the order of the
    // bodies in the model is not fixed. The checks below look for keys and do not depend on it.
    Joint3D* rotation = plain.AddJoint(plain.AddBody(L"Body0", L"A"), plain.AddBody(L"Body1", L"B"), L"KP0");
    const std::wstring text = WrittenElement(*rotation, L"Joint3D");
    EXPECT_NE(text.find(L"<InitialValue>0</InitialValue>"), std::wstring::npos) << platform::WideToUtf8(text);
    // The plural key belongs to lists. A pure rotation has one coordinate and is written with the
    // singular key directly in the joint's element.
    EXPECT_EQ(text.find(L"InitialValues"), std::wstring::npos);
    EXPECT_EQ(text.find(L"AdditionalComponents"), std::wstring::npos);
    EXPECT_EQ(text.find(L"ConstraintSpringValues"), std::wstring::npos);
    EXPECT_EQ(text.find(L"OutputGlobalConstraintParameters"), std::wstring::npos);
    Mechanism weld;
    Joint3D* welded =
        weld.AddJoint(weld.AddBody(L"Body0", L"A"), weld.AddBody(L"Body1", L"B"), L"KP0", kWeldJoint);
    // "InitialValue" is also the beginning of "InitialValues", so this one search rules out the
    // single value and the list. A weld has no coordinates to write.
    EXPECT_EQ(WrittenElement(*welded, L"Joint3D").find(L"InitialValue"), std::wstring::npos);
}

TEST(JointXml, OlderFormsAndMissingKeys) {
    // One row holds the keys placed after the name, followed by what the joint must report once
    // they are read.
    struct Case {
        const char* label;
        const wchar_t* keys;
        int type;
        // The expected first axis. Rows that name no axis and free no motion expect the default 2.
        int axis1;
        // The expected constraint joint flag, which is 1 just for the row whose JointType is
        // Constraint.
        int constraint;
        std::vector<double> initial;
    };
    // The six numbers of Constraint stand for rotations x, y, z and then translations x, y, z,
    // with 0 for a free motion; the lock strings of Joint3D_test.cpp put translations first. "1 1
    // 1 1 1 0" frees place 5, the z translation. "0 1 1 0 1 1" frees places 0 and 3, and the later
    // one wins. A free motion overrides JointType and MoveAxis1. Six ones or a list of five
    // numbers leave both as read. The first row keeps the twelve initial values of FreeMoving
    // although its type becomes PureTranslation.
    const Case cases[] = {
        {"free z translation", L"<JointType>FreeMoving</JointType><Constraint>1 1 1 1 1 0</Constraint>",
         kPureTranslationJoint, 2, 0, {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}},
        {"free x rotation", L"<MoveAxis1>2</MoveAxis1><Constraint>0 1 1 1 1 1</Constraint>", kPureRotationJoint, 0, 0,
         {0.0}},
        {"the last free motion wins", L"<Constraint>0 1 1 0 1 1</Constraint>", kPureTranslationJoint, 0, 0, {0.0}},
        {"six ones", L"<JointType>Screw</JointType><MoveAxis1>1</MoveAxis1><Constraint>1 1 1 1 1 1</Constraint>",
         kScrewJoint, 1, 0, {0.0}},
        {"five numbers", L"<JointType>Weld</JointType><Constraint>0 0 0 0 0</Constraint>", kWeldJoint, 2, 0, {}},
        {"the type Constraint", L"<JointType>Constraint</JointType>", kPureRotationJoint, 2, 1, {0.0}},
        {"an unknown type", L"<JointType>Hinge</JointType><InitialValue>0.5</InitialValue>", kPureRotationJoint, 2, 0,
         {0.5}},
        {"a single value for a free type",
         L"<JointType>FreeTranslation</JointType><InitialValue>0.5</InitialValue>", kFreeTranslationJoint, 2, 0,
         {0, 0, 0}},
        {"a list of the wrong length",
         L"<JointType>FreeTranslation</JointType><InitialValues><InitialValue>1</InitialValue>"
         L"<InitialValue>2</InitialValue></InitialValues>",
         kFreeTranslationJoint, 2, 0, {0, 0, 0}},
        {"a list with texts that are no numbers and other children",
         L"<JointType>FreeTranslation</JointType><InitialValues><InitialValue>1</InitialValue><Other>9</Other>"
         L"<InitialValue>two</InitialValue><InitialValue>3</InitialValue></InitialValues>",
         kFreeTranslationJoint, 2, 0, {1, 0, 3}},
        {"a single value that is no number", L"<InitialValue>x</InitialValue>", kPureRotationJoint, 2, 0, {0.0}},
        {"lower-case type", L"<JointType>weld</JointType>", kPureRotationJoint, 2, 0, {0.0}},
    };
    // Rows get a model of their own, so neither the name J nor a setting carries over from one row
    // to the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        XmlModel m;
        // The wrapping std::wstring makes the first + a string concatenation; two plain wide
        // literals or pointers could not be added.
        Joint3D* joint = m.Read(std::wstring(L"<Joint3D><Name>J</Name>") + c.keys + L"</Joint3D>");
        EXPECT_EQ(joint->GetJointType(), c.type);
        int axis1 = -1, axis2 = -1;
        double screw = -1;
        joint->GetMoveAxes(axis1, axis2, screw);
        EXPECT_EQ(axis1, c.axis1);
        EXPECT_EQ(joint->GetConstraintJoint(), c.constraint);
        // A list must fit the type in length to be taken, so two values for a free translation
        // leave three zeros. In a fitting list a text that is no number counts as 0 and keeps its
        // place, while a foreign child is skipped: 1, Other, "two", 3 gives 1, 0, 3.
        EXPECT_EQ(InitialValues(*joint), c.initial);
    }
}

TEST(JointXml, MissingKeysGiveTheReadersDefaults) {
    XmlModel m;
    Joint3D* joint = new Joint3D(&m.model);
    m.model.AppendKinematicPair(joint);
    // The joint first gets settings away from the defaults, so that a key the reader resets can be
    // told from one it leaves alone.
    joint->SetJointType(kScrewJoint);
    joint->SetMoveAxes(1, 1, 0.5);
    joint->SetOutputPosition(1);
    joint->SetInitValLocked(1);
    // A reference into the joint. The checks after both reads below look through it, which needs
    // ReadXML to fill the components in place.
    JointAdditionalComponents& c = joint->GetAdditionalComponents();
    c.HasSpring = 1;
    c.SpringValue = 9.0;
    c.HasMinimum = 1;
    c.MinimumValue = -2.0;
    // Without a section the reader reports 0 and returns before it touches the type, which is
    // still the screw set above.
    EXPECT_EQ(joint->ReadXML(nullptr, nullptr), 0);
    EXPECT_EQ(joint->GetJointType(), kScrewJoint);

    // The element has an angle but no JointType. The missing type makes the joint a pure rotation,
    // and the 0.25 is then dropped.
    ASSERT_EQ(m.document.LoadString(L"<Joint3D><ScrewAngle>0.25</ScrewAngle></Joint3D>"), 1);
    EXPECT_EQ(joint->ReadXML(nullptr, m.document.FindSection(L"Joint3D")), 1);
    EXPECT_EQ(joint->GetJointType(), kPureRotationJoint);
    int axis1 = -1, axis2 = -1;
    double screw = -1;
    joint->GetMoveAxes(axis1, axis2, screw);
    // The axes stay; the angle of a joint that is no screw is 0.
    EXPECT_EQ(axis1, 1);
    EXPECT_EQ(screw, 0.0);
    // A missing key is read as 1 here, although a newly made joint starts with 0. OutputPosition
    // goes the other way, from the 1 set above to 0.
    EXPECT_EQ(joint->GetGeneratePort(), 1);
    EXPECT_EQ(joint->GetOutputPosition(), 0);
    EXPECT_EQ(joint->GetUserConstraint(), 0);
    EXPECT_EQ(joint->GetInitValLocked(), 1);
    // A newly built set of components is the measure. With no components section the flags are
    // cleared and the values too go back, the spring value from 9.0.
    const JointAdditionalComponents defaults;
    EXPECT_EQ(c.HasSpring, 0);
    EXPECT_EQ(c.SpringValue, defaults.SpringValue);
    EXPECT_EQ(c.HasMinimum, 0);
    EXPECT_EQ(c.MinimumValue, defaults.MinimumValue);
    EXPECT_EQ(c.SpringValueBounds, defaults.SpringValueBounds);

    // A components section keeps the values it does not hold.
    c.SpringValue = 9.0;
    // Damping is switched on and then left out of the text below. A flag missing from the section
    // becomes 0, while a missing value such as the spring's 9.0 stays.
    c.HasDamping = 1;
    ASSERT_EQ(m.document.LoadString(L"<Joint3D><AdditionalComponents><HasSpring>true</HasSpring>"
                                    L"</AdditionalComponents></Joint3D>"),
              1);
    // The section is looked up anew because LoadString has put another text into the document.
    EXPECT_EQ(joint->ReadXML(nullptr, m.document.FindSection(L"Joint3D")), 1);
    EXPECT_EQ(c.HasSpring, 1);
    EXPECT_EQ(c.SpringValue, 9.0);
    EXPECT_EQ(c.HasDamping, 0);
}

TEST(JointXml, ConstraintValuesOnlyWithTheOverride) {
    // Three children for six places, the middle one empty, followed by a flag that depends on the
    // same override.
    const std::wstring values = L"<ConstraintSpringValues><ConstraintSpringValue>1</ConstraintSpringValue>"
                                L"<ConstraintSpringValue></ConstraintSpringValue>"
                                L"<ConstraintSpringValue>3</ConstraintSpringValue></ConstraintSpringValues>"
                                L"<OutputGlobalConstraintParameters>true</OutputGlobalConstraintParameters>";
    // The name override is a legal variable here, since C++ gives the word its meaning only in a
    // member declaration.
    for (int override : {0, 1}) {
        SCOPED_TRACE(override);
        XmlModel m;
        Joint3D* joint = m.Read(L"<Joint3D><OverrideConstraintParameter>" +
                                std::wstring(override ? L"true" : L"false") + L"</OverrideConstraintParameter>" +
                                values + L"</Joint3D>");
        EXPECT_EQ(joint->GetOverrideConstraintParameter(), override);
        EXPECT_EQ(joint->GetOutputGlobalConstraintParameters(), override);
        // 10000 is the default of the first springs. With the override off the list is skipped,
        // and the flag after it reads as 0 although its text says true.
        EXPECT_EQ(joint->GetConstraintSpringValues()[0], override ? 1.0 : 10000.0);
        // A child without text keeps its value.
        EXPECT_EQ(joint->GetConstraintSpringValues()[1], 10000.0);
        // The empty child still takes up place 1, so the third child lands in place 2 and not in
        // its gap.
        EXPECT_EQ(joint->GetConstraintSpringValues()[2], override ? 3.0 : 10000.0);
    }
}

TEST(JointXml, AConstraintJointOfTheHierarchyIsMadeOne) {
    XmlModel m;
    // Must be set before the read, because it is ReadXML that turns a joint with output of
    // constraint forces into a constraint joint.
    m.model.SetHierarchyForGeneration(1);
    Joint3D* joint = m.Read(L"<Joint3D><OutputConstraintForces>true</OutputConstraintForces></Joint3D>");
    EXPECT_EQ(joint->GetConstraintJoint(), 1);
    // The joint was made a constraint by the reader, so it does not count as one the user asked
    // for.
    EXPECT_EQ(joint->GetUserConstraint(), 0);
    // The same text in a model without the generation flag, which shows that the text alone does
    // not make the constraint.
    XmlModel tree;
    joint = tree.Read(L"<Joint3D><OutputConstraintForces>true</OutputConstraintForces></Joint3D>");
    EXPECT_EQ(joint->GetConstraintJoint(), 0);
}

TEST(JointXml, NamesAreMadeUniqueWhenInserted) {
    // A plain Mechanism, not an XmlModel, so renaming on read keeps its default and is on.
    Mechanism m;
    m.AddJoint(m.AddBody(L"Body0", L"A"), m.AddBody(L"Body1", L"B"), L"J");
    XMLDocument document;
    ASSERT_EQ(document.LoadString(L"<Joint3D><Name>J</Name></Joint3D>"), 1);
    Joint3D* joint = new Joint3D(&m.model);
    m.model.AppendKinematicPair(joint);
    joint->ReadXML(nullptr, document.FindSection(L"Joint3D"));
    // J is taken by the joint added first, so the new one gets the next number.
    EXPECT_EQ(Text(joint->GetName()), L"J2");
    // A name that is no valid name takes the joint's base.
    ASSERT_EQ(document.LoadString(L"<Joint3D><Name>9 lives</Name></Joint3D>"), 1);
    // "9 lives" starts with a digit and contains a blank. The base name Joint is used in its place
    // and numbered.
    Joint3D* other = new Joint3D(&m.model);
    m.model.AppendKinematicPair(other);
    other->ReadXML(nullptr, document.FindSection(L"Joint3D"));
    EXPECT_EQ(Text(other->GetName()), L"Joint2");
    // A whole document keeps its names.
    m.model.SetRenameOnRead(0);
    ASSERT_EQ(document.LoadString(L"<Joint3D><Name>J</Name></Joint3D>"), 1);
    // With renaming off a duplicate is accepted: the model now holds two joints with the name J.
    Joint3D* kept = new Joint3D(&m.model);
    m.model.AppendKinematicPair(kept);
    kept->ReadXML(nullptr, document.FindSection(L"Joint3D"));
    EXPECT_EQ(Text(kept->GetName()), L"J");
}

// Bodies A, B and C, a joint J between A and B.
struct EditedModel : Mechanism {
    // C is joined to nothing, which leaves its hinge point list empty until a test moves a hinge
    // point there.
    EditedModel() {
        a = AddBody(L"A", L"A");
        b = AddBody(L"B", L"B");
        c = AddBody(L"C", L"C");
        joint = AddJoint(a, b, L"J", kPureRotationJoint);
    }
    Body3D* a;
    Body3D* b;
    Body3D* c;
    Joint3D* joint;
};

TEST(JointEditCopy, TheCopyBorrowsAndAppliesBack) {
    EditedModel m;
    HingePoint3D* first = m.joint->GetHingePointList()[0];
    HingePoint3D* second = m.joint->GetHingePointList()[1];
    m.joint->GetAdditionalComponents().HasSpring = 1;
    {
        // The copy takes over the joint's pointers without adding a reference: the count stays 2
        // and the hinge point still names the edited joint as its pair.
        Joint3DData copy(m.joint);
        EXPECT_EQ(copy.GetKind(), kJointElement);
        EXPECT_EQ(copy.GetEditedJoint(), m.joint);
        EXPECT_EQ(copy.GetHingePointList()[0], first);
        EXPECT_EQ(first->GetReferenceCount(), 2);
        EXPECT_EQ(first->GetKinematicPair(), m.joint);
        EXPECT_EQ(copy.GetAdditionalComponents().HasSpring, 1);
        // The type comes before the values, as a change of type rebuilds a list whose length does
        // not fit.
        copy.SetJointType(kFreeTranslationJoint);
        SetInitialValues(copy, {1, 2, 3});
        copy.SetName(MyString(L"Renamed"));
        copy.SetGeneratePort(1);
        copy.ApplyToJoint();
    }
    // Checked after the copy is gone, so the results must live in the joint itself, and the copy's
    // destructor must not have given back the borrowed hinge points.
    EXPECT_EQ(m.joint->GetJointType(), kFreeTranslationJoint);
    EXPECT_EQ(InitialValues(*m.joint), (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(Text(m.joint->GetName()), L"Renamed");
    EXPECT_EQ(m.joint->GetGeneratePort(), 1);
    // The hinge points are still the joint's, with their counts.
    EXPECT_EQ(m.joint->GetHingePointList()[0], first);
    EXPECT_EQ(first->GetReferenceCount(), 2);
    EXPECT_EQ(second->GetBody(), m.b);
    // The scene object still has the ID text J although the joint is now called Renamed. A new
    // name does not reach the ID.
    EXPECT_EQ(m.joint->GetMainGLObject()->GetIDText().CompareWide(L"J"), 0);

    // A copy dropped without applying changes nothing.
    {
        Joint3DData copy(m.joint);
        copy.SetJointType(kWeldJoint);
    }
    EXPECT_EQ(m.joint->GetJointType(), kFreeTranslationJoint);
}

TEST(JointEditCopy, AReplacedHingePointMovesToItsNewBody) {
    EditedModel m;
    HingePoint3D* second = m.joint->GetHingePointList()[1];
    {
        Joint3DData copy(m.joint);
        // Puts a new hinge point in the place of the second one in the copy's list. The new one
        // has the same name and belongs to the copy until it is applied or dropped.
        copy.ReplaceHingePoint(second);
        ASSERT_EQ(copy.GetCreatedHingePoints().GetCount(), 1);
        HingePoint3D* created = copy.GetCreatedHingePoints()[0];
        EXPECT_EQ(copy.GetHingePointList()[1], created);
        EXPECT_EQ(Text(created->GetName()), Text(second->GetName()));
        EXPECT_EQ(created->GetReferenceCount(), 0);
        // The edited joint's hinge point is untouched so far.
        EXPECT_EQ(second->GetBody(), m.b);
        // This already enters the created hinge point in C's list, before anything is applied.
        created->SetBody(m.c);
        GLPosition position;
        position.Set(0.0, 0.5, 0.0);
        created->SetPosition(position);
        // Null is accepted and leaves the replacement above in force, as the body and position
        // still arrive below.
        copy.ReplaceHingePoint(nullptr);
        copy.ApplyToJoint();
        EXPECT_EQ(copy.GetCreatedHingePoints().GetCount(), 0);
    }
    // Applying carries body and position over to the existing hinge point instead of exchanging
    // the object. Pointers to it stay valid and its count stays 2.
    EXPECT_EQ(m.joint->GetHingePointList()[1], second);
    EXPECT_EQ(second->GetBody(), m.c);
    EXPECT_EQ(second->GetPositionRef().GetY(), 0.5);
    EXPECT_EQ(m.b->HasHingePoint(second), 0);
    EXPECT_EQ(m.c->HasHingePoint(second), 1);
    EXPECT_EQ(second->GetReferenceCount(), 2);
    // The created hinge point left C with its release.
    EXPECT_EQ(m.c->GetHingePointList().GetCount(), 1);
}

TEST(JointEditCopy, ADroppedCopyReleasesItsCreatedHingePoints) {
    EditedModel m;
    {
        Joint3DData copy(m.joint);
        copy.ReplaceHingePoint(m.joint->GetHingePointList()[0]);
        copy.GetCreatedHingePoints()[0]->SetBody(m.c);
        EXPECT_EQ(m.c->GetHingePointList().GetCount(), 1);
    }
    // The destructor has to take the created hinge point out of its body. Otherwise C's list would
    // keep a pointer to a released object.
    EXPECT_EQ(m.c->GetHingePointList().GetCount(), 0);
    EXPECT_EQ(m.joint->GetHingePointList()[0]->GetBody(), m.a);
}

TEST(JointEditCopy, SwappingTheCopySwapsTheJoint) {
    EditedModel m;
    HingePoint3D* first = m.joint->GetHingePointList()[0];
    HingePoint3D* second = m.joint->GetHingePointList()[1];
    Joint3DData copy(m.joint);
    copy.SwapHingePoints();
    // The copy remembers the swap in this flag besides exchanging its own list, and applying it
    // then swaps the joint too.
    EXPECT_EQ(copy.GetHingePointsSwapped(), 1);
    EXPECT_EQ(copy.GetHingePointList()[0], second);
    copy.ApplyToJoint();
    EXPECT_EQ(m.joint->GetHingePointList()[0], second);
    EXPECT_EQ(m.joint->GetHingePointList()[1], first);
    EXPECT_EQ(m.joint->GetFirstHingePoint(), second);
}

TEST(JointEditCopy, ANewJointIsShownByASphere) {
    EditedModel m;
    // Two hinge points without a joint, on bodies B and C, for the new joint to take.
    HingePoint3D* h1 = m.AddHinge(m.b, L"N1");
    HingePoint3D* h2 = m.AddHinge(m.c, L"N2");
    {
        // Without a model no joint can be made.
        Joint3DData orphan(nullptr);
        orphan.SetFirstHingePoint(h1);
        orphan.SetSecondHingePoint(h2);
        orphan.ApplyToJoint();
        EXPECT_EQ(orphan.GetEditedJoint(), nullptr);
    }
    EXPECT_EQ(h1->GetKinematicPair(), nullptr);
    // There is no joint to edit, so the model has to be passed in. ApplyToJoint then makes the
    // joint in it.
    Joint3DData copy(nullptr, &m.model);
    EXPECT_EQ(copy.GetEditedJoint(), nullptr);
    copy.SetFirstHingePoint(h1);
    copy.SetSecondHingePoint(h2);
    copy.SetName(MyString(L"New"));
    copy.SetJointType(kFreeMovingJoint);
    copy.ApplyToJoint();
    // After applying, the copy points to the joint it has made, so it can be reached from here.
    Joint3D* made = copy.GetEditedJoint();
    ASSERT_NE(made, nullptr);
    ASSERT_EQ(m.model.KinematicPairs.GetCount(), 2);
    EXPECT_EQ(m.model.KinematicPairs[1], made);
    EXPECT_EQ(Text(made->GetName()), L"New");
    // The ID is the copy's (renumbered with the others later).
    EXPECT_TRUE(made->GetIDText().IsEmpty());
    EXPECT_EQ(made->GetJointType(), kFreeMovingJoint);
    // No initial values were given. The twelve come from the type, nine for the rotation and three
    // for the shift.
    EXPECT_EQ(made->GetInitialValueList().GetCount(), 12);
    // The cast gives null for an object of another class, and the ASSERT stops the test before it
    // is dereferenced.
    GLSphere* sphere = dynamic_cast<GLSphere*>(made->GetMainGLObject());
    ASSERT_NE(sphere, nullptr);
    EXPECT_EQ(sphere->GetMeshScale().GetX(), 0.7);
    EXPECT_EQ(sphere->GetMeshScale().GetZ(), 0.7);
    EXPECT_TRUE(sphere->GetIDText().IsEmpty());
    EXPECT_EQ(sphere->GetParent(), m.Root());
    EXPECT_EQ(made->GetFirstHingePoint(), h1);
    EXPECT_EQ(made->GetSecondHingePoint(), h2);
    // The setters of the copy only borrowed. It is the made joint that claims the hinge points,
    // and their count is then 2, as for a joint from AddJoint.
    EXPECT_EQ(h1->GetKinematicPair(), made);
    EXPECT_EQ(h1->GetBody(), m.b);
    EXPECT_EQ(h2->GetReferenceCount(), 2);
}

} // namespace
