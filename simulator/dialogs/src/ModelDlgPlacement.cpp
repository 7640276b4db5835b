// The variable chooser's layout and what it remembers: the window's place,
// the Expand flag and four column widths in the profile, and five show
// flags for as long as the library is loaded.

#include <atomic>
#include <string>

#include "app/DialogPlacement.h"
#include "base/SimulatorProfile.h"
#include "dialogs/ModelDlg.h"
#include "platform/winapi.h"

namespace {

constexpr wchar_t kChooserPlacementName[] = L"VarChooserDialog";
constexpr wchar_t kChooserSection[] = L"DialogProps";
constexpr int kChooserMinimumWidth = 375;
constexpr int kChooserMinimumHeight = 260;

// Variables, Alias Variables, Dependent/Algebraic, States/Rates and Knots of
// the chooser destroyed last; two models' choosers may close at once, each
// on its own thread.
std::atomic<int> g_rememberedShowFlags[5] = {1, 1, 1, 1, 1};

std::wstring ChooserKey(const wchar_t* what) { return std::wstring(kChooserPlacementName) + what; }

}  // namespace

int CModelDlg::RememberedShowFlag(int index) {
    return index >= 0 && index < 5 ? g_rememberedShowFlags[index].load() : 0;
}

void CModelDlg::RecordColumnWidths() {
    if (!variableList.GetSafeHwnd()) return;
    quantityWidth = variableList.GetColumnWidth(kQuantityColumn);
    unitWidth = variableList.GetColumnWidth(kUnitColumn);
    kindWidth = variableList.GetColumnWidth(kKindColumn);
    arithmeticTypeWidth = variableList.GetColumnWidth(kArithmeticTypeColumn);
}

// The last normal-position rectangle, so a maximised or minimised window
// records where it is restored to.
void CModelDlg::RecordRectangle() {
    if (!GetSafeHwnd()) return;
    GetWindowRect(&windowRectangle);
    WINDOWPLACEMENT placement{};
    if (::GetWindowPlacement(GetSafeHwnd(), &placement)) windowRectangle = placement.rcNormalPosition;
}

void CModelDlg::RestorePlacement() {
    RestoreDialogPlacement(*this, kChooserPlacementName, PlacementRule::kKeptOnScreen);
    int* const flags[5] = {&showVariables, &showAlias, &showAlgebraic, &showStates, &showKnots};
    for (int i = 0; i < 5; ++i) *flags[i] = g_rememberedShowFlags[i].load();
    const platform::AppProfile& profile = SimulatorProfile();
    auto read = [&](const wchar_t* what, int current) {
        return static_cast<int>(profile.GetProfileInt(kChooserSection, ChooserKey(what).c_str(), current));
    };
    expandMatrices = read(L"ExpandMatrices", 0) ? 1 : 0;
    quantityWidth = read(L"QuantListWidth", quantityWidth);
    unitWidth = read(L"UnitListWidth", unitWidth);
    kindWidth = read(L"KindListWidth", kindWidth);
    arithmeticTypeWidth = read(L"ArithTypeListWidth", arithmeticTypeWidth);
    if (!variableList.GetSafeHwnd()) return;
    variableList.SetColumnWidth(kQuantityColumn, static_cast<short>(quantityWidth));
    variableList.SetColumnWidth(kUnitColumn, static_cast<short>(unitWidth));
    variableList.SetColumnWidth(kKindColumn, static_cast<short>(kindWidth));
    variableList.SetColumnWidth(kArithmeticTypeColumn, static_cast<short>(arithmeticTypeWidth));
    variableList.SetColumnWidth(kMinColumn, 0);
    variableList.SetColumnWidth(kMaxColumn, 0);
}

void CModelDlg::StoreSettings() {
    if (windowRectangle.right == windowRectangle.left && windowRectangle.bottom == windowRectangle.top)
        RecordRectangle();
    SaveDialogPlacement(kChooserPlacementName, windowRectangle);
    const int flags[5] = {showVariables, showAlias, showAlgebraic, showStates, showKnots};
    for (int i = 0; i < 5; ++i) g_rememberedShowFlags[i].store(flags[i] ? 1 : 0);
    platform::AppProfile& profile = SimulatorProfile();
    profile.WriteProfileInt(kChooserSection, ChooserKey(L"ExpandMatrices").c_str(), expandMatrices);
    profile.WriteProfileInt(kChooserSection, ChooserKey(L"QuantListWidth").c_str(), quantityWidth);
    profile.WriteProfileInt(kChooserSection, ChooserKey(L"UnitListWidth").c_str(), unitWidth);
    profile.WriteProfileInt(kChooserSection, ChooserKey(L"KindListWidth").c_str(), kindWidth);
    profile.WriteProfileInt(kChooserSection, ChooserKey(L"ArithTypeListWidth").c_str(), arithmeticTypeWidth);
}

BOOL CModelDlg::DestroyWindow() {
    if (GetSafeHwnd()) StoreSettings();
    return CDialog::DestroyWindow();
}

void CModelDlg::OnGetMinMaxInfo(MINMAXINFO* info) {
    if (info) {
        info->ptMinTrackSize.x = kChooserMinimumWidth;
        info->ptMinTrackSize.y = kChooserMinimumHeight;
    }
    Default();
}

void CModelDlg::OnMove(int x, int y) {
    CDialog::OnMove(x, y);
    RecordRectangle();
}

void CModelDlg::OnSize(UINT type, int cx, int cy) {
    CDialog::OnSize(type, cx, cy);
    if (!variableList.GetSafeHwnd()) return;
    auto item = [&](int id) { return GetDlgItem(id); };
    auto place = [&](int id) {
        CRect rect;
        if (CWnd* window = item(id)) {
            window->GetWindowRect(&rect);
            ScreenToClient(&rect);
        }
        return rect;
    };
    auto move = [&](int id, int left, int top, int right, int bottom) {
        if (CWnd* window = item(id)) window->MoveWindow(left, top, right - left, bottom - top);
    };
    const int c = static_cast<int>(cx * 0.3619047619047619);
    const CRect treeRect = place(kTree);
    move(kTree, treeRect.left, treeRect.top, c - 10, cy - 10);
    const CRect help = place(kHelpButton);
    move(kHelpButton, cx - 10 - help.Width(), cy - 10 - help.Height(), cx - 10, cy - 10);
    const CRect helpNow = place(kHelpButton);
    move(IDCANCEL, helpNow.left, helpNow.top - 7 - help.Height(), helpNow.left + help.Width(), helpNow.top - 7);
    const CRect cancel = place(IDCANCEL);
    move(IDOK, cancel.left, cancel.top - 7 - help.Height(), cancel.left + help.Width(), cancel.top - 7);
    const CRect ok = place(IDOK);
    const CRect expand = place(kExpandCheck);
    move(kExpandCheck, cx - 10 - expand.Width(), ok.top - 5 - expand.Height(), cx - 10, ok.top - 5);
    const CRect expandNow = place(kExpandCheck);
    const CRect matlab = place(kMatlabButton);
    move(kMatlabButton, expandNow.left - 10 - matlab.Width(), expandNow.bottom - matlab.Height(), expandNow.left - 10,
         expandNow.bottom);
    const CRect matlabNow = place(kMatlabButton);
    const CRect showMatrix = place(kShowMatrixButton);
    move(kShowMatrixButton, c, matlabNow.top, c + showMatrix.Width(), matlabNow.bottom);
    const CRect combo = place(kUnitCombo);
    move(kUnitCombo, c, matlabNow.bottom - combo.Height(), c + combo.Width(), matlabNow.bottom);
    CRect group(c, cy - 85, ok.left - 10, cy - 10);
    move(kShowVariablesGroup, group.left, group.top, group.right, group.bottom);
    const int checkHeight = place(kVariablesCheck).Height();
    struct Check {
        int id, dx, dy;
    };
    const Check checks[] = {{kVariablesCheck, 15, 15}, {kAliasCheck, 15, 35},     {kHiddenCheck, 15, 55},
                            {kStatesCheck, 130, 15},   {kAlgebraicCheck, 130, 35}, {kKnotsCheck, 130, 55}};
    for (const Check& check : checks) {
        const int width = place(check.id).Width();
        move(check.id, c + check.dx, group.top + check.dy, c + check.dx + width, group.top + check.dy + checkHeight);
    }
    const CRect label = place(kVariablesLabel);
    move(kVariablesLabel, c, label.top, c + label.Width(), label.bottom);
    const CRect labelNow = place(kVariablesLabel);
    move(kVariableList, c, labelNow.bottom + 4, cx - 10, matlabNow.top - 10);
    // Too narrow for the group beside the buttons: it moves left, below a
    // shortened tree.
    const CRect knots = place(kKnotsCheck);
    if (ok.left < knots.right + 10) {
        const int shift = ok.left - knots.right - 12;
        move(kShowVariablesGroup, group.left + shift, group.top, ok.left - 10, group.bottom);
        for (const Check& check : checks) {
            const CRect now = place(check.id);
            move(check.id, now.left + shift, now.top, now.right + shift, now.bottom);
        }
        const CRect treeNow = place(kTree);
        move(kTree, treeNow.left, treeNow.top, treeNow.right, group.top - 5);
    }
    for (int id : {kTree, kVariableList, kVariablesLabel, kShowVariablesGroup, kVariablesCheck, kAliasCheck, kHiddenCheck,
                   kStatesCheck, kAlgebraicCheck, kKnotsCheck, static_cast<int>(IDOK), static_cast<int>(IDCANCEL),
                   kHelpButton, kExpandCheck, kMatlabButton, kUnitCombo, kShowMatrixButton})
        if (CWnd* window = item(id)) window->Invalidate();
    RecordRectangle();
}
