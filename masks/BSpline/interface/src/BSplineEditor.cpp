// The B-spline network editor: its template, the store and refresh between
// the controls and the working copy, and the commands.

#include "bspline/BSplineEditor.h"

#include "platform/commctrl.h"
#include "platform/dlgres.h"
#include "platform/format.h"
#include "platform/winapi.h"

namespace bspline {

namespace {

using Editor = CBSplineEditor;

#define BSP_STATIC(x, y, w, text) {static_cast<UINT>(-1), L"IDC_STATIC", WC_STATIC, SS_LEFT, 0, x, y, w, 8, text}
#define BSP_EDIT(id, x, y, w) {id, nullptr, WC_EDIT, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 0, x, y, w, 13, L""}
#define BSP_BUTTON(id, x, y, w, text) {id, nullptr, WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, x, y, w, 14, text}
#define BSP_CHECK(id, flags, x, y, w, text) \
    {id, nullptr, WC_BUTTON, BS_AUTOCHECKBOX | WS_TABSTOP, flags, x, y, w, 10, text}

// The order of the rows matters. Tab moves the focus in this order, and the two learning radio
// buttons must stay together with WS_GROUP on the first, because DDX_Radio counts from there: 0 is
// each sample, 1 is after leaving a spline. The hidden kInputSelects box still takes part in the
// exchange, so its stored value survives an edit.
const platform::DialogItemTemplate kEditorItems[] = {
    BSP_STATIC(7, 9, 60, L"Network Name:"),
    BSP_EDIT(Editor::kNetworkName, 70, 7, 120),
    BSP_STATIC(200, 9, 60, L"Network Order:"),
    BSP_EDIT(Editor::kOrder, 262, 7, 40),
    {Editor::kOrderSpin, nullptr, UPDOWN_CLASS, UDS_ALIGNRIGHT | UDS_SETBUDDYINT | UDS_ARROWKEYS, 0, 302, 7, 10, 13,
     L""},
    {static_cast<UINT>(-1), L"IDC_STATIC", WC_BUTTON, BS_GROUPBOX, 0, 7, 26, 160, 58, L"Learning"},
    {Editor::kLearnEachSample, nullptr, WC_BUTTON, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 0, 14, 38, 140, 10,
     L"Learn at each sample"},
    {Editor::kLearnAfterSpline, nullptr, WC_BUTTON, BS_AUTORADIOBUTTON, 0, 14, 50, 140, 10,
     L"Learn after leaving spline"},
    {Editor::kLearningRateLabel, nullptr, WC_STATIC, SS_LEFT, 0, 14, 67, 60, 8, L"Learning Rate:"},
    BSP_EDIT(Editor::kLearningRate, 80, 65, 70),
    {static_cast<UINT>(-1), L"IDC_STATIC", WC_BUTTON, BS_GROUPBOX, 0, 173, 26, 158, 58, L"Regularization"},
    BSP_CHECK(Editor::kRegularization, 0, 180, 38, 140, L"Apply Regularization"),
    {Editor::kWidthLabel, nullptr, WC_STATIC, SS_LEFT, 0, 180, 55, 80, 8, L"Regularization Width:"},
    BSP_EDIT(Editor::kRegularizationWidth, 262, 53, 60),
    BSP_BUTTON(Editor::kAddInput, 7, 90, 60, L"Add Input"),
    BSP_BUTTON(Editor::kDeleteInput, 72, 90, 60, L"Delete Input"),
    {Editor::kInputsTab, nullptr, WC_TABCONTROL, WS_TABSTOP, 0, 7, 108, 324, 14, L""},
    BSP_STATIC(14, 129, 50, L"Input Name:"),
    BSP_EDIT(Editor::kInputName, 70, 127, 120),
    {static_cast<UINT>(-1), L"IDC_STATIC", WC_BUTTON, BS_GROUPBOX, 0, 7, 144, 324, 112, L"Regions"},
    {Editor::kRegionList, nullptr, WC_LISTVIEW,
     LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP, 0, 14, 156, 250, 60, L""},
    BSP_BUTTON(Editor::kAddRegion, 270, 156, 54, L"Add"),
    BSP_BUTTON(Editor::kDeleteRegion, 270, 174, 54, L"Delete"),
    BSP_BUTTON(Editor::kSplitRegion, 270, 192, 54, L"Split"),
    BSP_STATIC(14, 224, 30, L"Lower:"),
    BSP_EDIT(Editor::kLower, 45, 222, 60),
    BSP_STATIC(112, 224, 30, L"Upper:"),
    BSP_EDIT(Editor::kUpper, 142, 222, 60),
    BSP_STATIC(14, 241, 76, L"Number of Splines:"),
    BSP_EDIT(Editor::kSplines, 92, 239, 48),
    {Editor::kSplinesSpin, nullptr, UPDOWN_CLASS, UDS_ALIGNRIGHT | UDS_SETBUDDYINT | UDS_ARROWKEYS, 0, 140, 239, 10,
     13, L""},
    BSP_CHECK(Editor::kLoadWeights, 0, 7, 262, 200, L"Load Weights at Start of Simulation"),
    BSP_CHECK(Editor::kSaveWeights, 0, 7, 274, 200, L"Save Weights at End of Simulation"),
    BSP_CHECK(Editor::kDiscrete, 0, 7, 286, 200, L"Network is Discrete"),
    BSP_CHECK(Editor::kInputSelects, PLATFORM_ITEM_HIDDEN, 7, 298, 200, L"Add Input Which Selects Update Splines"),
    {IDOK, L"IDOK", WC_BUTTON, BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 226, 296, 50, 14, L"OK"},
    {IDCANCEL, L"IDCANCEL", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 281, 296, 50, 14, L"Cancel"},
};
#undef BSP_STATIC
#undef BSP_EDIT
#undef BSP_BUTTON
#undef BSP_CHECK
const platform::DialogTemplate kEditor = {
    Editor::IDD, L"IDD_BSPLINE_EDITOR", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 338, 317,
    L"Veltra BSpline Editor", 8, L"MS Sans Serif", PLATFORM_ITEMS(kEditorItems)};
const platform::ResourceEntry kEditorResources[] = {PLATFORM_DIALOG(kEditor)};
PLATFORM_MODULE_RESOURCES(kEditorResources);

void Warn(const std::wstring& text) {
    ::MessageBox(nullptr, text.c_str(), L"BSpline Message", MB_OK | MB_ICONWARNING);
}

// Looks for a space, tab or newline only. A null or empty name gives false, so an empty one is
// left to the second pass of InputNameRefusal.
bool HasWhiteSpace(const wchar_t* name) {
    for (const wchar_t* c = name; c && *c; ++c)
        if (*c == L' ' || *c == L'\t' || *c == L'\n') return true;
    return false;
}

// The editor as the mask interface's: modeless, without a parent.
class BSplineMaskEditor final : public masks::MaskEditor {
public:
    // The dialog takes its working copy here and not in Open, so a change made to the description
    // in between does not show in the editor.
    explicit BSplineMaskEditor(CBSplineDescription* description) : dialog(description) {}
    bool Open() override {
        if (!dialog.Create(CBSplineEditor::IDD, nullptr)) return false;
        // The template has no WS_VISIBLE, so the created window stays hidden until this call.
        dialog.ShowWindow(SW_SHOW);
        return true;
    }
    HWND Window() const override { return dialog.GetSafeHwnd(); }
    int SelectFromText(const MyString&) override { return 0; }
    void CopyGeneratedText(MyString& text) override { text.Assign(dialog.Copy().implementationText); }

private:
    CBSplineEditor dialog;
};

}  // namespace

// The names the generated submodel declares itself or reads (the time).
constexpr const wchar_t* kBSplineSubmodelNames[] = {
    L"error",          L"output",        L"learnSelectInput", L"learning_rate", L"network_order",
    L"online_learning", L"regularization", L"regularization_width", L"load_weights", L"save_weights",
    L"bsplinename",    L"temp_output",   L"delayed_error",    L"bsplineId",     L"dummy",
    L"initInputs",     L"readInputs",    L"nameInput",
};

bool NetworkNameValid(const std::wstring& name) {
    return name.find_first_of(L"'\"") == std::wstring::npos;
}

// Each check runs over all inputs before the next begins, so the kind of refusal counts before the
// position. With the names "1a" and "b c" the first pass reports index 1 for its space; index 0 is
// reported for its digit only once that space is gone.
std::wstring InputNameRefusal(const CBSplineDescription& d, int* input) {
    const auto refuse = [&](int i, const wchar_t* format) {
        if (input) *input = i;
        return platform::FormatW(format, d.GetInput(i).name.Text());
    };
    for (int i = 0; i < d.GetNrOfInputs(); ++i) {
        if (HasWhiteSpace(d.GetInput(i).name.Text()))
            return refuse(i, L"Input name \"%s\" is not valid\nbecause it contains white space");
    }
    // The names stand in the ports and the read list of the submodel: a
    // character of the text's syntax, a leading digit or no name at all
    // would break them.
    for (int i = 0; i < d.GetNrOfInputs(); ++i) {
        if (!masks::IsModelTextName(d.GetInput(i).name.Text()))
            return refuse(i, L"Input name \"%s\" is not valid\nbecause a name holds letters, digits and \"_\" "
                             L"and does not start with a digit");
    }
    // A port of a name the submodel declares already, or a word of the
    // language, would be declared twice or not read.
    for (int i = 0; i < d.GetNrOfInputs(); ++i) {
        const wchar_t* name = d.GetInput(i).name.Text();
        bool taken = masks::IsModelLanguageWord(name);
        for (const wchar_t* own : kBSplineSubmodelNames) taken = taken || std::wcscmp(own, name) == 0;
        // Only earlier inputs are compared, so of two equal names the later one is refused: for
        // Input2, Input3, Input3 that is index 2.
        for (int k = 0; k < i && !taken; ++k) taken = std::wcscmp(d.GetInput(k).name.Text(), name) == 0;
        if (taken) return refuse(i, L"Input name \"%s\" is not valid\nbecause it is in use already");
    }
    if (input) *input = -1;
    return std::wstring();
}

// The editor keeps the pointer and OnOK writes through it, so the description must outlive the
// returned object.
std::unique_ptr<masks::MaskEditor> MakeBSplineMaskEditor(CBSplineDescription* description) {
    return std::make_unique<BSplineMaskEditor>(description);
}

// Typed values are stored when an edit field gains the focus, not at each keystroke. The load,
// save and discrete boxes have no entry here; the next Store reads them, at the latest the one in
// OnOK.
BEGIN_MESSAGE_MAP(CBSplineEditor, CDialog)
    ON_BN_CLICKED(CBSplineEditor::kAddInput, &CBSplineEditor::OnAddInput)
    ON_BN_CLICKED(CBSplineEditor::kDeleteInput, &CBSplineEditor::OnDeleteInput)
    ON_BN_CLICKED(CBSplineEditor::kAddRegion, &CBSplineEditor::OnAddRegion)
    ON_BN_CLICKED(CBSplineEditor::kDeleteRegion, &CBSplineEditor::OnDeleteRegion)
    ON_BN_CLICKED(CBSplineEditor::kSplitRegion, &CBSplineEditor::OnSplitRegion)
    ON_BN_CLICKED(CBSplineEditor::kRegularization, &CBSplineEditor::OnRegularization)
    ON_BN_CLICKED(CBSplineEditor::kLearnEachSample, &CBSplineEditor::OnStoreOnly)
    ON_BN_CLICKED(CBSplineEditor::kLearnAfterSpline, &CBSplineEditor::OnStoreOnly)
    ON_EN_SETFOCUS(CBSplineEditor::kNetworkName, &CBSplineEditor::OnStoreOnly)
    ON_EN_SETFOCUS(CBSplineEditor::kInputName, &CBSplineEditor::OnStoreOnly)
    ON_EN_SETFOCUS(CBSplineEditor::kLower, &CBSplineEditor::OnStoreOnly)
    ON_EN_SETFOCUS(CBSplineEditor::kSplines, &CBSplineEditor::OnStoreOnly)
    ON_EN_SETFOCUS(CBSplineEditor::kOrder, &CBSplineEditor::OnStoreOnly)
    ON_EN_SETFOCUS(CBSplineEditor::kUpper, &CBSplineEditor::OnStoreOnly)
    ON_EN_SETFOCUS(CBSplineEditor::kRegularizationWidth, &CBSplineEditor::OnStoreOnly)
    ON_EN_SETFOCUS(CBSplineEditor::kLearningRate, &CBSplineEditor::OnStoreOnly)
    ON_NOTIFY(TCN_SELCHANGE, CBSplineEditor::kInputsTab, &CBSplineEditor::OnTabChanged)
    ON_NOTIFY(NM_CLICK, CBSplineEditor::kRegionList, &CBSplineEditor::OnListClick)
    ON_NOTIFY(LVN_ITEMCHANGED, CBSplineEditor::kRegionList, &CBSplineEditor::OnListItemChanged)
END_MESSAGE_MAP()

CBSplineEditor::CBSplineEditor(CBSplineDescription* description_, CWnd* parent)
    : CDialog(IDD, parent), description(description_),
      copy(std::make_unique<CBSplineDescription>(description_ ? *description_ : CBSplineDescription())) {
    m_lpDialogTemplate = &kEditor;
}

CBSplineEditor::~CBSplineEditor() = default;

// Runs both ways: Store reads the controls into the members, Refresh writes them back. A value
// that does not read stops the pass with earlier members already set; the working copy stays
// untouched because Store copies the members only after a full pass.
void CBSplineEditor::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, kRegionList, regionList);
    DDX_Control(dx, kOrderSpin, orderSpin);
    DDX_Control(dx, kSplinesSpin, splinesSpin);
    DDX_Control(dx, kInputsTab, inputsTab);
    DDX_Text(dx, kInputName, inputName);
    DDX_Text(dx, kLower, lower);
    DDX_Text(dx, kNetworkName, networkName);
    DDX_Text(dx, kSplines, splines);
    // Must follow the DDX_Text of the field it checks. The limits repeat the spin's range in
    // OnInitDialog, and the two have to change together; the same goes for the order.
    DDV_MinMaxInt(dx, splines, 1, 32767);
    DDX_Text(dx, kOrder, order);
    DDV_MinMaxInt(dx, order, 1, 25);
    DDX_Text(dx, kUpper, upper);
    DDX_Text(dx, kLearningRate, learningRate);
    DDX_Check(dx, kRegularization, regularization);
    DDX_Text(dx, kRegularizationWidth, regularizationWidth);
    DDX_Check(dx, kLoadWeights, loadWeights);
    DDX_Check(dx, kSaveWeights, saveWeights);
    DDX_Check(dx, kDiscrete, discrete);
    DDX_Radio(dx, kLearnEachSample, learningMode);
    DDX_Check(dx, kInputSelects, inputSelects);
}

BOOL CBSplineEditor::OnInitDialog() {
    // The base call runs the data exchange, which attaches the spin, list and tab members to their
    // windows. Everything below needs that.
    CDialog::OnInitDialog();
    orderSpin.SetBuddy(GetDlgItem(kOrder));
    orderSpin.SetRange32(1, 25);
    splinesSpin.SetBuddy(GetDlgItem(kSplines));
    splinesSpin.SetRange32(1, 32767);
    regionList.InsertColumn(0, L"Number", LVCFMT_LEFT, 50);
    regionList.InsertColumn(1, L"lower", LVCFMT_LEFT, 123);
    regionList.InsertColumn(2, L"upper", LVCFMT_LEFT, 123);
    regionList.InsertColumn(3, L"Nr. of Splines", LVCFMT_LEFT, 75);
    Refresh(true, true);
    // A stored name is checked as OK checks a typed one: the editor opens
    // on the tab of the first name OK would refuse, and names it.
    int refused = -1;
    if (const std::wstring refusal = InputNameRefusal(*copy, &refused); !refusal.empty()) {
        // Tab 0 is already shown by the Refresh above. For another tab SetCurSel sends no
        // TCN_SELCHANGE, so OnTabChanged does not run and a Refresh has to load the input.
        if (refused > 0) {
            inputsTab.SetCurSel(refused);
            Refresh(false, true);
        }
        Warn(refusal);
    }
    return TRUE;
}

int CBSplineEditor::Store() {
    // On 0 the region commands and OnAddInput stop, because a Refresh would overwrite the text
    // still to be corrected.
    if (!UpdateData(TRUE)) return 0;
    // currentInput and currentTab are those of the last Refresh, not the tab control's present
    // selection. OnTabChanged relies on this: the selection has moved on by then, while the typed
    // name belongs to the tab left.
    if (currentInput) {
        currentInput->name.AssignWide(inputName.c_str());
        if (currentTab >= 0) {
            TCITEMW item{};
            item.mask = TCIF_TEXT;
            item.pszText = const_cast<wchar_t*>(inputName.c_str());
            inputsTab.SetItem(currentTab, &item);
        }
    }
    if (currentInput && currentRegion) {
        // Lower goes first and each setter drags the other bound along, so the typed upper wins a
        // conflict. On [0, 10], lower 15 with upper 10 gives [15, 15] and then [10, 10]; lower 20
        // with upper 30 gives [20, 20] and then [20, 30].
        currentRegion->SetLower(lower);
        currentRegion->SetUpper(upper);
        currentRegion->SetNrOfSplines(splines);
        // Aligning can move the bounds of other regions too, so all rows are rewritten and not
        // just the current one.
        currentInput->AlignRegions(currentRegion);
        WriteRows();
    }
    CBSplineDescription& d = *copy;
    d.name.AssignWide(networkName.c_str());
    d.order = order;
    d.learningRate = learningRate;
    d.regularization = regularization;
    d.regularizationWidth = regularizationWidth;
    d.loadWeights = loadWeights;
    d.saveWeights = saveWeights;
    d.discrete = discrete;
    d.inputSelectLearn = inputSelects;
    // The radio index is the reverse of the flag: button 0, each sample, stores 1. Refresh turns
    // it back.
    d.onlineLearning = learningMode == 0 ? 1 : 0;
    return 1;
}

void CBSplineEditor::WriteRows() {
    if (!currentInput) return;
    // Stops at the shorter of regions and rows, since it only fills rows; Refresh is what creates
    // them.
    for (int r = 0; r < currentInput->GetNrOfRegions() && r < regionList.GetItemCount(); ++r) {
        const CBSplineRegion& region = currentInput->GetRegion(r);
        regionList.SetItemText(r, 0, platform::FormatW(L"%d", r + 1).c_str());
        regionList.SetItemText(r, 1, platform::FormatW(L"%.13lg", region.lower).c_str());
        regionList.SetItemText(r, 2, platform::FormatW(L"%.13lg", region.upper).c_str());
        regionList.SetItemText(r, 3, platform::FormatW(L"%d", region.splines).c_str());
    }
}

void CBSplineEditor::SelectRow(int row) {
    // SetItemState sends LVN_ITEMCHANGED before it returns, and without the flag OnListItemChanged
    // would start a Store in the middle of a Refresh. The former value is restored, not false, so
    // that a nested call cannot end an outer guard early.
    const bool was = ownSelection;
    ownSelection = true;
    regionList.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    ownSelection = was;
}

// Works from the outside in: tabs, current input, rows, current region, members, controls. It
// replaces what is typed in the fields, so an edit must go through Store first. The current
// pointers are derived anew from the selections each time, so a command that adds or removes
// inputs or regions must call it before they are used again.
void CBSplineEditor::Refresh(bool rebuildTabs, bool rebuildList) {
    CBSplineDescription& d = *copy;
    if (rebuildTabs) {
        inputsTab.DeleteAllItems();
        for (int i = 0; i < d.GetNrOfInputs(); ++i)
            inputsTab.InsertItem(i, d.GetInput(i).name.Text());
        if (d.GetNrOfInputs() > 0) inputsTab.SetCurSel(0);
        rebuildList = true;
    }
    currentTab = inputsTab.GetCurSel();
    currentInput = currentTab >= 0 && currentTab < d.GetNrOfInputs() ? &d.GetInput(currentTab) : nullptr;
    if (!currentInput) currentTab = -1;
    if (rebuildList) {
        regionList.DeleteAllItems();
        if (currentInput) {
            for (int r = 0; r < currentInput->GetNrOfRegions(); ++r)
                regionList.InsertItem(r, L"");
            WriteRows();
            if (currentInput->GetNrOfRegions() > 0) SelectRow(0);
        }
    }
    currentRegion = nullptr;
    currentRegionIndex = -1;
    if (currentInput) {
        // Without a rebuild the selection is as the user or SelectRow left it, and that row
        // becomes the current region here.
        const int row = regionList.GetNextItem(-1, LVNI_SELECTED);
        if (row >= 0 && row < currentInput->GetNrOfRegions()) {
            currentRegionIndex = row;
            currentRegion = &currentInput->GetRegion(row);
        }
        inputName = currentInput->name.Text();
    } else {
        inputName.clear();
    }
    lower = currentRegion ? currentRegion->lower : 0.0;
    upper = currentRegion ? currentRegion->upper : 0.0;
    // 1 and not 0 when there is no region: Store checks the disabled field too, and a 0 would fall
    // below its minimum and make each Store fail.
    splines = currentRegion ? currentRegion->splines : 1;
    networkName = d.name.Text();
    order = d.order;
    learningRate = d.learningRate;
    regularization = d.regularization;
    regularizationWidth = d.regularizationWidth;
    loadWeights = d.loadWeights;
    saveWeights = d.saveWeights;
    discrete = d.discrete;
    inputSelects = d.inputSelectLearn;
    learningMode = d.onlineLearning ? 0 : 1;
    UpdateData(FALSE);
    EnableControls();
}

void CBSplineEditor::EnableControls() {
    auto enable = [this](int id, bool on) {
        if (CWnd* control = GetDlgItem(id)) control->EnableWindow(on ? TRUE : FALSE);
    };
    enable(kWidthLabel, regularization != 0);
    enable(kRegularizationWidth, regularization != 0);
    // Refresh sets a region only within an input, so the last line may use currentInput once
    // region is true. kAddInput is not listed, because it must work when there is no input.
    const bool input = currentInput != nullptr, region = currentRegion != nullptr;
    for (int id : {int(kInputsTab), int(kInputName), int(kDeleteInput), int(kRegionList), int(kAddRegion)})
        enable(id, input);
    for (int id : {int(kSplitRegion), int(kSplines), int(kSplinesSpin), int(kLower), int(kUpper)})
        enable(id, region);
    // An input keeps at least one region: one without cannot run.
    enable(kDeleteRegion, region && currentInput->GetNrOfRegions() > 1);
}

void CBSplineEditor::OnAddInput() {
    if (!Store()) return;
    const int index = copy->NewInput();
    Refresh(true, true);
    // The rebuild has chosen tab 0. With one input before, index is 1, and the second Refresh
    // loads the new tab.
    if (index >= 0) inputsTab.SetCurSel(index);
    Refresh(false, true);
}

void CBSplineEditor::OnDeleteInput() {
    if (!currentInput) return;
    copy->DeleteInput(currentInput);
    // Both pointers refer to what has just been deleted; Refresh finds new ones. The last input
    // can be deleted too, which leaves the input's controls disabled, and OnOK refuses that state.
    currentInput = nullptr;
    currentRegion = nullptr;
    Refresh(true, true);
}

void CBSplineEditor::OnAddRegion() {
    if (!Store() || !currentInput) return;
    const int row = currentInput->AppendRegion();
    // Two passes are needed: this one creates the new row but selects row 0, and the second loads
    // the region after SelectRow has moved the list's single selection.
    Refresh(false, true);
    if (row >= 0) SelectRow(row);
    Refresh(false, false);
}

void CBSplineEditor::OnDeleteRegion() {
    if (!Store() || !currentRegion || currentInput->GetNrOfRegions() < 2) return;
    currentInput->DeleteRegion(currentRegion);
    currentRegion = nullptr;
    Refresh(false, true);
}

void CBSplineEditor::OnSplitRegion() {
    // Storing first makes the split use the bounds on screen: [0, 100] with 10 splines and 80
    // typed as upper becomes [0, 40] and [40, 80] with 5 each, and row 1, the second half, is
    // selected.
    if (!Store() || !currentRegion) return;
    const int row = currentInput->SplitRegion(currentRegion);
    Refresh(false, true);
    if (row >= 0) SelectRow(row);
    Refresh(false, false);
}

void CBSplineEditor::OnRegularization() {
    if (Store()) Refresh(false, false);
}

void CBSplineEditor::OnStoreOnly() {
    // No Refresh follows, as it would rewrite the fields while the user moves between them. After
    // a failure the next Store tries again.
    Store();
}

void CBSplineEditor::OnTabChanged(NMHDR*, LRESULT* result) {
    if (result) *result = 0;
    // The result is not tested: the tab has already changed, so the editor follows it either way,
    // and text that did not read gives way to the new input's values.
    Store();
    Refresh(false, true);
}

void CBSplineEditor::OnListClick(NMHDR* header, LRESULT* result) {
    if (result) *result = 0;
    const auto* item = reinterpret_cast<const NMITEMACTIVATE*>(header);
    int clicked = item ? item->iItem : -1;
    if (item && clicked < 0) {
        // Beside the first column: the row at that height, followed as the
        // keys' rows are.
        clicked = regionList.RowAtHeight(item->ptAction.y);
        // Set directly and not through SelectRow, so that OnListItemChanged runs and does the
        // store and the switch; after a success currentRegionIndex equals clicked.
        if (clicked >= 0)
            regionList.SetItemState(clicked, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    }
    // A clicked row other than the region shown was refused: the fields left
    // did not read, and said so once.
    if (clicked >= 0 && clicked != currentRegionIndex) return;
    if (!Store()) return;
    Refresh(false, false);
}

void CBSplineEditor::OnListItemChanged(NMHDR* header, LRESULT* result) {
    if (result) *result = 0;
    // A region selected by a person (a click, the arrows, Home, End) shows
    // its bounds; what was typed goes to the region left. When that does not
    // read, the selection goes back to the region the fields show.
    const auto* change = reinterpret_cast<const NMLISTVIEW*>(header);
    if (ownSelection || !ListViewItemBecameSelected(change) || !currentInput) return;
    if (change->iItem == currentRegionIndex) return;
    // currentRegion is still the region left, so the typed bounds go there although the selection
    // has moved. After a failure SelectRow moves it back, its flag keeping this handler from
    // starting the same failing Store again.
    if (!Store()) {
        if (currentRegionIndex >= 0) SelectRow(currentRegionIndex);
        else regionList.SetItemState(change->iItem, 0, LVIS_SELECTED);
        return;
    }
    // The list must not be rebuilt here: that would select row 0 in place of the row just chosen.
    Refresh(false, false);
}

void CBSplineEditor::OnOK() {
    // The checks below work on the stored copy and return before the assignment, so a refusal
    // leaves the window open and the library's description as it was.
    if (!Store()) return;
    CBSplineDescription& d = *copy;
    if (!NetworkNameValid(d.name.Text())) {
        Warn(platform::FormatW(L"Network name \"%s\" is not valid\nbecause it contains a quote", d.name.Text()));
        return;
    }
    if (d.GetNrOfInputs() == 0) {
        Warn(L"The network needs at least one input");
        return;
    }
    if (const std::wstring refusal = InputNameRefusal(d, nullptr); !refusal.empty()) {
        Warn(refusal);
        return;
    }
    // Assigned before the message is posted, so that its receiver finds the edited description.
    // The pointer may be null, as the constructor accepts that and starts from a default
    // description.
    if (description) *description = d;
    masks::PostReadyMessage();
    // Hidden and not ended: the base OnOK calls EndDialog, which is meant for modal dialogs.
    // OnCancel leaves out its base call for the same reason.
    ShowWindow(SW_HIDE);
}

void CBSplineEditor::OnCancel() {
    ShowWindow(SW_HIDE);
}

}  // namespace bspline
