// The variable chooser's list through the UI driver: the rows the show
// flags give, matrix expansion, the MaxVarsToShow limit, sorting, a display
// unit chosen for a row, the favourites and probes added and deleted from
// the list's menu, the clipboard copies and the values sent to MATLAB.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/MatlabLink.h"
#include "base/QuantitiesAndUnits.h"
#include "base/SimulatorProfile.h"
#include "dialogs/CopyVariablesAttributes.h"
#include "dialogs/GetNameDialog.h"
#include "dialogs/ModelDlg.h"
#include "host/HostModel.h"
#include "host/ModelTable.h"
#include "host/VariableExports.h"
#include "model/Model.h"
#include "model/TModel.h"
#include "model/Variable.h"
#include "model/VariableStructure.h"
#include "platform/clipboard.h"
#include "platform/uidriver.h"
#include "platform/winapi.h"
#include "testing/ScriptedUiDriver.h"
#include "testing/VariableChooserSteps.h"

namespace {

namespace user = platform::user;
using Chooser = CModelDlg;
using Step = platform::ScriptedUiDriver::Step;

Step Click(int id) {
    return [id](HWND d) { EXPECT_TRUE(user::Click(d, id)) << "control " << id; };
}
Step Check(int id, int state) {
    return [id, state](HWND d) {
        if (user::Checked(d, id) != state) {
            EXPECT_TRUE(user::Click(d, id)) << "control " << id;
        }
    };
}
Step SelectNode(std::vector<std::wstring> path) {
    return [path](HWND d) {
        HTREEITEM item = user::FindTreeItem(d, Chooser::kTree, path);
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(user::SelectTreeItem(d, Chooser::kTree, item));
    };
}

std::vector<std::wstring> Column(HWND d, int column) {
    std::vector<std::wstring> texts;
    for (int row = 0; row < user::ListRowCount(d, Chooser::kVariableList); ++row)
        texts.push_back(user::ListItemText(d, Chooser::kVariableList, row, column));
    return texts;
}

Step Rows(std::vector<std::wstring> names) {
    return [names](HWND d) { EXPECT_EQ(Column(d, Chooser::kNameColumn), names); };
}

// A right click on the named row; the driver then answers the menu.
Step RightClick(std::wstring name) {
    return [name](HWND d) {
        const int row = chooser_steps::RowNamed(d, name);
        ASSERT_GE(row, 0) << platform::WideToUtf8(name);
        EXPECT_TRUE(user::RightClickListItem(d, Chooser::kVariableList, row));
    };
}

std::wstring Clipboard() {
    std::wstring text;
    EXPECT_TRUE(platform::GetClipboardText(&text));
    return text;
}

// The profile's "MaxVarsToShow" is read when a model is made.
struct MaxVarsSetting {
    explicit MaxVarsSetting(int value) {
        SimulatorProfile().WriteProfileInt(L"VazOviProps", L"MaxVarsToShow", value);
    }
    ~MaxVarsSetting() { SimulatorProfile().WriteProfileString(L"VazOviProps", L"MaxVarsToShow", nullptr); }
};

class ChooserRows : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(host.Valid());
        model = GetModelFromIndex(host.Index());
        ASSERT_TRUE(model);
        ASSERT_TRUE(host.Declare(L"Drive\\speed", 'V', &speed, L"m/s"));
        ASSERT_TRUE(model->Variables().AddVariable(MyString(L"Drive\\pull"), 'r', kArithmeticReal, 1, &pull, MyString(L""),
                                       MyString(L"")));
        VariableStructure hidden{};
        hidden.name = L"Drive\\secret";
        hidden.letter = 's';
        hidden.rows = hidden.columns = 1;
        hidden.values = &secret;
        hidden.attributeC = 1;
        host.Declare(hidden);
        ASSERT_TRUE(host.Declare(L"Drive\\start", 'B', &start));
        ASSERT_TRUE(host.Declare(L"Drive\\b", 'V', &b1));
        ASSERT_TRUE(host.Declare(L"Drive\\B2", 'V', &b2));
        ASSERT_TRUE(host.Declare(L"Drive\\gain", 'P', &gain));
        AddAliasVariableName(host.Index(), L"Drive\\speed", L"Drive\\velocity", 0);
        ASSERT_TRUE(model->Variables().AddVariable(MyString(L"x"), 'V', kArithmeticReal, 0, x, MyString(L""), MyString(L""), 3, 1));
        ASSERT_TRUE(model->Variables().AddVariable(MyString(L"A"), 'V', kArithmeticReal, 0, a, MyString(L""), MyString(L""), 2, 2));
        // The chooser opens at its default place and size, whatever an
        // earlier chooser of the process stored.
        for (const wchar_t* what : {L"XLeft", L"XRight", L"YTop", L"YBottom", L"ExpandMatrices"})
            SimulatorProfile().WriteProfileString(L"DialogProps", (std::wstring(L"VarChooserDialog") + what).c_str(),
                                                  nullptr);
        Rebuild();
    }
    void Rebuild() { tree.reset(model->Variables().CreateVariableTree(1, 1)); }

    // With the driver's whole script given.
    INT_PTR RunWith(const wchar_t* startPath, platform::ScriptedUiDriver& driver) {
        platform::UiDriverScope scope(&driver);
        Chooser chooser(model.get(), tree.get());
        chooser.SetStartPath(startPath);
        const INT_PTR result = chooser.DoModal();
        EXPECT_TRUE(driver.Finished());
        for (const std::wstring& problem : driver.Problems()) ADD_FAILURE() << platform::WideToUtf8(problem);
        return result;
    }
    INT_PTR Run(const wchar_t* startPath, std::vector<Step> steps) {
        platform::ScriptedUiDriver driver;
        driver.Dialog(L"Variable Chooser", std::move(steps));
        return RunWith(startPath, driver);
    }

    host::HostModel host{L"rig"};
    ModelHolder model;
    std::unique_ptr<TModel> tree;
    double speed = 10.0, pull = 0.0, secret = 0.0, start = 0.0, b1 = 0.0, b2 = 0.0, gain = 2.0;
    double x[3] = {1, 2, 3};
    double a[4] = {1, 2, 3, 4};
    double w[3] = {4, 5, 6};
};

TEST_F(ChooserRows, TheShowFlagsGiveTheirRows) {
    struct Case {
        const char* what;
        int variables, alias, hidden, states, algebraic;
        std::vector<std::wstring> rows;
    };
    const Case cases[] = {
        {"the defaults", 1, 1, 0, 1, 1, {L"speed", L"velocity", L"b", L"B2", L"pull", L"gain"}},
        {"an interesting rate without Dependent/Algebraic", 1, 1, 0, 1, 0,
         {L"speed", L"velocity", L"b", L"B2", L"pull", L"gain"}},
        {"a hidden state without States/Rates", 1, 1, 1, 0, 1,
         {L"speed", L"velocity", L"b", L"B2", L"secret", L"pull", L"gain"}},
        {"an alias needs Alias Variables", 1, 0, 0, 1, 1, {L"speed", L"b", L"B2", L"pull", L"gain"}},
        {"an alias needs its kind's box too", 0, 1, 0, 1, 1, {L"pull", L"gain"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Run(L"Drive", {Check(Chooser::kVariablesCheck, c.variables), Check(Chooser::kAliasCheck, c.alias),
                       Check(Chooser::kHiddenCheck, c.hidden), Check(Chooser::kStatesCheck, c.states),
                       Check(Chooser::kAlgebraicCheck, c.algebraic), Rows(c.rows),
                       [](HWND d) {
                           const int pull = chooser_steps::RowNamed(d, L"pull");
                           ASSERT_GE(pull, 0);
                           EXPECT_EQ(user::ListItemText(d, Chooser::kVariableList, pull, Chooser::kKindColumn),
                                     L"Interesting Dependent Rate");
                           const int velocity = chooser_steps::RowNamed(d, L"velocity");
                           if (velocity >= 0) {
                               EXPECT_EQ(user::ListItemText(d, Chooser::kVariableList, velocity, Chooser::kKindColumn),
                                         L"Alias Variable");
                           }
                       },
                       // Variables back on for the next case (it is remembered).
                       Check(Chooser::kVariablesCheck, 1), Check(Chooser::kAliasCheck, 1),
                       Check(Chooser::kStatesCheck, 1), Check(Chooser::kAlgebraicCheck, 1), Click(IDCANCEL)});
    }
}

TEST_F(ChooserRows, VectorsAndMatricesExpandAndCollapse) {
    Run(L"", {Check(Chooser::kExpandCheck, 1),
              [](HWND d) {
                  for (const wchar_t* name : {L"x[1]", L"x[2]", L"x[3]", L"A[1,1]", L"A[1,2]", L"A[2,1]", L"A[2,2]"})
                      EXPECT_GE(chooser_steps::RowNamed(d, name), 0) << platform::WideToUtf8(name);
                  EXPECT_LT(chooser_steps::RowNamed(d, L"x"), 0);
                  const int row = chooser_steps::RowNamed(d, L"A[2,1]");
                  EXPECT_EQ(user::ListItemText(d, Chooser::kVariableList, row, Chooser::kValueColumn), L"3");
              },
              Check(Chooser::kExpandCheck, 0),
              [](HWND d) {
                  const int x = chooser_steps::RowNamed(d, L"x"), a = chooser_steps::RowNamed(d, L"A");
                  ASSERT_GE(x, 0);
                  ASSERT_GE(a, 0);
                  EXPECT_EQ(user::ListItemText(d, Chooser::kVariableList, x, Chooser::kValueColumn), L"Vector (3)");
                  EXPECT_EQ(user::ListItemText(d, Chooser::kVariableList, a, Chooser::kValueColumn), L"Matrix (2x2)");
                  EXPECT_LT(chooser_steps::RowNamed(d, L"A[1,1]"), 0);
                  // A collapsed matrix row shows the matrix button, a scalar the unit box.
                  chooser_steps::SelectRow(d, a, false);
                  EXPECT_TRUE(user::ClickListItem(d, Chooser::kVariableList, a));
                  EXPECT_TRUE(user::IsVisible(d, Chooser::kShowMatrixButton));
                  EXPECT_FALSE(user::IsVisible(d, Chooser::kUnitCombo));
              },
              Click(IDCANCEL)});
}

TEST_F(ChooserRows, MaxVarsToShowEmptiesAnItemWithChildrenButNotALeaf) {
    MaxVarsSetting setting(3);
    host::HostModel limited{L"limited"};
    ModelHolder other = GetModelFromIndex(limited.Index());
    ASSERT_TRUE(other);
    ASSERT_EQ(other->Settings().GetMaxVarsToShow(), 3);
    double values[5] = {};
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(limited.Declare((L"Sub\\v" + std::to_wstring(i)).c_str(), 'V', &values[i]));
    ASSERT_TRUE(limited.Declare(L"top", 'V', &values[4]));
    std::unique_ptr<TModel> limitedTree(other->Variables().CreateVariableTree(1, 1));
    platform::ScriptedUiDriver driver;
    driver.Dialog(L"Variable Chooser", {Rows({}), SelectNode({L"limited", L"Sub"}),
                                        Rows({L"v0", L"v1", L"v2", L"v3"}), Click(IDCANCEL)});
    platform::UiDriverScope scope(&driver);
    Chooser chooser(other.get(), limitedTree.get());
    chooser.DoModal();
    EXPECT_TRUE(driver.Finished());
    EXPECT_TRUE(driver.Problems().empty());
}

TEST_F(ChooserRows, NameClicksSortDescendingAscendingThenAsCollected) {
    const std::vector<std::wstring> collected = {L"speed", L"velocity", L"b", L"B2", L"pull", L"gain"};
    auto header = [](int column) {
        return [column](HWND d) { EXPECT_TRUE(user::ClickListHeader(d, Chooser::kVariableList, column)); };
    };
    Run(L"Drive\\gain",
        {Rows(collected), header(Chooser::kNameColumn),
         Rows({L"velocity", L"speed", L"pull", L"gain", L"B2", L"b"}), header(Chooser::kNameColumn),
         Rows({L"b", L"B2", L"gain", L"pull", L"speed", L"velocity"}), header(Chooser::kNameColumn), Rows(collected),
         [](HWND d) {
             EXPECT_EQ(chooser_steps::RowNamed(d, L"gain"), 5);
             EXPECT_EQ(user::ListItemText(d, Chooser::kVariableList,
                                          static_cast<int>(SendMessageW(user::Control(d, Chooser::kVariableList),
                                                                        LVM_GETNEXTITEM, static_cast<WPARAM>(-1),
                                                                        LVNI_SELECTED)),
                                          0),
                       L"gain")
                 << "the selected variable stays selected";
         },
         // Kinds: interesting first, then the kind texts from Z to A, equal
         // ones in the order they had.
         header(Chooser::kKindColumn), Rows({L"pull", L"speed", L"b", L"B2", L"gain", L"velocity"}), Click(IDCANCEL)});
}

TEST_F(ChooserRows, ADisplayUnitChosenForARowReachesTheModelOnlyOnOk) {
    Unit* kmh = SharedQuantitiesAndUnits().FindUnitBySymbol(MyString(L"km/h"));
    ASSERT_NE(kmh, nullptr);
    Variable* variable = model->Variables().FindVariable(MyString(L"Drive\\speed"), nullptr, nullptr, 1);
    ASSERT_NE(variable, nullptr);
    const Unit* before = variable->GetShowUnit();
    auto chooseKmh = [&](HWND d) {
        chooser_steps::Pick(L"Drive\\speed").action(d);
        EXPECT_TRUE(user::ClickListItem(d, Chooser::kVariableList, chooser_steps::RowNamed(d, L"speed")));
        ASSERT_TRUE(user::IsVisible(d, Chooser::kUnitCombo));
        EXPECT_TRUE(user::SelectComboText(d, Chooser::kUnitCombo, L"km/h"));
        const int row = chooser_steps::RowNamed(d, L"speed");
        EXPECT_EQ(user::ListItemText(d, Chooser::kVariableList, row, Chooser::kValueColumn), L"36 {km/h}");
        EXPECT_EQ(user::ListItemText(d, Chooser::kVariableList, row, Chooser::kUnitColumn), L"kilometer per hour");
        EXPECT_EQ(variable->GetShowUnit(), before) << "not before OK";
    };
    Run(L"Drive", {chooseKmh, Click(IDCANCEL)});
    EXPECT_EQ(variable->GetShowUnit(), before) << "Cancel applies nothing";
    Rebuild();
    Run(L"Drive", {chooseKmh, Click(IDOK)});
    EXPECT_EQ(variable->GetShowUnit(), kmh);
}

// A unit chosen for a row of a sorted list keeps that row's variable (or
// element) selected, so OK picks what the person chose: the refill lists the
// rows as collected, where the sorted place of speed holds pull.
TEST_F(ChooserRows, AUnitChosenInASortedListKeepsItsRowChosen) {
    auto header = [](HWND d) { EXPECT_TRUE(user::ClickListHeader(d, Chooser::kVariableList, Chooser::kNameColumn)); };
    auto selected = [](HWND d) {
        const int row = static_cast<int>(SendMessageW(user::Control(d, Chooser::kVariableList), LVM_GETNEXTITEM,
                                                      static_cast<WPARAM>(-1), LVNI_SELECTED));
        return row < 0 ? std::wstring(L"(none)") : user::ListItemText(d, Chooser::kVariableList, row, 0);
    };
    auto choose = [&](const wchar_t* name, const wchar_t* value) {
        return [&, name, value](HWND d) {
            EXPECT_TRUE(user::ClickListItem(d, Chooser::kVariableList, chooser_steps::RowNamed(d, name)));
            ASSERT_TRUE(user::IsVisible(d, Chooser::kUnitCombo));
            EXPECT_TRUE(user::SelectComboText(d, Chooser::kUnitCombo, L"km/h"));
            EXPECT_EQ(selected(d), name);
            EXPECT_TRUE(user::IsVisible(d, Chooser::kUnitCombo)) << "the chosen row keeps its unit box";
            EXPECT_EQ(user::ListItemText(d, Chooser::kVariableList, chooser_steps::RowNamed(d, name),
                                         Chooser::kValueColumn),
                      value);
        };
    };
    Run(L"Drive", {header, header, Rows({L"b", L"B2", L"gain", L"pull", L"speed", L"velocity"}), choose(L"speed", L"36 {km/h}"),
                   Click(IDCANCEL)});
    // An element of an expanded matrix below a sorted list.
    ASSERT_TRUE(model->Variables().AddVariable(MyString(L"Drive\\w"), 'V', kArithmeticReal, 0, w, MyString(L"m/s"),
                                               MyString(L""), 3, 1));
    Rebuild();
    Run(L"Drive", {Check(Chooser::kExpandCheck, 1), header, choose(L"w[2]", L"18 {km/h}"), Click(IDCANCEL)});
}

// A row selected with the keys gets its unit box, or none, as a clicked one
// does, and a unit chosen there is the selected row's.
TEST_F(ChooserRows, ARowSelectedByTheKeysGetsItsUnitBox) {
    auto key = [](UINT vk) {
        return [vk](HWND d) {
            EXPECT_TRUE(user::Focus(d, Chooser::kVariableList));
            EXPECT_TRUE(user::PressKey(d, vk));
        };
    };
    Run(L"Drive\\gain", {[](HWND d) { EXPECT_FALSE(user::IsVisible(d, Chooser::kUnitCombo)); }, key(VK_HOME),
                          [](HWND d) {
                              ASSERT_TRUE(user::IsVisible(d, Chooser::kUnitCombo)) << "speed has a unit";
                              EXPECT_TRUE(user::SelectComboText(d, Chooser::kUnitCombo, L"km/h"));
                              EXPECT_EQ(user::ListItemText(d, Chooser::kVariableList,
                                                           chooser_steps::RowNamed(d, L"speed"), Chooser::kValueColumn),
                                        L"36 {km/h}");
                          },
                          key(VK_END), [](HWND d) { EXPECT_FALSE(user::IsVisible(d, Chooser::kUnitCombo)); },
                          Click(IDCANCEL)});
}

TEST_F(ChooserRows, FavouritesAndProbesAreAddedAndDeletedFromTheListsMenu) {
    platform::ScriptedUiDriver driver;
    driver.Dialog(L"Variable Chooser",
                  {[](HWND d) { EXPECT_EQ(user::FindTreeItem(d, Chooser::kTree, {L"favorites"}), nullptr); },
                   RightClick(L"speed"),
                   [&](HWND d) {
                       EXPECT_EQ(model->Variables().GetEntryList(kFavoriteVariables).GetCount(), 1);
                       // The new list node comes at the bottom of the tree.
                       HWND treeWindow = user::Control(d, Chooser::kTree);
                       auto last = reinterpret_cast<HTREEITEM>(SendMessageW(treeWindow, TVM_GETNEXTITEM, TVGN_ROOT, 0));
                       for (HTREEITEM next = last; next;
                            next = reinterpret_cast<HTREEITEM>(
                                SendMessageW(treeWindow, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(next))))
                           last = next;
                       EXPECT_EQ(chooser_steps::TreeItemText(treeWindow, last), L"favorites");
                   },
                   RightClick(L"speed"),
                   [&](HWND) { EXPECT_EQ(model->Variables().GetEntryList(kOutputProbes).GetCount(), 1); },
                   SelectNode({L"favorites"}), Rows({L"Drive\\speed"}), RightClick(L"Drive\\speed"),
                  
                   [&](HWND d) {
                       EXPECT_EQ(model->Variables().GetEntryList(kFavoriteVariables).GetCount(), 0);
                       EXPECT_EQ(user::ListRowCount(d, Chooser::kVariableList), 0);
                   },
                   Click(IDCANCEL)})
        .Menu(Chooser::kAddToFavoritesCommand)
        .Menu(Chooser::kAddToOutputProbesCommand)
        .Menu(Chooser::kAddToFavoritesCommand);
    RunWith(L"Drive", driver);
    std::vector<std::wstring> firstItems;
    for (const platform::UiEvent& event : driver.Events())
        if (event.kind == platform::UiEvent::Kind::Menu && !event.menu.empty()) firstItems.push_back(event.menu[0].text);
    EXPECT_EQ(firstItems, (std::vector<std::wstring>{L"&Add To Favorites", L"&Add To Favorites",
                                                     L"&Delete From Favorites"}));
}

TEST_F(ChooserRows, TheCopiesPutTheirTextsOnTheClipboard) {
    auto options = [](std::vector<int> on) {
        return [on](HWND d) {
            for (int id : {CCopyVariablesAttributes::kName, CCopyVariablesAttributes::kValue,
                           CCopyVariablesAttributes::kValueWithUnit, CCopyVariablesAttributes::kAllowPrefix,
                           CCopyVariablesAttributes::kQuantity, CCopyVariablesAttributes::kUnit,
                           CCopyVariablesAttributes::kDescription, CCopyVariablesAttributes::kKind,
                           CCopyVariablesAttributes::kArithmeticType})
                user::SetCheck(d, id, std::find(on.begin(), on.end(), id) != on.end() ? 1 : 0);
            user::Click(d, CCopyVariablesAttributes::kSeparationTab);
            user::Click(d, IDOK);
        };
    };
    const std::vector<int> all = {CCopyVariablesAttributes::kName,     CCopyVariablesAttributes::kValue,
                                  CCopyVariablesAttributes::kValueWithUnit, CCopyVariablesAttributes::kAllowPrefix,
                                  CCopyVariablesAttributes::kQuantity, CCopyVariablesAttributes::kUnit,
                                  CCopyVariablesAttributes::kDescription, CCopyVariablesAttributes::kKind,
                                  CCopyVariablesAttributes::kArithmeticType};
    platform::ScriptedUiDriver driver;
    driver.Dialog(L"Variable Chooser",
                  {Check(Chooser::kExpandCheck, 0), chooser_steps::Pick(L"Drive\\speed"), RightClick(L"speed"),
                  
                   [](HWND) { EXPECT_EQ(Clipboard(), L"speed\t10 {m/s}\tvelocity\tmeter per second\t\tVariable\tReal"); },
                   chooser_steps::Pick(L"A"), RightClick(L"A"),
                   [](HWND) { EXPECT_EQ(Clipboard(), L""); }, RightClick(L"A"),
                   [](HWND) { EXPECT_EQ(Clipboard(), L"[1, 2;\r\n 3, 4]"); },
                   SelectNode({L"rig", L"Drive"}), Check(Chooser::kVariablesCheck, 0),
                   [](HWND d) {
                       // The tree's menu comes with a right button press in the tree.
                       HWND treeWindow = user::Control(d, Chooser::kTree);
                       HTREEITEM drive = user::FindTreeItem(d, Chooser::kTree, {L"rig", L"Drive"});
                       RECT r{};
                       std::memcpy(&r, &drive, sizeof drive);
                       SendMessageW(treeWindow, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&r));
                       SendMessageW(treeWindow, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(r.left + 2, (r.top + r.bottom) / 2));
                   },
                  
                   [](HWND) { EXPECT_EQ(Clipboard(), L"pull\t0\ngain\t2\n"); }, Check(Chooser::kVariablesCheck, 1),
                   Click(IDCANCEL)})
        .Menu(Chooser::kCopySpecifiedCommand)
        .Dialog(L"Copy Variables Attributes", {options(all)})
        .Menu(Chooser::kCopySpecifiedCommand)
        .Dialog(L"Copy Variables Attributes", {options({CCopyVariablesAttributes::kValue})})
        .Menu(Chooser::kCopyValueCommand)
        .Menu(Chooser::kCopyVariablesCommand)
        .Dialog(L"Copy Variables Attributes", {options({CCopyVariablesAttributes::kName, CCopyVariablesAttributes::kValue})});
    RunWith(L"Drive", driver);
}

TEST_F(ChooserRows, SendToMatlabHandsTheNameAndTheValuesInRowOrder) {
    struct Sent {
        std::string name;
        std::vector<double> values;
        int rows, columns;
    };
    std::vector<Sent> sent;
    MatlabMatrixBridge bridge;
    bridge.send = [&](const char* name, const double* values, int rows, int columns) {
        sent.push_back({name, std::vector<double>(values, values + rows * columns), rows, columns});
        return true;
    };
    SetMatlabMatrixBridge(bridge);
    platform::ScriptedUiDriver driver;
    driver.Dialog(L"Variable Chooser", {Check(Chooser::kExpandCheck, 0), chooser_steps::Pick(L"A"),
                                        [](HWND d) {
                                            EXPECT_TRUE(user::ClickListItem(d, Chooser::kVariableList,
                                                                            chooser_steps::RowNamed(d, L"A")));
                                        },
                                        Click(Chooser::kMatlabButton), Click(Chooser::kMatlabButton),
                                        chooser_steps::Pick(L"A[2,1]"), Click(Chooser::kMatlabButton), Click(IDCANCEL)})
        .Dialog(L"Get Name", {[](HWND d) { user::SetText(d, CGetNameDialog::kNameEdit, L"Aé"); }, Click(IDOK)})
        .Dialog(L"Get Name", {Click(IDOK)})
        .MessageBox(IDOK)
        .Dialog(L"Get Name", {[](HWND d) { user::SetText(d, CGetNameDialog::kNameEdit, L"e"); }, Click(IDOK)});
    RunWith(L"", driver);
    SetMatlabMatrixBridge({});
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].name, "A\xc3\xa9");
    EXPECT_EQ(sent[0].values, (std::vector<double>{1, 2, 3, 4}));
    EXPECT_EQ(sent[0].rows, 2);
    EXPECT_EQ(sent[0].columns, 2);
    EXPECT_EQ(sent[1].name, "e");
    EXPECT_EQ(sent[1].values, (std::vector<double>{3}));
    bool warned = false;
    for (const platform::UiEvent& event : driver.Events())
        warned = warned || (event.kind == platform::UiEvent::Kind::MessageBox && event.text == L"Not a valid name");
    EXPECT_TRUE(warned);
}

}  // namespace
