// The properties exports: a model's properties by section and entry (debug
// values, the processing section, texts, copies between models), the kept
// texts and the description block, the property sheet's name rules driven
// by the UI driver, and the update-from-library dialog as the host calls it.

#include <gtest/gtest.h>

#include <cwchar>
#include <string>
#include <vector>

#include "host/HostModel.h"
#include "host/ModelTable.h"
#include "host/PropertiesExports.h"
#include "model/Model.h"
#include "platform/text.h"
#include "platform/uidriver.h"
#include "properties/ModelDescriptionPage.h"
#include "properties/PropertiesStrings.h"
#include "properties/ProcessingPage.h"
#include "properties/SimulatorModelPropertyPage.h"
#include "properties/UpdateFromLibraryDialog.h"
#include "testing/ScriptedUiDriver.h"
#include "testing/TabTexts.h"
#include "testing/TempDir.h"

namespace {

// A model of the host's, with its table of properties.
class PropertiesExports : public ::testing::Test {
protected:
    // Texts and the library path are kept outside any one model, so they are emptied here;
    // otherwise a test could read what the previous one left. The assertions are fatal: without a
    // valid host model, or with no model under its index, the test body does not run.
    void SetUp() override {
        ASSERT_TRUE(host.Valid());
        model = GetModelFromIndex(host.Index());
        ASSERT_TRUE(model);
        ClearPropertiesStrings();
        SetLastLibraryPath(L"");
    }
    int Index() const { return host.Index(); }

    // Declared before the model holder, so it is destroyed after it: members go in reverse order,
    // and the holder lets go of the model while the host's entry still exists.
    host::HostModel host;
    ModelHolder model;
};

// Reads a table of defaults, writes to the same entries, then reads again to see which writes
// took. Debug entries behave in two ways: in VazOviProps the debug value is separate from the
// plain one, in processing both names reach one value.
TEST_F(PropertiesExports, IntegerPropertiesWithTheirDebugValues) {
    struct Case {
        const wchar_t* section;
        const wchar_t* entry;
        int expected;
    };
    // Before any change: the defaults; processing's debug values are its values.
    const Case before[] = {
        {L"VazOviProps", L"UpdateAfterNPoints", 1}, {L"VazOviProps", L"debug_UpdateAfterNPoints", -1},
        {L"processing", L"showresult", 1},          {L"processing", L"optimizationsMoves", 1},
        {L"processing", L"debug_optimizationsMoves", 1}, {L"VazOviProps", L"missing", -1},
        {L"vazoviprops", L"UpdateAfterNPoints", -1},
    };
    // The answer -1 covers several cases: an entry that does not exist, a debug value not yet set,
    // and a section that differs in case only, since "vazoviprops" does not match "VazOviProps". A
    // caller can't tell these apart from the number alone.
    for (const Case& c : before) EXPECT_EQ(GetModelSettingsInt(c.section, c.entry, Index()), c.expected) << c.entry;
    // Setting the debug value to 7 leaves the plain value at 1, as the two reads below show.
    SetModelSettingsInt(L"VazOviProps", L"debug_UpdateAfterNPoints", 7, Index());
    SetModelSettingsInt(L"processing", L"showresult", 0, Index());
    SetModelSettingsInt(L"processing", L"optimizationsMoves", 0, Index());
    // Writing to an unknown entry does not create it: the read further down still gives -1.
    SetModelSettingsInt(L"VazOviProps", L"missing", 3, Index());
    EXPECT_EQ(GetModelSettingsInt(L"VazOviProps", L"UpdateAfterNPoints", Index()), 1);
    EXPECT_EQ(GetModelSettingsInt(L"VazOviProps", L"debug_UpdateAfterNPoints", Index()), 7);
    EXPECT_EQ(GetModelSettingsInt(L"processing", L"showresult", Index()), 1) << "showresult is always 1";
    EXPECT_EQ(GetModelSettingsInt(L"processing", L"optimizationsMoves", Index()), 0);
    EXPECT_EQ(GetModelSettingsInt(L"processing", L"debug_optimizationsMoves", Index()), 0);
    EXPECT_EQ(GetModelSettingsInt(L"VazOviProps", L"missing", Index()), -1);
    // A text read as an integer: the first decimal integer, nothing without one.
    SetModelSettingsString(L"VazOviProps", L"UpdateAfterNPoints", L" 12abc", Index());
    // The leading blank is skipped, the digits are read and the rest is dropped, so " 12abc" gives
    // 12.
    EXPECT_EQ(GetModelSettingsInt(L"VazOviProps", L"UpdateAfterNPoints", Index()), 12);
    // Without a digit there is nothing to store, so the 12 of the previous step stays instead of
    // turning into 0 or -1.
    SetModelSettingsString(L"VazOviProps", L"UpdateAfterNPoints", L"abc", Index());
    EXPECT_EQ(GetModelSettingsInt(L"VazOviProps", L"UpdateAfterNPoints", Index()), 12);
}

TEST_F(PropertiesExports, TextPropertiesAndACopyBetweenModels) {
    // Null and empty mean different things here. A known entry without text, or one that holds an
    // integer, gives an empty text; only the unknown entry gives null.
    ASSERT_NE(GetModelSettingsString(L"tools\\code generation", L"outputDirectory", Index()), nullptr);
    EXPECT_STREQ(GetModelSettingsString(L"tools\\code generation", L"outputDirectory", Index()), L"");
    EXPECT_STREQ(GetModelSettingsString(L"processing", L"showresult", Index()), L"") << "an integer property";
    EXPECT_EQ(GetModelSettingsString(L"processing", L"missing", Index()), nullptr);
    // Written under the debug name and read back under the plain one: for this entry both names
    // reach the same text, unlike the integer in VazOviProps.
    SetModelSettingsString(L"tools\\code generation", L"debug_outputDirectory", L"/tmp/gen", Index());
    EXPECT_STREQ(GetModelSettingsString(L"tools\\code generation", L"outputDirectory", Index()), L"/tmp/gen");

    host::HostModel other(L"other");
    ModelHolder second = GetModelFromIndex(other.Index());
    ASSERT_TRUE(second);
    // Set before the copy, together with the output directory above, so that one copy has to carry
    // an integer and a text from two different sections.
    SetModelSettingsInt(L"processing\\warnings", L"inputUnused", 0, Index());
    CopyModelPropertySettings(Index(), other.Index());
    EXPECT_EQ(GetModelSettingsInt(L"processing\\warnings", L"inputUnused", other.Index()), 0);
    EXPECT_STREQ(GetModelSettingsString(L"tools\\code generation", L"outputDirectory", other.Index()), L"/tmp/gen");
    // The index -1 names no model, so the call must leave the target as it was: the 0 from the
    // first copy is still there.
    CopyModelPropertySettings(-1, other.Index());  // nothing
    EXPECT_EQ(GetModelSettingsInt(L"processing\\warnings", L"inputUnused", other.Index()), 0);
}

TEST_F(PropertiesExports, TheKeptTextsAndTheDescriptionBlock) {
    SetLastPropertiesString(L"<Description/>");
    SetLastPropertiesString(nullptr);
    EXPECT_STREQ(GetLastPropertiesString(), L"<Description/>") << "null keeps the text";
    // The call does more than return the path: it also keeps the path for GetLastLibraryPath and
    // the given text as the last properties text. The checks that follow depend on both effects,
    // so their order matters.
    EXPECT_STREQ(GetLibraryPathFromModelProperties(L"<Description><LibraryPath>a/b.vmx</LibraryPath></Description>"),
                 L"a/b.vmx");
    EXPECT_STREQ(GetLastLibraryPath(), L"a/b.vmx");
    // A text without a library path does not leave the old path standing: "a/b.vmx" is replaced by
    // an empty one, and "no xml" becomes the kept text.
    EXPECT_STREQ(GetLibraryPathFromModelProperties(L"no xml"), L"");
    EXPECT_STREQ(GetLastLibraryPath(), L"");
    EXPECT_STREQ(GetLastPropertiesString(), L"no xml");
    // The unclosed "<" makes this text unreadable as XML. The answer is null and the kept text
    // remains the "no xml" of the step before.
    EXPECT_EQ(UpdateTimeStamp(L"no <xml"), nullptr);
    EXPECT_STREQ(GetLastPropertiesString(), L"no xml") << "a refused text is not kept";
    // Null is a valid argument here, unlike the malformed text above: the result has a TimeStamp
    // element and becomes the kept text.
    const wchar_t* stamped = UpdateTimeStamp(nullptr);
    ASSERT_NE(stamped, nullptr);
    EXPECT_NE(std::wstring(stamped).find(L"<TimeStamp>"), std::wstring::npos);
    EXPECT_STREQ(GetLastPropertiesString(), stamped);
    // The same malformed text that UpdateTimeStamp answers with null is handed back unchanged
    // here, so a save still has its text.
    EXPECT_STREQ(AboutToSaveXML(L"/x/m.vmx", L"no <xml"), L"no <xml") << "text that is no XML comes back";
}

TEST_F(PropertiesExports, ARefusedNameReopensTheSheetAndAGoodOneIsTakenWithoutLeadingBlanks) {
    // Makes a script step from a control id: the outer call captures the id, and the returned
    // function receives the sheet's window once the dialog is open.
    auto click = [](int id) { return [id](HWND sheet) { EXPECT_TRUE(platform::user::Click(sheet, id)); }; };
    platform::ScriptedUiDriver driver;
    // The first call below uses three of these entries: OK on "1abc" brings the message box, the
    // sheet then opens again and is cancelled. The last two entries serve the two calls with
    // accepted names, one sheet each.
    driver.Dialog(L"Veltra Model Properties", {click(IDOK)})
        .MessageBox(IDOK)
        .Dialog(L"Veltra Model Properties", {click(IDCANCEL)})
        .Dialog(L"Veltra Model Properties", {click(IDOK)})
        .Dialog(L"Veltra Model Properties", {click(IDOK)});
    // Declared after the driver, so the scope ends before the driver it points to is destroyed.
    platform::UiDriverScope scope(&driver);
    EXPECT_EQ(ModelAttributesDialog(Index(), L"1abc", L"<Description/>"), nullptr);
    EXPECT_STREQ(GetLastPropertiesString(), L"") << "a cancelled sheet empties the text";
    // A leading underscore is accepted where a leading digit was refused, and a null description
    // does not prevent the sheet from opening.
    const wchar_t* underscore = ModelAttributesDialog(Index(), L"_ok", nullptr);
    ASSERT_NE(underscore, nullptr);
    EXPECT_STREQ(underscore, L"_ok");
    const wchar_t* blanks = ModelAttributesDialog(Index(), L"  lead", L"<Description/>");
    ASSERT_NE(blanks, nullptr);
    EXPECT_STREQ(blanks, L"lead");
    // Compared as a whole, line breaks included, so a change in what a page stores or in the order
    // of the elements shows up here.
    EXPECT_STREQ(GetLastPropertiesString(),
                 L"<Description>\n<IsMainModel>0</IsMainModel>\n<KeepParameterValues>False</KeepParameterValues>\n"
                 L"<AllowLibraryUpdate>True</AllowLibraryUpdate>\n<Configuration><struct></struct></Configuration>\n"
                 L"</Description>")
        << "stored by the library, description and background pages (no version, no empty elements)";
    EXPECT_TRUE(driver.Finished());
    // Kind, text and caption must match in one and the same event; a message box with the right
    // text under another caption does not count.
    bool told = false;
    for (const platform::UiEvent& event : driver.Events())
        told = told || (event.kind == platform::UiEvent::Kind::MessageBox &&
                        event.text == L"Invalid Name: Name may not start with a number" &&
                        event.caption == L"Veltra Error");
    EXPECT_TRUE(told);
}

TEST_F(PropertiesExports, AModelsSheetHoldsItsProcessingAndSimulatorPagesAndAppliesThem) {
    namespace user = platform::user;
    using Simulator = CSimulatorModelPropertyPage;
    // Filled inside the dialog step, while the sheet's window exists; by the time
    // ModelPropertiesDialog returns, there is no sheet left to ask.
    std::vector<std::wstring> tabs;
    platform::ScriptedUiDriver driver;
    driver
        .Dialog(L"Veltra Model Properties",
                {[&](HWND sheet) {
                    tabs = testing_support::SheetTabTexts(sheet);
                    EXPECT_TRUE(user::IsVisible(sheet, Simulator::kInitialize)) << "start page 2 is the simulator page";
                    EXPECT_TRUE(user::Click(sheet, Simulator::kZero));
                    EXPECT_TRUE(user::Click(sheet, IDOK));
                }})
        .Dialog(L"Veltra Model Properties", {[&](HWND sheet) {
                    EXPECT_TRUE(user::IsVisible(sheet, CModelDescriptionPage::kName)) << "start page 0";
                    EXPECT_TRUE(user::Click(sheet, IDCANCEL));
                }});
    platform::UiDriverScope scope(&driver);
    // The model name decides which sheet opens: with it the call shows the model's sheet, while
    // the next test clears it and gets the general sheet from the same function. It is therefore
    // set before each of the two calls.
    SetPropertiesText(kPropertiesModelName, L"plant");
    // The result is 1 after OK and 0 after Cancel. The start page number is not a tab position: 2
    // opens the simulator page, which is the last of the five tabs, at position 4 counted from 0.
    EXPECT_EQ(ModelPropertiesDialog(Index(), 2), 1);
    EXPECT_EQ(tabs, (std::vector<std::wstring>{L"Description", L"Library", L"Background Image", L"Processing", L"Simulator"}));
    // The click on the sheet has to arrive in two places: the property read by section and entry,
    // and the model's own settings object.
    EXPECT_EQ(GetModelSettingsInt(L"VazOviProps", L"ClearVarsAtStart", Index()), 1);
    EXPECT_EQ(model->Settings().GetClearVarsAtStart(), 1) << "the general simulation properties are applied after OK";
    SetPropertiesText(kPropertiesModelName, L"plant");
    EXPECT_EQ(ModelPropertiesDialog(Index(), 0), 0);
    EXPECT_TRUE(driver.Finished());
}

TEST_F(PropertiesExports, TheGeneralSheetShowsTheOptionPages) {
    std::vector<std::wstring> tabs, withModel;
    platform::ScriptedUiDriver driver;
    driver
        .Dialog(L"Veltra General Properties",
                {[&](HWND sheet) {
                    tabs = testing_support::SheetTabTexts(sheet);
                    EXPECT_TRUE(platform::user::Click(sheet, IDOK));
                }})
        .Dialog(L"Veltra General Properties", {[&](HWND sheet) {
                    withModel = testing_support::SheetTabTexts(sheet);
                    EXPECT_TRUE(platform::user::Click(sheet, IDCANCEL));
                }});
    platform::UiDriverScope scope(&driver);
    EXPECT_EQ(GeneralPropertiesDialog(42), 1);
    EXPECT_EQ(tabs, (std::vector<std::wstring>{L"Editor", L"Plots", L"Folders", L"Scripting Interface"}));
    // With a model (no model name), its processing and simulator pages come first.
    ClearPropertiesStrings();
    EXPECT_EQ(ModelPropertiesDialog(Index(), 0), 0);
    EXPECT_EQ(withModel, (std::vector<std::wstring>{L"Processing", L"Simulator", L"Editor", L"Plots", L"Folders",
                                                    L"Scripting Interface"}));
    EXPECT_TRUE(driver.Finished());
    // The script is already used up here, so these two calls must give their 1 without a scripted
    // dialog.
    EXPECT_EQ(FrequencyResponsePlotDialog(Index()), 1);
    EXPECT_EQ(PowerSpectralDensityPlotDialog(Index()), 1);
}

// The host's side of the update dialog: a callback that hands over a
// library file's properties, and a model tree naming that file absolutely.
int LibraryBlock(const wchar_t*, wchar_t* buffer, int capacity) {
    // The library path parameter is ignored: whichever file is asked for, the answer is this one
    // block.
    const std::wstring text = L"<Description><TimeStamp>2021-2-3 04:05:06</TimeStamp></Description>";
    // The capacity counts characters and must include the closing null, hence "<=". The text has
    // 67 characters, so 67 is refused with 0 and nothing written, and 68 is the smallest capacity
    // that works.
    if (capacity <= static_cast<int>(text.size())) return 0;
    std::wcscpy(buffer, text.c_str());
    return 1;
}

TEST_F(PropertiesExports, TheUpdateDialogReturnsTheReplaceCommandsAfterOkAndNothingAfterCancel) {
    testing_support::TempDir dir;
    // A real file on disk, so the tree below can name it by its full path; the expected command
    // repeats that path.
    const std::wstring library = platform::Utf8ToWide(dir.write("motor.vmf", "library model"));
    const std::wstring tree = L"<Document><Model name=\"Plant\"><Description><LibraryPath>" + library +
                              L"</LibraryPath><TimeStamp>2020-1-1 00:00:00</TimeStamp></Description></Model></Document>";
    // The callback travels as an untyped pointer, hence the casts, and the call answers with the
    // callback just installed.
    EXPECT_EQ(SetXMLBlock(reinterpret_cast<void*>(&LibraryBlock)), reinterpret_cast<void*>(&LibraryBlock));
    std::wstring status;
    platform::ScriptedUiDriver driver;
    driver
        .Dialog(L"Update From Library",
                {[&](HWND dialog) {
                    // Row 0 is the tree's only model, "Plant", and column 1 holds its status. It
                    // is read before OK, while the list still exists.
                    status = platform::user::ListItemText(dialog, CUpdateFromLibraryDialog::kModelList, 0, 1);
                    EXPECT_TRUE(platform::user::Click(dialog, IDOK));
                }})
        .Dialog(L"Update From Library",
                {[](HWND dialog) { EXPECT_TRUE(platform::user::Click(dialog, IDCANCEL)); }})
        .Dialog(L"Update From Library", {[](HWND dialog) { platform::user::Close(dialog); }});
    platform::UiDriverScope scope(&driver);
    // A parent that is no window leaves the dialog without an owner.
    const wchar_t* result = UpdateFromLibraryDialog(tree.c_str(), reinterpret_cast<HWND>(12345));
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(std::wstring(result), L"<Document>\n  <Command name=\"Plant\" cmd=\"replace\" file=\"" + library +
                                        L"\">\n  </Command>\n</Document>\n");
    // The callback's time stamp is later than the one in the tree, so the library counts as newer
    // than the model.
    EXPECT_EQ(status, L"Newer");
    // Cancel and the close box give nothing.
    EXPECT_EQ(UpdateFromLibraryDialog(tree.c_str(), nullptr), nullptr);
    EXPECT_EQ(UpdateFromLibraryDialog(tree.c_str(), nullptr), nullptr);
    EXPECT_TRUE(driver.Finished());
    EXPECT_TRUE(driver.Problems().empty());
    // A null callback puts the default back.
    SetXMLBlock(nullptr);
    // The callback outlasts the dialog calls, so it is reset to keep LibraryBlock from answering
    // in later tests.
    EXPECT_EQ(GetXMLBlockCallback(), &DefaultXMLBlockCallback);
}

}  // namespace
