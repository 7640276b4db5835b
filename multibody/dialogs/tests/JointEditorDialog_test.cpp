// The joint editor run through the UI driver on the double pendulum, as the
// editor runs it: adding, deleting, renaming and connecting joints, the
// checks at OK with their boxes, Cancel, the joint properties dialog opened
// from it, its layout rules at two sizes, its entry and its picture.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "PendulumFixture.h"
#include "multibody/EditorDialogs.h"
#include "multibody/Joint3DData.h"
#include "multibody/JointEditorData.h"
#include "multibody/JointEditorDialog.h"
#include "multibody/JointPropertiesDialog.h"
#include "platform/app.h"
#include "platform/layoutmanager.h"
#include "platform/paint.h"
#include "platform/uidriver.h"
#include "platform/winapi.h"
#include "testing/ImageCompare.h"
#include "testing/ScriptedUiDriver.h"
#include "testing/TestData.h"

namespace user = platform::user;

namespace joint_editor_dialog_test {

using Dialog = JointEditorDialog;
using dialog_test::Pendulum;

// The driver's script for the editor window is registered under this title, so it has to equal the
// caption the dialog really opens with.
const wchar_t kCaption[] = L"Joint Editor";

// What a finished run leaves to check: the value DoModal returned and the text of each message
// box, in the order of the driver's events.
struct DialogRun {
    int result = 0;
    std::vector<std::wstring> boxes;
};

// Runs the editor over fresh data of the model; `boxes` message boxes and
// the nested dialogs given are answered in turn.
DialogRun RunEditor(Pendulum& p, std::vector<platform::ScriptedUiDriver::Step> steps, int boxes = 0,
                    const std::function<void(platform::ScriptedUiDriver&)>& nested = nullptr) {
    // The data is built over the fixture's own editor, so whatever OK writes can be read back from
    // the Pendulum once this returns.
    JointEditorData data(&p.editor);
    Dialog dialog(&data);
    platform::ScriptedUiDriver driver;
    driver.Dialog(kCaption, std::move(steps));
    for (int i = 0; i < boxes; ++i)
        driver.MessageBox(IDOK);
    // The callback gets the driver before the dialog opens, because a nested dialog must be
    // scripted before a step of the editor brings it up.
    if (nested) nested(driver);
    DialogRun run;
    {
        // The inner block limits the driver's installation to the modal call; problems and events
        // are read only after the scope has ended.
        platform::UiDriverScope scope(&driver);
        run.result = static_cast<int>(dialog.DoModal());
    }
    // A problem met by the driver becomes a non-fatal failure of the calling test, which still
    // gets its DialogRun. Copying wide characters one by one into a narrow string keeps only plain
    // ASCII text readable.
    for (const std::wstring& problem : driver.Problems())
        ADD_FAILURE() << std::string(problem.begin(), problem.end());
    for (const platform::UiEvent& event : driver.Events())
        if (event.kind == platform::UiEvent::Kind::MessageBox) run.boxes.push_back(event.text);
    return run;
}

// Asks the control itself through list box messages, so tests compare what the user would see, not
// the dialog's data. An empty list gives an empty vector.
std::vector<std::wstring> ListTexts(HWND d, int id) {
    std::vector<std::wstring> out;
    HWND list = GetDlgItem(d, id);
    const int count = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        // LB_GETTEXT takes no buffer size, so an entry may have at most 255 characters plus the
        // terminator.
        wchar_t text[256] = {};
        SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
        out.push_back(text);
    }
    return out;
}

// Gives the zero-based row, or LB_ERR (-1) when nothing is selected; the test of an open
// connection point relies on that -1.
int Selected(HWND d, int id) { return static_cast<int>(SendMessageW(GetDlgItem(d, id), LB_GETCURSEL, 0, 0)); }

// Reads the joints from the model and not from the dialog, so it shows what OK has written. The
// names come in the order of CollectJoints, which the expected lists must follow.
std::vector<std::wstring> ModelJointNames(BodyEditor& model) {
    MyArray<Joint3D*> joints;
    model.CollectJoints(joints);
    std::vector<std::wstring> out;
    for (int i = 0; i < joints.GetCount(); ++i)
        out.push_back(joints[i]->GetName().Text());
    return out;
}

using Names = std::vector<std::wstring>;

// Each case runs on a new Pendulum, and its act must close the dialog itself. None of these cases
// may raise a message box, and the joints are compared in the model after the dialog is gone.
TEST(JointEditorDialog, AddDeleteAndRenameThroughTheControls) {
    struct Case {
        const char* what;
        // May be null. It runs before the text snapshot is taken, so its changes belong to the
        // starting state that Cancel must preserve.
        std::function<void(Pendulum&)> prepare;
        std::function<void(HWND)> act;  // ends with OK or Cancel
        int result;
        Names joints;  // the model's joints afterwards
    } cases[] = {
        {"Joint1 and Joint3 give Joint2, then Joint4",
         [](Pendulum& p) {
             // These names leave a gap at 2. The first Add fills it with Joint2; the second finds
             // 1, 2 and 3 taken and gives Joint4, which shows that joints just added in the dialog
             // count as taken too.
             p.j1->SetName(MyString(L"Joint1"));
             p.j2->SetName(MyString(L"Joint3"));
         },
         [](HWND d) {
             user::Click(d, Dialog::kAdd);
             EXPECT_EQ(L"Joint2", user::Text(d, Dialog::kName));
             // The new joint goes to the end of the list and becomes current: after two existing
             // joints that is row 2.
             EXPECT_EQ(2, Selected(d, Dialog::kJointList));
             user::Click(d, Dialog::kAdd);
             EXPECT_EQ((Names{L"Joint1", L"Joint3", L"Joint2", L"Joint4"}), ListTexts(d, Dialog::kJointList));
             EXPECT_EQ(L"Joint4", user::Text(d, Dialog::kName));
             user::Click(d, IDCANCEL);
         },
         IDCANCEL, {L"Joint1", L"Joint3"}},
        {"deleting the last makes the one before current, the only one empties",
         nullptr,
         [](HWND d) {
             user::SelectListBoxItem(d, Dialog::kJointList, 1);
             user::Click(d, Dialog::kDelete);
             EXPECT_EQ(Names{L"J1"}, ListTexts(d, Dialog::kJointList));
             EXPECT_EQ(0, Selected(d, Dialog::kJointList));
             EXPECT_EQ(L"J1", user::Text(d, Dialog::kName));
             // J1 is the only joint left, so this delete leaves nothing current: the name is
             // blank, name and Delete are disabled, and the hinge list is empty.
             user::Click(d, Dialog::kDelete);
             EXPECT_TRUE(ListTexts(d, Dialog::kJointList).empty());
             EXPECT_EQ(L"", user::Text(d, Dialog::kName));
             EXPECT_FALSE(user::IsEnabled(d, Dialog::kName));
             EXPECT_FALSE(user::IsEnabled(d, Dialog::kDelete));
             EXPECT_TRUE(ListTexts(d, Dialog::kHinge1List).empty());
             // OK with no joints at all is accepted, and the model ends up without any.
             user::Click(d, IDOK);
         },
         IDOK, {}},
        {"a rename followed by another selection renames the joint that was current",
         nullptr,
         [](HWND d) {
             // The typed name is still only in the edit field when the selection moves. It has to
             // be stored for row 0 before J2's name replaces it, or the rename would be lost or
             // land on J2.
             user::SetText(d, Dialog::kName, L"Hip");
             user::SelectListBoxItem(d, Dialog::kJointList, 1);
             EXPECT_EQ((Names{L"Hip", L"J2"}), ListTexts(d, Dialog::kJointList));
             EXPECT_EQ(L"J2", user::Text(d, Dialog::kName));
             // No selection change follows this rename, so OK itself must pick up the text of the
             // field.
             user::SetText(d, Dialog::kName, L"Knee");
             user::Click(d, IDOK);
         },
         IDOK, {L"Hip", L"Knee"}},
        {"swapping two joints' names is accepted",
         nullptr,
         [](HWND d) {
             // From here until the second joint is renamed both are called J2. The swap can only
             // work if duplicates are judged at OK and not while names are being typed or rows
             // selected.
             user::SetText(d, Dialog::kName, L"J2");
             user::SelectListBoxItem(d, Dialog::kJointList, 1);
             user::SetText(d, Dialog::kName, L"J1");
             user::Click(d, IDOK);
         },
         IDOK, {L"J2", L"J1"}},
        {"Cancel after adds, deletes, renames and new connections",
         nullptr,
         [](HWND d) {
             user::SetText(d, Dialog::kName, L"Renamed");
             // Touches each kind of change before Cancel: J1 gets a new name and another second
             // body, a new joint gets a first body, and J2 is deleted.
             user::SelectListBoxItem(d, Dialog::kBody2List, 2);
             user::Click(d, Dialog::kAdd);
             user::SelectListBoxItem(d, Dialog::kBody1List, 1);
             user::SelectListBoxItem(d, Dialog::kJointList, 1);
             user::Click(d, Dialog::kDelete);
             user::Click(d, IDCANCEL);
         },
         IDCANCEL, {L"J1", L"J2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Pendulum p;
        if (c.prepare) c.prepare(p);
        // Taken after prepare and before the dialog opens, so it is the exact text a cancelled run
        // must leave behind.
        const std::wstring before = p.Text();
        const Names joints = ModelJointNames(p.model);
        const DialogRun run = RunEditor(p, {c.act});
        EXPECT_EQ(c.result, run.result);
        EXPECT_TRUE(run.boxes.empty());
        EXPECT_EQ(c.joints, ModelJointNames(p.model));
        if (c.result == IDCANCEL) EXPECT_EQ(before, p.Text()) << "Cancel leaves the document";
    }
}

// Deletes J2, which exists in the model, and then a joint that was created and deleted within the
// same dialog run. After OK neither may have left an object in the scene.
TEST(JointEditorDialog, ADeletedJointLeavesTheModelWithItsSceneObjects) {
    Pendulum p;
    const DialogRun run = RunEditor(p, {[](HWND d) {
        user::SelectListBoxItem(d, Dialog::kJointList, 1);
        user::Click(d, Dialog::kDelete);
        // The added joint is named Joint1, as J1 does not occupy that name, and it is current at
        // once, so the next Delete hits it without a selection.
        user::Click(d, Dialog::kAdd);
        user::Click(d, Dialog::kDelete);
        user::Click(d, IDOK);
    }});
    EXPECT_EQ(IDOK, run.result);
    EXPECT_EQ(Names{L"J1"}, ModelJointNames(p.model));
    EXPECT_EQ(nullptr, p.model.FindSceneObject(MyString(L"KP1")));
    EXPECT_EQ(nullptr, p.model.FindSceneObject(MyString(L"Joint1")));
    // The model must still build with J1 alone, so the removal may not leave it referring to the
    // deleted joint.
    EXPECT_EQ(1, p.Build());
}

// Each case makes one kind of mistake, presses OK, and expects one box with the exact text, the
// joint at fault made current, and an unchanged document. The editor stays open after the box,
// which is why the last step can cancel it.
TEST(JointEditorDialog, RefusesBadNamesAndUnconnectedJointsWithTheirTexts) {
    struct Case {
        const char* what;
        std::function<void(HWND)> act;  // before OK
        std::wstring box;
        int current;  // the joint current after the box
    } cases[] = {
        {"an invalid name", [](HWND d) { user::SetText(d, Dialog::kName, L"1x"); },
         L"Illegal name: 1x\nFirst character must be in range [a..z] or [A..Z]", 0},
        {"an empty name",
         [](HWND d) {
             // Uses the second joint so that the expected row 1 differs from the row current at
             // opening.
             user::SelectListBoxItem(d, Dialog::kJointList, 1);
             user::SetText(d, Dialog::kName, L"");
         },
         L"The given name is empty", 1},
        {"a body's name", [](HWND d) { user::SetText(d, Dialog::kName, L"Upper"); },
         L"Error: Duplicate Name Found: \"Upper\"", 0},
        {"two copies renamed to one name",
         [](HWND d) {
             // Both joints become Same. The box comes at OK, and the later of the two, row 1, is
             // current afterwards.
             user::SetText(d, Dialog::kName, L"Same");
             user::SelectListBoxItem(d, Dialog::kJointList, 1);
             user::SetText(d, Dialog::kName, L"Same");
         },
         L"Error: Duplicate Name Found: \"Same\"", 1},
        {"a new joint without connections",
         [](HWND d) {
             // Add puts Joint1 in row 2, then the selection goes back to row 0. Expecting row 2
             // after the box thus proves that the check itself moved the selection to the
             // unconnected joint.
             user::Click(d, Dialog::kAdd);
             user::SelectListBoxItem(d, Dialog::kJointList, 0);
         },
         L"Joint Joint1 needs two connection points on bodies.", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Pendulum p;
        const std::wstring before = p.Text();
        // A value Selected does not return, so the comparison fails if the last step never runs.
        int current = -5;
        // OK has a step of its own because it raises the message box; the step after it sees the
        // editor once the box has been answered.
        const DialogRun run = RunEditor(p, {c.act,
                                            [](HWND d) { user::Click(d, IDOK); },
                                            [&](HWND d) {
                                                current = Selected(d, Dialog::kJointList);
                                                user::Click(d, IDCANCEL);
                                            }},
                                        1);
        EXPECT_EQ(IDCANCEL, run.result);
        // Fatal on purpose: the next line indexes the first box, which must exist.
        ASSERT_EQ(1u, run.boxes.size());
        EXPECT_EQ(c.box, run.boxes[0]);
        EXPECT_EQ(c.current, current);
        EXPECT_EQ(before, p.Text()) << "nothing written";
    }
}

// Walks one dialog through the connection lists. J1 is current at opening and joins Base and
// Upper, hence rows 0 and 1 in the two body lists.
TEST(JointEditorDialog, BodyAndHingeListsConnectTheCurrentJoint) {
    Pendulum p;
    // Gets no hinge points, unlike the fixture's bodies, and appears last in the body lists as row
    // 3.
    Body3D* bare = p.AddBody(L"Body3", L"Bare");
    (void)bare;
    const DialogRun run = RunEditor(p, {[&](HWND d) {
        EXPECT_EQ((Names{L"Base", L"Upper", L"Lower", L"Bare"}), ListTexts(d, Dialog::kBody1List));
        EXPECT_EQ(0, Selected(d, Dialog::kBody1List));
        EXPECT_EQ(1, Selected(d, Dialog::kBody2List));
        // Body 1's own body: nothing changes.
        user::SelectListBoxItem(d, Dialog::kBody1List, 0);
        EXPECT_EQ(0, Selected(d, Dialog::kBody1List));
        // A body without hinge points is refused and shown as before.
        user::SelectListBoxItem(d, Dialog::kBody1List, 3);
        EXPECT_EQ(0, Selected(d, Dialog::kBody1List));
        // A new joint given only body 2 shows an open first point.
        user::Click(d, Dialog::kAdd);
        user::SelectListBoxItem(d, Dialog::kBody2List, 1);
        EXPECT_EQ(-1, Selected(d, Dialog::kBody1List));
        EXPECT_TRUE(ListTexts(d, Dialog::kHinge1List).empty());
        EXPECT_EQ(1, Selected(d, Dialog::kBody2List));
        const Names hinges = ListTexts(d, Dialog::kHinge2List);
        // Inside the lambda a fatal assertion returns from this step only; the test body goes on
        // after RunEditor.
        ASSERT_EQ(3u, hinges.size());
        // Choosing a body also chooses its first hinge point, so the joint is connected on that
        // side without a click in the hinge list.
        EXPECT_EQ(0, Selected(d, Dialog::kHinge2List));
        // Upper's Tip and Lower's Tip, then OK creates the joint.
        user::SelectListBoxItem(d, Dialog::kHinge2List, 2);
        EXPECT_EQ(L"Tip", ListTexts(d, Dialog::kHinge2List)[Selected(d, Dialog::kHinge2List)]);
        user::SelectListBoxItem(d, Dialog::kBody1List, 2);
        // The row is computed from the list's size to take Lower's last hinge point, which the
        // check against lowerTip confirms.
        user::SelectListBoxItem(d, Dialog::kHinge1List, static_cast<int>(ListTexts(d, Dialog::kHinge1List).size()) - 1);
        user::Click(d, IDOK);
    }});
    EXPECT_EQ(IDOK, run.result);
    EXPECT_EQ((Names{L"J1", L"J2", L"Joint1"}), ModelJointNames(p.model));
    MyArray<Joint3D*> joints;
    p.model.CollectJoints(joints);
    // Body 1 supplies the first hinge point and body 2 the second, although body 2 was chosen
    // first here. The new joint is at index 2, behind J1 and J2.
    EXPECT_EQ(p.lowerTip, joints[2]->GetFirstHingePoint());
    EXPECT_EQ(p.upperTip, joints[2]->GetSecondHingePoint());
}

// Follows one name through both dialogs: typed in the editor, shown in the properties, changed
// there, and then kept or dropped depending on how each dialog is closed.
TEST(JointEditorDialog, PropertiesSeeTheTypedNameAndTheirNameSurvives) {
    struct Case {
        const char* what;
        int propertiesAnswer;
        int editorAnswer;
        Names joints;
    } cases[] = {
        {"properties OK, editor OK", IDOK, IDOK, {L"FromProperties", L"J2"}},
        {"properties OK, editor Cancel: the model unchanged", IDOK, IDCANCEL, {L"J1", L"J2"}},
        {"properties Cancel keeps the typed name", IDCANCEL, IDOK, {L"Typed", L"J2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Pendulum p;
        const std::wstring before = p.Text();
        std::wstring shownThere;
        std::wstring shownAfter;
        const DialogRun run = RunEditor(
            p,
            {[](HWND d) {
                 // The name is typed and Properties pressed with nothing in between, so the editor
                 // must store the field before opening the nested dialog; otherwise that dialog
                 // would still show J1.
                 user::SetText(d, Dialog::kName, L"Typed");
                 user::Click(d, Dialog::kProperties);
             },
             [&](HWND d) {
                 // This step runs after the properties dialog has closed, so it reads what the
                 // editor took over from it.
                 shownAfter = user::Text(d, Dialog::kName);
                 user::Click(d, c.editorAnswer);
             }},
            0, [&](platform::ScriptedUiDriver& driver) {
                driver.Dialog(L"Joint Properties", {[&](HWND d) {
                                  shownThere = user::Text(d, CJointPropertiesDialog::kName);
                                  // Typed in the Cancel case as well, so that the editor still
                                  // showing Typed proves the nested change was dropped.
                                  user::SetText(d, CJointPropertiesDialog::kName, L"FromProperties");
                                  user::Click(d, c.propertiesAnswer);
                              }});
            });
        EXPECT_EQ(c.editorAnswer, run.result);
        EXPECT_EQ(L"Typed", shownThere);
        EXPECT_EQ(c.propertiesAnswer == IDOK ? L"FromProperties" : L"Typed", shownAfter);
        // With properties OK but editor Cancel the model still holds J1: the nested dialog's OK
        // reaches the editor's data, not the model.
        EXPECT_EQ(c.joints, ModelJointNames(p.model));
        if (c.editorAnswer == IDCANCEL) EXPECT_EQ(before, p.Text());
    }
}

// The rules of the layout, each an edge (OX_LMS_*) of a control on an edge
// of a reference (0: the client area).
struct LayoutRule {
    int id;
    int side;
    int type;
    // Pixels for the same and opposite types, but a percentage of the reference's width or height
    // for the position type.
    int offset;
    int reference;
};

// Any side other than top, bottom or left is taken as right, so pass only the four OX_LMS_* edges.
LONG Edge(const RECT& r, int side) {
    switch (side) {
        case OX_LMS_TOP: return r.top;
        case OX_LMS_BOTTOM: return r.bottom;
        case OX_LMS_LEFT: return r.left;
        default: return r.right;
    }
}

int Opposite(int side) {
    switch (side) {
        case OX_LMS_TOP: return OX_LMS_BOTTOM;
        case OX_LMS_BOTTOM: return OX_LMS_TOP;
        case OX_LMS_LEFT: return OX_LMS_RIGHT;
        default: return OX_LMS_LEFT;
    }
}

// Gives rectangles in the client coordinates of the dialog, so that controls and the client area
// (id 0) can be compared directly.
RECT ClientRectOf(HWND d, int id) {
    RECT r;
    if (!id) {
        GetClientRect(d, &r);
        return r;
    }
    GetWindowRect(GetDlgItem(d, id), &r);
    // GetWindowRect gives screen coordinates. The RECT is mapped as two points, its top left and
    // bottom right corners.
    MapWindowPoints(nullptr, d, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

TEST(JointEditorDialog, ControlsFollowTheLayoutRulesAtTwoSizes) {
    const int S = OX_LMT_SAME, O = OX_LMT_OPPOSITE, P = OX_LMT_POSITION;
    const int T = OX_LMS_TOP, B = OX_LMS_BOTTOM, L = OX_LMS_LEFT, R = OX_LMS_RIGHT;
    const int G = Dialog::kConnectionsGroup;
    const LayoutRule rules[] = {
        {IDOK, R, S, -7, 0},
        {IDOK, B, S, -7, 0},
        {IDCANCEL, R, O, -5, IDOK},
        {IDCANCEL, B, S, -7, 0},
        {G, T, O, 7, Dialog::kPicture},
        {G, L, S, 7, 0},
        {G, R, S, -7, 0},
        {G, B, O, -7, IDOK},
        {Dialog::kAdd, B, S, -10, G},
        {Dialog::kAdd, L, S, 10, G},
        {Dialog::kDelete, B, S, -10, G},
        {Dialog::kDelete, R, S, 0, Dialog::kJointList},
        {Dialog::kProperties, B, S, -10, G},
        {Dialog::kProperties, R, S, -10, G},
        {Dialog::kNameLabel, L, S, 10, G},
        {Dialog::kNameLabel, T, S, 3, Dialog::kName},
        {Dialog::kName, B, O, -7, Dialog::kAdd},
        {Dialog::kName, L, O, 3, Dialog::kNameLabel},
        {Dialog::kName, R, S, 0, Dialog::kJointList},
        {Dialog::kJointListLabel, T, S, 15, G},
        {Dialog::kJointListLabel, L, S, 10, G},
        {Dialog::kJointList, L, S, 10, G},
        {Dialog::kJointList, T, O, 5, Dialog::kJointListLabel},
        {Dialog::kJointList, B, O, -7, Dialog::kName},
        {Dialog::kJointList, R, P, 32, G},
        {Dialog::kBody1Label, T, S, 0, Dialog::kJointListLabel},
        {Dialog::kBody1Label, L, O, 5, Dialog::kJointList},
        {Dialog::kBody2Label, T, P, 50, Dialog::kJointList},
        {Dialog::kBody2Label, L, O, 5, Dialog::kJointList},
        {Dialog::kBody1List, T, O, 5, Dialog::kBody1Label},
        {Dialog::kBody1List, L, O, 5, Dialog::kJointList},
        {Dialog::kBody1List, B, O, -5, Dialog::kBody2Label},
        {Dialog::kBody1List, R, P, 65, G},
        {Dialog::kBody2List, T, O, 5, Dialog::kBody2Label},
        {Dialog::kBody2List, L, O, 5, Dialog::kJointList},
        {Dialog::kBody2List, B, S, 0, Dialog::kJointList},
        {Dialog::kBody2List, R, P, 65, G},
        {Dialog::kHinge1Label, T, S, 0, Dialog::kBody1Label},
        {Dialog::kHinge1Label, L, O, 5, Dialog::kBody1List},
        {Dialog::kHinge2Label, T, S, 0, Dialog::kBody2Label},
        {Dialog::kHinge2Label, L, O, 5, Dialog::kBody2List},
        {Dialog::kHinge1List, T, S, 0, Dialog::kBody1List},
        {Dialog::kHinge1List, B, S, 0, Dialog::kBody1List},
        {Dialog::kHinge1List, L, O, 5, Dialog::kBody1List},
        {Dialog::kHinge1List, R, S, -10, G},
        {Dialog::kHinge2List, T, S, 0, Dialog::kBody2List},
        {Dialog::kHinge2List, B, S, 0, Dialog::kBody2List},
        {Dialog::kHinge2List, L, O, 5, Dialog::kBody1List},
        {Dialog::kHinge2List, R, S, -10, G},
    };
    auto check = [&](HWND d, const char* size) {
        SCOPED_TRACE(size);
        for (const LayoutRule& rule : rules) {
            // The reference is measured where it really is, not where its own rules would put it,
            // so one misplaced control does not upset the expectations of controls attached to it
            // correctly.
            const RECT ref = ClientRectOf(d, rule.reference);
            LONG expected = 0;
            if (rule.type == OX_LMT_SAME) {
                expected = Edge(ref, rule.side) + rule.offset;
            } else if (rule.type == OX_LMT_OPPOSITE) {
                // For example, Cancel's right edge lies 5 pixels left of OK's left edge: with OK
                // starting at 500, 495 is expected.
                expected = Edge(ref, Opposite(rule.side)) + rule.offset;
            } else {
                const bool vertical = rule.side == OX_LMS_TOP || rule.side == OX_LMS_BOTTOM;
                const double low = vertical ? ref.top : ref.left;
                const double high = vertical ? ref.bottom : ref.right;
                // A group from 7 to 612 is 605 wide; 32 percent is 193.6, rounded to 194, so the
                // joint list's right edge is expected at 201. The comparison is exact, so the
                // rounding must match the layout's.
                expected = static_cast<LONG>(low + std::lround((high - low) * rule.offset / 100.0));
            }
            EXPECT_EQ(expected, Edge(ClientRectOf(d, rule.id), rule.side))
                << "control " << rule.id << " side " << rule.side;
        }
    };
    Pendulum p;
    const DialogRun run = RunEditor(p, {[&](HWND d) {
        check(d, "as opened");
        RECT window;
        GetWindowRect(d, &window);
        // Grows the window by 180 by 120 pixels in place; SWP_NOMOVE makes the two zeros for the
        // position irrelevant.
        SetWindowPos(d, nullptr, 0, 0, window.right - window.left + 180, window.bottom - window.top + 120,
                     SWP_NOMOVE | SWP_NOZORDER);
        check(d, "enlarged");
        const RECT list = ClientRectOf(d, Dialog::kJointList);
        const RECT group = ClientRectOf(d, Dialog::kConnectionsGroup);
        // The edge rules could also hold for a collapsed layout, so the enlarged list and group
        // must have a real size as well.
        EXPECT_GT(list.bottom - list.top, 100);
        EXPECT_GT(group.right - group.left, 600);
        user::Click(d, IDCANCEL);
    }});
    EXPECT_EQ(IDCANCEL, run.result);
}

// Has its own driver because RunEditorDialog creates the dialog itself, which RunEditor would
// otherwise do. Besides the answer, it checks that the rename reached the model.
TEST(JointEditorDialog, TheEditorsEntryRunsItOverTheModel) {
    Pendulum p;
    multibody::EditorDialogCall call;
    call.editor = &p.editor;
    platform::ScriptedUiDriver driver;
    driver.Dialog(kCaption, {[](HWND d) {
        user::SetText(d, Dialog::kName, L"Hip");
        user::Click(d, IDOK);
    }});
    int answer = 0;
    {
        platform::UiDriverScope scope(&driver);
        answer = multibody::RunEditorDialog(multibody::EditorDialog::JointEditor, call);
    }
    EXPECT_TRUE(driver.Problems().empty());
    EXPECT_EQ(IDOK, answer);
    EXPECT_EQ(1, call.applied);
    EXPECT_EQ((Names{L"Hip", L"J2"}), ModelJointNames(p.model));
}

TEST(JointEditorDialog, MatchesItsPicture) {
    Pendulum p;
    CBitmap image;
    const DialogRun run = RunEditor(p, {[&](HWND d) {
        // Drawn while the dialog is open; the bitmap lives outside the step, so it can be compared
        // after the window has closed.
        EXPECT_TRUE(platform::RenderWindow(d, &image));
        user::Click(d, IDCANCEL);
    }});
    EXPECT_EQ(IDCANCEL, run.result);
    EXPECT_TRUE(image_compare::MatchesReference(image, testing_support::TestDataFile(__FILE__, "JointEditorDialog.png"),
                                                100));
}

}  // namespace joint_editor_dialog_test

namespace joint_editor_dialog_test {

// Joints added in the editor reach the generated submodel under their names.
TEST(JointEditorDialog, TheGeneratedSubmodelNamesTheNewJoints) {
    Pendulum p;
    // A free body to hang the new joint on, so that the joints form no loop.
    Body3D* extra = p.AddBody(L"Body3", L"Extra");
    // A body can be chosen only if it has a hinge point. Without this one the selection of row 3
    // below would be refused.
    p.AddHinge(extra, L"Top");
    const DialogRun run = RunEditor(p, {[&](HWND d) {
        user::Click(d, Dialog::kAdd);
        // Named before it is connected: the check further down makes sure that choosing bodies and
        // hinge points does not overwrite the typed name.
        user::SetText(d, Dialog::kName, L"Ankle");
        user::SelectListBoxItem(d, Dialog::kBody1List, 2);
        user::SelectListBoxItem(d, Dialog::kHinge1List, static_cast<int>(ListTexts(d, Dialog::kHinge1List).size()) - 1);
        user::SelectListBoxItem(d, Dialog::kBody2List, 3);
        EXPECT_EQ(L"Ankle", user::Text(d, Dialog::kName));
        user::Click(d, IDOK);
    }});
    ASSERT_EQ(IDOK, run.result);
    EXPECT_EQ((Names{L"J1", L"J2", L"Ankle"}), ModelJointNames(p.model));
    ASSERT_EQ(1, p.Build());
    MyString output;
    ASSERT_EQ(1, p.model.GenerateModel(MyString(L"Arm"), MyString(), MyString(), output, 4.6));
    // A std::wstring must not be built from a null pointer, so a null output counts as empty text
    // and the searches below fail normally.
    const std::wstring text = output.GetString() ? output.GetString() : L"";
    EXPECT_NE(std::wstring::npos, text.find(L"Ankle")) << "the new joint is named in the submodel";
    EXPECT_NE(std::wstring::npos, text.find(L"J2"));
}

}  // namespace joint_editor_dialog_test

namespace joint_editor_dialog_test {

// The dialog keeps its place: moved and closed, it opens there again; one
// closed partly above and left of the screen opens at the screen's corner.
TEST(JointEditorDialog, KeepsItsPlaceOnTheScreen) {
    // Stands for all four runs below. Their order matters, since each reopening depends on the
    // place left by the run before it.
    CWinApp app{L"JointEditorPlaceTest"};
    Pendulum p;
    // Opens the editor, moves it unless x is INT32_MIN, and returns its window rectangle in screen
    // coordinates. With INT32_MIN y is ignored and the result is the place the dialog chose
    // itself.
    auto runAt = [&](int x, int y) {
        RECT placed{};
        RunEditor(p, {[&](HWND d) {
            if (x != INT32_MIN) SetWindowPos(d, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
            // Must come before Cancel, which closes the window. As the runs end with Cancel, the
            // place is kept on that way out too.
            GetWindowRect(d, &placed);
            user::Click(d, IDCANCEL);
        }});
        return placed;
    };
    const RECT moved = runAt(120, 80);
    RECT reopened = runAt(INT32_MIN, 0);
    // Stored in ten-thousandths of the screen: back within a pixel.
    EXPECT_NEAR(moved.left, reopened.left, 1);
    // On a screen 1366 pixels wide, 120 is 878.48 ten-thousandths; stored as 878 it gives 119.9,
    // which may come back as 119.
    EXPECT_NEAR(moved.top, reopened.top, 1);
    EXPECT_EQ(moved.right - moved.left, reopened.right - reopened.left);
    // Only the place left behind at closing matters here, so the returned rectangle is dropped.
    // The next opening has to bring both negative coordinates to 0.
    runAt(-60, -40);
    reopened = runAt(INT32_MIN, 0);
    EXPECT_EQ(0, reopened.left);
    EXPECT_EQ(0, reopened.top);
}

}  // namespace joint_editor_dialog_test
