// The description dialog's template, layout and line breaks.

#include "multibody/DescriptionDialog.h"

#include "foundation/LanguageToggle.h"
#include "platform/commctrl.h"
#include "platform/dlgres.h"
#include "platform/winapi.h"

namespace {

// ES_WANTRETURN makes Enter start a new line in the edit; without it Enter would press the default
// button, OK.
const platform::DialogItemTemplate kDescriptionItems[] = {
    {CDescriptionDialog::kGroup, L"IDC_DESCRIPTION_STATIC", WC_BUTTON, BS_GROUPBOX, 0, 4, 4, 242, 120,
     L"Description"},
    {CDescriptionDialog::kText, L"IDC_DESCRIPTION_TEXT", WC_EDIT,
     ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL | WS_BORDER | WS_TABSTOP, 0, 9, 14, 232, 104, L""},
    {IDOK, nullptr, WC_BUTTON, BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 142, 130, 50, 14, L"OK"},
    {IDCANCEL, nullptr, WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 196, 130, 50, 14, L"Cancel"},
};
// WS_THICKFRAME lets the user resize the window, which is why OnInitDialog ties the controls to
// its edges.
const platform::DialogTemplate kDescriptionTemplate = {
    CDescriptionDialog::IDD, L"IDD_DESCRIPTION_DIALOG", WS_POPUP | WS_THICKFRAME, 0, 0, 0, 250, 148, L"", 8,
    L"MS Shell Dlg", PLATFORM_ITEMS(kDescriptionItems)};
const platform::ResourceEntry kDescriptionDialogResources[] = {PLATFORM_DIALOG(kDescriptionTemplate)};
PLATFORM_MODULE_RESOURCES(kDescriptionDialogResources);

}  // namespace

CDescriptionDialog::CDescriptionDialog(CWnd* parent) : CDialog(IDD, parent) {}

// Turns each CR LF, lone CR or lone LF into one CR LF: "a\nb\rc\r\nd" becomes "a\r\nb\r\nc\r\nd".
// Text already in that form comes out the same, so it can be applied repeatedly.
std::wstring CDescriptionDialog::WithCrLfBreaks(const std::wstring& text) {
    std::wstring out;
    // A guess at the growth, 90 characters for a text of 80; a text with more breaks just makes
    // the string grow.
    out.reserve(text.size() + text.size() / 8);
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'\r') {
            // Steps over the LF of a pair so it is not counted as a second break. The size test
            // covers a CR at the very end.
            if (i + 1 < text.size() && text[i + 1] == L'\n') ++i;
            out += L"\r\n";
        } else if (text[i] == L'\n') {
            out += L"\r\n";
        } else {
            out += text[i];
        }
    }
    return out;
}

BOOL CDescriptionDialog::OnInitDialog() {
    // The base call already puts `text` into the edit as it stands; the converted text replaces it
    // below.
    CDialog::OnInitDialog();
    // OK and Cancel in the lower right corner, the group above them over the
    // whole width, the edit inside the group.
    layout.Attach(this);
    // A constraint without a last id refers to the dialog; negative offsets move inwards from the
    // right or bottom edge.
    layout.SetConstraint(IDOK, OX_LMS_RIGHT | OX_LMS_BOTTOM, OX_LMT_SAME, -5);
    layout.SetConstraint(IDCANCEL, OX_LMS_RIGHT, OX_LMT_OPPOSITE, -5, IDOK);
    layout.SetConstraint(IDCANCEL, OX_LMS_BOTTOM, OX_LMT_SAME, 0, IDOK);
    layout.SetConstraint(kGroup, OX_LMS_LEFT | OX_LMS_TOP, OX_LMT_SAME, 5);
    layout.SetConstraint(kGroup, OX_LMS_RIGHT, OX_LMT_SAME, -5);
    layout.SetConstraint(kGroup, OX_LMS_BOTTOM, OX_LMT_OPPOSITE, -5, IDOK);
    layout.SetConstraint(kText, OX_LMS_TOP, OX_LMT_SAME, 15, kGroup);
    layout.SetConstraint(kText, OX_LMS_LEFT, OX_LMT_SAME, 8, kGroup);
    layout.SetConstraint(kText, OX_LMS_RIGHT | OX_LMS_BOTTOM, OX_LMT_SAME, -8, kGroup);
    layout.RedrawLayout();
    GotoDlgCtrl(GetDlgItem(kText));
    // Shown with CR LF breaks, so every line is a row of the edit; `text`
    // itself stays as set until OK.
    SetDlgItemText(kText, WithCrLfBreaks(text).c_str());
    g_languageToggle.TranslateWindow(this, IDD);
    return FALSE;  // the focus is set
}

void CDescriptionDialog::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, kText, text);
}

void CDescriptionDialog::OnOK() {
    // If the exchange fails, the dialog stays open.
    if (!UpdateData(TRUE)) return;
    text = WithCrLfBreaks(text);
    // Ends the dialog directly, since CDialog::OnOK would read the edit into `text` once more,
    // after the conversion.
    EndDialog(IDOK);
}
