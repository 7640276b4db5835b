// The question with answers to all.

#include "experiments/YesNoToAllDialog.h"

#include "base/SimulatorResources.h"
#include "foundation/LanguageToggle.h"
#include "platform/resources.h"

namespace {

using QuestionDlg = CYesNoToAllDialog;

// The message text is empty here and filled in OnInitDialog. Yes is the default button, so Enter
// answers yes. Each button has its own access key (Y, T, N, A and C), which a new or renamed
// button must not repeat.
const platform::DialogItemTemplate kQuestionItems[] = {
    {QuestionDlg::kMessage, L"IDC_MESSAGE_STATIC", WC_STATIC, SS_LEFT, 0, 7, 7, 266, 24, L""},
    {QuestionDlg::kYes, L"IDC_YES_BUTTON", WC_BUTTON, BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 7, 39, 50, 14, L"&Yes"},
    {QuestionDlg::kYesToAll, L"IDC_YES_TO_ALL_BUTTON", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 61, 39, 50, 14,
     L"Yes &To All"},
    {QuestionDlg::kNo, L"IDC_NO_BUTTON", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 115, 39, 50, 14, L"&No"},
    {QuestionDlg::kNoToAll, L"IDC_NO_TO_ALL_BUTTON", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 169, 39, 50, 14,
     L"No To &All"},
    {IDCANCEL, L"IDCANCEL", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 223, 39, 50, 14, L"&Cancel"},
};
// The message field is 24 units high, room for three lines of 8 units; a longer message is cut
// off.
const platform::DialogTemplate kQuestion = {
    QuestionDlg::IDD, L"IDD_YES_NO_TO_ALL_DIALOG", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 280, 60,
    L"Question", 8, L"MS Sans Serif", PLATFORM_ITEMS(kQuestionItems)};
const platform::ResourceEntry kQuestionResources[] = {PLATFORM_DIALOG(kQuestion)};
PLATFORM_MODULE_RESOURCES(kQuestionResources);

}  // namespace

// Cancel needs no entry: CDialog calls the virtual OnCancel for it.
BEGIN_MESSAGE_MAP(CYesNoToAllDialog, CDialog)
    ON_BN_CLICKED(CYesNoToAllDialog::kYes, &CYesNoToAllDialog::OnYes)
    ON_BN_CLICKED(CYesNoToAllDialog::kYesToAll, &CYesNoToAllDialog::OnYesToAll)
    ON_BN_CLICKED(CYesNoToAllDialog::kNo, &CYesNoToAllDialog::OnNo)
    ON_BN_CLICKED(CYesNoToAllDialog::kNoToAll, &CYesNoToAllDialog::OnNoToAll)
END_MESSAGE_MAP()

CYesNoToAllDialog::CYesNoToAllDialog(const MyString& message, const MyString& title, CWnd* parent)
    : CDialog(IDD, parent), title(title), message(message) {
    m_lpDialogTemplate = SimulatorDialogTemplate(IDD);
}

// The answer comes from the result member, not from DoModal, so if the dialog cannot be shown the
// member's earlier value is returned.
int CYesNoToAllDialog::GetResult() {
    DoModal();
    return result;
}

BOOL CYesNoToAllDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    g_languageToggle.TranslateWindow(this, IDD);
    // Set after the translation so that the caller's title is not overwritten by it. An empty
    // title keeps the template's own.
    if (!title.IsEmpty()) SetWindowText(title.Text());
    SetDlgItemText(kMessage, message.Text());
    // Keeps the question above other windows; the zeros are ignored because of the two flags.
    SetWindowPos(&CWnd::wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    return TRUE;
}

// The one way out for every answer: the result is stored before the dialog ends, so GetResult
// finds it.
void CYesNoToAllDialog::Answer(int answer) {
    result = answer;
    EndDialog(answer);
}

// Also reached by Escape and the close box. The base version is not called, since Answer ends the
// dialog itself.
void CYesNoToAllDialog::OnCancel() { Answer(kResultCancel); }
