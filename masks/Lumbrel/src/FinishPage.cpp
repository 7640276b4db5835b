/*
 * Shows the wizard's last page and carries three answers between its controls and the sheet's
 * document: the go-down action, the time events and the output format. The format is read from the
 * document once, when the dialog is created, while the other two are read again at each
 * activation. UpdateData moves the values between the page's fields and the controls, so the
 * fields must be set before UpdateData(FALSE) and are current only after UpdateData(TRUE). Within
 * this page, the document is written on Back and Finish, and Finish posts the ready message after
 * that.
 */
#include "lumbrel/FinishPage.h"

#include "foundation/LanguageToggle.h"
#include "lumbrel/Lumbrel.h"
#include "lumbrel/LumbrelExports.h"
#include "lumbrel/LumbrelMessages.h"
#include "lumbrel/WendrixSheet.h"
#include "platform/dlgres.h"
#include "platform/winapi.h"

namespace lumbrel {

namespace {

// The output formats the page carries: 0 submodel text ... 5 table file.
constexpr int kLastOutputFormat = 5;

// Guards both directions: a format outside 0 to 5 in the document leaves the page's own value, and
// an outside value on the page, such as -1 for no selected button, is not written back.
bool IsOutputFormat(int format) { return format >= 0 && format <= kLastOutputFormat; }

constexpr DWORD kHiddenDisabled = PLATFORM_ITEM_HIDDEN;

// The order of the radio buttons is part of the data. DDX_Radio counts from the button with
// WS_GROUP up to the next control with that style, so the format buttons must stay in the sequence
// 0 submodel, 1 Matlab, 2 Simulink, 3 C code, 4 Modelica, 5 table file. The WS_GROUP on the time
// events check box ends the go-down pair.
const platform::DialogItemTemplate kFinishPageItems[] = {
    {CFinishPage::kShowWizardRadio, L"IDC_GODOWN_ACTION1", WC_BUTTON, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 0, 53,
     286, 100, 10, L"Show this &Wizard"},
    {CFinishPage::kShowCodeRadio, L"IDC_GODOWN_ACTION2", WC_BUTTON, BS_AUTORADIOBUTTON, 0, 162, 286, 124, 10,
     L"Show &Generated Code"},
    {static_cast<UINT>(-1), L"IDC_STATIC", WC_BUTTON, BS_GROUPBOX, 0, 3, 276, 334, 24,
     L"When selecting \"Go Down\" for this model, what action should be performed"},
    {CFinishPage::kPicture, nullptr, WC_STATIC, SS_BITMAP, 0, 98, 38, 143, 95, L""},
    {CFinishPage::kTimeEventsCheck, L"IDC_GEN_EVENTS_CHECK", WC_BUTTON, BS_AUTOCHECKBOX | WS_GROUP | WS_TABSTOP, 0, 3,
     258, 185, 10, L"Generate Time Events"},
    {CFinishPage::kFormatSubmodel, nullptr, WC_BUTTON, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, kHiddenDisabled, 11,
     196, 98, 10, L"Veltra (Tarsk)"},
    {CFinishPage::kFormatMatlab, L"IDC_OUTPUT_TYPE_MATLAB", WC_BUTTON, BS_AUTORADIOBUTTON | WS_DISABLED,
     kHiddenDisabled, 127, 187, 116, 10, L"Matlab (m-file)"},
    {CFinishPage::kFormatSimulink, nullptr, WC_BUTTON, BS_AUTORADIOBUTTON | WS_DISABLED, kHiddenDisabled, 127, 201,
     111, 10, L"Matlab-Simulink"},
    {CFinishPage::kFormatCCode, L"IDC_OUTPUT_TYPE_CCODE", WC_BUTTON, BS_AUTORADIOBUTTON | WS_DISABLED, kHiddenDisabled,
     137, 214, 102, 10, L"C-Code"},
    {CFinishPage::kFormatModelica, L"IDC_OUTPUT_TYPE_MODELICA", WC_BUTTON, BS_AUTORADIOBUTTON | WS_DISABLED,
     kHiddenDisabled, 131, 228, 104, 10, L"Modelica"},
    {CFinishPage::kFormatTableFile, L"IDC_OUTPUT_TYPE_TABLE_FILE", WC_BUTTON, BS_AUTORADIOBUTTON | WS_DISABLED,
     kHiddenDisabled, 11, 210, 98, 8, L"Table on File (ASCII)"},
    {CFinishPage::kFormatGroup, L"IDC_OUTPUT_FORMAT_STATIC", WC_BUTTON, BS_GROUPBOX, kHiddenDisabled, 3, 183, 111, 63,
     L"Output Format"},
};
const platform::DialogTemplate kFinishPage = {
    CFinishPage::IDD, L"IDD_FINISH_PAGE", WS_CHILD | WS_DISABLED | WS_CAPTION, 0, 0, 0, 340, 303, L"Lumbrel - Finish",
    8, L"MS Sans Serif", PLATFORM_ITEMS(kFinishPageItems)};
const platform::ResourceEntry kFinishPageResources[] = {PLATFORM_DIALOG(kFinishPage)};
PLATFORM_MODULE_RESOURCES(kFinishPageResources);

}  // namespace

BEGIN_MESSAGE_MAP(CFinishPage, CWendrixPage)
    ON_BN_CLICKED(CFinishPage::kFormatSubmodel, &CFinishPage::OnOutputFormatClicked)
    ON_BN_CLICKED(CFinishPage::kFormatMatlab, &CFinishPage::OnOutputFormatClicked)
    ON_BN_CLICKED(CFinishPage::kFormatSimulink, &CFinishPage::OnOutputFormatClicked)
    ON_BN_CLICKED(CFinishPage::kFormatCCode, &CFinishPage::OnOutputFormatClicked)
    ON_BN_CLICKED(CFinishPage::kFormatModelica, &CFinishPage::OnOutputFormatClicked)
END_MESSAGE_MAP()

CFinishPage::CFinishPage() : CWendrixPage(IDD) { m_lpDialogTemplate = &kFinishPage; }

CFinishPage::~CFinishPage() = default;

void CFinishPage::SetTitleFromLanguage() {
    SetTitle(L"IDD_FINISH_PAGE", L"Lumbrel - Finish");
}

// Both radio fields hold zero-based positions within their group, not control ids; each call names
// the first button of its group.
void CFinishPage::DoDataExchange(CDataExchange* dx) {
    CPropertyPage::DoDataExchange(dx);
    DDX_Radio(dx, kShowWizardRadio, goDownAction);
    DDX_Check(dx, kTimeEventsCheck, generateTimeEvents);
    DDX_Radio(dx, kFormatSubmodel, outputFormat);
}

BOOL CFinishPage::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    g_languageToggle.TranslateWindow(this, IDD);
    ShowLibraryPicture(this, kPicture, 142, &picture);
    Lumbrel* document = GetDocument();
    if (!document) return FALSE;
    if (IsOutputFormat(document->GetOutputFormat())) outputFormat = document->GetOutputFormat();
    UpdateData(FALSE);
    return TRUE;
}

BOOL CFinishPage::OnSetActive() {
    isActive = 1;
    Lumbrel* document = GetDocument();
    // Posted rather than sent, so the sheet handles it after this activation has returned. Leaving
    // out PSWIZB_NEXT makes this the end of the wizard.
    if (sheet) ::PostMessageW(sheet->GetSafeHwnd(), PSM_SETWIZBUTTONS, 0, PSWIZB_BACK | PSWIZB_FINISH);
    if (document) {
        // The first radio button (0) stands for a set heading flag, so the value is inverted here
        // and inverted back in StoreAnswers.
        goDownAction = document->GetWriteHeading() ? 0 : 1;
        generateTimeEvents = document->GetGenerateTimeEvents();
        // Time events need the profile's own time base.
        if (document->GetUseExternalInput() || document->GetUseOnOff() || document->GetUseReset()) {
            // This clears the page's field only; the document's flag follows when StoreAnswers
            // runs on Back or Finish.
            generateTimeEvents = 0;
            if (CWnd* box = GetDlgItem(kTimeEventsCheck)) box->ShowWindow(SW_HIDE);
        }
    }
    AdoptPageSize();
    UpdateData(FALSE);
    return CPropertyPage::OnSetActive();
}

void CFinishPage::OnOutputFormatClicked() { UpdateData(TRUE); }

void CFinishPage::StoreAnswers() {
    Lumbrel* document = GetDocument();
    if (!document) return;
    document->SetWriteHeading(goDownAction == 0 ? 1 : 0);
    document->SetGenerateTimeEvents(generateTimeEvents);
}

LRESULT CFinishPage::OnWizardBack() {
    // Answering -1 keeps the wizard on this page. The test comes before PopPage because that call
    // removes the history entry, which would be lost if the page then stayed.
    if (!UpdateData(TRUE)) return -1;
    StoreAnswers();
    const int previous = sheet ? sheet->PopPage() : kStartPageId;
    if (sheet && IsOutputFormat(outputFormat)) sheet->GetDocument()->SetOutputFormat(outputFormat);
    return previous;
}

BOOL CFinishPage::OnWizardFinish() {
    if (!UpdateData(TRUE)) return FALSE;
    if (sheet && IsOutputFormat(outputFormat)) sheet->GetDocument()->SetOutputFormat(outputFormat);
    StoreAnswers();
    // Comes last so that the document already holds the format and both answers when the message
    // goes out.
    PostReadyMessage();
    return CPropertyPage::OnWizardFinish();
}

}  // namespace lumbrel
