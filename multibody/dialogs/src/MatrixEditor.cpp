// The matrix editor: its template (the two buttons), the grid of edits made
// when it opens and the reading back on OK.

#include "multibody/MatrixEditor.h"

#include <vector>

#include "foundation/LanguageToggle.h"
#include "platform/commctrl.h"
#include "platform/dlgres.h"
#include "platform/format.h"
#include "platform/winapi.h"

namespace {

// The positions given here are provisional, because Layout moves both buttons below the grid. It
// keeps the size of the Cancel button and gives it to OK as well.
const platform::DialogItemTemplate kMatrixItems[] = {
    {IDOK, nullptr, WC_BUTTON, BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 82, 116, 50, 14, L"OK"},
    {IDCANCEL, nullptr, WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 136, 116, 50, 14, L"Cancel"},
};
const platform::DialogTemplate kMatrixTemplate = {
    CMatrixEditor::IDD, L"IDD_MATRIX_EDIT_DIALOG", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 193, 137,
    L"Matrix Editor", 8, L"MS Sans Serif", PLATFORM_ITEMS(kMatrixItems)};
const platform::ResourceEntry kMatrixEditorResources[] = {PLATFORM_DIALOG(kMatrixTemplate)};
PLATFORM_MODULE_RESOURCES(kMatrixEditorResources);

bool IsMatrixBlank(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n'; }

// One number in the C locale, blanks around it allowed, nothing else.
bool ReadMatrixElement(const wchar_t* text, double* out) {
    while (IsMatrixBlank(*text)) ++text;
    const wchar_t* end = text;
    const double number = platform::StrToDouble(text, &end);
    // No character was used as a number, which covers an empty or blank edit: a missing element is
    // an error, not zero.
    if (end == text) return false;
    while (IsMatrixBlank(*end)) ++end;
    // Text left after the number refuses the whole entry: " 1.5 " gives 1.5, but "1.5x" fails at
    // the x. The output is set on success only.
    if (*end != 0) return false;
    *out = number;
    return true;
}

}  // namespace

BEGIN_MESSAGE_MAP(CMatrixEditor, CDialog)
    ON_WM_DESTROY()
    ON_WM_CLOSE()
END_MESSAGE_MAP()

CMatrixEditor::CMatrixEditor(CWnd* parent) : CDialog(IDD, parent) { edits.SetGrowBy(1); }

CMatrixEditor::~CMatrixEditor() { DestroyEdits(); }

// The array owns its CEdit objects. It is emptied at the end, so the handlers and the destructor
// can each call this and a later call finds nothing to do.
void CMatrixEditor::DestroyEdits() {
    for (int i = edits.GetCount() - 1; i >= 0; --i) {
        CEdit* edit = edits[i];
        // The window may be gone before its object, and then just the object is deleted.
        if (edit->GetSafeHwnd()) edit->DestroyWindow();
        delete edit;
    }
    edits.RemoveAll();
}

BOOL CMatrixEditor::OnInitDialog() {
    CDialog::OnInitDialog();
    SetWindowText(g_languageToggle.GetMessageOr(L"IDS_MATRIX_EDITOR_STRING", L"Matrix Editor").c_str());
    const HFONT font = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            // Elements lie row by row. In a grid of 2 rows and 3 columns, row 1 and column 2 give
            // k = 5, and the control id is kFirstElement + 20.
            const int k = r * columns + c;
            auto* edit = new CEdit;
            if (!edit->CreateEx(WS_EX_CLIENTEDGE, L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL,
                                kMargin + kCellStepX * c, kMargin + kCellStepY * r, kCellWidth, kCellHeight, m_hWnd,
                                reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kFirstElement + 4 * k)))) {
                delete edit;
                continue;
            }
            // An edit created in code starts with the system font, so it is given the dialog's
            // font.
            edit->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
            // Shows up to 13 significant digits, so 0.1 reads as 0.1 and a third as
            // 0.3333333333333. Without an array the edits start empty.
            if (values) edit->SetWindowText(platform::FormatW(L"%.13lg", values[k]).c_str());
            edits.Add(edit);
        }
    }
    Layout();
    const bool focused = rows > 0 && columns > 0 && edits.GetCount() > 0;
    if (focused) GotoDlgCtrl(edits[0]);
    g_languageToggle.TranslateWindow(this, IDD);
    // FALSE tells Windows that the focus has been set here. With TRUE it would move the focus to
    // its own first control.
    return focused ? FALSE : TRUE;
}

void CMatrixEditor::Layout() {
    const int gridRight = kMargin + kCellStepX * (columns > 0 ? columns : 0);
    const int gridBottom = kMargin + kCellStepY * (rows > 0 ? rows : 0);
    CWnd* ok = GetDlgItem(IDOK);
    CWnd* cancel = GetDlgItem(IDCANCEL);
    if (!ok || !cancel) return;
    CRect button;
    // The rectangle is in screen coordinates, which does not matter because only its width and
    // height are used.
    cancel->GetWindowRect(&button);
    const int w = button.Width(), h = button.Height();
    int width = gridRight + 5;
    int cancelX = gridRight - 5 - w;
    int okX = cancelX - 5 - w;
    // A narrow grid would push OK past the left edge. With gridRight 100 and w 75, cancelX is 20
    // and okX is -60, so the shift is 70: OK lands at 10, Cancel at 90 and the width grows from
    // 105 to 175.
    if (okX < 10) {
        const int shift = 10 - okX;
        width += shift;
        cancelX += shift;
        okX += shift;
    }
    // This is the outer size, so the second button height and the 10 leave room for the caption
    // and the borders.
    SetWindowPos(nullptr, 0, 0, width, gridBottom + 2 * h + 10, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    cancel->SetWindowPos(nullptr, cancelX, gridBottom, w, h, SWP_NOZORDER | SWP_NOACTIVATE);
    ok->SetWindowPos(nullptr, okX, gridBottom, w, h, SWP_NOZORDER | SWP_NOACTIVATE);
}

void CMatrixEditor::OnOK() {
    // Every element is read before any is stored, so that an error followed
    // by Cancel leaves the caller's array as it was.
    const int count = values && rows > 0 && columns > 0 ? rows * columns : 0;
    std::vector<double> numbers;
    numbers.reserve(static_cast<size_t>(count));
    for (int k = 0; k < count && k < edits.GetCount(); ++k) {
        CString text;
        edits[k]->GetWindowText(text);
        double number = 0;
        if (!ReadMatrixElement(text.GetString() ? text.GetString() : L"", &number)) {
            // A translated format must keep two integer places, row first and then column.
            const std::wstring format =
                g_languageToggle.GetMessageOr(L"IDS_MATRIX_ERROR_IN_ELEMENT", L"Error in element [%d,%d]");
            // Both indices count from zero: with 3 columns, k = 5 is reported as [1,2].
            const std::wstring message = platform::FormatW(format.c_str(), k / columns, k % columns);
            ::MessageBox(m_hWnd, message.c_str(), g_languageToggle.GetMessageOr(L"IDS_ERROR_STRING", L"Error").c_str(),
                         MB_OK);
            GotoDlgCtrl(edits[k]);
            return;
        }
        numbers.push_back(number);
    }
    // Without an array count is 0 and numbers stays empty, so values is not touched.
    for (size_t k = 0; k < numbers.size(); ++k) values[k] = numbers[k];
    EndDialog(IDOK);
}

// The edits are not read on this path, so the caller's array keeps its values.
void CMatrixEditor::OnClose() {
    DestroyEdits();
    Default();
}

// Also reached after OK or Cancel. After OnClose the array is already empty and the second call
// does nothing.
void CMatrixEditor::OnDestroy() {
    Default();
    DestroyEdits();
}
