// The joint constraint settings dialog on copies of the double pendulum's
// joints, through the UI driver: the values shown only with Override, the
// directions the joint type holds enabled, the values of the others written
// back unchanged, Cancel leaving the joint; the dialog's picture.

#include <gtest/gtest.h>

#include <cmath>
#include <cwchar>
#include <string>
#include <vector>

#include "DoublePendulum.h"
#include "foundation/MyString.h"
#include "multibody/EquationTree.h"
#include "multibody/Joint3DData.h"
#include "multibody/JointConstraintSettingsDialog.h"
#include "multibody/VariableNodes.h"
#include "platform/format.h"
#include "platform/paint.h"
#include "testing/ImageCompare.h"
#include "testing/TestData.h"

namespace {

using namespace dialogs_test;
using Constraint = CJointConstraintSettingsDialog;

constexpr const wchar_t* kConstraintCaption = L"Joint Constraint Settings";

// Values no text shows exactly, so that a value read back from its edit
// would differ.
void FillConstraintValues(Joint3D& joint) {
    for (int d = 0; d < 6; ++d) {
        joint.GetConstraintSpringValues()[d] = 1000.0 / 3.0 + d;
        joint.GetConstraintDamperValues()[d] = 10.0 / 7.0 + d;
    }
}

// A number as its edit shows it, read back.
double ConstraintAsShown(double value) { return std::wcstod(platform::FormatW(L"%.15g", value).c_str(), nullptr); }

// Per joint type and axis: which of the six directions are enabled (spring
// and damper alike); every value edit shows only with Override.
TEST(JointConstraintSettings, TheJointTypeEnablesItsConstrainedDirections) {
    struct Case {
        int type;
        int axis;
        const char* enabled;
    } cases[] = {
        {kPureRotationJoint, 1, "101111"},      {kPureRotationJoint, 2, "110111"},
        {kPureTranslationJoint, 0, "111011"},   {kScrewJoint, 2, "110110"},
        {kFreeRotationJoint, 2, "000111"},      {kFreeTranslationJoint, 0, "111000"},
        {kFreeMovingJoint, 2, "000000"},        {kWeldJoint, 2, "111111"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::WideToUtf8(Joint3D::TypeName(c.type)));
        DoublePendulum p;
        p.j1->SetJointType(c.type);
        p.j1->SetMoveAxes(c.axis, c.axis, 0.0);
        Joint3DData copy(p.j1);
        Constraint dialog(&copy);
        std::vector<bool> shownWithout;
        std::string springs, dampers;
        RunModal(dialog, kConstraintCaption, {[&](HWND d) {
                     for (int d6 = 0; d6 < 6; ++d6)
                         for (int id : {Constraint::kSpringEdits[d6], Constraint::kDamperEdits[d6],
                                        Constraint::kSpringCaptions[d6], Constraint::kDamperUnits[d6]})
                             shownWithout.push_back(user::IsVisible(d, id));
                     for (int id : {Constraint::kSpringGroup, Constraint::kDamperGroup})
                         shownWithout.push_back(user::IsVisible(d, id));
                     EXPECT_TRUE(user::IsVisible(d, Constraint::kOverride));
                     EXPECT_TRUE(user::IsVisible(d, Constraint::kGlobalParameters));
                     user::Click(d, Constraint::kOverride);
                     for (int d6 = 0; d6 < 6; ++d6) {
                         EXPECT_TRUE(user::IsVisible(d, Constraint::kSpringEdits[d6]));
                         springs += user::IsEnabled(d, Constraint::kSpringEdits[d6]) ? '1' : '0';
                         dampers += user::IsEnabled(d, Constraint::kDamperEdits[d6]) ? '1' : '0';
                         EXPECT_EQ(user::IsEnabled(d, Constraint::kSpringCaptions[d6]),
                                   user::IsEnabled(d, Constraint::kSpringEdits[d6]));
                         EXPECT_EQ(user::IsEnabled(d, Constraint::kDamperUnits[d6]),
                                   user::IsEnabled(d, Constraint::kDamperEdits[d6]));
                     }
                     user::Click(d, IDCANCEL);
                 }});
        EXPECT_EQ(shownWithout, std::vector<bool>(26, false));
        EXPECT_EQ(springs, c.enabled);
        EXPECT_EQ(dampers, c.enabled);
    }
}

// OK writes the two flags and the typed values; the values of disabled
// directions, and all of them without Override, go back exactly as they
// were. Cancel leaves the joint.
TEST(JointConstraintSettings, OkWritesTheTypedValuesAndKeepsTheOthers) {
    struct Case {
        bool override;
        int button;
    } cases[] = {{true, IDOK}, {false, IDOK}, {true, IDCANCEL}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.override) + " " + std::to_string(c.button));
        DoublePendulum p;
        p.j1->SetMoveAxes(1, 1, 0.0);  // PureRotation about y
        FillConstraintValues(*p.j1);
        Joint3DData copy(p.j1);
        std::vector<double> springsBefore(copy.GetConstraintSpringValues(), copy.GetConstraintSpringValues() + 6);
        std::vector<double> dampersBefore(copy.GetConstraintDamperValues(), copy.GetConstraintDamperValues() + 6);
        Constraint dialog(&copy);
        std::wstring shownSpring;
        EXPECT_EQ(RunModal(dialog, kConstraintCaption,
                           {[&](HWND d) {
                               user::Click(d, Constraint::kGlobalParameters);
                               if (c.override) {
                                   user::Click(d, Constraint::kOverride);
                                   shownSpring = user::Text(d, Constraint::kSpringEdits[0]);
                                   user::SetText(d, Constraint::kSpringEdits[0], L"5e6");
                                   user::SetText(d, Constraint::kDamperEdits[5], L"250");
                               }
                               user::Click(d, c.button);
                           }}),
                  c.button);
        std::vector<double> springs(copy.GetConstraintSpringValues(), copy.GetConstraintSpringValues() + 6);
        std::vector<double> dampers(copy.GetConstraintDamperValues(), copy.GetConstraintDamperValues() + 6);
        std::vector<double> expectedSprings = springsBefore, expectedDampers = dampersBefore;
        if (c.button == IDOK && c.override) {
            EXPECT_EQ(shownSpring, L"333.333333333333");
            // The enabled directions are read back as their edits show them;
            // the Y rotation is free: its pair goes back unchanged.
            for (int d = 0; d < 6; ++d)
                if (d != 1) {
                    expectedSprings[d] = ConstraintAsShown(springsBefore[d]);
                    expectedDampers[d] = ConstraintAsShown(dampersBefore[d]);
                }
            expectedSprings[0] = 5e6;
            expectedDampers[5] = 250;
        }
        EXPECT_EQ(springs, expectedSprings);
        EXPECT_EQ(dampers, expectedDampers);
        EXPECT_EQ(copy.GetOverrideConstraintParameter(), c.button == IDOK && c.override ? 1 : 0);
        EXPECT_EQ(copy.GetOutputGlobalConstraintParameters(), c.button == IDOK ? 1 : 0);
    }
}

// The pendulum's lower arm also tied to World by a rotation about y solved
// as a constraint; the walk from World, the tree's equations, then the
// constraint joint's spring-damper equations; the text written.
std::wstring GenerateLoop(DoublePendulum& p, Joint3D* loop) {
    p.model.SetHierarchyForGeneration(1);
    MyArray<Body3D*> bodies;
    p.model.GetBodies(bodies);
    for (int i = 0; i < bodies.GetCount(); ++i)
        bodies[i]->SetBodyIndex(-1);
    int bodyCounter = 0, stateCounter = 0;
    MyArray<Body3D*> bodyPath;
    MyArray<Joint3D*> jointPath;
    EXPECT_EQ(p.base->BuildTree(bodyCounter, stateCounter, nullptr, bodyPath, jointPath), 1);
    p.model.ClearGenerationData();
    p.model.ClearPortNodes();
    EquationTree tree;
    for (const wchar_t* name : {L"J1", L"T1", L"J2", L"T2"}) {
        VariableNode* node = new VariableNode(name, &tree);
        node->SetDimensions(6, 1);
        (name[0] == L'J' ? p.model.GetJacobianList() : p.model.GetTwistList()).Add(node);
    }
    EXPECT_EQ(p.base->GenerateEquations(&tree), 1);
    EXPECT_EQ(loop->GenerateConstraintEquations(&tree, 1), 1);
    MyString text;
    tree.WriteModelText(text);
    return text.GetString() ? text.GetString() : L"";
}

// The values of a parameter declaration "real <name> = <value>;"; NaN when
// the text declares none.
double ConstraintDeclaredValue(const std::wstring& text, const std::wstring& name) {
    const std::wstring head = L"real " + name + L" = ";
    const size_t at = text.find(head);
    return at == std::wstring::npos ? NAN : std::wcstod(text.c_str() + at + head.size(), nullptr);
}

// The overrides typed in the dialog become the joint's own parameters of
// its constrained directions in the generated spring-damper equations;
// without Override the model's parameters serve.
TEST(JointConstraintSettings, OverridesReachTheGeneratedSpringDampers) {
    for (bool override : {true, false}) {
        SCOPED_TRACE(override);
        DoublePendulum p;
        Joint3D* loop = p.model.AddJointBetween(p.base, p.lower, kPureRotationJoint);
        ASSERT_NE(loop, nullptr);
        loop->SetName(MyString(L"Loop"));
        loop->SetMoveAxes(1, 1, 0.0);
        loop->MakeConstraintJoint(1);
        Joint3DData copy(loop);
        Constraint dialog(&copy);
        RunModal(dialog, kConstraintCaption, {[&](HWND d) {
                     if (override) {
                         user::Click(d, Constraint::kOverride);
                         user::SetText(d, Constraint::kSpringEdits[0], L"5e6");
                         user::SetText(d, Constraint::kDamperEdits[2], L"250");
                         user::SetText(d, Constraint::kSpringEdits[3], L"7e7");
                     }
                     user::Click(d, IDOK);
                 }});
        copy.ApplyToJoint();
        const std::wstring text = GenerateLoop(p, loop);
        if (override) {
            EXPECT_EQ(ConstraintDeclaredValue(text, L"Loop\\constraintRotSpringKX"), 5e6) << platform::WideToUtf8(text);
            EXPECT_EQ(ConstraintDeclaredValue(text, L"Loop\\constraintRotDamperDZ"), 250.0);
            EXPECT_EQ(ConstraintDeclaredValue(text, L"Loop\\constraintTransSpringKX"), 7e7);
            EXPECT_EQ(text.find(L"Loop\\constraintRotSpringKY"), std::wstring::npos) << "the free direction";
        } else {
            EXPECT_EQ(text.find(L"Loop\\constraint"), std::wstring::npos) << platform::WideToUtf8(text);
        }
    }
}

TEST(JointConstraintSettings, MatchesItsReference) {
    DoublePendulum p;
    p.j1->SetMoveAxes(1, 1, 0.0);
    p.j1->SetOverrideConstraintParameter(1);
    Joint3DData copy(p.j1);
    Constraint dialog(&copy);
    RunModal(dialog, kConstraintCaption, {[&](HWND d) {
                 CBitmap image;
                 ASSERT_TRUE(platform::RenderWindow(d, &image));
                 const CSize size = image.GetSize();
                 EXPECT_TRUE(image_compare::MatchesReference(
                     image, testing_support::TestDataFile(__FILE__, "joint_constraint_settings.png"),
                     size.cx * size.cy / 100));
                 user::Click(d, IDCANCEL);
             }});
}

} // namespace
