// The processing page of a host's model in a sheet, acted on through the UI
// driver: the two modes with their icons, levels changed in both, Restore
// Default with the page's own defaults, the optimisation switches, a click
// beside the labels, Cancel, and Help.

#include "properties/ProcessingPage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PageSheet.h"
#include "app/HelpTopics.h"
#include "host/HostModel.h"
#include "host/ModelTable.h"
#include "model/Model.h"
#include "model/ModelSettingTable.h"
#include "platform/uidriver.h"
#include "platform/winapi.h"

namespace {

namespace user = platform::user;
using page_sheet::Step;
using Page = CProcessingPage;

constexpr const wchar_t* kWarnings = L"processing\\warnings";
constexpr int kRows = 25;

// Rows of the list (in the page's order).
enum Row { kAlgebraicVars = 0, kConstraintVars = 3, kInputUnused = 8, kVariableNotSet = 14, kTypeLoss = 22 };

class ProcessingPage : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(host.Valid());
        model().Experiment().SetNotDirty();
    }
    Model& model() { return *GetModelFromIndex(host.Index()); }
    int Value(const wchar_t* section, const std::wstring& entry) {
        return model().Properties().GetModelSettingsInt(section, entry.c_str());
    }
    // Every integer value and debug value of the model, in table order.
    std::vector<int> AllValues() {
        std::vector<int> values;
        for (const ModelSettingTableRow& row : ModelSettingTable()) {
            values.push_back(Value(row.section, row.entry));
            values.push_back(Value(row.section, std::wstring(L"debug_") + row.entry));
        }
        return values;
    }
    INT_PTR Run(std::vector<Step> steps, std::vector<platform::UiEvent>* events = nullptr) {
        page.SetModel(&model());
        return page_sheet::Run(&page, std::move(steps), 0, events);
    }
    // The level column of the list as shown.
    static std::wstring Shown(HWND sheet, int row) { return user::ListItemText(sheet, Page::kMessageList, row, 1); }

    host::HostModel host{L"processing"};
    Page page;
};

TEST_F(ProcessingPage, OpensOnTheDebugLevelsAndTheButtonSwitchesToTheNormalOnes) {
    const std::vector<int> before = AllValues();
    EXPECT_EQ(Run({[&](HWND sheet) {
                       EXPECT_EQ(page.GetShownIcon(), Page::kDebugIcon);
                       EXPECT_EQ(user::ListRowCount(sheet, Page::kMessageList), kRows);
                       EXPECT_EQ(user::ListItemText(sheet, Page::kMessageList, kInputUnused, 0), L"Input is not used");
                       EXPECT_EQ(Shown(sheet, kAlgebraicVars), L"Warning");  // debug 1, normal 0
                       EXPECT_EQ(Shown(sheet, kVariableNotSet), L"Error");   // debug 2, normal 1
                       EXPECT_EQ(user::Checked(sheet, Page::kWarning), BST_CHECKED) << "row 0 is selected";
                       EXPECT_FALSE(user::IsVisible(sheet, Page::kRedundant));
                       EXPECT_FALSE(user::IsVisible(sheet, Page::kShowResults));
                       EXPECT_TRUE(user::Click(sheet, Page::kModeButton));
                   },
                   [&](HWND sheet) {
                       EXPECT_EQ(page.GetMode(), 0);
                       EXPECT_EQ(page.GetShownIcon(), Page::kNormalIcon);
                       EXPECT_EQ(Shown(sheet, kAlgebraicVars), L"Ignore");
                       EXPECT_EQ(Shown(sheet, kVariableNotSet), L"Warning");
                       EXPECT_EQ(user::Checked(sheet, Page::kIgnore), BST_CHECKED);
                       EXPECT_TRUE(user::Click(sheet, Page::kError));  // then cancelled
                       EXPECT_EQ(Shown(sheet, kAlgebraicVars), L"Error");
                       EXPECT_TRUE(user::Click(sheet, Page::kCategories));
                       EXPECT_TRUE(user::Click(sheet, IDCANCEL));
                   }}),
              IDCANCEL);
    EXPECT_EQ(AllValues(), before) << "Cancel stores nothing";
    EXPECT_EQ(model().Experiment().IsDirty(), 0);
}

TEST_F(ProcessingPage, ALevelChangedInEachModeReachesOnlyItsValue) {
    model().Properties().SetModelSettingsInt(L"processing", L"showresult", 0);
    std::vector<int> expected = AllValues();
    EXPECT_EQ(Run({[&](HWND sheet) {
                       EXPECT_TRUE(user::ClickListItem(sheet, Page::kMessageList, kInputUnused));
                       EXPECT_EQ(user::Checked(sheet, Page::kError), BST_CHECKED) << "debug level 2";
                       EXPECT_TRUE(user::Click(sheet, Page::kIgnore));
                       EXPECT_EQ(Shown(sheet, kInputUnused), L"Ignore");
                       // Another row keeps its level, and the first keeps the new one.
                       EXPECT_TRUE(user::ClickListItem(sheet, Page::kMessageList, kVariableNotSet));
                       EXPECT_EQ(user::Checked(sheet, Page::kError), BST_CHECKED);
                       EXPECT_TRUE(user::ClickListItem(sheet, Page::kMessageList, kInputUnused));
                       EXPECT_EQ(user::Checked(sheet, Page::kIgnore), BST_CHECKED);
                       EXPECT_TRUE(user::Click(sheet, Page::kModeButton));
                   },
                   [&](HWND sheet) {
                       EXPECT_EQ(Shown(sheet, kInputUnused), L"Error") << "the normal level";
                       EXPECT_TRUE(user::ClickListItem(sheet, Page::kMessageList, kTypeLoss));
                       EXPECT_TRUE(user::Click(sheet, Page::kWarning));  // the same level: no change
                       EXPECT_TRUE(user::ClickListItem(sheet, Page::kMessageList, kAlgebraicVars));
                       EXPECT_TRUE(user::Click(sheet, Page::kError));
                       EXPECT_TRUE(user::Click(sheet, IDOK));
                   }}),
              IDOK);
    // The model's values in table order: integer and debug value per row.
    auto at = [&](const wchar_t* entry, bool debug) -> int& {
        int index = 0;
        for (const ModelSettingTableRow& row : ModelSettingTable()) {
            if (std::wstring(row.section) == kWarnings && std::wstring(row.entry) == entry) break;
            ++index;
        }
        return expected[2 * index + (debug ? 1 : 0)];
    };
    at(L"inputUnused", true) = 0;
    at(L"algebraicVars", false) = 2;
    EXPECT_EQ(AllValues(), expected);
    EXPECT_EQ(Value(L"processing", L"showresult"), 1);
    MyString written;
    int depth = 0;
    model().Properties().WriteModelPropertiesXML(written, depth);
    EXPECT_NE(std::wstring(written.Text()).find(L"entry=\"showresult\" value=\"1\""), std::wstring::npos)
        << "showresult is stored as 1";
    EXPECT_EQ(model().Experiment().IsDirty(), 1);
}

TEST_F(ProcessingPage, RestoreDefaultUsesThePagesOwnDefaults) {
    model().Properties().SetModelSettingsInt(kWarnings, L"inputUnused", 0);
    model().Properties().SetModelSettingsInt(kWarnings, L"debug_variableNotSet", 0);
    model().Properties().SetModelSettingsInt(L"processing", L"checkForUseMulForDiv", 1);
    EXPECT_EQ(Run({[&](HWND sheet) {
                       EXPECT_EQ(user::Checked(sheet, Page::kDivisions), BST_CHECKED);
                       EXPECT_EQ(Shown(sheet, kVariableNotSet), L"Ignore");
                       EXPECT_TRUE(user::Click(sheet, Page::kRestoreDefault));
                       EXPECT_EQ(Shown(sheet, kVariableNotSet), L"Error");
                       EXPECT_EQ(Shown(sheet, kTypeLoss), L"Error");
                       EXPECT_EQ(user::Checked(sheet, Page::kDivisions), BST_UNCHECKED);
                       EXPECT_TRUE(user::Click(sheet, IDOK));
                   }}),
              IDOK);
    for (const wchar_t* entry : {L"debug_typeConversionLoss", L"debug_typeBoolean", L"debug_variableNotSet"})
        EXPECT_EQ(Value(kWarnings, entry), 2) << entry;
    EXPECT_EQ(Value(kWarnings, L"inputUnused"), 2);
    EXPECT_EQ(Value(L"processing", L"checkForUseMulForDiv"), 0);
    MyString written;
    int depth = 0;
    model().Properties().WriteModelPropertiesXML(written, depth);
    const std::wstring text = written.Text();
    for (const wchar_t* line : {L"entry=\"debug_typeConversionLoss\" value=\"2\"", L"entry=\"debug_typeBoolean\" value=\"2\""})
        EXPECT_NE(text.find(line), std::wstring::npos) << line << L"\n" << text;
}

TEST_F(ProcessingPage, OptimizeEquationStructureAlsoSetsTheMovesInBothModes) {
    EXPECT_EQ(Run({[&](HWND sheet) {
                       EXPECT_TRUE(user::SetCheck(sheet, Page::kCategories, BST_UNCHECKED));
                       EXPECT_TRUE(user::SetCheck(sheet, Page::kStatic, BST_CHECKED));
                       EXPECT_TRUE(user::Click(sheet, Page::kModeButton));
                   },
                   [&](HWND sheet) {
                       EXPECT_EQ(user::Checked(sheet, Page::kCategories), BST_UNCHECKED) << "shared by both modes";
                       EXPECT_TRUE(user::Click(sheet, IDOK));
                   }}),
              IDOK);
    for (const wchar_t* entry : {L"optimizationsCategories", L"optimizationsMoves", L"debug_optimizationsCategories",
                                 L"debug_optimizationsMoves"})
        EXPECT_EQ(Value(L"processing", entry), 0) << entry;
    EXPECT_EQ(Value(L"processing", L"checkForStaticExpressions"), 1);
    EXPECT_EQ(Value(L"processing", L"optimizationsDependent"), 1);
}

TEST_F(ProcessingPage, AClickBesideTheLabelsSelectsTheRowAtItsHeightAndHelpOpensTheTopic) {
    std::vector<platform::UiEvent> events;
    EXPECT_EQ(Run({[&](HWND sheet) {
                       HWND list = user::Control(sheet, Page::kMessageList);
                       RECT row{};
                       row.left = LVIR_BOUNDS;
                       ASSERT_TRUE(::SendMessageW(list, LVM_GETITEMRECT, kConstraintVars, reinterpret_cast<LPARAM>(&row)));
                       RECT client{};
                       ::GetClientRect(list, &client);
                       const POINT beside{client.right - 3, (row.top + row.bottom) / 2};
                       ASSERT_GT(beside.x, row.right) << "the point lies right of the last column";
                       EXPECT_TRUE(user::ClickListPoint(sheet, Page::kMessageList, beside));
                       EXPECT_TRUE(user::Click(sheet, Page::kError));
                       EXPECT_TRUE(user::Click(sheet, Page::kHelp));
                       EXPECT_TRUE(user::Click(sheet, IDOK));
                   }},
                  &events),
              IDOK);
    EXPECT_EQ(Value(kWarnings, L"debug_constraintVars"), 2);
    EXPECT_EQ(Value(kWarnings, L"debug_algebraicVars"), 1) << "row 0 kept its level";
    std::vector<std::wstring> opened;
    for (const platform::UiEvent& event : events)
        if (event.kind == platform::UiEvent::Kind::ShellOpen) opened.push_back(event.text);
    EXPECT_EQ(opened, std::vector<std::wstring>{HelpTopicLocation(L"Editor/Using_Models/Model_Properties.htm", 6)});
    EXPECT_EQ(std::wstring(page.GetTitle().Text()), L"Processing");
}

// A row selected with the keys is the row a level chosen next reaches, and
// it shows its own level first; the row left keeps the one it had.
TEST_F(ProcessingPage, ARowSelectedByTheKeysTakesTheLevelChosenNext) {
    model().Properties().SetModelSettingsInt(kWarnings, L"debug_algebraicLoops", 0);
    model().Properties().SetModelSettingsInt(kWarnings, L"typeBoolean", 2);
    model().Properties().SetModelSettingsInt(kWarnings, L"typeConversion", 1);
    std::vector<int> expected = AllValues();
    EXPECT_EQ(Run({[&](HWND sheet) {
                       EXPECT_TRUE(user::Focus(sheet, Page::kMessageList));
                       EXPECT_TRUE(user::PressKey(sheet, VK_DOWN));
                       EXPECT_EQ(user::Checked(sheet, Page::kIgnore), BST_CHECKED) << "row 1's debug level";
                       EXPECT_TRUE(user::Click(sheet, Page::kError));
                       EXPECT_EQ(Shown(sheet, 0), L"Warning");
                       EXPECT_EQ(Shown(sheet, 1), L"Error");
                       EXPECT_TRUE(user::Click(sheet, Page::kModeButton));
                   },
                   [&](HWND sheet) {
                       EXPECT_TRUE(user::Focus(sheet, Page::kMessageList));
                       EXPECT_TRUE(user::PressKey(sheet, VK_END));
                       EXPECT_EQ(user::Checked(sheet, Page::kError), BST_CHECKED) << "the last row's normal level";
                       EXPECT_TRUE(user::PressKey(sheet, VK_UP));
                       EXPECT_EQ(user::Checked(sheet, Page::kWarning), BST_CHECKED) << "the row above it";
                       EXPECT_TRUE(user::Click(sheet, Page::kIgnore));
                       EXPECT_EQ(Shown(sheet, kRows - 1), L"Error");
                       EXPECT_EQ(Shown(sheet, kRows - 2), L"Ignore");
                       EXPECT_TRUE(user::Click(sheet, IDOK));
                   }}),
              IDOK);
    auto at = [&](const wchar_t* entry, bool debug) -> int& {
        int index = 0;
        for (const ModelSettingTableRow& row : ModelSettingTable()) {
            if (std::wstring(row.section) == kWarnings && std::wstring(row.entry) == entry) break;
            ++index;
        }
        return expected[2 * index + (debug ? 1 : 0)];
    };
    at(L"algebraicLoops", true) = 2;
    at(L"typeConversion", false) = 0;
    EXPECT_EQ(AllValues(), expected);
}

}  // namespace
