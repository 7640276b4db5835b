// Springs: defaults of both forms, the type and the twelve values, the XML
// element (the stiffness read back as written, the flags both ways), the
// drawing between the hinge points, the placement at the initial pose and
// the editable copy.
#include "multibody/Spring3D.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ModelTestScene.h"
#include "foundation/XMLDocument.h"
#include "scene/GLLine.h"
#include "scene/GLSpring.h"

using model_test::InitialValues;
using model_test::Mechanism;
using model_test::Text;
using model_test::WrittenElement;

namespace {

// Layout of the twelve initial values: the rotation matrix row by row at 0 to 8, then the
// translation at 9 to 11. These are the identity rotation and no translation.
const std::vector<double> kSpringIdentity = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};

// Expects 1 on the first three diagonal entries, 10 on the last three and 0 elsewhere. The
// comparison is exact, since the defaults are set and not computed.
void ExpectDefaultStiffness(Spring3D& spring) {
    const double diagonal[6] = {1, 1, 1, 10, 10, 10};
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 6; ++c)
            EXPECT_EQ(spring.GetKMatrix().GetAt(r, c), r == c ? diagonal[r] : 0.0) << r << c;
}

// Two bodies joined by a spring whose drawing hangs from its first hinge
// point's object.
struct SpringScene : Mechanism {
    explicit SpringScene(bool line = false) {
        a = AddBody(L"A", L"A");
        b = AddBody(L"B", L"B");
        HingePoint3D* h1 = AddHinge(a, L"S1");
        HingePoint3D* h2 = AddHinge(b, L"S2");
        // AddSpring is the second way to get a spring, besides constructing one on a model and
        // filling it from XML. The tests below rely on both giving the same defaults.
        spring = static_cast<Spring3D*>(model.AddSpring(MyString(L"Sp"), MyString(L"Spring1"), h1, h2, Frame(L"Sp")));
        if (line) drawing = new GLLine(&scene, h1->GetMainGLObject());
        else drawing = new GLSpring(&scene, h1->GetMainGLObject());
    }
    Body3D* a;
    Body3D* b;
    Spring3D* spring;
    GLBasicObject* drawing;
};

// Compares a spring constructed bare with one added between two hinge points. Although the joint
// type is the free moving one, a spring answers -1 to the start value calls and to both counts, so
// callers must not use those counts as sizes.
TEST(Springs, BothFormsStartWithTheDefaults) {
    BodyEditor model;
    Spring3D read(&model);
    SpringScene added;
    for (Spring3D* spring : {&read, added.spring}) {
        EXPECT_EQ(spring->GetKind(), kSpringElement);
        EXPECT_EQ(spring->GetPairKind(), 1);
        EXPECT_EQ(spring->GetJointType(), kFreeMovingJoint);
        EXPECT_EQ(spring->GetSpringType(), 0);
        EXPECT_EQ(InitialValues(*spring), kSpringIdentity);
        ExpectDefaultStiffness(*spring);
        MyArray<double> out;
        EXPECT_EQ(spring->GetStartValues(out), -1);
        const double values[6] = {};
        EXPECT_EQ(spring->SetStartValues(values), -1);
        EXPECT_EQ(spring->SetStartValuesAt(out, 0), -1);
        EXPECT_EQ(spring->GetCoordinateCount(), -1);
        EXPECT_EQ(spring->GetRateCount(), -1);
    }
}

TEST(Springs, TheTypeKeepsTwelveValuesAndThePoseAccessorsUseThem) {
    BodyEditor model;
    Spring3D spring(&model);
    // The list is emptied and given a single value through a cast, to show what happens when it
    // does not have its twelve entries.
    MyArray<double>& list = const_cast<MyArray<double>&>(spring.GetInitialValueList());
    list.RemoveAll();
    list.Add(3.0);
    // A type other than 0 and 1 leaves the initial values as they are, here the single 3.0.
    spring.SetSpringType(2);
    EXPECT_EQ(InitialValues(spring), std::vector<double>{3.0});
    GLPosition position;
    position.Set(7.0, 7.0, 7.0);
    // With too few values the getter writes nothing, so the caller's 7.0 survives. Code that reads
    // a pose this way has to initialise its argument first.
    spring.GetInitialPosition(position);
    EXPECT_EQ(position.GetX(), 7.0);
    // A valid type brings the list back to twelve values, the identity pose, and discards the
    // stray entry.
    spring.SetSpringType(1);
    EXPECT_EQ(spring.GetSpringType(), 1);
    EXPECT_EQ(InitialValues(spring), kSpringIdentity);

    position.Set(1.0, 2.0, 3.0);
    spring.SetInitialPosition(position);
    GLOrientation orientation;
    orientation.GetAngles().Set(0.0, 0.0, 1.5707963267948966);
    spring.SetInitialOrientation(orientation);
    const std::vector<double> values = InitialValues(spring);
    // R row by row: a quarter turn about z.
    EXPECT_NEAR(values[1], -1.0, 1e-15);
    EXPECT_NEAR(values[3], 1.0, 1e-15);
    // The translation fills entries 9 to 11, so the last one is z.
    EXPECT_EQ(values[11], 3.0);
    GLOrientation back;
    spring.GetInitialOrientation(back);
    double m[16];
    back.GetMatrix(m);
    // GetMatrix fills the array column by column, so m[1] is row 1, column 0: the sine of the
    // quarter turn, which the value list holds at index 3.
    EXPECT_NEAR(m[1], 1.0, 1e-15);
    GLPosition there;
    spring.GetInitialPosition(there);
    EXPECT_EQ(there.GetY(), 2.0);
}

// Writes a spring, reads it into another model and writes it again; the two texts must be equal.
// Renaming on read is switched off in both models, as the name would otherwise be open to change.
TEST(SpringXml, TheElementRoundTripsWithItsStiffnessAndFlags) {
    SpringScene stored;
    stored.model.SetRenameOnRead(0);
    Spring3D& spring = *stored.spring;
    spring.SetSpringType(1);
    spring.GetKValues()[1] = 2.0; // K[0][1]
    // Index 29, which is K[4][5]. One third has no finite decimal form, so the exact comparison
    // after reading needs enough digits in the written text.
    spring.GetKValues()[6 * 4 + 5] = 1.0 / 3.0;
    spring.MakeConstraintJoint(1);
    spring.SetOutputConstraintForces(1);
    spring.SetInitValLocked(1);
    GLPosition position;
    position.Set(0.5, -0.25, 2.0);
    spring.SetInitialPosition(position);
    const std::wstring written = WrittenElement(spring, L"Spring3D");
    // The lines are the columns: K[0][1] opens the second line.
    EXPECT_NE(written.find(L"\n2 1 0 0 0 0\n"), std::wstring::npos) << platform::WideToUtf8(written);
    EXPECT_NE(written.find(L"<SpringType>DualQuaternion</SpringType>"), std::wstring::npos);

    Mechanism fresh;
    fresh.model.SetRenameOnRead(0);
    fresh.AddBody(L"A", L"A");
    fresh.AddBody(L"B", L"B");
    XMLDocument document;
    ASSERT_EQ(document.LoadString(written.c_str()), 1);
    Spring3D* read = new Spring3D(&fresh.model);
    fresh.model.AppendKinematicPair(read);
    ASSERT_EQ(read->ReadXML(nullptr, document.FindSection(L"Spring3D")), 1);
    EXPECT_EQ(WrittenElement(*read, L"Spring3D"), written);
    EXPECT_EQ(read->GetKMatrix().GetAt(0, 1), 2.0);
    // The mirrored entry must stay 0: together with the check above it proves that the stiffness
    // was not transposed on the way.
    EXPECT_EQ(read->GetKMatrix().GetAt(1, 0), 0.0);
    EXPECT_EQ(read->GetKMatrix().GetAt(4, 5), 1.0 / 3.0);
    EXPECT_EQ(read->GetSpringType(), 1);
    EXPECT_EQ(read->GetUserConstraint(), 1);
    EXPECT_EQ(read->GetConstraintJoint(), 1);
    EXPECT_EQ(read->GetOutputConstraintForces(), 1);
    EXPECT_EQ(read->GetInitValLocked(), 1);
    EXPECT_EQ(InitialValues(*read)[10], -0.25);
    EXPECT_EQ(Text(read->GetName()), L"Spring1");
}

// Incomplete or unrecognised content must fall back to the defaults while ReadXML still succeeds.
// The type name is matched by letter case, and a stiffness of 35 numbers is rejected as a whole
// instead of filling the first 35 entries.
TEST(SpringXml, OlderAndShortElements) {
    struct Case {
        const char* label;
        const wchar_t* keys;
        int type;
        bool defaultStiffness;
        int userConstraint;
    };
    const Case cases[] = {
        {"only the pair's keys", L"", 0, true, 1},
        {"a type in other letter case", L"<SpringType>dualquaternion</SpringType>", 0, true, 1},
        {"35 numbers", L"<KValues>1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 "
                       L"30 31 32 33 34 35</KValues>",
         0, true, 1},
        {"a user constraint stored false", L"<UserConstraint>false</UserConstraint>", 0, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Mechanism m;
        XMLDocument document;
        const std::wstring text = std::wstring(L"<Spring3D><Name>S</Name>") + c.keys + L"</Spring3D>";
        ASSERT_EQ(document.LoadString(text.c_str()), 1);
        Spring3D* spring = new Spring3D(&m.model);
        m.model.AppendKinematicPair(spring);
        // Sets the user constraint to 1 before reading. A 1 afterwards then shows that a missing
        // key left the field alone, and a 0 that the stored false was read.
        spring->MakeConstraintJoint(1);
        ASSERT_EQ(spring->ReadXML(nullptr, document.FindSection(L"Spring3D")), 1);
        EXPECT_EQ(spring->GetSpringType(), c.type);
        EXPECT_EQ(InitialValues(*spring), kSpringIdentity);
        if (c.defaultStiffness) ExpectDefaultStiffness(*spring);
        // A file without the key keeps the field.
        EXPECT_EQ(spring->GetUserConstraint(), c.userConstraint);
    }
    Mechanism m;
    Spring3D spring(&m.model);
    // A missing section is reported as 0 and is not dereferenced.
    EXPECT_EQ(spring.ReadXML(nullptr, nullptr), 0);
    // Inserted, a spring's name is made unique from "Spring".
    m.AddBody(L"A", L"Spring");
    XMLDocument document;
    ASSERT_EQ(document.LoadString(L"<Spring3D><Name>Spring</Name></Spring3D>"), 1);
    Spring3D* inserted = new Spring3D(&m.model);
    m.model.AppendKinematicPair(inserted);
    inserted->ReadXML(nullptr, document.FindSection(L"Spring3D"));
    // Renaming is left on in this model, and the body already has the name, so uniqueness spans
    // bodies and springs. The next name tried is Spring2.
    EXPECT_EQ(Text(inserted->GetName()), L"Spring2");
}

TEST(SpringDrawing, FromTheFirstHingePointToTheSecond) {
    for (bool line : {false, true}) {
        SCOPED_TRACE(line ? "line" : "spring");
        SpringScene s(line);
        // Both kinds of drawing go through the same checks; they differ in the class whose end
        // position is read.
        HingePoint3D* h2 = s.spring->GetSecondHingePoint();
        // Coinciding hinge points: the drawing's shortest length.
        EXPECT_EQ(s.spring->PlaceJointObject(), 1);
        // Bound once and read again after the second placement, so PlaceJointObject has to update
        // this position in place.
        GLPosition& end = line ? static_cast<GLLine*>(s.drawing)->GetEndPosition()
                               : static_cast<GLSpring*>(s.drawing)->GetEndPosition();
        EXPECT_EQ(end.GetX(), 0.0);
        // A drawing of zero length is avoided by ending it 0.1 along y, while the spring's own
        // object still goes exactly to the second hinge point.
        EXPECT_EQ(end.GetY(), 0.1);
        EXPECT_EQ(end.GetZ(), 0.0);
        // The spring's object sits on the second hinge point's.
        GLMATRIX relative;
        s.spring->GetMainGLObject()->GetMatrixRelativeTo(h2->GetMainGLObject(), &relative, false);
        // Entries 12 to 14 of the matrix are the translation; 13 is y, the direction in which the
        // drawing was lengthened.
        EXPECT_NEAR(relative.m[13], 0.0, 1e-12);
        // The second body moved: the drawing reaches it.
        s.b->GetMainGLObject()->GetPosition().Set(1.0, 2.0, 3.0);
        // Moves the drawing away from its parent's origin on purpose. Placement must set it back
        // to 0, otherwise it would no longer start at the first hinge point.
        s.drawing->GetPosition().Set(5.0, 5.0, 5.0);
        EXPECT_EQ(s.spring->PlaceJointObject(), 1);
        EXPECT_NEAR(end.GetX(), 1.0, 1e-12);
        EXPECT_NEAR(end.GetZ(), 3.0, 1e-12);
        s.spring->GetMainGLObject()->GetMatrixRelativeTo(h2->GetMainGLObject(), &relative, false);
        EXPECT_NEAR(relative.m[12], 0.0, 1e-12);
        EXPECT_EQ(s.drawing->GetPosition().GetX(), 0.0);
    }
    SpringScene broken;
    // Without its first hinge point on a body the spring cannot be placed, and the call reports 0.
    broken.a->RemoveHingePoint(broken.spring->GetHingePointList()[0]);
    EXPECT_EQ(broken.spring->PlaceJointObject(), 0);
}

// Places the same twelve values with the user direction kept and cleared. The values describe the
// pose in the user's direction, so the reversed spring's object receives the inverse.
TEST(SpringPlacement, AReversedSpringTakesTheInversePose) {
    for (int userDirection : {1, 0}) {
        SCOPED_TRACE(userDirection);
        SpringScene s;
        s.model.SetReferenceBody(s.a);
        ASSERT_EQ(s.Walk(), 1);
        // Cleared after the walk and before the values are applied, so that ApplyInitialValues
        // meets a direction opposed to the one walked.
        if (!userDirection) s.spring->SetUserDirection(0);
        MyArray<double>& list = const_cast<MyArray<double>&>(s.spring->GetInitialValueList());
        // R a quarter turn about z, row by row; translation (1, 2, 3).
        const double values[12] = {0, -1, 0, 1, 0, 0, 0, 0, 1, 1, 2, 3};
        for (int k = 0; k < 12; ++k)
            list[k] = values[k];
        s.spring->ApplyInitialValues();
        GLBasicObject* moved = s.spring->GetMainGLObject();
        double m[16];
        moved->GetOrientation().GetMatrix(m);
        // Element (0, 1) of the rotation: R's or its transpose's.
        EXPECT_NEAR(m[4], userDirection ? -1.0 : 1.0, 1e-12);
        // The translation: t, or the inverse's -R' t = (-2, 1, -3).
        const double expected[3] = {userDirection ? 1.0 : -2.0, userDirection ? 2.0 : 1.0, userDirection ? 3.0 : -3.0};
        EXPECT_NEAR(moved->GetPosition().GetX(), expected[0], 1e-12);
        EXPECT_NEAR(moved->GetPosition().GetY(), expected[1], 1e-12);
        EXPECT_NEAR(moved->GetPosition().GetZ(), expected[2], 1e-12);
        EXPECT_EQ(moved->GetReversed(), userDirection ? 0 : 1);
        // Read back from the scene, the values are the ones placed.
        s.spring->ResetInitialValues();
        ASSERT_EQ(s.spring->GetInitialValueList().GetCount(), 12);
        for (int k = 0; k < 12; ++k) EXPECT_NEAR(s.spring->GetInitialValueList()[k], values[k], 1e-12) << k;
    }
}

// Edits go to a separate copy and reach the spring through ApplyToSpring. Swaps cancel in pairs:
// after 0 or 2 the first hinge point is still at index 0, after 1 it is not.
TEST(SpringEditCopy, AppliedBackAndSwappedAsOftenAsAnOddCount) {
    for (int swaps : {0, 1, 2}) {
        SCOPED_TRACE(swaps);
        SpringScene s;
        HingePoint3D* first = s.spring->GetHingePointList()[0];
        {
            // The inner block ends the copy's life before the spring is checked, so the results
            // cannot depend on the copy still existing.
            Spring3DData copy(s.spring);
            EXPECT_EQ(copy.GetHingePointList()[0], first);
            // The count is 2 while the copy lives and again 2 after it is gone, with or without a
            // swap, so editing leaves no extra reference on the hinge point.
            EXPECT_EQ(first->GetReferenceCount(), 2);
            for (int i = 0; i < swaps; ++i)
                copy.SwapHingePoints();
            copy.SetSpringType(1);
            copy.GetKValues()[0] = 4.0;
            copy.SetName(MyString(L"Renamed"));
            GLPosition rest;
            rest.Set(0.0, 0.0, 9.0);
            copy.SetRestPosition(rest);
            copy.ApplyToSpring();
        }
        EXPECT_EQ(s.spring->GetHingePointList()[0] == first, swaps != 1);
        EXPECT_EQ(s.spring->GetSpringType(), 1);
        EXPECT_EQ(s.spring->GetKMatrix().GetAt(0, 0), 4.0);
        EXPECT_EQ(Text(s.spring->GetName()), L"Renamed");
        GLPosition rest;
        s.spring->GetRestPosition(rest);
        EXPECT_EQ(rest.GetZ(), 9.0);
        EXPECT_EQ(first->GetReferenceCount(), 2);
    }
}

// A replacement is prepared on a hinge point that the copy creates, and the new body is set on
// that one. Applying moves the spring's existing hinge point to the body, so pointers to it held
// elsewhere stay valid.
TEST(SpringEditCopy, AReplacedHingePointMovesToItsNewBody) {
    SpringScene s;
    Body3D* c = s.AddBody(L"C", L"C");
    HingePoint3D* second = s.spring->GetHingePointList()[1];
    {
        Spring3DData copy(s.spring);
        copy.ReplaceHingePoint(second);
        ASSERT_EQ(copy.GetCreatedHingePoints().GetCount(), 1);
        copy.GetCreatedHingePoints()[0]->SetBody(c);
        copy.ApplyToSpring();
    }
    EXPECT_EQ(second->GetBody(), c);
    // One entry and not two: the created hinge point must not stay on the body beside the one that
    // moved there.
    EXPECT_EQ(c->GetHingePointList().GetCount(), 1);
    {
        // Dropped without applying: the created hinge point goes.
        Spring3DData copy(s.spring);
        copy.ReplaceHingePoint(s.spring->GetHingePointList()[0]);
        copy.GetCreatedHingePoints()[0]->SetBody(c);
    }
    // Still the one from the first block. The created hinge point was attached to this body too,
    // so destroying the copy has to take it off the body's list again.
    EXPECT_EQ(c->GetHingePointList().GetCount(), 1);
}

} // namespace
