/*
 * Runs the wizard page on which a profile is built from regions, repeated and previewed. The
 * document holds the regions; the handlers for adding, deleting and moving change it first, then
 * set selectedRegion and call UpdateRegionList, which copies the document's state into the list,
 * the repetition controls, the preview and the buttons. The flag updatingRegions stops the list's
 * own notifications from starting that refresh again, and rescalePlot asks the next UpdatePreview
 * to refit the axes. OnInitDialog has to run before OnSetActive, as SetUpPreview does nothing
 * without the plot manager made there.
 */
#include "lumbrel/ProfileSettingsPage.h"

#include "foundation/LanguageToggle.h"
#include "lumbrel/Lumbrel.h"
#include "lumbrel/LumbrelMessages.h"
#include "lumbrel/MotionLaws.h"
#include "lumbrel/ProfilePropsDialog.h"
#include "lumbrel/WendrixSheet.h"
#include "platform/dlgres.h"
#include "platform/format.h"
#include "platform/winapi.h"
#include "plot/PlotManager.h"

namespace lumbrel {

namespace {

using Page = CProfileSettingsPage;

// The order of the radio buttons matters: DDX_Radio counts from the one with WS_GROUP up to the
// next control with WS_GROUP, here the count edit, so Once, Continuous and Number give 0, 1 and 2.
// The list and the count edit carry no symbolic name, and the resource name table has no entry for
// them.
const platform::DialogItemTemplate kSettingsPageItems[] = {
    {Page::kRegionsGroup, L"IDC_REGIONS_STATIC", WC_BUTTON, BS_GROUPBOX, 0, 3, 0, 334, 107, L"Regions"},
    {Page::kRegionList, nullptr, WC_LISTVIEW,
     LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_EDITLABELS | WS_BORDER | WS_TABSTOP, 0, 10, 12, 269, 89,
     L"List1"},
    {Page::kAddButton, L"IDC_NEW_REGION_BUTTON", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 283, 12, 48, 14, L"Add..."},
    {Page::kEditButton, L"IDC_PROFILE_PROP_BUTTON", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 283, 28, 48, 14,
     L"Edit..."},
    {Page::kDeleteButton, L"IDC_DELETE_REGION_BUTTON", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 283, 44, 48, 14,
     L"Delete"},
    {Page::kUpButton, L"IDC_UP_REGION_BUTTON", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 283, 71, 48, 14, L"Up"},
    {Page::kDownButton, L"IDC_DOWN_REGION_BUTTON", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 283, 87, 48, 14, L"Down"},
    {Page::kProfileGroup, L"IDC_DEFINITION_STATIC", WC_BUTTON, BS_GROUPBOX, 0, 3, 110, 334, 191, L"Profile"},
    {Page::kPlot, L"IDC_PLOT_CONTROL", WC_STATIC, SS_LEFT | SS_NOTIFY, 0, 11, 121, 318, 138, L"Plot"},
    {Page::kRepetitionGroup, L"IDC_REP_STATIC", WC_BUTTON, BS_GROUPBOX, 0, 12, 264, 316, 30, L"Repetition"},
    {Page::kOnceRadio, L"IDC_REPETITION_RADIO1", WC_BUTTON, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 0, 27, 276, 53,
     10, L"Once"},
    {Page::kContinuousRadio, L"IDC_REPETITION_RADIO2", WC_BUTTON, BS_AUTORADIOBUTTON, 0, 83, 276, 65, 10,
     L"Continuous"},
    {Page::kNumberRadio, L"IDC_REPETITION_RADIO3", WC_BUTTON, BS_AUTORADIOBUTTON, 0, 151, 276, 51, 10, L"Number:"},
    {Page::kCountEdit, nullptr, WC_EDIT, ES_AUTOHSCROLL | WS_BORDER | WS_DISABLED | WS_GROUP | WS_TABSTOP, 0, 205, 274,
     40, 14, L""},
    {Page::kOverlappingCheck, L"IDC_ALLOW_OVERLAPPING", WC_BUTTON, BS_AUTOCHECKBOX | WS_DISABLED | WS_TABSTOP,
     PLATFORM_ITEM_HIDDEN, 172, 106, 146, 10, L"Allow Overlapping Regions"},
};
const platform::DialogTemplate kSettingsPage = {
    Page::IDD, L"IDD_SETTINGS_PAGE", WS_CHILD | WS_DISABLED | WS_CAPTION, 0, 0, 0, 340, 303,
    L"Lumbrel - Profile Definitions", 8, L"MS Sans Serif", PLATFORM_ITEMS(kSettingsPageItems)};
const platform::ResourceEntry kSettingsPageResources[] = {PLATFORM_DIALOG(kSettingsPage)};
PLATFORM_MODULE_RESOURCES(kSettingsPageResources);

// The list's columns: the heading's message key (none for the number), its
// English text and the width on creation.
struct Column {
    const wchar_t* key;
    const wchar_t* english;
    int width;
};
// The position here is the column index. UpdateRegionList writes cells 1 to 5 and sets the widths
// by fixed index, so a column added or moved here needs the same change there. The widths last
// until the first rebuild, which sets its own.
constexpr Column kColumns[] = {
    {nullptr, L"", 120},
    {L"ProfileType", L"Profile Type", 130},
    {L"StartTime", L"Start Time", 120},
    {L"StopTime", L"Stop Time", 120},
    {L"StartLevel", L"Start Level", 120},
    {L"EndLevel", L"Eind Level", 120},
};

// Fifteen significant digits hide the rounding noise of a double: 0.1 is shown as 0.1, where
// seventeen would give 0.10000000000000001.
std::wstring Number(double value) { return platform::FormatW(L"%.15lg", value); }

}  // namespace

BEGIN_MESSAGE_MAP(CProfileSettingsPage, CWendrixPage)
    ON_BN_CLICKED(CProfileSettingsPage::kEditButton, &CProfileSettingsPage::OnEditRegion)
    ON_BN_CLICKED(CProfileSettingsPage::kUpButton, &CProfileSettingsPage::OnRegionUp)
    ON_BN_CLICKED(CProfileSettingsPage::kDownButton, &CProfileSettingsPage::OnRegionDown)
    ON_BN_CLICKED(CProfileSettingsPage::kAddButton, &CProfileSettingsPage::OnAddRegion)
    ON_BN_CLICKED(CProfileSettingsPage::kDeleteButton, &CProfileSettingsPage::OnDeleteRegion)
    ON_BN_CLICKED(CProfileSettingsPage::kOnceRadio, &CProfileSettingsPage::OnRepetition)
    ON_BN_CLICKED(CProfileSettingsPage::kContinuousRadio, &CProfileSettingsPage::OnRepetition)
    ON_BN_CLICKED(CProfileSettingsPage::kNumberRadio, &CProfileSettingsPage::OnRepetition)
    ON_NOTIFY(LVN_ITEMCHANGED, CProfileSettingsPage::kRegionList, &CProfileSettingsPage::OnRegionSelectionChanged)
    ON_NOTIFY(NM_CLICK, CProfileSettingsPage::kRegionList, &CProfileSettingsPage::OnListClick)
END_MESSAGE_MAP()

CProfileSettingsPage::CProfileSettingsPage() : CWendrixPage(IDD), listCallback(this), plotCallback(this) {
    m_lpDialogTemplate = &kSettingsPage;
}

CProfileSettingsPage::~CProfileSettingsPage() {
    // The control lets go of the manager's plots before the manager goes.
    plotCtrl.ReleasePlots();
    delete plotManager;
}

void CProfileSettingsPage::SetTitleFromLanguage() {
    SetTitle(L"IDD_SETTINGS_PAGE", L"Lumbrel - Profile Definitions");
}

void CProfileSettingsPage::DoDataExchange(CDataExchange* dx) {
    CPropertyPage::DoDataExchange(dx);
    DDX_Control(dx, kPlot, plotCtrl);
    DDX_Control(dx, kRegionList, regionList);
    DDX_Radio(dx, kOnceRadio, repetitionIndex);
    DDX_Text(dx, kCountEdit, repeatCount);
}

BOOL CProfileSettingsPage::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    g_languageToggle.TranslateWindow(this, IDD);
    SetUpLayout();
    // Made once and kept until the destructor; SetUpPreview hands it to the plot control on
    // activation.
    if (!plotManager) plotManager = new PlotManager;
    lawNames.RemoveAll();
    // A law's index is also its place in this list, which UpdateRegionList relies on when it
    // passes law as the combo box's choice.
    for (int law = 0; law < kMotionLawCount; ++law) lawNames.Add(CString(GetMotionLawName(law)));
    regionList.SetExtendedStyle(regionList.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP);
    regionList.ModifyStyle(0, LVS_SHOWSELALWAYS);
    for (int c = 0; c < static_cast<int>(std::size(kColumns)); ++c) {
        const std::wstring heading = kColumns[c].key ? LumbrelMessage(kColumns[c].key, kColumns[c].english) : L"";
        regionList.InsertColumn(c, heading.c_str(), LVCFMT_LEFT, kColumns[c].width);
    }
    regionList.SetOwner(&listCallback);
    plotCtrl.SetCallback(&plotCallback);
    plotCtrl.SetFullScreenAllowed(1);
    m_psp.dwFlags |= PSP_HASHELP;
    UpdateRegionList(1);
    return TRUE;
}

// The constraints build on one another: the Down button hangs on the regions group, the other
// buttons and the list's right edge on the Down button, and the plot fills the space between the
// top of the profile group and the repetition group. Changing the Down button therefore shifts the
// list and the other buttons too.
void CProfileSettingsPage::SetUpLayout() {
    layout.Attach(this);
    layout.SetConstraint(kRegionsGroup, OX_LMS_TOP, OX_LMT_SAME, 3);
    layout.SetConstraint(kRegionsGroup, OX_LMS_LEFT, OX_LMT_SAME, 3);
    layout.SetConstraint(kRegionsGroup, OX_LMS_RIGHT, OX_LMT_SAME, -3);
    layout.SetConstraint(kRegionsGroup, OX_LMS_BOTTOM, OX_LMT_POSITION, 35);
    layout.SetConstraint(kRegionList, OX_LMS_TOP, OX_LMT_SAME, 18, kRegionsGroup);
    layout.SetConstraint(kRegionList, OX_LMS_LEFT, OX_LMT_SAME, 10, kRegionsGroup);
    layout.SetConstraint(kRegionList, OX_LMS_BOTTOM, OX_LMT_SAME, -10, kRegionsGroup);
    layout.SetConstraint(kRegionList, OX_LMS_RIGHT, OX_LMT_OPPOSITE, -5, kDownButton);
    layout.SetConstraint(kDownButton, OX_LMS_RIGHT, OX_LMT_SAME, -10, kRegionsGroup);
    layout.SetConstraint(kDownButton, OX_LMS_BOTTOM, OX_LMT_SAME, -10, kRegionsGroup);
    layout.SetConstraint(kUpButton, OX_LMS_BOTTOM, OX_LMT_OPPOSITE, -3, kDownButton);
    layout.SetConstraint(kUpButton, OX_LMS_RIGHT, OX_LMT_SAME, 0, kDownButton);
    layout.SetConstraint(kAddButton, OX_LMS_TOP, OX_LMT_SAME, 0, kRegionList);
    layout.SetConstraint(kAddButton, OX_LMS_RIGHT, OX_LMT_SAME, 0, kDownButton);
    layout.SetConstraint(kEditButton, OX_LMS_TOP, OX_LMT_OPPOSITE, 3, kAddButton);
    layout.SetConstraint(kEditButton, OX_LMS_RIGHT, OX_LMT_SAME, 0, kDownButton);
    layout.SetConstraint(kDeleteButton, OX_LMS_TOP, OX_LMT_OPPOSITE, 3, kEditButton);
    layout.SetConstraint(kDeleteButton, OX_LMS_RIGHT, OX_LMT_SAME, 0, kDownButton);
    layout.SetConstraint(kProfileGroup, OX_LMS_LEFT, OX_LMT_SAME, 3);
    layout.SetConstraint(kProfileGroup, OX_LMS_TOP, OX_LMT_OPPOSITE, 10, kRegionsGroup);
    layout.SetConstraint(kProfileGroup, OX_LMS_RIGHT, OX_LMT_SAME, -3);
    layout.SetConstraint(kProfileGroup, OX_LMS_BOTTOM, OX_LMT_SAME, -3);
    layout.SetConstraint(kRepetitionGroup, OX_LMS_LEFT, OX_LMT_SAME, 10, kProfileGroup);
    layout.SetConstraint(kRepetitionGroup, OX_LMS_BOTTOM, OX_LMT_SAME, -10, kProfileGroup);
    for (int id : {kOnceRadio, kContinuousRadio, kNumberRadio, kCountEdit})
        layout.SetConstraint(id, OX_LMS_BOTTOM, OX_LMT_SAME, -10, kRepetitionGroup);
    layout.SetConstraint(kPlot, OX_LMS_LEFT, OX_LMT_SAME, 0, kRepetitionGroup);
    layout.SetConstraint(kPlot, OX_LMS_TOP, OX_LMT_SAME, 18, kProfileGroup);
    layout.SetConstraint(kPlot, OX_LMS_RIGHT, OX_LMT_SAME, -10, kProfileGroup);
    layout.SetConstraint(kPlot, OX_LMS_BOTTOM, OX_LMT_OPPOSITE, -10, kRepetitionGroup);
    layout.RedrawLayout();
}

// The curves are built anew on each activation, because the start page may have changed the output
// names or which outputs are used. They must exist before UpdateRegionList, whose UpdatePreview
// fills them with samples.
BOOL CProfileSettingsPage::OnSetActive() {
    isActive = 1;
    // Posted, so the sheet handles it from its message loop after this activation has finished.
    if (CWnd* parent = GetParent())
        ::PostMessageW(parent->GetSafeHwnd(), PSM_SETWIZBUTTONS, 0, PSWIZB_BACK | PSWIZB_NEXT);
    SetUpPreview();
    rescalePlot = 1;
    UpdateRegionList(1);
    AdoptPageSize();
    layout.RedrawLayout();
    return CPropertyPage::OnSetActive();
}

BOOL CProfileSettingsPage::OnQueryCancel() {
    // Escape or Cancel first ends the preview's full-screen view.
    if (plotCtrl.IsFullScreen()) {
        plotCtrl.ToggleFullScreen();
        return FALSE;
    }
    return CPropertyPage::OnQueryCancel();
}

// A result of -1 keeps the wizard on this page. Otherwise the result is the id of the page to
// show: output format 5 goes by way of the table page, other formats go straight to the finish
// page.
LRESULT CProfileSettingsPage::OnWizardNext() {
    if (!UpdateData(TRUE)) return -1;
    Lumbrel* document = GetDocument();
    if (!document) return -1;
    // Stored before the refresh, because UpdateRegionList loads repeatCount from the document
    // again and would otherwise put the old count back over the typed one.
    document->SetRepeatCount(repeatCount);
    UpdateRegionList(0);
    sheet->PushPage(IDD);
    return document->GetOutputFormat() == 5 ? kTablePageId : kFinishPageId;
}

LRESULT CProfileSettingsPage::OnWizardBack() {
    if (!UpdateData(TRUE)) return -1;
    if (Lumbrel* document = GetDocument()) document->SetRepeatCount(repeatCount);
    return sheet ? sheet->PopPage() : kStartPageId;
}

// With rebuild 1 the rows are made anew, the widths set and the selection brought into range. With
// 0 the cells of the existing rows are overwritten, so the number of rows must still match the
// document's regions; callers that add, delete or move a region pass 1.
void CProfileSettingsPage::UpdateRegionList(int rebuild) {
    if (updatingRegions) return;
    // Deleting rows and setting the selection make the list send LVN_ITEMCHANGED, and the flag
    // makes OnRegionSelectionChanged return at once. Each way out below has to clear it, or the
    // page would stop refreshing.
    updatingRegions = 1;
    Lumbrel* document = GetDocument();
    if (!document || !UpdateData(TRUE)) {
        updatingRegions = 0;
        return;
    }
    if (rebuild) regionList.DeleteAllItems();
    const std::wstring previous = L" (=" + LumbrelMessage(L"previous", L"previous") + L")";
    for (int k = 0; Wendrix* region = document->GetRegion(k); ++k) {
        if (rebuild) regionList.InsertItem(k, platform::FormatW(L"%d", k + 1).c_str());
        const int law = FindMotionLawByName(region->GetName());
        // A name that matches no motion law leaves the type cell as it is, which after a rebuild
        // means empty.
        if (law >= 0) {
            regionList.SetRedraw(FALSE);
            regionList.SetComboBox(k, 1, TRUE, &lawNames, 5, law);
            regionList.SetItemText(k, 1, region->GetName());
            regionList.SetRedraw(TRUE);
        }
        std::wstring startTime = Number(region->GetStartTime());
        std::wstring startLevel = Number(region->GetStartLevel());
        // The first region has no predecessor, so the mark is for later ones: a second region that
        // takes its start time 1 from the first reads "1 (=previous)".
        if (k > 0 && region->GetStartTimeFromPrevious()) startTime += previous;
        if (k > 0 && region->GetStartLevelFromPrevious()) startLevel += previous;
        regionList.SetItemText(k, 2, startTime.c_str());
        regionList.SetItemText(k, 3, Number(region->GetStopTime()).c_str());
        regionList.SetItemText(k, 4, startLevel.c_str());
        regionList.SetItemText(k, 5, Number(region->GetStopLevel()).c_str());
    }
    const int repetition = document->GetRepetition();
    // Values other than 1 and 2 select the first radio, Once. OnRepetition maps the index back the
    // same way.
    repetitionIndex = repetition == 1 ? 1 : repetition == 2 ? 2 : 0;
    repeatCount = document->GetRepeatCount();
    UpdateData(FALSE);
    if (CWnd* count = GetDlgItem(kCountEdit)) count->EnableWindow(repetition == 2 ? TRUE : FALSE);
    const int regionCount = document->GetRegionCount();
    if (rebuild) {
        regionList.SetColumnWidth(0, LVSCW_AUTOSIZE);
        regionList.SetColumnWidth(1, 125);
        regionList.SetColumnWidth(2, 75);
        regionList.SetColumnWidth(3, 60);
        regionList.SetColumnWidth(4, LVSCW_AUTOSIZE);
        if (regionList.GetColumnWidth(4) < 75) regionList.SetColumnWidth(4, 75);
        regionList.SetColumnWidth(5, 60);
        // After deleting row 0 the selection is -1 and moves to the new row 0; an index past the
        // end, such as 3 with three regions left, falls back to 0 as well.
        if ((selectedRegion == -1 && regionCount > 0) || selectedRegion >= regionCount) selectedRegion = 0;
    }
    if (selectedRegion >= 0) {
        regionList.SetItemState(selectedRegion, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    }
    // Read back from the list, so that an empty list gives -1 whatever the index was.
    // EnableRegionButtons below relies on this.
    selectedRegion = regionList.GetNextItem(-1, LVNI_SELECTED);
    UpdatePreview();
    if (rebuild && plotCtrl.GetPlotManager()) plotCtrl.GetPlotManager()->RecalculateAxisRanges();
    EnableRegionButtons();
    updatingRegions = 0;
}

// Add is left out, because OnAddRegion also works with nothing selected, which is how an empty
// profile gets its first region.
void CProfileSettingsPage::EnableRegionButtons() {
    for (int id : {kEditButton, kDeleteButton, kUpButton, kDownButton}) {
        if (CWnd* button = GetDlgItem(id)) button->EnableWindow(selectedRegion >= 0 ? TRUE : FALSE);
    }
}

// A change of row arrives as separate notifications for the row that loses the selection and the
// one that gains it, so selectedRegion may be -1 in between. The refresh with rebuild 0 leaves
// that -1 alone and does not pull the selection to row 0.
void CProfileSettingsPage::OnRegionSelectionChanged(NMHDR*, LRESULT* result) {
    if (result) *result = 0;
    if (updatingRegions) return;
    selectedRegion = regionList.GetNextItem(-1, LVNI_SELECTED);
    UpdateRegionList(0);
}

void CProfileSettingsPage::OnListClick(NMHDR*, LRESULT* result) {
    if (result) *result = 0;
}

void CProfileSettingsPage::OnAddRegion() {
    Lumbrel* document = GetDocument();
    if (!document) return;
    // Counted before the insert, when the number of rows is the index a region added at the end
    // will get. With three rows, a selected row 1 moves the selection to 2, and no selection moves
    // it to 3.
    const int rows = regionList.GetItemCount();
    if (!document->InsertRegion(selectedRegion)) return;
    selectedRegion = selectedRegion >= 0 ? selectedRegion + 1 : rows;
    rescalePlot = 1;
    UpdateRegionList(1);
}

void CProfileSettingsPage::OnEditRegion() {
    Lumbrel* document = GetDocument();
    Wendrix* region = document ? document->GetRegion(selectedRegion) : nullptr;
    if (!region) return;
    // The dialog refreshes the page itself when it applies a change.
    CProfilePropsDialog dialog(region, document, this, this);
    dialog.DoModal();
}

void CProfileSettingsPage::OnDeleteRegion() {
    Lumbrel* document = GetDocument();
    if (!document || !document->DeleteRegion(selectedRegion)) return;
    // The row above becomes selected: 2 gives 1. From row 0 it becomes -1, which the rebuild turns
    // into 0 if regions are left.
    --selectedRegion;
    rescalePlot = 1;
    UpdateRegionList(1);
}

void CProfileSettingsPage::OnRegionUp() {
    Lumbrel* document = GetDocument();
    if (!document || !document->MoveRegionUp(selectedRegion)) return;
    --selectedRegion;
    UpdateRegionList(1);
}

void CProfileSettingsPage::OnRegionDown() {
    Lumbrel* document = GetDocument();
    if (!document || !document->MoveRegionDown(selectedRegion)) return;
    ++selectedRegion;
    UpdateRegionList(1);
}

// The choice and the count go into the document first, because UpdateRegionList then reads both
// back, enables or disables the count edit and redraws the preview.
void CProfileSettingsPage::OnRepetition() {
    if (!updatingRegions && UpdateData(TRUE)) {
        if (Lumbrel* document = GetDocument()) {
            document->SetRepetition(repetitionIndex == 1 ? 1 : repetitionIndex == 2 ? 2 : 0);
            document->SetRepeatCount(repeatCount);
        }
    }
    UpdateRegionList(0);
}

}  // namespace lumbrel
