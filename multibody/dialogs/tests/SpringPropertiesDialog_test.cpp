// The spring properties dialog run as a person runs it on a spring between
// the two links of the double pendulum: what opens shown, the constraint
// note, "Locked" by tab and constraint, breaking and creating connections
// through the body chooser, swapping, the type radios, the names, the
// stiffness handed to the matrix editor, and OK against Cancel on the
// document text.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "PendulumFixture.h"
#include "multibody/ChooseBodyDialog.h"
#include "multibody/MatrixEditor.h"
#include "multibody/PositionDialog.h"
#include "multibody/Spring3D.h"
#include "multibody/SpringPropertiesDialog.h"
#include "platform/paint.h"
#include "platform/uidriver.h"
#include "platform/winapi.h"
#include "testing/ImageCompare.h"
#include "testing/ScriptedUiDriver.h"
#include "testing/TestData.h"

namespace user = platform::user;

namespace spring_dialog_test {

using Dialog = CSpringPropertiesDialog;

const wchar_t kCaption[] = L"Spring Properties";

// GetWindowRect gives screen coordinates. Passing the rectangle as two points converts both
// corners to client coordinates of `d`, so edges of different controls can be compared wherever
// the dialog stands.
RECT ClientRectOf(HWND d, int id) {
    RECT r;
    GetWindowRect(GetDlgItem(d, id), &r);
    MapWindowPoints(nullptr, d, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// Column 0 holds the names of the connection points and column 1 the bodies they sit on. An empty
// list gives an empty vector; a broken connection still has a row, with an empty body cell.
std::vector<std::wstring> Column(HWND d, int column) {
    std::vector<std::wstring> cells;
    for (int row = 0; row < user::ListRowCount(d, Dialog::kConnectionList); ++row)
        cells.push_back(user::ListItemText(d, Dialog::kConnectionList, row, column));
    return cells;
}

// The pendulum with a spring "Coil" from "S1" on Upper to "S2" on Lower.
struct SpringPendulum : dialog_test::Pendulum {
    SpringPendulum() {
        // The hinge on Upper is passed first, which makes it row 0 of the dialog's list and index
        // 0 of the hinge point list; Lower is 1. The tests rely on these indices.
        spring = new Spring3D(&model, MyString(L"KP2"), MyString(L"Coil"), AddHinge(upper, L"S1"),
                              AddHinge(lower, L"S2"), Frame(L"KP2"));
        // The spring has to be in the model for Build, the document text and the generated
        // submodel to include it.
        model.AppendKinematicPair(spring);
    }
    // Tests look through this pointer after the dialog has closed to see what reached the real
    // spring, as opposed to the copy being edited.
    Spring3D* spring;
};

// `boxes` keeps text and caption of each message box in the order shown. `result` starts at 0,
// which is neither IDOK nor IDCANCEL, so it cannot pass for an answer.
struct DialogRun {
    int result = 0;
    std::vector<std::pair<std::wstring, std::wstring>> boxes;
};

// Runs the dialog on a copy of the spring as the editing interface does:
// the copy is made before and dropped after; OK has written it back.
DialogRun RunDialog(SpringPendulum& p, std::vector<platform::ScriptedUiDriver::Step> steps, int boxes = 0,
                    const std::function<void(platform::ScriptedUiDriver&)>& nested = nullptr) {
    // The dialog holds a pointer to this copy, so the copy is declared first and is destroyed
    // after the dialog.
    Spring3DData copy(p.spring);
    Dialog dialog(&copy);
    platform::ScriptedUiDriver driver;
    driver.Dialog(kCaption, std::move(steps));
    // Scripts for dialogs opened from within the steps are added before DoModal starts, because
    // the steps that open them run inside that call.
    if (nested) nested(driver);
    // One OK answer is queued for each box the test expects. The caller must give the right count,
    // then compare `run.boxes` for what was actually said.
    for (int i = 0; i < boxes; ++i)
        driver.MessageBox(IDOK);
    DialogRun run;
    {
        // The scope covers just the modal run; the driver itself lives on, so its problems and
        // events can be read below.
        platform::UiDriverScope scope(&driver);
        run.result = dialog.DoModal();
    }
    EXPECT_TRUE(driver.Problems().empty());
    for (const platform::UiEvent& event : driver.Events())
        if (event.kind == platform::UiEvent::Kind::MessageBox) run.boxes.push_back({event.text, event.caption});
    return run;
}

TEST(SpringPropertiesDialog, OpensTheAdvancedPartForABackwardsOrUserConstrainedSpring) {
    // `setup` puts the spring in its state before the dialog opens; `toggle` and `advancedShown`
    // are what must be seen without a single click.
    struct Case {
        const char* what;
        std::function<void(Spring3D&)> setup;
        std::wstring toggle;
        bool advancedShown;
    } cases[] = {
        {"a plain spring", [](Spring3D&) {}, L"More >>", false},
        {"backwards", [](Spring3D& s) { s.SetUserDirection(0); }, L"Less <<", true},
        {"constrained by the user", [](Spring3D& s) { s.MakeConstraintJoint(1); }, L"Less <<", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SpringPendulum p;
        // A constraint joint counts as solved as one in the hierarchy built
        // for generation (else only when it closes a loop).
        p.model.SetHierarchyForGeneration(1);
        c.setup(*p.spring);
        std::wstring toggle;
        bool shown = false;
        // Collected in the step and compared after it, since the controls are gone once the dialog
        // has closed.
        RECT ok{}, cancel{}, help{}, more{}, group{};
        RECT window{}, okScreen{};
        const DialogRun run = RunDialog(p, {[&](HWND d) {
                                            toggle = user::Text(d, Dialog::kMoreLess);
                                            shown = user::IsVisible(d, Dialog::kSwap);
                                            ok = ClientRectOf(d, IDOK);
                                            cancel = ClientRectOf(d, IDCANCEL);
                                            help = ClientRectOf(d, Dialog::kHelp);
                                            more = ClientRectOf(d, Dialog::kMoreLess);
                                            group = ClientRectOf(d, Dialog::kDirectionGroup);
                                            // These two stay in screen coordinates: the margin
                                            // below is measured to the outer edge of the window,
                                            // which lies outside its client area.
                                            GetWindowRect(d, &window);
                                            GetWindowRect(GetDlgItem(d, IDOK), &okScreen);
                                            user::Click(d, IDCANCEL);
                                        }});
        EXPECT_EQ(IDCANCEL, run.result);
        EXPECT_EQ(c.toggle, toggle);
        EXPECT_EQ(c.advancedShown, shown);
        if (c.advancedShown) {
            // A column: Help over Cancel over OK, OK level with the group.
            EXPECT_EQ(group.bottom, ok.bottom);
            // Gaps are five pixels. If the group ends at 300 and OK spans 277 to 300, Cancel must
            // end at 272; Help then ends five above the top of Cancel.
            EXPECT_EQ(ok.top - 5, cancel.bottom);
            EXPECT_EQ(ok.left, cancel.left);
            EXPECT_EQ(cancel.top - 5, help.bottom);
            EXPECT_EQ(cancel.left, help.left);
        } else {
            // A row level with the toggle: Help, Cancel, OK.
            for (const RECT* r : {&ok, &cancel, &help})
                EXPECT_EQ(more.bottom, r->bottom);
            // The same gap, now sideways: with OK starting at 400, Cancel ends at 395, and Help
            // five to the left of where Cancel starts.
            EXPECT_EQ(ok.left - 5, cancel.right);
            EXPECT_EQ(cancel.left - 5, help.right);
        }
        // OK is the bottom right button in both layouts, so one check serves both: the window must
        // be resized to end ten pixels beyond it. A window kept at the size of the other layout
        // fails here.
        EXPECT_EQ(okScreen.right + 10, window.right);
        EXPECT_EQ(okScreen.bottom + 10, window.bottom);
    }
}

TEST(SpringPropertiesDialog, NotesAnAutomaticConstraintUntilTheUserDecides) {
    SpringPendulum p;
    p.model.SetHierarchyForGeneration(1);
    // With 0 the spring becomes a constraint without counting as the user's choice, unlike the 1
    // used for the user-constrained case above.
    p.spring->MakeConstraintJoint(0);
    // Stops the test if the starting state was not reached, as the later checks would then say
    // nothing about the note.
    ASSERT_EQ(1, p.spring->IsSolvedAsConstraint());
    // Start values are the opposite of the expected ones, so a step that did not run cannot pass.
    bool noteCollapsed = true, noteShown = false, noteAfterClick = true;
    int checked = -1;
    bool lockedShown = true;
    const DialogRun run = RunDialog(p, {[&](HWND d) {
                                        // Read before the toggle is clicked: an automatic
                                        // constraint does not open the advanced part by itself, so
                                        // the note must still be hidden.
                                        noteCollapsed = user::IsVisible(d, Dialog::kAutomatic);
                                        lockedShown = user::IsVisible(d, Dialog::kLocked);
                                        user::Click(d, Dialog::kMoreLess);
                                        checked = user::Checked(d, Dialog::kConstraint);
                                        noteShown = user::IsVisible(d, Dialog::kAutomatic);
                                        // The box is checked at this point, so the click clears
                                        // it. That is the user's decision: the note has to go at
                                        // once, and OK then leaves the spring unconstrained.
                                        user::Click(d, Dialog::kConstraint);
                                        noteAfterClick = user::IsVisible(d, Dialog::kAutomatic);
                                        user::Click(d, IDOK);
                                    }});
    EXPECT_EQ(IDOK, run.result);
    EXPECT_FALSE(noteCollapsed) << "the note belongs to the advanced part";
    EXPECT_FALSE(lockedShown) << "a constraint has no locked start value";
    EXPECT_EQ(BST_CHECKED, checked);
    EXPECT_TRUE(noteShown);
    EXPECT_FALSE(noteAfterClick);
    EXPECT_EQ(0, p.spring->IsSolvedAsConstraint()) << "the click cleared the setting";
}

TEST(SpringPropertiesDialog, ASpringThatClosesALoopShowsItsConstraintAndKeepsItOnOk) {
    // The spring and J2 both join Upper and Lower: the editing hierarchy
    // cuts the loop at the spring, the pair with the most freedom.
    SpringPendulum p;
    // The loop is found when the hierarchy is built; without this call the two states asserted
    // next would not be there to show.
    ASSERT_EQ(1, p.Build());
    ASSERT_EQ(1, p.spring->GetLoopClosing());
    ASSERT_EQ(1, p.spring->IsSolvedAsConstraint());
    int checked = -1;
    bool noteShown = false, lockedShown = true;
    const DialogRun run = RunDialog(p, {[&](HWND d) {
                                        // Read while the dialog is still collapsed, so a hidden
                                        // "Locked" here is due to the constraint alone.
                                        lockedShown = user::IsVisible(d, Dialog::kLocked);
                                        user::Click(d, Dialog::kMoreLess);
                                        checked = user::Checked(d, Dialog::kConstraint);
                                        noteShown = user::IsVisible(d, Dialog::kAutomatic);
                                        user::Click(d, IDOK);
                                    }});
    EXPECT_EQ(IDOK, run.result);
    EXPECT_EQ(BST_CHECKED, checked);
    EXPECT_TRUE(noteShown) << "the cut is the hierarchy's, not the user's";
    EXPECT_FALSE(lockedShown);
    // Three separate states: still a constraint joint, still not the user's, still solved as a
    // constraint. If OK wrote the checked box back as a user setting, the second check would fail,
    // and the automatic cut would have become a fixed choice.
    EXPECT_EQ(1, p.spring->GetConstraintJoint()) << "OK without a change kept the constraint";
    EXPECT_EQ(0, p.spring->GetUserConstraint());
    EXPECT_EQ(1, p.spring->IsSolvedAsConstraint());
}

TEST(SpringPropertiesDialog, ShowsLockedOnlyOnTheInitialTab) {
    SpringPendulum p;
    // Reversed start values again: the first must turn true and the second false.
    bool onTab[2] = {false, true};
    const DialogRun run = RunDialog(p, {[&](HWND d) {
                                        onTab[0] = user::IsVisible(d, Dialog::kLocked);
                                        // Tabs count from 0. Tab 0 holds the initial position and
                                        // tab 1 the rest position, and a locked start value makes
                                        // sense for the initial one alone.
                                        user::SelectTab(d, Dialog::kPoseTab, 1);
                                        onTab[1] = user::IsVisible(d, Dialog::kLocked);
                                        user::Click(d, IDCANCEL);
                                    }});
    EXPECT_EQ(IDCANCEL, run.result);
    EXPECT_TRUE(onTab[0]);
    EXPECT_FALSE(onTab[1]);
}

TEST(SpringPropertiesDialog, BreaksAConnectionAndCreatesOneToABodyTheSpringDoesNotHold) {
    SpringPendulum p;
    std::vector<std::wstring> bodiesAfterBreak, offered;
    std::wstring button, positionText;
    bool positionEnabled = true;
    const DialogRun run = RunDialog(
        p,
        {[&](HWND d) {
            // Row 1 is the point on Lower. The row has to be selected first, because the break
            // button acts on the selected connection.
            user::ClickListItem(d, Dialog::kConnectionList, 1);
            user::Click(d, Dialog::kBreakConnection);
            // Taken between the two clicks: the row stays in the list with an empty body instead
            // of disappearing, so its place in the order is kept.
            bodiesAfterBreak = Column(d, 1);
            button = user::Text(d, Dialog::kBreakConnection);
            positionText = user::Text(d, Dialog::kConnectionPositionText);
            positionEnabled = user::IsEnabled(d, Dialog::kConnectionPosition);
            // The same button has changed its meaning, so this second click opens the body chooser
            // and returns after the nested script has closed it.
            user::Click(d, Dialog::kBreakConnection);  // Create Connection
            // Checked inside the step, while the list still exists. Base must fill the empty row
            // and not be added as a third one.
            EXPECT_EQ((std::vector<std::wstring>{L"Upper", L"Base"}), Column(d, 1));
            user::Click(d, IDOK);
        }},
        0,
        [&](platform::ScriptedUiDriver& driver) {
            // The chooser lists bodies the spring is not connected to. Lower is on offer again
            // because its connection was just broken; row 0 is Base.
            driver.Dialog(L"Choose Body", {[&](HWND d) {
                              for (int row = 0; row < user::ListRowCount(d, CChooseBodyDialog::kBodyList); ++row)
                                  offered.push_back(user::ListItemText(d, CChooseBodyDialog::kBodyList, row, 0));
                              user::ClickListItem(d, CChooseBodyDialog::kBodyList, 0);
                              user::Click(d, IDOK);
                          }});
        });
    EXPECT_EQ(IDOK, run.result);
    EXPECT_EQ((std::vector<std::wstring>{L"Upper", L""}), bodiesAfterBreak);
    EXPECT_EQ(L"Create Connection", button);
    EXPECT_EQ(L"", positionText);
    EXPECT_FALSE(positionEnabled);
    EXPECT_EQ((std::vector<std::wstring>{L"Base", L"Lower"}), offered) << "Upper holds the spring already";
    // An assertion rather than an expectation, because the next line reads index 1 and needs both
    // points to be there.
    ASSERT_EQ(2, p.spring->GetHingePointList().GetCount());
    EXPECT_EQ(p.base, p.spring->GetHingePointList().GetAt(1)->GetBody());
    EXPECT_EQ(p.upper, p.spring->GetHingePointList().GetAt(0)->GetBody());
}

TEST(SpringPropertiesDialog, SwapFlipsTheDirectionAndTheOrderOfThePoints) {
    SpringPendulum p;
    std::vector<std::wstring> before, after;
    int backwards = -1;
    const DialogRun run = RunDialog(p, {[&](HWND d) {
                                        // The order is read once on opening and once after the
                                        // swap, in the same run, so the change is visible before
                                        // OK applies anything.
                                        before = Column(d, 0);
                                        user::Click(d, Dialog::kMoreLess);
                                        user::Click(d, Dialog::kSwap);
                                        after = Column(d, 0);
                                        backwards = user::Checked(d, Dialog::kBackwards);
                                        user::Click(d, IDOK);
                                    }});
    EXPECT_EQ(IDOK, run.result);
    EXPECT_EQ((std::vector<std::wstring>{L"S1", L"S2"}), before);
    EXPECT_EQ((std::vector<std::wstring>{L"S2", L"S1"}), after);
    EXPECT_EQ(BST_CHECKED, backwards);
    // Swapping changes two things together: the direction flag goes to 0 and the points trade
    // places, so index 0 is now on Lower. Both must arrive at the spring; with one alone the
    // stored spring would not match what the dialog showed.
    EXPECT_EQ(0, p.spring->GetUserDirection());
    EXPECT_EQ(p.lower, p.spring->GetHingePointList().GetAt(0)->GetBody());
}

TEST(SpringPropertiesDialog, ATypeChosenWithoutApplyingIsShownAsTheCopysAfterATabChange) {
    SpringPendulum p;
    // Set before the copy is made, so the dialog opens with type 1 checked.
    p.spring->SetSpringType(1);  // dual quaternion
    int dualAtStart = -1, dualAfterTab = -1, twistClicked = -1;
    const DialogRun run = RunDialog(p, {[&](HWND d) {
                                        dualAtStart = user::Checked(d, Dialog::kDualQuaternion);
                                        // The click moves the radio but does not write the copy,
                                        // which stays at type 1.
                                        user::Click(d, Dialog::kTwist);
                                        twistClicked = user::Checked(d, Dialog::kTwist);
                                        // Changing the tab refills the controls from the copy, so
                                        // the unapplied twist is lost and the dual quaternion
                                        // radio is checked again.
                                        user::SelectTab(d, Dialog::kPoseTab, 1);
                                        dualAfterTab = user::Checked(d, Dialog::kDualQuaternion);
                                        // Chosen a second time with OK directly after it. This
                                        // time the choice is applied, and the spring ends with
                                        // type 0.
                                        user::Click(d, Dialog::kTwist);
                                        user::Click(d, IDOK);
                                    }});
    EXPECT_EQ(IDOK, run.result);
    EXPECT_EQ(BST_CHECKED, dualAtStart);
    EXPECT_EQ(BST_CHECKED, twistClicked);
    EXPECT_EQ(BST_CHECKED, dualAfterTab);
    EXPECT_EQ(0, p.spring->GetSpringType()) << "OK applies the twist chosen last";
}

TEST(SpringPropertiesDialog, TrimsTheNameAndRefusesBadOnesAlsoForConnectionPoints) {
    // `boxes` doubles as the number of message boxes to answer. `stored` is the name after the
    // run; a refused name leaves "Coil", since those runs end in Cancel.
    struct Case {
        const char* what;
        std::wstring typed;
        int result;
        std::vector<std::pair<std::wstring, std::wstring>> boxes;
        std::wstring stored;
    } cases[] = {
        {"blanks around it", L"  Soft ", IDOK, {}, L"Soft"},
        {"a blank inside", L"So ft", IDCANCEL, {{L"", L"Gyrant Editor"}}, L"Coil"},
        {"empty", L"", IDCANCEL, {{L"The given name is empty", L"Gyrant Editor"}}, L"Coil"},
        {"a digit first", L"2nd", IDCANCEL, {{L"", L"Gyrant Editor"}}, L"Coil"},
        {"another element's name", L"J1", IDCANCEL, {{L"Error: Duplicate Name Found: \"J1\"", L"Gyrant Editor"}},
         L"Coil"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SpringPendulum p;
        bool open = false;
        // A name that is accepted closes the dialog with the first step's OK. A refused one leaves
        // it open, and the second step then records that in `open` and cancels, so a refusal shows
        // up as IDCANCEL.
        const DialogRun run = RunDialog(p,
                                        {[&](HWND d) {
                                             user::SetText(d, Dialog::kName, c.typed);
                                             user::Click(d, IDOK);
                                         },
                                         [&](HWND d) {
                                             open = true;
                                             user::Click(d, IDCANCEL);
                                         }},
                                        static_cast<int>(c.boxes.size()));
        EXPECT_EQ(c.result, run.result);
        EXPECT_EQ(c.result == IDCANCEL, open);
        // Has to hold before the loop below indexes `run.boxes` by the expected count.
        ASSERT_EQ(c.boxes.size(), run.boxes.size());
        for (size_t i = 0; i < c.boxes.size(); ++i) {
            // An expected text left empty in the table means that the wording is not compared; the
            // caption is checked for every box.
            if (!c.boxes[i].first.empty()) EXPECT_EQ(c.boxes[i].first, run.boxes[i].first);
            EXPECT_EQ(c.boxes[i].second, run.boxes[i].second);
        }
        // The blanks are gone from the stored name as well: "  Soft " becomes "Soft".
        EXPECT_EQ(c.stored, std::wstring(p.spring->GetName().GetString()));
    }
    // In place: a good name trimmed, a bad one and the other point's name
    // (the spring's variables would be declared twice) refused with the old
    // label kept.
    SpringPendulum p;
    std::vector<std::wstring> names;
    const DialogRun run = RunDialog(p,
                                    {[&](HWND d) {
                                        user::ClickListItem(d, Dialog::kConnectionList, 0);
                                        // Traced for row 0: " Top " is trimmed to "Top"; then "a
                                        // b" brings up the first box and the label stays "Top".
                                        // Renaming row 1 to "Top" as well brings up the second box
                                        // and leaves "S2".
                                        user::EditListLabel(d, Dialog::kConnectionList, 0, L" Top ");
                                        user::EditListLabel(d, Dialog::kConnectionList, 0, L"a b");
                                        user::ClickListItem(d, Dialog::kConnectionList, 1);
                                        user::EditListLabel(d, Dialog::kConnectionList, 1, L"Top");
                                        names = Column(d, 0);
                                        user::Click(d, IDOK);
                                    }},
                                    2);
    // A refused label is put back on the spot, so it does not stand in the way of OK later.
    EXPECT_EQ(IDOK, run.result);
    EXPECT_EQ((std::vector<std::wstring>{L"Top", L"S2"}), names);
    ASSERT_EQ(2u, run.boxes.size());
    EXPECT_EQ(L"Gyrant Editor", run.boxes[0].second);
    // The message gives the point's name qualified by the spring's, which is the form in which the
    // two would collide.
    EXPECT_EQ(L"Error: Duplicate Name Found: \"Coil\\Top\"", run.boxes[1].first);
    // Checked on the spring too, so that the list and the stored names cannot drift apart.
    EXPECT_EQ(L"S2", std::wstring(p.spring->GetHingePointList().GetAt(1)->GetName().GetString()));
    EXPECT_EQ(L"Top", std::wstring(p.spring->GetHingePointList().GetAt(0)->GetName().GetString()));
}

TEST(SpringPropertiesDialog, HandsTheCopysStiffnessToTheMatrixEditor) {
    // The matrix editor is accepted in both passes. What differs is the outer button alone, which
    // therefore decides whether the edit reaches the spring.
    for (int button : {IDOK, IDCANCEL}) {
        SCOPED_TRACE(button);
        SpringPendulum p;
        std::vector<std::wstring> cells;
        const DialogRun run = RunDialog(p, {[&](HWND d) {
                                            user::Click(d, Dialog::kSpringValues);
                                            user::Click(d, button);
                                        }},
                                        0, [&](platform::ScriptedUiDriver& driver) {
                                            driver.Dialog(L"Matrix Editor", {[&](HWND d) {
                                                              // The edit fields' ids are four apart, so cell k has
                                                              // the id kFirstElement + 4 * k; cell 7 is
                                                              // kFirstElement + 28. All 36 are read before one is
                                                              // changed.
                                                              for (int k = 0; k < 36; ++k)
                                                                  cells.push_back(user::Text(
                                                                      d, CMatrixEditor::kFirstElement + 4 * k));
                                                              user::SetText(d, CMatrixEditor::kFirstElement + 4 * 7,
                                                                            L"42");
                                                              user::Click(d, IDOK);
                                                          }});
                                        });
        EXPECT_EQ(button, run.result);
        // The cells are filled by the nested script. If it never ran, the vector is empty and the
        // indexing below would be out of bounds.
        ASSERT_EQ(36u, cells.size());
        EXPECT_EQ(L"1", cells[0]);
        EXPECT_EQ(L"0", cells[1]);
        EXPECT_EQ(L"10", cells[35]);
        // Index 7 was 1 and is typed as 42. OK brings 42 to the spring, while Cancel must leave 1
        // even though the editor itself was accepted.
        EXPECT_EQ(button == IDOK ? 42.0 : 1.0, p.spring->GetKValues()[7]) << "the copy's values reach the spring on OK";
    }
}

TEST(SpringPropertiesDialog, TypePosesAndConnectionsReachTheSpringOnlyOnOk) {
    for (int button : {IDOK, IDCANCEL}) {
        SCOPED_TRACE(button);
        SpringPendulum p;
        ASSERT_EQ(1, p.Build());
        // A snapshot of the whole document, taken after the build so that the build's own effects
        // are not mistaken for changes made by the dialog.
        const std::wstring before = p.Text();
        const DialogRun run = RunDialog(p,
                                        {[&](HWND d) {
                                            // The three position dialogs open in a fixed order:
                                            // initial position, rest position, then the point of
                                            // row 0. The scripts queued below supply 0.5, 0.75 and
                                            // 0.125 in that same order, so these clicks must not
                                            // be rearranged.
                                            user::Click(d, Dialog::kSpringPosition);
                                            user::SelectTab(d, Dialog::kPoseTab, 1);
                                            user::Click(d, Dialog::kSpringPosition);
                                            user::ClickListItem(d, Dialog::kConnectionList, 0);
                                            user::Click(d, Dialog::kConnectionPosition);
                                            user::EditListLabel(d, Dialog::kConnectionList, 0, L"Top");
                                            // The type is taken by OK's applying.
                                            user::Click(d, Dialog::kDualQuaternion);
                                            user::Click(d, button);
                                        }},
                                        0, [](platform::ScriptedUiDriver& driver) {
                                            // The lambda captures `x` by value, because it runs
                                            // long after the loop has moved on; the string
                                            // literals it points to last for the whole program.
                                            for (const wchar_t* x : {L"0.5", L"0.75", L"0.125"})
                                                driver.Dialog(L"Position", {[x](HWND d) {
                                                                  user::SetText(d, CPositionDialog::kXEdit, x);
                                                                  user::Click(d, IDOK);
                                                              }});
                                        });
        EXPECT_EQ(button, run.result);
        if (button == IDCANCEL) {
            // Comparing the full text catches a leak of any edit that the document stores, not
            // just the ones listed below for OK.
            EXPECT_EQ(before, p.Text());
            continue;
        }
        EXPECT_EQ(1, p.spring->GetSpringType());
        GLPosition initial, rest, point;
        p.spring->GetInitialPosition(initial);
        p.spring->GetRestPosition(rest);
        p.spring->GetHingePointList().GetAt(0)->GetPosition(point);
        // These numbers are exact in binary, so reading them from text and comparing without a
        // tolerance is sound. Three different values also reveal a position that landed in the
        // wrong place.
        EXPECT_EQ(0.5, initial.GetX());
        EXPECT_EQ(0.75, rest.GetX());
        EXPECT_EQ(0.125, point.GetX());
        EXPECT_EQ(L"Top", std::wstring(p.spring->GetHingePointList().GetAt(0)->GetName().GetString()));
    }
}

TEST(SpringPropertiesDialog, MatchesItsPictures) {
    // A new pendulum for each pass, so the second picture does not depend on what the first run
    // did.
    for (int advanced : {0, 1}) {
        SpringPendulum p;
        CBitmap image;
        const DialogRun run = RunDialog(p, {[&](HWND d) {
                                            // A plain spring opens collapsed, so one click is
                                            // enough to get the advanced layout.
                                            if (advanced) user::Click(d, Dialog::kMoreLess);
                                            EXPECT_TRUE(platform::RenderWindow(d, &image));
                                            user::Click(d, IDCANCEL);
                                        }});
        EXPECT_EQ(IDCANCEL, run.result);
        EXPECT_TRUE(image_compare::MatchesReference(
            image,
            testing_support::TestDataFile(__FILE__, advanced ? "CSpringPropertiesDialog_advanced.png"
                                                             : "CSpringPropertiesDialog.png"),
            100));
    }
}

}  // namespace spring_dialog_test

namespace spring_dialog_test {

// A spring type chosen in the dialog reaches the generated submodel: the
// dual quaternion spring's eight-element state takes the twist's six, as
// when the type is set directly.
TEST(SpringPropertiesDialog, AnAcceptedTypeReachesTheGeneratedSubmodel) {
    // Uses an expectation inside because the lambda returns a value, and a fatal assertion works
    // only in functions returning void. A null text becomes an empty string, since building a
    // std::wstring from null is undefined.
    auto generate = [](SpringPendulum& p) {
        MyString output;
        EXPECT_EQ(1, p.model.GenerateModel(MyString(L"Arm"), MyString(), MyString(), output, 4.6));
        return std::wstring(output.GetString() ? output.GetString() : L"");
    };
    SpringPendulum p;
    ASSERT_EQ(1, p.Build());
    // Generated before the dialog runs, as proof that the six-element state was there and that the
    // later text differs because of the accepted type.
    const std::wstring before = generate(p);
    const DialogRun run = RunDialog(p, {[&](HWND d) {
        user::Click(d, Dialog::kDualQuaternion);
        user::Click(d, IDOK);
    }});
    EXPECT_EQ(IDOK, run.result);
    EXPECT_EQ(1, p.spring->GetSpringType());
    // No second Build is made here: generation alone has to pick up the type that OK wrote to the
    // spring.
    const std::wstring after = generate(p);
    // Both declarations are searched for in both texts. Looking just for the new one would miss a
    // submodel that declares the two states side by side.
    EXPECT_NE(std::wstring::npos, before.find(L"real Coil\\h[6];"));
    EXPECT_EQ(std::wstring::npos, before.find(L"real Coil\\L[8];"));
    EXPECT_NE(std::wstring::npos, after.find(L"real Coil\\L[8];"));
    EXPECT_EQ(std::wstring::npos, after.find(L"real Coil\\h[6];"));
    // A second pendulum gets the same type directly and before its build. Equal texts show that
    // the way through the dialog leaves nothing behind that the direct way does not.
    SpringPendulum q;
    q.spring->SetSpringType(1);
    ASSERT_EQ(1, q.Build());
    EXPECT_EQ(generate(q), after);
}

}  // namespace spring_dialog_test
