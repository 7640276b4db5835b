// The Windows side's element operations through the dialog table into the
// real dialogs, on the double pendulum: each opens its dialog on the right
// element, and an accepted (or live) edit flags the document while a plain
// Cancel leaves it as it was.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "PendulumFixture.h"
#include "multibody/AdditionalCodeData.h"
#include "multibody/AdditionalCodeDialog.h"
#include "multibody/Body3DPropertiesDialog.h"
#include "multibody/JointPropertiesDialog.h"
#include "multibody/ModelSettingsDialog.h"
#include "multibody/Port3D.h"
#include "multibody/PortPropertiesDialog.h"
#include "multibody/Repr3DSheet.h"
#include "multibody/ResizeRepresentationDialog.h"
#include "multibody/Spring3D.h"
#include "multibody/SpringPropertiesDialog.h"
#include "multibody/WindowsBodyEditorInterface.h"
#include "platform/text.h"
#include "platform/uidriver.h"
#include "scene/GLCamera.h"
#include "scene/GLSphere.h"
#include "testing/ScriptedUiDriver.h"

namespace editor_dialog_entries_test {

namespace user = platform::user;
using Step = platform::ScriptedUiDriver::Step;

// The Windows side with its redraws counted.
class CountingEditor : public WindowsBodyEditorInterface {
public:
    using WindowsBodyEditorInterface::WindowsBodyEditorInterface;
    // Replaces the inherited redraw without calling it, so a run only counts the requests and
    // paints nothing.
    int Redraw() override {
        ++redraws;
        return 1;
    }
    // Runs on from one operation to the next within a fixture; a test that runs two must compare
    // with the sum.
    int redraws = 0;
};

// The pendulum with a spring "Coil" between the links and an actuator "P1"
// on the lower link's tip, edited through the Windows side.
struct Fixture : dialog_test::PendulumWith<CountingEditor> {
    // The spring and the port are completed and appended before Build, so that it works on the
    // whole model. The check is an EXPECT because a fatal ASSERT cannot be used in a constructor.
    Fixture() {
        spring = new Spring3D(&model, MyString(L"KP2"), MyString(L"Coil"), AddHinge(upper, L"S1"),
                              AddHinge(lower, L"S2"), Frame(L"KP2"));
        model.AppendKinematicPair(spring);
        port = new Port3D(&model);
        // The live-edit test relies on this choice: the first row of the port's connection list
        // must be lowerTip.
        port->SetHingePoint(lowerTip);
        port->SetName(MyString(L"P1"));
        port->SetID(MyString(L"Port0"), 0);
        port->SetPortType(kInputWrenchFull);
        model.AppendPort(port);
        EXPECT_EQ(1, Build());
    }
    Spring3D* spring;
    Port3D* port;
};

// What a run of an operation showed and gave.
struct OperationRun {
    // Starts at a value no test here expects, so it cannot be mistaken for an operation's answer.
    int result = -1;
    // Message boxes are not listed here, only dialogs.
    std::vector<std::wstring> dialogs;  // captions, in order
    bool clean = true;                  // the driver saw what its script said
};

// Scripts one dialog, runs the operation under that driver and gathers what happened. A null
// caption scripts no dialog, for operations that should open nothing. The optional callback adds
// further answers, such as a message box, behind the dialog's own entry.
OperationRun RunOperation(const std::function<int()>& operation, const wchar_t* caption, std::vector<Step> steps,
                 const std::function<void(platform::ScriptedUiDriver&)>& more = nullptr) {
    platform::ScriptedUiDriver driver;
    if (caption) driver.Dialog(caption, std::move(steps));
    if (more) more(driver);
    OperationRun run;
    {
        // The inner block ends the driver's scope as soon as the operation returns, before its
        // record is read.
        platform::UiDriverScope scope(&driver);
        run.result = operation();
    }
    for (const platform::UiEvent& event : driver.Events())
        if (event.kind == platform::UiEvent::Kind::Dialog) run.dialogs.push_back(event.caption);
    // Two different failures: a problem is something the driver met and could not match, while an
    // unfinished script means that an expected dialog or box did not come.
    run.clean = driver.Problems().empty() && driver.Finished();
    return run;
}

// Returns a std::wstring so that the comparisons in the tests go by content and not by pointer.
std::wstring Name(Primitive3DObject* element) { return element->GetName().GetString(); }

// The rows hold functions taking the fixture, not elements, because every row is run on a fixture
// built for it alone. That way a rename or a modified flag from one row cannot reach the next.
TEST(EditorDialogEntries, EachElementOperationOpensItsDialogOnItsElement) {
    struct Case {
        const char* what;
        std::function<int(Fixture&)> operation;
        const wchar_t* caption;
        int nameId;                 // the dialog's name field, which shows the element's name
        const wchar_t* shownName;
        const wchar_t* typed;       // typed into it before OK; null: Cancel
        // This is not simply OK or Cancel: a cancelled body gives 0, but a cancelled joint, spring
        // or port still gives 1. Whether something changed has to be read from the modified flag.
        int result;
        int modified;
        std::function<std::wstring(Fixture&)> nameAfter;
    } cases[] = {
        {"the selected body, renamed", [](Fixture& f) { return f.editor.EditBodyProperties(nullptr); },
         L"Body Properties", CBody3DPropertiesDialog::kName, L"Upper", L"Arm", 1, 1,
         [](Fixture& f) { return Name(f.upper); }},
        {"the selected body, cancelled", [](Fixture& f) { return f.editor.EditBodyProperties(nullptr); },
         L"Body Properties", CBody3DPropertiesDialog::kName, L"Upper", nullptr, 0, 0,
         [](Fixture& f) { return Name(f.upper); }},
        {"a body given", [](Fixture& f) { return f.editor.EditBodyProperties(f.lower); }, L"Body Properties",
         CBody3DPropertiesDialog::kName, L"Lower", L"Foot", 1, 1, [](Fixture& f) { return Name(f.lower); }},
        {"a joint, renamed", [](Fixture& f) { return f.editor.EditJointProperties(f.j2); }, L"Joint Properties",
         CJointPropertiesDialog::kName, L"J2", L"Knee", 1, 1, [](Fixture& f) { return Name(f.j2); }},
        {"a joint, cancelled", [](Fixture& f) { return f.editor.EditJointProperties(f.j2); }, L"Joint Properties",
         CJointPropertiesDialog::kName, L"J2", nullptr, 1, 0, [](Fixture& f) { return Name(f.j2); }},
        {"a spring, renamed", [](Fixture& f) { return f.editor.EditSpringProperties(f.spring); },
         L"Spring Properties", CSpringPropertiesDialog::kName, L"Coil", L"Coil2", 1, 1,
         [](Fixture& f) { return Name(f.spring); }},
        {"a spring, cancelled", [](Fixture& f) { return f.editor.EditSpringProperties(f.spring); },
         L"Spring Properties", CSpringPropertiesDialog::kName, L"Coil", nullptr, 1, 0,
         [](Fixture& f) { return Name(f.spring); }},
        {"a port, renamed", [](Fixture& f) { return f.editor.EditPortProperties(f.port); }, L"Actuator Properties",
         CPortPropertiesDialog::kName, L"P1", L"Q1", 1, 1, [](Fixture& f) { return Name(f.port); }},
        {"a port, cancelled", [](Fixture& f) { return f.editor.EditPortProperties(f.port); },
         L"Actuator Properties", CPortPropertiesDialog::kName, L"P1", nullptr, 1, 0,
         [](Fixture& f) { return Name(f.port); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f;
        // The rows that pass null depend on this selection. It also stands in the row that passes
        // the lower body, where the dialog must show "Lower": the argument goes before the
        // selection.
        f.scene->AddToSelection(f.upper->GetMainGLObject(), true, 0, 0, false);
        std::wstring shown;
        OperationRun run = RunOperation([&] { return c.operation(f); }, c.caption,
                               {[&](HWND d) {
                                   // Read before anything is typed, so it proves which element the
                                   // dialog was opened on.
                                   shown = user::Text(d, c.nameId);
                                   if (c.typed) {
                                       EXPECT_TRUE(user::SetText(d, c.nameId, c.typed));
                                       EXPECT_TRUE(user::Click(d, IDOK));
                                   } else {
                                       EXPECT_TRUE(user::Click(d, IDCANCEL));
                                   }
                               }});
        EXPECT_TRUE(run.clean);
        EXPECT_EQ(c.shownName, shown);
        EXPECT_EQ(c.result, run.result);
        EXPECT_EQ(c.modified, f.editor.IsModified());
        // A cancelled row expects the name first shown, so Cancel must leave the element's name
        // alone as well as the flag.
        EXPECT_EQ(c.typed ? c.typed : c.shownName, c.nameAfter(f));
    }
}

// Renaming a point in the connection list takes effect at once and Cancel does not take it back.
// The document therefore has to be flagged although the dialog was cancelled.
TEST(EditorDialogEntries, ACancelledLiveEditOfAConnectionPointFlagsTheDocument) {
    struct Case {
        const char* what;
        std::function<int(Fixture&)> operation;
        const wchar_t* caption;
        int list;
        // Gives the point expected in the list's first row; null stands for the fixture's
        // lowerTip.
        std::function<HingePoint3D*(Fixture&)> point;
    } cases[] = {
        {"joint", [](Fixture& f) { return f.editor.EditJointProperties(f.j2); }, L"Joint Properties",
         CJointPropertiesDialog::kConnectionList, [](Fixture& f) { return f.j2->GetHingePointList()[0]; }},
        {"port", [](Fixture& f) { return f.editor.EditPortProperties(f.port); }, L"Actuator Properties",
         CPortPropertiesDialog::kConnectionList, [](Fixture&) { return static_cast<HingePoint3D*>(nullptr); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f;
        // Fetched before the dialog runs, so the check below looks at the same point object that
        // the label edit should have renamed.
        HingePoint3D* point = c.point(f) ? c.point(f) : f.lowerTip;
        OperationRun run = RunOperation([&] { return c.operation(f); }, c.caption, {[&](HWND d) {
                                   EXPECT_TRUE(user::EditListLabel(d, c.list, 0, L"Moved"));
                                   EXPECT_TRUE(user::Click(d, IDCANCEL));
                               }});
        EXPECT_TRUE(run.clean);
        EXPECT_EQ(1, run.result);
        EXPECT_EQ(L"Moved", std::wstring(point->GetName().GetString()));
        EXPECT_EQ(1, f.editor.IsModified()) << "the renamed point is saved with the document";
    }
}

TEST(EditorDialogEntries, AnElementOfAnotherKindOrNoneOpensNothing) {
    Fixture f;
    OperationRun run = RunOperation(
        [&] {
            // Each call gets an element of the wrong kind or null. The null body call counts as
            // "none" only because nothing is selected yet, so the selection further down must stay
            // after this run. One sum checks all the answers: a single 1 among them would show.
            return f.editor.EditJointProperties(f.spring) + f.editor.EditSpringProperties(f.j1) +
                   f.editor.EditPortProperties(f.j1) + f.editor.EditBodyProperties(f.j1) +
                   f.editor.EditBodyProperties(nullptr) + f.editor.EditRepresentation(nullptr, 1);
        },
        nullptr, {});
    EXPECT_TRUE(run.clean);
    EXPECT_EQ(0, run.result);
    EXPECT_TRUE(run.dialogs.empty());
    EXPECT_EQ(0, f.editor.IsModified());
    // The same question is asked before and after selecting a link, so the answer is shown to
    // follow the selection.
    EXPECT_EQ(0, f.editor.CanEditBodyProperties());
    f.scene->AddToSelection(f.lower->GetMainGLObject(), true, 0, 0, false);
    EXPECT_EQ(1, f.editor.CanEditBodyProperties());
}

// Cancel runs first and OK second on the same fixture. The order matters: after an accepted run
// the document is already flagged, and the cancelled run could no longer show that it leaves the
// flag at 0.
TEST(EditorDialogEntries, AdditionalCodeRepresentationAndCameraRedrawAndFlagOnlyWhenAccepted) {
    struct Case {
        const char* what;
        std::function<int(Fixture&)> operation;
        const wchar_t* caption;
        std::function<void(HWND)> accept;
        // The second number is what the accepted run adds. For the representation, 1 after Cancel
        // and 2 more after OK make 3 in all.
        int redrawsCancelled, redrawsAccepted;
    } cases[] = {
        {"additional code", [](Fixture& f) { return f.editor.EditAdditionalCode(); }, L"",
         [](HWND d) {
             EXPECT_TRUE(user::SelectTab(d, CAdditionalCodeDialog::kTabs, 0));
             EXPECT_TRUE(user::SetText(d, CAdditionalCodeDialog::kSectionBoxes[0], L"real x;"));
             EXPECT_TRUE(user::Click(d, IDOK));
         },
         0, 0},
        {"representation", [](Fixture& f) { return f.editor.EditRepresentation(f.upper->GetMainGLObject(), 1); },
         L"3D Representation", [](HWND d) { EXPECT_TRUE(user::Click(d, IDOK)); }, 1, 2},  // the page's own too
        {"camera", [](Fixture& f) { return f.editor.EditCameraSettings(); }, L"Camera Settings",
         [](HWND d) { EXPECT_TRUE(user::Click(d, IDOK)); }, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f;
        auto* camera = new GLCamera(f.scene, f.scene->GetRootFrame());
        f.scene->SetActiveCamera(camera);
        // Escape is the keyboard's way to Cancel, so these runs close the dialogs without clicking
        // a button.
        OperationRun cancelled = RunOperation([&] { return c.operation(f); }, c.caption,
                                              {[](HWND d) { EXPECT_TRUE(user::PressKey(d, VK_ESCAPE)); }});
        EXPECT_TRUE(cancelled.clean);
        EXPECT_EQ(0, cancelled.result);
        EXPECT_EQ(0, f.editor.IsModified());
        EXPECT_EQ(c.redrawsCancelled, f.editor.redraws);
        OperationRun accepted = RunOperation([&] { return c.operation(f); }, c.caption, {c.accept});
        EXPECT_TRUE(accepted.clean);
        EXPECT_EQ(1, accepted.result);
        EXPECT_EQ(1, f.editor.IsModified());
        EXPECT_EQ(c.redrawsCancelled + c.redrawsAccepted, f.editor.redraws);
    }
    // Once more on a new fixture, this time without choosing a tab first, to see what is stored:
    // the typed "real x;" comes back from the model with a line feed at its end.
    Fixture f;
    RunOperation([&] { return f.editor.EditAdditionalCode(); }, L"", {[](HWND d) {
                     EXPECT_TRUE(user::SetText(d, CAdditionalCodeDialog::kSectionBoxes[0], L"real x;"));
                     EXPECT_TRUE(user::Click(d, IDOK));
                 }});
    EXPECT_EQ(L"real x;\n", std::wstring(AdditionalCodeData(f.model).variables.Text()));
}


// The submodel text the editor generates now.
std::wstring GeneratedText(Fixture& f) {
    MyString text;
    // An EXPECT, since a fatal ASSERT cannot leave a function that returns a value; after a
    // failure the caller still gets whatever text there is.
    EXPECT_EQ(1, f.editor.GenerateModelText(MyString(L"pendulum"), MyString(L""), MyString(L""), text, 4.6));
    return text.Text();
}

// Model settings: OK records one undo step, flags the document and the
// generated submodel carries the new gravity and constraint values; Cancel
// records nothing and changes nothing. Both redraw.
TEST(EditorDialogEntries, ModelSettingsReachTheGeneratedSubmodel) {
    for (int button : {IDOK, IDCANCEL}) {
        SCOPED_TRACE(button);
        // The text before, from a twin of the model (generating touches the
        // document's state).
        std::wstring before;
        {
            // The twin needs the same joint and gravity changes as the fixture below. If only one
            // of them is altered, the Cancel run's comparison of the whole text fails for a reason
            // that has nothing to do with the dialog.
            Fixture twin;
            twin.j2->MakeConstraintJoint(1);
            twin.model.SetInputGravityType(1);
            before = GeneratedText(twin);
        }
        Fixture f;
        f.j2->MakeConstraintJoint(1);
        f.model.SetInputGravityType(1);
        // Taken after the set-up calls, so only steps recorded by the dialog's run are counted.
        const int undoBefore = f.editor.GetUndoCount();
        OperationRun run = RunOperation([&] { return f.editor.EditModelSettings(); }, L"Model Settings",
                                        {[&](HWND d) {
                                            EXPECT_TRUE(user::SetText(d, CModelSettingsDialog::kGravityZ, L"-1.62"));
                                            EXPECT_TRUE(user::SetCheck(d, CModelSettingsDialog::kGenerateSpringDampers,
                                                                       BST_CHECKED));
                                            EXPECT_TRUE(user::SetText(d, CModelSettingsDialog::kRotationSpring, L"5432"));
                                            EXPECT_TRUE(user::Click(d, button));
                                        }});
        EXPECT_TRUE(run.clean);
        EXPECT_EQ(button == IDOK ? 1 : 0, run.result);
        EXPECT_EQ(button == IDOK ? 1 : 0, f.editor.IsModified());
        EXPECT_EQ(button == IDOK ? 1 : 0, f.editor.GetUndoCount() - undoBefore);
        EXPECT_EQ(1, f.editor.redraws);
        // Generated only after the flag and the undo count have been checked, since generating
        // itself touches the document's state.
        const std::wstring after = GeneratedText(f);
        if (button == IDOK) {
            // Each line must be there afterwards and missing before; otherwise a default that
            // happened to match would pass for the typed value.
            for (const wchar_t* line : {L"real gravity[3] = [0; 0; -1.62];", L"real constraintRotSpringK = 5432;"}) {
                EXPECT_NE(after.find(line), std::wstring::npos) << platform::WideToUtf8(line);
                EXPECT_EQ(before.find(line), std::wstring::npos) << platform::WideToUtf8(line);
            }
        } else {
            EXPECT_EQ(after, before);
        }
    }
}

// After the model settings switched to grads, a full sphere shows its
// Theta 2 as 400 in the representation sheet.
TEST(EditorDialogEntries, TheSheetShowsTheUnitTheSettingsChose) {
    // Both dialogs run on one fixture, because the unit chosen in the first has to reach the
    // second through the document.
    Fixture f;
    auto* sphere = new GLSphere(f.scene, f.upper->GetMainGLObject());
    OperationRun settings = RunOperation([&] { return f.editor.EditModelSettings(); }, L"Model Settings",
                                         {[](HWND d) {
                                             EXPECT_TRUE(user::Click(d, CModelSettingsDialog::kGrads));
                                             EXPECT_TRUE(user::Click(d, IDOK));
                                         }});
    EXPECT_TRUE(settings.clean);
    std::wstring theta2;
    OperationRun sheet = RunOperation([&] { return f.editor.EditRepresentation(sphere, 1); }, L"3D Representation",
                                      {[&](HWND s) {
                                          // A property page's controls exist only once the page
                                          // has been shown, so the tab must be chosen before the
                                          // field is read.
                                          EXPECT_TRUE(user::SelectTab(s, AFX_IDC_TAB_CONTROL, 1));
                                          theta2 = user::Text(s, Sphere3DPropPage::kTheta2);
                                          EXPECT_TRUE(user::Click(s, IDCANCEL));
                                      }});
    EXPECT_TRUE(sheet.clean);
    // A full turn of 360 degrees is 400 grads; 360 here would mean that the sheet still showed
    // degrees.
    EXPECT_EQ(L"400", theta2);
}

// Apply stores into the scene object and Cancel keeps it: the document is
// flagged although the sheet was cancelled.
TEST(EditorDialogEntries, ApplyThenCancelInTheSheetLeavesTheDocumentModified) {
    Fixture f;
    auto* sphere = new GLSphere(f.scene, f.upper->GetMainGLObject());
    OperationRun run = RunOperation([&] { return f.editor.EditRepresentation(sphere, 1); }, L"3D Representation",
                                    {[&](HWND s) {
                                        EXPECT_TRUE(user::SelectTab(s, AFX_IDC_TAB_CONTROL, 1));
                                        EXPECT_TRUE(user::SetText(s, Sphere3DPropPage::kAccuracy, L"12"));
                                        // Apply stores the 12 and leaves the sheet open, so the
                                        // script still needs the Cancel that follows to end the
                                        // run.
                                        EXPECT_TRUE(user::Click(s, ID_APPLY_NOW));
                                        EXPECT_TRUE(user::Click(s, IDCANCEL));
                                    }});
    EXPECT_TRUE(run.clean);
    // The result only tells how the sheet was closed. The stored accuracy and the flag below show
    // that a 0 does not mean an unchanged document.
    EXPECT_EQ(0, run.result);
    EXPECT_EQ(12, sphere->Accuracy);
    EXPECT_EQ(1, f.editor.IsModified());
}

// Resize through the editor: 0 is taken and changes nothing, -1 is refused
// by the dialog, a factor scales the selection with one undo step.
TEST(EditorDialogEntries, ResizeTakesTheFactorOfItsDialog) {
    struct Case {
        const wchar_t* typed;
        // True when the dialog answers OK with a message box and stays open.
        bool refused;
        int result, undoSteps;
        double scale;
    } cases[] = {
        {L"0", false, 0, 0, 1.0},
        {L"-1", true, 0, 0, 1.0},
        {L"2", false, 1, 1, 2.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::WideToUtf8(c.typed));
        Fixture f;
        // The link's object is what gets selected, but the scale is measured on this block, which
        // belongs to it.
        GLBasicObject* block = f.upper->CreateDefaultRepresentation();
        f.scene->AddToSelection(f.upper->GetMainGLObject(), true, 0, 0, false);
        // A reference, so it shows the mesh's scale after the run as well; the starting value has
        // to be copied out beforehand.
        GLScale& scale = block->AsMesh()->GetMeshScale();
        const double xBefore = scale.GetX();
        const int undoBefore = f.editor.GetUndoCount();
        std::vector<std::wstring> boxes;
        OperationRun run = RunOperation(
            [&] { return f.editor.ResizeRepresentation(1.0); }, L"Resize Representation",
            {[&](HWND d) {
                EXPECT_TRUE(user::SetText(d, CResizeRepresentationDialog::kFactor, c.typed));
                EXPECT_TRUE(user::Click(d, IDOK));
                // After a refusal the dialog is still waiting, and without this second click the
                // modal run would not end.
                if (c.refused) {
                    EXPECT_TRUE(user::Click(d, IDCANCEL));
                }
            }},
            [&](platform::ScriptedUiDriver& driver) {
                // The box's answer is scripted only for the refused row; in the others an
                // unanswered box, or here a missing one, makes the run unclean.
                if (c.refused) driver.MessageBox(IDOK);
            });
        EXPECT_TRUE(run.clean);
        EXPECT_EQ(c.result, run.result);
        EXPECT_EQ(c.undoSteps, f.editor.GetUndoCount() - undoBefore);
        // Exact equality works because multiplying a double by 1 or 2 does not round. A row with a
        // factor such as 0.3 would need a tolerance.
        EXPECT_EQ(xBefore * c.scale, scale.GetX());
    }
}

}  // namespace editor_dialog_entries_test
