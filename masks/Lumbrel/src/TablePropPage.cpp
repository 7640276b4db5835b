/*
 * Shows the wizard page that asks for a table's file name and whether to write a header, and hands
 * both answers to the document. Activation copies the document's values into fileName and
 * writeHeader and from there into the controls; Next and Finish go the other way, from controls to
 * fields to document. The Back handler stores nothing, so the next activation shows the document's
 * values again. Only Finish has the document write the file.
 */
#include "lumbrel/TablePropPage.h"

#include "foundation/LanguageToggle.h"
#include "lumbrel/Lumbrel.h"
#include "lumbrel/LumbrelMessages.h"
#include "lumbrel/WendrixSheet.h"
#include "platform/commdlg.h"
#include "platform/dlgres.h"
#include "platform/winapi.h"

namespace lumbrel {

namespace {

const platform::DialogItemTemplate kTablePageItems[] = {
    {CTablePropPage::kFileNameLabel, L"IDC_FILENAME_STATIC", WC_STATIC, SS_LEFT, 0, 7, 7, 121, 8, L"Filename:"},
    {CTablePropPage::kFileNameEdit, nullptr, WC_EDIT, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 0, 7, 19, 257, 14, L""},
    {CTablePropPage::kBrowseButton, L"IDC_BROWSE_BUTTON", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 271, 19, 62, 14,
     L"Browse"},
    {CTablePropPage::kHeaderCheck, L"IDC_VELTRA_HEADER_CHECK", WC_BUTTON, BS_AUTOCHECKBOX | WS_TABSTOP, 0, 7, 50, 162,
     10, L"Write Veltra Header"},
};
const platform::DialogTemplate kTablePage = {
    CTablePropPage::IDD, L"IDD_TABLE_PAGE", WS_CHILD | WS_DISABLED | WS_CAPTION, 0, 0, 0, 340, 303,
    L"Lumbrel - Table Properties", 8, L"MS Sans Serif", PLATFORM_ITEMS(kTablePageItems)};
const platform::ResourceEntry kTablePageResources[] = {PLATFORM_DIALOG(kTablePage)};
PLATFORM_MODULE_RESOURCES(kTablePageResources);

// Pairs of shown text and pattern split by "|", with "||" as the end; one pattern may hold several
// masks split by ";".
constexpr const wchar_t* kTableFilter =
    L"All Files (*.*)|*.*|Text Files (*.txt)|*.txt|Data Files (*.dat,*.n)|*.dat;*.n||";

}  // namespace

BEGIN_MESSAGE_MAP(CTablePropPage, CWendrixPage)
    ON_BN_CLICKED(CTablePropPage::kBrowseButton, &CTablePropPage::OnBrowse)
END_MESSAGE_MAP()

CTablePropPage::CTablePropPage() : CWendrixPage(IDD) { m_lpDialogTemplate = &kTablePage; }

CTablePropPage::~CTablePropPage() = default;

void CTablePropPage::SetTitleFromLanguage() {
    SetTitle(L"IDD_TABLE_PAGE", L"Lumbrel - Table Properties");
}

void CTablePropPage::DoDataExchange(CDataExchange* dx) {
    CPropertyPage::DoDataExchange(dx);
    DDX_Text(dx, kFileNameEdit, fileName);
    DDX_Check(dx, kHeaderCheck, writeHeader);
}

BOOL CTablePropPage::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    g_languageToggle.TranslateWindow(this, IDD);
    return TRUE;
}

BOOL CTablePropPage::OnSetActive() {
    // Set before the resize below, since CWendrixPage::OnSize passes a size on to the sheet only
    // while this flag is set.
    isActive = 1;
    if (CWnd* parent = GetParent())
        ::PostMessageW(parent->GetSafeHwnd(), PSM_SETWIZBUTTONS, 0, PSWIZB_BACK | PSWIZB_FINISH);
    // Without a document both fields keep what they held, and UpdateData below shows that.
    if (Lumbrel* document = GetDocument()) {
        fileName.AssignWide(document->GetTableFileName());
        writeHeader = document->GetWriteTableHeader();
    }
    AdoptPageSize();
    UpdateData(FALSE);
    return CPropertyPage::OnSetActive();
}

void CTablePropPage::OnBrowse() {
    // FALSE makes this a save dialog, which asks before an existing file is chosen.
    CFileDialog dialog(FALSE, L"*.*", nullptr, OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY, kTableFilter, this);
    if (dialog.DoModal() != IDOK) return;
    fileName.AssignWide(dialog.GetPathName().GetString());
    UpdateData(FALSE);
}

// Reads the fields, not the controls, so callers run UpdateData(TRUE) first.
void CTablePropPage::StoreChoices() {
    Lumbrel* document = GetDocument();
    if (!document) return;
    document->SetTableFileName(fileName);
    document->SetWriteTableHeader(writeHeader);
}

LRESULT CTablePropPage::OnWizardBack() { return sheet ? sheet->PopPage() : kStartPageId; }

LRESULT CTablePropPage::OnWizardNext() {
    // -1 keeps the wizard on this page when the controls do not read.
    if (!UpdateData(TRUE)) return -1;
    StoreChoices();
    // Leaves this page's id for the Back button of the page that follows.
    if (sheet) sheet->PushPage(IDD);
    return kFinishPageId;
}

BOOL CTablePropPage::OnWizardFinish() {
    if (!UpdateData(TRUE)) return FALSE;
    // Must come before WriteTableFile, which takes no arguments and so works from what the
    // document holds.
    StoreChoices();
    // The writer reports an empty name or a file it cannot write itself; the
    // wizard closes either way.
    if (Lumbrel* document = GetDocument()) document->WriteTableFile();
    return CPropertyPage::OnWizardFinish();
}

}  // namespace lumbrel
