// The fixture of the multiple-run wizard's tests: a fake model with
// parameters, initial values, a matrix parameter, a string, a boolean and a
// constant, the wizard run as the host opens it (Model::MultipleRunWizard)
// through the UI driver, and the steps and answers the tests share.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "MulrunTestSupport.h"
#include "app/HelpTopics.h"
#include "base/QuantitiesAndUnits.h"
#include "dialogs/ParInitsDlg.h"
#include "host/TextSlots.h"
#include "model/Variable.h"
#include "multirun/MultipleRunWizardSheet.h"
#include "platform/app.h"
#include "platform/ctrlconst.h"
#include "platform/uidriver.h"
#include "platform/winapi.h"
#include "testing/RunHoldingTheLock.h"
#include "testing/ScriptedUiDriver.h"
#include "testing/WizardSteps.h"
#include "views/ModelViews.h"

namespace mulrun_wizard_tests {

using platform::ScriptedUiDriver;
using Step = ScriptedUiDriver::Step;
using Steps = std::vector<Step>;
using Sheet = CMultipleRunWizardSheet;
using Pars = CMulrunParsInitsPage;
using Props = CMulrunPropertiesPage;
using wizard_steps::Back;
using wizard_steps::Box;
using wizard_steps::Cancel;
using wizard_steps::Finish;
using wizard_steps::Next;
using wizard_steps::Press;
using wizard_steps::TypeInto;
namespace user = platform::user;

constexpr const wchar_t* kChooserCaption = L"Parameter/Initial Values Editor";
constexpr const wchar_t* kSubmodelChooserCaption = L"Model Chooser";

// The page the sheet shows, by the caption a person sees.
inline int PageOf(HWND sheet) {
    static const std::map<std::wstring, int> pages = {
        {L"Multiple Run Wizard", Sheet::kTypePage},
        {L"Optimization/CurveFitting", Sheet::kOptimizationPage},
        {L"Multiple Run Properties", Sheet::kPropertiesPage},
        {L"DLL", Sheet::kDllPage},
        {L"Parameters/Initial values", Sheet::kParsInitsPage},
        {L"Tolerance Analysis", Sheet::kTolerancePage},
        {L"Result", Sheet::kCriteriumPage},
        {L"Multiple Run Finish", Sheet::kFinishPage}};
    const auto found = pages.find(wizard_steps::SheetCaption(sheet));
    return found == pages.end() ? -1 : found->second;
}

inline CMultipleRunWizardSheet* SheetOf(HWND sheet) {
    return dynamic_cast<CMultipleRunWizardSheet*>(CWnd::FromHandle(sheet));
}
inline MulrunSettings& WorkingOf(HWND sheet) {
    return *SheetOf(sheet)->workingSettings;
}

inline Step OnPage(int id) {
    return [id](HWND sheet) { EXPECT_EQ(PageOf(sheet), id); };
}
inline Step Do(std::function<void(HWND)> action) {
    return Step(std::move(action));
}

// The settings in their text form.
inline std::string SettingsText(CMultipleRun& run) {
    std::ostringstream out;
    run.WriteText(out, 3.4);
    return out.str();
}

class MulrunWizard : public FakeModelTest {
protected:
    void SetUp() override {
        FakeModelTest::SetUp();
        const MyString none;
        ASSERT_TRUE(model->Variables().AddVariable(MyString(L"Plant\\Motor\\J"), 'P', kArithmeticReal, 0, &J,
                                       MyString(L"m"), none));
        ASSERT_TRUE(
            model->Variables().AddVariable(MyString(L"Plant\\Motor\\A"), 'P', kArithmeticReal, 0, A, none, none, 2, 3));
        ASSERT_TRUE(
            model->Variables().AddVariable(MyString(L"Plant\\Motor\\on"), 'P', kArithmeticBoolean, 0, &on, none, none));
        ASSERT_TRUE(model->Variables().AddVariable(MyString(L"Plant\\Motor\\label"), 'P', kArithmeticString, 0, &label,
                                       none, none));
        ASSERT_TRUE(
            model->Variables().AddVariable(MyString(L"Plant\\Motor\\g"), 'k', kArithmeticReal, 0, &g, none, none));
        ASSERT_TRUE(
            model->Variables().AddVariable(MyString(L"Plant\\Motor\\w0"), 'I', kArithmeticReal, 0, &w0, none, none));
        ASSERT_TRUE(
            model->Variables().AddVariable(MyString(L"Plant\\Gear\\ratio"), 'P', kArithmeticReal, 0, &ratio, none, none));
        // J is shown in millimetres: the page's values are 1000 times the stored ones.
        Variable* j = model->Variables().FindParameter(MyString(L"Plant\\Motor\\J"), nullptr, nullptr, 0);
        ASSERT_NE(j, nullptr);
        j->SetShowUnit(SharedQuantitiesAndUnits().FindUnitBySymbol(MyString(L"mm")));
        ASSERT_DOUBLE_EQ(j->GetDisplayFactor(), 1000.0);
    }
    // Runs the opener with the script; the driver afterwards.
    void RunWizard(int startMode, ScriptedUiDriver& driver) {
        platform::UiDriverScope scope(&driver);
        ViewsOf(*model)->MultipleRunWizard(startMode);
    }
    // The sheet's steps then the further expectations (choosers, boxes).
    void RunWizard(int startMode, Steps steps, std::function<void(ScriptedUiDriver&)> more = {},
                   std::vector<Box> boxes = {}) {
        ScriptedUiDriver driver;
        driver.Dialog(L"", std::move(steps));
        if (more) more(driver);
        for (size_t i = 0; i < boxes.size(); ++i)
            driver.MessageBox(IDOK);
        RunWizard(startMode, driver);
        wizard_steps::ExpectRunSeen(driver, boxes);
    }
    // The parameter editor in choose mode answered with the row of that name
    // below the model, on the tab of its kind (0 parameters, 1 initial values,
    // 2 constants).
    static void ChooseParameter(ScriptedUiDriver& driver, std::wstring name, int tab = 0) {
        driver.Dialog(kChooserCaption, {[name, tab](HWND d) {
                                            EXPECT_TRUE(user::SelectTab(d, CParInitsDlg::kTabs, tab));
                                            const int list = tab == 0   ? CParInitsDlg::kParameterList
                                                             : tab == 1 ? CParInitsDlg::kInitialValueList
                                                                        : CParInitsDlg::kConstantList;
                                            int row = -1;
                                            for (int r = 0; r < user::ListRowCount(d, list); ++r)
                                                if (user::ListItemText(d, list, r, 0) == name) row = r;
                                            ASSERT_GE(row, 0) << platform::WideToUtf8(name);
                                            EXPECT_TRUE(user::ClickListItem(d, list, row));
                                        },
                                        Press(IDOK)});
    }
    // The text of the submodel chooser's root (the model).
    static std::wstring RootText(HWND d) {
        HWND tree = user::Control(d, 1031);
        TVITEMW item{};
        wchar_t text[256] = {};
        item.mask = TVIF_TEXT;
        item.hItem = reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0));
        item.pszText = text;
        item.cchTextMax = 256;
        SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
        return text;
    }
    // The submodel chooser answered with the tree path below the model.
    static void ChooseSubmodel(ScriptedUiDriver& driver, std::vector<std::wstring> below) {
        driver.Dialog(kSubmodelChooserCaption, {[below](HWND d) {
                                                    std::vector<std::wstring> path = {RootText(d)};
                                                    path.insert(path.end(), below.begin(), below.end());
                                                    HTREEITEM item = user::FindTreeItem(d, 1031, path);
                                                    ASSERT_NE(item, nullptr);
                                                    EXPECT_TRUE(user::SelectTreeItem(d, 1031, item));
                                                },
                                                Press(IDOK)});
    }
    // From the run-type page (the run type stored) to the parameters page.
    Steps ToParsPage(int runType) {
        settings().RunType = runType;
        Steps steps = {Next()};
        // Above 10 the run-type page keeps its first kind and the stored type.
        if (runType != 0 && runType <= 10) steps.push_back(Next());
        steps.push_back(OnPage(Sheet::kParsInitsPage));
        return steps;
    }
    // The run's one varied variable k, with the bounds 1 and 3 and nominal 2.
    void VaryK() { Vary(L"k", 1.0, 3.0); }
    std::vector<std::wstring> VariedNames(const MulrunSettings& s) const {
        std::vector<std::wstring> names;
        for (int i = 0; i < s.GetVariableCount(); ++i)
            names.push_back(s.GetVariable(i)->Name.GetString());
        return names;
    }

    double J = 1.0, A[6] = {1, 2, 3, 4, 5, 6}, on = 1.0, label = 0.0, g = 9.81, w0 = 4.0, ratio = 3.0;
    host::ReleasedTextSlots labelText{&label};
};

}  // namespace mulrun_wizard_tests
