// The spring page of the object property sheet through the UI driver: a
// table of control actions and the spring field each writes; the tabs, which
// write before they switch ends; the position and orientation editors on
// either end (a variable bound there is a variable of the plot, Cancel leaves
// no reader); nothing written while a render thread cannot be held; a spring
// rebuilt while two GL windows render; and the page's picture.

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "testing/sheet/ObjectSheetFixture.h"
#include "platform/paint.h"
#include "scene/GLOrientation.h"
#include "scene/GLSpring.h"
#include "scene/GLValue.h"
#include "scene/GLVariable.h"
#include "scene/GLVector.h"
#include "scene_dialogs/GLSpringPropertyPage.h"
#include "scene_dialogs/SceneDialogModel.h"
#include "scene_dialogs/ValueGroups.h"
#include "testing/ImageCompare.h"

namespace {

using namespace object_sheet_test;
using Page = GLSpringPropertyPage;

// Drives a property sheet on the fixture's spring step by step: RunPage queues one step for each
// action plus a closing click on OK, and the actions read the spring or the page's controls right
// after working them. Editors opened from the page are answered by scripts handed to the UI driver
// beforehand. SetUp replaces the dialogs' call table with a copy whose logError appends to this
// list, and TearDown puts the saved table back, so the change does not outlast a test. The list is
// at namespace scope so that the logging lambda needs no capture, and it is emptied for each test.
std::vector<std::wstring> g_springLog;

// Gives an empty string when no text was filled in, because building a std::wstring from a null
// pointer is undefined.
std::wstring NameOf(const GLValue* value) {
    MyString name;
    BoundValueName(value, name);
    return name.GetString() ? name.GetString() : L"";
}

// A sheet that can never hold the plot's render threads.
class RefusingSheet : public CD3DObjectPropertySheet {
public:
    using CD3DObjectPropertySheet::CD3DObjectPropertySheet;

protected:
    // The 0 means "not held", whichever plot manager is passed. A page write that asks for the
    // hold is then turned down, while the rest of the sheet behaves as in the base class.
    int HoldRenderThreads(GLSceneWithPlotManager*) override { return 0; }
};

// The sheet of the fixture's spring, its page shown first; the model's log
// is noted.
class SpringPageTest : public ObjectSheetTest {
protected:
    void SetUp() override {
        ObjectSheetTest::SetUp();
        // The table is copied whole and one entry is changed, so the other calls go on working as
        // before. The untouched copy stays in `saved` for TearDown.
        saved = GetSceneDialogModelCalls();
        SceneDialogModelCalls calls = saved;
        g_springLog.clear();
        calls.logError = [](Model*, const wchar_t* text) { g_springLog.push_back(text); };
        SetSceneDialogModelCalls(calls);
        spring = static_cast<GLSpring*>(GL(L"Spring"));
        ASSERT_NE(nullptr, spring);
        // The static_cast above checks nothing at run time. This comparison is what confirms that
        // the named object really is a spring before its members are used.
        ASSERT_EQ(GLBasicObject::kSpring, spring->GetKind());
        // Three different, non-zero coordinates make the end readable apart from the start, which
        // shows as [0, 0, 0]. The tab test depends on that difference.
        GLPosition& end = spring->GetEndPosition();
        end.GetXValue()->SetValue(1);
        end.GetYValue()->SetValue(2);
        end.GetZValue()->SetValue(3);
    }
    void TearDown() override {
        // Put back before the base class tears down, so that its cleanup already runs with the
        // original calls.
        SetSceneDialogModelCalls(saved);
        ObjectSheetTest::TearDown();
    }

    // The sheet run with each action on the shown spring page, then OK.
    void RunPage(std::vector<std::function<void(HWND, Page&)>> actions,
                 std::function<void(platform::ScriptedUiDriver&)> more = nullptr, bool refusing = false) {
        RefusingSheet refused(kSheetCaption, nullptr, 0);
        CD3DObjectPropertySheet plain(kSheetCaption, nullptr, 0);
        // Both sheets are constructed, but just the chosen one gets pages and is run.
        CD3DObjectPropertySheet& sheet = refusing ? refused : plain;
        // A failed ASSERT here leaves RunPage alone, not the test that called it, so the caller's
        // later checks still run and may fail as well.
        ASSERT_EQ(1, sheet.AddGLObjectPages(spring, glPlot, model));
        std::vector<Step> steps;
        // Each step keeps its own copy of the action, since the loop variable is gone by the time
        // the step runs. The sheet is held by reference and outlives the steps because Run is
        // called inside this function.
        for (auto& action : actions)
            steps.push_back([&sheet, action](HWND s) {
                // The active page is looked up anew in each step. Should another page be in front,
                // the cast gives null and the step ends before the action can touch the wrong
                // controls.
                auto* page = dynamic_cast<Page*>(sheet.GetActivePage());
                ASSERT_NE(nullptr, page) << "the spring page is shown";
                action(s, *page);
            });
        // Added after the actions, so a run from this helper ends through the sheet's OK. Checks
        // placed after RunPage therefore see the spring with whatever OK wrote as well.
        steps.push_back([](HWND s) { EXPECT_TRUE(user::Click(s, IDOK)); });
        Run(sheet, std::move(steps), {}, nullptr, std::move(more));
    }

    // Also the source of the real drawing call for the test with two windows.
    SceneDialogModelCalls saved;
    GLSpring* spring = nullptr;
};

// The cases share one sheet and one spring, so their order matters: each starts from what the
// earlier ones left. SpringType, for example, goes from 1 to 0 with Straight, to 2 with Twist and
// back to 1 with the dual quaternion button, so each of these clicks has a change to show.
TEST_F(SpringPageTest, EachControlWritesItsFieldAtOnce) {
    struct Case {
        const char* what;
        std::function<void(HWND)> act;
        std::function<void()> check;
    };
    // A plain local pointer lets the check lambdas capture by value instead of capturing the
    // fixture.
    GLSpring* s = spring;
    const std::vector<Case> cases = {
        {"Straight", [](HWND d) { EXPECT_TRUE(user::Click(d, Page::kStraightRadio)); },
         [s] { EXPECT_EQ(0, s->SpringType); }},
        {"Twist", [](HWND d) { EXPECT_TRUE(user::Click(d, Page::kTwistRadio)); },
         [s] { EXPECT_EQ(2, s->SpringType); }},
        {"Tube", [](HWND d) { EXPECT_TRUE(user::Click(d, Page::kTubeRadio)); },
         [s] { EXPECT_EQ(0, s->SpringRepresentation); }},
        {"Dynamic Sizing off", [](HWND d) { EXPECT_TRUE(user::Click(d, Page::kDynamicSizing)); },
         [s] { EXPECT_EQ(0, s->DynamicSizing); }},
        {"Upper Side Closed off", [](HWND d) { EXPECT_TRUE(user::Click(d, Page::kUpperClosed)); },
         [s] {
             EXPECT_EQ(0, s->Closed);
             EXPECT_EQ(1, s->ClosedCopy) << "the lower flag is its own";
         }},
        {"Lower Side Closed off", [](HWND d) { EXPECT_TRUE(user::Click(d, Page::kLowerClosed)); },
         [s] { EXPECT_EQ(0, s->ClosedCopy); }},
        {"typed sizes go with the next click",
         [](HWND d) {
             // Five fields are only typed here. The radio click at the end is the one action that
             // makes the page write, and the check expects all five along with the click's own
             // value.
             EXPECT_TRUE(user::SetText(d, Page::kNrTurns, L"7"));
             EXPECT_TRUE(user::SetText(d, Page::kWireRadius, L"0.125"));
             EXPECT_TRUE(user::SetText(d, Page::kRestRadius, L"0.75"));
             EXPECT_TRUE(user::SetText(d, Page::kSegments, L"40"));
             EXPECT_TRUE(user::SetText(d, Page::kCircleElements, L"8"));
             EXPECT_TRUE(user::Click(d, Page::kSpiralRadio));
         },
         [s] {
             EXPECT_EQ(7, s->NrTurns);
             EXPECT_EQ(0.125, s->GetWireRadius());
             EXPECT_EQ(0.75, s->RestRadius);
             EXPECT_EQ(40, s->GetSpringAccuracy());
             // There is one point more than there are segments: 40 segments give 41 points, as the
             // initial 100 give 101.
             EXPECT_EQ(41, s->GetPathPoints().GetCount()) << "the path arrays follow the segments";
             EXPECT_EQ(8, s->GetCircleElements());
             EXPECT_EQ(1, s->SpringRepresentation);
         }},
        {"a number with 15 digits", [](HWND d) {
             EXPECT_TRUE(user::SetText(d, Page::kWireRadius, L"0.123456789012345"));
             EXPECT_TRUE(user::Click(d, Page::kDualQuaternionRadio));
         },
         [s] {
             // An exact comparison is right here: a double keeps 15 significant decimal digits, so
             // the typed text must come back as the very value of the literal. A page that rounded
             // to fewer digits would fail.
             EXPECT_EQ(0.123456789012345, s->GetWireRadius());
             EXPECT_EQ(1, s->SpringType);
         }},
    };
    std::vector<std::function<void(HWND, Page&)>> actions;
    // The actions refer to the elements of `cases`, which is const and lives until RunPage has
    // returned, so the references stay valid.
    for (const Case& c : cases)
        actions.push_back([&c](HWND d, Page&) {
            // Names the case in failure messages, as the checks sit in lambdas shared by one loop.
            SCOPED_TRACE(c.what);
            c.act(d);
            c.check();
        });
    RunPage(actions);
}

// Calls Run directly instead of RunPage, because it has to answer a message box, collect the
// driver's events and leave through Cancel.
TEST_F(SpringPageTest, ANumberThatDoesNotReadWritesNothing) {
    std::vector<platform::UiEvent> events;
    CD3DObjectPropertySheet sheet(kSheetCaption, nullptr, 0);
    ASSERT_EQ(1, sheet.AddGLObjectPages(spring, glPlot, model));
    Run(sheet,
        {[](HWND d) {
             // "4.5" is a number but not an integer, so reading the page fails. The click that
             // follows triggers the write, and the page is then written as a whole or not at all:
             // the segments stay 100 and the sizing flag stays 1.
             EXPECT_TRUE(user::SetText(d, Page::kSegments, L"4.5"));
             EXPECT_TRUE(user::Click(d, Page::kDynamicSizing));
         },
         [](HWND d) { EXPECT_TRUE(user::Click(d, IDCANCEL)); }},
        {IDOK}, &events);
    EXPECT_EQ(100, spring->GetSpringAccuracy());
    EXPECT_EQ(1, spring->DynamicSizing) << "the click's own value waits for a readable page";
    std::vector<std::wstring> texts;
    for (const platform::UiEvent& event : events)
        if (event.kind == platform::UiEvent::Kind::MessageBox) texts.push_back(event.text);
    // Comparing the whole list checks the count too: a second box would fail just as a missing one
    // would.
    EXPECT_EQ(std::vector<std::wstring>{L"Please enter an integer."}, texts);
}

TEST_F(SpringPageTest, TabsWriteThePageBeforeShowingTheOtherEnd) {
    std::wstring startText, endText, backText;
    RunPage({[&](HWND d, Page&) {
                 // The texts are collected while the sheet is open and compared after it has
                 // closed, when the controls can no longer be read.
                 startText = user::Text(d, Page::kPositionText);
                 EXPECT_TRUE(user::SetText(d, Page::kNrTurns, L"9"));
                 EXPECT_TRUE(user::SelectTab(d, Page::kTabs, Page::kEndTab));
                 // No other control is used between typing the 9 and this check, so the write can
                 // only come from the tab change.
                 EXPECT_EQ(9, spring->NrTurns) << "written before the switch";
                 endText = user::Text(d, Page::kPositionText);
                 EXPECT_TRUE(user::SelectTab(d, Page::kTabs, Page::kStartTab));
                 backText = user::Text(d, Page::kPositionText);
             }});
    EXPECT_EQ(L"[0, 0, 0] {m}", startText);
    EXPECT_EQ(L"[1, 2, 3] {m}", endText);
    // Going to the end and back must give the first text again, which shows that the end's
    // coordinates were not written into the start.
    EXPECT_EQ(startText, backText);
}

TEST_F(SpringPageTest, AnEndEditedInItsEditorLeavesTheOtherEnd) {
    // Both ends must begin with type 1. The edits then take the end to 2 and the start to 0, so a
    // write to the wrong end cannot go unnoticed.
    ASSERT_EQ(1, spring->GetOrientation().GetOrientationType());
    ASSERT_EQ(1, spring->GetEndOrientation().GetOrientationType());
    std::wstring orientationText;
    RunPage({[](HWND d, Page&) {
                 EXPECT_TRUE(user::SelectTab(d, Page::kTabs, Page::kEndTab));
                 EXPECT_TRUE(user::Click(d, Page::kOrientationButton));
             },
             [&](HWND d, Page&) {
                 EXPECT_EQ(2, spring->GetEndOrientation().GetOrientationType()) << "Euler at the end";
                 EXPECT_EQ(1, spring->GetOrientation().GetOrientationType()) << "the start stays";
                 orientationText = user::Text(d, Page::kOrientationText);
                 EXPECT_TRUE(user::SelectTab(d, Page::kTabs, Page::kStartTab));
                 EXPECT_TRUE(user::Click(d, Page::kOrientationButton));
             },
             [&](HWND, Page&) {
                 EXPECT_EQ(0, spring->GetOrientation().GetOrientationType()) << "direction and up at the start";
                 EXPECT_EQ(2, spring->GetEndOrientation().GetOrientationType());
             }},
            [](platform::ScriptedUiDriver& driver) {
                // Both scripts have the same dialog title, so their order matters: the first
                // serves the editor opened for the end, the second the one opened for the start.
                driver.Dialog(L"Orientation", {[](HWND e) {
                                  EXPECT_TRUE(user::Click(e, 11047));
                                  EXPECT_TRUE(user::Click(e, IDOK));
                              }});
                driver.Dialog(L"Orientation", {[](HWND e) {
                                  EXPECT_TRUE(user::Click(e, 11045));
                                  EXPECT_TRUE(user::Click(e, IDOK));
                              }});
            });
    // A result of 0 from find means that the text begins with "Euler:". Finding it further along,
    // or not at all, fails.
    EXPECT_EQ(0u, orientationText.find(L"Euler:")) << platform::WideToUtf8(orientationText);
}

TEST_F(SpringPageTest, AVariableBoundInTheEditorIsAVariableOfThePlot) {
    RunPage({[](HWND d, Page&) {
                 EXPECT_TRUE(user::SelectTab(d, Page::kTabs, Page::kEndTab));
                 EXPECT_TRUE(user::Click(d, Page::kPositionButton));
             },
             [&](HWND, Page&) { EXPECT_FALSE(IsGLValueReaderInstalled()) << "no reader stays installed"; }},
            [](platform::ScriptedUiDriver& driver) {
                // The editor's script has two steps, with the variable picked in the chooser
                // scripted below. The second step accepts the editor once the choice has been
                // made.
                driver.Dialog(L"Position", {[](HWND e) {
                                  EXPECT_TRUE(user::Click(e, 1197));
                                  EXPECT_TRUE(user::Click(e, 1200));
                              },
                                            [](HWND e) { EXPECT_TRUE(user::Click(e, IDOK)); }});
                driver.Dialog(L"Variable Chooser", PickInChooser(L"v"));
            });
    GLPosition& end = spring->GetEndPosition();
    const GLValue* components[3] = {end.GetXValue(), end.GetYValue(), end.GetZValue()};
    // One variable picked for the position binds all three components, with indexes counted from
    // 1: component 0 is v[1] and component 2 is v[3].
    const wchar_t* names[3] = {L"v[1]", L"v[2]", L"v[3]"};
    for (int i = 0; i < 3; ++i) {
        // A variable of the plot follows the plot's data live; the editor's
        // own values only carry a name.
        EXPECT_TRUE(components[i]->IsLiveVariable()) << "bound on the plot's scene: " << i;
        EXPECT_EQ(names[i], NameOf(components[i]));
    }
    EXPECT_FALSE(spring->GetPosition().GetXValue()->IsVariable()) << "the start stays";
    EXPECT_FALSE(IsGLValueReaderInstalled());
}

TEST_F(SpringPageTest, CancelInAnEditorChangesNothingAndLeavesNoReader) {
    // SetUp made this 1. It is compared again after the run, so a cancelled edit that replaced the
    // value would show.
    const double before = spring->GetEndPosition().GetX();
    RunPage({[](HWND d, Page&) {
                 EXPECT_TRUE(user::SelectTab(d, Page::kTabs, Page::kEndTab));
                 EXPECT_TRUE(user::Click(d, Page::kPositionButton));
             },
             [](HWND d, Page&) {
                 EXPECT_FALSE(IsGLValueReaderInstalled());
                 EXPECT_TRUE(user::Click(d, Page::kOrientationButton));
             },
             [](HWND, Page&) { EXPECT_FALSE(IsGLValueReaderInstalled()); }},
            [](platform::ScriptedUiDriver& driver) {
                // Each editor is changed before it is cancelled, otherwise the test would pass
                // even if Cancel kept the edits. The orientation click is the one that gives type
                // 2 when confirmed with OK in the test above.
                driver.Dialog(L"Position", {[](HWND e) {
                                  EXPECT_TRUE(user::Click(e, 1197));
                                  EXPECT_TRUE(user::SetText(e, 1199, L"s"));
                                  EXPECT_TRUE(user::Click(e, IDCANCEL));
                              }});
                driver.Dialog(L"Orientation", {[](HWND e) {
                                  EXPECT_TRUE(user::Click(e, 11047));
                                  EXPECT_TRUE(user::Click(e, IDCANCEL));
                              }});
            });
    EXPECT_FALSE(spring->GetEndPosition().GetXValue()->IsVariable());
    EXPECT_EQ(before, spring->GetEndPosition().GetX());
    EXPECT_EQ(1, spring->GetEndOrientation().GetOrientationType());
}

TEST_F(SpringPageTest, NothingIsWrittenWhileTheRenderThreadsAreRefused) {
    RunPage({[&](HWND d, Page&) {
                 EXPECT_TRUE(user::SetText(d, Page::kSegments, L"12"));
                 EXPECT_TRUE(user::Click(d, Page::kStraightRadio));
                 // Checked straight after the click that would normally write. Neither the typed
                 // 12 nor the click's own SpringType of 0 may reach the spring.
                 EXPECT_EQ(100, spring->GetSpringAccuracy());
                 EXPECT_EQ(1, spring->SpringType);
                 EXPECT_EQ(101, spring->GetPathPoints().GetCount()) << "the arrays a drawing reads keep their size";
                 // The typed "12" is replaced too: after the refusal the page is filled from the
                 // spring again.
                 EXPECT_EQ(L"100", user::Text(d, Page::kSegments)) << "the page shows the spring as it is";
             }},
            nullptr, true);
    EXPECT_EQ(100, spring->GetSpringAccuracy()) << "nor at OK";
    // Must be an ASSERT, because calling front() on an empty vector is undefined.
    ASSERT_FALSE(g_springLog.empty());
    // Just the first message is compared, so the test does not depend on how many refused writes
    // are logged.
    EXPECT_EQ(L"The object was not changed: a window of its plot could not be held from drawing.",
              g_springLog.front());
    // Held, the same edit is written.
    g_springLog.clear();
    // Same spring, same typing and same click, but on a sheet that does not refuse. This shows
    // that the refusal alone kept the edit out in the first half.
    RunPage({[&](HWND d, Page&) {
        EXPECT_TRUE(user::SetText(d, Page::kSegments, L"12"));
        EXPECT_TRUE(user::Click(d, Page::kStraightRadio));
    }});
    EXPECT_EQ(12, spring->GetSpringAccuracy());
    EXPECT_EQ(0, spring->SpringType);
    EXPECT_TRUE(g_springLog.empty());
}

// The windows of two GL plots, the spring's and another, are drawn without
// a pause by a thread that draws as the model does (under the simulation
// lock, the frames on the windows' render threads) while the page resizes
// the spring's arrays again and again.
TEST_F(SpringPageTest, ASpringRebuiltWhileTwoWindowsRenderIsClean) {
    const int secondId = CreateGLPlot(host.Index());
    ASSERT_GE(secondId, 0);
    Plot* second = PlotManagerGetGLPlot(handle, secondId);
    ASSERT_NE(nullptr, second);
    HWND secondWindow = CreateWindowExW(0, WC_STATIC, L"", WS_POPUP | WS_VISIBLE, 200, 0, 120, 90, nullptr,
                                        nullptr, nullptr, nullptr);
    ASSERT_TRUE(secondWindow);
    PlotRegisterGLWindowHandle(handle, secondId, secondWindow);
    PlotGLPlotSetBounds(handle, secondId, 0, 0, 120, 90);
    // Taken before the thread starts, so the thread calls through its own local copy and does not
    // read the fixture's table.
    auto draw = saved.drawPlotObject;
    ASSERT_NE(nullptr, draw);
    std::atomic<bool> stop{false};
    std::atomic<int> draws{0};
    // The thread uses the locals by reference and must be joined before they go. Destroying a
    // joinable std::thread ends the process, so do not add an ASSERT or an early return in this
    // test body between here and the join.
    std::thread drawing([&] {
        while (!stop) {
            draw(model, glPlot);
            draw(model, second);
            ++draws;
        }
    });
    std::vector<std::function<void(HWND, Page&)>> actions;
    for (int i = 0; i < 12; ++i)
        actions.push_back([i](HWND d, Page&) {
            // Sizes grow with each action, so the arrays are resized each time: from 20 segments
            // and 4 circle elements at i = 0 to 185 and 15 at i = 11.
            EXPECT_TRUE(user::SetText(d, Page::kSegments, std::to_wstring(20 + 15 * i)));
            EXPECT_TRUE(user::SetText(d, Page::kCircleElements, std::to_wstring(4 + i)));
            // Even steps click Spiral and odd ones Tube, so from the second step on the click
            // always moves the selection.
            EXPECT_TRUE(user::Click(d, i % 2 ? Page::kTubeRadio : Page::kSpiralRadio));
        });
    RunPage(actions);
    // The thread finishes its current round and leaves the loop. The join has to come before the
    // window is destroyed, as the thread still draws the second plot until then, and before the
    // spring is read below.
    stop = true;
    drawing.join();
    // Guards against an empty success: without one finished round of drawing the test would have
    // shown nothing.
    EXPECT_GT(draws.load(), 0);
    EXPECT_EQ(20 + 15 * 11, spring->GetSpringAccuracy());
    EXPECT_EQ(15, spring->GetCircleElements());
    ::DestroyWindow(secondWindow);
}

TEST_F(SpringPageTest, ThePageMatchesItsPicture) {
    CBitmap image;
    // The image is taken inside the step, while the page still has a window, and compared once the
    // sheet has closed.
    RunPage({[&](HWND d, Page& page) {
        EXPECT_TRUE(user::IsVisible(d, Page::kPositionButton));
        EXPECT_TRUE(user::IsVisible(d, Page::kPositionText));
        EXPECT_EQ(L"[0, 0, 0] {m}", user::Text(d, Page::kPositionText));
        EXPECT_TRUE(platform::RenderWindow(page.GetSafeHwnd(), &image));
    }});
    EXPECT_TRUE(image_compare::MatchesReference(
        image, testing_support::TestDataFile(__FILE__, "GLSpringPropertyPage.png"), 100));
}

} // namespace
