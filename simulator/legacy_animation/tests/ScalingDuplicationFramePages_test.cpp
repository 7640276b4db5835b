// The scaling, duplication and frame pages of the object property sheet
// through the UI driver, on legacy and GL meshes and frames: tables of
// (page, scene kind, control action -> field or message); the variable
// chooser on one scale row; when a duplication write rebuilds and applies;
// the duplicate settings through the stored forms of both scene kinds; writes
// refused while the model's lock is held elsewhere; the group colour page the
// frame page adds and removes; Help; the pages' pictures.

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "testing/sheet/ObjectSheetFixture.h"
#include "app/HelpTopics.h"
#include "foundation/XMLFunctions.h"
#include "legacy_scene/D3DFrame.h"
#include "legacy_scene/D3DMesh.h"
#include "legacy_scene/D3DValue.h"
#include "legacy_scene/D3DVector.h"
#include "legacy_scene/LegacyText.h"
#include "platform/paint.h"
#include "scene/GLMesh.h"
#include "scene/GLValue.h"
#include "scene/GLVector.h"
#include "scene_dialogs/D3DColorPropertyPage.h"
#include "scene_dialogs/D3DDuplicationPropertyPage.h"
#include "scene_dialogs/D3DFramePage.h"
#include "scene_dialogs/D3DScalingPage.h"
#include "scene_dialogs/GLPlotDialog.h"
#include "scene_dialogs/SceneDialogModel.h"
#include "scene_dialogs/ValueGroups.h"
#include "testing/ImageCompare.h"
#include "testing/RunHoldingTheLock.h"
#include "testing/TabTexts.h"
#include "testing/TempDir.h"

namespace {

using namespace object_sheet_test;
using Scaling = CD3DScalingPage;
using Duplication = CD3DDuplicationPropertyPage;
using Frame = CD3DFramePage;

// ApplyChanges takes the lock only while the model is idle, and nothing else
// the pages do takes that lock: its calls count the sheet's applies.
std::atomic<int> g_applies{0};
// The two calls in place before the test's wrappers go in. They are globals because the wrappers
// are lambdas without captures, which is what lets them be stored as plain function pointers;
// SetUp must fill both before it installs the wrappers.
SimulationLock* (*g_idleLock)(Model*, const char*, int) = nullptr;
SimulationLock* (*g_lock)(Model*, const char*, int) = nullptr;
// While true, both lock calls answer null, as if a run kept the model. A test switches it on in
// the middle of a page's life to make one write fail; SetUp clears it for the next test.
std::atomic<bool> g_refuseLock{false};

// Any object that is not a frame is cast to a mesh without a check, so callers may pass only
// frames and meshes.
D3DVector& LegacyScale(D3DBasicObject* object) {
    if (object->GetKind() == kD3DKindFrame) return static_cast<D3DFrame*>(object)->ScaleValue();
    return static_cast<D3DMesh*>(object)->ScaleValue;
}

// A GL mesh has a mesh scale besides the scale of the object itself, and it is the mesh scale that
// the page edits. Other objects have no mesh to ask and give their own scale.
GLVector& GLScale(GLBasicObject* object) {
    return object->AsMesh() ? object->AsMesh()->GetMeshScale() : object->GetScale();
}

// Types into a box and moves on, as a person does.
void Type(HWND s, int box, const wchar_t* text, int next) {
    EXPECT_TRUE(user::SetText(s, box, text));
    // Moving the focus is what makes the page take the text; a test that must leave a text waiting
    // in its box sets the text without this step.
    EXPECT_TRUE(user::Focus(s, next));
}

// Keeps the order in which the boxes appeared. No box gives an empty vector, so comparing with an
// empty list also proves that nothing was asked.
std::vector<std::wstring> MessageTexts(const std::vector<platform::UiEvent>& events) {
    std::vector<std::wstring> texts;
    for (const platform::UiEvent& event : events)
        if (event.kind == platform::UiEvent::Kind::MessageBox) texts.push_back(event.text);
    return texts;
}

// One object of either scene kind with its sheet.
struct Target {
    // The name under which the fixture's scene of the chosen kind holds the object; it also labels
    // failures.
    const wchar_t* name;
    bool gl;
};

// Wraps the model's lock calls so that a test can count applies and refuse the lock, and runs one
// page of a fresh sheet per RunPage call. What a second RunPage shows therefore comes from the
// object and not from controls left over from the first.
class PagesTest : public ObjectSheetTest {
protected:
    void SetUp() override {
        ObjectSheetTest::SetUp();
        // Read after the base has set up, so that the wrappers forward to whatever calls the
        // fixture runs with, and TearDown puts exactly those back.
        saved = GetSceneDialogModelCalls();
        SceneDialogModelCalls counting = saved;
        g_idleLock = saved.lockSimulationWhenIdle;
        g_lock = saved.lockSimulation;
        // The counter and the flag are globals that outlive a test, so each test starts them
        // afresh.
        g_applies = 0;
        g_refuseLock = false;
        // Counts before it looks at the refusal, so a refused apply is counted too. A count of 0
        // therefore means that no apply was even attempted, which is stronger than none having
        // succeeded.
        counting.lockSimulationWhenIdle = [](Model* of, const char* file, int line) -> SimulationLock* {
            ++g_applies;
            return g_refuseLock ? nullptr : g_idleLock(of, file, line);
        };
        // The waiting lock can be refused as well but is left out of the count, so g_applies stays
        // a count of applies alone.
        counting.lockSimulation = [](Model* of, const char* file, int line) -> SimulationLock* {
            return g_refuseLock ? nullptr : g_lock(of, file, line);
        };
        SetSceneDialogModelCalls(counting);
    }
    void TearDown() override {
        // Undone in the reverse order of SetUp: the wrappers go before the fixture they forward to
        // is torn down.
        SetSceneDialogModelCalls(saved);
        ObjectSheetTest::TearDown();
    }

    // The scale's three numbers; the values stay constants.
    void SetScale(const Target& t, double x, double y, double z) {
        // GL scales keep doubles while legacy ones keep floats, so the same 0.1 is stored exactly
        // as typed in one kind and as 0.1f in the other.
        if (t.gl) {
            GLVector& scale = GLScale(GLOf(t));
            scale.GetXValue()->SetValue(x);
            scale.GetYValue()->SetValue(y);
            scale.GetZValue()->SetValue(z);
        } else {
            D3DVector& scale = LegacyScale(LegacyOf(t));
            scale.GetX()->SetValue(static_cast<float>(x));
            scale.GetY()->SetValue(static_cast<float>(y));
            scale.GetZ()->SetValue(static_cast<float>(z));
        }
    }
    // Null for a GL target, as GLOf is null for a legacy one; a test over both kinds has to branch
    // on the flag before it uses either result.
    D3DBasicObject* LegacyOf(const Target& t) { return t.gl ? nullptr : Legacy(t.name); }
    GLBasicObject* GLOf(const Target& t) { return t.gl ? GL(t.name) : nullptr; }

    // The sheet of the target with the page of the type shown; the page is
    // passed to each action.
    template <class Page>
    INT_PTR RunPage(const Target& t, std::vector<std::function<void(HWND, Page&)>> actions,
                    std::vector<int> answers = {}, std::vector<platform::UiEvent>* events = nullptr,
                    std::function<void(platform::ScriptedUiDriver&)> more = nullptr) {
        // The sheet lives only for this call, so a page or window handle that an action saved must
        // not be used after RunPage returns.
        CD3DObjectPropertySheet sheet(kSheetCaption, nullptr, 0);
        const int built = t.gl ? sheet.AddGLObjectPages(GLOf(t), glPlot, model)
                               : sheet.AddD3DObjectPages(LegacyOf(t), legacyPlot, model);
        EXPECT_EQ(1, built) << platform::WideToUtf8(t.name);
        std::vector<Step> steps;
        // The first step finds the page by its type, not by a fixed tab number, since meshes and
        // frames can have different pages in front of it. Without such a page it records a
        // failure, and the steps after it then find another page active.
        steps.push_back([&sheet](HWND s) {
            for (int i = 0; i < sheet.GetPageCount(); ++i)
                if (dynamic_cast<Page*>(sheet.GetPage(i))) {
                    EXPECT_TRUE(user::SelectTab(s, AFX_IDC_TAB_CONTROL, i));
                    return;
                }
            ADD_FAILURE() << "the sheet has no such page";
        });
        // Each action becomes a step of its own and is copied into it. The sheet is held by
        // reference, which works because Run finishes before the sheet goes.
        for (auto& action : actions)
            steps.push_back([&sheet, action](HWND s) {
                // Asked again in every step, because an earlier action may have changed the shown
                // page or closed the sheet's page of this type.
                auto* page = dynamic_cast<Page*>(sheet.GetActivePage());
                // A fatal check inside a lambda leaves just that lambda: the action is skipped,
                // but the run goes on to its next step.
                ASSERT_NE(nullptr, page) << "the page is shown";
                action(s, *page);
            });
        // The driver gives the answers to message boxes, and the extra function can prepare it for
        // other dialogs, such as the variable chooser.
        return Run(sheet, std::move(steps), std::move(answers), events, std::move(more));
    }

    // The calls as the fixture left them, kept for the whole test and restored at its end.
    SceneDialogModelCalls saved;
};

// ---- Scaling ----

TEST_F(PagesTest, TheScalingPageEditsTheScaleOfMeshesAndFramesOfBothKinds) {
    struct Case {
        Target target;
        const wchar_t* shownX;  // 0.1 as the object gives it back
        double z;               // 0 typed: a legacy mesh makes it 1e-10 when applied
    } cases[] = {
        {{L"Cube", false}, L"0.100000001490116", 1e-10f},
        {{L"Group", false}, L"0.100000001490116", 0},
        {{L"Block", true}, L"0.1", 0},
        {{L"Holder", true}, L"0.1", 0},
    };
    for (const Case& c : cases) {
        const std::string name = platform::WideToUtf8(c.target.name);
        // Three different numbers, so that a page that mixed up its rows would not read back as 3
        // 4 5.
        SetScale(c.target, 3, 4, 5);
        std::wstring opened, shownX, shownY;
        // Both flags start with the value that fails the checks below, so a step that did not run
        // cannot pass for a good one.
        bool numberEnabled = false, nameEnabled = true;
        RunPage<Scaling>(c.target, {[&](HWND s, Scaling&) {
                                        opened = user::Text(s, Scaling::kXValue) + L" " +
                                                 user::Text(s, Scaling::kYValue) + L" " +
                                                 user::Text(s, Scaling::kZValue);
                                        numberEnabled = user::IsEnabled(s, Scaling::kXValue);
                                        // Joined with "or", so the later check for false demands
                                        // that the name box and the choose button are both
                                        // disabled.
                                        nameEnabled = user::IsEnabled(s, Scaling::kXName) ||
                                                      user::IsEnabled(s, Scaling::kXChoose);
                                        Type(s, Scaling::kXValue, L"0.1", Scaling::kYValue);
                                        // Read after the focus has left the box, so this is the
                                        // text the page wrote back from the object. A legacy scale
                                        // gives 0.100000001490116 here, the float nearest to 0.1
                                        // widened to a double; a GL scale gives 0.1.
                                        shownX = user::Text(s, Scaling::kXValue);
                                        Type(s, Scaling::kYValue, L"2", Scaling::kZValue);
                                        // The last row needs a next box as well, so the focus goes
                                        // back to the first; otherwise the zero would wait for OK
                                        // to be taken.
                                        Type(s, Scaling::kZValue, L"0", Scaling::kXValue);
                                        shownY = user::Text(s, Scaling::kYValue);
                                    },
                                    [](HWND s, Scaling&) { EXPECT_TRUE(user::Click(s, IDOK)); }});
        EXPECT_EQ(L"3 4 5", opened) << name;
        EXPECT_TRUE(numberEnabled) << name << ": a constant's number box";
        EXPECT_FALSE(nameEnabled) << name << ": a constant has no name to edit or choose";
        EXPECT_EQ(c.shownX, shownX) << name << ": entering the next box applies and shows the stored value";
        EXPECT_EQ(L"2", shownY) << name;
        if (c.target.gl) {
            GLVector& scale = GLScale(GLOf(c.target));
            EXPECT_EQ(0.1, scale.GetX()) << name;
            EXPECT_EQ(2.0, scale.GetY()) << name;
            EXPECT_EQ(c.z, scale.GetZ()) << name;
            // Typing a number must leave the value a constant and not turn it into a variable.
            EXPECT_FALSE(scale.GetXValue()->IsVariable()) << name;
        } else {
            D3DVector& scale = LegacyScale(LegacyOf(c.target));
            EXPECT_EQ(0.1f, scale.GetX()->GetValue()) << name;
            EXPECT_EQ(2.0f, scale.GetY()->GetValue()) << name;
            // The table holds doubles. Its 1e-10f was widened from a float, so casting it back
            // gives the same float and the exact comparison holds.
            EXPECT_EQ(static_cast<float>(c.z), scale.GetZ()->GetValue()) << name;
            EXPECT_FALSE(scale.GetX()->IsVariable()) << name;
        }
        EXPECT_GE(g_applies.load(), 3) << name << ": each entered box applied";
    }
}

TEST_F(PagesTest, AVariableChosenForOneScaleRowBindsThatRowOrAllThreeOrIsRefused) {
    // kSpread binds the three rows to elements 1 to 3 of the variable, kSingle binds the chosen
    // row to the whole variable, and kRefused leaves the chosen row a variable without a name.
    enum Result { kSpread, kSingle, kRefused };
    struct Case {
        Target target;
        int row;
        const wchar_t* variable;
        Result result;
    } cases[] = {
        {{L"Holder", true}, 2, L"v", kSpread},  // 3 x 1 on the z row of a GL frame
        {{L"Cube", false}, 0, L"m", kSpread},   // three rows
        {{L"Block", true}, 1, L"s", kSingle},   // a single number: only that row's name
        {{L"Group", false}, 2, L"q", kRefused}, // 2 x 2
    };
    // The three tables are indexed by row, 0 for x to 2 for z, in step with the row of each case
    // and with the order in which the bound values are collected.
    const int radios[3] = {Scaling::kXVariableRadio, Scaling::kYVariableRadio, Scaling::kZVariableRadio};
    const int chooses[3] = {Scaling::kXChoose, Scaling::kYChoose, Scaling::kZChoose};
    const int names[3] = {Scaling::kXName, Scaling::kYName, Scaling::kZName};
    for (const Case& c : cases) {
        const std::string label = platform::WideToUtf8(c.target.name);
        std::vector<platform::UiEvent> events;
        std::vector<std::wstring> shown;
        RunPage<Scaling>(
            c.target,
            {[&](HWND s, Scaling&) {
                 // A constant row cannot choose, so the radio has to be clicked first; this click
                 // is what enables the button for the next line.
                 EXPECT_FALSE(user::IsEnabled(s, chooses[c.row])) << label;
                 EXPECT_TRUE(user::Click(s, radios[c.row]));
                 // Opens the chooser, which the driver answers with the handler registered below
                 // for that dialog's title.
                 EXPECT_TRUE(user::Click(s, chooses[c.row]));
             },
             [&](HWND s, Scaling&) {
                 for (int id : names)
                     shown.push_back(user::Text(s, id));
                 // Cancel does not take the choice back: the bindings read after the run are those
                 // made when the variable was picked.
                 EXPECT_TRUE(user::Click(s, IDCANCEL));
             }},
            c.result == kRefused ? std::vector<int>{IDOK} : std::vector<int>{}, &events,
            [&](platform::ScriptedUiDriver& driver) {
                // Registered by the dialog's title before the run begins, since the chooser opens
                // from within the first action.
                driver.Dialog(L"Variable Chooser", PickInChooser(c.variable));
            });
        // One text per row: an equals sign and the name for a variable, a plain 1 for a constant.
        // The sign keeps a variable with an empty name apart from a constant.
        std::vector<std::wstring> bound;
        for (int i = 0; i < 3; ++i) {
            if (c.target.gl) {
                GLValue* value = i == 0   ? GLScale(GLOf(c.target)).GetXValue()
                                 : i == 1 ? GLScale(GLOf(c.target)).GetYValue()
                                          : GLScale(GLOf(c.target)).GetZValue();
                // A GL value can be bound in two ways, as a variable or as a live variable, and
                // either counts as bound here.
                bound.push_back(value->IsVariable() || value->IsLiveVariable() ? L"=" + NameOf(value) : L"1");
            } else {
                D3DVector& scale = LegacyScale(LegacyOf(c.target));
                D3DValue* value = i == 0 ? scale.GetX() : i == 1 ? scale.GetY() : scale.GetZ();
                bound.push_back(value->IsVariable() ? L"=" + NameOf(value) : L"1");
            }
        }
        const std::wstring v = c.variable;
        std::vector<std::wstring> expected;
        // A vector is laid out from the x row whichever row was used to choose it: v picked on the
        // z row still gives v[1], v[2] and v[3] from the top down.
        if (c.result == kSpread) expected = {L"=" + v + L"[1]", L"=" + v + L"[2]", L"=" + v + L"[3]"};
        else {
            expected = {L"1", L"1", L"1"};
            // For s on row 1 the list becomes 1, =s, 1. For the refused q on row 2 it becomes 1,
            // 1, =, because the radio click had already made that row a variable and the refusal
            // gives it no name.
            expected[c.row] = c.result == kSingle ? L"=" + v : L"=";
        }
        EXPECT_EQ(expected, bound) << label;
        // Turns the bindings into what the name boxes should show: a constant has an empty box,
        // =v[1] shows v[1], and a lone equals sign leaves an empty text again.
        for (std::wstring& e : expected)
            e = e == L"1" ? L"" : e.substr(1);
        EXPECT_EQ(expected, shown) << label << ": the page shows the names";
        // Compares the whole list, so a refused choice must ask exactly once and an accepted one
        // not at all.
        EXPECT_EQ(c.result == kRefused
                      ? std::vector<std::wstring>{L"Cannot select matrix or vector of incorrect size"}
                      : std::vector<std::wstring>{},
                  MessageTexts(events))
            << label;
    }
}

TEST_F(PagesTest, AScaleWriteWithoutTheModelsLockChangesNothing) {
    auto* cube = Legacy(L"Cube");
    SetScale({L"Cube", false}, 3, 4, 5);
    RunPage<Scaling>({L"Cube", false}, {[&](HWND s, Scaling&) {
                                            // Refused only from here on, so the sheet is built and
                                            // its page shown with the lock still to be had.
                                            g_refuseLock = true;
                                            Type(s, Scaling::kXValue, L"7", Scaling::kYValue);
                                            // A second kind of write under the same refusal: the
                                            // click would make the z row a variable, and that must
                                            // not reach the object either.
                                            EXPECT_TRUE(user::Click(s, Scaling::kZVariableRadio));
                                            EXPECT_EQ(L"7", user::Text(s, Scaling::kXValue))
                                                << "the controls keep what they show";
                                            // The lock is free again when Cancel is clicked, so
                                            // the 7 still in its box is kept out by the cancel
                                            // itself and not by the refusal.
                                            g_refuseLock = false;
                                        },
                                        [](HWND s, Scaling&) { EXPECT_TRUE(user::Click(s, IDCANCEL)); }});
    EXPECT_EQ(3.0f, LegacyScale(cube).GetX()->GetValue());
    EXPECT_FALSE(LegacyScale(cube).GetZ()->IsVariable());
    // Refused applies count as well, so 0 shows that the page gave up at the write and did not go
    // on to apply.
    EXPECT_EQ(0, g_applies.load()) << "nothing applied";
}

// ---- Duplication ----

TEST_F(PagesTest, DuplicationStoresWhileOffAndRebuildsOncePerChangeWhileOn) {
    const Target targets[] = {{L"Cube", false}, {L"Group", false}, {L"Block", true}, {L"Holder", true}};
    for (const Target& t : targets) {
        const std::string name = platform::WideToUtf8(t.name);
        // One test runs through four targets, so the count restarts with each of them.
        g_applies = 0;
        // Hides the fixture's Step inside this loop: here a step is an action with the number of
        // applies it may cause.
        struct Step {
            const char* what;
            std::function<void(HWND)> act;
            int applies;
        };
        // The order matters, as each step starts from what the one before it stored. Typing 0 over
        // a stored 0 applies nothing, the first 0.1 applies once, and the second 0.1 finds the
        // value already there, also in a legacy object that holds it as a float.
        std::vector<Step> steps = {
            {"count changed while off",
             [](HWND s) {
                 EXPECT_TRUE(user::Focus(s, Duplication::kCountBox));
                 Type(s, Duplication::kCountBox, L"7", Duplication::kPositionX);
             },
             0},
            {"switched on", [](HWND s) { EXPECT_TRUE(user::Click(s, Duplication::kGenerateCheck)); }, 1},
            {"an offset left unchanged", [](HWND s) { Type(s, Duplication::kPositionX, L"0", Duplication::kPositionY); },
             0},
            {"0.1 typed", [](HWND s) { Type(s, Duplication::kPositionX, L"0.1", Duplication::kPositionY); }, 1},
            {"0.1 applied again", [](HWND s) { Type(s, Duplication::kPositionX, L"0.1", Duplication::kPositionY); },
             0},
            {"a scale offset", [](HWND s) { Type(s, Duplication::kScaleY, L"2", Duplication::kOrientationZ); }, 1},
        };
        std::vector<std::function<void(HWND, Duplication&)>> actions;
        for (const Step& step : steps)
            actions.push_back([&, step](HWND s, Duplication&) {
                // The difference is taken around the single step, so an apply from an earlier step
                // cannot hide a missing or extra one here.
                const int before = g_applies.load();
                step.act(s);
                EXPECT_EQ(step.applies, g_applies.load() - before) << name << ": " << step.what;
            });
        std::wstring count;
        actions.push_back([&](HWND s, Duplication&) {
            const int before = g_applies.load();
            EXPECT_TRUE(user::Click(s, IDOK));
            // The changes were already applied as their boxes were left, so closing has nothing to
            // rebuild.
            EXPECT_EQ(0, g_applies.load() - before) << name << ": OK stores only";
        });
        RunPage<Duplication>(t, actions);
        if (t.gl) {
            GLBasicObject* object = GLOf(t);
            EXPECT_EQ(1, object->GetHasDuplicates()) << name;
            EXPECT_EQ(7, object->GetNrDuplicates()) << name;
            EXPECT_EQ(0.1, object->GetDuplicatePositionOffset()[0]) << name;
            EXPECT_EQ(2.0, object->GetDuplicateScaleOffset()[1]) << name;
            // An axis that was not typed keeps its scale offset of 1, while untouched position and
            // orientation offsets are 0.
            EXPECT_EQ(1.0, object->GetDuplicateScaleOffset()[0]) << name;
        } else {
            D3DBasicObject* object = LegacyOf(t);
            EXPECT_EQ(1, object->HasDuplicates) << name;
            EXPECT_EQ(7, object->NrDuplicates) << name;
            // Compared with the float 0.1f, because the double 0.1 would not equal what the legacy
            // object can hold.
            EXPECT_EQ(0.1f, object->DuplicatePositionOffset[0]) << name;
            EXPECT_EQ(2.0f, object->DuplicateScaleOffset[1]) << name;
        }
        // Opened again: the stored values, a legacy float widened.
        std::wstring offset;
        int ticked = 0;
        // A new sheet, so the boxes are filled from the object and not from what was typed before.
        RunPage<Duplication>(t, {[&](HWND s, Duplication&) {
                                     count = user::Text(s, Duplication::kCountBox);
                                     offset = user::Text(s, Duplication::kPositionX);
                                     ticked = user::Checked(s, Duplication::kGenerateCheck);
                                     const int before = g_applies.load();
                                     // Types back exactly what the box showed. For a legacy object
                                     // that is 0.100000001490116, which narrows to the same float
                                     // as before, so it must not count as a change and start a
                                     // rebuild.
                                     Type(s, Duplication::kPositionX, offset.c_str(), Duplication::kPositionY);
                                     EXPECT_EQ(0, g_applies.load() - before) << name << ": the widened float again";
                                     EXPECT_TRUE(user::Click(s, IDCANCEL));
                                 }});
        EXPECT_EQ(L"7", count) << name;
        EXPECT_EQ(t.gl ? L"0.1" : L"0.100000001490116", offset) << name;
        EXPECT_EQ(BST_CHECKED, ticked) << name;
    }
}

// An offset typed and then cancelled (the Cancel button takes the focus as
// it is pressed; Escape) is no edit: nothing is stored, nothing asked.
TEST_F(PagesTest, DuplicationOffsetsTypedThenCancelledStay) {
    for (const bool escape : {false, true}) {
        for (const Target& t : {Target{L"Cube", false}, Target{L"Block", true}}) {
            SCOPED_TRACE(platform::WideToUtf8(t.name) + (escape ? ", Escape" : ", Cancel"));
            // One text that could be stored and one that would bring up the number message if the
            // box were read; neither may have an effect.
            for (const wchar_t* text : {L"0.7", L"abc"}) {
                g_applies = 0;
                RunPage<Duplication>(t, {[&](HWND s, Duplication&) {
                                         // The box needs the focus before its text changes, so
                                         // that leaving it for Cancel is a real change of focus.
                                         // Type would not do here, since entering another box
                                         // stores the value.
                                         EXPECT_TRUE(user::Focus(s, Duplication::kPositionX));
                                         EXPECT_TRUE(user::SetText(s, Duplication::kPositionX, text));
                                         if (escape) {
                                             EXPECT_TRUE(user::PressKey(s, VK_ESCAPE));
                                         } else {
                                             // A mouse press moves the focus to the button before
                                             // the click arrives, and this first half alone must
                                             // not be taken for leaving the box to store it.
                                             EXPECT_TRUE(user::Focus(s, IDCANCEL));
                                             EXPECT_TRUE(user::Click(s, IDCANCEL));
                                         }
                                     }});
                const double offset = t.gl ? GLOf(t)->GetDuplicatePositionOffset()[0]
                                           : LegacyOf(t)->DuplicatePositionOffset[0];
                // Also the starting value for the next round: the object is shared by the loop's
                // runs, and they stay comparable because none of them stores anything.
                EXPECT_EQ(0.0, offset);
                EXPECT_EQ(0, g_applies.load());
            }
        }
    }
}

TEST_F(PagesTest, DuplicationRefusesEntriesThatAreNoNumbersAndStoresNothing) {
    // The position offset typed while the lock is refused waits in its box;
    // the bad entry after it in the exchange's order stops the write.
    struct Case {
        const wchar_t* object;
        int box;
        const wchar_t* text;
        const wchar_t* message;
    } cases[] = {
        {L"Cube", Duplication::kScaleZ, L"abc", L"Please enter a number."},
        {L"Cone", Duplication::kCountBox, L"2.5", L"Please enter an integer."},
    };
    // Each case has its own object. On the same one, the second case's click on the check would
    // switch the duplicates off again.
    for (const Case& c : cases) {
        auto* cube = Legacy(c.object);
        std::vector<platform::UiEvent> events;
        RunPage<Duplication>({c.object, false},
                             {[&](HWND s, Duplication&) {
                                  EXPECT_TRUE(user::Click(s, Duplication::kGenerateCheck));
                                  // The refusal leaves 0.5 in its box unstored, so that the next
                                  // write has a good entry and a bad one to deal with together.
                                  g_refuseLock = true;
                                  Type(s, Duplication::kPositionX, L"0.5", c.box);
                                  // Free again before the bad entry, so that it is the text and
                                  // not the lock that stops the write.
                                  g_refuseLock = false;
                                  // The write that follows reads the boxes together: 0.5 is
                                  // accepted first, then abc or 2.5 fails, and the 0.5 must not be
                                  // stored on its own.
                                  Type(s, c.box, c.text, Duplication::kOrientationX);
                                  EXPECT_EQ(0.0f, cube->DuplicatePositionOffset[0]) << "nothing stored";
                                  EXPECT_EQ(4, cube->NrDuplicates);
                                  EXPECT_EQ(1.0f, cube->DuplicateScaleOffset[2]);
                                  // Closed without storing anything more.
                                  ::SetWindowTextW(user::Control(s, c.box), c.box == Duplication::kCountBox ? L"4" : L"1");
                                  // The bad text has been replaced by a good one, but 0.5 still
                                  // waits in the position box, and a write during closing could
                                  // now succeed. Refusing the lock keeps the object as checked
                                  // above.
                                  g_refuseLock = true;
                              },
                              [](HWND s, Duplication&) { EXPECT_TRUE(user::Click(s, IDCANCEL)); }},
                             {IDOK}, &events);
        // Cleared for the next case, whose sheet needs the lock again for its first click.
        g_refuseLock = false;
        EXPECT_EQ(std::vector<std::wstring>{c.message}, MessageTexts(events));
        EXPECT_EQ(0.0f, cube->DuplicatePositionOffset[0]);
        // That click came before the first refusal, so the failed write after it must not undo it.
        EXPECT_EQ(1, cube->HasDuplicates) << "the click before was stored";
    }
}

TEST_F(PagesTest, AGLCountIsCutToTheLargestAndALegacyCountIsKept) {
    const Target targets[] = {{L"Block", true}, {L"Cube", false}};
    for (const Target& t : targets) {
        RunPage<Duplication>(t, {[](HWND s, Duplication&) {
                                     Type(s, Duplication::kCountBox, L"5000", Duplication::kPositionX);
                                     EXPECT_TRUE(user::Click(s, IDOK));
                                 }});
    }
    // The typed 5000 has to be at least the limit for this to show a cut; should the limit be
    // raised above it, the typed count must grow too.
    EXPECT_EQ(GLBasicObject::kMaxDuplicates, GL(L"Block")->GetNrDuplicates());
    EXPECT_EQ(5000, Legacy(L"Cube")->NrDuplicates);
}

TEST_F(PagesTest, DuplicateSettingsSurviveTheStoredFormsOfBothKinds) {
    const Target targets[] = {{L"Cube", false}, {L"Block", true}};
    for (const Target& t : targets)
        RunPage<Duplication>(t, {[](HWND s, Duplication&) {
                                     // The typed numbers 0.5, -1, 0.25 and 2 are exact in a float
                                     // as well as in a double, so one set of exact expectations
                                     // serves both kinds. Each box names the next one to be typed
                                     // in, so every entry is taken as the focus moves along.
                                     EXPECT_TRUE(user::Click(s, Duplication::kGenerateCheck));
                                     Type(s, Duplication::kCountBox, L"3", Duplication::kPositionX);
                                     Type(s, Duplication::kPositionX, L"0.5", Duplication::kPositionZ);
                                     Type(s, Duplication::kPositionZ, L"-1", Duplication::kOrientationY);
                                     Type(s, Duplication::kOrientationY, L"0.25", Duplication::kScaleY);
                                     Type(s, Duplication::kScaleY, L"2", Duplication::kScaleX);
                                     EXPECT_TRUE(user::Click(s, IDOK));
                                 }});
    // Takes plain arrays of doubles so that both kinds share it. All nine offsets are compared, so
    // a form that put a value on the wrong axis would fail as well.
    auto expectSettings = [](int has, int count, const double* position, const double* orientation,
                             const double* scale, const char* form) {
        EXPECT_EQ(1, has) << form;
        EXPECT_EQ(3, count) << form;
        EXPECT_EQ((std::vector<double>{0.5, 0, -1}), std::vector<double>(position, position + 3)) << form;
        EXPECT_EQ((std::vector<double>{0, 0.25, 0}), std::vector<double>(orientation, orientation + 3)) << form;
        EXPECT_EQ((std::vector<double>{1, 2, 1}), std::vector<double>(scale, scale + 3)) << form;
    };
    auto expectLegacy = [&](const D3DBasicObject* o, const char* form) {
        ASSERT_NE(nullptr, o) << form;
        // Legacy offsets are floats and are widened here one by one, which changes none of the
        // numbers used.
        double p[3], r[3], s[3];
        for (int i = 0; i < 3; ++i) {
            p[i] = o->DuplicatePositionOffset[i];
            r[i] = o->DuplicateOrientationOffset[i];
            s[i] = o->DuplicateScaleOffset[i];
        }
        expectSettings(o->HasDuplicates, o->NrDuplicates, p, r, s, form);
    };
    auto expectGL = [&](GLBasicObject* o, const char* form) {
        ASSERT_NE(nullptr, o) << form;
        expectSettings(o->GetHasDuplicates(), o->GetNrDuplicates(), o->GetDuplicatePositionOffset(),
                       o->GetDuplicateOrientationOffset(), o->GetDuplicateScaleOffset(), form);
    };
    // Each form is read into a second plot of its kind, which no window
    // draws.
    expectLegacy(Legacy(L"Cube"), "the page");
    const int legacyId = PlotManagerCreateD3DPlot(handle);
    ASSERT_GE(legacyId, 0);
    auto* legacyCopy = static_cast<D3DPlot*>(PlotManagerGetD3DPlot(handle, legacyId));
    ASSERT_NE(nullptr, legacyCopy);
    // Looks the object up again after each read instead of keeping a pointer, since reading a form
    // may put new objects into the scene.
    auto legacyCube = [&] { return FindLegacy(legacyCopy->GetScene()->GetRoot(), L"Cube"); };
    {
        std::ostringstream out;
        ASSERT_EQ(1, legacyPlot->WriteSettingsText(out, 3.6));
        // The manager reads the type word before the plot reads the rest.
        std::istringstream in(out.str().substr(out.str().find('\n') + 1));
        // Read with the same version it was written with, as the version is passed separately and
        // both sides have to agree on it.
        ASSERT_EQ(1, legacyCopy->ReadSettingsText(in, 3.6));
        expectLegacy(legacyCube(), "legacy text");
    }
    // Wraps the plot's own XML in a Plot element, so that the reader can take it as the first
    // section under the document's root. It works on the common base class, so both kinds of plot
    // go through it.
    auto plotXml = [](Plot* plot) {
        MyString out;
        int depth = 0;
        AppendXmlStartTag(out, L"Plot", depth);
        plot->WriteXML(out, depth);
        AppendXmlEndTag(out, L"Plot", depth);
        return std::wstring(out.GetString());
    };
    {
        XMLDocument document;
        ASSERT_TRUE(document.LoadString(plotXml(legacyPlot).c_str()));
        int position = 0;
        ASSERT_EQ(1, legacyCopy->ReadXML(document.GetRoot()->GetNextSection(position), kPlotXmlVersion));
        expectLegacy(legacyCube(), "legacy XML");
    }

    GLBasicObject* block = GL(L"Block");
    expectGL(block, "the page");
    const int glId = PlotManagerCreateGLPlot(handle);
    ASSERT_GE(glId, 0);
    auto* glCopy = static_cast<GLPlot*>(PlotManagerGetGLPlot(handle, glId));
    ASSERT_NE(nullptr, glCopy);
    ASSERT_NE(nullptr, glCopy->GetScene());
    auto glBlock = [&] { return FindGL(glCopy->GetScene()->GetRootFrame(), L"Block"); };
    std::wstring current;
    std::string older;
    // This sheet is not shown; it is built only because its ReadObject gives access to the object
    // under the simulation lock.
    CD3DObjectPropertySheet sheet(kSheetCaption, nullptr, 0);
    ASSERT_EQ(1, sheet.AddGLObjectPages(block, glPlot, model));
    // Both forms are written within one call, so they describe the same state of the block.
    ASSERT_TRUE(sheet.ReadObject(SheetLock::kSimulation, [&] {
        current = plotXml(glPlot);
        older = CGLPlotDialog::SceneryFileBytes(*block);
    }));
    {
        XMLDocument document;
        ASSERT_TRUE(document.LoadString(current.c_str()));
        int position = 0;
        ASSERT_EQ(1, glCopy->ReadXML(document.GetRoot()->GetNextSection(position), kPlotXmlVersion));
        expectGL(glBlock(), "GL XML");
    }
    {
        // The loader takes a path, so the bytes have to go through a real file; the folder must
        // live until the load has returned.
        testing_support::TempDir folder;
        const std::string path = folder.write("block.scn", older);
        ASSERT_EQ(1, model->Animations().LoadSceneryIntoGLPlot(glCopy, MyString(platform::Utf8ToWide(path).c_str()), 0));
        expectGL(glBlock(), "GL older XML");
    }
}

TEST_F(PagesTest, ADuplicationWriteWhileAThreadHoldsTheLockChangesNothing) {
    auto* cube = Legacy(L"Cube");
    const int before = cube->NrDuplicates;
    RunPage<Duplication>({L"Cube", false}, {[&](HWND s, Duplication&) {
                                                EXPECT_TRUE(user::Focus(s, Duplication::kCountBox));
                                                {
                                                    // Here a real run holds the lock, in place of the
                                                    // flag. The inner braces end it before the checks,
                                                    // so they look at the object after the lock has been
                                                    // given back.
                                                    RunHoldingTheLock run;
                                                    Type(s, Duplication::kCountBox, L"9", Duplication::kPositionX);
                                                }
                                                EXPECT_EQ(before, cube->NrDuplicates) << "not stored";
                                                // The refused entry stays in its box, so the user
                                                // does not have to type it again.
                                                EXPECT_EQ(L"9", user::Text(s, Duplication::kCountBox));
                                                // With the run over, the waiting 9 could be stored
                                                // while the page closes; the flag keeps the lock
                                                // refused until the sheet is gone.
                                                g_refuseLock = true;
                                            },
                                            [](HWND s, Duplication&) { EXPECT_TRUE(user::Click(s, IDCANCEL)); }});
    g_refuseLock = false;
    EXPECT_EQ(before, cube->NrDuplicates);
    EXPECT_EQ(0, g_applies.load());
}

// ---- Frame ----

TEST_F(PagesTest, TheFramePageAddsRemovesAndAddsAgainOneGroupColorPage) {
    D3DBasicObject* group = Legacy(L"Group");
    // Built by hand and not through RunPage: the click on the check makes another page the shown
    // one, and the sheet's own list of pages is what the test looks at.
    CD3DObjectPropertySheet sheet(kSheetCaption, nullptr, 0);
    ASSERT_EQ(1, sheet.AddD3DObjectPages(group, legacyPlot, model));
    using Titles = std::vector<std::wstring>;
    const Titles three = {L"Frame Properties", L"Scaling Values", L"Duplication Properties"};
    Titles four = three;
    four.push_back(L"Group Color");
    // Set in the first step and compared in the later ones, to tell the same page shown again from
    // a new one made in its place.
    CD3DColorPropertyPage* first = nullptr;
    Run(sheet, {[&](HWND s) {
                    // The group starts without an override, so the first click adds the page.
                    EXPECT_EQ(BST_UNCHECKED, user::Checked(s, Frame::kOverrideCheck)) << "nothing read";
                    EXPECT_TRUE(user::Click(s, Frame::kOverrideCheck));
                    EXPECT_EQ(four, testing_support::SheetTabTexts(sheet.GetSafeHwnd()));
                    first = sheet.GetColorPage(0);
                    ASSERT_NE(nullptr, first);
                    EXPECT_EQ(first, sheet.GetActivePage()) << "the group page is shown";
                    EXPECT_EQ(group, first->GetGroupRoot());
                },
                [&](HWND s) {
                    // Adding the page also showed it, so the frame page has to be selected again
                    // before its check can be clicked.
                    EXPECT_TRUE(user::SelectTab(s, AFX_IDC_TAB_CONTROL, 0));
                    EXPECT_TRUE(user::Click(s, Frame::kOverrideCheck));
                    EXPECT_EQ(three, testing_support::SheetTabTexts(sheet.GetSafeHwnd()));
                    // The removed page still exists and has merely let go of its group, which is
                    // why it can be asked here and added again in the next step.
                    EXPECT_EQ(nullptr, first->GetGroupRoot());
                },
                [&](HWND s) {
                    // No tab is selected first this time: the frame page was the shown one when
                    // the group page was removed.
                    EXPECT_TRUE(user::Click(s, Frame::kOverrideCheck));
                    EXPECT_EQ(four, testing_support::SheetTabTexts(sheet.GetSafeHwnd()));
                    EXPECT_EQ(first, sheet.GetColorPage(0)) << "the same page again";
                    EXPECT_EQ(first, sheet.GetActivePage());
                },
                [](HWND s) { EXPECT_TRUE(user::Click(s, IDCANCEL)); }});
}

// ---- Every page ----

TEST_F(PagesTest, HelpOpensEachPagesTopic) {
    // The same control id is clicked on all three pages, so the Help button has to keep one id
    // across them.
    auto help = [](HWND s) { EXPECT_TRUE(user::Click(s, Scaling::kHelpButton)); };
    auto close = [](HWND s) { EXPECT_TRUE(user::Click(s, IDCANCEL)); };
    std::vector<std::vector<platform::UiEvent>> events(3);
    // A legacy mesh, a GL frame and a legacy frame, so that Help is tried from sheets of both
    // scene kinds.
    const Target cube{L"Cube", false}, holder{L"Holder", true}, group{L"Group", false};
    RunPage<Scaling>(cube, {[&](HWND s, Scaling&) { help(s); }, [&](HWND s, Scaling&) { close(s); }}, {},
                     &events[0]);
    RunPage<Duplication>(holder, {[&](HWND s, Duplication&) { help(s); }, [&](HWND s, Duplication&) { close(s); }},
                         {}, &events[1]);
    RunPage<Frame>(group, {[&](HWND s, Frame&) { help(s); }, [&](HWND s, Frame&) { close(s); }}, {}, &events[2]);
    const wchar_t* topics[3] = {L"3DAnimationScaling.htm", L"3DAnimationDuplicationProperties.htm",
                                L"3DAnimationReferenceFrames.htm"};
    for (int i = 0; i < 3; ++i) {
        std::vector<std::wstring> opened;
        // Other events of the run are left out; the comparison then asks for exactly one help
        // request with exactly the page's location.
        for (const platform::UiEvent& event : events[i])
            if (event.kind == platform::UiEvent::Kind::ShellOpen) opened.push_back(event.text);
        EXPECT_EQ(std::vector<std::wstring>{HelpTopicLocation(topics[i], 2)}, opened) << i;
    }
}

TEST_F(PagesTest, EachPageShowsItsControlsAndMatchesItsPicture) {
    struct Control {
        int id;
        const wchar_t* text;
    };
    CBitmap images[3];
    std::vector<std::wstring> texts[3];
    // Checks the controls, draws the page and closes the sheet, in that order, since the window
    // must still exist when it is drawn. Texts are checked apart from the picture, so a wrong
    // caption is reported by its control id.
    auto capture = [&](int i, HWND s, CWnd& page, std::initializer_list<Control> controls) {
        for (const Control& control : controls) {
            EXPECT_TRUE(user::IsVisible(s, control.id)) << control.id;
            texts[i].push_back(user::Text(s, control.id));
            EXPECT_EQ(control.text, texts[i].back()) << control.id;
        }
        // Draws the page alone without the sheet around it, so the tabs and the sheet's buttons
        // have no part in the picture.
        EXPECT_TRUE(platform::RenderWindow(page.GetSafeHwnd(), &images[i]));
        EXPECT_TRUE(user::Click(s, IDCANCEL));
    };
    RunPage<Scaling>({L"Cube", false}, {[&](HWND s, Scaling& page) {
                         capture(0, s, page,
                                 {{Scaling::kXVariableRadio, L"Variable :"},
                                  {Scaling::kYValueRadio, L"Value :"},
                                  {Scaling::kZChoose, L"Choose Variable"},
                                  {Scaling::kXValue, L"1"},
                                  {Scaling::kZName, L""},
                                  {Scaling::kHelpButton, L"Help"}});
                     }});
    RunPage<Duplication>({L"Cube", false}, {[&](HWND s, Duplication& page) {
                             capture(1, s, page,
                                     {{Duplication::kGenerateCheck, L"&Generate Duplicates"},
                                      {Duplication::kCountBox, L"4"},
                                      {Duplication::kPositionX, L"0"},
                                      {Duplication::kOrientationY, L"0"},
                                      {Duplication::kScaleZ, L"1"}});
                         }});
    RunPage<Frame>({L"Group", false}, {[&](HWND s, Frame& page) {
                       capture(2, s, page, {{Frame::kOverrideCheck, L"Override Group Color"}});
                   }});
    // In the order of the indexes given to capture: scaling, duplication, frame. A picture and its
    // reference are matched by that index alone.
    const char* references[3] = {"CD3DScalingPage.png", "CD3DDuplicationPropertyPage.png", "CD3DFramePage.png"};
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(image_compare::MatchesReference(images[i],
                                                    testing_support::TestDataFile(__FILE__, references[i]), 100))
            << references[i];
}

} // namespace
