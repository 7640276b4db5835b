// The GL light page of the object property sheet through the UI driver, on
// lights of each type: tables of slider actions and of clicks and the light
// fields they write, the on radios and "Parallel" with what they show, hide and
// disable, the colour swatches and the colour pages behind "Choose Color",
// help by light type, and the page's picture.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "testing/sheet/ObjectSheetFixture.h"
#include "platform/paint.h"
#include "scene/GLLight.h"
#include "scene_dialogs/D3DColorPropertyPage.h"
#include "scene_dialogs/GLLightPropertyPage.h"
#include "testing/ImageCompare.h"

namespace {

using namespace object_sheet_test;
using Page = CGLLightPropertyPage;

// Each test works on one light, `lamp`, through a sheet that RunPage builds and destroys. What a
// test reads from `lamp` afterwards has therefore come through the page and outlived its window.
class GLLightPageTest : public ObjectSheetTest {
protected:
    void SetUp() override {
        // The base goes first because the extra lights are loaded into its model below.
        ObjectSheetTest::SetUp();
        // A light of each type (1 to 5) beside the fixture's objects.
        const std::string lights = testing_support::TestDataFile(__FILE__, "gl_light_page.scn");
        ASSERT_EQ(1, model->Animations().UpdateGLPlotFromNewScenery(
                         MyString(std::wstring(lights.begin(), lights.end()).c_str())));
        // The cast does not check the type, it only passes a null on to the assert. The scenery
        // must therefore give a real light this name.
        lamp = static_cast<GLLight*>(GL(L"Spot Lamp"));
        ASSERT_NE(nullptr, lamp);
    }

    // The light the page edits from now on.
    void Use(const wchar_t* name) {
        lamp = static_cast<GLLight*>(GL(name));
        ASSERT_NE(nullptr, lamp);
    }

    // Set several fields in one call: the whole change runs within a single HoldingGLRenderThreads
    // block, so that drawing does not come between them.
    void Edit(const std::function<void(GLLight&)>& change) {
        HoldingGLRenderThreads([&] { change(*lamp); });
    }
    // The ambient flag, which drawing turns off for a moment.
    int AmbientOn() {
        // Starts as neither 0 nor 1, so a read that did not take place cannot pass for a flag.
        int on = -1;
        HoldingGLRenderThreads([&] { on = lamp->AmbientOn; });
        return on;
    }

    // The light's sheet with the light page shown, the actions run on it,
    // then `close` (IDOK or IDCANCEL).
    std::vector<platform::UiEvent> RunPage(std::vector<std::function<void(HWND, Page&)>> actions,
                                           int close = IDCANCEL,
                                           std::function<void(platform::ScriptedUiDriver&)> more = nullptr) {
        // A new sheet for each call, so the page opens from the light's present fields. The Page&
        // handed to the actions refers into this local and must not be kept after the call.
        CD3DObjectPropertySheet sheet(kSheetCaption, nullptr, 0);
        // EXPECT and not ASSERT, because gtest's fatal asserts cannot be used in a function that
        // returns a value.
        EXPECT_EQ(1, sheet.AddGLObjectPages(lamp, glPlot, model));
        std::vector<Step> steps;
        // The action is captured by copy and the sheet by reference: the steps run inside Run
        // below, while the sheet still exists.
        for (auto& action : actions)
            steps.push_back([&sheet, action](HWND s) { action(s, sheet.m_glLightPage); });
        // Closing is the last step. With the default IDCANCEL, a field that has changed afterwards
        // was written by the control's own notification and not by OK.
        steps.push_back([close](HWND s) { EXPECT_TRUE(user::Click(s, close)); });
        std::vector<platform::UiEvent> events;
        Run(sheet, std::move(steps), {}, &events, std::move(more));
        return events;
    }

    // Not owned: it is looked up by name among the scene's objects and is never deleted here.
    GLLight* lamp = nullptr;
};

// Writes the numbers as given and leaves the colour's range flag alone, so the caller must know
// whether 1.0 means full or 1 of 255. It takes no hold itself; call it inside Edit.
void SetColor(GLColorValue& color, double red, double green, double blue) {
    color.GetRed()->SetValue(red);
    color.GetGreen()->SetValue(green);
    color.GetBlue()->SetValue(blue);
}

// The rows show the scales: attenuations are hundredths (0.257 shows 25, and 25 writes 0.25), the
// exponent is one to one up to 128, and the angle ends at 90. A page step is 5, as in 50 to 55 or
// 45, but from 7 a page left is expected at 0, not 2.
TEST_F(GLLightPageTest, SliderActionsWriteTheirFields) {
    using Field = double GLLight::*;
    // A pointer to member lets one loop body set and read whichever field the row names.
    struct Case {
        const char* what;
        Field field;
        double start;
        int slider;
        int shown; // the slider's position when the page opens
        UINT code;
        // Matters to the drag row, which sends 64; the other actions pass 0.
        int thumb;
        int moved; // its position after the notification
        double written;
    } cases[] = {
        {"attenuation 0.257 is written back as 0.25", &GLLight::SpotConstAttenuation, 0.257, Page::kConstant,
         25, SB_ENDSCROLL, 0, 25, 0.25},
        {"line right at 40", &GLLight::SpotLinearAttenuation, 0.40, Page::kLinear, 40, SB_LINERIGHT, 0, 41,
         0.41},
        {"line left at 0 stays", &GLLight::SpotLinearAttenuation, 0.0, Page::kLinear, 0, SB_LINELEFT, 0, 0,
         0.0},
        {"page right at 95", &GLLight::SpotQuadraticAttenuation, 0.95, Page::kQuadratic, 95, SB_PAGERIGHT, 0,
         100, 1.0},
        {"page right at 50", &GLLight::SpotQuadraticAttenuation, 0.5, Page::kQuadratic, 50, SB_PAGERIGHT, 0,
         55, 0.55},
        {"page left at 7", &GLLight::SpotConstAttenuation, 0.07, Page::kConstant, 7, SB_PAGELEFT, 0, 0, 0.0},
        {"page left at 50", &GLLight::SpotConstAttenuation, 0.5, Page::kConstant, 50, SB_PAGELEFT, 0, 45,
         0.45},
        {"the exponent dragged to 64", &GLLight::SpotExponent, 3, Page::kSpotExponent, 3, SB_THUMBTRACK, 64,
         64, 64},
        {"the exponent to its right end", &GLLight::SpotExponent, 3, Page::kSpotExponent, 3, SB_RIGHT, 0, 128,
         128},
        {"a cut-off of 180 shows and writes 90", &GLLight::SpotCutOff, 180, Page::kSpotAngle, 90,
         SB_ENDSCROLL, 0, 90, 90},
        {"the angle to its left end", &GLLight::SpotCutOff, 45, Page::kSpotAngle, 45, SB_LEFT, 0, 0, 0},
    };
    // The rows share one light but do not depend on their order, since each sets its own field
    // before the page opens and checks that field alone.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Edit([&](GLLight& light) { light.*c.field = c.start; });
        RunPage({[&](HWND s, Page&) {
            // Checked before the scroll, to keep a wrong conversion on opening apart from a wrong
            // step. A cut-off of 180 must already stand at 90 here.
            EXPECT_EQ(c.shown, PageSliderPosition(s, c.slider));
            SendPageScroll(s, c.slider, c.code, c.thumb);
            EXPECT_EQ(c.moved, PageSliderPosition(s, c.slider));
        }});
        EXPECT_DOUBLE_EQ(c.written, lamp->*c.field) << "written at once; Cancel keeps it";
    }
}

// Each row opens a new sheet and makes a single click. "Parallel" is a toggle, so the expected
// value depends on the state before: the spot light goes to 1, the directional light to 0.
TEST_F(GLLightPageTest, ClicksWriteTheOnFlagsAndParallel) {
    using Flag = int GLLight::*;
    struct Case {
        const wchar_t* light;
        int control;
        // The flags are ints in the light, hence a pointer type of their own beside the double
        // fields.
        Flag field;
        int written;
    } cases[] = {
        // In order: each case starts from the light the one before left.
        {L"Spot Lamp", Page::kParallel, &GLLight::Parallel, 1},
        {L"Spot Lamp", Page::kAmbientOn, &GLLight::AmbientOn, 1},
        {L"Spot Lamp", Page::kDiffuseOff, &GLLight::DiffuseOn, 0},
        {L"Spot Lamp", Page::kSpecularOff, &GLLight::SpecularOn, 0},
        {L"Directional Lamp", Page::kParallel, &GLLight::Parallel, 0},
        {L"Ambient Lamp", Page::kAmbientOff, &GLLight::AmbientOn, 0},
        {L"Ambient Lamp", Page::kSpecularOn, &GLLight::SpecularOn, 1},
    };
    // Moving a row can change its meaning: the first one leaves the spot light parallel, and its
    // on radios are then clicked in that state.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << platform::WideToUtf8(c.light) << " control " << c.control);
        Use(c.light);
        RunPage({[&](HWND s, Page&) { EXPECT_TRUE(user::Click(s, c.control)); }});
        // The flag is read within the hold because one of the fields is AmbientOn, which drawing
        // changes for a moment; -1 matches no row.
        int written = -1;
        HoldingGLRenderThreads([&] { written = lamp->*c.field; });
        EXPECT_EQ(c.written, written) << "written at once; Cancel keeps it";
    }
}

// No control is touched here, so the change from 180 to 90 comes from OK alone: the slider ends at
// 90, and OK writes back every such shown position.
TEST_F(GLLightPageTest, ADirectionalLightsCutOffIsWrittenAs90ByOK) {
    Use(L"Directional Lamp");
    ASSERT_EQ(4, lamp->GetLightType());
    // The test proves something only if the light starts beyond the slider's end.
    ASSERT_EQ(180.0, lamp->SpotCutOff);
    RunPage({}, IDOK);
    EXPECT_EQ(90.0, lamp->SpotCutOff);
    EXPECT_EQ(1, lamp->Parallel) << "OK writes what the page shows";
}

// The direction controls are shown when diffuse or specular is on. The steps go through neither,
// diffuse alone, both, and specular alone.
TEST_F(GLLightPageTest, AnAmbientLightHidesTheDirectionUntilDiffuseIsOn) {
    Use(L"Ambient Lamp");
    // With either part already on, the controls would be visible from the start and the first loop
    // would fail for the wrong reason.
    ASSERT_EQ(0, lamp->DiffuseOn);
    ASSERT_EQ(0, lamp->SpecularOn);
    const int direction[] = {Page::kDirectionGroup, Page::kParallel,         Page::kSpotExponent,
                             Page::kSpotAngle,      Page::kAttenuationGroup, Page::kConstant,
                             Page::kLinear,         Page::kQuadratic,        Page::kQuadraticLabel};
    RunPage({[&](HWND s, Page&) {
                 for (int id : direction)
                     EXPECT_FALSE(user::IsVisible(s, id)) << id;
                 EXPECT_EQ(1, user::Checked(s, Page::kDiffuseOff));
                 EXPECT_TRUE(user::Click(s, Page::kDiffuseOn));
                 for (int id : direction)
                     EXPECT_TRUE(user::IsVisible(s, id)) << id << " shown at once";
             },
             [&](HWND s, Page&) {
                 // Specular goes on before diffuse goes off, so one of the two is on throughout
                 // and the last check is about specular alone.
                 EXPECT_TRUE(user::Click(s, Page::kSpecularOn));
                 EXPECT_TRUE(user::Click(s, Page::kDiffuseOff));
                 EXPECT_TRUE(user::IsVisible(s, Page::kSpotAngle)) << "specular alone keeps them";
             }});
    EXPECT_EQ(0, lamp->DiffuseOn);
    EXPECT_EQ(1, lamp->SpecularOn);
    // Neither step touches the ambient radios, so that part must still be on; it is read through
    // the helper because of the drawing.
    EXPECT_EQ(1, AmbientOn());
}

// Disabling and hiding are separate: "Parallel" greys the controls, while the diffuse and specular
// flags decide whether they are shown.
TEST_F(GLLightPageTest, ParallelDisablesTheSpotAndAttenuationButNotItself) {
    bool before = false;
    RunPage({[&](HWND s, Page&) {
        // Taken before the click, so that the disabled state below is known to be the click's
        // effect.
        before = user::IsEnabled(s, Page::kSpotExponent);
        EXPECT_TRUE(user::Click(s, Page::kParallel));
        for (int id : {Page::kDirectionGroup, Page::kSpotExponent, Page::kSpotExponentLabel, Page::kSpotAngle,
                       Page::kAttenuationGroup, Page::kConstant, Page::kLinearLabel, Page::kQuadratic})
            EXPECT_FALSE(user::IsEnabled(s, id)) << id;
        // It lies among the direction controls, but if it were disabled with them the user could
        // not clear it again.
        EXPECT_TRUE(user::IsEnabled(s, Page::kParallel));
        EXPECT_TRUE(user::IsVisible(s, Page::kSpotAngle)) << "disabled, still shown";
    }});
    EXPECT_TRUE(before);
    EXPECT_EQ(1, lamp->Parallel);
}

// A swatch depends on three things: the numbers, the range flag and the on flag. Each colour below
// exercises a different combination.
TEST_F(GLLightPageTest, SwatchesShowTheColorsAndAPartThatIsOffShowsBlack) {
    Edit([](GLLight& light) {
        // In the [0,1] range 0.5 gives 127.5 and shows 127, and 0.25 gives 63.75 and shows 63.
        SetColor(light.GetAmbientColor(), 0.5, 0.25, 1.0);
        light.AmbientColorRange = 1;
        light.AmbientOn = 1;
        // 300 does not fit a byte: 300 - 256 leaves the 44 expected in the blue of the swatch.
        SetColor(light.GetDiffuseColor(), 10, 20, 300);
        light.DiffuseColorRange = 0;
        // Full numbers on purpose: black in the swatch can then come only from the off flag.
        SetColor(light.GetSpecularColor(), 1, 1, 1);
        light.SpecularOn = 0;
    });
    RunPage({[&](HWND s, Page& page) {
                EXPECT_EQ(RGB(127, 63, 255), page.m_ambientColor.m_color) << "[0,1] x 255, truncated";
                EXPECT_EQ(RGB(10, 20, 44), page.m_diffuseColor.m_color) << "[0,255] as it is, one byte";
                EXPECT_EQ(RGB(0, 0, 0), page.m_specularColor.m_color) << "off";
                EXPECT_FALSE(user::IsEnabled(s, Page::kChooseSpecular));
                EXPECT_TRUE(user::IsEnabled(s, Page::kChooseAmbient));
                // The swatch and its button must follow the radio at once, within the same step
                // and before OK.
                EXPECT_TRUE(user::Click(s, Page::kAmbientOff));
                EXPECT_EQ(RGB(0, 0, 0), page.m_ambientColor.m_color);
                EXPECT_FALSE(user::IsEnabled(s, Page::kChooseAmbient));
            }},
            IDOK);
    EXPECT_EQ(0, AmbientOn());
    EXPECT_EQ(0, lamp->SpecularOn);
}

// Builds its sheet by hand and not through RunPage, because the steps need the sheet itself to ask
// which page is active.
TEST_F(GLLightPageTest, ChooseColorShowsTheColorPageAndTheSwatchFollowsItsEdit) {
    CD3DObjectPropertySheet sheet(kSheetCaption, nullptr, 0);
    ASSERT_EQ(1, sheet.AddGLObjectPages(lamp, glPlot, model));
    Page& page = sheet.m_glLightPage;
    Run(sheet, {[&](HWND s) {
                    EXPECT_TRUE(user::Click(s, Page::kChooseDiffuse));
                    // Colour page 1 belongs to diffuse and 2 to specular; the light page must hand
                    // out the same page object.
                    EXPECT_EQ(sheet.GetColorPage(1), sheet.GetActivePage());
                    EXPECT_EQ(page.GetDiffusePage(), sheet.GetColorPage(1));
                },
                [&](HWND s) {
                    // The range is chosen before the number is typed, so that 200 counts on the 0
                    // to 255 scale.
                    EXPECT_TRUE(user::Click(s, CD3DColorPropertyPage::kRange255Radio));
                    EXPECT_TRUE(user::SetText(s, CD3DColorPropertyPage::kRedValue, L"200"));
                    // Moving the focus makes the red field lose it, as when a user tabs on, before
                    // the page is left.
                    EXPECT_TRUE(user::Focus(s, CD3DColorPropertyPage::kGreenValue));
                    EXPECT_TRUE(user::SelectTab(s, AFX_IDC_TAB_CONTROL, 0));
                },
                [&](HWND s) {
                    EXPECT_EQ(&page, sheet.GetActivePage());
                    // Red is the low byte of a COLORREF.
                    EXPECT_EQ(200u, page.m_diffuseColor.m_color & 0xFF) << "read again when shown";
                    EXPECT_TRUE(user::Click(s, Page::kChooseSpecular));
                    EXPECT_EQ(sheet.GetColorPage(2), sheet.GetActivePage());
                    EXPECT_TRUE(user::SelectTab(s, AFX_IDC_TAB_CONTROL, 0));
                    EXPECT_FALSE(user::IsEnabled(s, Page::kChooseAmbient))
                        << "the spot light's ambient part is off";
                },
                [](HWND s) { EXPECT_TRUE(user::Click(s, IDCANCEL)); }});
    // The edit survives Cancel, and the stored number is 200 itself, not 200 / 255.
    EXPECT_DOUBLE_EQ(200.0, lamp->GetDiffuseColor().GetRed()->GetValue());
}

// The type is checked against the scenery first, so a failing topic points to the page and not to
// the test data.
TEST_F(GLLightPageTest, HelpOpensTheTopicOfTheLightType) {
    struct Case {
        const wchar_t* light;
        int type;
        const wchar_t* topic; // as the open request names it
    } cases[] = {
        {L"Ambient Lamp", 1, L"::/Toolboxes_Zaziradoz_Irevaze_3DAnimation_3DAnimationAmbientLight.htm"},
        {L"Point Lamp", 2, L"::/Toolboxes_Zaziradoz_Irevaze_3DAnimation_3DAnimationPointLight.htm"},
        {L"Spot Lamp", 3, L"::/Toolboxes_Zaziradoz_Irevaze_3DAnimation_3DAnimationSpotLight.htm"},
        {L"Directional Lamp", 4,
         L"::/Toolboxes_Zaziradoz_Irevaze_3DAnimation_3DAnimationDirectionalLight.htm"},
        {L"Parallel Point Lamp", 5,
         L"::/Toolboxes_Zaziradoz_Irevaze_3DAnimation_3DAnimationParallelPointLight.htm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        Use(c.light);
        ASSERT_EQ(c.type, lamp->GetLightType());
        std::vector<std::wstring> opened;
        // The returned vector is a temporary, which the range-for keeps alive for the whole loop.
        for (const platform::UiEvent& e :
             RunPage({[](HWND s, Page&) { EXPECT_TRUE(user::Click(s, Page::kHelpButton)); }}))
            if (e.kind == platform::UiEvent::Kind::ShellOpen) opened.push_back(e.text);
        // Fatal, because opened[0] is read next; it also rejects a click that opens help twice.
        ASSERT_EQ(1u, opened.size());
        EXPECT_NE(std::wstring::npos, opened[0].find(c.topic)) << platform::WideToUtf8(opened[0]);
    }
}

TEST_F(GLLightPageTest, ThePageMatchesItsPicture) {
    // Sets the sliders away from their ends and gives diffuse a colour with three different parts,
    // so that a swapped part or a slider left at zero shows in the picture.
    Edit([](GLLight& light) {
        light.SpotExponent = 20;
        light.SpotCutOff = 45;
        light.SpotLinearAttenuation = 0.3;
        SetColor(light.GetDiffuseColor(), 1.0, 0.5, 0.0);
    });
    CBitmap image;
    // The picture is taken in a step, while the page has a window; the comparison can wait until
    // the sheet is gone.
    RunPage({[&](HWND, Page& page) { EXPECT_TRUE(platform::RenderWindow(page.GetSafeHwnd(), &image)); }});
    EXPECT_TRUE(image_compare::MatchesReference(
        image, testing_support::TestDataFile(__FILE__, "CGLLightPropertyPage.png"), 100));
}

} // namespace
