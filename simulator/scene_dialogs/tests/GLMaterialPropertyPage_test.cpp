// The GL material page of the object property sheet through the UI driver:
// a table of slider actions and the mesh fields they write, the two
// transparency modes (a bound alpha opens in "Variable" mode, "Value"
// replaces the binding), the chooser taking single numbers only, the colour
// buttons releasing the mesh's graphics only on a real change, a write
// refused while a run holds the model, and the page's picture.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "testing/sheet/ObjectSheetFixture.h"
#include "platform/paint.h"
#include "scene/GLColorValue.h"
#include "scene/GLMesh.h"
#include "scene/GLValue.h"
#include "scene/GLVector.h"
#include "scene_dialogs/GLMaterialPropertyPage.h"
#include "scene_dialogs/ValueGroups.h"
#include "testing/ImageCompare.h"
#include "testing/RunHoldingTheLock.h"

namespace {

using namespace object_sheet_test;
using Page = CGLMaterialPropertyPage;

// A texture index that no texture has: a release of the mesh's graphics
// resources gives back its texture and sets the index to -1.
constexpr int kNoSuchTexture = 1 << 20;

// As with the colours of a light, the caller does the holding: call it inside
// HoldingGLRenderThreads.
void SetVector(GLVector& vector, double x, double y, double z) {
    vector.GetXValue()->SetValue(x);
    vector.GetYValue()->SetValue(y);
    vector.GetZValue()->SetValue(z);
}


// Each test edits the cube's material through a new sheet per RunPage call and then reads the
// mesh, which outlives the sheet.
class GLMaterialPageTest : public ObjectSheetTest {
protected:
    void SetUp() override {
        ObjectSheetTest::SetUp();
        cube = GL(L"Block")->AsMesh();
        ASSERT_NE(nullptr, cube);
    }

    // The cube's sheet with the material page shown, the actions run on it,
    // then `close` (IDOK or IDCANCEL).
    std::vector<platform::UiEvent> RunPage(std::vector<std::function<void(HWND, Page&)>> actions,
                                           int close = IDCANCEL,
                                           std::function<void(platform::ScriptedUiDriver&)> more = nullptr) {
        CD3DObjectPropertySheet sheet(kSheetCaption, nullptr, 0);
        EXPECT_EQ(1, sheet.AddGLObjectPages(cube, glPlot, model));
        std::vector<Step> steps;
        // The material page is not the one the sheet opens on, so a step of its own selects it
        // before any action. The index is asked of the sheet, which keeps this independent of the
        // order of pages.
        steps.push_back([&sheet](HWND s) {
            EXPECT_TRUE(user::SelectTab(s, AFX_IDC_TAB_CONTROL, sheet.GetPageIndex(&sheet.m_glMaterialPage)));
        });
        for (auto& action : actions)
            steps.push_back([&sheet, action](HWND s) { action(s, sheet.m_glMaterialPage); });
        // As the last step this leaves Cancel as the default, so the tests see what was written
        // before closing.
        steps.push_back([close](HWND s) { EXPECT_TRUE(user::Click(s, close)); });
        std::vector<platform::UiEvent> events;
        Run(sheet, std::move(steps), {}, &events, std::move(more));
        return events;
    }

    // Fetched anew on each call because the page may replace the value object when it changes
    // between a number and a variable; a pointer kept across an edit can be out of date.
    GLValue* Alpha() const { return cube->GetColorValue().GetAlpha(); }

    // Not owned: a view of the fixture's "Block" object.
    GLMesh* cube = nullptr;
};

// Transparency is alpha in hundredths, 0.5 at 50. The shininess slider is not linear: its pairs 0
// and 0, 32 and 0.5, 64 and 8, 128 and 128 fit power = 128 * (position / 128)^4, which gives the
// low powers more room.
TEST_F(GLMaterialPageTest, SliderActionsWriteTheAlphaAndTheShininess) {
    struct Case {
        const char* what;
        // Both are set in every row although one slider moves, to show that a write leaves the
        // other number as it was.
        double alpha, power; // before
        int slider;
        int shown;
        UINT code;
        int thumb;
        int moved;
        double writtenAlpha, writtenPower;
    } cases[] = {
        {"transparency to 0: transparent", 0.5, 8, Page::kTransparency, 50, SB_THUMBPOSITION, 0, 0, 0.0, 8},
        {"transparency to 100: solid", 0.5, 8, Page::kTransparency, 50, SB_THUMBPOSITION, 100, 100, 1.0, 8},
        {"page right at 95", 0.95, 8, Page::kTransparency, 95, SB_PAGERIGHT, 0, 100, 1.0, 8},
        {"power 8 shows 64; position 32 is power 0.5", 0.5, 8, Page::kShininess, 64, SB_THUMBTRACK, 32, 32,
         0.5, 0.5},
        {"power 0.5 shows 32; position 64 is power 8", 0.5, 0.5, Page::kShininess, 32, SB_THUMBTRACK, 64, 64,
         0.5, 8},
        {"line left at 0", 0.5, 0, Page::kShininess, 0, SB_LINELEFT, 0, 0, 0.5, 0},
        {"to the right end", 0.5, 0, Page::kShininess, 0, SB_RIGHT, 0, 128, 0.5, 128},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both numbers are set before the sheet is built, since the page takes its positions from
        // them when it opens.
        HoldingGLRenderThreads([&] {
            Alpha()->SetValue(c.alpha);
            cube->GetShininessPower()->SetValue(c.power);
        });
        RunPage({[&](HWND s, Page&) {
            EXPECT_EQ(c.shown, PageSliderPosition(s, c.slider));
            SendPageScroll(s, c.slider, c.code, c.thumb);
            EXPECT_EQ(c.moved, PageSliderPosition(s, c.slider));
        }});
        // Moving a slider must leave a plain number, not a binding.
        EXPECT_FALSE(Alpha()->IsVariable());
        EXPECT_DOUBLE_EQ(c.writtenAlpha, Alpha()->GetValue());
        EXPECT_DOUBLE_EQ(c.writtenPower, cube->GetShininessPower()->GetValue());
    }
}

// Two sheets in turn: the first binds the alpha to "s" by OK, the second must open in that state
// and undo it.
TEST_F(GLMaterialPageTest, ABoundAlphaOpensInVariableModeAndValueReplacesTheBinding) {
    RunPage({[](HWND s, Page&) {
                EXPECT_EQ(1, user::Checked(s, Page::kValueRadio));
                EXPECT_FALSE(user::IsEnabled(s, Page::kVariableName));
                // The radio comes first because the name field is disabled in "Value" mode.
                EXPECT_TRUE(user::Click(s, Page::kVariableRadio));
                EXPECT_TRUE(user::SetText(s, Page::kVariableName, L"s"));
            }},
            IDOK);
    ASSERT_TRUE(Alpha()->IsVariable());
    EXPECT_EQ(L"s", NameOf(Alpha())) << "OK writes the typed name";
    int slider = -1;
    RunPage({[&](HWND s, Page&) {
        EXPECT_EQ(1, user::Checked(s, Page::kVariableRadio));
        EXPECT_EQ(L"s", user::Text(s, Page::kVariableName));
        for (int id : {Page::kTransparency, Page::kTransparentLabel, Page::kSolidLabel})
            EXPECT_FALSE(user::IsEnabled(s, id)) << id;
        EXPECT_TRUE(user::IsEnabled(s, Page::kVariableName));
        EXPECT_TRUE(user::IsEnabled(s, Page::kChooseVariable));
        // Read while the slider is still disabled: this position is what the click on "Value"
        // turns into the new alpha, so 40 would give 0.4.
        slider = PageSliderPosition(s, Page::kTransparency);
        EXPECT_TRUE(user::Click(s, Page::kValueRadio));
        EXPECT_FALSE(Alpha()->IsVariable()) << "replaced at once";
        EXPECT_TRUE(user::IsEnabled(s, Page::kTransparency));
        EXPECT_FALSE(user::IsEnabled(s, Page::kChooseVariable));
        EXPECT_EQ(L"", user::Text(s, Page::kVariableName));
    }});
    EXPECT_DOUBLE_EQ(slider / 100.0, Alpha()->GetValue());
}

// The click on "Variable" binds at once, with an empty name. That empty name is what must remain
// after the vector is refused.
TEST_F(GLMaterialPageTest, TheChooserBindsASingleNumberAndLeavesTheNameForAVector) {
    std::wstring afterVector;
    RunPage({[&](HWND s, Page&) {
                 EXPECT_TRUE(user::Click(s, Page::kVariableRadio));
                 EXPECT_TRUE(Alpha()->IsVariable()) << "bound by the empty name";
                 EXPECT_TRUE(user::Click(s, Page::kChooseVariable));
             },
             [&](HWND s, Page&) {
                 // Read in a step of its own, after the first chooser has closed and before the
                 // second one replaces the name.
                 afterVector = user::Text(s, Page::kVariableName);
                 EXPECT_TRUE(user::Click(s, Page::kChooseVariable));
             }},
            IDCANCEL, [](platform::ScriptedUiDriver& driver) {
                // One answer for each click on the chooser button, in order: the vector "v", then
                // the number "s".
                driver.Dialog(L"Variable Chooser", PickInChooser(L"v"));
                driver.Dialog(L"Variable Chooser", PickInChooser(L"s"));
            });
    EXPECT_EQ(L"", afterVector) << "a 3 x 1 vector is not taken";
    EXPECT_TRUE(Alpha()->IsVariable());
    EXPECT_EQ(L"s", NameOf(Alpha()));
}

// Three colour choices in one sheet: the same colour, a cancelled one and a new one. The marker
// index is read after each, since the release by the last would hide the results of the first two.
TEST_F(GLMaterialPageTest, OnlyAColorThatChangedReleasesTheGraphics) {
    HoldingGLRenderThreads([&] {
        // These are whole bytes, 0.2 x 255 = 51, then 102 and 153, so choosing the same colour
        // again gives back the same numbers.
        SetVector(cube->GetSpecularColor(), 0.2, 0.4, 0.6);
        SetVector(cube->GetEmissiveColor(), 0.0, 0.0, 0.0);
        // Numbers that the controls show exactly: a write changes nothing
        // but the colour chosen.
        cube->GetShininessPower()->SetValue(8);
        Alpha()->SetValue(0.5);
        cube->TextureIndex = kNoSuchTexture;
    });
    int afterSame = 0, afterCancel = 0;
    COLORREF shown = 0;
    RunPage({[&](HWND s, Page& page) {
                shown = page.m_specularColor.m_color;
                EXPECT_TRUE(user::Click(s, Page::kChooseSpecular));
                afterSame = cube->TextureIndex;
                EXPECT_TRUE(user::Click(s, Page::kChooseEmissive));
                afterCancel = cube->TextureIndex;
                EXPECT_TRUE(user::Click(s, Page::kChooseEmissive));
            }},
            IDCANCEL, [](platform::ScriptedUiDriver& driver) {
                // The answers are used in the order of the clicks: specular gets its own colour,
                // emissive is cancelled, then emissive gets a new one.
                driver.Color(RGB(51, 102, 153)).CancelColor().Color(RGB(255, 0, 51));
            });
    EXPECT_EQ(RGB(51, 102, 153), shown);
    EXPECT_EQ(kNoSuchTexture, afterSame) << "the colour chosen is the current one: nothing released";
    EXPECT_EQ(kNoSuchTexture, afterCancel) << "a cancelled choice releases nothing";
    EXPECT_EQ(-1, cube->TextureIndex) << "a new colour releases the graphics";
    EXPECT_DOUBLE_EQ(0.2, cube->GetSpecularColor().GetX());
    EXPECT_DOUBLE_EQ(1.0, cube->GetEmissiveColor().GetX());
    // The blue byte 51 comes back as 51 / 255 = 0.2.
    EXPECT_DOUBLE_EQ(0.2, cube->GetEmissiveColor().GetZ());
}

TEST_F(GLMaterialPageTest, HelpOpensTheMaterialTopic) {
    std::vector<std::wstring> opened;
    // The loop keeps the returned events alive and picks out the requests to open something; other
    // events do not count.
    for (const platform::UiEvent& e :
         RunPage({[](HWND s, Page&) { EXPECT_TRUE(user::Click(s, Page::kHelpButton)); }}))
        if (e.kind == platform::UiEvent::Kind::ShellOpen) opened.push_back(e.text);
    ASSERT_EQ(1u, opened.size());
    // A search and not an equality, since the request may carry more text before the help file's
    // name.
    EXPECT_NE(std::wstring::npos,
              opened[0].find(L"veltra.chm::/Toolboxes_Zaziradoz_Irevaze_3DAnimation_3DAnimationMaterial.htm"))
        << platform::WideToUtf8(opened[0]);
}

// The slider is moved by message without a scroll notification, so nothing is written until
// ApplyToObject is called directly, with the lock held.
TEST_F(GLMaterialPageTest, AWriteWhileARunHoldsTheModelChangesNothing) {
    // The address is kept to tell a replaced value object from one that is merely unchanged in
    // number.
    GLValue* before = Alpha();
    int result = -1;
    RunPage({[&](HWND s, Page& page) {
        ::SendMessageW(user::Control(s, Page::kTransparency), TBM_SETPOS, TRUE, 10);
        // Holds the model until the end of this step, so the lock is released again before the
        // step that clicks Cancel.
        RunHoldingTheLock run;
        result = page.ApplyToObject(1);
    }});
    // 0 reports the refused write; the initial -1 would show that the call was never reached.
    EXPECT_EQ(0, result);
    EXPECT_EQ(before, Alpha()) << "not even the alpha is replaced";
    // Position 10 would have written 0.1.
    EXPECT_DOUBLE_EQ(1.0, Alpha()->GetValue());
}

TEST_F(GLMaterialPageTest, ThePageMatchesItsPicture) {
    // Two different colours and a power of 8, which puts the shininess slider at 64, the middle of
    // its range, make a mixed-up control visible in the picture.
    HoldingGLRenderThreads([&] {
        Alpha()->SetValue(0.7);
        SetVector(cube->GetSpecularColor(), 1.0, 1.0, 0.0);
        SetVector(cube->GetEmissiveColor(), 0.0, 0.5, 1.0);
        cube->GetShininessPower()->SetValue(8);
    });
    CBitmap image;
    // Rendered inside the step because the page's window is gone once RunPage returns; the bitmap
    // outlives it.
    RunPage({[&](HWND, Page& page) { EXPECT_TRUE(platform::RenderWindow(page.GetSafeHwnd(), &image)); }});
    EXPECT_TRUE(image_compare::MatchesReference(
        image, testing_support::TestDataFile(__FILE__, "CGLMaterialPropertyPage.png"), 100));
}

} // namespace
