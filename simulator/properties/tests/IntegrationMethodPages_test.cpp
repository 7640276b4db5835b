// The integration-method pages made by their methods' containers and shown
// in a property sheet through the UI driver: what a page shows of a method
// with non-default settings, what a typed value or a click does to the
// method after OK (in its text and XML forms too), the spins, the slider,
// the enable rules, refusals and the pages' bindings against the methods'
// settings rows.

#include "properties/IntegrationMethodPages.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cwchar>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/HelpTopics.h"
#include "base/SimulatorLanguage.h"
#include "engine/EngineExports.h"
#include "engine/IntegrationMethod.h"
#include "engine/IntegrationMethodContainers.h"
#include "engine/MethodPage.h"
#include "engine/SimulatorTable.h"
#include "foundation/XMLDocument.h"
#include "platform/commctrl.h"
#include "platform/format.h"
#include "platform/paint.h"
#include "platform/propsheet.h"
#include "platform/text.h"
#include "platform/uidriver.h"
#include "platform/winapi.h"
#include "PageSheet.h"
#include "testing/ImageCompare.h"
#include "testing/ScriptedUiDriver.h"
#include "testing/TestData.h"

namespace {

namespace user = platform::user;
using namespace method_page;
using page_sheet::Step;

// The method-creating export of each key name.
struct MethodKind {
    const wchar_t* keyName;
    // Takes the simulator's handle and returns the new method's index, which HoldMethodContainer
    // turns into a container.
    int (*create)(int simulator);
};
const MethodKind kMethodKinds[] = {
    {L"Euler", &CreateEulerMethod},
    {L"RungeKutta2", &CreateRungeKutta2},
    {L"RungeKutta4", &CreateRungeKutta4},
    {L"AdamsBashforth", &CreateAdamsBashforth2},
    {L"BackwardEuler", &CreateBackwardEulerMethod},
    {L"GeneralizedAdamsMoulton", &CreateGeneralizedAdamsMoulton},
    {L"RungeKuttaFehlberg", &CreateRungeKuttaFehlberg},
    {L"RungeKutta8", &CreateRungeKutta8},
    {L"VodeAdams", &CreateVodeAdams},
    {L"BDFMethod", &CreateBDFMethod},
    {L"MeBDFiMethod", &CreateMeBDFiMethod},
};

// Compares key names exactly. An unknown name gives null, and MethodFixture then creates no method
// and keeps its index at -1.
int (*CreatorOf(const std::wstring& keyName))(int) {
    for (const MethodKind& kind : kMethodKinds)
        if (keyName == kind.keyName) return kind.create;
    return nullptr;
}

// A simulator with one method of a kind, its container held.
struct MethodFixture {
    // Initialised before the constructor body runs, which passes it to the creating export.
    int simulator = CreateSimulator();
    int index = -1;
    MethodHold hold;
    explicit MethodFixture(const std::wstring& keyName) {
        if (auto create = CreatorOf(keyName)) index = create(simulator);
        hold = HoldMethodContainer(index);
    }
    ~MethodFixture() {
        // The hold is dropped first, so the fixture no longer holds the container when its method
        // is cleared. The simulator goes last because the methods are cleared by its handle.
        hold = MethodHold();
        ClearIntegrationMethodsWithSimulator(simulator);
        ClearSimulator(simulator);
    }
    // This and method() dereference the hold unchecked, so the key name must be one that
    // kMethodKinds lists.
    IntMethodContainer& container() { return *hold.get(); }
    IntegrationMethod& method() { return *hold->GetIntegrationMethod(); }

    // A setting through the method's XML form: its element's text replaced
    // (added when the form leaves it out), the whole form read back. Flags
    // read "true" and "false".
    void Set(const wchar_t* key, double value) {
        std::wstring xml = Xml();
        const std::wstring open = std::wstring(L"<") + key + L">", close = std::wstring(L"</") + key + L">";
        // The opening bracket is part of the search, so looking for StepSize does not stop at
        // AutoStepSize, nor AbsoluteTolerance at AlgebraicAbsoluteTolerance.
        const size_t at = xml.find(open);
        // Fifteen digits keep the text short and still read back as the same double for settings
        // such as 0.02, which is written as "0.02".
        std::wstring text = platform::FormatW(L"%.15g", value);
        if (at == std::wstring::npos) {
            xml += open + text + close;
        } else {
            // The range runs from just after the opening tag to the closing one. With
            // "<StepSize>0.1</StepSize>" only the "0.1" is replaced, and the rest of the form is
            // read back as the method wrote it.
            const size_t from = at + open.size(), to = xml.find(close, from);
            const std::wstring old = xml.substr(from, to - from);
            // The old text tells whether the setting is a flag. Setting 1 over "false" has to
            // write "true", not "1".
            if (old == L"true" || old == L"false") text = value != 0.0 ? L"true" : L"false";
            xml.replace(from, to - from, text);
        }
        XMLDocument document;
        // The written properties have no common root, so they are wrapped in one section for
        // parsing. A failed assertion here leaves only Set; the calling test goes on with the
        // setting unchanged.
        ASSERT_TRUE(document.LoadString((L"<Method>" + xml + L"</Method>").c_str()));
        method().ReadProperties(document.FindSection(L"Method"));
        // An element added as a number may be a flag in truth. If it did not take, Get gives
        // another value or NaN, and NaN differs from everything, so both cases get the second try
        // with "true" or "false". That try starts from a fresh Xml(), without the element that
        // failed.
        if (Get(key) != value && at == std::wstring::npos) {
            // A flag left out of the form.
            document.LoadString((L"<Method>" + Xml() + open + (value != 0.0 ? L"true" : L"false") + close +
                                 L"</Method>").c_str());
            method().ReadProperties(document.FindSection(L"Method"));
        }
        // The comparison is exact, so a preset must survive being written as text and parsed
        // again.
        ASSERT_EQ(Get(key), value) << platform::WideToUtf8(key);
    }
    // A setting as the XML form writes it; NaN when it is left out.
    double Get(const wchar_t* key) {
        const std::wstring xml = Xml();
        const std::wstring open = std::wstring(L"<") + key + L">", close = std::wstring(L"</") + key + L">";
        const size_t at = xml.find(open);
        // NaN equals nothing, not even itself, so a caller has to ask std::isnan whether a setting
        // is present. An EXPECT_EQ on a setting that was left out fails.
        if (at == std::wstring::npos) return std::nan("");
        const size_t from = at + open.size();
        const std::wstring text = xml.substr(from, xml.find(close, from) - from);
        // Flags come back as 1 and 0, so the tables can hold flags and numbers in the same double
        // fields.
        if (text == L"true") return 1.0;
        if (text == L"false") return 0.0;
        return std::wcstod(text.c_str(), nullptr);
    }
    std::string Text() {
        std::ostringstream out;
        method().WriteSettings(out);
        return out.str();
    }
    std::wstring Xml() {
        MyString xml;
        method().WriteProperties(xml, 0);
        // A std::wstring must not be built from a null pointer, so a null string counts as an
        // empty form.
        return xml.GetString() ? xml.GetString() : L"";
    }
    // Null when the container holds no page, as after ApplyPage, or when the page is of another
    // class. Fetch it again after each CreatePage.
    CSettingsPage* Page() { return dynamic_cast<CSettingsPage*>(container().GetPage()); }
};

// Gives the text a field is expected to show for a number: 0.05 becomes "0.05" and 2e-7 becomes
// "2e-07".
std::wstring Shown(double value) { return platform::FormatW(L"%.15g", value); }

using page_sheet::MessageTexts;

// Runs the steps in order on the sheet and returns the button it closed with. Tests that expect a
// prompt pass 1 for messageBoxes, and those that check its text also pass events.
INT_PTR RunSheet(CPropertyPage* page, std::vector<Step> steps, int messageBoxes = 0,
                 std::vector<platform::UiEvent>* events = nullptr) {
    return page_sheet::Run(page, std::move(steps), messageBoxes, events);
}

// The element of a setting in the XML form.
std::wstring Element(const wchar_t* key, const std::wstring& value) {
    // The value is inserted as it stands, with no escaping, which is enough for numbers and flags.
    return std::wstring(L"<") + key + L">" + value + L"</" + key + L">";
}

// ---- One table over every page: a setting, what the user does, and what
// the method holds after OK (or the refusal). ----

struct Preset {
    const wchar_t* key;
    // Flags are given as 1 or 0; Set turns them into the words of the XML form.
    double value;
};

// In a row with a refusal, expected repeats the preset, since the method must stay as it was. The
// default of null for refusal lets the other rows leave it out.
struct FieldCase {
    const wchar_t* keyName;      // the method
    std::vector<Preset> presets; // non-default settings before the page is made
    const wchar_t* key;          // the setting acted on
    int control;
    const wchar_t* typed;        // typed into the edit; null: the control is clicked
    // This is what the page holds and not always the preset: MaximumStepSize is preset to 0.5 but
    // shows 0 while its flag is off.
    double shownBefore;          // what the page shows of the setting
    double expected;             // the method's value after OK
    const wchar_t* xmlValue;     // its element's text in the XML form (null: not checked)
    const char* textValue;       // a text its text form holds (null: not checked)
    const wchar_t* refusal = nullptr; // the prompt instead, the method unchanged
};

// Set in this order. The maximum step is off and yet has a value, 0.5, so the rows can tell
// whether the page keeps it or replaces it with 0.
const Preset kVariablePresets[] = {{L"AbsoluteTolerance", 1e-4}, {L"RelativeTolerance", 1e-3},
                                   {L"UseInitialStepSize", 1},   {L"InitialStepSize", 0.002},
                                   {L"UseMaximumStepSize", 0},   {L"MaximumStepSize", 0.5}};

std::vector<Preset> VariablePresets(std::vector<Preset> more = {}) {
    std::vector<Preset> all(std::begin(kVariablePresets), std::end(kVariablePresets));
    // The extra presets go to the end and are therefore set last, so one that repeats a key would
    // win over the common value.
    all.insert(all.end(), more.begin(), more.end());
    return all;
}

// Expected for -1 as a step size and for -1e-6 as an absolute tolerance. Text that is no number,
// such as "fast", gets a different prompt.
const wchar_t kNumberBetween[] = L"Please enter a number between 0 and 1e+308.";

std::vector<FieldCase> FieldCases() {
    // Not every value that the page accepts reaches the method. In the Euler row with "0" typed,
    // OK closes the sheet without a prompt, but the step stays 0.02. Expected XML and text values
    // use the program's own spelling, so "2e-6" typed is looked up as "2e-06".
    std::vector<FieldCase> cases = {
        // Fixed steps.
        {L"Euler", {{L"StepSize", 0.02}, {L"AutoStepSize", 0}}, L"StepSize", kStepSize, L"0.05", 0.02, 0.05,
         L"0.05", "0.05"},
        {L"Euler", {{L"StepSize", 0.02}, {L"AutoStepSize", 0}}, L"StepSize", kStepSize, L"0", 0.02, 0.02, L"0.02",
         "0.02"},
        {L"RungeKutta2", {{L"StepSize", 0.02}}, L"StepSize", kStepSize, L"0.004", 0.02, 0.004, L"0.004", "0.004"},
        {L"RungeKutta4", {{L"StepSize", 0.02}}, L"StepSize", kStepSize, L"0.125", 0.02, 0.125, L"0.125", "0.125"},
        {L"RungeKutta4", {{L"StepSize", 0.02}}, L"StepSize", kStepSize, L"-1", 0.02, 0.02, nullptr, nullptr,
         kNumberBetween},
        {L"AdamsBashforth", {{L"StepSize", 0.02}}, L"StepSize", kStepSize, L"0.25", 0.02, 0.25, L"0.25", "0.25"},
        {L"AdamsBashforth", {{L"StepSize", 0.02}}, L"StepSize", kStepSize, L"fast", 0.02, 0.02, nullptr, nullptr,
         L"Please enter a number."},
        // Backward Euler.
        {L"BackwardEuler", {{L"StepSize", 0.02}}, L"StepSize", kStepSize, L"0.03", 0.02, 0.03, L"0.03", "0.03"},
        {L"BackwardEuler", {{L"RelativeTolerance", 1e-4}}, L"RelativeTolerance", kRelative, L"2e-6", 1e-4, 2e-6,
         L"2e-06", "2e-06"},
        // Variable steps.
        {L"RungeKuttaFehlberg", VariablePresets(), L"AbsoluteTolerance", kAbsolute, L"3e-7", 1e-4, 3e-7, L"3e-07",
         "3e-07"},
        {L"RungeKuttaFehlberg", VariablePresets(), L"RelativeTolerance", kRelative, L"4e-8", 1e-3, 4e-8, L"4e-08",
         "4e-08"},
        {L"RungeKuttaFehlberg", VariablePresets(), L"InitialStepSize", kInitial, L"0.005", 0.002, 0.005, L"0.005",
         "0.005"},
        {L"RungeKuttaFehlberg", VariablePresets(), L"UseMaximumStepSize", kUseMaximum, nullptr, 0, 1, L"true",
         nullptr},
        // The maximum step was off: shown and stored as 0.
        {L"RungeKuttaFehlberg", VariablePresets(), L"MaximumStepSize", kMaximum, nullptr, 0, 0, L"0", nullptr},
        {L"RungeKuttaFehlberg", VariablePresets(), L"UseInitialStepSize", kUseInitial, nullptr, 1, 0, L"false",
         nullptr},
        {L"RungeKuttaFehlberg", VariablePresets(), L"AbsoluteTolerance", kAbsolute, L"-1e-6", 1e-4, 1e-4, nullptr,
         nullptr, kNumberBetween},
        {L"RungeKutta8", VariablePresets(), L"AbsoluteTolerance", kAbsolute, L"5e-9", 1e-4, 5e-9, L"5e-09", "5e-09"},
        {L"RungeKutta8", VariablePresets(), L"InitialStepSize", kInitial, L"0.0025", 0.002, 0.0025, L"0.0025",
         "0.0025"},
        {L"RungeKutta8", VariablePresets(), L"UseMaximumStepSize", kUseMaximum, nullptr, 0, 1, L"true", nullptr},
        {L"VodeAdams", VariablePresets(), L"RelativeTolerance", kRelative, L"1e-9", 1e-3, 1e-9, L"1e-09", "1e-09"},
        // The Vode initial step has no range.
        {L"VodeAdams", VariablePresets(), L"InitialStepSize", kInitial, L"-0.5", 0.002, -0.5, L"-0.5", "-0.5"},
        {L"VodeAdams", VariablePresets({{L"VodeUseBDF", 1}, {L"VodeUseNewton", 0}}), L"VodeUseBDF", kAdams, nullptr,
         1, 0, L"0", nullptr},
        {L"VodeAdams", VariablePresets({{L"VodeUseBDF", 1}, {L"VodeUseNewton", 0}}), L"VodeUseNewton", kNewton,
         nullptr, 0, 1, L"1", nullptr},
        {L"BDFMethod", VariablePresets(), L"AbsoluteTolerance", kAbsolute, L"1e-5", 1e-4, 1e-5, L"1e-05", "1e-05"},
        {L"BDFMethod", VariablePresets(), L"MaximumStepSize", kMaximum, nullptr, 0, 0, L"0", nullptr},
        {L"MeBDFiMethod", VariablePresets(), L"RelativeTolerance", kRelative, L"7e-7", 1e-3, 7e-7, L"7e-07",
         "7e-07"},
        {L"MeBDFiMethod", VariablePresets(), L"InitialStepSize", kInitial, L"1e-4", 0.002, 1e-4, L"0.0001",
         "0.0001"},
        {L"MeBDFiMethod", VariablePresets(), L"SmartConstraintSolving", kSmartConstraintSolving, nullptr, 1, 0,
         L"false", nullptr},
    };
    return cases;
}

// Each row runs a full round: presets into the method, a page made from it, one action, OK,
// ApplyPage, and the method read back. A refused row ends with Cancel instead.
TEST(IntegrationMethodPages, TypedAndClickedValuesReachTheMethodOnOK) {
    for (const FieldCase& c : FieldCases()) {
        SCOPED_TRACE(platform::WideToUtf8(std::wstring(c.keyName) + L" " + c.key + L" " +
                                          (c.typed ? c.typed : L"click")));
        MethodFixture fixture(c.keyName);
        // The presets must be in the method before CreatePage, because the page takes its values
        // from the method when it is made.
        for (const Preset& preset : c.presets) fixture.Set(preset.key, preset.value);
        ASSERT_NE(fixture.container().CreatePage(), nullptr);
        CSettingsPage* page = fixture.Page();
        ASSERT_NE(page, nullptr);
        // Read from the page object before the sheet is open, so this checks what was loaded and
        // not what a control displays.
        EXPECT_EQ(page->GetValue(c.key), c.shownBefore);
        const std::string textBefore = fixture.Text();

        std::wstring shown;
        std::vector<Step> steps = {[&](HWND w) {
            // Read before the action, so it holds the field's first text and can be compared with
            // shownBefore afterwards.
            shown = user::Text(w, c.control);
            if (c.typed) {
                EXPECT_TRUE(user::SetText(w, c.control, c.typed));
            }
            else EXPECT_TRUE(user::Click(w, c.control));
        }};
        // Building a std::wstring makes this compare characters; two wide literals compared
        // directly would compare addresses.
        if (c.key == std::wstring(L"MaximumStepSize")) {
            // The maximum step after its check box is turned on: still 0.
            steps[0] = [&](HWND w) {
                // The preset flag is off, so the field starts greyed. The click here is on the
                // check box and not on the field.
                EXPECT_FALSE(user::IsEnabled(w, c.control));
                EXPECT_TRUE(user::Click(w, kUseMaximum));
                shown = user::Text(w, c.control);
            };
        }
        // OK is a step of its own, after the action has finished.
        steps.push_back([](HWND w) { user::Click(w, IDOK); });
        std::vector<platform::UiEvent> events;
        if (c.refusal) {
            // A refused OK leaves the sheet open. Without this step nothing would close it.
            steps.push_back([](HWND w) { user::Click(w, IDCANCEL); });
            EXPECT_EQ(RunSheet(page, steps, 1, &events), IDCANCEL);
            EXPECT_EQ(MessageTexts(events), std::vector<std::wstring>{c.refusal});
            EXPECT_EQ(fixture.Text(), textBefore);
            // ApplyPage is skipped on purpose: the refused page is still held and goes when the
            // fixture lets go of its container.
            continue;
        }
        ASSERT_EQ(RunSheet(page, steps, 0, &events), IDOK);
        EXPECT_TRUE(MessageTexts(events).empty());
        // Only an edit's text is the setting's value. A check box or radio button has its caption
        // there, so clicked rows are left out.
        if (c.control != kAdams && c.control != kNewton && c.typed) {
            EXPECT_EQ(shown, Shown(c.shownBefore));
        }
        // Closing the sheet with OK does not finish the job. ApplyPage hands the page's values to
        // the method and lets go of the page, which is why GetPage is null next.
        fixture.container().ApplyPage();
        EXPECT_EQ(fixture.container().GetPage(), nullptr);
        EXPECT_EQ(fixture.Get(c.key), c.expected);
        if (c.xmlValue) {
            EXPECT_NE(fixture.Xml().find(Element(c.key, c.xmlValue)), std::wstring::npos) << fixture.Xml().size();
        }
        if (c.textValue) {
            EXPECT_NE(fixture.Text().find(c.textValue), std::string::npos) << fixture.Text();
        }
    }
}

// Compares the controls' own text and check marks with the presets, where the table above mostly
// asks the page object.
TEST(IntegrationMethodPages, ThePagesShowTheMethodsSettings) {
    MethodFixture fixture(L"RungeKuttaFehlberg");
    for (const Preset& preset : VariablePresets()) fixture.Set(preset.key, preset.value);
    fixture.container().CreatePage();
    RunSheet(fixture.Page(), {[](HWND w) {
                                  EXPECT_EQ(user::Text(w, kAbsolute), L"0.0001");
                                  EXPECT_EQ(user::Text(w, kRelative), L"0.001");
                                  EXPECT_EQ(user::Checked(w, kUseInitial), BST_CHECKED);
                                  EXPECT_EQ(user::Text(w, kInitial), L"0.002");
                                  EXPECT_EQ(user::Checked(w, kUseMaximum), BST_UNCHECKED);
                                  // The method was given 0.5, but with the maximum step off the
                                  // field reads 0.
                                  EXPECT_EQ(user::Text(w, kMaximum), L"0");
                              },
                              [](HWND w) { user::Click(w, IDCANCEL); }});
}

// A BDF page's tolerances also become the algebraic-loop tolerances.
TEST(IntegrationMethodPages, BDFTolerancesReachTheAlgebraicOnes) {
    for (const wchar_t* keyName : {L"BDFMethod", L"MeBDFiMethod"}) {
        MethodFixture fixture(keyName);
        fixture.container().CreatePage();
        // Only the two ordinary tolerances are typed. The algebraic ones are not touched, so 1e-5
        // and 2e-6 can arrive there only by being copied.
        RunSheet(fixture.Page(), {[](HWND w) { user::SetText(w, kAbsolute, L"1e-5"); },
                                  [](HWND w) { user::SetText(w, kRelative, L"2e-6"); },
                                  [](HWND w) { user::Click(w, IDOK); }});
        fixture.container().ApplyPage();
        EXPECT_EQ(fixture.Get(L"AbsoluteTolerance"), 1e-5);
        EXPECT_EQ(fixture.Get(L"AlgebraicAbsoluteTolerance"), 1e-5);
        EXPECT_EQ(fixture.Get(L"RelativeTolerance"), 2e-6);
        EXPECT_EQ(fixture.Get(L"AlgebraicRelativeTolerance"), 2e-6);
        EXPECT_NE(fixture.Xml().find(Element(L"AlgebraicAbsoluteTolerance", L"1e-05")), std::wstring::npos);
    }
}

// Every field of the Dormand-Prince page, the hidden ones set as a program
// would (a person cannot reach them).
TEST(IntegrationMethodPages, DormandPrinceHiddenSettingsAreHeldAndApplied) {
    MethodFixture fixture(L"RungeKutta8");
    fixture.Set(L"SafetyFactor", 0.8);
    // Factor1 has to stay below Factor2 or the page refuses OK. Here 0.25 is below both the 4 set
    // next and the 8 put in later.
    fixture.Set(L"Factor1", 0.25);
    fixture.Set(L"Factor2", 4);
    fixture.Set(L"UseMaxNrSteps", 1);
    fixture.Set(L"MaxNrSteps", 5000);
    fixture.container().CreatePage();
    RunSheet(fixture.Page(),
             {[](HWND w) {
                  // Hidden controls still carry their values. The user helpers act as a person
                  // would, so the changes below go straight to the windows.
                  EXPECT_FALSE(user::IsVisible(w, kSafetyFactor));
                  EXPECT_EQ(user::Text(w, kSafetyFactor), L"0.8");
                  EXPECT_EQ(user::Text(w, kMaxNrSteps), L"5000");
                  // The two step limits follow their own flags: UseMaxNrSteps was set above, so
                  // its field is enabled, while the stiffness limit is greyed until stiffness
                  // detection is on.
                  EXPECT_TRUE(::IsWindowEnabled(user::Control(w, kMaxNrSteps)));
                  EXPECT_FALSE(::IsWindowEnabled(user::Control(w, kMaxNrStiffnessSteps)));
                  ::SetWindowTextW(user::Control(w, kSafetyFactor), L"0.9");
                  ::SetWindowTextW(user::Control(w, kBeta), L"0.05");
                  ::SetWindowTextW(user::Control(w, kFactor2), L"8");
                  ::SetWindowTextW(user::Control(w, kMaxNrStiffnessSteps), L"250");
                  ::SendMessageW(user::Control(w, kUseStiffDetection), BM_SETCHECK, BST_CHECKED, 0);
              },
              [](HWND w) { user::Click(w, IDOK); }});
    fixture.container().ApplyPage();
    EXPECT_EQ(fixture.Get(L"SafetyFactor"), 0.9);
    EXPECT_EQ(fixture.Get(L"Beta"), 0.05);
    EXPECT_EQ(fixture.Get(L"Factor2"), 8);
    // The box was set by a message and not by a click, yet the flag and the 250 put into the
    // greyed field beside it must both arrive.
    EXPECT_EQ(fixture.Get(L"UseStiffDetection"), 1);
    EXPECT_EQ(fixture.Get(L"MaxNrStiffnessSteps"), 250);
    // The text form separates name and value with a tab.
    EXPECT_NE(fixture.Text().find("SafetyFactor\t0.9"), std::string::npos) << fixture.Text();
    EXPECT_NE(fixture.Xml().find(Element(L"MaxNrStiffnessSteps", L"250")), std::wstring::npos);
}

TEST(IntegrationMethodPages, DormandPrinceWithFactor1AboveFactor2CannotBeLeft) {
    MethodFixture fixture(L"RungeKutta8");
    // Reading the XML form accepts 5 above 2; the order is checked only when the page is left with
    // OK.
    fixture.Set(L"Factor1", 5);
    fixture.Set(L"Factor2", 2);
    fixture.container().CreatePage();
    std::vector<platform::UiEvent> events;
    bool stillOpen = false;
    EXPECT_EQ(RunSheet(fixture.Page(),
                       {[](HWND w) { user::Click(w, IDOK); },
                        [&](HWND w) {
                            // Recorded before Cancel, since the window is gone once the sheet has
                            // returned.
                            stillOpen = ::IsWindow(w);
                            user::Click(w, IDCANCEL);
                        }},
                       1, &events),
              IDCANCEL);
    EXPECT_TRUE(stillOpen);
    ASSERT_EQ(MessageTexts(events),
              std::vector<std::wstring>{L"The value of factor 2 should be bigger than the value of factor 1"});
    for (const platform::UiEvent& event : events)
        if (event.kind == platform::UiEvent::Kind::MessageBox) {
            EXPECT_EQ(event.caption, L"Veltra Message");
        }
}

// ---- Spins ----

struct SpinCase {
    const wchar_t* keyName;
    const wchar_t* key;
    int spin;
    int control;
    // Put into the page by SetValue after it is made, so it need not be a value the method itself
    // would take.
    double start;
    // Clicks and direction: +1 is one step up, -2 two steps down.
    int delta;
    const wchar_t* shown;
};

TEST(IntegrationMethodPages, SpinsStepTheirFieldsAndRestAtTen) {
    // The step follows the size of the number. From 0.01 one click up gives 0.02, one down 0.009
    // and two down 0.008; from 0.015 a click moves by 0.001. Zero goes up to 1 but does not go
    // below 0.
    const SpinCase cases[] = {
        {L"RungeKuttaFehlberg", L"AbsoluteTolerance", kAbsoluteSpin, kAbsolute, 0, +1, L"1"},
        {L"RungeKuttaFehlberg", L"AbsoluteTolerance", kAbsoluteSpin, kAbsolute, 0, -1, L"0"},
        {L"RungeKuttaFehlberg", L"RelativeTolerance", kRelativeSpin, kRelative, 0.01, +1, L"0.02"},
        {L"BDFMethod", L"RelativeTolerance", kRelativeSpin, kRelative, 0.01, -1, L"0.009"},
        {L"VodeAdams", L"MaximumStepSize", kMaximumSpin, kMaximum, 0.015, +1, L"0.016"},
        {L"MeBDFiMethod", L"InitialStepSize", kInitialSpin, kInitial, 0.015, -1, L"0.014"},
        {L"BackwardEuler", L"RelativeTolerance", kRelativeSpin, kRelative, 1e-7, +1, L"2e-07"},
        {L"BackwardEuler", L"StepSize", kStepSizeSpin, kStepSize, 1e-7, -1, L"9e-08"},
        {L"Euler", L"StepSize", kStepSizeSpin, kStepSize, 0.01, +1, L"0.02"},
        {L"RungeKutta2", L"StepSize", kStepSizeSpin, kStepSize, 0.01, -2, L"0.008"},
        // Served through the vertical-scroll message.
        {L"AdamsBashforth", L"StepSize", kStepSizeSpin, kStepSize, 0.01, +1, L"0.02"},
        {L"AdamsBashforth", L"StepSize", kStepSizeSpin, kStepSize, 1e-7, -1, L"9e-08"},
    };
    for (const SpinCase& c : cases) {
        SCOPED_TRACE(platform::WideToUtf8(std::wstring(c.keyName) + L" " + c.key + L" " + c.shown));
        MethodFixture fixture(c.keyName);
        for (const wchar_t* flag : {L"UseInitialStepSize", L"UseMaximumStepSize"}) {
            // A spin whose field is greyed could not be used, so the flags that enable the step
            // fields are turned on. NaN means that the method's form has no such flag.
            if (!std::isnan(fixture.Get(flag))) fixture.Set(flag, 1);
        }
        fixture.container().CreatePage();
        fixture.Page()->SetValue(c.key, c.start);
        std::wstring shown;
        int position = 0;
        RunSheet(fixture.Page(), {[&](HWND w) {
                                      EXPECT_TRUE(user::Spin(w, c.spin, c.delta));
                                      shown = user::Text(w, c.control);
                                      // The low word of the UDM_GETPOS result is the position; the
                                      // high word reports an error and is cut off.
                                      position = static_cast<int>(
                                          LOWORD(::SendMessageW(user::Control(w, c.spin), UDM_GETPOS, 0, 0)));
                                  },
                                  [](HWND w) { user::Click(w, IDOK); }});
        EXPECT_EQ(shown, c.shown);
        // The spin serves only to tell up from down. It has to come back to about 10 after each
        // click, or it would reach an end and stop working in one direction.
        EXPECT_GE(position, 9);
        EXPECT_LE(position, 11);
        fixture.container().ApplyPage();
        // For the row that ends at zero only the text shown counts, not what the method stores.
        if (c.shown != std::wstring(L"0")) {
            // Compared as text of 15 digits, so a rounding error in the last bits of a stepped
            // value does not matter.
            EXPECT_EQ(Shown(fixture.Get(c.key)), c.shown);
        }
    }
}

// ---- The backward Euler slider ----

TEST(IntegrationMethodPages, AlphaShowsTruncatedAndStaysUntilTheSliderMoves) {
    // 0.57 has no exact binary form and 0.57 * 100 comes out just under 57, so a truncated slider
    // position is 56. A rounded one would be 57.
    MethodFixture fixture(L"BackwardEuler");
    fixture.Set(L"Alpha", 0.57);
    fixture.container().CreatePage();
    int position = -1;
    RunSheet(fixture.Page(), {[&](HWND w) {
                                  position = static_cast<int>(
                                      ::SendMessageW(user::Control(w, kAlphaSlider), TBM_GETPOS, 0, 0));
                              },
                              [](HWND w) { user::Click(w, IDOK); }});
    EXPECT_EQ(position, 56);
    fixture.container().ApplyPage();
    // An untouched slider must not write its position back, or merely opening the page and
    // pressing OK would turn 0.57 into 0.56.
    EXPECT_EQ(fixture.Get(L"Alpha"), 0.57);

    // ApplyPage let go of the first page, so the second round needs a new one.
    fixture.container().CreatePage();
    RunSheet(fixture.Page(), {[](HWND w) { EXPECT_TRUE(user::SetSliderPos(w, kAlphaSlider, 25)); },
                              [](HWND w) { user::Click(w, IDOK); }});
    fixture.container().ApplyPage();
    EXPECT_EQ(fixture.Get(L"Alpha"), 0.25);
    EXPECT_NE(fixture.Xml().find(Element(L"Alpha", L"0.25")), std::wstring::npos);
}

TEST(IntegrationMethodPages, SliderScrollCodesMoveAlpha) {
    struct ScrollCase {
        int start;
        UINT code;
        // Goes into the high word of the message and matters for the two thumb codes only; the
        // other rows leave it 0.
        int thumb;
        int expected;
    };
    // A line moves by 1 and a page by 5, held within 0 and 100. Near the upper end a page goes all
    // the way: from 93 it lands on 100, not on 98.
    const ScrollCase cases[] = {
        {56, SB_LINELEFT, 0, 55},   {0, SB_LINELEFT, 0, 0},       {56, SB_LINERIGHT, 0, 57},
        {100, SB_LINERIGHT, 0, 100}, {5, SB_PAGELEFT, 0, 0},      {50, SB_PAGELEFT, 0, 45},
        {0, SB_PAGELEFT, 0, 0},     {93, SB_PAGERIGHT, 0, 100},   {50, SB_PAGERIGHT, 0, 55},
        {100, SB_PAGERIGHT, 0, 100}, {10, SB_THUMBTRACK, 70, 70}, {10, SB_THUMBPOSITION, 30, 30},
        {40, SB_LEFT, 0, 0},        {40, SB_RIGHT, 0, 100},       {40, SB_ENDSCROLL, 0, 40},
    };
    MethodFixture fixture(L"BackwardEuler");
    fixture.container().CreatePage();
    CSettingsPage* page = fixture.Page();
    RunSheet(page, {[&](HWND w) {
                        // A slider reports scrolling to its parent, so each message goes there
                        // with the slider's handle as its parameter. The start position is set
                        // directly beforehand, which is no scroll and leaves the page's Alpha
                        // alone.
                        HWND slider = user::Control(w, kAlphaSlider);
                        for (const ScrollCase& c : cases) {
                            ::SendMessageW(slider, TBM_SETPOS, TRUE, c.start);
                            ::SendMessageW(::GetParent(slider), WM_HSCROLL, MAKEWPARAM(c.code, c.thumb),
                                           reinterpret_cast<LPARAM>(slider));
                            EXPECT_EQ(::SendMessageW(slider, TBM_GETPOS, 0, 0), c.expected) << c.code;
                            // The end of a scroll moves nothing, so Alpha is not compared. The row
                            // before left it at 1.0 while the slider now stands at 40.
                            if (c.code != SB_ENDSCROLL) {
                                // Alpha changes with every scroll message, without waiting for OK.
                                EXPECT_EQ(page->GetValue(L"Alpha"), c.expected / 100.0);
                            }
                        }
                    },
                    [](HWND w) { user::Click(w, IDCANCEL); }});
}

// ---- Enable rules ----

TEST(IntegrationMethodPages, StepChecksGreyTheirStepsAndKeepTheValues) {
    MethodFixture fixture(L"RungeKuttaFehlberg");
    fixture.Set(L"UseInitialStepSize", 1);
    fixture.Set(L"InitialStepSize", 0.003);
    fixture.container().CreatePage();
    RunSheet(fixture.Page(), {[](HWND w) {
                                  EXPECT_TRUE(user::IsEnabled(w, kInitial));
                                  EXPECT_TRUE(user::IsEnabled(w, kInitialSpin));
                                  // UseMaximumStepSize was not set here, so the maximum step and
                                  // its spin start greyed beside the enabled initial step.
                                  EXPECT_FALSE(user::IsEnabled(w, kMaximum));
                                  EXPECT_FALSE(user::IsEnabled(w, kMaximumSpin));
                                  user::Click(w, kUseInitial);
                                  EXPECT_FALSE(user::IsEnabled(w, kInitial));
                                  EXPECT_FALSE(user::IsEnabled(w, kInitialSpin));
                                  // Turning the check box off only greys the field. Its 0.003
                                  // stays and is usable again after the second click.
                                  EXPECT_EQ(user::Text(w, kInitial), L"0.003");
                                  user::Click(w, kUseInitial);
                                  EXPECT_TRUE(user::IsEnabled(w, kInitial));
                                  EXPECT_EQ(user::Text(w, kInitial), L"0.003");
                              },
                              [](HWND w) { user::Click(w, IDCANCEL); }});
}

TEST(IntegrationMethodPages, EulerWithAutomaticStepShowsItGreyAndOKClearsTheFlag) {
    MethodFixture fixture(L"Euler");
    // With the flag on, the page greys the step, its spin and its label, though the check box
    // behind them is hidden and cannot be clicked.
    fixture.Set(L"AutoStepSize", 1);
    fixture.Set(L"StepSize", 0.02);
    fixture.container().CreatePage();
    RunSheet(fixture.Page(), {[](HWND w) {
                                  EXPECT_FALSE(user::IsVisible(w, kAutoStepSize));
                                  EXPECT_FALSE(user::IsEnabled(w, kStepSize));
                                  EXPECT_FALSE(user::IsEnabled(w, kStepSizeSpin));
                                  EXPECT_FALSE(user::IsEnabled(w, kStepSizeLabel));
                                  EXPECT_EQ(user::Text(w, kStepSize), L"0.02");
                              },
                              [](HWND w) { user::Click(w, IDOK); }});
    fixture.container().ApplyPage();
    // Nothing was changed on the page, yet OK ends the automatic step. The value shown, 0.02,
    // remains as the step size.
    EXPECT_EQ(fixture.Get(L"AutoStepSize"), 0);
    EXPECT_EQ(fixture.Get(L"StepSize"), 0.02);
    EXPECT_NE(fixture.Xml().find(Element(L"AutoStepSize", L"false")), std::wstring::npos);
}

// ---- The containers' page ----

TEST(IntegrationMethodPages, ContainersHoldOnePageAndApplyOnlyAHeldOne) {
    MethodFixture fixture(L"RungeKutta4");
    fixture.Set(L"StepSize", 0.02);
    const std::string before = fixture.Text();
    // No page has been made yet, so ApplyPage must do nothing.
    fixture.container().ApplyPage();
    EXPECT_EQ(fixture.Text(), before);

    MethodPage* first = fixture.container().CreatePage();
    // An edit left on a page that is then replaced. It must never reach the method.
    dynamic_cast<CSettingsPage*>(first)->SetValue(L"StepSize", 0.5);
    fixture.Set(L"StepSize", 0.03);
    // Takes the place of the first page, so that pointer must not be used from here on. The new
    // page reads the method again and shows 0.03, not the 0.5 from before.
    MethodPage* second = fixture.container().CreatePage();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(fixture.container().GetPage(), second);
    EXPECT_EQ(fixture.Page()->GetValue(L"StepSize"), 0.03);
    fixture.container().ApplyPage();
    EXPECT_EQ(fixture.Get(L"StepSize"), 0.03);
    EXPECT_EQ(fixture.container().GetPage(), nullptr);
    // The page went with the first ApplyPage, so a second call finds none and changes nothing.
    fixture.container().ApplyPage();
    EXPECT_EQ(fixture.Get(L"StepSize"), 0.03);
    // A page still held goes with its container.
    fixture.container().CreatePage();
}

// Every binding row names a setting of its method, also the second one a
// row writes; every method has a page.
TEST(IntegrationMethodPages, EveryBindingRowNamesASettingOfItsMethod) {
    size_t count = 0;
    const MethodPageEntry* entries = MethodPageEntries(&count);
    // Equal to the number of rows in kMethodKinds. A new method page needs a row there too, since
    // the fixture finds its creating export by this key name.
    ASSERT_EQ(count, 11u);
    for (size_t e = 0; e < count; ++e) {
        SCOPED_TRACE(platform::WideToUtf8(entries[e].keyName));
        MethodFixture fixture(entries[e].keyName);
        ASSERT_TRUE(fixture.hold);
        // Guards the table at the top: an export paired with the wrong key name would make another
        // method.
        EXPECT_EQ(std::wstring(fixture.method().GetKeyName()), entries[e].keyName);
        ASSERT_NE(fixture.container().CreatePage(), nullptr);
        auto* page = dynamic_cast<CIntegrationMethodPage*>(fixture.container().GetPage());
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->GetLayout().dialog, entries[e].layout->dialog);
        // An empty list means that each bound key was found in the method's settings. When it
        // fails, the output shows the keys that were not.
        EXPECT_EQ(page->UnboundKeys(fixture.method()), std::vector<std::wstring>{});
    }
}

TEST(IntegrationMethodPages, HelpOpensThePagesTopic) {
    struct HelpCase {
        const wchar_t* keyName;
        // The fixed-step and variable-step pages have different Help buttons, so each row names
        // its own.
        int button;
        // Topics are written out because they do not follow from the key names, as the modified
        // BDF row shows.
        const wchar_t* topic;
    };
    const HelpCase cases[] = {
        {L"Euler", kHelpFixed, L"Simulator/Running/Run_Properties/Euler.htm"},
        {L"AdamsBashforth", kHelpFixed, L"Simulator/Running/Run_Properties/AdamsBashford.htm"},
        {L"MeBDFiMethod", kHelpVariable,
         L"Simulator/Running/Run_Properties/ModifiedBackwardDifferentiationFormulaMBDF.htm"},
    };
    for (const HelpCase& c : cases) {
        MethodFixture fixture(c.keyName);
        fixture.container().CreatePage();
        std::vector<platform::UiEvent> events;
        // Help leaves the sheet open, so a second step cancels it.
        RunSheet(fixture.Page(), {[&](HWND w) { EXPECT_TRUE(user::Click(w, c.button)); },
                                  [](HWND w) { user::Click(w, IDCANCEL); }},
                 0, &events);
        bool opened = false;
        // If several locations were opened, the last one decides.
        for (const platform::UiEvent& event : events)
            if (event.kind == platform::UiEvent::Kind::ShellOpen) opened = event.text == HelpTopicLocation(c.topic, 1);
        EXPECT_TRUE(opened) << platform::WideToUtf8(c.topic);
    }
}

// The modified BDF page in English, "Absolute :" without its accelerator.
TEST(IntegrationMethodPages, ModifiedBDFPageMatchesItsReference) {
    // Chosen before the page is made, so that its captions are already in the right language when
    // the controls are created.
    SelectLanguageFromRegistry();
    MethodFixture fixture(L"MeBDFiMethod");
    // Fixed presets keep the picture independent of the method's defaults.
    for (const Preset& preset : VariablePresets()) fixture.Set(preset.key, preset.value);
    fixture.container().CreatePage();
    CBitmap image;
    std::wstring absolute;
    RunSheet(fixture.Page(), {[&](HWND w) {
                                  absolute = user::Text(w, kAbsoluteLabel);
                                  // Rendered while the sheet is open; the image outlives the
                                  // window and is compared at the end.
                                  EXPECT_TRUE(platform::RenderWindow(w, &image));
                              },
                              [](HWND w) { user::Click(w, IDCANCEL); }});
    EXPECT_EQ(absolute, L"Absolute :");
    EXPECT_TRUE(image_compare::MatchesReference(
        image, testing_support::TestDataFile(__FILE__, "mebdfi_method_page.png"), 400));
}

} // namespace
