// The camera and look-at pages of the object property sheet through the UI
// driver, for a legacy camera and a GL camera: the zoom slider's arithmetic
// and its steps, the projection switch, the automatic planes, the refused
// plane pairs, a busy run; the look-at point's variable choices, the up
// vector, an older scene's look-at flag, bindings that follow the samples;
// the cameras' stored forms after an edit; and both pages' pictures.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "testing/sheet/ObjectSheetFixture.h"
#include "legacy_scene/D3DCamera.h"
#include "legacy_scene/D3DPlot.h"
#include "legacy_scene/D3DScene.h"
#include "platform/image.h"
#include "platform/paint.h"
#include "scene/GLCamera.h"
#include "scene/GLValue.h"
#include "scene/GLVector.h"
#include "scene_dialogs/D3DCameraLookAtPage.h"
#include "scene_dialogs/D3DCameraPropertyPage.h"
#include "scene_dialogs/ValueGroups.h"
#include "testing/ImageCompare.h"

namespace {

using namespace object_sheet_test;
using CameraPage = CD3DCameraPropertyPage;
using LookAtPage = CD3DCameraLookAtPage;

// Types into a box and moves the focus on, as a person does: the write
// happens when the focus enters the next box.
void Type(HWND s, int box, const wchar_t* text, int next) {
    EXPECT_TRUE(user::SetText(s, box, text));
    EXPECT_TRUE(user::Focus(s, next));
}

// A scroll notification of the zoom slider, as the control sends it.
void Scroll(CameraPage& page, UINT code) {
    ::SendMessageW(page.GetSafeHwnd(), WM_HSCROLL, MAKEWPARAM(code, 0),
                   reinterpret_cast<LPARAM>(page.m_slider.GetSafeHwnd()));
}

// Rounded to float because the legacy camera stores its field in single precision. It is the field
// that slider position 633 stands for at a front plane of 1.
const float kTan26_6 = static_cast<float>(std::tan(26.6 * kRadiansPerDegree));

// Adds to the sheet fixture a four-element variable, access to the two cameras, and OnPage, which
// runs a list of actions on one page of a fresh sheet.
class CameraPagesTest : public ObjectSheetTest {
protected:
    void SetUp() override {
        ObjectSheetTest::SetUp();
        // The variable u has one element more than a point has coordinates, for the look-at test
        // that binds only its first three.
        ASSERT_TRUE(model->Variables().AddVariable(MyString(L"u"), 'V', kArithmeticReal, 0, four, MyString(L""),
                                       MyString(L""), 4, 1));
    }
    void TearDown() override {
        // Cleared here as well, so that a test that leaves early does not hand a busy model to the
        // base class's teardown.
        model->SetMultipleRunBusy(0);
        ObjectSheetTest::TearDown();
    }

    // The cast is unchecked: it relies on the fixture's scene having a camera under this name.
    D3DCamera* LegacyCamera() { return static_cast<D3DCamera*>(Legacy(L"Camera")); }
    GLCamera* GLEye() { return static_cast<GLCamera*>(GL(L"Eye")); }

    // The sheet of the camera, the tab shown, the actions on the shown page,
    // then `close`; the message boxes are answered with OK. The texts of
    // the message boxes come back.
    template <class Page>
    std::vector<std::wstring>
    OnPage(D3DCamera* legacy, GLCamera* gl, int tab, std::vector<std::function<void(HWND, Page&)>> actions,
           int close, int prompts = 0, std::function<void(platform::ScriptedUiDriver&)> more = nullptr) {
        CD3DObjectPropertySheet sheet(kSheetCaption, nullptr, 0);
        // A non-null legacy camera decides the kind of sheet, and gl is then ignored. Callers may
        // therefore pass the GL camera in both cases.
        if (legacy)
            EXPECT_EQ(1, sheet.AddD3DObjectPages(legacy, legacyPlot, model));
        else
            EXPECT_EQ(1, sheet.AddGLObjectPages(gl, glPlot, model));
        std::vector<Step> steps;
        // The tab is chosen in a step of its own, so the page is the active one by the time the
        // first action looks for it.
        steps.push_back([tab](HWND s) { EXPECT_TRUE(user::SelectTab(s, AFX_IDC_TAB_CONTROL, tab)); });
        for (auto& action : actions)
            steps.push_back([&sheet, action](HWND s) {
                // Looked up when the step runs, not when the list is built. The cast gives null if
                // the tab number and the Page type do not belong together, and the assertion then
                // skips this action.
                auto* page = dynamic_cast<Page*>(sheet.GetActivePage());
                ASSERT_NE(nullptr, page);
                action(s, *page);
            });
        steps.push_back([close](HWND s) { EXPECT_TRUE(user::Click(s, close)); });
        std::vector<platform::UiEvent> events;
        // Each expected message box needs one answer, so `prompts` has to match the number of
        // boxes the actions raise.
        Run(sheet, steps, std::vector<int>(static_cast<size_t>(prompts), IDOK), &events, std::move(more));
        std::vector<std::wstring> texts;
        // Other kinds of event are dropped, so callers can compare the result with the exact list
        // of expected messages.
        for (const platform::UiEvent& event : events)
            if (event.kind == platform::UiEvent::Kind::MessageBox) texts.push_back(event.text);
        return texts;
    }

    // `to` reads the XML form of `from`.
    static void CopyThroughXML(Plot& from, Plot& to) {
        MyString xml;
        int depth = 0;
        // The plot's output is wrapped in an element of its own, which the code below fetches as
        // the first section under the document's root and hands to ReadXML.
        xml.AppendWide(L"<Plot>");
        // A failed assertion leaves only this helper, not the test. Callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE to stop there too.
        ASSERT_EQ(1, from.WriteXML(xml, depth));
        xml.AppendWide(L"</Plot>");
        XMLDocument document;
        ASSERT_TRUE(document.LoadString(xml.GetString()));
        int position = 0;
        XMLSection* root = document.GetRoot()->GetNextSection(position);
        ASSERT_NE(nullptr, root);
        ASSERT_EQ(1, to.ReadXML(root, kPlotXmlVersion));
    }

    double four[4] = {0};
};

// ---- The camera page ----

TEST_F(CameraPagesTest, TheSliderAndTheProjectionSwitchWriteTheCamera) {
    // One row of the table: `setup` prepares the camera before the sheet opens, `act` works on the
    // open page, and `check` looks at the camera after the sheet has closed.
    struct Case {
        const char* what;
        bool gl;
        std::function<void(D3DCamera&, GLCamera&)> setup;
        std::function<void(HWND, CameraPage&)> act;
        // IDCANCEL does not take back what the page has already written, so rows that check an
        // immediate write close with it. IDOK makes the page write once more, which is what the
        // rows that only record the slider rely on.
        int close;
        std::function<void(D3DCamera&, GLCamera&)> check;
    };
    // Shared by the lambdas through references, because the page is gone when `check` runs. The
    // value -1 is no slider position, so it shows a row that recorded nothing.
    int slider = -1;
    auto record = [&slider](HWND, CameraPage& page) { slider = page.GetSliderPosition(); };
    const Case cases[] = {
        {"GL perspective 26.6 degrees: 633 and back exactly", true,
         [](D3DCamera&, GLCamera& c) {
             c.Perspective = 1;
             c.Fieldy = 26.6;
         },
         record, IDOK,
         [&](D3DCamera&, GLCamera& c) {
             // Positions count tenths of a degree down from 89.9: 899 - 266 = 633, and back (899 -
             // 633) / 10 = 26.6. Position 0 is thus the widest angle and 899 is zero.
             EXPECT_EQ(633, slider);
             // Compared exactly: the angle must come back from the slider as the same double, not
             // just a near one.
             EXPECT_EQ(26.6, c.Fieldy);
         }},
        {"legacy field 0.5 at front 1: 633, then the tangent of 26.6 degrees", false,
         [](D3DCamera& c, GLCamera&) {
             c.PlaneField = 0.5f;
             c.FrontPlane = 1.0f;
         },
         record, IDOK,
         [&](D3DCamera& c, GLCamera&) {
             // The angle is atan(0.5 / 1) = 26.565 degrees, which falls on position 633. That
             // position stands for 26.6 degrees, so OK stores tan(26.6) = 0.50076 in place of 0.5.
             EXPECT_EQ(633, slider);
             EXPECT_FLOAT_EQ(kTan26_6, c.PlaneField);
             EXPECT_NEAR(0.5008, c.PlaneField, 5e-5);
         }},
        {"GL orthographic with front 0: 45 degrees", true,
         [](D3DCamera&, GLCamera& c) {
             c.Perspective = 0;
             // Switched off so that the camera does not replace the front of 0 with a plane it
             // computes itself.
             c.AutoFrontBack = 0;
             c.Front = 0.0;
         },
         record, IDCANCEL, [&](D3DCamera&, GLCamera&) { EXPECT_EQ(449, slider); }},
        {"GL orthographic from the slider: the four planes from the front", true,
         [](D3DCamera&, GLCamera& c) {
             c.Perspective = 0;
             c.AutoFrontBack = 0;
             c.Front = 2.0;
         },
         [](HWND s, CameraPage&) { EXPECT_TRUE(user::SetSliderPos(s, CameraPage::kSlider, 449)); }, IDCANCEL,
         [](D3DCamera&, GLCamera& c) {
             // Position 449 is (899 - 449) / 10 = 45 degrees, so k is 1000, and the front of 2
             // makes it 2000. Left and bottom take the negative value.
             EXPECT_DOUBLE_EQ(-2000.0, c.LeftPlane) << "k = 45 x 2000 / 90, times the front";
             EXPECT_DOUBLE_EQ(2000.0, c.TopPlane);
             EXPECT_DOUBLE_EQ(-2000.0, c.BottomPlane);
             EXPECT_DOUBLE_EQ(2000.0, c.RightPlane);
             EXPECT_EQ(0, c.Perspective);
         }},
        {"legacy Perspective clicked again: nothing written", false,
         [](D3DCamera& c, GLCamera&) {
             c.Perspective = 1;
             // No slider position stands for exactly 0.5, which makes even one needless write
             // visible in the check.
             c.PlaneField = 0.5f;
         },
         [](HWND s, CameraPage&) { EXPECT_TRUE(user::Click(s, CameraPage::kPerspectiveRadio)); }, IDCANCEL,
         [](D3DCamera& c, GLCamera&) {
             EXPECT_EQ(0.5f, c.PlaneField) << "an apply would have made it 0.5008";
         }},
        {"legacy camera at the origin switched to perspective: distance 10", false,
         [](D3DCamera& c, GLCamera&) {
             // A camera at the origin has no usable distance of its own, so the switch has to fall
             // back on 10.
             for (D3DValue* value : {c.Position.GetX(), c.Position.GetY(), c.Position.GetZ()})
                 value->SetValue(0.0f);
             c.Perspective = 0;
             // The front plane is not set in this row: the 1.0 from the earlier legacy row still
             // holds, since the rows share one camera. Keep that in mind when reordering them.
             c.PlaneField = 5.0f;
         },
         [&](HWND s, CameraPage& page) {
             EXPECT_TRUE(user::Click(s, CameraPage::kPerspectiveRadio));
             // Read after the click in the same action, while the page and its slider still exist.
             slider = page.GetSliderPosition();
         },
         IDCANCEL,
         [&](D3DCamera& c, GLCamera&) {
             EXPECT_EQ(1, c.Perspective);
             // 5 x 1 / 10 = 0.5 gives 633; the refresh of the single-precision
             // field may show one position lower.
             EXPECT_NEAR(633, slider, 1);
             EXPECT_FLOAT_EQ(kTan26_6, c.PlaneField);
         }},
        {"GL switched to orthographic: factor 100 and the planes", true,
         [](D3DCamera&, GLCamera& c) {
             c.Perspective = 1;
             c.AutoFrontBack = 0;
             c.Front = 10.0;
             c.Back = 100.0;
             c.Fieldy = 0.1;
             // The position (3, 4, 0) is 5 away from the origin, which is the 5 in the arithmetic
             // of the check below.
             c.GetPosition().GetXValue()->SetValue(3);
             c.GetPosition().GetYValue()->SetValue(4);
             c.GetPosition().GetZValue()->SetValue(0);
         },
         [&](HWND s, CameraPage& page) {
             EXPECT_TRUE(user::Click(s, CameraPage::kOrthographicRadio));
             slider = page.GetSliderPosition();
         },
         IDCANCEL,
         [&](D3DCamera&, GLCamera& c) {
             // field 5 x 0.1 / 10 = 0.05, atan2(0.05, 10) = 0.2865 degrees.
             EXPECT_EQ(870, slider);
             EXPECT_EQ(0, c.Perspective);
             // Position 870 reads back as (899 - 870) / 10 = 2.9 degrees, so the planes are 2.9 x
             // 2000 / 90 x 10, about 644.4, to either side.
             EXPECT_DOUBLE_EQ(2.9 * 2000.0 / 90.0 * 10.0, c.TopPlane);
             EXPECT_DOUBLE_EQ(-2.9 * 2000.0 / 90.0 * 10.0, c.LeftPlane);
         }},
        // A GL camera keeps the angle in double precision: the refresh after
        // each step shows the position applied.
        {"GL slider steps: page left and right at the ends", true,
         [](D3DCamera&, GLCamera& c) { c.Perspective = 1; },
         [](HWND s, CameraPage& page) {
             // A line step is 1 and a page step is 30, as in 120 to 90 and 700 to 730. Near an end
             // a page step goes all the way: 50 goes to 0, not 20, and 850 to 899, not 880. At the
             // ends the slider stays put.
             struct Step {
                 int from;
                 UINT code;
                 int to;
             } steps[] = {{50, TB_PAGEUP, 0},      {120, TB_PAGEUP, 90},    {0, TB_PAGEUP, 0},
                          {850, TB_PAGEDOWN, 899}, {899, TB_PAGEDOWN, 899}, {700, TB_PAGEDOWN, 730},
                          {0, TB_LINEUP, 0},       {5, TB_LINEUP, 4},       {899, TB_LINEDOWN, 899},
                          {300, TB_TOP, 0},        {300, TB_BOTTOM, 899},   {300, TB_ENDTRACK, 300}};
             for (const Step& step : steps) {
                 EXPECT_TRUE(user::SetSliderPos(s, CameraPage::kSlider, step.from));
                 // The notification goes to the page and not to the slider, so any movement seen
                 // in the next line is the work of the page's handler.
                 Scroll(page, step.code);
                 EXPECT_EQ(step.to, page.m_slider.GetPos()) << step.from << " code " << step.code;
             }
         },
         IDCANCEL,
         [](D3DCamera&, GLCamera& c) {
             // The angle of position 300 is (899 - 300) / 10 = 59.9. The last row must stay the
             // TB_ENDTRACK one at 300 for this to hold.
             EXPECT_EQ(59.9, c.Fieldy) << "the last notification (at 300) applied";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Reset for each row, so that a position left by the row before cannot satisfy this one's
        // check.
        slider = -1;
        D3DCamera* legacy = LegacyCamera();
        GLCamera* gl = GLEye();
        // The GL window may still be drawing the previous case's camera.
        HoldingGLRenderThreads([&] { c.setup(*legacy, *gl); });
        OnPage<CameraPage>(c.gl ? nullptr : legacy, gl, 0, {c.act}, c.close);
        HoldingGLRenderThreads([&] { c.check(*legacy, *gl); });
    }
}

// The same check box is tried on both kinds of camera: it greys the plane boxes for a GL camera
// and leaves them usable for a legacy one.
TEST_F(CameraPagesTest, AutomaticPlanesAreAGLCamerasOnly) {
    GLCamera* gl = GLEye();
    // Away from the point it looks at, so that the automatic planes have a
    // viewing distance.
    HoldingGLRenderThreads([&] {
        gl->GetPosition().GetXValue()->SetValue(3);
        gl->GetPosition().GetYValue()->SetValue(4);
        // Starts switched off, so the boxes are enabled at first and the click below is what turns
        // the automatic planes on.
        gl->AutoFrontBack = 0;
        gl->Front = 0.5;
        gl->Back = 50.0;
    });
    OnPage<CameraPage>(nullptr, gl, 0, {[](HWND s, CameraPage&) {
                           EXPECT_TRUE(user::IsEnabled(s, CameraPage::kFrontEdit));
                           EXPECT_TRUE(user::Click(s, CameraPage::kAutoCheck));
                           for (int id : {CameraPage::kFrontEdit, CameraPage::kBackEdit,
                                          CameraPage::kFrontStatic, CameraPage::kBackStatic})
                               EXPECT_FALSE(user::IsEnabled(s, id)) << id;
                       }},
                       IDOK);
    EXPECT_EQ(1, gl->AutoFrontBack);
    // The exact planes are left open. It is enough that both typed values were replaced and that
    // the new ones form a valid pair, 0 < front < back.
    EXPECT_NE(0.5, gl->Front) << "the camera computed its planes";
    EXPECT_NE(50.0, gl->Back);
    EXPECT_GT(gl->Front, 0.0);
    EXPECT_LT(gl->Front, gl->Back);

    D3DCamera* legacy = LegacyCamera();
    OnPage<CameraPage>(legacy, nullptr, 0, {[](HWND s, CameraPage&) {
                           EXPECT_EQ(BST_CHECKED, user::Checked(s, CameraPage::kAutoCheck)) << "the default";
                           EXPECT_TRUE(user::Click(s, CameraPage::kAutoCheck));
                           // The second click restores the ticked state, so the front box is shown
                           // to be usable while automatic planes are ticked.
                           EXPECT_TRUE(user::Click(s, CameraPage::kAutoCheck));
                           EXPECT_TRUE(user::IsEnabled(s, CameraPage::kFrontEdit));
                           Type(s, CameraPage::kFrontEdit, L"2", CameraPage::kBackEdit);
                       }},
                       IDOK);
    EXPECT_EQ(2.0f, legacy->FrontPlane) << "the boxes stay in use";
    // The back plane was not typed into, so writing the front must leave it at its starting value.
    EXPECT_EQ(100.0f, legacy->BackPlane);
}

TEST_F(CameraPagesTest, APlanePairWithoutDepthIsRefusedAndNothingWritten) {
    // A typed front is judged against the back plane the camera already has, so each row gives
    // both along with the message they lead to.
    struct Case {
        const wchar_t* front;
        double back; // the camera's
        std::wstring message;
    } cases[] = {{L"0", 100, L"Please enter a number between 0 and 100."},
                 {L"100", 100, L"Please enter a number between 0 and 100."},
                 {L"5", 2, L"Please enter a number between 0 and 2."},
                 {L"-1", 100, L"Please enter a number between 0 and 10000000000."},
                 {L"x", 100, L"Please enter a number."}};
    for (bool gl : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(platform::WideToUtf8(c.front) + (gl ? " GL" : " legacy"));
            D3DCamera* legacy = LegacyCamera();
            // Both cameras are set up in every round, so the checks at the end can cover the two
            // without asking which one the sheet edited.
            legacy->FrontPlane = 1.0f;
            legacy->BackPlane = static_cast<float>(c.back);
            GLCamera* eye = GLEye();
            HoldingGLRenderThreads([&] {
                // With automatic planes on, the front box of a GL camera would be disabled and
                // nothing could be typed.
                eye->AutoFrontBack = 0;
                eye->Front = 1.0;
                eye->Back = c.back;
            });
            std::wstring shown;
            const std::vector<std::wstring> messages =
                OnPage<CameraPage>(gl ? nullptr : legacy, eye, 0, {[&](HWND s, CameraPage&) {
                                       Type(s, CameraPage::kFrontEdit, c.front, CameraPage::kBackEdit);
                                       // Read while the page is open, right after the refusal, to
                                       // catch the box being refilled from the camera.
                                       shown = user::Text(s, CameraPage::kFrontEdit);
                                       // Uses another control after the refusal, so the planes are
                                       // also shown to survive later work on the page and the
                                       // closing OK.
                                       EXPECT_TRUE(user::Click(s, CameraPage::kRightHandRadio));
                                   }},
                                   IDOK, 1);
            // Exactly one message is expected: the restored box must not be refused again when OK
            // is pressed.
            EXPECT_EQ(std::vector<std::wstring>{c.message}, messages);
            EXPECT_EQ(L"1", shown) << "the refresh shows the camera's plane again";
            EXPECT_EQ(1.0f, legacy->FrontPlane);
            EXPECT_EQ(static_cast<float>(c.back), legacy->BackPlane);
            EXPECT_EQ(1.0, eye->Front);
            EXPECT_EQ(c.back, eye->Back);
        }
    }
}

// Tries an edit on each page while the model reports a multiple run, for both kinds of camera. The
// boxes must fall back to the camera's values and the camera must stay as it was.
TEST_F(CameraPagesTest, DuringARunNothingIsWrittenAndTheRefreshShowsTheCamera) {
    for (bool gl : {false, true}) {
        SCOPED_TRACE(gl ? "GL" : "legacy");
        D3DCamera* legacy = LegacyCamera();
        legacy->FrontPlane = 1.0f;
        legacy->PlaneField = 0.5f;
        legacy->LookAtPosition.GetY()->SetValue(0.0f);
        GLCamera* eye = GLEye();
        HoldingGLRenderThreads([&] {
            eye->AutoFrontBack = 0;
            eye->Front = 1.0;
            eye->Fieldy = 26.6;
            eye->GetLookAtPosition().GetYValue()->SetValue(0.0);
        });
        // Set only after the cameras are prepared, and cleared again before the checks, so that
        // the sheets alone work under the busy flag.
        model->SetMultipleRunBusy(1);
        std::wstring front, y;
        OnPage<CameraPage>(gl ? nullptr : legacy, eye, 0, {[&](HWND s, CameraPage&) {
                               Type(s, CameraPage::kFrontEdit, L"3", CameraPage::kBackEdit);
                               front = user::Text(s, CameraPage::kFrontEdit);
                               // Position 100 would mean 79.9 degrees, far from the 26.6 the
                               // camera holds, so a write would show clearly.
                               EXPECT_TRUE(user::SetSliderPos(s, CameraPage::kSlider, 100));
                           }},
                           IDOK);
        // A second sheet covers the look-at page, since OnPage works on one tab for each sheet.
        OnPage<LookAtPage>(gl ? nullptr : legacy, eye, 1, {[&](HWND s, LookAtPage&) {
                               Type(s, LookAtPage::kYNumber, L"7", LookAtPage::kXNumber);
                               y = user::Text(s, LookAtPage::kYNumber);
                           }},
                           IDOK);
        model->SetMultipleRunBusy(0);
        EXPECT_EQ(L"1", front);
        EXPECT_EQ(L"0", y);
        EXPECT_EQ(1.0f, legacy->FrontPlane);
        // Exactly 0.5 also proves that OK did not write: an apply from the slider would have
        // rounded the field to 0.5008.
        EXPECT_EQ(0.5f, legacy->PlaneField);
        EXPECT_EQ(0.0f, legacy->LookAtPosition.GetY()->GetValue());
        EXPECT_EQ(1.0, eye->Front);
        EXPECT_EQ(26.6, eye->Fieldy);
        EXPECT_EQ(0.0, eye->GetLookAtPosition().GetY());
    }
}

// ---- The look-at page ----

TEST_F(CameraPagesTest, AVariableChosenForOneCoordinateSpreadsOrIsRefused) {
    // `names` holds what X, Y and Z are bound to afterwards, whichever row's button was pressed. A
    // vector or matrix fills all three from X on, so v chosen on the Y row still gives X the
    // element v[1]. A scalar binds just the pressed row.
    struct Case {
        const wchar_t* variable;
        int button; // 0 X, 1 Y, 2 Z
        bool gl;
        std::vector<std::wstring> names; // X, Y, Z afterwards; empty for a constant
        bool refused;
    } cases[] = {
        {L"v", 1, false, {L"v[1]", L"v[2]", L"v[3]"}, false},
        {L"v", 1, true, {L"v[1]", L"v[2]", L"v[3]"}, false},
        {L"u", 0, false, {L"u[1]", L"u[2]", L"u[3]"}, false},
        {L"m", 2, true, {L"m[1]", L"m[2]", L"m[3]"}, false},
        {L"s", 0, false, {L"s", L"", L""}, false},
        {L"s", 2, true, {L"", L"", L"s"}, false},
        {L"q", 1, false, {L"", L"", L""}, true},
        {L"q", 0, true, {L"", L"", L""}, true},
    };
    // Both arrays are indexed by the row's `button`, so their order must stay X, Y, Z.
    const int variableRadios[3] = {LookAtPage::kXVariableRadio, LookAtPage::kYVariableRadio,
                                   LookAtPage::kZVariableRadio};
    const int chooseButtons[3] = {LookAtPage::kXChoose, LookAtPage::kYChoose, LookAtPage::kZChoose};
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::WideToUtf8(c.variable) + (c.gl ? " GL " : " legacy ") +
                     std::to_string(c.button));
        D3DCamera* legacy = LegacyCamera();
        GLCamera* gl = GLEye();
        const std::vector<std::wstring> messages =
            OnPage<LookAtPage>(c.gl ? nullptr : legacy, gl, 1, {[&](HWND s, LookAtPage&) {
                                   // Each case starts from three constants.
                                   for (int radio : {LookAtPage::kXValueRadio, LookAtPage::kYValueRadio,
                                                     LookAtPage::kZValueRadio})
                                       EXPECT_TRUE(user::Click(s, radio));
                                   // The row has to be switched to Variable first; only then does
                                   // its choose button react. The two clicks below keep that
                                   // order.
                                   EXPECT_FALSE(user::IsEnabled(s, chooseButtons[c.button]))
                                       << "a constant has no variable to choose";
                                   EXPECT_TRUE(user::Click(s, variableRadios[c.button]));
                                   EXPECT_TRUE(user::Click(s, chooseButtons[c.button]));
                               }},
                               IDCANCEL, c.refused ? 1 : 0, [&](platform::ScriptedUiDriver& driver) {
                                   // Answers the chooser that the button opens by picking the
                                   // row's variable from it.
                                   driver.Dialog(L"Variable Chooser", PickInChooser(c.variable));
                               });
        if (c.refused)
            EXPECT_EQ(std::vector<std::wstring>{L"Cannot select matrix or vector of incorrect size"},
                      messages);
        else
            EXPECT_TRUE(messages.empty());
        for (int i = 0; i < 3; ++i) {
            // The pressed row was switched to Variable before the choice.
            const bool bound = !c.names[static_cast<size_t>(i)].empty() || i == c.button;
            if (c.gl) {
                GLValue* value = i == 0   ? gl->GetLookAtPosition().GetXValue()
                                 : i == 1 ? gl->GetLookAtPosition().GetYValue()
                                          : gl->GetLookAtPosition().GetZValue();
                EXPECT_EQ(bound, value->IsVariable() != 0) << i;
                EXPECT_EQ(c.names[static_cast<size_t>(i)], NameOf(value)) << i;
            } else {
                D3DValue* value = i == 0   ? legacy->LookAtPosition.GetX()
                                  : i == 1 ? legacy->LookAtPosition.GetY()
                                           : legacy->LookAtPosition.GetZ();
                EXPECT_EQ(bound, value->IsVariable() != 0) << i;
                EXPECT_EQ(c.names[static_cast<size_t>(i)], NameOf(value)) << i;
            }
        }
    }
}

// A GL camera shows the refused zero vector and the two check boxes working independently; a
// legacy camera then shows the up boxes being disabled and a write that happens only on OK.
TEST_F(CameraPagesTest, TheUpVectorAndTheFlagsEnableTheirControls) {
    GLCamera* gl = GLEye();
    OnPage<LookAtPage>(nullptr, gl, 1,
                       {[](HWND s, LookAtPage&) {
                            EXPECT_EQ(BST_CHECKED, user::Checked(s, LookAtPage::kUseAlwaysUp));
                            // X and Y are set without moving the focus, so the page judges the
                            // vector only when Z loses it, as (0, 0, 0).
                            EXPECT_TRUE(user::SetText(s, LookAtPage::kUpX, L"0"));
                            EXPECT_TRUE(user::SetText(s, LookAtPage::kUpY, L"0"));
                            Type(s, LookAtPage::kUpZ, L"0", LookAtPage::kXNumber);
                            EXPECT_EQ(L"1", user::Text(s, LookAtPage::kUpZ)) << "(0, 0, 0) is no direction";
                        },
                        [](HWND s, LookAtPage&) {
                            EXPECT_TRUE(user::SetCheck(s, LookAtPage::kUseLookAt, BST_UNCHECKED));
                            // Without a look-at point the always-up box itself is disabled, but
                            // the vector's boxes follow that box's tick and not whether it can be
                            // clicked.
                            EXPECT_FALSE(user::IsEnabled(s, LookAtPage::kUseAlwaysUp));
                            EXPECT_TRUE(user::IsEnabled(s, LookAtPage::kUpX)) << "the up box is still ticked";
                            EXPECT_TRUE(user::IsEnabled(s, LookAtPage::kUpYStatic));
                        }},
                       IDOK);
    EXPECT_EQ(0.0, gl->GetAlwaysUpVector().GetX());
    // The refusal concerns the vector as a whole, so the camera still has its earlier direction
    // after OK.
    EXPECT_EQ(1.0, gl->GetAlwaysUpVector().GetZ());
    EXPECT_EQ(0, gl->UseLookAt);
    EXPECT_EQ(1, gl->AlwaysUseUp);

    D3DCamera* legacy = LegacyCamera();
    OnPage<LookAtPage>(
        legacy, nullptr, 1, {[](HWND s, LookAtPage&) {
            EXPECT_TRUE(user::SetCheck(s, LookAtPage::kUseAlwaysUp, BST_UNCHECKED));
            for (int id : {LookAtPage::kUpX, LookAtPage::kUpY, LookAtPage::kUpZ, LookAtPage::kUpXStatic})
                EXPECT_FALSE(user::IsEnabled(s, id)) << id;
            // No focus change follows, so the text is still unwritten when the step ends and OK
            // has to pick it up.
            EXPECT_TRUE(user::SetText(s, LookAtPage::kXNumber, L"0.25"));
        }},
        IDOK);
    EXPECT_EQ(0, legacy->UseAlwaysLookUp);
    EXPECT_EQ(0.25f, legacy->LookAtPosition.GetX()->GetValue()) << "OK writes once more";
}

TEST_F(CameraPagesTest, AnOlderScenesCameraSwitchesItsLookAtPointOff) {
    // One version on either side of 3.15, where the behaviour changes.
    for (double version : {3.1, 3.2}) {
        legacyPlot->GetScene()->SetVersion(version);
        D3DCamera* legacy = LegacyCamera();
        legacy->UseLookAtPosition = 0;
        int shown = -1;
        OnPage<LookAtPage>(legacy, nullptr, 1, {[&](HWND s, LookAtPage&) {
                               EXPECT_EQ(BST_UNCHECKED, user::Checked(s, LookAtPage::kUseLookAt));
                               EXPECT_TRUE(user::Click(s, LookAtPage::kUseLookAt));
                               // The click alone is not enough: moving the focus makes the page
                               // write and refresh, and the tick is read after that.
                               EXPECT_TRUE(user::Focus(s, LookAtPage::kXNumber));
                               shown = user::Checked(s, LookAtPage::kUseLookAt);
                           }},
                           IDCANCEL);
        EXPECT_EQ(version < 3.15 ? BST_UNCHECKED : BST_CHECKED, shown) << version;
        // In the 3.1 scene the tick does not last and the flag stays 0; in the 3.2 scene both
        // hold.
        EXPECT_EQ(version < 3.15 ? 0 : 1, legacy->UseLookAtPosition) << version;
    }
}

TEST_F(CameraPagesTest, ABoundLookAtCoordinateFollowsThePlaybackIndex) {
    // Gives the variable p logged samples. The expectations below rest on 10, 20 and 30 being
    // among them, with 30 the newest.
    ASSERT_NO_FATAL_FAILURE(LogRunOfP());
    D3DCamera* legacy = LegacyCamera();
    OnPage<LookAtPage>(legacy, nullptr, 1, {[](HWND s, LookAtPage&) {
                           EXPECT_EQ(BST_CHECKED, user::Checked(s, LookAtPage::kUseLookAt));
                           // The row is switched to Variable first, so that the name typed next is
                           // taken as a binding and not left beside a constant.
                           EXPECT_TRUE(user::Click(s, LookAtPage::kXVariableRadio));
                           Type(s, LookAtPage::kXName, L"p", LookAtPage::kYNumber);
                           EXPECT_EQ(L"30", user::Text(s, LookAtPage::kXNumber)) << "the newest sample";
                       }},
                       IDOK);
    // Stops the test if the binding is missing, as the playback checks below would then only
    // compare a constant.
    ASSERT_TRUE(legacy->LookAtPosition.GetX()->IsVariable());
    EXPECT_EQ(L"p", NameOf(legacy->LookAtPosition.GetX()));
    // OK wrote new values: the legacy plot dialog that opened the sheet
    // binds its plot anew, as here.
    legacyPlot->OnNewRun();
    legacyPlot->SetPlaybackPosition(0, 1);
    // The coordinate must change with the position alone: the sheet is closed, and nothing but
    // SetPlaybackPosition happens between this check and the next.
    EXPECT_FLOAT_EQ(10.0f, legacy->LookAtPosition.GetX()->GetValue());
    legacyPlot->SetPlaybackPosition(0, 2);
    EXPECT_FLOAT_EQ(20.0f, legacy->LookAtPosition.GetX()->GetValue());
}

TEST_F(CameraPagesTest, HelpOpensTheCameraTopicOnBothPages) {
    // The sheet is built anew for each tab, and the same button id is clicked on both.
    for (int tab : {0, 1}) {
        CD3DObjectPropertySheet sheet(kSheetCaption, nullptr, 0);
        ASSERT_EQ(1, sheet.AddD3DObjectPages(LegacyCamera(), legacyPlot, model));
        std::vector<platform::UiEvent> events;
        Run(sheet,
            {[tab](HWND s) { EXPECT_TRUE(user::SelectTab(s, AFX_IDC_TAB_CONTROL, tab)); },
             [](HWND s) { EXPECT_TRUE(user::Click(s, CameraPage::kHelpButton)); },
             [](HWND s) { EXPECT_TRUE(user::Click(s, IDCANCEL)); }},
            {}, &events);
        // Set from the ShellOpen events, so it stays false if Help opened nothing at all.
        bool opened = false;
        for (const platform::UiEvent& e : events)
            if (e.kind == platform::UiEvent::Kind::ShellOpen)
                opened = e.text.find(L"3DAnimationCamera.htm") != std::wstring::npos;
        EXPECT_TRUE(opened) << tab;
    }
}

// ---- What the pages wrote, in the cameras' stored forms ----

// The edit of both pages that the stored forms must keep: front 2, back 50,
// left hand, the slider at 500 (39.9 degrees); X bound to s, Y 0.25, the up
// vector (0, 1, 0).
std::vector<Step> EditBothPages() {
    // Three steps: the camera page, the look-at page, then OK. The first ends by changing the tab,
    // so the second finds its page already shown. Both storage tests use it, so ExpectTheEdit and
    // the GL test's checks must change along with these values.
    return {
        [](HWND s) {
            // Each box is written when the focus leaves it, so the two lines move it back and
            // forth: the front is stored first and the back second.
            Type(s, CameraPage::kFrontEdit, L"2", CameraPage::kBackEdit);
            Type(s, CameraPage::kBackEdit, L"50", CameraPage::kFrontEdit);
            EXPECT_TRUE(user::Click(s, CameraPage::kLeftHandRadio));
            EXPECT_TRUE(user::SetSliderPos(s, CameraPage::kSlider, 500));
            EXPECT_TRUE(user::SelectTab(s, AFX_IDC_TAB_CONTROL, 1));
        },
        [](HWND s) {
            EXPECT_TRUE(user::Click(s, LookAtPage::kXVariableRadio));
            // Leaving the name box writes the binding of X before the Y value is typed.
            Type(s, LookAtPage::kXName, L"s", LookAtPage::kYNumber);
            Type(s, LookAtPage::kYNumber, L"0.25", LookAtPage::kUpX);
            EXPECT_TRUE(user::SetText(s, LookAtPage::kUpX, L"0"));
            EXPECT_TRUE(user::SetText(s, LookAtPage::kUpY, L"1"));
            // Only the last of the three boxes moves the focus, so the page receives (0, 1, 0) as
            // one vector.
            Type(s, LookAtPage::kUpZ, L"0", LookAtPage::kZNumber);
        },
        [](HWND s) { EXPECT_TRUE(user::Click(s, IDOK)); },
    };
}

// The field of the legacy camera is compared with the edited camera's: each
// refresh of its single-precision field may show the slider one position
// lower.
void ExpectTheEdit(const D3DCamera& c, float field) {
    // Shared by the edited camera and the two cameras read back, so all three are held to the same
    // values.
    EXPECT_EQ(2.0f, c.FrontPlane);
    EXPECT_EQ(50.0f, c.BackPlane);
    EXPECT_EQ(0, c.RightHanded);
    EXPECT_NEAR(field, c.PlaneField, 1e-5);
    EXPECT_TRUE(c.LookAtPosition.GetX()->IsVariable());
    EXPECT_EQ(L"s", NameOf(c.LookAtPosition.GetX()));
    EXPECT_EQ(0.25f, c.LookAtPosition.GetY()->GetValue());
    // Only X was bound, so this shows that the scalar did not spread to its neighbour, in the page
    // or in the stored form.
    EXPECT_FALSE(c.LookAtPosition.GetY()->IsVariable());
    EXPECT_EQ(0.0f, c.AlwaysLookUpVector.GetX()->GetValue());
    EXPECT_EQ(1.0f, c.AlwaysLookUpVector.GetY()->GetValue());
    EXPECT_EQ(0.0f, c.AlwaysLookUpVector.GetZ()->GetValue());
}

TEST_F(CameraPagesTest, ALegacyCamerasEditSurvivesItsTextAndXMLForms) {
    D3DCamera* legacy = LegacyCamera();
    // The XML form keeps the field only for a camera that uses it.
    legacy->UseField = 1;
    {
        // The inner block ends the sheet's life before the camera is examined, so nothing the
        // sheet does on closing can come after the checks.
        CD3DObjectPropertySheet sheet(kSheetCaption, nullptr, 0);
        ASSERT_EQ(1, sheet.AddD3DObjectPages(legacy, legacyPlot, model));
        Run(sheet, EditBothPages());
    }
    const float field = legacy->PlaneField;
    // The field is the tangent times the front of 2: position 500 gives tan(39.9) x 2, about
    // 1.672. The upper bound of 40.2 degrees leaves room for three positions of drift, down to
    // 497.
    EXPECT_GE(field, static_cast<float>(std::tan(39.9 * kRadiansPerDegree) * 2.0))
        << "the slider at 500 or lower";
    EXPECT_LE(field, static_cast<float>(std::tan(40.2 * kRadiansPerDegree) * 2.0));
    ASSERT_NO_FATAL_FAILURE(ExpectTheEdit(*legacy, field));

    // The text form: the plot's settings lines after its type word.
    std::ostringstream text;
    // The same version number is used for writing and reading, so that both sides agree on the
    // layout.
    ASSERT_EQ(1, legacyPlot->WriteSettingsText(text, 3.6));
    std::istringstream in(text.str());
    std::string typeWord;
    // Takes the type word's line off the stream, so ReadSettingsText starts at the first settings
    // line.
    std::getline(in, typeWord);
    ASSERT_EQ("D3DPlot", typeWord.substr(0, 7));
    // A second plot of the same manager receives the text, so whatever is found in it can only
    // have come through the stored form.
    auto* fromText = static_cast<D3DPlot*>(PlotManagerGetD3DPlot(handle, PlotManagerCreateD3DPlot(handle)));
    ASSERT_NE(nullptr, fromText);
    ASSERT_EQ(1, fromText->ReadSettingsText(in, 3.6));
    auto* textCamera = static_cast<D3DCamera*>(FindLegacy(fromText->GetScene()->GetRoot(), L"Camera"));
    ASSERT_NE(nullptr, textCamera);
    // This trace lasts to the end of the test, so a failure in the XML part carries both labels;
    // the one naming the XML form is then the one that counts.
    SCOPED_TRACE("text form");
    ExpectTheEdit(*textCamera, field);

    // The XML form.
    auto* fromXml = static_cast<D3DPlot*>(PlotManagerGetD3DPlot(handle, PlotManagerCreateD3DPlot(handle)));
    ASSERT_NE(nullptr, fromXml);
    ASSERT_NO_FATAL_FAILURE(CopyThroughXML(*legacyPlot, *fromXml));
    auto* xmlCamera = static_cast<D3DCamera*>(FindLegacy(fromXml->GetScene()->GetRoot(), L"Camera"));
    ASSERT_NE(nullptr, xmlCamera);
    SCOPED_TRACE("XML form");
    ExpectTheEdit(*xmlCamera, field);
}

TEST_F(CameraPagesTest, AGLCamerasEditSurvivesTheScenesXMLForm) {
    GLCamera* eye = GLEye();
    // With automatic planes on, the plane boxes would be disabled and the typed 2 and 50 could not
    // arrive.
    eye->AutoFrontBack = 0;
    {
        CD3DObjectPropertySheet sheet(kSheetCaption, nullptr, 0);
        ASSERT_EQ(1, sheet.AddGLObjectPages(eye, glPlot, model));
        Run(sheet, EditBothPages());
    }
    auto* fromXml = static_cast<GLPlot*>(PlotManagerGetGLPlot(handle, CreateGLPlot(host.Index())));
    ASSERT_NE(nullptr, fromXml);
    ASSERT_NO_FATAL_FAILURE(CopyThroughXML(*glPlot, *fromXml));
    // The edited camera and its copy go through the same checks, so the trace tells whether the
    // edit or the XML form lost a value.
    for (GLCamera* c : {eye, static_cast<GLCamera*>(FindGL(fromXml->GetScene()->GetRootFrame(), L"Eye"))}) {
        ASSERT_NE(nullptr, c);
        SCOPED_TRACE(c == eye ? "the camera" : "read back");
        EXPECT_EQ(2.0, c->Front);
        EXPECT_EQ(50.0, c->Back);
        EXPECT_EQ(0, c->RightHand);
        // Exact, unlike the legacy test: the GL camera keeps the angle as a double, and position
        // 500 gives (899 - 500) / 10 = 39.9.
        EXPECT_EQ(39.9, c->Fieldy);
        EXPECT_TRUE(c->GetLookAtPosition().GetXValue()->IsVariable());
        EXPECT_EQ(L"s", NameOf(c->GetLookAtPosition().GetXValue()));
        EXPECT_EQ(0.25, c->GetLookAtPosition().GetY());
        EXPECT_EQ(1.0, c->GetAlwaysUpVector().GetY());
        EXPECT_EQ(0.0, c->GetAlwaysUpVector().GetZ());
    }
}

TEST_F(CameraPagesTest, AGLLookAtChangeChangesTheRenderedFrame) {
    // Takes the scene's active camera and not the one named Eye, because the picture depends on
    // the camera in use.
    GLCamera* eye = glPlot->GetScene()->GetActiveCamera();
    ASSERT_NE(nullptr, eye);
    platform::Image before;
    ASSERT_EQ(1, glPlot->RenderToImage(before));
    OnPage<LookAtPage>(nullptr, eye, 1, {[](HWND s, LookAtPage&) {
                           EXPECT_TRUE(user::SetCheck(s, LookAtPage::kUseLookAt, BST_CHECKED));
                           // A point far out along X turns the view clearly, so the change cannot
                           // be lost in rounding.
                           Type(s, LookAtPage::kXNumber, L"40", LookAtPage::kYNumber);
                       }},
                       IDOK);
    platform::Image after;
    ASSERT_EQ(1, glPlot->RenderToImage(after));
    ASSERT_EQ(before.Width(), after.Width());
    int differing = 0;
    for (int y = 0; y < before.Height(); ++y)
        for (int x = 0; x < before.Width(); ++x)
            if (before.GetPixel(x, y) != after.GetPixel(x, y)) ++differing;
    // One differing pixel is enough: the test asks whether the edit reaches the renderer, not what
    // the picture looks like.
    EXPECT_GT(differing, 0);
}

TEST_F(CameraPagesTest, BothPagesMatchTheirPictures) {
    struct Case {
        int tab;
        const char* reference;
    } cases[] = {{0, "CD3DCameraPropertyPage.png"}, {1, "CD3DCameraLookAtPage.png"}};
    // Each picture gets a fresh sheet that is closed with Cancel.
    for (const Case& c : cases) {
        CD3DObjectPropertySheet sheet(kSheetCaption, nullptr, 0);
        ASSERT_EQ(1, sheet.AddD3DObjectPages(LegacyCamera(), legacyPlot, model));
        CBitmap image;
        // The tab change and the picture are separate steps, so the page is already the active one
        // when it is drawn.
        Run(sheet, {[&](HWND s) { EXPECT_TRUE(user::SelectTab(s, AFX_IDC_TAB_CONTROL, c.tab)); },
                    [&](HWND s) {
                        // Draws the page's own window, so the reference pictures contain neither
                        // the sheet's frame nor its tabs.
                        EXPECT_TRUE(platform::RenderWindow(sheet.GetActivePage()->GetSafeHwnd(), &image));
                        EXPECT_TRUE(user::Click(s, IDCANCEL));
                    }});
        EXPECT_TRUE(
            image_compare::MatchesReference(image, testing_support::TestDataFile(__FILE__, c.reference), 100))
            << c.reference;
    }
}

} // namespace
