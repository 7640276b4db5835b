// The vector arrow page of the object property sheet through the UI driver,
// on the legacy arrow and the GL arrow of the sheet fixture: diameters shown
// for the GL radii, the circle elements' range, the variable choice (a
// single number only), which GL writes rebuild the parts, a bound value
// following the playback index, the written numbers in the text and XML
// forms, Help and the page's picture.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ObjectPageSteps.h"
#include "legacy_scene/D3DVectorArrow.h"
#include "platform/image.h"
#include "platform/paint.h"
#include "scene/GLCylinder.h"
#include "scene/GLValue.h"
#include "scene/GLVectorArrow.h"
#include "scene_dialogs/D3DVectorArrowPropertyPage.h"
#include "testing/ImageCompare.h"

namespace {

using namespace object_sheet_test;
using namespace object_page_test;
using Page = CD3DVectorArrowPropertyPage;

// Fixture for the arrow page: it finds the two arrows by name and runs one sheet per RunPage call.
// Steps get the page as Page&, and what they store in a test's locals is compared after RunPage
// has returned, so a step that never ran shows up through the start value of its local.
class VectorArrowPageTest : public ObjectSheetTest {
protected:
    // The cast is unchecked: the name must lead to a vector arrow. The object is looked up again
    // on every call, so tests that loop over both arrows need not hold pointers.
    D3DVectorArrow* LegacyArrow() { return static_cast<D3DVectorArrow*>(Legacy(L"Vector")); }
    GLVectorArrow* GLArrow() { return static_cast<GLVectorArrow*>(GL(L"Arrow")); }

    // The sheet of the legacy arrow (or of the GL arrow) with the steps on
    // its first page, the arrow page; the answers go to the message boxes.
    std::vector<platform::UiEvent> RunPage(bool gl, std::vector<std::function<void(HWND, Page&)>> actions,
                                           std::vector<int> answers = {},
                                           std::function<void(platform::ScriptedUiDriver&)> more = nullptr) {
        // The sheet is a local of this call, so pages and windows must not be used once it
        // returns; tests copy texts and flags out of the steps instead.
        CD3DObjectPropertySheet sheet(kSheetCaption, nullptr, 0);
        // EXPECT rather than ASSERT, because this method returns a value and a gtest ASSERT is
        // allowed in void functions only. A failure here is recorded and the run still goes on.
        if (gl) EXPECT_EQ(1, sheet.AddGLObjectPages(GLArrow(), glPlot, model));
        else EXPECT_EQ(1, sheet.AddD3DObjectPages(LegacyArrow(), legacyPlot, model));
        std::vector<platform::UiEvent> events;
        Run(sheet, OnShownPage<Page>(sheet, std::move(actions)), std::move(answers), &events, std::move(more));
        return events;
    }
};

TEST_F(VectorArrowPageTest, GLRadiiAreShownAndTypedAsDiameters) {
    // The pointer is kept across the run: the page changes this arrow in place, so the fields read
    // below are those of the object that was opened.
    GLVectorArrow* arrow = GLArrow();
    // The precondition of the text expected below: a radius of 0.15 has to be shown as the
    // diameter 0.3.
    ASSERT_DOUBLE_EQ(0.15, arrow->CylinderRadius);
    std::wstring cylinder, cone;
    RunPage(true, {[&](HWND s, Page&) {
                       cylinder = user::Text(s, Page::kCylinderDiameter);
                       cone = user::Text(s, Page::kConeDiameter);
                       // The last argument of Type is the control the focus goes to next. Leaving
                       // the edit is what writes its number, so a text typed without a next
                       // control would stay unwritten until OK.
                       Type(s, Page::kCylinderDiameter, L"0.4", Page::kConeDiameter);
                       Type(s, Page::kConeDiameter, L"1.5", Page::kOffset);
                   },
                   [](HWND s, Page&) { EXPECT_TRUE(user::Click(s, IDOK)); }});
    EXPECT_EQ(L"0.3", cylinder);
    EXPECT_EQ(L"0.5", cone);
    // Exact comparison is fair here: 0.4 / 2 gives exactly the double 0.2, since halving changes
    // just the exponent, and 1.5 / 2 = 0.75 has no rounding at all.
    EXPECT_EQ(0.2, arrow->CylinderRadius);
    EXPECT_EQ(0.75, arrow->ConeRadius);
    // The shaft and the cone hold radii of their own. Checking them as well proves the write went
    // through the arrow to its parts and did not stop at the arrow's fields.
    EXPECT_EQ(0.2, arrow->GetShaft()->LowerRadius) << "the parts took the new radii";
    EXPECT_EQ(0.75, arrow->GetCone()->LowerRadius);
}

// Both ends of the range are tried from inside and outside: 3 and 1000 are stored, 2 and 1001 are
// not. The same count is called CircleElements on the legacy arrow and Accuracy on the GL arrow.
TEST_F(VectorArrowPageTest, CircleElementsOutsideThreeToAThousandAreRefused) {
    struct Case {
        bool gl;
        const wchar_t* typed;
        int stored;  // -1: refused, the arrow keeps its count
    } cases[] = {{false, L"2", -1}, {false, L"1001", -1}, {false, L"3", 3},  {false, L"1000", 1000},
                 {true, L"2", -1},  {true, L"1001", -1},  {true, L"3", 3},   {true, L"1000", 1000},
                 {true, L"x", -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::WideToUtf8(c.typed) + (c.gl ? " GL" : " legacy"));
        // Read anew for each case, because accepted cases leave their count behind. The GL rows
        // store 3 and then 1000, so the last row, the refused "x", has to find 1000 before and
        // after.
        const int before = c.gl ? GLArrow()->Accuracy : LegacyArrow()->CircleElements;
        const bool refused = c.stored < 0;
        const auto events = RunPage(c.gl,
                                    {[&](HWND s, Page&) {
                                         // The write happens here, as the focus moves on. The
                                         // sheet is then cancelled, so the accepted 3 and 1000
                                         // also show that Cancel does not take back a number
                                         // already written.
                                         Type(s, Page::kCircleElements, c.typed, Page::kConeHeight);
                                     },
                                     [](HWND s, Page&) { EXPECT_TRUE(user::Click(s, IDCANCEL)); }},
                                    refused ? std::vector<int>{IDOK} : std::vector<int>{});
        const int after = c.gl ? GLArrow()->Accuracy : LegacyArrow()->CircleElements;
        EXPECT_EQ(refused ? before : c.stored, after);
        // Building a wstring makes this a comparison of characters; two wchar_t pointers would be
        // compared by address. Text that is no integer has a message of its own, apart from the
        // one for a number out of range.
        const std::wstring message = std::wstring(L"x") == c.typed ? L"Please enter an integer."
                                                                    : L"Please enter an integer between 3 and 1000.";
        // The whole list is compared, so a refused number must bring exactly one message box and
        // an accepted one none.
        EXPECT_EQ(refused ? std::vector<std::wstring>{message} : std::vector<std::wstring>{}, MessageTexts(events));
    }
}

// A length is one number, so the vector v must be turned down and the scalar s taken, on both
// kinds of arrow.
TEST_F(VectorArrowPageTest, OnlyASingleNumberCanBeChosenForTheLength) {
    struct Case {
        bool gl;
        const wchar_t* variable;
        bool accepted;
    } cases[] = {{false, L"v", false}, {false, L"s", true}, {true, L"v", false}, {true, L"s", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::WideToUtf8(c.variable) + (c.gl ? " GL" : " legacy"));
        // The start values are ones the checks below reject, so the test fails if the second step
        // is never reached.
        bool buttonEnabled = false;
        int source = -1;
        const auto events = RunPage(
            c.gl,
            {[](HWND s, Page&) {
                 // Value is clicked first to start from a known state whatever the arrow held: the
                 // choose button is then disabled, and the click on Variable has to enable it
                 // before it can be used.
                 EXPECT_TRUE(user::Click(s, Page::kValueRadio));
                 EXPECT_FALSE(user::IsEnabled(s, Page::kChooseVariable)) << "a constant length";
                 EXPECT_TRUE(user::Click(s, Page::kVariableRadio));
                 EXPECT_TRUE(user::Click(s, Page::kChooseVariable));
             },
             [&](HWND s, Page& page) {
                 // Looked at in a step of its own, after the chooser has been answered, and before
                 // Cancel while the page still exists.
                 buttonEnabled = user::IsEnabled(s, Page::kChooseVariable);
                 source = page.m_scaleSource;
                 EXPECT_TRUE(user::Click(s, IDCANCEL));
             }},
            c.accepted ? std::vector<int>{} : std::vector<int>{IDOK},
            [&](platform::ScriptedUiDriver& driver) { driver.Dialog(L"Variable Chooser", PickInChooser(c.variable)); });
        EXPECT_EQ(Page::kVariable, source) << "the radio stays on Variable";
        EXPECT_TRUE(buttonEnabled);
        // Asked of the arrow after the run, as a write may replace the value object. The sheet was
        // cancelled, so a name found here was bound at the moment of the choice.
        const std::wstring name = c.gl ? NameOf(GLArrow()->GetVectorValue()) : NameOf(LegacyArrow()->GetVectorValue());
        if (c.accepted) {
            EXPECT_EQ(L"s", name);
            EXPECT_TRUE(MessageTexts(events).empty());
        } else {
            EXPECT_EQ(L"", name) << "the variable radio's write binds no name";
            EXPECT_EQ(std::vector<std::wstring>{L"Cannot select matrix or vector for the scaling size"},
                      MessageTexts(events));
        }
    }
}

// Tells the two sorts of write apart by the meshes of the parts: an offset must leave both alone,
// a cone height must make the cone's mesh anew.
TEST_F(VectorArrowPageTest, AGLOffsetKeepsThePartsAndAConeHeightRebuildsThem) {
    GLVectorArrow* arrow = GLArrow();
    // These pointers are used up to the last step, so the test relies on the arrow keeping the
    // same two part objects while their meshes are rebuilt.
    GLCylinder* parts[2] = {arrow->GetShaft(), arrow->GetCone()};
    // A drawing builds both parts.
    platform::Image image;
    ASSERT_EQ(1, glPlot->RenderToImage(image));
    ASSERT_TRUE(parts[0]->IsMeshBuilt() && parts[1]->IsMeshBuilt());
    // The counts are taken after the drawing; taken earlier, the first build itself would look
    // like a rebuild.
    long long builds[2] = {parts[0]->GetBuildCount(), parts[1]->GetBuildCount()};
    bool keptAfterOffset = false;
    bool rebuiltAfterHeight = false;
    RunPage(true, {[&](HWND s, Page&) { Type(s, Page::kOffset, L"0.25", Page::kMultiplyFactor); },
                   [&](HWND s, Page&) {
                       keptAfterOffset = true;
                       // Both conditions are needed: a mesh dropped and built again by a draw in
                       // between is built once more, and just its higher count gives it away.
                       for (int i = 0; i < 2; ++i)
                           keptAfterOffset = keptAfterOffset && parts[i]->IsMeshBuilt() &&
                                             parts[i]->GetBuildCount() == builds[i];
                       // Typed after the offset has been judged, so that the rebuild it causes
                       // cannot be blamed on the offset.
                       Type(s, Page::kConeHeight, L"2", Page::kOffset);
                   },
                   [&](HWND s, Page&) {
                       // Rebuilt: marked for it, or built anew by a draw since.
                       rebuiltAfterHeight =
                           !parts[1]->IsMeshBuilt() || parts[1]->GetBuildCount() > builds[1];
                       EXPECT_TRUE(user::Click(s, IDOK));
                   }});
    EXPECT_TRUE(keptAfterOffset);
    EXPECT_TRUE(rebuiltAfterHeight);
    EXPECT_DOUBLE_EQ(0.25, arrow->VectorOffset);
    EXPECT_DOUBLE_EQ(2.0, arrow->ConeHeight);
    // The part's own height is read too: the new cone height must have reached the cone, not just
    // the arrow.
    EXPECT_DOUBLE_EQ(2.0, arrow->GetCone()->Height);
}

TEST_F(VectorArrowPageTest, WritesAlsoReachTheArrowDuringARun) {
    // A busy run refuses only the idle lock: the arrow takes the lock that
    // waits for the run, so its writes go through where the line page's are
    // refused; the sheet's apply is refused.
    for (bool gl : {false, true}) {
        SCOPED_TRACE(gl ? "GL" : "legacy");
        // Made inside the loop, so each arrow gets a busy run of its own that lasts until the end
        // of its pass, past the check of the offset.
        BusyRun run;
        // The offset is written on leaving the edit. Cancel closes the sheet, so the 0.5 found
        // afterwards cannot have come from an OK.
        RunPage(gl, {[](HWND s, Page&) { Type(s, Page::kOffset, L"0.5", Page::kMultiplyFactor); },
                     [](HWND s, Page&) { EXPECT_TRUE(user::Click(s, IDCANCEL)); }});
        EXPECT_DOUBLE_EQ(0.5, gl ? GLArrow()->VectorOffset : LegacyArrow()->VectorOffset);
    }
}

TEST_F(VectorArrowPageTest, ALegacyLengthBoundToAVariableFollowsThePlaybackIndex) {
    // An ASSERT that fails inside the helper returns from the helper alone; this wrapper makes the
    // failure end the test too, before anything relies on the logged samples.
    ASSERT_NO_FATAL_FAILURE(LogRunOfP());
    D3DVectorArrow* arrow = LegacyArrow();
    std::wstring shown;
    RunPage(false, {[](HWND s, Page&) {
                        // The radio comes before the name, switching the length from a constant to
                        // a variable so that the typed name is bound.
                        EXPECT_TRUE(user::Click(s, Page::kVariableRadio));
                        Type(s, Page::kVariableName, L"p", Page::kMultiplyFactor);
                        Type(s, Page::kMultiplyFactor, L"2", Page::kOffset);
                    },
                    [&](HWND s, Page&) {
                        // Read in the next step, when the page has had its refresh after the
                        // binding.
                        shown = user::Text(s, Page::kScaleNumber);
                        EXPECT_TRUE(user::Click(s, IDOK));
                    }});
    ASSERT_TRUE(arrow->GetVectorValue()->IsVariable());
    EXPECT_EQ(L"p", NameOf(arrow->GetVectorValue()));
    EXPECT_EQ(L"30", shown) << "a new binding takes the newest sample";
    EXPECT_FLOAT_EQ(2.0f, arrow->VectorScale);
    // OK wrote a new value: the legacy plot dialog that opened the sheet
    // binds its plot anew (the plot's list still held the replaced value).
    legacyPlot->OnNewRun();
    legacyPlot->SetPlaybackPosition(0, 1);
    // Position 1 gives 10 and not 20: the multiplier 2 typed above is kept in VectorScale, and
    // GetValue returns the sample without it.
    EXPECT_FLOAT_EQ(10.0f, arrow->GetVectorValue()->GetValue());
    legacyPlot->SetPlaybackPosition(0, 2);
    EXPECT_FLOAT_EQ(20.0f, arrow->GetVectorValue()->GetValue());
}

TEST_F(VectorArrowPageTest, WrittenNumbersSurviveTheTextAndXMLForms) {
    // Each Type hands the focus to the edit filled next, so the numbers are written one after
    // another. The last one goes back to the offset just to leave the scale number and have it
    // written. The lambda captures nothing and serves both runs.
    const auto typeAll = [](HWND s, Page&) {
        Type(s, Page::kCircleElements, L"24", Page::kCylinderDiameter);
        Type(s, Page::kCylinderDiameter, L"0.2", Page::kConeDiameter);
        Type(s, Page::kConeDiameter, L"0.6", Page::kConeHeight);
        Type(s, Page::kConeHeight, L"0.7", Page::kOffset);
        Type(s, Page::kOffset, L"-1.5", Page::kMultiplyFactor);
        Type(s, Page::kMultiplyFactor, L"4", Page::kScaleNumber);
        Type(s, Page::kScaleNumber, L"3", Page::kOffset);
    };
    const auto ok = [](HWND s, Page&) { EXPECT_TRUE(user::Click(s, IDOK)); };
    RunPage(false, {typeAll, ok});
    RunPage(true, {typeAll, ok});

    // Used for the arrow itself and for its copies. An ASSERT in here leaves the lambda alone, so
    // the remaining forms are still checked; the trace tells which form failed.
    auto expectLegacy = [](D3DBasicObject* object, const char* form) {
        SCOPED_TRACE(form);
        ASSERT_NE(nullptr, object);
        // The kind is checked first because the cast below is unchecked.
        ASSERT_EQ(kD3DKindVectorArrow, object->GetKind());
        auto& arrow = *static_cast<D3DVectorArrow*>(object);
        EXPECT_EQ(24, arrow.CircleElements);
        EXPECT_FLOAT_EQ(0.2f, arrow.CylinderDiameter);
        EXPECT_FLOAT_EQ(0.6f, arrow.ConeDiameter);
        EXPECT_FLOAT_EQ(0.7f, arrow.ConeHeight);
        EXPECT_FLOAT_EQ(-1.5f, arrow.VectorOffset);
        EXPECT_FLOAT_EQ(4.0f, arrow.VectorScale);
        EXPECT_FLOAT_EQ(3.0f, arrow.GetVectorValue()->GetValue());
        EXPECT_FALSE(arrow.GetVectorValue()->IsVariable());
    };
    expectLegacy(LegacyArrow(), "written");
    for (bool xml : {false, true}) {
        // The copy is a separate plot, so its arrow is searched by name from the copy's own root
        // and not taken from the fixture.
        D3DPlot* copy = CopyOfLegacyPlot(handle, legacyPlot, xml);
        ASSERT_NE(nullptr, copy) << xml;
        expectLegacy(FindLegacy(copy->GetScene()->GetRoot(), L"Vector"), xml ? "XML" : "text");
    }

    // The GL arrow's XML read back over defaults.
    GLVectorArrow* gl = GLArrow();
    auto expectGL = [](GLVectorArrow& arrow, const char* form) {
        SCOPED_TRACE(form);
        EXPECT_EQ(24, arrow.Accuracy);
        // The GL arrow stores radii: the typed diameters 0.2 and 0.6 have to arrive as 0.1 and
        // 0.3, where the legacy arrow keeps 0.2 and 0.6.
        EXPECT_DOUBLE_EQ(0.1, arrow.CylinderRadius);
        EXPECT_DOUBLE_EQ(0.3, arrow.ConeRadius);
        EXPECT_DOUBLE_EQ(0.7, arrow.ConeHeight);
        EXPECT_DOUBLE_EQ(-1.5, arrow.VectorOffset);
        EXPECT_DOUBLE_EQ(4.0, arrow.VectorScale);
        EXPECT_DOUBLE_EQ(3.0, arrow.GetVectorValue()->GetValue());
    };
    expectGL(*gl, "written");
    MyString out;
    int depth = 0;
    // The arrow's output is wrapped in a tag here, so that the loaded document has one section to
    // hand to ReadXML.
    AppendXmlStartTag(out, L"VectorArrow3D", depth);
    ASSERT_EQ(1, gl->WriteXML(out, depth));
    AppendXmlEndTag(out, L"VectorArrow3D", depth);
    XMLDocument document;
    ASSERT_TRUE(document.LoadString(out.GetString()));
    int position = 0;
    XMLSection* section = document.GetRoot()->GetNextSection(position);
    ASSERT_NE(nullptr, section);
    GLSceneWithPlotManager* scene = glPlot->GetScene();
    const int locked = scene->LockRenderThreads();
    // Each field gets a number other than the written one, for example 16 for 24, so that the
    // check afterwards passes only if ReadXML brought it back. The render threads are held off
    // meanwhile.
    gl->Accuracy = 16;
    gl->CylinderRadius = gl->ConeRadius = gl->ConeHeight = 1;
    gl->VectorOffset = 0;
    gl->VectorScale = 1;
    // The result is kept and asserted after the unlock. An ASSERT placed before it would return
    // from the test with the render threads still locked. The unlock itself is done only if the
    // lock was obtained.
    const int read = gl->ReadXML(nullptr, section);
    if (locked) scene->UnlockRenderThreads();
    ASSERT_EQ(1, read);
    expectGL(*gl, "XML");
}

TEST_F(VectorArrowPageTest, HelpOpensTheVectorTopic) {
    const auto events = RunPage(false, {[](HWND s, Page&) {
                                            EXPECT_TRUE(user::Click(s, Page::kHelpButton));
                                            EXPECT_TRUE(user::Click(s, IDCANCEL));
                                        }});
    EXPECT_EQ(1, HelpRequests(events, L"3DAnimationVector.htm"));
}

TEST_F(VectorArrowPageTest, ThePageMatchesItsPicture) {
    CBitmap image;
    RunPage(false, {[&](HWND s, Page& page) {
                        // Drawn inside the step, while the page's window exists. It is the window
                        // of the page and not of the sheet, so the frame, tabs and buttons of the
                        // sheet are no part of the picture.
                        EXPECT_TRUE(platform::RenderWindow(page.GetSafeHwnd(), &image));
                        EXPECT_TRUE(user::Click(s, IDCANCEL));
                    }});
    EXPECT_TRUE(image_compare::MatchesReference(
        image, testing_support::TestDataFile(__FILE__, "CD3DVectorArrowPropertyPage.png"), 100));
}

} // namespace
