/*
 * Lets the user choose a region's motion law and edit its parameters. The dialog holds two
 * pointers, the document's segment and a working one; they start equal and part when the law
 * changes or values are applied. ApplyParameters turns the grid's texts into numbers, sets them on
 * the working segment and, for a commit, puts that segment into the document. RefreshFromLaw goes
 * the other way and rebuilds picture, set list, grid and summary from the working segment. The
 * dialog owns the working segment only while the pointers differ.
 */
#include "lumbrel/ProfilePropsDialog.h"

#include <cmath>
#include <cwchar>

#include "foundation/LanguageToggle.h"
#include "foundation/MyArray.h"
#include "lumbrel/Lumbrel.h"
#include "lumbrel/LumbrelMessages.h"
#include "lumbrel/MotionLaws.h"
#include "lumbrel/ProfileSettingsPage.h"
#include "lumbrel/WendrixPage.h"
#include "platform/dlgres.h"
#include "platform/format.h"
#include "platform/text.h"
#include "platform/winapi.h"

namespace lumbrel {

namespace {

using Dialog = CProfilePropsDialog;

// The pictures of the laws 1 ... 14 (Flat has none): control and bitmap.
struct Picture {
    int control;
    UINT bitmap;
};
// Indexed by law. The dialog template takes its control ids from this table and OnInitDialog its
// bitmaps, so both follow a change made here.
constexpr Picture kPictures[kMotionLawCount] = {
    {0, 0},       {1021, 138}, {1031, 140}, {1048, 155}, {1024, 152}, {1025, 150}, {1047, 156}, {1023, 154},
    {1032, 133}, {1033, 135}, {1034, 137}, {1035, 136}, {1044, 151}, {1046, 149}, {1049, 147},
};

// The law combo box's entries; an entry's index is its law's index.
constexpr const wchar_t* kLawEntries[kMotionLawCount] = {
    L"flat", L"ramp", L"trapezoidal", L"partial trapezoidal", L"Geneva Mechanism", L"Sine", L"Cubic",
    L"Partial Cubic", L"Cycloidal", L"Standard Modified Sine", L"Modified Trapezoidal",
    L"Modified Sine With Constant Velocity (MSC50)", L"General Modified Sine With Constant Velocity (MSC%)",
    L"3-4-5 Polynomial", L"1-3-5-7-9 Polynomial",
};

// All the pictures get the same rectangle; RefreshFromLaw shows the one of the chosen law and
// hides the others.
#define LUMBREL_PICTURE(law) \
    {static_cast<UINT>(kPictures[law].control), nullptr, WC_STATIC, SS_BITMAP | SS_CENTERIMAGE, 0, 5, 25, 321, 124, L""}

const platform::DialogItemTemplate kPropsDialogItems[] = {
    {IDOK, L"IDOK", WC_BUTTON, BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 224, 351, 50, 14, L"OK"},
    {IDCANCEL, L"IDCANCEL", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 277, 351, 50, 14, L"Cancel"},
    {Dialog::kApplyButton, L"IDC_APPLY_BUTTON", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 171, 351, 50, 14, L"Apply"},
    {Dialog::kLawLabel, L"IDC_PROFILE_STATIC", WC_STATIC, SS_RIGHT, 0, 5, 6, 124, 8, L"Choose Desired Profile:"},
    {Dialog::kLawCombo, nullptr, WC_COMBOBOX, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 0, 136, 5, 190, 59, L""},
    LUMBREL_PICTURE(1), LUMBREL_PICTURE(2), LUMBREL_PICTURE(3), LUMBREL_PICTURE(4), LUMBREL_PICTURE(5),
    LUMBREL_PICTURE(6), LUMBREL_PICTURE(7), LUMBREL_PICTURE(8), LUMBREL_PICTURE(9), LUMBREL_PICTURE(10),
    LUMBREL_PICTURE(11), LUMBREL_PICTURE(12), LUMBREL_PICTURE(13), LUMBREL_PICTURE(14),
    {Dialog::kSetCombo, nullptr, WC_COMBOBOX, CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP, 0, 5, 156, 153, 57, L""},
    {Dialog::kNoParametersText, L"IDC_NO_PARAMETERS_STATIC", WC_STATIC, SS_LEFT, 0, 5, 159, 251, 8,
     L"This profile has no additional parameters to set"},
    {Dialog::kParameterGrid, L"IDC_PARAMS_GRID", WC_STATIC, SS_LEFT, 0, 5, 181, 152, 136, L"Parameters Grid"},
    {Dialog::kInfoGroup, L"IDC_PROFILE_INFO_STATIC", WC_BUTTON, BS_GROUPBOX, 0, 163, 178, 164, 140, L"Region Info"},
    {Dialog::kInfoLabels, L"IDC_REGION_INFO_TEXT", WC_STATIC, SS_RIGHT, 0, 170, 188, 95, 126,
     L"Maximum Velocity:\nMaximum Acceleration:"},
    // The values reach to the group's edge, so that an unbounded jerk
    // ("1e+300 {m/s3}") or a falling stroke's value stays on its label's line.
    {Dialog::kInfoValues, nullptr, WC_STATIC, SS_LEFT, 0, 271, 188, 54, 126, L"1.0 {m/s}\n23.0"},
};
#undef LUMBREL_PICTURE
const platform::DialogTemplate kPropsDialog = {
    Dialog::IDD, L"IDD_PROFILE_PROP_DIALOG", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 331, 370,
    L"Lumbrel - Profile Properties", 8, L"MS Sans Serif", PLATFORM_ITEMS(kPropsDialogItems)};
const platform::ResourceEntry kPropsDialogResources[] = {PLATFORM_DIALOG(kPropsDialog)};
PLATFORM_MODULE_RESOURCES(kPropsDialogResources);

// The law of a name, without regard to case; -1 for none.
int FindLawIgnoringCase(const wchar_t* name) {
    // A null name ends the loop before its first step and gives -1, for which CreateMotionLaw
    // returns null.
    for (int law = 0; name && law < kMotionLawCount; ++law) {
        if (platform::EqualsNoCase(GetMotionLawName(law), name)) return law;
    }
    return -1;
}

// A new segment of the region's law with its common settings and its law's
// parameters (stored as they are, valid or not); null for a law outside the
// catalogue.
Wendrix* CopyOfRegion(Wendrix* region) {
    Wendrix* copy = region ? CreateMotionLaw(FindLawIgnoringCase(region->GetName())) : nullptr;
    if (!copy) return nullptr;
    // The name decides only the class of the copy; the region's settings and its law's parameters
    // have to be carried over separately.
    CopyCommonSettings(region, copy);
    MyArray<MyString*> sets;
    region->GetParameterSets(&sets);
    for (int set = 0; set < sets.GetCount(); ++set) {
        MyArray<double> values;
        MyString message;
        // Raw is 1 for reading and for writing, so percent parameters are copied as stored
        // fractions and aren't changed by a multiplication and division by 100. The row names
        // aren't needed, hence the null.
        region->GetParameterRows(set, nullptr, &values, 1);
        // The result is ignored on purpose: the laws with percents store their values before
        // testing them, so the copy gets refused ones as well.
        copy->SetParameters(set, &values, &message, 1);
    }
    sets.DeleteAll();
    return copy;
}

}  // namespace

// Called by the grid while it ends an edit. Commit 0 keeps the values out of the document, and the
// refresh then rebuilds the grid from the working segment, also when they were refused.
void CParamgridCallbackControl::OnGridEdited() {
    if (!dialog) return;
    dialog->ApplyParameters(0);
    dialog->RefreshFromLaw();
}

BEGIN_MESSAGE_MAP(CProfilePropsDialog, CDialog)
    ON_CBN_SELCHANGE(CProfilePropsDialog::kLawCombo, &CProfilePropsDialog::OnLawChanged)
    ON_CBN_SELCHANGE(CProfilePropsDialog::kSetCombo, &CProfilePropsDialog::OnParameterSetChanged)
    ON_BN_CLICKED(CProfilePropsDialog::kApplyButton, &CProfilePropsDialog::OnApply)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

int CProfilePropsDialog::PictureOf(int law) {
    // Flat and any index outside the catalogue give 0, which stands for no picture.
    return law > 0 && law < kMotionLawCount ? kPictures[law].control : 0;
}

// No copy is made yet: both pointers refer to the document's segment, which the dialog must not
// delete. The first apply or change of law makes a separate one.
CProfilePropsDialog::CProfilePropsDialog(Wendrix* region, Lumbrel* document_, CProfileSettingsPage* page_,
                                         CWnd* parent)
    : CDialog(IDD, parent), documentRegion(region), workingRegion(region), document(document_), page(page_) {
    m_lpDialogTemplate = &kPropsDialog;
}

CProfilePropsDialog::~CProfilePropsDialog() {
    // Equal pointers mean that the segment belongs to the document. After OnDestroy the working
    // pointer may be null, and deleting null does nothing.
    if (workingRegion != documentRegion) delete workingRegion;
}

void CProfilePropsDialog::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, kSetCombo, setCombo);
    DDX_Control(dx, kLawCombo, lawCombo);
    DDX_Text(dx, kInfoLabels, infoLabels);
    DDX_Text(dx, kInfoValues, infoValues);
}

BOOL CProfilePropsDialog::OnInitDialog() {
    // The base call runs DoDataExchange, which binds the combo boxes to their controls, so they
    // can't be used before it.
    CDialog::OnInitDialog();
    g_languageToggle.TranslateWindow(this, IDD);
    gridCallback.dialog = this;
    grid.SetCallback(&gridCallback);
    // The entries must go in by law index and the box must stay unsorted, because GetCurSel is
    // used directly as the law's index.
    for (const wchar_t* entry : kLawEntries) lawCombo.AddString(entry);
    for (int law = 1; law < kMotionLawCount; ++law)
        ShowLibraryPicture(this, kPictures[law].control, kPictures[law].bitmap, &pictures[law]);
    // This search minds the case, so a name spelt otherwise gives -1 and leaves nothing selected.
    // RefreshFromLaw then falls back to entry 0, Flat.
    if (documentRegion) lawCombo.SetCurSel(FindMotionLawByName(documentRegion->GetName()));
    grid.AttachGrid(this, kParameterGrid);
    // Comes last because it needs the selected law and fills the grid attached just before.
    RefreshFromLaw();
    return TRUE;
}

void CProfilePropsDialog::ShowSummary() {
    if (workingRegion) workingRegion->GetSummary(parameterSet, &infoLabels, &infoValues);
    UpdateData(FALSE);
}

void CProfilePropsDialog::RefreshFromLaw() {
    if (!UpdateData(TRUE)) return;
    int law = lawCombo.GetCurSel();
    if (law < 0) {
        lawCombo.SetCurSel(0);
        law = 0;
    }
    const int current = workingRegion ? FindLawIgnoringCase(workingRegion->GetName()) : -1;
    // The segment is replaced only when the chosen law differs, so a refresh after a grid edit
    // keeps the working values. Going from Ramp to Sine and back makes a new Ramp with default
    // parameters; the document's own isn't picked up again.
    if (law != current) {
        if (workingRegion && workingRegion != documentRegion) delete workingRegion;
        workingRegion = CreateMotionLaw(law);
        // The common settings come from the document's segment each time, so they survive any
        // number of law changes.
        if (documentRegion && workingRegion) CopyCommonSettings(documentRegion, workingRegion);
    }
    for (int other = 1; other < kMotionLawCount; ++other) {
        if (CWnd* picture = GetDlgItem(kPictures[other].control)) picture->ShowWindow(other == law ? SW_SHOW : SW_HIDE);
    }
    setCombo.ResetContent();
    MyArray<MyString*> sets;
    if (workingRegion) workingRegion->GetParameterSets(&sets);
    for (int i = 0; i < sets.GetCount(); ++i) setCombo.AddString(sets[i]->Text());
    // Strings in the list decide whether there is a set to select; without one the combo box is
    // empty and its selection is -1.
    if (sets.GetCount() > 0) {
        parameterSet = 0;
        setCombo.ShowWindow(SW_SHOW);
        setCombo.SetCurSel(0);
    } else {
        parameterSet = -1;
        setCombo.ShowWindow(SW_HIDE);
    }
    sets.DeleteAll();
    FillParameterGrid();
    ShowSummary();
}

void CProfilePropsDialog::FillParameterGrid() {
    // Reads the selection again, which also serves a change of set by the user. For an empty box
    // it is -1, for which the laws with parameters give no rows; the grid then gives way to the
    // text about no parameters.
    parameterSet = setCombo.GetCurSel();
    MyArray<MyString*> rows;
    MyArray<double> values;
    if (workingRegion) workingRegion->GetParameterRows(parameterSet, &rows, &values, 0);
    grid.ClearRows();
    const int shown = rows.GetCount() > 0 ? SW_SHOW : SW_HIDE;
    grid.ShowWindow(shown);
    setCombo.ShowWindow(shown);
    if (CWnd* none = GetDlgItem(kNoParametersText)) none->ShowWindow(shown == SW_SHOW ? SW_HIDE : SW_SHOW);
    for (int i = 0; i < rows.GetCount(); ++i) {
        // "%g" keeps six significant digits. A stored fraction of 0.123456789 appears as 12.3457,
        // and applying the grid stores 0.123457.
        grid.AddRow(rows[i]->Text(), platform::FormatW(L"%g", i < values.GetCount() ? values[i] : 0.0).c_str());
    }
    rows.DeleteAll();
}

void CProfilePropsDialog::ShowError(const MyString& text) {
    const std::wstring caption = LumbrelMessage(L"Error", L"Error");
    ::MessageBox(GetSafeHwnd(), text.Text(), caption.c_str(), MB_OK);
}

// Returns 1 when the working segment took the values, whether or not anything was committed, and 0
// after a failure. All rows are read before any value is set, so one unreadable row leaves the
// segment unchanged.
int CProfilePropsDialog::ApplyParameters(int commit) {
    if (!UpdateData(TRUE) || !workingRegion) return 0;
    parameterSet = setCombo.GetCurSel();
    MyArray<double> values;
    MyString text;
    for (int row = 0;; ++row) {
        // GetValueText appends, so without this each row's text would be joined to the one before.
        text.Empty();
        if (!grid.GetValueText(row, &text)) break;
        // In the C locale, as the grid shows them; "nan" and "inf" read too,
        // and no law can use them.
        const wchar_t* end = text.Text();
        const double value = platform::StrToDouble(text.Text(), &end);
        if (end == text.Text() || !std::isfinite(value)) {
            MyString message;
            SetFormattedMessage(&message, L"ErrorInRowofParams", L"Error in row %d of parameters", row);
            ShowError(message);
            return 0;
        }
        values.Add(value);
    }
    // The values go to a working copy, never to the document's own segment:
    // refused values, and values that the end of a grid edit applies, stay
    // out of the document until a commit, and Cancel drops them.
    if (workingRegion == documentRegion) {
        if (Wendrix* copy = CopyOfRegion(documentRegion)) workingRegion = copy;
    }
    MyString message;
    if (!workingRegion->SetParameters(parameterSet, &values, &message, 0)) {
        ShowError(message);
        return 0;
    }
    // A commit needs the edited region to be one of the document.
    const int index = commit && document ? document->FindRegion(documentRegion) : -1;
    // The index is -1 when no commit is asked for, when there is no document, or when the edited
    // region isn't found in it. The values then stay in the working segment.
    if (index >= 0) {
        document->ReplaceRegion(index, workingRegion, 0);
        // From here on the document holds the working segment. Making the pointers equal ends the
        // dialog's ownership, so closing doesn't delete it, and the next apply starts from a new
        // copy.
        documentRegion = workingRegion;
        if (page) page->RefreshRegions();
        ShowSummary();
    }
    return 1;
}

void CProfilePropsDialog::OnOK() {
    // Refused values keep the dialog open with the grid as typed, so the user can correct them.
    if (ApplyParameters(1)) CDialog::OnOK();
}

// Commits like OK but leaves the dialog open; the result isn't needed, as ApplyParameters shows
// its own messages.
void CProfilePropsDialog::OnApply() { ApplyParameters(1); }

void CProfilePropsDialog::OnLawChanged() { RefreshFromLaw(); }

void CProfilePropsDialog::OnParameterSetChanged() {
    UpdateData(TRUE);
    FillParameterGrid();
}

void CProfilePropsDialog::OnDestroy() {
    CDialog::OnDestroy();
    // Drops a segment that was never committed, as after Cancel. The pointer is cleared because
    // the destructor runs later and would otherwise delete the same object again.
    if (workingRegion && workingRegion != documentRegion) {
        delete workingRegion;
        workingRegion = nullptr;
    }
}

}  // namespace lumbrel
