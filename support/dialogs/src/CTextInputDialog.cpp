// The "Text input" dialog: its font (made from the defaults unless one is
// given), line ends, the font dialog and the text colour.
#include "support/CTextInputDialog.h"

#include <cmath>
#include <cwchar>
#include <string>

#include "platform/commdlg.h"
#include "platform/format.h"
#include "support/DialogResources.h"
#include "support/FontExports.h"

// Edits a multiline text and lets the user change the font and colour it is shown in. OnInitDialog
// settles logFont_, turns the line ends into CR LF and fills the field; ApplyFont then makes the
// font from logFont_, and OnChangeFont runs it again after a new choice. OK copies the field into
// m_text, from where the caller takes the text along with the font and colour.
IMPLEMENT_DYNAMIC(CTextInputDialog, CDialog)

BEGIN_MESSAGE_MAP(CTextInputDialog, CDialog)
    ON_BN_CLICKED(IDC_SUPPORT_CHANGE_FONT, &CTextInputDialog::OnChangeFont)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

namespace {

// Every line end (CR LF, a lone CR, a lone LF) becomes CR LF.
std::wstring WithCrLf(const wchar_t* text) {
    std::wstring out;
    for (const wchar_t* p = text ? text : L""; *p; ++p) {
        if (*p == L'\r') {
            // The LF of a pair is skipped here, or it would add a second line end: a CR b CR LF c
            // gives three lines.
            if (p[1] == L'\n') ++p;
            out += L"\r\n";
        } else if (*p == L'\n') {
            out += L"\r\n";
        } else {
            out += *p;
        }
    }
    return out;
}

// a x b / c rounded to the nearest integer.
int MulDivRounded(int a, int b, int c) {
    // A zero divisor gives -1, as MulDiv does; the double holds products that would overflow an
    // int.
    return c == 0 ? -1 : static_cast<int>(std::lround(static_cast<double>(a) * b / c));
}

}  // namespace

CTextInputDialog::CTextInputDialog(CWnd* parent) : CDialog(IDD_TEXT_INPUT, parent), font_(new CFont) {}

// The field only refers to the font it is given, so the dialog deletes it.
CTextInputDialog::~CTextInputDialog() { delete font_; }

// Only records the font; called before DoModal, it keeps OnInitDialog from building the default
// one.
void CTextInputDialog::SetFont(const LOGFONTW& font) {
    logFont_ = font;
    fontSet_ = true;
}

void CTextInputDialog::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_SUPPORT_TEXT, textField_);
    DDX_Text(dx, IDC_SUPPORT_FONT_DESCRIPTION, fontDescription_);
}

BOOL CTextInputDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    if (!fontSet_) {
        CDC screen;
        screen.CreateCompatibleDC(nullptr);
        const int pixelsPerInch = screen.GetDeviceCaps(LOGPIXELSY) > 0 ? screen.GetDeviceCaps(LOGPIXELSY) : 96;
        logFont_ = LOGFONTW{};
        // The size is in tenths of a point, hence 720 for 72 points to the inch: 120 at 96 pixels
        // per inch gives 16. The minus sign asks for character height instead of cell height.
        logFont_.lfHeight = -MulDivRounded(m_defaultSize, pixelsPerInch, 720);
        logFont_.lfWeight = m_defaultWeight;
        logFont_.lfItalic = static_cast<BYTE>(m_defaultItalic);
        logFont_.lfUnderline = static_cast<BYTE>(m_defaultUnderline);
        logFont_.lfStrikeOut = static_cast<BYTE>(m_defaultStrikeOut);
        logFont_.lfPitchAndFamily = static_cast<BYTE>(m_defaultPitchAndFamily);
        std::wcsncpy(logFont_.lfFaceName, m_defaultFaceName.GetString() ? m_defaultFaceName.GetString() : L"",
                     LF_FACESIZE - 1);
        logFont_.lfFaceName[LF_FACESIZE - 1] = 0;
        fontSet_ = true;
    }
    {
        // The record of the font really made.
        CFont probe;
        if (!probe.CreateFontIndirect(&logFont_)) {
            // An empty face name lets the system pick a face by the other attributes.
            logFont_.lfFaceName[0] = 0;
            if (!probe.CreateFontIndirect(&logFont_))
                ::MessageBox(m_hWnd, L"Failed to create a good graph editor font", L"Veltra Error", MB_OK);
        }
        if (probe.GetSafeHandle()) probe.GetLogFont(&logFont_);
    }

    m_text.AssignWide(WithCrLf(m_text.GetString()).c_str());
    textField_.SetText(m_text.GetString() ? m_text.GetString() : L"");
    UpdateData(FALSE);
    textField_.SetSel(-1, 0);
    textField_.SendMessage(EM_SCROLLCARET);
    if (m_title.GetString() && !m_title.IsEmpty()) SetWindowText(m_title.GetString());
    textField_.SetFocus();
    ApplyFont();
    return FALSE;  // the focus is set
}

void CTextInputDialog::ApplyFont() {
    // Reads the controls first, so that writing back below changes only the description.
    UpdateData(TRUE);
    fontDescription_ = platform::FormatW(L"%s %d", logFont_.lfFaceName, SupportFontPoints(logFont_.lfHeight)).c_str();
    UpdateData(FALSE);
    font_->DeleteObject();
    font_->CreateFontIndirect(&logFont_);
    textField_.SetFont(font_, TRUE);
}

void CTextInputDialog::OnChangeFont() {
    CFontDialog dialog(&logFont_, CF_SCREENFONTS | CF_EFFECTS | CF_INITTOLOGFONTSTRUCT, nullptr, this);
    dialog.m_cf.rgbColors = m_textColor;
    if (dialog.DoModal() != IDOK) return;
    dialog.GetCurrentFont(&logFont_);
    // GetSize is in tenths of a point, the unit of m_defaultSize.
    m_defaultSize = dialog.GetSize();
    m_textColor = dialog.GetColor();
    ApplyFont();
}

HBRUSH CTextInputDialog::OnCtlColor(CDC* dc, CWnd* window, UINT kind) {
    HBRUSH brush = CDialog::OnCtlColor(dc, window, kind);
    if (window && window->GetDlgCtrlID() == IDC_SUPPORT_TEXT && dc) dc->SetTextColor(m_textColor);
    return brush;
}

void CTextInputDialog::OnOK() {
    CString text;
    // The text is not part of the data exchange, so it is read from the field here.
    textField_.GetWindowText(text);
    m_text.AssignWide(text.GetString());
    EndDialog(IDOK);
}
