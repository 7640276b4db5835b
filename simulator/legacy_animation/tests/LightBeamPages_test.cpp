// The light and beam pages of the object property sheet through the UI
// driver, on the objects of a legacy 3D plot: which light controls each
// light type shows, its help topics, numbers written only when they changed
// (a bound value stays bound); the beam's variable bound with the size found,
// refused when the beam cannot hold it, the refresh only on a change, its
// sizes through both stored forms; and both pages' pictures.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "ObjectPageSteps.h"
#include "app/HelpTopics.h"
#include "legacy_scene/D3DBeam.h"
#include "legacy_scene/D3DLight.h"
#include "legacy_scene/D3DValue.h"
#include "platform/paint.h"
#include "scene_dialogs/D3DBeamPropertyPage.h"
#include "scene_dialogs/D3DLightPropertyPage.h"
#include "scene_dialogs/SceneDialogModel.h"
#include "scene_dialogs/ValueGroups.h"
#include "testing/ImageCompare.h"

namespace {

using namespace object_sheet_test;
using namespace object_page_test;
using LightPage = CD3DLightPropertyPage;
using BeamPage = CD3DBeamPropertyPage;

// GetString can give null for a text, and building a wstring from null is undefined, so null
// becomes the empty string.
std::wstring Text(const MyString& text) { return text.GetString() ? text.GetString() : L""; }

// Fixture for both pages: it reads a plot of its own from kPagePlot, so that the tests may change
// its lights and beams freely, and counts the sheet's applies. RunOnTab opens a sheet on one
// object and runs the steps on the wanted tab; the steps reach the open page through ActivePage.
class LightBeamPageTest : public ObjectSheetTest {
protected:
    void SetUp() override {
        ObjectSheetTest::SetUp();
        // Made after the base set-up and dropped before the base tear-down, so the counting lies
        // wholly within the life of the base fixture. The optional is what allows that order.
        counting.emplace();
        const int id = PlotManagerCreateD3DPlot(handle);
        ASSERT_GE(id, 0);
        pagePlot = static_cast<D3DPlot*>(PlotManagerGetD3DPlot(handle, id));
        ASSERT_NE(nullptr, pagePlot);
        ASSERT_TRUE(ReadPlot(*pagePlot, kPagePlot));
        beam = static_cast<D3DBeam*>(Find(L"Beam"));
        // Find merely records a missing object and returns null; this ASSERT is what stops the
        // set-up before a test uses the beam.
        ASSERT_NE(nullptr, beam);
    }

    // The scene's objects are read from XML: the library keeps the scene
    // classes' own functions to itself, and only their virtual members and
    // inline readers reach the tests.
    static constexpr const wchar_t* kPagePlot = LR"(<Plot><MainFrame><Frame><Name>World</Name><Childs>
      <Light><Name>Ambient</Name><LightType>0</LightType></Light>
      <Light><Name>Point</Name><LightType>1</LightType></Light>
      <Light><Name>Spot</Name><LightType>2</LightType>
        <Attenuation><Constant><Value>1</Value></Constant><Linear><Value>0.5</Value></Linear>
          <Quadratic><VariableName>s</VariableName><Value>0.25</Value></Quadratic></Attenuation>
        <Range><Value>100</Value></Range><Umbra><Value>0.3</Value></Umbra><Penumbra><Value>0.6</Value></Penumbra>
      </Light>
      <Light><Name>Directional</Name><LightType>3</LightType></Light>
      <Light><Name>Parallel</Name><LightType>4</LightType></Light>
      <Beam><Name>Beam</Name><VariableName>v</VariableName><Rows>0</Rows><Columns>0</Columns>
        <RibLengthX>1.5</RibLengthX></Beam>
      <Beam><Name>Second</Name><VariableName>v</VariableName><Rows>0</Rows><Columns>0</Columns></Beam>
      </Childs></Frame></MainFrame></Plot>)";

    // Replaces the content of the plot by the first section of the text. It returns false if the
    // text does not load, has no section or is refused by the plot, and the caller has to check
    // that.
    static bool ReadPlot(D3DPlot& plot, const wchar_t* xml) {
        XMLDocument document;
        if (!document.LoadString(xml)) return false;
        int position = 0;
        XMLSection* root = document.GetRoot()->GetNextSection(position);
        return root && plot.ReadXML(root, kPlotXmlVersion) == 1;
    }
    void TearDown() override {
        // The reverse of the set-up: the counting ends first, while what the base fixture made
        // still exists.
        counting.reset();
        ObjectSheetTest::TearDown();
    }
    // The sheet's applies: ApplyChanges is the one taker of the idle lock
    // here (the pages' writes take the plain lock).
    static int Applied() { return CountingModelCalls::IdleLockCount().load(); }
    // Looks in the page plot and not in the plots of the base fixture. A name that is not there
    // fails the test but still gives null, since a method that returns a value cannot use ASSERT.
    D3DBasicObject* Find(const wchar_t* name) const {
        D3DBasicObject* found = FindLegacy(pagePlot->GetScene()->GetRoot(), name);
        EXPECT_NE(nullptr, found) << platform::WideToUtf8(name);
        return found;
    }

    // The sheet of a legacy object run with `steps` on its tab `tab`.
    INT_PTR RunOnTab(D3DBasicObject* object, int tab, std::vector<Step> steps, std::vector<int> answers = {},
                     std::vector<platform::UiEvent>* events = nullptr,
                     std::function<void(platform::ScriptedUiDriver&)> more = nullptr) {
        // A new sheet for every run, so that no text or page state carries over from one run to
        // the next; what a later run sees has come from the object.
        CD3DObjectPropertySheet sheet(kSheetCaption, nullptr, 0);
        EXPECT_EQ(1, sheet.AddD3DObjectPages(object, pagePlot, model));
        // Set before Run so that steps can ask for the active page, and cleared right after it,
        // because the sheet is a local and the pointer would dangle once this method returns.
        current = &sheet;
        // Put in front of the caller's steps, so that their first one already finds the page of
        // that tab. The tab number is captured by value, as the step outlives this statement.
        steps.insert(steps.begin(), [tab](HWND s) { EXPECT_TRUE(user::SelectTab(s, AFX_IDC_TAB_CONTROL, tab)); });
        const INT_PTR result = Run(sheet, std::move(steps), std::move(answers), events, std::move(more));
        current = nullptr;
        return result;
    }
    // Useful inside steps only: between runs there is no sheet and the result is null.
    CPropertyPage* ActivePage() const { return current ? current->GetActivePage() : nullptr; }

    // Positions of the pages within the sheet, counted from 0. They depend on the order in which
    // AddD3DObjectPages adds the pages for a light and for a beam.
    static constexpr int kLightTab = 1;
    static constexpr int kBeamTab = 0;

    std::optional<CountingModelCalls> counting;
    CD3DObjectPropertySheet* current = nullptr;
    D3DPlot* pagePlot = nullptr;
    D3DBeam* beam = nullptr;
};

// Three types have attenuation (point, spot and parallel), and the spot alone has the cone and
// range controls. The names are those of the lights in kPagePlot, listed in the order of their
// LightType from 0 to 4.
TEST_F(LightBeamPageTest, EachLightTypeShowsItsControlsAndOpensItsTopic) {
    struct Case {
        const wchar_t* light;
        bool attenuation, cone;
        const wchar_t* topic;
    } cases[] = {
        {L"Ambient", false, false, L"3DAnimationAmbientLight.htm"},
        {L"Point", true, false, L"3DAnimationPointLight.htm"},
        {L"Spot", true, true, L"3DAnimationSpotLight.htm"},
        {L"Directional", false, false, L"3DAnimationDirectionalLight.htm"},
        {L"Parallel", true, false, L"3DAnimationParallelPointLight.htm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::WideToUtf8(c.light));
        std::vector<platform::UiEvent> events;
        RunOnTab(Find(c.light), kLightTab,
                 {[&](HWND s) {
                      // Compared with the flag instead of just expecting visible controls, so that
                      // a control left showing for a type that does not use it fails as well. The
                      // id is printed because the loop hides which control it was.
                      for (int id : {LightPage::kAttenuationGroup, LightPage::kConstantLabel, LightPage::kConstantEdit,
                                     LightPage::kLinearEdit, LightPage::kQuadraticEdit, LightPage::kQuadraticLabel})
                          EXPECT_EQ(c.attenuation, user::IsVisible(s, id)) << id;
                      for (int id : {LightPage::kConeGroup, LightPage::kRangeLabel, LightPage::kRangeEdit,
                                     LightPage::kUmbraEdit, LightPage::kPenumbraEdit, LightPage::kPenumbraLabel})
                          EXPECT_EQ(c.cone, user::IsVisible(s, id)) << id;
                      // Help must be there for every type, even the ambient and directional
                      // lights, which show neither group.
                      EXPECT_TRUE(user::IsVisible(s, LightPage::kHelpButton));
                      EXPECT_TRUE(user::Click(s, LightPage::kHelpButton));
                      EXPECT_TRUE(user::Click(s, IDCANCEL));
                  }},
                 {}, &events);
        EXPECT_EQ(1, HelpRequests(events, HelpTopicLocation(c.topic, 2)));
    }
    // 5 and -1 are the first numbers past either end of the range, the places where a bounds check
    // that is off by one would show.
    EXPECT_EQ(nullptr, LightPage::HelpTopicOfType(5)) << "a type outside 0..4 opens nothing";
    EXPECT_EQ(nullptr, LightPage::HelpTopicOfType(-1));
}

// Covers three ways for a number to reach the light: by the focus leaving its edit, by OK, and
// into a value bound to a variable, which must keep its binding.
TEST_F(LightBeamPageTest, LightNumbersAreWrittenAsTheFocusMovesAndABoundValueStaysBound) {
    auto* light = static_cast<D3DLight*>(Find(L"Spot"));
    std::wstring shownConstant, shownQuadratic, shownUmbra;
    EXPECT_EQ(IDOK, RunOnTab(light, kLightTab,
                             {[&](HWND s) {
                                  shownConstant = user::Text(s, LightPage::kConstantEdit);
                                  shownQuadratic = user::Text(s, LightPage::kQuadraticEdit);
                                  shownUmbra = user::Text(s, LightPage::kUmbraEdit);
                                  // The text differs from the shown "1" but the number does not,
                                  // so the constant has to be 1 afterwards as well.
                                  Type(s, LightPage::kConstantEdit, L"1.0", LightPage::kLinearEdit);
                                  Type(s, LightPage::kLinearEdit, L"0.125", LightPage::kQuadraticEdit);
                                  // Checked within the same step, before any OK, so that the focus
                                  // change is the one thing that can have written it.
                                  EXPECT_FLOAT_EQ(0.125f, light->GetLinearAttenuation()->GetValue())
                                      << "written when the focus moved";
                                  // This value is bound to s. Writing 2 has to change the number
                                  // it holds and leave the name alone, which the checks after the
                                  // run look at separately.
                                  Type(s, LightPage::kQuadraticEdit, L"2", LightPage::kRangeEdit);
                                  Type(s, LightPage::kUmbraEdit, L"0.7", LightPage::kPenumbraEdit);
                              },
                              [&](HWND s) {
                                  EXPECT_EQ(L"0.125", user::Text(s, LightPage::kLinearEdit)) << "refreshed";
                                  // SetText without a change of focus: this number is still
                                  // unwritten when OK is clicked, so the 0.9 found later shows
                                  // that OK writes what is left.
                                  EXPECT_TRUE(user::SetText(s, LightPage::kPenumbraEdit, L"0.9"));
                                  EXPECT_TRUE(user::Click(s, IDOK));
                              }}));
    EXPECT_EQ(L"1", shownConstant) << "six significant digits";
    EXPECT_EQ(L"0.25", shownQuadratic);
    EXPECT_EQ(L"0.3", shownUmbra);
    EXPECT_FLOAT_EQ(1.0f, light->GetConstantAttenuation()->GetValue());
    EXPECT_TRUE(light->GetQuadraticAttenuation()->IsVariable()) << "a bound value stays bound";
    EXPECT_EQ(L"s", NameOf(light->GetQuadraticAttenuation()));
    EXPECT_FLOAT_EQ(2.0f, light->GetQuadraticAttenuation()->GetValue());
    EXPECT_FLOAT_EQ(0.7f, light->GetUmbra()->GetValue());
    EXPECT_FLOAT_EQ(0.9f, light->GetPenumbra()->GetValue()) << "OK writes";
    // The range edit received the focus but no text, so its number from the XML must come through
    // unchanged.
    EXPECT_FLOAT_EQ(100.0f, light->GetRange()->GetValue());
    EXPECT_EQ(0, Applied()) << "the light page asks the sheet for nothing";
}

TEST_F(LightBeamPageTest, ANaNInTheLightIsReplacedAndHiddenNumbersNeverChange) {
    auto* light = static_cast<D3DLight*>(Find(L"Point"));
    // Set on the light directly, before the sheet opens. A NaN is unequal to every number, itself
    // included, so the rule "write when changed" needs a definite answer for it.
    light->GetConstantAttenuation()->SetValue(std::numeric_limits<float>::quiet_NaN());
    // A point light hides its umbra box, so the user cannot see or correct this number; it has to
    // survive the exchange of the page all the same.
    light->GetUmbra()->SetValue(0.3f);
    std::wstring shown;
    std::vector<platform::UiEvent> events;
    RunOnTab(light, kLightTab,
             {[&](HWND s) {
                  EXPECT_FALSE(user::IsVisible(s, LightPage::kUmbraEdit));
                  shown = user::Text(s, LightPage::kConstantEdit);
                  // Entering the box already makes the page read it, while it still shows "nan";
                  // that is the one message box the single IDOK answers. The typed 0.5 is then a
                  // proper number.
                  Type(s, LightPage::kConstantEdit, L"0.5", LightPage::kLinearEdit);
                  EXPECT_TRUE(user::Click(s, IDOK));
              }},
             {IDOK}, &events);
    EXPECT_EQ(L"nan", shown);
    EXPECT_EQ(std::vector<std::wstring>{L"Please enter a number."}, MessageTexts(events))
        << "entering the box that shows no number writes, and the exchange stops at it";
    EXPECT_FLOAT_EQ(0.5f, light->GetConstantAttenuation()->GetValue()) << "a NaN counts as a change";
    // 0.3 has no exact float, so this also shows that its trip through the text of the hidden box
    // and back did not alter it beyond the tolerance.
    EXPECT_FLOAT_EQ(0.3f, light->GetUmbra()->GetValue()) << "a hidden number is exchanged, never changed";
}

// The cases run on the same beam in this order, so each must also clear what the one before left:
// v has to empty the second list that m filled, and the unknown name has to empty the first list
// too.
TEST_F(LightBeamPageTest, ATypedBeamNameBindsWithTheSizeFoundOrNone) {
    struct Case {
        const wchar_t* name;
        int rows, columns;
        std::wstring first, second;
    } cases[] = {
        {L"m", 3, 2, L"m[1,1]", L"m[1,2]"},
        {L"v", 3, 1, L"v[1]", L""},
        {L"nowhere", 0, 0, L"", L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::WideToUtf8(c.name));
        std::vector<platform::UiEvent> events;
        EXPECT_EQ(IDOK, RunOnTab(beam, kBeamTab,
                                 {[&](HWND s) {
                                      // The three texts are set without moving the focus, so it is
                                      // OK that writes the name and both numbers together.
                                      EXPECT_TRUE(user::SetText(s, BeamPage::kVariableEdit, c.name));
                                      EXPECT_TRUE(user::SetText(s, BeamPage::kHeightEdit, L"-2"));
                                      EXPECT_TRUE(user::SetText(s, BeamPage::kLengthEdit, L"0.5"));
                                      EXPECT_TRUE(user::Click(s, IDOK));
                                  }},
                                 {}, &events));
        // An unknown name is stored as typed even though nothing is found for it; the sizes are
        // then 0 x 0 and there are no values.
        EXPECT_EQ(c.name, Text(beam->GetVariableName()));
        EXPECT_EQ(c.rows, beam->GetRows());
        EXPECT_EQ(c.columns, beam->GetColumns());
        EXPECT_EQ(2.0, beam->GetThickness()) << "the beam stores the absolute height";
        EXPECT_EQ(0.5, beam->GetRibLength());
        // The first list follows column 1 of the variable and the second column 2, one value per
        // row. A variable of one column, such as v, leaves the second list empty and is named with
        // one index: v[1], not v[1,1].
        const D3DValueList& first = beam->GetFirstValues();
        const D3DValueList& second = beam->GetSecondValues();
        // The count is asked first because an empty list has no element 0; no values are then
        // compared as an empty name.
        EXPECT_EQ(c.first, first.GetCount() ? NameOf(first[0]) : L"");
        EXPECT_EQ(c.second, second.GetCount() ? NameOf(second[0]) : L"");
        // The last row is checked for the full matrix only: index 2 is row 3, so the lists must
        // run over all rows and not repeat the first.
        if (c.rows == 3 && c.columns == 2) {
            EXPECT_EQ(L"m[3,1]", NameOf(first[2]));
            EXPECT_EQ(L"m[3,2]", NameOf(second[2]));
        }
        // No message for any case, the unknown name included: it is accepted quietly.
        EXPECT_TRUE(MessageTexts(events).empty());
    }
    EXPECT_EQ(0, Applied()) << "OK asks the sheet for no redraw";
}

TEST_F(LightBeamPageTest, AChosenBeamVariableRefreshesOnlyWhenSomethingChanged) {
    // Gives the extra set-up for a run in which the chooser picks the name. The lambda keeps just
    // the pointer, which is fine for the string literals passed here, as they live as long as the
    // program.
    auto chooser = [](const wchar_t* name) {
        return [name](platform::ScriptedUiDriver& driver) { driver.Dialog(L"Variable Chooser", PickInChooser(name)); };
    };
    // The name the beam already has with the sizes unchanged: the beam
    // takes the size found, and nothing is applied.
    RunOnTab(beam, kBeamTab,
             {[&](HWND s) { EXPECT_TRUE(user::Click(s, BeamPage::kChooseButton)); },
              [&](HWND s) { EXPECT_TRUE(user::Click(s, IDCANCEL)); }},
             {}, nullptr, chooser(L"v"));
    // The beam was read with 0 rows, and the sheet was cancelled, so the 3 was taken from v at the
    // moment of the choice.
    EXPECT_EQ(3, beam->GetRows());
    EXPECT_EQ(0, Applied()) << "no ApplyChanges";
    // A height of -2 applied is stored as 2; the page keeps -2, so choosing
    // the beam's own variable afterwards counts the height as changed.
    auto* second = static_cast<D3DBeam*>(Find(L"Second"));
    RunOnTab(second, kBeamTab,
             {[&](HWND s) {
                  EXPECT_TRUE(user::SetText(s, BeamPage::kHeightEdit, L"-2"));
                  // Called on the page itself, which keeps the sheet open with -2 still in its
                  // box. The beam then holds 2 and the page -2, the difference the next choice has
                  // to notice.
                  EXPECT_TRUE(ActivePage()->OnApply());
                  EXPECT_EQ(2.0, second->GetThickness());
                  EXPECT_TRUE(user::Click(s, BeamPage::kChooseButton));
              },
              [&](HWND s) { EXPECT_TRUE(user::Click(s, IDCANCEL)); }},
             {}, nullptr, chooser(L"v"));
    EXPECT_EQ(2.0, second->GetThickness());
    // The count runs on over the whole test, hence 0, 1 and 2 at the three checks: each later run
    // adds one.
    EXPECT_EQ(1, Applied()) << "applied once";
    // Another variable: applied.
    RunOnTab(beam, kBeamTab,
             {[&](HWND s) { EXPECT_TRUE(user::Click(s, BeamPage::kChooseButton)); },
              [&](HWND s) {
                  // The chosen name must show in the edit as well as reach the beam, otherwise a
                  // later OK would write the old name back.
                  EXPECT_EQ(L"m", user::Text(s, BeamPage::kVariableEdit));
                  EXPECT_TRUE(user::Click(s, IDCANCEL));
              }},
             {}, nullptr, chooser(L"m"));
    // m is 3 x 2, so the columns tell it from v, whose 3 rows are the same. Cancel does not undo
    // the choice.
    EXPECT_EQ(3, beam->GetRows());
    EXPECT_EQ(2, beam->GetColumns());
    EXPECT_EQ(2, Applied()) << "applied once more";
}

TEST_F(LightBeamPageTest, AVariableTooLargeForTheBeamIsRefusedWithAMessage) {
    // 400 x 300 makes 120000 elements, well above the limit of 10000 that the message names.
    std::vector<double> big(400 * 300, 0.0);
    ASSERT_TRUE(model->Variables().AddVariable(MyString(L"big"), 'V', kArithmeticReal, 0, big.data(), MyString(L""),
                                   MyString(L""), 400, 300));
    const std::wstring expected = L"The variable big has 400 x 300 elements; a beam takes at most 10000.";
    // Typed, then OK.
    std::vector<platform::UiEvent> events;
    RunOnTab(beam, kBeamTab,
             {[&](HWND s) {
                  EXPECT_TRUE(user::SetText(s, BeamPage::kVariableEdit, L"big"));
                  // A valid number next to the refused name: the length must stay 1.5, which shows
                  // that a refusal writes nothing of the page and not merely leaves out the
                  // variable.
                  EXPECT_TRUE(user::SetText(s, BeamPage::kLengthEdit, L"4"));
                  EXPECT_TRUE(user::Click(s, IDOK));
              }},
             {IDOK}, &events);
    EXPECT_EQ(std::vector<std::wstring>{expected}, MessageTexts(events));
    // Chosen.
    RunOnTab(beam, kBeamTab,
             {[&](HWND s) { EXPECT_TRUE(user::Click(s, BeamPage::kChooseButton)); },
              [&](HWND s) { EXPECT_TRUE(user::Click(s, IDCANCEL)); }},
             {IDOK}, &events, [](platform::ScriptedUiDriver& driver) {
                 driver.Dialog(L"Variable Chooser", PickInChooser(L"big"));
             });
    // The same list served the typed run. One message here means that Run starts the list anew;
    // were the events added up, there would be two.
    EXPECT_EQ(std::vector<std::wstring>{expected}, MessageTexts(events));
    EXPECT_EQ(L"v", Text(beam->GetVariableName())) << "the beam is unchanged";
    // Still 0 as read from the XML: a refusal does not even take over the size of v, the variable
    // the beam already had.
    EXPECT_EQ(0, beam->GetRows());
    EXPECT_EQ(1.5, beam->GetRibLength());
    EXPECT_EQ(0, Applied());
}

TEST_F(LightBeamPageTest, WrittenSettingsSurviveTheTextAndXmlForms) {
    // Both objects are changed through their pages first and the plot is copied afterwards, so
    // that one copy per form checks the beam and the light.
    RunOnTab(beam, kBeamTab, {[&](HWND s) {
                 EXPECT_TRUE(user::SetText(s, BeamPage::kVariableEdit, L"m"));
                 EXPECT_TRUE(user::SetText(s, BeamPage::kLengthEdit, L"0.25"));
                 EXPECT_TRUE(user::SetText(s, BeamPage::kWidthEdit, L"0.125"));
                 EXPECT_TRUE(user::SetText(s, BeamPage::kHeightEdit, L"-3.5"));
                 EXPECT_TRUE(user::Click(s, IDOK));
             }});
    RunOnTab(Find(L"Spot"), kLightTab, {[&](HWND s) {
                 EXPECT_TRUE(user::SetText(s, LightPage::kPenumbraEdit, L"0.45"));
                 EXPECT_TRUE(user::SetText(s, LightPage::kLinearEdit, L"0.0625"));
                 EXPECT_TRUE(user::Click(s, IDOK));
             }});
    // An ASSERT in here returns from the lambda alone, so the other form is still tried. Objects
    // are searched by name in the copy, because pointers into the page plot would just show the
    // original.
    auto expectSame = [&](D3DPlot& read) {
        auto* readBeam = static_cast<D3DBeam*>(FindLegacy(read.GetScene()->GetRoot(), L"Beam"));
        ASSERT_NE(nullptr, readBeam);
        EXPECT_EQ(L"m", Text(readBeam->GetVariableName()));
        EXPECT_EQ(3, readBeam->GetRows());
        EXPECT_EQ(2, readBeam->GetColumns());
        // 0.25, 0.125 and 3.5 have exact binary forms, so they can be compared exactly. 0.45 has
        // none and gets the float tolerance below. The height typed as -3.5 must come back as the
        // stored 3.5.
        EXPECT_EQ(0.25, readBeam->GetRibLength());
        EXPECT_EQ(0.125, readBeam->GetRibLengthY());
        EXPECT_EQ(3.5, readBeam->GetThickness());
        auto* readLight = static_cast<D3DLight*>(FindLegacy(read.GetScene()->GetRoot(), L"Spot"));
        ASSERT_NE(nullptr, readLight);
        EXPECT_FLOAT_EQ(0.45f, readLight->GetPenumbra()->GetValue());
        EXPECT_FLOAT_EQ(0.0625f, readLight->GetLinearAttenuation()->GetValue());
        // The binding has to survive too: if a form kept the number alone, the value would come
        // back as a constant without the name s.
        EXPECT_EQ(L"s", NameOf(readLight->GetQuadraticAttenuation()));
    };
    for (bool xml : {false, true}) {
        SCOPED_TRACE(xml ? "XML" : "text");
        D3DPlot* read = CopyOfLegacyPlot(handle, pagePlot, xml, 3.3);
        ASSERT_NE(nullptr, read);
        expectSame(*read);
    }
}

TEST_F(LightBeamPageTest, TheBeamsHelpOpensItsTopic) {
    std::vector<platform::UiEvent> events;
    RunOnTab(beam, kBeamTab,
             {[&](HWND s) {
                  EXPECT_TRUE(user::Click(s, BeamPage::kHelpButton));
                  EXPECT_TRUE(user::Click(s, IDCANCEL));
              }},
             {}, &events);
    // Exactly one request: a Help click handled by both the page and the sheet would count two.
    EXPECT_EQ(1, HelpRequests(events, HelpTopicLocation(L"3DAnimationBeam.htm", 2)));
}

TEST_F(LightBeamPageTest, BothPagesMatchTheirPictures) {
    struct Case {
        D3DBasicObject* object;
        int tab;
        const char* reference;
    } cases[] = {{Find(L"Spot"), kLightTab, "CD3DLightPropertyPage.png"},
                 {beam, kBeamTab, "CD3DBeamPropertyPage.png"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reference);
        // One bitmap for each case, so a drawing that fails cannot pass with the picture of the
        // page before it.
        CBitmap image;
        RunOnTab(c.object, c.tab, {[&](HWND s) {
                     // The page is asked for while the sheet is open, the only time ActivePage has
                     // one to give. Drawing its window leaves the sheet around it out of the
                     // picture.
                     EXPECT_TRUE(platform::RenderWindow(ActivePage()->GetSafeHwnd(), &image));
                     EXPECT_TRUE(user::Click(s, IDCANCEL));
                 }});
        // Compared after the sheet has closed, since the bitmap does not need the window any more.
        // The trace above names the picture that differs.
        EXPECT_TRUE(
            image_compare::MatchesReference(image, testing_support::TestDataFile(__FILE__, c.reference), 100));
    }
}

} // namespace
