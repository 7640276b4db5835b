// The body properties dialog run as a person runs it on the double
// pendulum: the controls it shows for each kind of body, the collapsed
// layout in pixels, the name rules, and tables of scripts whose OK changes
// exactly the expected lines of the model's document text while the same
// script ending in Cancel leaves the text as it was.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "PendulumFixture.h"
#include "multibody/Body3DData.h"
#include "multibody/Body3DPropertiesDialog.h"
#include "multibody/BodyEditSession.h"
#include "multibody/InertiaEditor.h"
#include "multibody/PositionDialog.h"
#include "platform/paint.h"
#include "platform/text.h"
#include "platform/uidriver.h"
#include "platform/winapi.h"
#include "testing/ImageCompare.h"
#include "testing/ScriptedUiDriver.h"
#include "testing/TestData.h"

namespace user = platform::user;

namespace body_dialog_test {

using Dialog = CBody3DPropertiesDialog;

// The title under which the body dialog's steps are registered with the scripted driver. The
// dialogs it opens are registered under their own titles, "Position" and "Inertia Editor".
const wchar_t kCaption[] = L"Body Properties";

// The rectangle of a control in the dialog's client coordinates.
RECT ClientRectOf(HWND d, int id) {
    RECT r;
    GetWindowRect(GetDlgItem(d, id), &r);
    // A RECT is laid out as two POINTs, so a count of 2 maps both corners in one call. The null
    // source window stands for the screen, in whose coordinates GetWindowRect answers.
    MapWindowPoints(nullptr, d, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// An id of 0 gives the rectangle of the dialog window itself, frame included. Both kinds of result
// are in screen coordinates, so the edges of a control and of the window can be compared directly.
RECT ScreenRectOf(HWND d, int id) {
    RECT r;
    GetWindowRect(id ? GetDlgItem(d, id) : d, &r);
    return r;
}

// The row of the connection list that shows the text.
int RowOf(HWND d, const std::wstring& text) {
    // The text is compared with column 0, and the first match wins when two rows show the same
    // name. Rows shift and change text as a script removes or renames points, so a row number
    // should be looked up again after such a step.
    for (int row = 0; row < user::ListRowCount(d, Dialog::kConnectionList); ++row)
        if (user::ListItemText(d, Dialog::kConnectionList, row, 0) == text) return row;
    // Scripts also use -1 as an answer in itself: a refused label is expected to be found in no
    // row.
    return -1;
}

// Cuts a document text into lines without their indentation, so a line that only moved to another
// nesting depth counts as the same line.
std::vector<std::wstring> Lines(const std::wstring& text) {
    std::vector<std::wstring> lines;
    std::wstringstream in(text);
    std::wstring line;
    // A line feed at the very end adds no empty last line: "a\nb\n" gives two lines.
    while (std::getline(in, line)) {
        // The carriage return is in the set so that a blank line ending in "\r\n" becomes empty.
        // One that follows text stays: "  x\r" gives "x\r".
        const size_t first = line.find_first_not_of(L" \t\r");
        lines.push_back(first == std::wstring::npos ? L"" : line.substr(first));
    }
    return lines;
}

// The lines of `from` missing in `to` (as a multiset), sorted.
std::vector<std::wstring> Missing(const std::wstring& from, const std::wstring& to) {
    // Works on copies, because set_difference needs both ranges sorted and the sorting gives up
    // the order of the document. With "x" twice in `from` and once in `to`, one "x" comes out.
    // Called a second time with the arguments swapped, it gives the added lines.
    std::vector<std::wstring> a = Lines(from), b = Lines(to), out;
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(out));
    return out;
}

// What a run of the dialog gave: its result and the message boxes shown
// (text and caption).
struct DialogRun {
    // Stays 0, which is neither IDOK nor IDCANCEL, until DoModal has returned.
    int result = 0;
    std::vector<std::pair<std::wstring, std::wstring>> boxes;
};

// Runs the dialog on the body as the editing interface does: OK commits
// the copy and builds the hierarchy again. `boxes` message boxes are
// expected (each answered OK).
DialogRun RunDialog(dialog_test::Pendulum& p, Body3D* body, std::vector<platform::ScriptedUiDriver::Step> steps,
                    int boxes = 0, const std::function<void(platform::ScriptedUiDriver&)>& nested = nullptr) {
    // The session and the dialog live on the stack for this one run, and the dialog holds a
    // pointer to the session, so the session must be declared first and destroyed last.
    BodyEditSession session(&p.model, body);
    Dialog dialog(&session);
    platform::ScriptedUiDriver driver;
    // The whole script must be registered before DoModal, which does not return until the dialog
    // is closed. A list of several steps lets a later step act on a dialog that an earlier OK
    // failed to close.
    driver.Dialog(kCaption, std::move(steps));
    // The callback registers the dialogs opened from the body dialog, such as the position dialog.
    // Without one the std::function is empty, and calling it would throw.
    if (nested) nested(driver);
    for (int i = 0; i < boxes; ++i)
        driver.MessageBox(IDOK);
    DialogRun run;
    {
        // The inner block ends the scope as soon as the dialog has closed, so the build and the
        // checks below run outside it.
        platform::UiDriverScope scope(&driver);
        run.result = dialog.DoModal();
    }
    // After a Cancel nothing is built, so a document text read afterwards shows the model just as
    // the dialog left it.
    if (run.result == IDOK) p.Build();
    // Checked here for the callers of this function. It is an EXPECT, so the run is still returned
    // and the caller's own checks add to the report.
    EXPECT_TRUE(driver.Problems().empty());
    // Keeps the message boxes in the order of the driver's events and skips the other kinds, so a
    // test can compare texts and captions with one vector.
    for (const platform::UiEvent& event : driver.Events())
        if (event.kind == platform::UiEvent::Kind::MessageBox) run.boxes.push_back({event.text, event.caption});
    return run;
}

// The enabled state of the controls (1 enabled, 0 disabled), in the order given.
std::vector<int> Enabled(HWND d, std::initializer_list<int> ids) {
    // IsWindowEnabled promises no more than a nonzero value for an enabled window, hence the
    // mapping to 1 and 0 that lets whole vectors be compared.
    std::vector<int> out;
    for (int id : ids)
        out.push_back(IsWindowEnabled(GetDlgItem(d, id)) ? 1 : 0);
    return out;
}

// Each case opens the dialog on one body, reads the controls while it is open and cancels. The
// readings are copied into locals because the controls are gone once DoModal has returned.
TEST(Body3DPropertiesDialog, ShowsWhatEachKindOfBodyMayChange) {
    struct Case {
        const char* what;
        int body;  // 0 Base, 1 Upper, 2 Lower
        bool freeMoving;  // J2 a FreeMoving joint
        // Expected states of the fixed-world box and the Locked box. The first case has Locked
        // ticked yet disabled, which is why the tick and the enabled state are kept apart.
        int fixedChecked, lockedChecked;
        // Enabled: pose group, body position, body orientation, Locked,
        // inertia label, inertia Edit.
        std::vector<int> enabled;
    } cases[] = {
        {"the fixed world: Locked ticked and fixed, no mass data, the pose editable", 0, false, 1, 1,
         {1, 1, 1, 0, 0, 0}},
        {"a body on a rotation joint: no pose, no Locked", 1, false, 0, 0, {0, 0, 0, 0, 1, 1}},
        {"a body on a FreeMoving joint: pose and Locked", 2, true, 0, 0, {1, 1, 1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dialog_test::Pendulum p;
        // The joint type has to be set before Build, so that the hierarchy the dialog looks at is
        // made with it.
        if (c.freeMoving) p.j2->SetJointType(kFreeMovingJoint);
        ASSERT_EQ(1, p.Build());
        Body3D* bodies[] = {p.base, p.upper, p.lower};
        std::vector<int> enabled;
        // -1 matches neither expected state, so the case fails if the step never ran.
        int fixedChecked = -1, lockedChecked = -1;
        const DialogRun run = RunDialog(p, bodies[c.body], {[&](HWND d) {
            fixedChecked = user::Checked(d, Dialog::kFixedWorld);
            lockedChecked = user::Checked(d, Dialog::kLocked);
            // The ids must stand in the order of the `enabled` vectors in the table, since the
            // comparison goes by position.
            enabled = Enabled(d, {Dialog::kPoseGroup, Dialog::kBodyPosition, Dialog::kBodyOrientation, Dialog::kLocked,
                                  Dialog::kInertiaLabel, Dialog::kInertiaEdit});
            // The step has to close the dialog itself, otherwise the modal loop would have no
            // reason to end.
            user::Click(d, IDCANCEL);
        }});
        EXPECT_EQ(IDCANCEL, run.result);
        EXPECT_EQ(c.fixedChecked, fixedChecked);
        EXPECT_EQ(c.lockedChecked, lockedChecked);
        EXPECT_EQ(c.enabled, enabled);
    }
}

// Runs the same tick once with OK and once with Cancel: OK must set the body's flag and all six
// axis locks, Cancel must leave them at 0.
TEST(Body3DPropertiesDialog, LockedGoesOnOkToTheBodyAndTheSixLocksOfItsFreeMovingJoint) {
    for (int button : {IDOK, IDCANCEL}) {
        SCOPED_TRACE(button);
        dialog_test::Pendulum p;
        p.j2->SetJointType(kFreeMovingJoint);
        ASSERT_EQ(1, p.Build());
        // Fetched after Build and read again after the dialog, with no build in between that could
        // replace the object.
        GLBasicObject* joint = p.j2->GetMainGLObject();
        // The six locks start open, so a lock found after OK was set by the dialog.
        for (int axis = 0; axis < 6; ++axis)
            joint->SetLock(axis, 0);
        // Looked at as the dialog leaves them (before the caller builds the
        // hierarchy again).
        BodyEditSession session(&p.model, p.lower);
        Dialog dialog(&session);
        platform::ScriptedUiDriver driver;
        driver.Dialog(kCaption, {[&](HWND d) {
                          user::SetCheck(d, Dialog::kLocked, BST_CHECKED);
                          user::Click(d, button);
                      }});
        platform::UiDriverScope scope(&driver);
        EXPECT_EQ(button, dialog.DoModal());
        const int locked = button == IDOK ? 1 : 0;
        EXPECT_EQ(locked, p.lower->GetBodyPosFixed());
        // The lock is reduced to 1 or 0 before comparing, so another nonzero value would count as
        // locked too.
        for (int axis = 0; axis < 6; ++axis)
            EXPECT_EQ(locked, joint->GetLock(axis) ? 1 : 0) << axis;
    }
}

// Measures the dialog twice in one run, at index 0 as it opens and at index 1 after a click on the
// toggle. The rectangles are compared after the dialog has closed.
TEST(Body3DPropertiesDialog, OpensCollapsedAndLaysTheButtonsOutForEitherPart) {
    dialog_test::Pendulum p;
    ASSERT_EQ(1, p.Build());
    RECT more{}, ok[2]{}, help[2]{}, cancel[2]{}, group{}, window[2]{}, cancelScreen[2]{};
    // The starting values are the opposite of what is expected, so a step that never ran cannot
    // pass.
    bool shown[2] = {true, false};
    std::wstring toggle[2];
    const DialogRun run = RunDialog(p, p.upper, {[&](HWND d) {
        for (int pass = 0; pass < 2; ++pass) {
            shown[pass] = user::IsVisible(d, Dialog::kConnectionList);
            toggle[pass] = user::Text(d, Dialog::kMoreLess);
            ok[pass] = ClientRectOf(d, IDOK);
            help[pass] = ClientRectOf(d, Dialog::kHelp);
            cancel[pass] = ClientRectOf(d, IDCANCEL);
            window[pass] = ScreenRectOf(d, 0);
            cancelScreen[pass] = ScreenRectOf(d, IDCANCEL);
            // The toggle is measured and then clicked at the end of the first pass, so its
            // rectangle belongs to the collapsed layout and the second pass sees the expanded one.
            if (pass == 0) {
                EXPECT_FALSE(user::IsVisible(d, Dialog::kEditName));
                EXPECT_FALSE(user::IsVisible(d, Dialog::kRemoveConnection));
                EXPECT_FALSE(user::IsVisible(d, Dialog::kPositionText));
                more = ClientRectOf(d, Dialog::kMoreLess);
                user::Click(d, Dialog::kMoreLess);
            }
        }
        // Read after the loop, when the connection part is open, because the expanded buttons are
        // placed by the bottom of this group.
        group = ClientRectOf(d, Dialog::kConnectionGroup);
        user::Click(d, IDCANCEL);
    }});
    EXPECT_EQ(IDCANCEL, run.result);
    EXPECT_FALSE(shown[0]);
    EXPECT_EQ(L"More >>", toggle[0]);
    EXPECT_TRUE(shown[1]);
    EXPECT_EQ(L"Less <<", toggle[1]);
    for (const RECT* r : {&ok[0], &help[0], &cancel[0]})
        EXPECT_EQ(more.top + 5, r->top) << "collapsed: 5 pixels below the toggle's top";
    for (const RECT* r : {&ok[1], &help[1], &cancel[1]})
        EXPECT_EQ(group.bottom + 5, r->top) << "expanded: 5 pixels below the group";
    for (int pass = 0; pass < 2; ++pass) {
        // The margin is counted to the outer edge of the window, frame included: with Cancel's
        // right edge at 390 the window must end at 400. It is the same in both layouts.
        EXPECT_EQ(cancelScreen[pass].right + 10, window[pass].right) << pass;
        EXPECT_EQ(cancelScreen[pass].bottom + 10, window[pass].bottom) << pass;
    }
    EXPECT_LT(window[0].bottom - window[0].top, window[1].bottom - window[1].top);
}

// The button's text follows the selected row: "Break Connection" for a point that a joint holds,
// "Delete Connection" for a free one. The script removes all three rows of Upper and follows the
// label and the selection.
TEST(Body3DPropertiesDialog, LabelsTheRemovalByTheConnectionAndMovesTheSelectionUp) {
    dialog_test::Pendulum p;
    ASSERT_EQ(1, p.Build());
    std::vector<std::wstring> rows, holders, labels;
    // LVM_GETNEXTITEM answers -1 when no row is selected, so the start value is -2 to tell
    // "nothing selected" from "never asked".
    int rowsLeft = -1, selectedAfter = -2;
    std::vector<int> lastEnabled;
    const DialogRun run = RunDialog(p, p.upper, {[&](HWND d) {
        user::Click(d, Dialog::kMoreLess);
        for (int row = 0; row < user::ListRowCount(d, Dialog::kConnectionList); ++row) {
            rows.push_back(user::ListItemText(d, Dialog::kConnectionList, row, 0));
            holders.push_back(user::ListItemText(d, Dialog::kConnectionList, row, 1));
        }
        labels.push_back(user::Text(d, Dialog::kRemoveConnection));  // the first row at start
        // Tip has no holder in column 1, so this selection turns the label into "Delete
        // Connection".
        user::ClickListItem(d, Dialog::kConnectionList, RowOf(d, L"Tip"));
        labels.push_back(user::Text(d, Dialog::kRemoveConnection));
        user::Click(d, Dialog::kRemoveConnection);  // the last row
        rowsLeft = user::ListRowCount(d, Dialog::kConnectionList);
        // Starting at -1 searches from the first row. Row 2 of 3 has just gone, so the answer must
        // be row 1, which is H1.
        selectedAfter = static_cast<int>(
            SendMessageW(GetDlgItem(d, Dialog::kConnectionList), LVM_GETNEXTITEM, -1, LVNI_SELECTED));
        // H1 is held by J2, so the label must be back at "Break Connection" without another click
        // in the list.
        labels.push_back(user::Text(d, Dialog::kRemoveConnection));
        // The two rows held by joints go too: none is left selected.
        user::Click(d, Dialog::kRemoveConnection);
        // No row is clicked between the two removals, so this one depends on the selection having
        // moved to the row that is left.
        user::Click(d, Dialog::kRemoveConnection);
        lastEnabled = Enabled(d, {Dialog::kRemoveConnection, Dialog::kEditName, Dialog::kConnectionPosition,
                                  Dialog::kConnectionOrientation});
        user::Click(d, IDCANCEL);
    }});
    EXPECT_EQ(IDCANCEL, run.result);
    EXPECT_EQ((std::vector<std::wstring>{L"H2", L"H1", L"Tip"}), rows);
    EXPECT_EQ((std::vector<std::wstring>{L"J1", L"J2", L""}), holders);
    EXPECT_EQ((std::vector<std::wstring>{L"Break Connection", L"Delete Connection", L"Break Connection"}), labels);
    EXPECT_EQ(2, rowsLeft);
    EXPECT_EQ(1, selectedAfter) << "the row before the removed last one";
    EXPECT_EQ((std::vector<int>{0, 0, 0, 0}), lastEnabled);
    // The dialog's list was emptied, but the removals were made on the session's copy, so the body
    // still has its three points.
    EXPECT_EQ(3, p.upper->GetHingePointList().GetCount()) << "Cancel removes nothing";
}

// Lower's Tip gets the output flag before the dialog opens, while its H2 has none. The script goes
// between the two rows, clears the flag and goes between them again.
TEST(Body3DPropertiesDialog, ShowsThePortBoxesOnlyForAPointWithAPortFlag) {
    dialog_test::Pendulum p;
    p.lowerTip->SetOutputAbsHMatrix(1);
    ASSERT_EQ(1, p.Build());
    std::wstring toggle;
    // Each array starts with the opposite of its expected values, so readings that were never
    // taken fail.
    bool atTip[2] = {false, false}, atJoint[2] = {true, true}, afterClearing[2] = {true, true};
    const DialogRun run = RunDialog(p, p.lower, {[&](HWND d) {
        // Read before any click, so it shows how the dialog opened by itself.
        toggle = user::Text(d, Dialog::kMoreLess);
        user::ClickListItem(d, Dialog::kConnectionList, RowOf(d, L"H2"));
        atJoint[0] = user::IsVisible(d, Dialog::kGeneratePort);
        atJoint[1] = user::IsVisible(d, Dialog::kOutputHMatrix);
        user::ClickListItem(d, Dialog::kConnectionList, RowOf(d, L"Tip"));
        atTip[0] = user::IsVisible(d, Dialog::kGeneratePort);
        atTip[1] = user::Checked(d, Dialog::kOutputHMatrix) == BST_CHECKED;
        user::SetCheck(d, Dialog::kOutputHMatrix, BST_UNCHECKED);
        // Going to another row and back makes the dialog set up the boxes for Tip anew, now from
        // the cleared flag.
        user::ClickListItem(d, Dialog::kConnectionList, RowOf(d, L"H2"));
        user::ClickListItem(d, Dialog::kConnectionList, RowOf(d, L"Tip"));
        afterClearing[0] = user::IsVisible(d, Dialog::kGeneratePort);
        afterClearing[1] = user::IsVisible(d, Dialog::kOutputHMatrix);
        user::Click(d, IDOK);
    }});
    EXPECT_EQ(IDOK, run.result);
    EXPECT_EQ(L"Less <<", toggle) << "a port flag opens the connection part";
    EXPECT_FALSE(atJoint[0]);
    EXPECT_FALSE(atJoint[1]);
    EXPECT_TRUE(atTip[0]);
    EXPECT_TRUE(atTip[1]);
    EXPECT_FALSE(afterClearing[0]);
    EXPECT_FALSE(afterClearing[1]);
    // The cleared box must also have reached the model through OK, not just the dialog's display.
    EXPECT_EQ(0, p.lowerTip->GetOutputAbsHMatrix());
}

// Types a name and presses OK. Blanks at the ends are dropped before the name is judged, so two
// blanks count as an empty name and not as one with a blank inside.
TEST(Body3DPropertiesDialog, RefusesNamesWithBlanksInsideEmptyOrTakenAndTrimsTheRest) {
    struct Case {
        const char* what;
        std::wstring typed;
        // IDCANCEL stands for a refused name: OK leaves the dialog open and the second step has to
        // cancel it.
        int result;
        std::vector<std::pair<std::wstring, std::wstring>> boxes;
        std::wstring stored;
    } cases[] = {
        {"a trailing blank is dropped", L"Arm ", IDOK, {}, L"Arm"},
        {"a blank inside", L"Up per", IDCANCEL, {{L"Whitespace characters are not allowed", L"Gyrant Error"}}, L"Upper"},
        {"empty", L"  ", IDCANCEL, {{L"The given name is empty", L"Gyrant Editor"}}, L"Upper"},
        {"the name of another body", L"Lower", IDCANCEL,
         {{L"Error: Duplicate Name Found: \"Lower\"", L"Gyrant Editor"}}, L"Upper"},
        {"its own name again", L"Upper", IDOK, {}, L"Upper"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dialog_test::Pendulum p;
        ASSERT_EQ(1, p.Build());
        const std::wstring before = p.Text();
        // Set by the second step, which runs when the first OK did not close the dialog. It must
        // therefore agree with the expected result.
        bool open = false;
        const DialogRun run = RunDialog(
            p, p.upper,
            {[&](HWND d) {
                 user::SetText(d, Dialog::kName, c.typed);
                 user::Click(d, IDOK);
             },
             [&](HWND d) {  // only while the dialog is still open
                 open = true;
                 user::Click(d, IDCANCEL);
             }},
            static_cast<int>(c.boxes.size()));
        EXPECT_EQ(c.result, run.result);
        EXPECT_EQ(c.result == IDCANCEL, open) << "a refused name keeps the dialog open";
        EXPECT_EQ(c.boxes, run.boxes);
        EXPECT_EQ(c.stored, std::wstring(p.upper->GetName().GetString()));
        // A refused name followed by Cancel may leave no trace in the document, not even a partly
        // applied change.
        if (c.result == IDCANCEL) EXPECT_EQ(before, p.Text());
    }
}

// A connection point renamed in place may not take the name of another
// point of the same holder: the generated model names their variables
// after holder and point ("Upper\Tip\AbsH") and would not generate. Upper
// holds H2 (of J1), H1 (of J2), Tip and here Other.
TEST(Body3DPropertiesDialog, AConnectionPointTakesNoNameAnotherOfItsHolderHas) {
    struct Case {
        const char* what;
        // Applied in this order within one dialog run, so a later rename sees the names left by
        // the earlier ones.
        std::vector<std::pair<std::wstring, std::wstring>> renames;  // from, to
        std::vector<std::wstring> boxes;
        std::vector<std::wstring> labels;  // the rows after the renames
    } cases[] = {
        {"the name of another free point", {{L"Other", L"Tip"}}, {L"Error: Duplicate Name Found: \"Upper\\Tip\""},
         {L"H2", L"H1", L"Tip", L"Other"}},
        {"with blanks around it", {{L"Other", L" Tip "}}, {L"Error: Duplicate Name Found: \"Upper\\Tip\""},
         {L"H2", L"H1", L"Tip", L"Other"}},
        {"the name of a joint's point on the body", {{L"Other", L"H1"}}, {}, {L"H2", L"H1", L"Tip", L"H1"}},
        {"a name given up in the dialog", {{L"Tip", L"End"}, {L"Other", L"Tip"}}, {}, {L"H2", L"H1", L"End", L"Tip"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dialog_test::Pendulum p;
        // The fourth point is added before Build, so it is there when the dialog opens and shows
        // up as the last row.
        p.AddHinge(p.upper, L"Other");
        ASSERT_EQ(1, p.Build());
        std::vector<std::wstring> labels;
        const DialogRun run = RunDialog(p, p.upper,
                                        {[&](HWND d) {
                                            user::Click(d, Dialog::kMoreLess);
                                            for (const auto& [from, to] : c.renames) {
                                                user::ClickListItem(d, Dialog::kConnectionList, RowOf(d, from));
                                                // The row is looked up by its current name. In the
                                                // last case Tip in row 2 becomes End first, which
                                                // frees the name Tip for row 3.
                                                user::EditListLabel(d, Dialog::kConnectionList, RowOf(d, from), to);
                                            }
                                            for (int row = 0; row < user::ListRowCount(d, Dialog::kConnectionList); ++row)
                                                labels.push_back(user::ListItemText(d, Dialog::kConnectionList, row, 0));
                                            user::Click(d, IDOK);
                                        }},
                                        static_cast<int>(c.boxes.size()));
        // A refused label does not block the dialog: OK still closes it and commits what was
        // accepted.
        EXPECT_EQ(IDOK, run.result);
        std::vector<std::wstring> boxes;
        for (const auto& [text, caption] : run.boxes) {
            boxes.push_back(text);
            EXPECT_EQ(L"Gyrant Editor", caption);
        }
        EXPECT_EQ(c.boxes, boxes);
        EXPECT_EQ(c.labels, labels);
        MyString output;
        // RunDialog has already built the hierarchy again after OK, so the model is generated from
        // the committed names. The case where a free point is named H1 like the joint's point has
        // to generate as well.
        const int generated = p.model.GenerateModel(MyString(L"Arm"), MyString(), MyString(), output, 4.6);
        MyString error;
        p.model.GetLastError(error);
        EXPECT_EQ(1, generated) << platform::WideToUtf8(error.Text());
    }
}

// Lines as a text, one a line, for failure messages.
std::wstring Joined(const std::vector<std::wstring>& lines) {
    // Each line gets its own line feed, so no lines at all give an empty text.
    std::wstring out;
    for (const std::wstring& line : lines)
        out += line + L"\n";
    return out;
}

// Each edit runs once with OK and once with Cancel. After OK the text must equal that of a second
// pendulum changed directly through the model, so no expected text has to be written down here.
TEST(Body3DPropertiesDialog, OkChangesExactlyTheEditedPartsOfTheDocumentAndCancelNothing) {
    struct Case {
        const char* what;
        int body;  // 1 Upper, 2 Lower
        int boxes;
        // Does the edit but must leave the body dialog open, because the loop below adds the click
        // on OK or Cancel.
        std::function<void(HWND)> act;
        // The dialogs it opens from the body dialog.
        std::function<void(platform::ScriptedUiDriver&)> nested;
        // The same change made on the model directly, as the document text
        // after OK must show it.
        std::function<void(dialog_test::Pendulum&)> direct;
    } cases[] = {
        {"a rename", 1, 0, [](HWND d) { user::SetText(d, Dialog::kName, L"Arm"); }, nullptr,
         [](dialog_test::Pendulum& q) { q.upper->SetName(MyString(L"Arm")); }},
        {"fixed to the world (and so locked)", 2, 0, [](HWND d) { user::Click(d, Dialog::kFixedWorld); }, nullptr,
         [](dialog_test::Pendulum& q) {
             q.lower->SetIsFixedWorld(1);
             // The script ticks just the fixed-world box, so the expected text needs this second
             // flag set as well.
             q.lower->SetBodyPosFixed(1);
         }},
        {"a connection point deleted", 1, 0,
         [](HWND d) {
             user::Click(d, Dialog::kMoreLess);
             user::ClickListItem(d, Dialog::kConnectionList, RowOf(d, L"Tip"));
             user::Click(d, Dialog::kRemoveConnection);
         },
         nullptr, [](dialog_test::Pendulum& q) { q.upper->RemoveHingePoint(q.upperTip); }},
        {"a connection point moved through the position dialog, a second move cancelled", 1, 0,
         [](HWND d) {
             user::Click(d, Dialog::kMoreLess);
             user::ClickListItem(d, Dialog::kConnectionList, RowOf(d, L"Tip"));
             user::Click(d, Dialog::kConnectionPosition);
             EXPECT_EQ(L"[0.25, 0, 0] {m}", user::Text(d, Dialog::kPositionText));
             // Opens the position dialog again. This time its script types 7 and cancels, so the
             // text must still show the 0.25 taken over before.
             user::Click(d, Dialog::kConnectionPosition);
             EXPECT_EQ(L"[0.25, 0, 0] {m}", user::Text(d, Dialog::kPositionText));
         },
         [](platform::ScriptedUiDriver& driver) {
             // Both scripts carry the same title, so their order matters: the first belongs to the
             // move that is kept, the second to the one that is cancelled.
             driver.Dialog(L"Position", {[](HWND d) {
                 user::SetText(d, CPositionDialog::kXEdit, L"0.25");
                 user::Click(d, IDOK);
             }});
             driver.Dialog(L"Position", {[](HWND d) {
                 user::SetText(d, CPositionDialog::kXEdit, L"7");
                 user::Click(d, IDCANCEL);
             }});
         },
         [](dialog_test::Pendulum& q) {
             GLPosition moved;
             moved.Set(0.25, 0, 0);
             q.upperTip->SetPosition(moved);
         }},
        {"the mass data edited", 1, 0, [](HWND d) { user::Click(d, Dialog::kInertiaEdit); },
         [](platform::ScriptedUiDriver& driver) {
             driver.Dialog(L"Inertia Editor", {[](HWND d) {
                 user::SetText(d, CInertiaEditor::kMassEdit, L"2.5");
                 user::Click(d, IDOK);
             }});
         },
         [](dialog_test::Pendulum& q) {
             InertiaData data;
             // The present data is read first, so that writing it back changes the mass and leaves
             // the other values alone.
             q.upper->GetInertiaData(data);
             data.Mass = 2.5;
             q.upper->SetInertiaData(data);
         }},
        {"an in-place rename with blanks around it, then a bad one", 2, 1,
         [](HWND d) {
             user::Click(d, Dialog::kMoreLess);
             user::ClickListItem(d, Dialog::kConnectionList, RowOf(d, L"Tip"));
             user::EditListLabel(d, Dialog::kConnectionList, RowOf(d, L"Tip"), L" End ");
             // Lower lists H2 and then Tip, so the renamed point stays in row 1, now without the
             // blanks typed around it.
             EXPECT_EQ(1, RowOf(d, L"End"));
             // A name that begins with a digit is refused with one message box, the one counted in
             // this case's table entry.
             user::EditListLabel(d, Dialog::kConnectionList, RowOf(d, L"End"), L"9lives");
             EXPECT_EQ(1, RowOf(d, L"End")) << "the refused name keeps the label";
             EXPECT_EQ(-1, RowOf(d, L"9lives"));
         },
         nullptr, [](dialog_test::Pendulum& q) { q.lowerTip->SetName(MyString(L"End")); }},
    };
    for (const Case& c : cases) {
        for (int button : {IDOK, IDCANCEL}) {
            SCOPED_TRACE(testing::Message() << c.what << (button == IDOK ? " with OK" : " with Cancel"));
            dialog_test::Pendulum p;
            ASSERT_EQ(1, p.Build());
            Body3D* bodies[] = {p.base, p.upper, p.lower};
            // Taken after the first Build, so a difference found later comes from the dialog run
            // and not from building.
            const std::wstring before = p.Text();
            const DialogRun run = RunDialog(p, bodies[c.body], {[&](HWND d) {
                                                c.act(d);
                                                user::Click(d, button);
                                            }},
                                            c.boxes, c.nested);
            EXPECT_EQ(button, run.result);
            const std::wstring after = p.Text();
            if (button == IDCANCEL) {
                // On a mismatch the message lists the lines that went and the lines that came,
                // instead of leaving the reader with two whole documents.
                EXPECT_EQ(before, after) << "removed:\n"
                                         << Joined(Missing(before, after)) << "added:\n"
                                         << Joined(Missing(after, before));
                continue;
            }
            // Built before and after the change, as the dialog's run is.
            dialog_test::Pendulum q;
            // A fresh pendulum, since `p` already carries the dialog's changes.
            ASSERT_EQ(1, q.Build());
            c.direct(q);
            ASSERT_EQ(1, q.Build());
            const std::wstring expected = q.Text();
            // Guards the table itself: a direct change that left the text as it was would let a
            // dialog that does nothing pass.
            EXPECT_NE(before, expected);
            EXPECT_EQ(expected, after) << "missing:\n"
                                       << Joined(Missing(expected, after)) << "extra:\n"
                                       << Joined(Missing(after, expected));
        }
    }
}

// Compares the drawn dialog with a stored picture, with the connection part opened first so that
// its controls are covered too.
TEST(Body3DPropertiesDialog, MatchesItsPictureWithTheConnectionPart) {
    dialog_test::Pendulum p;
    ASSERT_EQ(1, p.Build());
    CBitmap image;
    const DialogRun run = RunDialog(p, p.upper, {[&](HWND d) {
        user::Click(d, Dialog::kMoreLess);
        // The picture has to be taken inside the step, while the window exists. The bitmap is
        // declared outside it and so outlives the dialog for the comparison.
        EXPECT_TRUE(platform::RenderWindow(d, &image));
        user::Click(d, IDCANCEL);
    }});
    EXPECT_EQ(IDCANCEL, run.result);
    EXPECT_TRUE(image_compare::MatchesReference(
        image, testing_support::TestDataFile(__FILE__, "CBody3DPropertiesDialog.png"), 100));
}

}  // namespace body_dialog_test

