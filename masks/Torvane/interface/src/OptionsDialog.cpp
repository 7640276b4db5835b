// The options dialog: the language of the open editor.

#include "torvane/OptionsDialog.h"

#include "torvane/TorvaneApp.h"

COptionsDialog::COptionsDialog(CWnd* parent) : CDialog(IDD, parent) {}

void COptionsDialog::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Radio(dx, kEnglish, m_language);
}

BOOL COptionsDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    LanguageToggle& language = torvane::TorvaneLanguage();
    language.TranslateWindow(this, IDD);
    m_language = 0;
    MyString code;
    MyString name;
    if (language.GetCurrentLanguageId(code, name) && MyStringEqualsWide(code, L"NL")) m_language = 1;
    UpdateData(FALSE);
    return TRUE;
}

void COptionsDialog::OnOK() {
    UpdateData(TRUE);
    if (m_language == 1)
        torvane::TorvaneLanguage().SelectLanguage(L"NL", L"Dutch-Nederlands");
    else
        torvane::TorvaneLanguage().SelectLanguage(L"GB", L"English");
    CDialog::OnOK();
}
