// The motion-profile generator loaded by path as the host loads it, driven
// through its exports: tables of call sequences with the texts they give
// back, and the wizard run through the UI driver (a ShowEditor and a
// CloseEditor from inside it, the one editor).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GoldenTexts.h"
#include "WendrixModule.h"
#include "foundation/Configuration.h"
#include "platform/modules.h"
#include "platform/uidriver.h"
#include "platform/winapi.h"
#include "platform/wnd.h"
#include "testing/MaskLibrary.h"
#include "testing/ScriptedUiDriver.h"

namespace {

// The sheet opens on its first page, whose caption it shows.
constexpr const wchar_t* kCaption = L"Motion Type";

using Wendrix = wendrix_tests::WendrixModule;

using wendrix_tests::DefaultText;

TEST_F(Wendrix, ExportsTheTenFunctionsOfTheMask) {
    for (const char* name : {"SetTarskTypeText", "GetTarskTypeText", "SetTarskImplementationText",
                             "GetTarskImplementationText", "SetTarskHeadingText", "GetTarskHeadingText",
                             "GetTarskIconText", "RegisterReadyMessage", "ShowEditor", "CloseEditor"})
        EXPECT_NE(GetProcAddress(module, name), nullptr) << name;
    for (const char* name : {"SetTarskIconText", "GetFullTarskText", "GetPasteInParent", "SetModelFilename"})
        EXPECT_EQ(GetProcAddress(module, name), nullptr) << name;
}

// One call of a sequence: a Set with its text, a Get with the text it must
// give back (or hold, for the implementation text), a close or a wizard
// left with Cancel.
struct Call {
    enum Kind { SetType, SetImplementation, SetHeading, GetType, GetImplementation, HasImplementation, GetHeading,
                GetIcon, CloseIt, Wizard };
    Kind kind;
    const char* text = nullptr;
};

struct Sequence {
    const char* name;
    std::vector<Call> calls;
};

TEST_F(Wendrix, TablesOfCallSequencesGiveTheirTexts) {
    using C = Call;
    const char* kBlockPulse = "/*\nMotionType\tPulse\nStroke\t2\nProfileType\tSine\nDescriptionEnd\n*/\n";
    const std::vector<Sequence> sequences = {
        {"a Get before any Set answers from the defaults",
         {{C::GetImplementation, DefaultText("implementation").c_str()},
          {C::GetHeading, ""},
          {C::GetType, DefaultText("type").c_str()},
          {C::GetIcon, DefaultText("icon").c_str()}}},
        {"the heading comes back byte for byte, a null heading is the empty text",
         {{C::SetHeading, "Hub \xC3\xA4\xC3\xB6 \xE2\x82\xAC \xF0\x9F\x9A\x80"},
          {C::GetHeading, "Hub \xC3\xA4\xC3\xB6 \xE2\x82\xAC \xF0\x9F\x9A\x80"},
          {C::SetHeading, nullptr},
          {C::GetHeading, ""}}},
        {"the implementation text's block is read at once",
         {{C::SetImplementation, kBlockPulse},
          {C::HasImplementation, "\nMotionType\tPulse\nStroke\t2\n"},
          {C::HasImplementation, "\nProfileType\tSine\n"},
          {C::SetImplementation, nullptr},
          {C::HasImplementation, "\nMotionType\tPulse\n"}}},
        {"closing forgets every text handed in; twice is harmless",
         {{C::SetHeading, "abc"},
          {C::SetImplementation, kBlockPulse},
          {C::CloseIt},
          {C::CloseIt},
          {C::GetHeading, ""},
          {C::GetImplementation, DefaultText("implementation").c_str()}}},
        {"the wizard takes the type text's values and keeps the description",
         {{C::SetHeading, "abc"},
          {C::SetType, "type 'Wendrix'\n parameters\n  real stroke = 2.5;\n  real CV = 0.3;\n"},
          {C::Wizard},
          {C::HasImplementation, "\nStroke\t2.5\n"},
          {C::HasImplementation, "\nCV\t0.2\n"},
          {C::GetHeading, "abc"}}},
        {"the type text's CV is taken for the partial cubic law",
         {{C::SetImplementation, "/*\nProfileType\tPartialCubic\n*/\n"},
          {C::SetType, "  real CV = 0.3;\n"},
          {C::Wizard},
          {C::HasImplementation, "\nCV\t0.3\n"}}},
        {"a text without a block read at Set and at the wizard leaves n",
         {{C::SetImplementation, "equations x = 1;\n"},
          {C::Wizard},
          {C::Wizard},
          {C::HasImplementation, "\nn\t3\nalpha\t0.1\n"}}},
    };
    for (const Sequence& sequence : sequences) {
        SCOPED_TRACE(sequence.name);
        CloseEditor();
        for (size_t i = 0; i < sequence.calls.size(); ++i) {
            const Call& call = sequence.calls[i];
            SCOPED_TRACE("call " + std::to_string(i));
            switch (call.kind) {
                case C::SetType: Set("SetTarskTypeText", call.text); break;
                case C::SetImplementation: Set("SetTarskImplementationText", call.text); break;
                case C::SetHeading: Set("SetTarskHeadingText", call.text); break;
                case C::GetType: EXPECT_EQ(Get("GetTarskTypeText"), call.text); break;
                case C::GetImplementation: EXPECT_EQ(Get("GetTarskImplementationText"), call.text); break;
                case C::HasImplementation:
                    EXPECT_NE(Get("GetTarskImplementationText").find(call.text), std::string::npos) << call.text;
                    break;
                case C::GetHeading: EXPECT_EQ(Get("GetTarskHeadingText"), call.text); break;
                case C::GetIcon: EXPECT_EQ(Get("GetTarskIconText"), call.text); break;
                case C::CloseIt: CloseEditor(); break;
                case C::Wizard: {
                    platform::ScriptedUiDriver driver;
                    driver.Dialog(kCaption, {[](HWND sheet) { platform::user::Click(sheet, IDCANCEL); }});
                    platform::UiDriverScope scope(&driver);
                    EXPECT_EQ(ShowEditor(), IDCANCEL);
                    EXPECT_TRUE(driver.Finished());
                    EXPECT_TRUE(driver.Problems().empty());
                    break;
                }
            }
        }
    }
}

TEST_F(Wendrix, AGetTextStaysValidUntilTheNextGet) {
    Set("SetTarskHeadingText", "first");
    const char* heading = Export<wendrix_tests::GetText>("GetTarskHeadingText")();
    Set("SetTarskHeadingText", "second");
    EXPECT_STREQ(heading, "first");
    EXPECT_STREQ(Export<wendrix_tests::GetText>("GetTarskHeadingText")(), "second");
}

TEST_F(Wendrix, AShowEditorFromInsideTheWizardAnswersZeroAndACloseWaitsForTheEnd) {
    Set("SetTarskHeadingText", "abc");
    int inner = -1;
    std::string headingDuringWizard;
    platform::ScriptedUiDriver driver;
    driver.Dialog(kCaption, {[&](HWND) {
                                 Set("SetTarskTypeText", " real stroke = 7;\n");
                                 inner = ShowEditor();
                             },
                             [&](HWND) {
                                 CloseEditor();
                                 headingDuringWizard = Get("GetTarskHeadingText");
                             },
                             [](HWND sheet) { platform::user::Click(sheet, IDCANCEL); }});
    {
        platform::UiDriverScope scope(&driver);
        EXPECT_EQ(ShowEditor(), IDCANCEL);
    }
    EXPECT_EQ(inner, 0);
    EXPECT_TRUE(driver.Finished());
    EXPECT_TRUE(driver.Problems().empty());
    EXPECT_EQ(driver.Events().size(), 1u) << "one wizard shown";
    EXPECT_EQ(headingDuringWizard, "abc") << "the description lives while the wizard runs";
    // The close was carried out once the wizard had ended.
    EXPECT_EQ(Get("GetTarskHeadingText"), "");
    EXPECT_EQ(Get("GetTarskImplementationText"), DefaultText("implementation")) << "the inner call read nothing back";
    EXPECT_TRUE(WizardWindows().empty());
}

TEST_F(Wendrix, EveryWizardEndsWithItsWindowAndANewOneReplacesTheEndedEditor) {
    for (int round = 0; round < 3; ++round) {
        platform::ScriptedUiDriver driver;
        size_t windowsDuring = 0;
        driver.Dialog(kCaption, {[&](HWND sheet) {
            windowsDuring = WizardWindows().size();
            platform::user::Click(sheet, IDCANCEL);
        }});
        platform::UiDriverScope scope(&driver);
        EXPECT_EQ(ShowEditor(), IDCANCEL);
        EXPECT_EQ(windowsDuring, 1u);
        EXPECT_TRUE(WizardWindows().empty());
    }
    // Without a driver the wizard is cancelled by itself.
    EXPECT_EQ(ShowEditor(), IDCANCEL);
}

}  // namespace
