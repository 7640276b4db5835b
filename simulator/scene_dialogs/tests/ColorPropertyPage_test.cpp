// The colour page of the object property sheet through the UI driver, one
// script per colour mode: constants, variables with multipliers and offsets,
// a whole vector or matrix chosen for one component, the colour map, the
// range switch and the static colour, on legacy and GL meshes and a GL
// light; the group page's copy at OK; GL writes while the window renders;
// and the page's picture.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "testing/sheet/ObjectSheetFixture.h"
#include "legacy_scene/D3DCilinder.h"
#include "legacy_scene/D3DCone.h"
#include "legacy_scene/D3DLight.h"
#include "legacy_scene/D3DMesh.h"
#include "legacy_scene/D3DVectorArrow.h"
#include "platform/paint.h"
#include "scene/GLLight.h"
#include "scene/GLMesh.h"
#include "scene/GLValue.h"
#include "scene/GLVector.h"
#include "scene_dialogs/D3DColorPropertyPage.h"
#include "scene_dialogs/SceneDialogModel.h"
#include "scene_dialogs/ValueGroups.h"
#include "testing/ImageCompare.h"

namespace {

using namespace object_sheet_test;
using Page = CD3DColorPropertyPage;

// The sheet of an object with its colour page shown; the drawings of the GL
// plot are counted.
class ColorPageTest : public ObjectSheetTest {
protected:
    // The base fixture comes up first, and the counter is installed on top of it. TearDown goes in
    // the reverse order, so the counter is gone before the plots and model of the base fixture are
    // taken down.
    void SetUp() override {
        ObjectSheetTest::SetUp();
        counting.emplace();
    }
    void TearDown() override {
        counting.reset();
        ObjectSheetTest::TearDown();
    }

    // The steps run on the sheet after its tab `tab` was selected; the page
    // shown is passed to each.
    std::vector<Step> OnTab(CD3DObjectPropertySheet& sheet, int tab,
                            std::vector<std::function<void(HWND, Page&)>> actions) {
        // Builds one step that selects the tab and then one step for each action. The steps
        // capture the sheet by reference, so it must outlive the Run that plays them, while each
        // action is copied into its step.
        std::vector<Step> steps;
        steps.push_back([tab](HWND s) { EXPECT_TRUE(user::SelectTab(s, AFX_IDC_TAB_CONTROL, tab)); });
        for (auto& action : actions)
            steps.push_back([&sheet, action](HWND s) {
                // The active page is looked up anew in each step rather than kept from the first
                // one. If another kind of page is shown, the cast gives null and ASSERT_NE leaves
                // only this lambda: the action is skipped, including any click that would have
                // closed the sheet.
                auto* page = dynamic_cast<Page*>(sheet.GetActivePage());
                ASSERT_NE(nullptr, page) << "the colour page is shown";
                action(s, *page);
            });
        return steps;
    }

    // Optional so that counting starts and stops in SetUp and TearDown instead of lasting as long
    // as the fixture object.
    std::optional<CountingModelCalls> counting;
};

// Types a number into a box and moves on, as a person does: the write
// happens when the focus enters the next box.
void Type(HWND s, int box, const wchar_t* text, int next) {
    // Setting the text alone is not enough. The move to another box is what commits the number, so
    // the last Type of a series needs a target too, even when nothing more is typed there.
    EXPECT_TRUE(user::SetText(s, box, text));
    EXPECT_TRUE(user::Focus(s, next));
}

TEST_F(ColorPageTest, ConstantsAreWrittenLiveAndCancelKeepsThem) {
    auto* cube = static_cast<D3DMesh*>(Legacy(L"Cube"));
    CD3DObjectPropertySheet sheet(kSheetCaption, nullptr, 0);
    ASSERT_EQ(1, sheet.AddD3DObjectPages(cube, legacyPlot, model));
    // Filled in by the steps while the page's window exists and checked after Run has returned,
    // because the controls can no longer be read by then.
    COLORREF preview = 0;
    std::wstring redCaption;
    EXPECT_EQ(IDCANCEL, Run(sheet, OnTab(sheet, 2,
                                         {[&](HWND s, Page&) {
                                              // Each box hands the focus to the one filled next,
                                              // and blue hands it back to red so that the last
                                              // number is committed as well.
                                              Type(s, Page::kRedValue, L"0.25", Page::kGreenValue);
                                              Type(s, Page::kGreenValue, L"0.5", Page::kBlueValue);
                                              Type(s, Page::kBlueValue, L"1", Page::kRedValue);
                                          },
                                          [&](HWND s, Page& page) {
                                              preview = page.m_preview.m_color;
                                              redCaption = user::Text(s, Page::kRedGroup);
                                              // With a component in constant mode its name and
                                              // multiplier boxes are disabled; only the value box
                                              // takes input.
                                              EXPECT_FALSE(user::IsEnabled(s, Page::kRedName));
                                              EXPECT_FALSE(user::IsEnabled(s, Page::kRedMultiplier));
                                              EXPECT_TRUE(user::Click(s, IDCANCEL));
                                          }})));
    // The sheet was left with Cancel, yet the three numbers are in the mesh: the page writes as
    // the focus moves, not at OK.
    EXPECT_FLOAT_EQ(0.25f, cube->MeshColor.GetX()->GetValue()) << "Cancel undoes nothing written";
    EXPECT_FLOAT_EQ(0.5f, cube->MeshColor.GetY()->GetValue());
    EXPECT_FLOAT_EQ(1.0f, cube->MeshColor.GetZ()->GetValue());
    // 0.25 x 255 = 63.75 gives 63 and 0.5 x 255 = 127.5 gives 127. Rounding to nearest would give
    // 64 and 128, so this pins the truncation.
    EXPECT_EQ(RGB(63, 127, 255), preview) << "x 255, truncated";
    EXPECT_EQ(L"Red", redCaption);
    // 1 is the 0 to 1 range. No range button was clicked, so typing constants must leave the flag
    // alone.
    EXPECT_EQ(1, cube->Direct3DColorRange);
}

TEST_F(ColorPageTest, ThreeVariablesWithMultipliersAndOffsetsBindTheLegacyPlot) {
    auto* cube = static_cast<D3DMesh*>(Legacy(L"Cube"));
    CD3DObjectPropertySheet sheet(kSheetCaption, nullptr, 0);
    ASSERT_EQ(1, sheet.AddD3DObjectPages(cube, legacyPlot, model));
    // The run is started before the count is taken, so the baseline holds what the plot binds
    // while the cube's colour is still constant. The difference at the end then comes from the
    // colour variables alone.
    legacyPlot->OnNewRun();
    const int boundBefore = legacyPlot->GetValues().GetCount();
    Run(sheet,
        OnTab(sheet, 2,
              {[&](HWND s, Page&) {
                   EXPECT_FALSE(user::IsEnabled(s, Page::kGreenChoose))
                       << "a constant has no variable to choose";
                   // Only red is switched to a variable by hand. The click on its choose button
                   // opens the chooser, which the driver script answers by picking the whole
                   // vector.
                   EXPECT_TRUE(user::Click(s, Page::kRedVariableRadio));
                   EXPECT_TRUE(user::Click(s, Page::kRedChoose));
               },
               [&](HWND s, Page&) {
                   // Green and blue accept a multiplier and an offset here although their radio
                   // buttons were not clicked: the vector chosen for red has turned them into
                   // variables too. The last move, to the red name, commits the blue offset.
                   Type(s, Page::kRedMultiplier, L"2", Page::kRedOffset);
                   Type(s, Page::kRedOffset, L"0.5", Page::kGreenMultiplier);
                   Type(s, Page::kGreenMultiplier, L"3", Page::kBlueOffset);
                   Type(s, Page::kBlueOffset, L"-1", Page::kRedName);
               },
               [&](HWND s, Page&) { EXPECT_TRUE(user::Click(s, IDOK)); }}),
        {}, nullptr,
        [](platform::ScriptedUiDriver& driver) { driver.Dialog(L"Variable Chooser", PickInChooser(L"v")); });
    // The component indices in the names start at 1, so X gets element 1 and Z gets element 3.
    const wchar_t* names[3] = {L"v[1]", L"v[2]", L"v[3]"};
    D3DValue* components[3] = {cube->MeshColor.GetX(), cube->MeshColor.GetY(), cube->MeshColor.GetZ()};
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(components[i]->IsVariable()) << i;
        EXPECT_EQ(names[i], NameOf(components[i]));
    }
    EXPECT_FLOAT_EQ(2.0f, cube->MeshColorMultipliers.GetX()->GetValue());
    EXPECT_FLOAT_EQ(3.0f, cube->MeshColorMultipliers.GetY()->GetValue());
    EXPECT_FLOAT_EQ(0.5f, cube->MeshColorOffsets.GetX()->GetValue());
    EXPECT_FLOAT_EQ(-1.0f, cube->MeshColorOffsets.GetZ()->GetValue());
    // One new binding for each of the three components. The multipliers and offsets are constants
    // and add nothing to the count.
    EXPECT_EQ(boundBefore + 3, legacyPlot->GetValues().GetCount()) << "the plot was rebound";
}

TEST_F(ColorPageTest, AVectorOrMatrixChosenForOneComponentSpreadsOrIsRefused) {
    // Each case works on an object of its own. An accepted choice survives Cancel, so a shared
    // mesh would still carry the names of the case before, and the refused case could not show
    // that its colour stayed constant.
    struct Case {
        const wchar_t* variable;
        const wchar_t* object;
        bool accepted;
    } cases[] = {
        {L"v", L"Cone", true}, {L"m", L"Square", true}, {L"f", L"Circle", true}, {L"q", L"Torus", false}};
    for (const Case& c : cases) {
        auto* cube = static_cast<D3DMesh*>(Legacy(c.object));
        CD3DObjectPropertySheet sheet(kSheetCaption, nullptr, 0);
        ASSERT_EQ(1, sheet.AddD3DObjectPages(cube, legacyPlot, model));
        std::vector<platform::UiEvent> events;
        Run(sheet,
            OnTab(sheet, 2,
                  {[&](HWND s, Page&) {
                       // The choice is made from blue on purpose. The checks below expect element
                       // 1 in red and element 3 in blue, so the spread begins at red whichever
                       // component opened the chooser.
                       EXPECT_TRUE(user::Click(s, Page::kBlueVariableRadio));
                       EXPECT_TRUE(user::Click(s, Page::kBlueChoose));
                   },
                   [&](HWND s, Page&) { EXPECT_TRUE(user::Click(s, IDCANCEL)); }}),
            c.accepted ? std::vector<int>{} : std::vector<int>{IDOK}, &events,
            [&](platform::ScriptedUiDriver& driver) {
                driver.Dialog(L"Variable Chooser", PickInChooser(c.variable));
            });
        const std::wstring base = c.variable;
        if (c.accepted) {
            EXPECT_EQ(base + L"[1]", NameOf(cube->MeshColor.GetX())) << base;
            EXPECT_EQ(base + L"[2]", NameOf(cube->MeshColor.GetY())) << base;
            EXPECT_EQ(base + L"[3]", NameOf(cube->MeshColor.GetZ())) << base;
        } else {
            // Blue was switched to variable before the choice was refused, but red must still be a
            // constant and blue must have no variable name.
            EXPECT_FALSE(cube->MeshColor.GetX()->IsVariable()) << "refused: nothing changes";
            EXPECT_EQ(L"", NameOf(cube->MeshColor.GetZ()));
            // Only the message boxes are taken from the event list. Comparing the whole list with
            // one text also proves that the refusal was reported exactly once.
            std::vector<std::wstring> texts;
            for (const platform::UiEvent& event : events)
                if (event.kind == platform::UiEvent::Kind::MessageBox) texts.push_back(event.text);
            EXPECT_EQ(std::vector<std::wstring>{L"Cannot select matrix or vector of incorrect size"}, texts);
        }
    }
}

TEST_F(ColorPageTest, TheMapModeBindsTheIndexOnlyAndListsTheSevenMaps) {
    auto* mapped = static_cast<D3DMesh*>(Legacy(L"Mapped"));
    // The starting state makes the later checks mean something: the map type must move from 4 to
    // 0, and green must go from variable to constant.
    ASSERT_EQ(1, mapped->UseColorMap);
    ASSERT_EQ(4, mapped->ColorMap.GetType()) << "a map that is not offered";
    ASSERT_TRUE(mapped->MeshColor.GetY()->IsVariable());
    CD3DObjectPropertySheet sheet(kSheetCaption, nullptr, 0);
    ASSERT_EQ(1, sheet.AddD3DObjectPages(mapped, legacyPlot, model));
    std::vector<std::wstring> entries;
    std::wstring shown, caption;
    Run(sheet, OnTab(sheet, 2,
                     {[&](HWND s, Page& page) {
                          // Reads the list from the control itself, in order, because the position
                          // of an entry matters as much as its text: Hsv at position 0 becomes map
                          // type 0 when it is written.
                          for (int i = 0; i < page.m_mapList.GetCount(); ++i) {
                              CString text;
                              page.m_mapList.GetLBText(i, text);
                              entries.push_back(text.GetString());
                          }
                          shown = user::Text(s, Page::kMapList);
                          // Must run before the number is typed. At this point the list already
                          // shows its first entry while the preview still has the 256 entries of
                          // the mesh's own map; the first write replaces that map.
                          EXPECT_TRUE(std::equal(mapped->ColorMap.GetColorTable(),
                                                 mapped->ColorMap.GetColorTable() + 256,
                                                 page.m_mapPreview.ColorTable()))
                              << "the map preview shows the mesh's map";
                          // In map mode the red group serves as the index and changes its caption,
                          // while the groups for a direct colour are hidden.
                          caption = user::Text(s, Page::kRedGroup);
                          EXPECT_FALSE(user::IsVisible(s, Page::kGreenGroup));
                          EXPECT_FALSE(user::IsVisible(s, Page::kStaticColorButton));
                          EXPECT_TRUE(user::IsVisible(s, Page::kMapPreview));
                          Type(s, Page::kRedValue, L"200", Page::kRedValue);
                      },
                      [&](HWND s, Page&) { EXPECT_TRUE(user::Click(s, IDOK)); }}));
    EXPECT_EQ((std::vector<std::wstring>{L"Hsv", L"Temperature", L"Gray", L"Skeleton", L"Height 1",
                                         L"Height 2", L"Rainbow"}),
              entries);
    EXPECT_EQ(L"Hsv", shown) << "type 4 is not listed: the first entry";
    EXPECT_EQ(L"Map Index", caption);
    EXPECT_EQ(0, mapped->ColorMap.GetType()) << "writing in map mode sets the selected map";
    EXPECT_FALSE(mapped->MeshColor.GetY()->IsVariable()) << "green becomes a constant in map mode";
    // The index is stored as typed, 200, with no division by 255.
    EXPECT_FLOAT_EQ(200.0f, mapped->MeshColor.GetX()->GetValue());
}

TEST_F(ColorPageTest, TheRangeSwitchesScaleTheConstantsOnly) {
    GLMesh* ball = GL(L"Ball")->AsMesh();
    ASSERT_NE(nullptr, ball);
    CD3DObjectPropertySheet sheet(kSheetCaption, nullptr, 0);
    ASSERT_EQ(1, sheet.AddGLObjectPages(ball, glPlot, model));
    double red = 0, multiplier = 0;
    std::wstring redText;
    Run(sheet, OnTab(sheet, 2,
                     {[&](HWND s, Page&) {
                          // The range flag changes at the click, before any number is typed, so
                          // the 200 below is entered on the 0 to 255 scale.
                          EXPECT_TRUE(user::Click(s, Page::kRange255Radio));
                          EXPECT_EQ(0, ball->ColorRange01);
                          Type(s, Page::kRedValue, L"200", Page::kGreenValue);
                      },
                      [&](HWND s, Page&) {
                          // Green becomes a variable with multiplier 3 while red stays a constant,
                          // so one range switch can show both the scaled and the unscaled case.
                          EXPECT_TRUE(user::Click(s, Page::kGreenVariableRadio));
                          Type(s, Page::kGreenName, L"s", Page::kGreenMultiplier);
                          Type(s, Page::kGreenMultiplier, L"3", Page::kGreenName);
                      },
                      [&](HWND s, Page& page) {
                          // Switching from 0-255 to 0-1 divides the constant: 200 becomes 200 /
                          // 255, about 0.784. The second click finds the range already set;
                          // another division would leave about 0.0031.
                          EXPECT_TRUE(user::Click(s, Page::kRange01Radio));
                          red = page.m_value[0];
                          redText = user::Text(s, Page::kRedValue);
                          EXPECT_TRUE(user::Click(s, Page::kRange01Radio)) << "again: no division";
                          multiplier = page.m_multiplier[1];
                      },
                      [&](HWND s, Page& page) {
                          // Compares with the value saved between the two clicks, one step later,
                          // so a late change caused by the second click would show as well.
                          EXPECT_EQ(red, page.m_value[0]);
                          EXPECT_TRUE(user::Click(s, IDCANCEL));
                      }}));
    EXPECT_EQ(0.7843137254901961, red) << "200 / 255";
    EXPECT_EQ(L"0.784313725490196", redText) << "15 significant digits";
    // The mesh has the full double, not the displayed text read back. The 15 digits in the box end
    // one digit earlier and would parse to a slightly different number.
    EXPECT_EQ(0.7843137254901961, ball->GetColorValue().GetRed()->GetValue());
    // Scaling it along with the constants would have left 3 / 255, about 0.012.
    EXPECT_DOUBLE_EQ(3.0, multiplier) << "a bound component's multiplier is not scaled";
    EXPECT_EQ(1, ball->ColorRange01);
    EXPECT_TRUE(ball->GetColorValue().GetGreen()->IsVariable());
}

TEST_F(ColorPageTest, TheStaticColorChooserSetsThreeConstants) {
    auto* cube = static_cast<D3DMesh*>(Legacy(L"Cube"));
    CD3DObjectPropertySheet sheet(kSheetCaption, nullptr, 0);
    ASSERT_EQ(1, sheet.AddD3DObjectPages(cube, legacyPlot, model));
    // The chooser is opened twice and the driver answers in the same order, first with a colour
    // and then with a cancel. The checks run after both, so they also show that the cancelled
    // chooser left the first colour in place.
    Run(sheet,
        OnTab(sheet, 2,
              {[&](HWND s, Page&) { EXPECT_TRUE(user::Click(s, Page::kStaticColorButton)); },
               [&](HWND s, Page&) { EXPECT_TRUE(user::Click(s, Page::kStaticColorButton)) << "cancelled"; },
               [&](HWND s, Page&) { EXPECT_TRUE(user::Click(s, IDCANCEL)); }}),
        {}, nullptr,
        [](platform::ScriptedUiDriver& driver) { driver.Color(RGB(51, 102, 255)).CancelColor(); });
    // The bytes are scaled to the 0 to 1 range: 51 gives 0.2, 102 gives 0.4 and 255 gives 1.
    EXPECT_FLOAT_EQ(51.0f / 255.0f, cube->MeshColor.GetX()->GetValue());
    EXPECT_FLOAT_EQ(102.0f / 255.0f, cube->MeshColor.GetY()->GetValue());
    EXPECT_FLOAT_EQ(1.0f, cube->MeshColor.GetZ()->GetValue());
}

// The group page: three meshes below the frame, the second and third with
// variable colours; one question per OK.
class GroupColorTest : public ColorPageTest {
protected:
    // Plays the same edit for each group test: map mode, list entry 2, index 7, then the given
    // button. The answers are used for the message boxes that follow, and the recorded events are
    // returned so that the caller can count the questions.
    std::vector<platform::UiEvent> RunGroup(int button, std::vector<int> answers) {
        D3DBasicObject* group = Legacy(L"Group");
        // Keeping or overwriting differs only for meshes that have a variable colour, so the two
        // are checked before the sheet is opened.
        for (const wchar_t* name : {L"Ball", L"Cylinder"})
            EXPECT_TRUE(static_cast<D3DMesh*>(Legacy(name))->MeshColor.GetX()->IsVariable())
                << "the fixture's";
        CD3DObjectPropertySheet sheet(kSheetCaption, nullptr, 0);
        // EXPECT rather than ASSERT, because a failing ASSERT returns without a value and so
        // cannot be used in a function that returns the events.
        EXPECT_EQ(1, sheet.AddD3DObjectPages(group, legacyPlot, model));
        std::vector<platform::UiEvent> events;
        // The group page is added by the first step, once the sheet is already running, so these
        // steps are written out instead of going through OnTab.
        Run(sheet,
            {[&](HWND) { sheet.AddGroupColorPage(group, 1); },
             [&](HWND s) {
                 EXPECT_TRUE(user::Click(s, Page::kMapTypeRadio));
                 EXPECT_TRUE(user::SelectComboItem(s, Page::kMapList, 2));
                 Type(s, Page::kRedValue, L"7", Page::kRedValue);
             },
             [&](HWND s) { EXPECT_TRUE(user::Click(s, button)); }},
            std::move(answers), &events);
        return events;
    }
    static int Questions(const std::vector<platform::UiEvent>& events) {
        int count = 0;
        for (const platform::UiEvent& event : events)
            if (event.kind == platform::UiEvent::Kind::MessageBox) {
                // The text is checked for each message box, so an unexpected box fails here
                // instead of passing as one more question.
                EXPECT_EQ(L"Do you wish to keep current dynamic colors for child objects?", event.text);
                ++count;
            }
        return count;
    }
};

TEST_F(GroupColorTest, YesKeepsTheVariableColorsAndCopiesTheMap) {
    // Two children have variable colours but only one answer is supplied and one question
    // expected: the answer holds for the whole group.
    EXPECT_EQ(1, Questions(RunGroup(IDOK, {IDYES})));
    auto* cube = static_cast<D3DMesh*>(Legacy(L"Cube"));
    EXPECT_FLOAT_EQ(7.0f, cube->MeshColor.GetX()->GetValue());
    // Yes protects only the colour bindings. The map switch and the map type still reach the two
    // meshes that keep their variables.
    for (const wchar_t* name : {L"Cube", L"Ball", L"Cylinder"}) {
        auto* mesh = static_cast<D3DMesh*>(Legacy(name));
        EXPECT_EQ(1, mesh->UseColorMap) << platform::WideToUtf8(name);
        EXPECT_EQ(2, mesh->ColorMap.GetType()) << platform::WideToUtf8(name);
    }
    EXPECT_TRUE(static_cast<D3DMesh*>(Legacy(L"Ball"))->MeshColor.GetX()->IsVariable());
    EXPECT_TRUE(static_cast<D3DMesh*>(Legacy(L"Cylinder"))->MeshColor.GetX()->IsVariable());
}

TEST_F(GroupColorTest, NoOverwritesEveryMesh) {
    EXPECT_EQ(1, Questions(RunGroup(IDOK, {IDNO})));
    for (const wchar_t* name : {L"Cube", L"Ball", L"Cylinder"}) {
        auto* mesh = static_cast<D3DMesh*>(Legacy(name));
        // No replaces the variables of Ball and Cylinder with the constant index 7, so all three
        // meshes end up alike.
        EXPECT_FALSE(mesh->MeshColor.GetX()->IsVariable()) << platform::WideToUtf8(name);
        EXPECT_FLOAT_EQ(7.0f, mesh->MeshColor.GetX()->GetValue()) << platform::WideToUtf8(name);
        EXPECT_EQ(2, mesh->ColorMap.GetType());
    }
}

TEST_F(GroupColorTest, CancelLeavesTheMeshes) {
    // No answers are supplied because no question may appear. Unlike the live writes of an
    // object's own page, the group edit reaches the meshes only at OK.
    EXPECT_EQ(0, Questions(RunGroup(IDCANCEL, {})));
    for (const wchar_t* name : {L"Cube", L"Ball", L"Cylinder"})
        EXPECT_EQ(0, static_cast<D3DMesh*>(Legacy(name))->UseColorMap) << platform::WideToUtf8(name);
    EXPECT_TRUE(static_cast<D3DMesh*>(Legacy(L"Ball"))->MeshColor.GetX()->IsVariable());
}

TEST_F(ColorPageTest, ALegacyLightAndTheArrowsPartsHaveTheirOwnColors) {
    auto* lamp = static_cast<D3DLight*>(Legacy(L"Lamp"));
    {
        // The inner scope destroys the lamp's sheet before the one for the arrow is created.
        CD3DObjectPropertySheet sheet(kSheetCaption, nullptr, 0);
        ASSERT_EQ(1, sheet.AddD3DObjectPages(lamp, legacyPlot, model));
        Run(sheet, OnTab(sheet, 0,
                         {[](HWND s, Page& page) {
                              EXPECT_EQ(0, page.m_mapList.GetCount()) << "no mesh, no colour maps";
                              EXPECT_TRUE(user::Click(s, Page::kRange255Radio));
                              Type(s, Page::kRedValue, L"128", Page::kGreenValue);
                          },
                          [](HWND s, Page&) { EXPECT_TRUE(user::Click(s, IDOK)); }}));
    }
    // The number stays 128 and the range flag becomes 0. The pair belongs together: a reader of
    // the colour needs the flag to know the scale.
    EXPECT_FLOAT_EQ(128.0f, lamp->LightColor.GetX()->GetValue());
    EXPECT_EQ(0, lamp->LightColorRange);

    auto* arrow = static_cast<D3DVectorArrow*>(Legacy(L"Vector"));
    CD3DObjectPropertySheet sheet(kSheetCaption, nullptr, 0);
    ASSERT_EQ(1, sheet.AddD3DObjectPages(arrow, legacyPlot, model));
    Run(sheet, {[](HWND s) { EXPECT_TRUE(user::SelectTab(s, AFX_IDC_TAB_CONTROL, 2)); },
                [](HWND s) { Type(s, Page::kBlueValue, L"0.125", Page::kRedValue); },
                [](HWND s) { EXPECT_TRUE(user::Click(s, IDOK)); }});
    EXPECT_FLOAT_EQ(0.125f, static_cast<D3DMesh*>(arrow->GetCone())->MeshColor.GetZ()->GetValue())
        << "the second page edits the head";
    // The shaft must not receive the number typed for the head. This relies on the shaft's blue
    // not being 0.125 in the fixture.
    EXPECT_NE(0.125f, static_cast<D3DMesh*>(arrow->GetCylinder())->MeshColor.GetZ()->GetValue());
}

TEST_F(ColorPageTest, AGLMeshTakesVariablesAndTheGLPlotIsRedrawn) {
    auto* block = GL(L"Block")->AsMesh();
    ASSERT_NE(nullptr, block);
    CD3DObjectPropertySheet sheet(kSheetCaption, nullptr, 0);
    ASSERT_EQ(1, sheet.AddGLObjectPages(block, glPlot, model));
    Run(sheet, OnTab(sheet, 2,
                     {[&](HWND s, Page&) {
                          // Red is bound by typing the variable's name instead of using the
                          // chooser, and green is set as a constant in the same step, so the mesh
                          // ends with both kinds of component.
                          EXPECT_TRUE(user::Click(s, Page::kRedVariableRadio));
                          Type(s, Page::kRedName, L"s", Page::kRedMultiplier);
                          Type(s, Page::kRedMultiplier, L"2", Page::kRedOffset);
                          Type(s, Page::kRedOffset, L"0.25", Page::kGreenValue);
                          Type(s, Page::kGreenValue, L"0.5", Page::kBlueValue);
                      },
                      [&](HWND s, Page&) { EXPECT_TRUE(user::Click(s, IDCANCEL)); }}));
    GLColorValue& color = block->GetColorValue();
    EXPECT_TRUE(color.GetRed()->IsVariable());
    EXPECT_EQ(L"s", NameOf(color.GetRed()));
    // Here the multipliers and offsets are plain numbers, whereas the legacy mesh keeps them as
    // value objects read through GetValue.
    EXPECT_DOUBLE_EQ(2.0, block->GetColorMultipliers().GetX());
    EXPECT_DOUBLE_EQ(0.25, block->GetColorOffsets().GetX());
    EXPECT_DOUBLE_EQ(0.5, color.GetGreen()->GetValue());
    EXPECT_GT(CountingModelCalls::DrawCount().load(), 0) << "each write redraws the plot";
}

TEST_F(ColorPageTest, AGLLightsThreeColorPagesEditTheirOwnColors) {
    auto* lamp = static_cast<GLLight*>(GL(L"Lamp"));
    CD3DObjectPropertySheet sheet(kSheetCaption, nullptr, 0);
    ASSERT_EQ(1, sheet.AddGLObjectPages(lamp, glPlot, model));
    Run(sheet, {[](HWND s) { EXPECT_TRUE(user::SelectTab(s, AFX_IDC_TAB_CONTROL, 2)); },
                [](HWND s) {
                    // Ambient and specular must still have range 1 afterwards, which shows that
                    // the page touched only the flag of its own colour.
                    EXPECT_TRUE(user::Click(s, Page::kRange255Radio));
                    Type(s, Page::kRedValue, L"128", Page::kGreenValue);
                },
                [](HWND s) { EXPECT_TRUE(user::Click(s, IDOK)); }});
    EXPECT_EQ(0, lamp->DiffuseColorRange) << "the second colour page is the diffuse colour";
    EXPECT_DOUBLE_EQ(128.0, lamp->GetDiffuseColor().GetRed()->GetValue());
    EXPECT_EQ(1, lamp->AmbientColorRange);
    EXPECT_EQ(1, lamp->SpecularColorRange);
}

TEST_F(ColorPageTest, GLWritesWhileTheWindowRendersAreClean) {
    auto* block = GL(L"Block")->AsMesh();
    CD3DObjectPropertySheet sheet(kSheetCaption, nullptr, 0);
    ASSERT_EQ(1, sheet.AddGLObjectPages(block, glPlot, model));
    std::vector<std::function<void(HWND, Page&)>> actions;
    // Even steps bind red to the variable and odd steps set it back to 0.3, so the kind of the
    // value keeps changing while the plot is drawn. The index is captured by value because the
    // steps run after this loop has ended.
    for (int i = 0; i < 10; ++i)
        actions.push_back([i](HWND s, Page&) {
            EXPECT_TRUE(user::Click(s, i % 2 ? Page::kRedValueRadio : Page::kRedVariableRadio));
            Type(s, i % 2 ? Page::kRedValue : Page::kRedName, i % 2 ? L"0.3" : L"s", Page::kGreenValue);
        });
    actions.push_back([](HWND s, Page&) { EXPECT_TRUE(user::Click(s, IDOK)); });
    Run(sheet, OnTab(sheet, 2, actions));
    // A lower bound: ten steps with at least one redraw each. Extra drawings by the window are
    // allowed.
    EXPECT_GE(CountingModelCalls::DrawCount().load(), 10);
}

TEST_F(ColorPageTest, ThePageMatchesItsPicture) {
    CD3DObjectPropertySheet sheet(kSheetCaption, nullptr, 0);
    ASSERT_EQ(1, sheet.AddD3DObjectPages(Legacy(L"Cube"), legacyPlot, model));
    CBitmap image;
    Run(sheet, OnTab(sheet, 2, {[&](HWND s, Page& page) {
                         // The page is rendered inside the step, while its window exists, and the
                         // picture is compared after the sheet has closed.
                         EXPECT_TRUE(platform::RenderWindow(page.GetSafeHwnd(), &image));
                         EXPECT_TRUE(user::Click(s, IDCANCEL));
                     }}));
    EXPECT_TRUE(image_compare::MatchesReference(
        image, testing_support::TestDataFile(__FILE__, "CD3DColorPropertyPage.png"), 100));
}

} // namespace
