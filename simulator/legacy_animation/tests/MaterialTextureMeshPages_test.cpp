// The material, texture and mesh pages of the object property sheet through
// the UI driver: a table of control actions on legacy meshes and a GL mesh
// with the field each writes and whether the sheet applied (redrew) it; the
// material page's conversions and trackbar steps; the texture page's groups
// of both mesh kinds, its browse and its GL images; help topics; and
// settings that survive the text and XML forms.

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "testing/sheet/ObjectSheetFixture.h"
#include "scene_dialogs/D3DMaterialPropertyPage.h"
#include "scene_dialogs/D3DMeshPropertyPage.h"
#include "scene_dialogs/D3DTexturePropertyPage.h"
#include "scene_dialogs/SceneDialogModel.h"
#include "scene_dialogs/SceneSettings.h"
#include "app/HelpTopics.h"
#include "legacy_scene/D3DMesh.h"
#include "legacy_scene/D3DValue.h"
#include "legacy_scene/D3DVector.h"
#include "legacy_scene/LegacyText.h"
#include "platform/ctrlconst.h"
#include "scene/GLMesh.h"
#include "scene/GLValue.h"
#include "scene/GLVector.h"
#include "platform/image.h"
#include "platform/paint.h"
#include "testing/ImageCompare.h"
#include "testing/TempDir.h"

namespace {

using namespace object_sheet_test;
using MaterialPage = CD3DMaterialPropertyPage;
using TexturePage = CD3DTexturePropertyPage;
using MeshPage = CD3DMeshPropertyPage;

// The tabs of a legacy cube's sheet and of a GL cube's.
constexpr int kLegacyMeshTab = 3;
constexpr int kLegacyTextureTab = 4;
constexpr int kLegacyMaterialTab = 5;
// The GL sheet has its texture page at index 3, where the legacy sheet has its mesh page, so a tab
// constant is valid for one kind of sheet and not the other.
constexpr int kGLTextureTab = 3;

// The answer that ExperimentFolder gives. It is a global because that function is installed as a
// plain callback with no object to ask; SetUp empties it before each test so no value leaks from
// one to the next.
std::wstring g_experimentFolder;

// Stands in for the model's experiment directory call. The return value tells whether there is a
// folder: an empty global gives 0 with an empty string, anything else gives 1.
int ExperimentFolder(Model*, MyString& folder) {
    folder.AssignWide(g_experimentFolder.c_str());
    return g_experimentFolder.empty() ? 0 : 1;
}

std::wstring Wide(const std::string& text) { return platform::Utf8ToWide(text); }

// A number typed into a box, then the focus moved on as a person does: the
// page writes when the focus enters the next box.
void Type(HWND s, int box, const wchar_t* text, int next) {
    // The text must go in before the focus moves, because it is the move to `next` that makes the
    // page read its boxes. The expectations don't stop the step, so a wrong control id shows up
    // here and again in the check of the field.
    EXPECT_TRUE(user::SetText(s, box, text));
    EXPECT_TRUE(user::Focus(s, next));
}

// The legacy sheet applies a change by having the object take its values
// again, which sets the mesh's current scale from its scale: a marker
// scale that survives means nothing was applied.
void MarkUnapplied(D3DMesh* mesh) { mesh->CurrentScale.GetX()->SetValue(-7); }
// The comparison is exact on purpose: -7 has an exact float form, so an untouched marker reads
// back as -7 and any other value means the mesh took its scale again. A mesh whose own scale is -7
// in X would defeat this.
bool Applied(const D3DMesh* mesh) { return mesh->CurrentScale.GetX()->GetValue() != -7.0f; }

// Shorthand for the first component, which is enough for checks where one component tells the
// result.
float X(const D3DVector& vector) { return vector.GetX()->GetValue(); }
// Writes through the component value objects the vector already holds and does not replace them.
void Set(D3DVector& vector, float x, float y, float z) {
    vector.GetX()->SetValue(x);
    vector.GetY()->SetValue(y);
    vector.GetZ()->SetValue(z);
}

// Adds to the sheet fixture a counter of model calls, a model without an experiment folder, and a
// way to run a legacy sheet on a chosen tab while the steps can reach its live page.
class MaterialTextureMeshPagesTest : public ObjectSheetTest {
protected:
    void SetUp() override {
        ObjectSheetTest::SetUp();
        // The counter is created before the call table is read. The table is then copied, changed
        // in one entry and set again, so whatever the other entries hold at that point stays in
        // force; building a fresh table would lose them.
        counting.emplace();
        g_experimentFolder.clear();
        SceneDialogModelCalls calls = GetSceneDialogModelCalls();
        calls.experimentDirectory = &ExperimentFolder;
        SetSceneDialogModelCalls(calls);
    }
    void TearDown() override {
        // Undone in the reverse order of SetUp: the counter goes while the base fixture is still
        // up.
        counting.reset();
        ObjectSheetTest::TearDown();
    }

    // The cast is unchecked, so the name has to be that of a legacy mesh; another kind of object
    // would give a wrong pointer and not a null one.
    D3DMesh* Mesh(const wchar_t* name) const { return static_cast<D3DMesh*>(Legacy(name)); }

    // The sheet of the legacy mesh opened on the tab (no other page is
    // made), then the steps; `shown` is the sheet meanwhile.
    INT_PTR RunLegacy(D3DMesh* mesh, int tab, std::vector<Step> steps, std::vector<platform::UiEvent>* events = nullptr,
                      std::function<void(platform::ScriptedUiDriver&)> more = nullptr) {
        // The sheet is built with the wanted tab as its start page, so the tests need no tab
        // change that could itself make a page write its values.
        CD3DObjectPropertySheet sheet(kSheetCaption, nullptr, static_cast<UINT>(tab));
        EXPECT_EQ(1, sheet.AddD3DObjectPages(mesh, legacyPlot, model));
        // `shown` points at a local of this method. It is set just before the run and cleared
        // right after it, so steps may use it but code after RunLegacy must not.
        shown = &sheet;
        const INT_PTR result = Run(sheet, std::move(steps), {}, events, std::move(more));
        shown = nullptr;
        return result;
    }
    template <class Page>
    Page* ShownPage() const {
        // Null comes back both when no sheet is running and when the active page is of another
        // class. The expectation records the failure but lets the step go on, so a caller must
        // test the pointer before using it.
        auto* page = shown ? dynamic_cast<Page*>(shown->GetActivePage()) : nullptr;
        EXPECT_NE(nullptr, page) << "the page is shown";
        return page;
    }

    // Held as an optional so that its lifetime runs from SetUp to TearDown and not from the
    // construction of the fixture.
    std::optional<CountingModelCalls> counting;
    CD3DObjectPropertySheet* shown = nullptr;
};

// One control action on a legacy cube's page: the mesh prepared, the action
// and its check, whether the sheet applied the change, and the button that
// closes the sheet (Cancel writes nothing more).
struct ActionCase {
    const char* name;
    int tab;
    // Runs on the mesh before the sheet is made, so the page loads the prepared values as its
    // starting state.
    std::function<void(D3DMesh&)> prepare;
    std::function<void(HWND)> action;
    std::function<void(const D3DMesh&)> check;
    // Compared with the marker scale after the sheet has closed: true means the mesh took its
    // values again after the marker was set.
    bool applied;
    // With Cancel as the default, whatever `check` finds in the mesh was written by the action
    // itself and not by closing the sheet.
    int close = IDCANCEL;
};

// Runs the table on one and the same cube, so what an earlier case wrote is still there in a later
// one. A new case must set in `prepare` every field its action or its redraw depends on.
TEST_F(MaterialTextureMeshPagesTest, EachLegacyActionWritesItsFieldAndAppliesOnlyWhereItShould) {
    const ActionCase cases[] = {
        {"texture off: a wrap number is written without redraw", kLegacyTextureTab, [](D3DMesh& m) { m.ApplyTexture = 0; },
         [](HWND s) { Type(s, TexturePage::kYWrapX, L"0.5", TexturePage::kZWrapX); },
         [](const D3DMesh& m) { EXPECT_FLOAT_EQ(0.5f, X(m.TextureYAxisWrap)); }, false},
        {"ticking Apply Texture writes and redraws", kLegacyTextureTab, [](D3DMesh& m) { m.ApplyTexture = 0; },
         [](HWND s) { EXPECT_TRUE(user::Click(s, TexturePage::kApplyTexture)); },
         [](const D3DMesh& m) { EXPECT_EQ(1, m.ApplyTexture); }, true},
        {"unticking Apply Texture redraws", kLegacyTextureTab, [](D3DMesh& m) { m.ApplyTexture = 1; },
         [](HWND s) { EXPECT_TRUE(user::Click(s, TexturePage::kApplyTexture)); },
         [](const D3DMesh& m) { EXPECT_EQ(0, m.ApplyTexture); }, true},
        {"texture on: a new origin redraws", kLegacyTextureTab, [](D3DMesh& m) { m.ApplyTexture = 1; },
         [](HWND s) { Type(s, TexturePage::kTextureOriginX, L"0.25", TexturePage::kTextureOriginY); },
         [](const D3DMesh& m) { EXPECT_FLOAT_EQ(0.25f, m.TextureXOrigin->GetValue()); }, true},
        {"a stored style 7 shows Flat and is written back as 0", kLegacyTextureTab,
         [](D3DMesh& m) {
             m.ApplyTexture = 1;
             // A value that matches no radio button. The page falls back to Flat, and the next
             // write stores the code of the shown button: 7 in the mesh becomes 0.
             m.TextureWrapStyle = 7;
         },
         [](HWND s) {
             EXPECT_EQ(1, user::Checked(s, TexturePage::kFlatRadio));
             // No text is changed here; moving the focus is enough to make the page write
             // everything it shows, including the corrected style.
             EXPECT_TRUE(user::Focus(s, TexturePage::kFileName));
         },
         [](const D3DMesh& m) { EXPECT_EQ(0, m.TextureWrapStyle); }, true},
        {"a wrap style radio", kLegacyTextureTab, [](D3DMesh& m) { m.ApplyTexture = 1; },
         [](HWND s) { EXPECT_TRUE(user::Click(s, TexturePage::kSphereRadio)); },
         [](const D3DMesh& m) { EXPECT_EQ(D3DMesh::kWrapSphere, m.TextureWrapStyle); }, true},
        {"ticking the override enables four radios and notifies", kLegacyMeshTab,
         [](D3DMesh& m) {
             m.OverrideRenderQuality = 0;
             // Starts from Gouraud so that the enabled state of the radios depends on the override
             // alone. The Phong button stays disabled even with the override on.
             m.RenderQuality = kD3DRenderGouraud;
         },
         [](HWND s) {
             EXPECT_FALSE(user::IsEnabled(s, MeshPage::kWireFrameRadio));
             EXPECT_TRUE(user::Click(s, MeshPage::kOverride));
             for (int radio : {MeshPage::kWireFrameRadio, MeshPage::kUnlitFlatRadio, MeshPage::kFlatRadio,
                               MeshPage::kGouraudRadio})
                 EXPECT_TRUE(user::IsEnabled(s, radio)) << radio;
             EXPECT_FALSE(user::IsEnabled(s, MeshPage::kPhongRadio));
         },
         [](const D3DMesh& m) { EXPECT_EQ(1, m.OverrideRenderQuality); }, true},
        {"unticking the override disables them and notifies", kLegacyMeshTab,
         [](D3DMesh& m) { m.OverrideRenderQuality = 1; },
         [](HWND s) {
             EXPECT_TRUE(user::Click(s, MeshPage::kOverride));
             EXPECT_FALSE(user::IsEnabled(s, MeshPage::kFlatRadio));
         },
         [](const D3DMesh& m) { EXPECT_EQ(0, m.OverrideRenderQuality); }, true},
        {"138 shows Phong disabled; leaving it for wire frame", kLegacyMeshTab,
         [](D3DMesh& m) {
             m.OverrideRenderQuality = 1;
             m.RenderQuality = kD3DRenderPhong;
         },
         [](HWND s) {
             // The stored code is shown truthfully although the button can't be chosen. Once
             // another radio is clicked the Phong button is still disabled, so the user can leave
             // this setting but not return to it.
             EXPECT_EQ(1, user::Checked(s, MeshPage::kPhongRadio));
             EXPECT_FALSE(user::IsEnabled(s, MeshPage::kPhongRadio));
             EXPECT_TRUE(user::Click(s, MeshPage::kWireFrameRadio));
             EXPECT_FALSE(user::IsEnabled(s, MeshPage::kPhongRadio)) << "no way back";
         },
         [](const D3DMesh& m) { EXPECT_EQ(kD3DRenderWireFrame, m.RenderQuality); }, true},
        {"code 0 shows Gouraud and OK stores 137 without redraw", kLegacyMeshTab,
         [](D3DMesh& m) {
             m.OverrideRenderQuality = 0;
             // The action here only looks at the page, so the write has to come from closing with
             // OK: the mesh goes from 0 to the Gouraud code while the marker scale survives. With
             // Cancel the 0 would stay and the check would fail.
             m.RenderQuality = 0;
         },
         [](HWND s) { EXPECT_EQ(1, user::Checked(s, MeshPage::kGouraudRadio)); },
         [](const D3DMesh& m) { EXPECT_EQ(kD3DRenderGouraud, m.RenderQuality); }, false, IDOK},
        {"the material check box writes and applies", kLegacyMaterialTab, [](D3DMesh& m) { m.ApplyMaterial = 0; },
         [](HWND s) { EXPECT_TRUE(user::Click(s, MaterialPage::kApplyMaterial)); },
         [](const D3DMesh& m) { EXPECT_EQ(1, m.ApplyMaterial); }, true},
    };
    for (const ActionCase& c : cases) {
        SCOPED_TRACE(c.name);
        D3DMesh* cube = Mesh(L"Cube");
        c.prepare(*cube);
        RunLegacy(cube, c.tab,
                  {[&](HWND s) {
                      // The marker is set inside the step, when the sheet is already open, so
                      // nothing that opening it does to the scale can count as an applied change.
                      MarkUnapplied(cube);
                      c.action(s);
                      EXPECT_TRUE(user::Click(s, c.close));
                  }});
        // Checked after the sheet has gone, so the writes made by the closing button are included.
        c.check(*cube);
        EXPECT_EQ(c.applied, Applied(cube));
    }
}

// Opening the page and pressing OK is not neutral. The controls hold whole steps and 8-bit
// colours, so values that don't fit are cut down on display and the cut values are written back.
TEST_F(MaterialTextureMeshPagesTest, TheMaterialPageWritesWhatItShowsEvenUntouched) {
    D3DMesh* cube = Mesh(L"Cube");
    cube->Alpha->SetValue(0.29f);
    // Cleared so that the 1 found afterwards must come from the page writing the alpha.
    cube->AlphaChanged = 0;
    Set(cube->MaterialSpecularColor, 0.5f, 0.5f, 0.5f);
    Set(cube->MaterialEmissiveColor, 1.0f, 0.0f, 0.2f);
    cube->MaterialPower->SetValue(4.0f);
    // Starts at a position the slider can't show, so a step that stops early fails the comparison
    // below.
    int shown = -1;
    COLORREF specular = 0, emissive = 0;
    std::wstring power;
    RunLegacy(cube, kLegacyMaterialTab,
              {[&](HWND s) {
                  auto* page = ShownPage<MaterialPage>();
                  // This returns from the step and not from the test, so the checks after
                  // RunLegacy still run and then fail on the starting values.
                  ASSERT_NE(nullptr, page);
                  shown = page->m_transparency.GetPos();
                  specular = page->m_specular.m_color;
                  emissive = page->m_emissive.m_color;
                  power = user::Text(s, MaterialPage::kPower);
                  EXPECT_TRUE(user::Click(s, IDOK));
              }});
    EXPECT_EQ(28, shown) << "0.29 in single precision x 100 is 28.999...";
    // 0.5 x 255 is 127.5 and the fraction is dropped, not rounded up.
    EXPECT_EQ(RGB(127, 127, 127), specular);
    // 1.0, 0.0 and 0.2 become 255, 0 and 51; the last shows that a product that lands on a whole
    // number is kept.
    EXPECT_EQ(RGB(255, 0, 51), emissive);
    EXPECT_EQ(L"4", power);
    // Position 28 divided by 100: the alpha has moved from 0.29 to 0.28 without the user touching
    // the slider.
    EXPECT_FLOAT_EQ(0.28f, cube->Alpha->GetValue());
    EXPECT_EQ(1, cube->AlphaChanged);
    // Exact equality: the page has to divide the colour byte by 255 in single precision, as this
    // expression does.
    EXPECT_EQ(127.0f / 255.0f, X(cube->MaterialSpecularColor)) << "0.5 -> 127 -> 0.49803922";
    EXPECT_FLOAT_EQ(4.0f, cube->MaterialPower->GetValue());
}

TEST_F(MaterialTextureMeshPagesTest, TheTrackbarStepsEndAtBothEndsAndWriteOnlyTheAlpha) {
    // Inside this test the name hides the fixture's own Step, which the list passed to RunLegacy
    // still builds. Each row gives a starting position, a scroll code and the position expected
    // after it.
    struct Step {
        int from;
        UINT code;
        int to;
    } steps[] = {{95, TB_PAGEDOWN, 100}, {90, TB_PAGEDOWN, 95}, {5, TB_PAGEUP, 0},   {10, TB_PAGEUP, 5},
                 {0, TB_LINEUP, 0},      {100, TB_LINEDOWN, 100}, {40, TB_TOP, 0}, {40, TB_BOTTOM, 100},
                 {40, TB_ENDTRACK, 40}};
    D3DMesh* cube = Mesh(L"Cube");
    cube->ApplyMaterial = 0;
    const float power = cube->MaterialPower->GetValue();
    std::vector<int> positions;
    RunLegacy(cube, kLegacyMaterialTab,
              {[&](HWND s) {
                  HWND bar = user::Control(s, MaterialPage::kTransparency);
                  // A trackbar reports to its parent, so the scroll message is sent to the page
                  // with the bar's handle as its parameter.
                  HWND page = ::GetParent(bar);
                  for (const Step& step : steps) {
                      ::SendMessageW(bar, TBM_SETPOS, TRUE, step.from);
                      ::SendMessageW(page, WM_HSCROLL, MAKEWPARAM(step.code, 0), reinterpret_cast<LPARAM>(bar));
                      // The bar itself got no key or mouse input, so any move read back here was
                      // made by the page's handler.
                      positions.push_back(static_cast<int>(::SendMessageW(bar, TBM_GETPOS, 0, 0)));
                  }
                  // The scroll messages above have already changed the alpha, so the flag and the
                  // marker are reset before the slider write that is checked next.
                  cube->AlphaChanged = 0;
                  MarkUnapplied(cube);
                  EXPECT_TRUE(user::SetSliderPos(s, MaterialPage::kTransparency, 37));
                  // Checked within the step, before the sheet closes: 37 / 100 has to be in the
                  // mesh already.
                  EXPECT_FLOAT_EQ(0.37f, cube->Alpha->GetValue()) << "the slider writes at once";
                  EXPECT_EQ(1, cube->AlphaChanged);
                  EXPECT_TRUE(Applied(cube)) << "the last apply brings the mesh up to date";
                  EXPECT_TRUE(user::Click(s, IDCANCEL));
              }});
    std::vector<int> expected;
    for (const Step& step : steps)
        expected.push_back(step.to);
    EXPECT_EQ(expected, positions);
    EXPECT_EQ(0, cube->ApplyMaterial) << "only the alpha";
    // Exact equality is right here, since the power should not have been rewritten with another
    // value at all.
    EXPECT_EQ(power, cube->MaterialPower->GetValue());
}

TEST_F(MaterialTextureMeshPagesTest, APowerTypedBeforeAColourClickIsWrittenWithTheColour) {
    D3DMesh* cube = Mesh(L"Cube");
    std::vector<platform::UiEvent> events;
    RunLegacy(
        cube, kLegacyMaterialTab,
        {[&](HWND s) {
             // No focus move follows the typing, so it is the click on the colour button that has
             // to bring the typed power into the mesh.
             EXPECT_TRUE(user::SetText(s, MaterialPage::kPower, L"12.5"));
             EXPECT_TRUE(user::Click(s, MaterialPage::kChooseSpecular));
             EXPECT_FLOAT_EQ(12.5f, cube->MaterialPower->GetValue());
             // The driver answers its first colour request with RGB(10, 20, 30), so red is 10 /
             // 255.
             EXPECT_FLOAT_EQ(10.0f / 255.0f, X(cube->MaterialSpecularColor));
             // Cancelled chooser: the colour stays, the typed power goes in.
             EXPECT_TRUE(user::SetText(s, MaterialPage::kPower, L"3"));
             EXPECT_TRUE(user::Click(s, MaterialPage::kChooseEmissive));
             EXPECT_FLOAT_EQ(3.0f, cube->MaterialPower->GetValue());
             // No number: refused with the framework's message, nothing written.
             EXPECT_TRUE(user::SetText(s, MaterialPage::kPower, L"strong"));
             // Clicking the check box makes the page read its boxes, and the text that is no
             // number brings up the message box for which the driver has an IDOK answer.
             EXPECT_TRUE(user::Click(s, MaterialPage::kApplyMaterial));
             // Help is pressed while the box still holds the bad text. The single message expected
             // below shows that Help does not read the boxes.
             EXPECT_TRUE(user::Click(s, MaterialPage::kHelpButton));
             EXPECT_TRUE(user::SetText(s, MaterialPage::kPower, L"3"));
             EXPECT_TRUE(user::Click(s, IDCANCEL));
         }},
        &events,
        [](platform::ScriptedUiDriver& driver) { driver.Color(RGB(10, 20, 30)).CancelColor().MessageBox(IDOK); });
    // Green from the first chooser, 20 / 255.
    EXPECT_FLOAT_EQ(20.0f / 255.0f, cube->MaterialSpecularColor.GetY()->GetValue());
    EXPECT_FLOAT_EQ(3.0f, cube->MaterialPower->GetValue());
    std::vector<std::wstring> boxes, opened;
    for (const platform::UiEvent& event : events) {
        if (event.kind == platform::UiEvent::Kind::MessageBox) boxes.push_back(event.text);
        if (event.kind == platform::UiEvent::Kind::ShellOpen) opened.push_back(event.text);
    }
    // Comparing whole lists also checks the count: one refusal and one help topic, with no
    // repeats.
    EXPECT_EQ(std::vector<std::wstring>{L"Please enter a number."}, boxes);
    EXPECT_EQ(std::vector<std::wstring>{HelpTopicLocation(L"3DAnimationMaterial.htm", 2)}, opened);
}

TEST_F(MaterialTextureMeshPagesTest, AGLMeshShowsTheScaleInPlaceOfTheWrapOriginAndALegacyMeshTheReverse) {
    // Both flags start at the opposite of what is expected, so a step that does not run can't
    // pass. For the origin both controls must be visible; for the scale one visible control is
    // enough to fail.
    bool legacyOrigin = false, legacyScale = true;
    RunLegacy(Mesh(L"Cube"), kLegacyTextureTab,
              {[&](HWND s) {
                  legacyOrigin = user::IsVisible(s, TexturePage::kWrapOriginX) &&
                                 user::IsVisible(s, TexturePage::kWrapOriginGroup);
                  legacyScale = user::IsVisible(s, TexturePage::kTextureScale) ||
                                user::IsVisible(s, TexturePage::kScaleLabel);
                  EXPECT_TRUE(user::Click(s, IDCANCEL));
              }});
    EXPECT_TRUE(legacyOrigin);
    EXPECT_FALSE(legacyScale);

    GLMesh* block = GL(L"Block")->AsMesh();
    ASSERT_NE(nullptr, block);
    // Set before the sheet opens, because the redraw checked further down depends on the mesh
    // being textured.
    block->Textured = 1;
    CD3DObjectPropertySheet sheet(kSheetCaption, nullptr, 0);
    ASSERT_EQ(1, sheet.AddGLObjectPages(block, glPlot, model));
    std::wstring scale;
    // The tab change is a step of its own, so the checks in the next step find the texture page
    // already active.
    Run(sheet, {[](HWND s) { EXPECT_TRUE(user::SelectTab(s, AFX_IDC_TAB_CONTROL, kGLTextureTab)); },
                [&](HWND s) {
                    EXPECT_FALSE(user::IsVisible(s, TexturePage::kWrapOriginGroup));
                    EXPECT_FALSE(user::IsVisible(s, TexturePage::kWrapOriginX));
                    EXPECT_FALSE(user::IsVisible(s, TexturePage::kWrapOriginXLabel));
                    EXPECT_TRUE(user::IsVisible(s, TexturePage::kTextureScalingGroup));
                    EXPECT_TRUE(user::IsVisible(s, TexturePage::kScaleLabel));
                    scale = user::Text(s, TexturePage::kTextureScale);
                    // Draws that came from opening the sheet or changing the tab are dropped from
                    // the count.
                    CountingModelCalls::DrawCount() = 0;
                    // The scale box writes with the next write.
                    EXPECT_TRUE(user::SetText(s, TexturePage::kTextureScale, L"2.5"));
                    EXPECT_TRUE(user::Focus(s, TexturePage::kYWrapX));
                    EXPECT_DOUBLE_EQ(2.5, block->GetTextureScale()->GetValue());
                    EXPECT_GT(CountingModelCalls::DrawCount().load(), 0) << "a textured GL mesh is redrawn";
                    EXPECT_TRUE(user::Click(s, IDOK));
                }});
    EXPECT_EQ(L"1", scale);
}

// A driver that records where each file dialog starts.
class RecordingDriver : public platform::ScriptedUiDriver {
public:
    bool OnFileDialog(HWND owner, const platform::FileDialogRequest& request,
                      platform::FileDialogAnswer* answer) override {
        // Recorded before the scripted answer is given, so the request is kept even if the script
        // has no answer ready.
        starts.push_back(request.initialFolder);
        extensions.push_back(request.defaultExtension);
        return ScriptedUiDriver::OnFileDialog(owner, request, answer);
    }
    std::vector<std::wstring> starts, extensions;
};

// A file below the textures folder is stored by its short name and any other by its full path.
// Choosing a file also ticks Apply Texture, and both values reach the mesh at once.
TEST_F(MaterialTextureMeshPagesTest, BrowseStoresATextureByItsNameBelowTheTexturesFolderAndOtherwiseInFull) {
    const std::string textures = platform::WideToUtf8(SceneTexturesFolder().GetString());
    ASSERT_FALSE(textures.empty()) << "the build's library lies in a bin folder";
    std::filesystem::create_directories(textures);
    // The process number in the name keeps test processes that run side by side from sharing or
    // removing each other's file.
    const std::string bare = std::to_string(::getpid()) + "_wood.bmp";
    const std::string inTextures = textures + "/" + bare;
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // dialog is asked for it. The content is no real image; the test compares names.
    std::ofstream(inTextures) << "image";
    testing_support::TempDir folder;
    const std::string elsewhere = folder.write("pictures/sky.png", "image");
    const std::filesystem::path workingBefore = std::filesystem::current_path();
    struct Case {
        const char* name;
        std::wstring before;  // the file name the page shows
        std::string chosen;
        std::wstring stored;
        std::wstring start;  // where the file dialog opens
    } cases[] = {
        {"in the textures folder", L"", inTextures, Wide(bare), Wide(textures)},
        {"outside both folders", L"", elsewhere, Wide(elsewhere), Wide(textures)},
        {"opened in the current file's folder", Wide(elsewhere), inTextures, Wide(bare), Wide(folder.path() + "/pictures")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        D3DMesh* cube = Mesh(L"Cube");
        // Off at the start, so the tick found afterwards must come from the browse.
        cube->ApplyTexture = 0;
        cube->TextureFileName.AssignWide(c.before.c_str());
        // The sheet is run by hand here because RunLegacy has no way to take a driver of another
        // class.
        CD3DObjectPropertySheet sheet(kSheetCaption, nullptr, kLegacyTextureTab);
        ASSERT_EQ(1, sheet.AddD3DObjectPages(cube, legacyPlot, model));
        RecordingDriver driver;
        std::wstring shown;
        int ticked = 0;
        // The file answer is queued for the dialog that the first step opens; the second step then
        // reads what the page made of it.
        driver
            .Dialog(kSheetCaption, {[&](HWND s) { EXPECT_TRUE(user::Click(s, TexturePage::kBrowse)); },
                                    [&](HWND s) {
                                        shown = user::Text(s, TexturePage::kFileName);
                                        ticked = user::Checked(s, TexturePage::kApplyTexture);
                                        // Closed with Cancel, so the name and the tick found in
                                        // the mesh can't have come from an OK.
                                        EXPECT_TRUE(user::Click(s, IDCANCEL));
                                    }})
            .File(Wide(c.chosen));
        {
            // The block limits the driver to the modal run; it is taken out again before the
            // checks and before the next case makes its own.
            platform::UiDriverScope scope(&driver);
            sheet.DoModal();
        }
        EXPECT_TRUE(driver.Finished());
        EXPECT_TRUE(driver.Problems().empty());
        EXPECT_EQ(c.stored, shown);
        EXPECT_EQ(1, ticked);
        EXPECT_EQ(c.stored, std::wstring(cube->TextureFileName.Text())) << "written at once";
        EXPECT_EQ(1, cube->ApplyTexture);
        // Stops the test if there was no dialog, since the next lines read the first entry.
        ASSERT_EQ(1u, driver.starts.size());
        EXPECT_EQ(c.start, driver.starts[0]);
        EXPECT_EQ(L"*.bmp", driver.extensions[0]);
    }
    // File dialogs can change the current folder of a process, which would break relative paths
    // elsewhere.
    EXPECT_EQ(workingBefore, std::filesystem::current_path()) << "the working folder never changes";
    // Removes the test's own file and leaves the textures folder, which may hold other files.
    std::remove(inTextures.c_str());
}

// The draws of the GL plot note the mesh's texture index as it was when the
// draw was asked for (the render threads held off meanwhile).
GLMesh* g_watched = nullptr;
// The draw hook further down captures nothing and reaches the mesh, its scene and the record
// through these globals, so they must be set before the hook is installed.
GLSceneWithPlotManager* g_watchedScene = nullptr;
std::vector<int> g_indexAtDraw;

// A change to the texture must drop the loaded images before the redraw is asked for; in the other
// order the draw could still use the old ones. An index of 0 or more means the mesh has its
// texture, -1 that it was dropped.
TEST_F(MaterialTextureMeshPagesTest, ANotifiedGLMeshDropsItsTextureImagesBeforeItIsRedrawn) {
    GLMesh* block = GL(L"Block")->AsMesh();
    ASSERT_NE(nullptr, block);
    block->Textured = 1;
    block->TextureFile.AssignWide(L"wood.bmp");
    // A frame drawn into an image waits for the render thread.
    platform::Image frame;
    ASSERT_EQ(1, glPlot->RenderToImage(frame));
    // Without a loaded texture at the start, the -1 found later would prove nothing.
    ASSERT_GE(block->TextureIndex, 0) << "the drawing took the texture";
    SceneDialogModelCalls watching = GetSceneDialogModelCalls();
    g_watched = block;
    g_watchedScene = glPlot->GetScene();
    g_indexAtDraw.clear();
    watching.drawPlotObject = [](Model* of, Plot* plot) {
        // The index is shared with the render threads, which could load the texture again before
        // it is read. The lock may fail, so it is given back only if it was taken.
        const int locked = g_watchedScene->LockRenderThreads();
        g_indexAtDraw.push_back(g_watched->TextureIndex);
        if (locked) g_watchedScene->UnlockRenderThreads();
        // Passes the call on to the draw function the counter had saved, if there is one, so that
        // watching does not replace the drawing.
        if (auto draw = CountingModelCalls::Saved().drawPlotObject) draw(of, plot);
    };
    SetSceneDialogModelCalls(watching);
    CD3DObjectPropertySheet sheet(kSheetCaption, nullptr, kGLTextureTab);
    ASSERT_EQ(1, sheet.AddGLObjectPages(block, glPlot, model));
    std::vector<platform::UiEvent> events;
    size_t drawsWhileOff = 0;
    Run(sheet,
        {[&](HWND s) {
             EXPECT_TRUE(user::Click(s, TexturePage::kChooseTransparency));
             EXPECT_EQ(std::vector<int>{-1}, g_indexAtDraw) << "a new colour: the images go first";
             platform::Image again;
             // Gives the mesh its texture again, so the second -1 shows a new drop and not what
             // was left from the first.
             EXPECT_EQ(1, glPlot->RenderToImage(again));
             Type(s, TexturePage::kTextureScale, L"3", TexturePage::kZWrapY);
             EXPECT_EQ((std::vector<int>{-1, -1}), g_indexAtDraw) << "a new scale";
             EXPECT_TRUE(user::Click(s, TexturePage::kApplyTexture));
             // Only the number of draws is checked here, not the index: switching the texture off
             // needs a redraw as well, to show the mesh without it.
             EXPECT_EQ(3u, g_indexAtDraw.size()) << "unticked: redrawn";
             drawsWhileOff = g_indexAtDraw.size();
             // Typed while the texture is off: the value is written, as the check of the Y wrap
             // shows, but no draw is added.
             Type(s, TexturePage::kYWrapX, L"0.75", TexturePage::kYWrapY);
             EXPECT_TRUE(user::Click(s, TexturePage::kHelpButton));
         },
         [](HWND s) { EXPECT_TRUE(user::Click(s, IDOK)); }},
        {}, &events, [](platform::ScriptedUiDriver& driver) { driver.Color(RGB(255, 0, 128)); });
    EXPECT_EQ(drawsWhileOff, g_indexAtDraw.size()) << "off before and after: no redraw, and OK draws nothing";
    EXPECT_EQ(0, block->Textured);
    EXPECT_DOUBLE_EQ(3.0, block->GetTextureScale()->GetValue());
    EXPECT_DOUBLE_EQ(0.75, block->GetYWrap().GetX());
    // The colour byte is divided in single precision and then widened. Dividing in double here
    // would differ in the later digits and fail the comparison.
    EXPECT_DOUBLE_EQ(static_cast<double>(128.0f / 255.0f), block->GetTransparency().GetZ());
    std::vector<std::wstring> opened;
    for (const platform::UiEvent& event : events)
        if (event.kind == platform::UiEvent::Kind::ShellOpen) opened.push_back(event.text);
    EXPECT_EQ(std::vector<std::wstring>{HelpTopicLocation(L"3DAnimationTexture.htm", 2)}, opened);
}

// Reads a plot's XML content (as WriteXML gives it) into the plot.
void ReadPlotXML(Plot* plot, const MyString& text) {
    // The assertions below leave this helper and not the calling test, which goes on and then
    // fails when it compares the values.
    XMLDocument document;
    // WriteXML gives the content without an enclosing element, so one is put around it to make a
    // document that can be loaded.
    ASSERT_TRUE(document.LoadString((L"<Plot>" + std::wstring(text.Text()) + L"</Plot>").c_str()));
    int position = 0;
    XMLSection* root = document.GetRoot()->GetNextSection(position);
    ASSERT_NE(nullptr, root);
    ASSERT_EQ(1, plot->ReadXML(root, kPlotXmlVersion));
}

// Makes changes on three pages in one run of the sheet, then compares the same values in the mesh
// itself and in plots read back from both written forms.
TEST_F(MaterialTextureMeshPagesTest, WrittenSettingsSurviveTheTextAndXMLForms) {
    D3DMesh* cube = Mesh(L"Cube");
    // All three switches start at 0, so a single click on each check box turns it on.
    cube->ApplyTexture = 0;
    cube->ApplyMaterial = 0;
    cube->OverrideRenderQuality = 0;
    RunLegacy(cube, kLegacyTextureTab,
              {[](HWND s) {
                   EXPECT_TRUE(user::Click(s, TexturePage::kApplyTexture));
                   Type(s, TexturePage::kFileName, L"marble.png", TexturePage::kYWrapX);
                   EXPECT_TRUE(user::Click(s, TexturePage::kCylinderRadio));
                   Type(s, TexturePage::kYWrapX, L"0.5", TexturePage::kWrapOriginZ);
                   Type(s, TexturePage::kWrapOriginZ, L"-2", TexturePage::kTextureOriginY);
                   Type(s, TexturePage::kTextureOriginY, L"0.125", TexturePage::kFileName);
                   EXPECT_TRUE(user::SelectTab(s, AFX_IDC_TAB_CONTROL, kLegacyMaterialTab));
               },
               [](HWND s) {
                   EXPECT_TRUE(user::Click(s, MaterialPage::kApplyMaterial));
                   // The power gets no focus move of its own, so the 20 checked below depends on a
                   // later action of this run writing it.
                   EXPECT_TRUE(user::SetText(s, MaterialPage::kPower, L"20"));
                   EXPECT_TRUE(user::SetSliderPos(s, MaterialPage::kTransparency, 60));
                   EXPECT_TRUE(user::SelectTab(s, AFX_IDC_TAB_CONTROL, kLegacyMeshTab));
               },
               [](HWND s) {
                   EXPECT_TRUE(user::Click(s, MeshPage::kOverride));
                   EXPECT_TRUE(user::Click(s, MeshPage::kFlatRadio));
                   EXPECT_TRUE(user::Click(s, IDOK));
               }});
    // One set of checks for all three meshes. The null assertion leaves just this lambda, and the
    // trace tells which form failed.
    auto expectWritten = [](D3DMesh* read, const char* form) {
        SCOPED_TRACE(form);
        ASSERT_NE(nullptr, read);
        EXPECT_EQ(1, read->ApplyTexture);
        EXPECT_EQ(L"marble.png", std::wstring(read->TextureFileName.Text()));
        EXPECT_EQ(D3DMesh::kWrapCylinder, read->TextureWrapStyle);
        EXPECT_FLOAT_EQ(0.5f, X(read->TextureYAxisWrap));
        EXPECT_FLOAT_EQ(-2.0f, read->TextureWrapOrigin.GetZ()->GetValue());
        EXPECT_FLOAT_EQ(0.125f, read->TextureYOrigin->GetValue());
        EXPECT_EQ(1, read->ApplyMaterial);
        EXPECT_FLOAT_EQ(20.0f, read->MaterialPower->GetValue());
        EXPECT_FLOAT_EQ(0.6f, read->Alpha->GetValue());
        EXPECT_EQ(1, read->OverrideRenderQuality);
        EXPECT_EQ(kD3DRenderFlat, read->RenderQuality);
    };
    // The edited mesh is checked first, so a page that failed to write is not mistaken for a loss
    // in the written forms.
    expectWritten(cube, "the mesh");

    std::stringstream text;
    ASSERT_EQ(1, legacyPlot->WriteSettingsText(text, kPlotXmlVersion));
    std::string keyword;
    // The written text starts with a keyword line that ReadSettingsText does not expect, so it is
    // taken off the stream first.
    std::getline(text, keyword);
    // Read into a newly created plot, so a setting missing from the text can't be covered up by
    // the edited one.
    auto* fromText = static_cast<D3DPlot*>(PlotManagerGetD3DPlot(handle, PlotManagerCreateD3DPlot(handle)));
    ASSERT_NE(nullptr, fromText);
    ASSERT_EQ(1, fromText->ReadSettingsText(text, kPlotXmlVersion));
    expectWritten(static_cast<D3DMesh*>(FindLegacy(fromText->GetScene()->GetRoot(), L"Cube")), "text");

    MyString xml;
    int depth = 0;
    ASSERT_EQ(1, legacyPlot->WriteXML(xml, depth));
    auto* fromXML = static_cast<D3DPlot*>(PlotManagerGetD3DPlot(handle, PlotManagerCreateD3DPlot(handle)));
    ASSERT_NE(nullptr, fromXML);
    ReadPlotXML(fromXML, xml);
    expectWritten(static_cast<D3DMesh*>(FindLegacy(fromXML->GetScene()->GetRoot(), L"Cube")), "XML");

    // A GL mesh's texture settings through its XML form.
    GLMesh* block = GL(L"Block")->AsMesh();
    CD3DObjectPropertySheet sheet(kSheetCaption, nullptr, kGLTextureTab);
    ASSERT_EQ(1, sheet.AddGLObjectPages(block, glPlot, model));
    Run(sheet, {[](HWND s) {
        EXPECT_TRUE(user::Click(s, TexturePage::kApplyTexture));
        Type(s, TexturePage::kFileName, L"stone.jpg", TexturePage::kTextureScale);
        EXPECT_TRUE(user::Click(s, TexturePage::kSphereRadio));
        // The scale has no focus move here; the move that ends the next entry writes it too.
        EXPECT_TRUE(user::SetText(s, TexturePage::kTextureScale, L"4"));
        Type(s, TexturePage::kZWrapZ, L"0.25", TexturePage::kTextureOriginX);
        EXPECT_TRUE(user::Click(s, TexturePage::kApplyTransparency));
        EXPECT_TRUE(user::Click(s, IDOK));
    }});
    MyString glXml;
    // WriteXML takes the depth as a variable, so it is set back to 0 and not reused from the
    // legacy plot.
    depth = 0;
    ASSERT_EQ(1, glPlot->WriteXML(glXml, depth));
    Plot* glRead = PlotManagerGetGLPlot(handle, CreateGLPlot(host.Index()));
    ASSERT_NE(nullptr, glRead);
    ReadPlotXML(glRead, glXml);
    GLBasicObject* readBlock = FindGL(static_cast<GLPlot*>(glRead)->GetScene()->GetRootFrame(), L"Block");
    ASSERT_NE(nullptr, readBlock);
    GLMesh* read = readBlock->AsMesh();
    EXPECT_EQ(1, read->Textured);
    EXPECT_EQ(L"stone.jpg", std::wstring(read->TextureFile.Text()));
    // GL meshes use the same wrap style codes as legacy ones, so the legacy constant serves for
    // both.
    EXPECT_EQ(D3DMesh::kWrapSphere, read->WrapStyle);
    EXPECT_DOUBLE_EQ(4.0, read->GetTextureScale()->GetValue());
    EXPECT_DOUBLE_EQ(0.25, read->GetZWrap().GetZ());
    EXPECT_EQ(1, read->HasTransparency);
}

TEST_F(MaterialTextureMeshPagesTest, TheMeshPagesHelpOpensItsTopic) {
    std::vector<platform::UiEvent> events;
    RunLegacy(Mesh(L"Cube"), kLegacyMeshTab,
              {[](HWND s) {
                  EXPECT_TRUE(user::Click(s, MeshPage::kHelpButton));
                  EXPECT_TRUE(user::Click(s, IDCANCEL));
              }},
              &events);
    std::vector<std::wstring> opened;
    for (const platform::UiEvent& event : events)
        if (event.kind == platform::UiEvent::Kind::ShellOpen) opened.push_back(event.text);
    EXPECT_EQ(std::vector<std::wstring>{HelpTopicLocation(L"3DAnimationMesh.htm", 2)}, opened);
}

TEST_F(MaterialTextureMeshPagesTest, EachPageMatchesItsPicture) {
    struct Picture {
        int tab;
        const char* reference;
    } pictures[] = {{kLegacyMeshTab, "CD3DMeshPropertyPage.png"},
                    {kLegacyTextureTab, "CD3DTexturePropertyPage.png"},
                    {kLegacyMaterialTab, "CD3DMaterialPropertyPage.png"}};
    for (const Picture& picture : pictures) {
        SCOPED_TRACE(picture.reference);
        // A new bitmap for each page, so a failed rendering can't be compared using the picture of
        // the page before.
        CBitmap image;
        RunLegacy(Mesh(L"Cube"), picture.tab, {[&](HWND s) {
                      // Draws the active page's window alone, without the sheet's tabs and
                      // buttons. It has to happen in the step, while the window exists and `shown`
                      // is set.
                      EXPECT_TRUE(platform::RenderWindow(shown->GetActivePage()->GetSafeHwnd(), &image));
                      EXPECT_TRUE(user::Click(s, IDCANCEL));
                  }});
        EXPECT_TRUE(image_compare::MatchesReference(
            image, testing_support::TestDataFile(__FILE__, picture.reference), 100));
    }
}

} // namespace
