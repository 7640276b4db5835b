// The cam-profile generator loaded by path as the host loads it, driven
// through its exports: the default cam's texts, what a null text keeps, the
// heading byte for byte, a close that forgets and the wizard's one editor.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/Configuration.h"
#include "platform/modules.h"
#include "platform/uidriver.h"
#include "platform/winapi.h"
#include "platform/wnd.h"
#include "testing/MaskLibrary.h"
#include "testing/ScriptedUiDriver.h"

namespace {

using GetText = const char* (*)();

// The sheet opens on its first page, whose caption it shows.
constexpr const wchar_t* kCamCaption = L"Choose Profile";

// The test compares this text whole, so each blank, unit and line break counts. Stroke 90,
// StartAngle 0 and StopAngle 90 of the block below come back here as the three parameters; the
// return and end angles do not appear for an intermittent step.
const char* const kDefaultCamType =
    " type 'Cam-Wizard'\n ports\n  rotation psi in p_in;\n  rotation psi out p_out;\n restrictions\n"
    "  causality fixed out p_in;\n  causality fixed in p_out;\n parameters\n real stroke = 90 {deg};\n"
    " real start_angle = 0 {deg};\n real stop_angle = 90 {deg};\nend;\n";

// Only the start of the implementation text is held to this block, since generated code follows
// it. The block and the profile page use different scales: CV 0.2 is shown as 20, alpha 0.1 as 10
// and n 3 as 30.
const char* const kDefaultCamBlock =
    "/*\nMotionType\tIntermittentStep\nStroke\t90\nCrankLength\t0.5\nStartAngle\t0\nStopAngle\t90\n"
    "ReturnAngle\t180\nEndAngle\t270\nCV\t0.2\nCA\t0.2\nn\t3\nalpha\t0.1\nBB\t0\nBM\t0\n"
    "ProfileType\tCycloidal\nOutputIsTranslational\t0\nDescriptionEnd\n*/\n";

// The fixture names itself as the template argument, so the base can reach its static kModuleFile
// at compile time.
class Lobrin : public testing_support::MaskModuleTest<Lobrin> {
public:
    static constexpr const char* kModuleFile = "Lobrin.so";

protected:
    // The wizard's windows, shown or hidden, by the captions of its pages.
    static size_t WizardWindows() {
        // The sheet carries the caption of the page it is on, so all four captions are summed; a
        // window left open is then counted whichever page it stopped at.
        size_t count = 0;
        for (const wchar_t* caption : {L"Choose Profile", L"Motion Type", L"Parameter Values", L"Summary"})
            count += testing_support::WindowsCaptioned(caption).size();
        return count;
    }
};

TEST_F(Lobrin, ExportsTheTenFunctionsOfTheMask) {
    // Names are looked up as plain strings, so a renamed or C++-mangled export would come back as
    // null here.
    for (const char* name : {"SetTarskTypeText", "GetTarskTypeText", "SetTarskImplementationText",
                             "GetTarskImplementationText", "SetTarskHeadingText", "GetTarskHeadingText",
                             "GetTarskIconText", "RegisterReadyMessage", "ShowEditor", "CloseEditor"})
        EXPECT_NE(GetProcAddress(module, name), nullptr) << name;
    // The icon text can be read but not handed in: its setter must stay absent from the exports.
    EXPECT_EQ(GetProcAddress(module, "SetTarskIconText"), nullptr);
}

TEST_F(Lobrin, AFreshLibraryAnswersWithTheDefaultCam) {
    EXPECT_EQ(Get("GetTarskHeadingText"), "");
    EXPECT_EQ(Get("GetTarskTypeText"), kDefaultCamType);
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    EXPECT_EQ(Get("GetTarskImplementationText").rfind(kDefaultCamBlock, 0), 0u);
    for (const char* name : {"GetTarskTypeText", "GetTarskImplementationText", "GetTarskIconText"})
        EXPECT_EQ(Get(name).find('\r'), std::string::npos) << name;
}

TEST_F(Lobrin, ANullTextKeepsTheStoredOneAndTheHeadingComesBackByteForByte) {
    // The heading mixes two-, three- and four-byte UTF-8 sequences, so a detour through a narrower
    // encoding would change its bytes.
    const char* heading = "Nocken \xC3\xA4\xC3\xB6 \xE2\x82\xAC \xF0\x9F\x9A\x80";
    Set("SetTarskHeadingText", heading);
    Set("SetTarskHeadingText", nullptr);
    EXPECT_EQ(Get("GetTarskHeadingText"), heading);

    // For the crank and rod law the Stroke key holds the rod length: 0.75 here must come out as
    // rod_length in metres. The block is read although it has no DescriptionEnd line.
    Set("SetTarskImplementationText", "/*\nProfileType\tCrankRod\nCrankLength\t0.25\nStroke\t0.75\n*/\n");
    Set("SetTarskImplementationText", nullptr);
    const std::string type = Get("GetTarskTypeText");
    EXPECT_NE(type.find("\n real crank_length = 0.25 {m};\n real rod_length = 0.75 {m};\n"), std::string::npos)
        << type;
    EXPECT_EQ(type.find("stroke"), std::string::npos) << "CrankRod has no stroke parameter";
    EXPECT_NE(Get("GetTarskImplementationText").find("\nProfileType\tCrankRod\n"), std::string::npos);
}

TEST_F(Lobrin, AGetTextStaysValidUntilTheNextGet) {
    Set("SetTarskHeadingText", "first");
    // The raw pointer is kept because its lifetime is what is tested. It must survive the
    // following set, and it is not read again after the next get.
    const char* heading = Export<GetText>("GetTarskHeadingText")();
    Set("SetTarskHeadingText", "second");
    EXPECT_STREQ(heading, "first");
    EXPECT_STREQ(Export<GetText>("GetTarskHeadingText")(), "second");
}

TEST_F(Lobrin, CloseEditorForgetsEverythingHandedIn) {
    Set("SetTarskHeadingText", "abc");
    // This block lacks its closing line and is still read; a type text that differs from the
    // default proves that there is something to forget.
    Set("SetTarskImplementationText", "/*\nMotionType\tContinuousPulse\nOutputIsTranslational\t1\nStroke\t0.1\n");
    EXPECT_NE(Get("GetTarskTypeText"), kDefaultCamType);
    CloseEditor();
    // A second close in a row must leave the same state as the first.
    CloseEditor();
    EXPECT_EQ(Get("GetTarskTypeText"), kDefaultCamType);
    EXPECT_EQ(Get("GetTarskHeadingText"), "");
}

// The wizard reads the block and the type text's values again before it
// opens; the type text handed in last wins.
TEST_F(Lobrin, TheWizardTakesTheTypeTextsValuesAndKeepsOneEditor) {
    Set("SetTarskImplementationText", "/*\nProfileType\tCrankRod\n*/\n");
    // The law is the crank and rod, so only rod_length counts: 0.8 replaces the stored Stroke,
    // while the stroke of 3 names no parameter of this law and is passed over.
    Set("SetTarskTypeText", " real rod_length = 0.8 {m};\n real stroke = 3;\n");
    // The second round shows that the first wizard left nothing behind that would stop another
    // from opening.
    for (int round = 0; round < 2; ++round) {
        platform::ScriptedUiDriver driver;
        size_t windowsDuring = 0;
        driver.Dialog(kCamCaption, {[&](HWND sheet) {
            // The count has to be taken inside a step, because ShowEditor returns only when the
            // wizard has ended.
            windowsDuring = WizardWindows();
            platform::user::Click(sheet, IDCANCEL);
        }});
        platform::UiDriverScope scope(&driver);
        EXPECT_EQ(ShowEditor(), IDCANCEL);
        EXPECT_TRUE(driver.Finished());
        EXPECT_TRUE(driver.Problems().empty());
        EXPECT_EQ(windowsDuring, 1u);
        EXPECT_EQ(WizardWindows(), 0u);
    }
    // The value from the type text is in the block even though both wizards were cancelled.
    EXPECT_NE(Get("GetTarskImplementationText").find("\nStroke\t0.8\n"), std::string::npos);
}

TEST_F(Lobrin, AShowEditorFromInsideTheWizardAnswersZeroAndACloseWaitsForTheEnd) {
    Set("SetTarskHeadingText", "abc");
    // Starting at -1 tells a refused inner call, which answers 0, from a step that never ran.
    int inner = -1;
    std::string headingDuringWizard;
    platform::ScriptedUiDriver driver;
    driver.Dialog(kCamCaption, {[&](HWND) { inner = ShowEditor(); },
                                [&](HWND) {
                                    // The close arrives while the wizard still uses the
                                    // description, so it is put off: the heading reads "abc" in
                                    // this step and is empty once the outer ShowEditor has
                                    // returned.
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
    EXPECT_EQ(headingDuringWizard, "abc") << "the description lives while the wizard runs";
    EXPECT_EQ(Get("GetTarskHeadingText"), "");
    EXPECT_EQ(WizardWindows(), 0u);
}

}  // namespace
