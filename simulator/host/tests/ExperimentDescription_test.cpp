// The experiment's description as the host asks for it: the "Export
// Experiment" dialog answered by a script, and the text it leaves on the
// clipboard compared with fixture texts (the date and time lines masked).

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/SimulatorProfile.h"
#include "host/DialogExports.h"
#include "host/ExportExperimentDialog.h"
#include "host/HostModel.h"
#include "host/ModelTable.h"
#include "model/BreakPoint.h"
#include "model/Model.h"
#include "platform/clipboard.h"
#include "platform/memory.h"
#include "platform/text.h"
#include "platform/uidriver.h"
#include "testing/ScriptedUiDriver.h"
#include "testing/TestData.h"

namespace {

namespace user = platform::user;
using Dialog = CExportExperimentDialog;

// Drives the "Export Experiment" dialog by script and checks the text that reaches the clipboard.
// Describe builds a list of dialog steps, installs the scripted driver, calls the host's export
// and returns the clipboard text, which the tests pass through Masked and compare with a Fixture
// or a literal. The fixture class supplies a model with known variables, a break point, an
// experiment file and profile entries, so that the text can be predicted. The box list below
// serves twice: as the boxes expected to be ticked at first, and as the set to untick for a header
// without sections.
const int kBoxes[] = {Dialog::kParameters,        Dialog::kInitialValues,      Dialog::kConstants,
                      Dialog::kPlotSpecifications, Dialog::kRunSpecifications,  Dialog::kFrequencyAnalysis,
                      Dialog::kMultipleRunSpecifications, Dialog::kExportDataSpecifications, Dialog::kBreakPoints};

// A failed read gives a marker text instead of an empty one, so a failing comparison shows that
// the clipboard held no text.
std::wstring ClipboardText() {
    std::wstring text;
    if (!platform::GetClipboardText(&text)) return L"<no clipboard text>";
    return text;
}

// Returns void because ASSERT_TRUE leaves the function with a plain return; a failure here ends
// this helper but not the test that called it.
void SetClipboardText(const std::wstring& text) {
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    // The clipboard needs a movable block, sized for the terminator too: "kept" takes 5 wide
    // characters, not 4.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
    auto* characters = static_cast<wchar_t*>(GlobalLock(block));
    std::copy(text.c_str(), text.c_str() + text.size() + 1, characters);
    GlobalUnlock(block);
    // Once SetClipboardData succeeds the block belongs to the system, which is why it is not freed
    // here.
    SetClipboardData(CF_UNICODETEXT, block);
    CloseClipboard();
}

// The text with the digits of its date and time lines masked.
std::wstring Masked(std::wstring text) {
    for (const wchar_t* label : {L"Date:\t\t", L"Time:\t\t"}) {
        const size_t at = text.find(label);
        // A missing label leaves the text as it is, so the comparison that follows shows the
        // difference.
        if (at == std::wstring::npos) continue;
        const size_t start = at + std::wcslen(label);
        for (size_t i = start; i < start + 8 && i < text.size(); ++i) {
            if (text[i] != L'/' && text[i] != L':') text[i] = L'?';
        }
    }
    return text;
}

// A fixture text with its line ends made CR LF.
std::wstring Fixture(const char* name) {
    // Binary mode hands over the line ends as stored, and the loop below brings them to one form.
    std::ifstream in(testing_support::TestDataFile(__FILE__, name), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    std::wstring text = platform::Utf8ToWide(bytes.str());
    std::wstring out;
    for (wchar_t c : text) {
        // Dropping each CR and putting one before each LF gives the same result for both kinds of
        // file: "a\nb" and "a\r\nb" both become "a\r\nb".
        if (c == L'\r') continue;
        if (c == L'\n') out += L'\r';
        out += c;
    }
    return out;
}

// Gives each test its own host and a model with two parameters, one initial value and one break
// point, so that these lists have content to describe. A failed assertion in SetUp keeps the test
// body from running.
class ExperimentDescription : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(host.Valid());
        model = GetModelFromIndex(host.Index());
        ASSERT_TRUE(model);
        model->Variables().AddVariable(MyString(L"gain"), 'P', kArithmeticReal, 0, &gain, MyString(L""), MyString(L"  the gain"));
        model->Variables().AddVariable(MyString(L"plant\\offset"), 'P', kArithmeticReal, 0, &offset, MyString(L"m"),
                           MyString(L""));
        model->Variables().AddVariable(MyString(L"x0"), 'I', kArithmeticReal, 0, &x0, MyString(L""), MyString(L"start"));
        auto* b = new CBreakPoint(model.get());
        b->breakVariableName = MyString(L"gain");
        // Binding goes by name, so "gain" has to be among the model's variables and the name has
        // to be set before this call.
        b->breakVariable = b->BindVariable(b->breakVariableName, b->breakRow, b->breakColumn);
        b->condition = CBreakPoint::Bigger;
        b->compareValue = 3.0;
        model->BreakPoints().AddBreakPoint(b);
        // The dot in the folder name checks that the extension is cut from the file name alone:
        // the header has to say "run".
        model->SetExperimentFileName(MyString(L"/work/a.b/run.exp"));
        // The header prints the user and the company from these profile entries; fixed values keep
        // the expected text independent of the machine. The empty company still gets its line.
        SimulatorProfile().WriteProfileString(L"tools\\general", L"UserName", L"Ada");
        SimulatorProfile().WriteProfileString(L"tools\\general", L"Company", L"");
    }

    // The description with the boxes the script leaves ticked.
    std::wstring Describe(const std::vector<int>& untick, int answer = IDOK) {
        platform::ScriptedUiDriver driver;
        std::vector<platform::ScriptedUiDriver::Step> steps;
        // This step comes first because the later ones untick boxes; after them the initial state
        // could no longer be checked.
        steps.push_back([](HWND d) {
            for (int id : kBoxes) EXPECT_EQ(user::Checked(d, id), BST_CHECKED) << "all ticked at first: " << id;
        });
        for (int id : untick) steps.push_back([id](HWND d) { EXPECT_TRUE(user::SetCheck(d, id, BST_UNCHECKED)); });
        steps.push_back([answer](HWND d) { EXPECT_TRUE(user::Click(d, answer)); });
        driver.Dialog(L"Export Experiment", steps);
        // Declared after the driver, so it is destroyed before the driver it points to.
        platform::UiDriverScope scope(&driver);
        ExperimentToClipboardFromWindowHandle(host.Index(), host.Notify().Handle());
        EXPECT_TRUE(driver.Finished());
        EXPECT_TRUE(driver.Problems().empty());
        // After a cancelled dialog this is whatever the clipboard held before the call, which the
        // cancel test relies on.
        return ClipboardText();
    }

    // Members are destroyed in reverse order, so the model holder lets go before the host model is
    // destroyed.
    host::HostModel host{L"description"};
    ModelHolder model;
    double gain = 2.5;
    double offset = -1.0;
    double x0 = 0.125;
};

TEST_F(ExperimentDescription, TheTickedSectionsFollowTheHeader) {
    EXPECT_EQ(Masked(Describe({})), Fixture("description_all.txt"));
    // With these five unticked, the parameters, initial values, constants and break points remain.
    EXPECT_EQ(Masked(Describe({Dialog::kPlotSpecifications, Dialog::kRunSpecifications, Dialog::kFrequencyAnalysis,
                               Dialog::kMultipleRunSpecifications, Dialog::kExportDataSpecifications})),
              Fixture("description_lists.txt"));
    host.Notify().Pump();
    const std::vector<std::wstring> lines = host.LogLines();
    // Stops the test on an empty log, since back() on an empty vector is undefined.
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), L"Experiment is copied to the clipboard.");
}

TEST_F(ExperimentDescription, NoSectionGivesTheHeaderAloneAndCancelCopiesNothing) {
    const std::wstring header = Masked(Describe(std::vector<int>(std::begin(kBoxes), std::end(kBoxes))));
    EXPECT_EQ(header,
              L"Veltra Experiment Description\r\n=============================\r\n\r\n"
              L"Model:      description\r\nExperiment: run\r\n\r\nDate:\t\t?\?/?\?/??\r\nTime:\t\t?\?:?\?:??\r\n\r\n"
              L"Version:\tPC Version 4.6\r\nUser:\t\tAda\r\nCompany:\t\r\n\r\n\r\n");
    // A known text is planted first, so that anything copied in spite of the cancel would replace
    // it and show.
    SetClipboardText(L"kept");
    EXPECT_EQ(Describe({}, IDCANCEL), L"kept");
    // Without an experiment file the header says so.
    model->SetExperimentFileName(MyString(L""));
    EXPECT_NE(Describe(std::vector<int>(std::begin(kBoxes), std::end(kBoxes))).find(L"Experiment: No Experiment Name\r\n"),
              std::wstring::npos);
}

// Without an experiment file the call returns 0 and leaves the caller's string alone; with one it
// returns 1 and fills it. The cases cover both kinds of slash, a dot in a folder name, and a name
// with two dots, of which the last one starts the extension: "x.y.vmx" gives "x.y".
TEST(ExperimentName, IsTheFileNameWithoutFolderAndExtension) {
    host::HostModel host;
    ModelHolder model = GetModelFromIndex(host.Index());
    ASSERT_TRUE(model);
    MyString name(L"untouched");
    EXPECT_EQ(model->GetExperimentName(name), 0);
    EXPECT_STREQ(name.GetString(), L"untouched");
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"/home/a.b/run.exp", L"run"}, {L"C:\\models\\x.y.vmx", L"x.y"}, {L"plain", L"plain"}, {L"dir/noext", L"noext"}};
    for (const auto& [file, expected] : cases) {
        model->SetExperimentFileName(MyString(file));
        ASSERT_EQ(model->GetExperimentName(name), 1);
        EXPECT_STREQ(name.GetString(), expected) << std::wstring(file).size();
    }
}

}  // namespace
