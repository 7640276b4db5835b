// The joint additional components dialog on copies of the double
// pendulum's elbow joint (as the joint properties dialog runs it), through
// the UI driver: the end stops in the model's angle unit, the unit captions,
// the enabling by the check boxes, the range prompt and the end-stop check
// that refuses before anything is written; the applied copy's end stops in
// the generated equations; the dialog's picture.

#include <gtest/gtest.h>

#include <cmath>
#include <cwchar>
#include <string>
#include <vector>

#include "DoublePendulum.h"
#include "foundation/MyString.h"
#include "multibody/EquationTree.h"
#include "multibody/Joint3DData.h"
#include "multibody/JointAdditionalComponentsDialog.h"
#include "multibody/VariableNodes.h"
#include "platform/paint.h"
#include "testing/ImageCompare.h"
#include "testing/TestData.h"

namespace {

using namespace dialogs_test;
using Components = CJointAdditionalComponentsDialog;

// Each test copies a joint into a Joint3DData, hands the record inside that copy to the dialog and
// runs the dialog modally, while a scripted step works the controls and clicks a button. The
// assertions then read the record; the joint gets its values only through ApplyToJoint, which just
// the equation test calls. The two tests in which a message box may appear build the
// ScriptedUiDriver themselves and queue its answer before DoModal. Steps run inside the modal
// loop, so they must end by closing the dialog, and what they capture must outlive the loop.
constexpr const wchar_t* kComponentsCaption = L"Spring / Damping";
// Pi / 2 radians, which is 90 degrees or 100 grads; 2 * kQuarterTurn is therefore the half turn
// that 180 degrees or 200 grads must store.
constexpr double kQuarterTurn = 1.5707963267948966;

// Stops at the first character that cannot continue the number, so the rest of an equation text
// may follow: "0.5; ..." gives 0.5. Text without a leading number gives 0.
double ComponentsNumber(const std::wstring& text) { return std::wcstod(text.c_str(), nullptr); }

// The boxes the driver answered, as "caption: text".
std::vector<std::wstring> ComponentsBoxes(const platform::ScriptedUiDriver& driver) {
    std::vector<std::wstring> boxes;
    // Boxes stay in the order the driver recorded them, so comparing the whole vector checks
    // count, order and wording at once.
    for (const platform::UiEvent& e : driver.Events())
        if (e.kind == platform::UiEvent::Kind::MessageBox) boxes.push_back(e.caption + L": " + e.text);
    return boxes;
}

// A quarter turn as the minimum shows in the model's unit and goes back in
// radians; the captions show the unit of the joint's coordinate.
TEST(JointAdditionalComponents, EndStopsShowInTheModelsUnitAndAreStoredInRadians) {
    // Angle type 1 goes with degrees, 2 with grads and 0 with radians. The screw joint counts as
    // angular. The translation row keeps degrees set on the model to show that a length is not
    // converted: its 1.5707963267949 is shown as it is stored, in metres. In the screw row the
    // typed 90 equals the minimum, which OK accepts.
    struct Case {
        int jointType;
        int angleType;
        const wchar_t* shownMinimum;
        const wchar_t* unit;
        const wchar_t* typedMaximum;
        double storedMaximum;
    } cases[] = {
        {kPureRotationJoint, 1, L"90", L"{Degrees}", L"180", 2 * kQuarterTurn},
        {kPureRotationJoint, 2, L"100", L"{Grads}", L"200", 2 * kQuarterTurn},
        {kPureRotationJoint, 0, L"1.5707963267949", L"{Radians}", L"3", 3.0},
        {kScrewJoint, 1, L"90", L"{Degrees}", L"90", kQuarterTurn},
        {kPureTranslationJoint, 1, L"1.5707963267949", L"{m}", L"2.5", 2.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::WideToUtf8(c.unit));
        // A new pendulum per case keeps the angle unit and joint type of one row from reaching the
        // next.
        DoublePendulum p;
        p.model.SetAngleType(c.angleType);
        p.j2->SetJointType(c.jointType);
        Joint3DData copy(p.j2);
        JointAdditionalComponents& record = copy.GetAdditionalComponents();
        // Only the minimum is on at the start, stored in radians. The maximum starts off and at 0,
        // so the value found afterwards must come from the text typed in the step.
        record.HasMinimum = 1;
        record.MinimumValue = kQuarterTurn;
        record.HasMaximum = 0;
        record.MaximumValue = 0.0;
        const bool angular = c.jointType != kPureTranslationJoint;
        // The dialog gets the record and the model but not the joint, so this flag has to tell it
        // whether the coordinate is an angle (1) or a length (0). It must agree with the joint
        // type set above.
        Components dialog(&record, &p.model, angular ? 1 : 0);
        std::wstring shown, minimumUnit, maximumUnit;
        std::vector<bool> rotationUnits, translationUnits;
        EXPECT_EQ(RunModal(dialog, kComponentsCaption,
                           {[&](HWND d) {
                               shown = user::Text(d, Components::kMinimum);
                               minimumUnit = user::Text(d, Components::kMinimumUnit);
                               maximumUnit = user::Text(d, Components::kMaximumUnit);
                               // Rotation and translation units are separate captions, and one of
                               // each pair shows. An angular joint must give four times true here
                               // and four times false in the next loop, a translation the reverse.
                               for (int id : {Components::kSpringRotationUnit, Components::kDampingRotationUnit,
                                              Components::kEndStopSpringRotationUnit,
                                              Components::kEndStopDampingRotationUnit})
                                   rotationUnits.push_back(user::IsVisible(d, id));
                               for (int id :
                                    {Components::kSpringTranslationUnit, Components::kDampingTranslationUnit,
                                     Components::kEndStopSpringTranslationUnit,
                                     Components::kEndStopDampingTranslationUnit})
                                   translationUnits.push_back(user::IsVisible(d, id));
                               // The box comes before the text because the maximum's edit is
                               // disabled while its box is off.
                               user::SetCheck(d, Components::kHasMaximum, BST_CHECKED);
                               user::SetText(d, Components::kMaximum, c.typedMaximum);
                               user::Click(d, IDOK);
                           }}),
                  IDOK);
        EXPECT_EQ(shown, c.shownMinimum);
        EXPECT_EQ(minimumUnit, c.unit);
        EXPECT_EQ(maximumUnit, c.unit);
        EXPECT_EQ(rotationUnits, std::vector<bool>(4, angular));
        EXPECT_EQ(translationUnits, std::vector<bool>(4, !angular));
        // The minimum was not typed, yet OK reads it back from its edit. In the radians row
        // 1.5707963267949 lies about 3.4e-15 above kQuarterTurn, which the 1e-15 used for the
        // maximum below would reject.
        EXPECT_NEAR(record.MinimumValue, kQuarterTurn, 1e-14);  // as the 15 digits shown read back
        EXPECT_EQ(record.HasMaximum, 1);
        EXPECT_NEAR(record.MaximumValue, c.storedMaximum, 1e-15);
    }
}

// OK takes a minimum equal to the maximum, and a minimum above it while
// only one end stop is on; with both on it is refused with its message and
// nothing is written: Cancel afterwards leaves the whole record as it was.
TEST(JointAdditionalComponents, OkChecksTheEndStopsBeforeWritingAnything) {
    struct Case {
        const wchar_t* minimum;
        const wchar_t* maximum;
        // A button state for SetCheck, not the 0 or 1 the record holds; the accepted branch
        // converts it before comparing.
        int hasMaximum;
        bool refused;
    } cases[] = {
        {L"30", L"30", BST_CHECKED, false},
        {L"60", L"30", BST_UNCHECKED, false},
        {L"60", L"30", BST_CHECKED, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::WideToUtf8(c.minimum) + " " + platform::WideToUtf8(c.maximum));
        DoublePendulum p;
        p.model.SetAngleType(1);
        Joint3DData copy(p.j2);
        JointAdditionalComponents& record = copy.GetAdditionalComponents();
        // Taken by value before the dialog runs, since the dialog writes through its pointer into
        // record.
        const JointAdditionalComponents before = record;
        Components dialog(&record, &p.model, 1);
        platform::ScriptedUiDriver driver;
        bool openAfterOk = false;
        std::vector<Step> steps = {[&](HWND d) {
            // Valid spring and damping entries accompany the end stops in the refused case too, so
            // that a write made before the end-stop check can be noticed in the record.
            user::SetCheck(d, Components::kHasSpring, BST_CHECKED);
            user::SetText(d, Components::kSpringValue, L"42");
            user::SetCheck(d, Components::kHasDamping, BST_CHECKED);
            user::SetCheck(d, Components::kHasMinimum, BST_CHECKED);
            user::SetText(d, Components::kMinimum, c.minimum);
            user::SetCheck(d, Components::kHasMaximum, c.hasMaximum);
            user::SetText(d, Components::kMaximum, c.maximum);
            user::Click(d, IDOK);
            // An accepted OK can leave the window handle alive but hidden until DoModal unwinds,
            // so existence alone does not tell the two outcomes apart. Only a refused OK leaves
            // the window visible.
            openAfterOk = ::IsWindow(d) && ::IsWindowVisible(d);
            // After a refusal the modal loop is still running; without this Cancel DoModal would
            // not return.
            if (openAfterOk) user::Click(d, IDCANCEL);
        }};
        driver.Dialog(kComponentsCaption, steps);
        // Queued only where a box is expected. Both branches below check the list of boxes, so a
        // missing or an extra one fails the test.
        if (c.refused) driver.MessageBox(IDOK);
        INT_PTR result = 0;
        {
            // The driver has to be in place before DoModal starts, and the scope ends before the
            // driver's problems and events are read.
            platform::UiDriverScope scope(&driver);
            result = dialog.DoModal();
        }
        EXPECT_TRUE(driver.Problems().empty());
        if (c.refused) {
            EXPECT_EQ(result, IDCANCEL);
            EXPECT_TRUE(openAfterOk);
            EXPECT_EQ(ComponentsBoxes(driver),
                      (std::vector<std::wstring>{L"Gyrant Editor: Minimum Value must be smaller than maximum Value"}));
            EXPECT_EQ(record.HasSpring, before.HasSpring);
            EXPECT_EQ(record.SpringValue, before.SpringValue);
            EXPECT_EQ(record.HasDamping, before.HasDamping);
            EXPECT_EQ(record.HasMinimum, before.HasMinimum);
            EXPECT_EQ(record.MinimumValue, before.MinimumValue);
        } else {
            EXPECT_EQ(result, IDOK);
            EXPECT_TRUE(ComponentsBoxes(driver).empty());
            EXPECT_EQ(record.HasSpring, 1);
            EXPECT_EQ(record.SpringValue, 42.0);
            EXPECT_EQ(record.HasDamping, 1);
            EXPECT_EQ(record.HasMaximum, c.hasMaximum == BST_CHECKED ? 1 : 0);
            // With degrees set, 30 must be stored as 0.5235987755982988 and 60 as
            // 1.0471975511965976. The second row also shows that a minimum above the typed maximum
            // is stored when the maximum is off.
            EXPECT_NEAR(record.MinimumValue, ComponentsNumber(c.minimum) * 0.017453292519943295, 1e-15);
        }
    }
}

// A spring or damping value below 0 is refused with the range prompt and
// the dialog stays; Cancel leaves the record.
TEST(JointAdditionalComponents, ValuesOutsideTheirRangeAreRefused) {
    for (int edit : {Components::kSpringValue, Components::kDampingValue, Components::kEndStopSpring,
                     Components::kEndStopDamping}) {
        SCOPED_TRACE(edit);
        DoublePendulum p;
        Joint3DData copy(p.j2);
        JointAdditionalComponents& record = copy.GetAdditionalComponents();
        // These flags enable all four edits under test. The end stops' spring and damping need one
        // end stop on, which HasMinimum provides.
        record.HasSpring = record.HasDamping = record.HasMinimum = 1;
        const JointAdditionalComponents before = record;
        Components dialog(&record, &p.model, 1);
        platform::ScriptedUiDriver driver;
        driver.Dialog(kComponentsCaption, {[&](HWND d) {
                                               user::SetText(d, edit, L"-1");
                                               user::Click(d, IDOK);
                                               // A non-fatal check, so that a failure still goes on
                                               // to the Cancel that ends the modal loop.
                                               EXPECT_TRUE(::IsWindowVisible(d));
                                               user::Click(d, IDCANCEL);
                                           }});
        // The box appears in the middle of the dialog's step, but its answer is queued here
        // because nothing can be added once DoModal is running.
        driver.MessageBox(IDOK);
        {
            platform::UiDriverScope scope(&driver);
            EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        }
        EXPECT_TRUE(driver.Problems().empty());
        EXPECT_EQ(ComponentsBoxes(driver).size(), 1u);
        // The size check above does not stop the test, so an empty list must not be indexed.
        if (!ComponentsBoxes(driver).empty())
            EXPECT_NE(ComponentsBoxes(driver)[0].find(L"Please enter a number between 0 and 1e+308."), std::wstring::npos)
                << platform::WideToUtf8(ComponentsBoxes(driver)[0]);
        EXPECT_EQ(record.SpringValue, before.SpringValue);
        EXPECT_EQ(record.DampingValue, before.DampingValue);
        // All four values are compared whichever edit was set, so a refused entry that landed in a
        // neighbouring value would show as well.
        EXPECT_EQ(record.SpringValueBounds, before.SpringValueBounds);
        EXPECT_EQ(record.DampingValueBounds, before.DampingValueBounds);
    }
}

// Each value edit and its caption follow their check box; the end stops'
// spring and damping follow either end stop.
TEST(JointAdditionalComponents, TheCheckBoxesEnableTheirValues) {
    DoublePendulum p;
    Joint3DData copy(p.j2);
    JointAdditionalComponents& record = copy.GetAdditionalComponents();
    // Starts from a default record, so the elbow joint's own settings cannot change the first
    // state; only damping is then switched on.
    record = JointAdditionalComponents();
    record.HasDamping = 1;
    Components dialog(&record, &p.model, 1);
    // The order here fixes the digits of the state strings: value and caption of spring, damping,
    // minimum, maximum, end-stop spring and end-stop damping. In "001100000000" the two ones are
    // thus the damping value and its caption. Reordering this list means rewriting the expected
    // strings.
    const int controls[] = {Components::kSpringValue,   Components::kSpringCaption,  Components::kDampingValue,
                            Components::kDampingCaption, Components::kMinimum,        Components::kMinimumCaption,
                            Components::kMaximum,        Components::kMaximumCaption, Components::kEndStopSpring,
                            Components::kEndStopSpringCaption, Components::kEndStopDamping,
                            Components::kEndStopDampingCaption};
    auto enabled = [&](HWND d) {
        std::string state;
        for (int id : controls)
            state += user::IsEnabled(d, id) ? '1' : '0';
        return state;
    };
    std::vector<std::string> states;
    RunModal(dialog, kComponentsCaption, {[&](HWND d) {
                 states.push_back(enabled(d));
                 // Click toggles the box and lets the dialog react, so the result depends on the
                 // clicks before it.
                 user::Click(d, Components::kHasSpring);
                 states.push_back(enabled(d));
                 user::Click(d, Components::kHasMaximum);
                 states.push_back(enabled(d));
                 // Damping, spring and maximum are on at this point. The three clicks turn damping
                 // and maximum off and minimum on, which gives "110011001111": the last four
                 // controls stay enabled through the other end stop.
                 user::Click(d, Components::kHasDamping);
                 user::Click(d, Components::kHasMaximum);
                 user::Click(d, Components::kHasMinimum);
                 states.push_back(enabled(d));
                 user::Click(d, IDCANCEL);
             }});
    EXPECT_EQ(states, (std::vector<std::string>{"001100000000", "111100000000", "111100111111", "110011001111"}));
}

// The limits entered in degrees reach the generated end-stop parameters in
// radians once the copy is applied to the joint.
TEST(JointAdditionalComponents, TheGeneratedEndStopsCarryTheConvertedLimits) {
    DoublePendulum p;
    p.model.SetAngleType(1);
    Joint3DData copy(p.j2);
    Components dialog(&copy.GetAdditionalComponents(), &p.model, 1);
    RunModal(dialog, kComponentsCaption, {[&](HWND d) {
                 user::SetCheck(d, Components::kHasMinimum, BST_CHECKED);
                 user::SetText(d, Components::kMinimum, L"-45");
                 user::SetCheck(d, Components::kHasMaximum, BST_CHECKED);
                 user::SetText(d, Components::kMaximum, L"90");
                 user::Click(d, IDOK);
             }});
    // The dialog wrote only into the copy, so this must come before the equations are generated
    // from p.j2.
    copy.ApplyToJoint();

    EquationTree tree;
    // The test does not delete these nodes; each is handed the tree when it is built. The name
    // given to q returns in the two conditions checked at the end.
    VariableNode* q = new VariableNode(L"Lower\\phi", &tree);
    VariableNode* qd = new VariableNode(L"Lower\\omega", &tree);
    MyArray<ExpressionNode*> terms;
    EXPECT_EQ(p.j2->GenerateAdditionalComponentEquations(MyString(L"Lower"), q, qd, terms, &tree, 0), 1);
    MyString text;
    tree.WriteModelText(text);
    // A std::wstring must not be built from a null pointer, so null counts as empty text.
    const std::wstring equations = text.GetString() ? text.GetString() : L"";
    auto parameter = [&](const std::wstring& name) {
        const std::wstring head = L"real " + name + L" = ";
        const size_t at = equations.find(head);
        // A missing declaration gives NaN, which fails every EXPECT_NEAR, so an absent parameter
        // cannot pass as a value.
        return at == std::wstring::npos ? NAN : ComponentsNumber(equations.substr(at + head.size()));
    };
    // -45 degrees is -pi / 4, half of a negative quarter turn. The tolerance is wider than in the
    // record tests because the number has also passed through the written model text.
    EXPECT_NEAR(parameter(L"Lower\\MinimumEndStop"), -kQuarterTurn / 2, 1e-12) << platform::WideToUtf8(equations);
    EXPECT_NEAR(parameter(L"Lower\\MaximumEndStop"), kQuarterTurn, 1e-12);
    EXPECT_NE(equations.find(L"if (Lower\\phi < Lower\\MinimumEndStop) then"), std::wstring::npos);
    EXPECT_NE(equations.find(L"if (Lower\\phi > Lower\\MaximumEndStop) then"), std::wstring::npos);
}

// The picture is taken inside the step, because the dialog's window exists only while the modal
// loop runs.
TEST(JointAdditionalComponents, MatchesItsReference) {
    DoublePendulum p;
    p.model.SetAngleType(1);
    Joint3DData copy(p.j2);
    JointAdditionalComponents& record = copy.GetAdditionalComponents();
    record.HasSpring = record.HasMinimum = 1;
    // Stored in radians; with degrees set on the model this is a minimum of -90.
    record.MinimumValue = -kQuarterTurn;
    Components dialog(&record, &p.model, 1);
    RunModal(dialog, kComponentsCaption, {[&](HWND d) {
                 CBitmap image;
                 ASSERT_TRUE(platform::RenderWindow(d, &image));
                 const CSize size = image.GetSize();
                 // The last argument is a hundredth of the picture's pixel count, so it follows
                 // the dialog's size: 400 by 300 pixels would give 1200.
                 EXPECT_TRUE(image_compare::MatchesReference(
                     image, testing_support::TestDataFile(__FILE__, "joint_additional_components.png"),
                     size.cx * size.cy / 100));
                 user::Click(d, IDCANCEL);
             }});
}

} // namespace
