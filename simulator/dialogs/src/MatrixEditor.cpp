// The matrix editor.

#include "dialogs/MatrixEditor.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cwchar>
#include <string>
#include <vector>

#include "base/SimulatorLanguage.h"
#include "base/SimulatorResources.h"
#include "foundation/LanguageToggle.h"
#include "foundation/StringHelpers.h"
#include "model/StringSlots.h"
#include "platform/format.h"
#include "platform/resources.h"
#include "platform/text.h"
#include "platform/winapi.h"

namespace {

// Shows an array of doubles as a grid of edit windows and, on OK, writes the edited contents back.
// The template holds just the two buttons; OnInitDialog creates an edit per element, row by row,
// and Layout fits the window and buttons around the grid. arithmeticType decides how
// MatrixElementText shows an element and how OnOK reads it, so the two must change together. The
// array, its dimensions and its type must be set before the dialog runs. elementEdits owns the
// edit objects, which DeleteElementEdits frees.
const platform::DialogItemTemplate kMatrixEditorItems[] = {
    {IDOK, L"IDOK", WC_BUTTON, BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 82, 116, 50, 14, L"OK"},
    {IDCANCEL, L"IDCANCEL", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 136, 116, 50, 14, L"Cancel"},
};
const platform::DialogTemplate kMatrixEditorTemplate = {
    CMatrixEditor::IDD, L"IDD_MATRIX_EDIT_DIALOG", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 193,
    137, L"Matrix Editor", 8, L"MS Sans Serif", PLATFORM_ITEMS(kMatrixEditorItems)};
const platform::ResourceEntry kMatrixEditorResources[] = {PLATFORM_DIALOG(kMatrixEditorTemplate)};
PLATFORM_MODULE_RESOURCES(kMatrixEditorResources);

// These are pixels, not the dialog units of the template. A step is the cell size plus a gap of 5,
// so column 2 begins at 10 + 135 * 2 = 280.
constexpr int kMatrixCellWidth = 130, kMatrixCellHeight = 25, kMatrixCellStepX = 135, kMatrixCellStepY = 30, kMatrixMargin = 10;

std::wstring MatrixElementText(double value, int type) {
    switch (type) {
    // The fraction is cut toward zero: 2.9 shows as 2 and -2.9 as -2.
    case CMatrixEditor::kInteger: return platform::FormatW(L"%d", static_cast<int>(std::trunc(value)));
    case CMatrixEditor::kBoolean: return value != 0 || std::isnan(value) ? L"True" : L"False";
    // For strings the double is a stored reference to a char string, not a number; a null string
    // shows as an empty cell.
    case CMatrixEditor::kString: {
        const char* text = DoubleToCharPointer(value);
        return text ? platform::Utf8ToWide(text) : std::wstring();
    }
    // At 15 significant digits 0.1 shows as 0.1, without the binary rounding tail that 17 digits
    // would bring out.
    default: return platform::FormatW(L"%.15lg", value);
    }
}

}  // namespace

BEGIN_MESSAGE_MAP(CMatrixEditor, CDialog)
    ON_WM_DESTROY()
    ON_WM_CLOSE()
END_MESSAGE_MAP()

CMatrixEditor::CMatrixEditor(CWnd* parent) : CDialog(IDD, parent) {
    m_lpDialogTemplate = SimulatorDialogTemplate(IDD);
    elementEdits.SetGrowBy(1);
}

CMatrixEditor::~CMatrixEditor() { DeleteElementEdits(); }

// When the dialog closes or is destroyed its element windows go with it:
// their objects let go of them rather than destroying each one alone, which
// costs a look through every window of the process per element (a 200 x 200
// matrix took 7.8 s to close).
void CMatrixEditor::DeleteElementEdits(bool withTheDialog) {
    for (int i = elementEdits.GetCount() - 1; i >= 0; --i) {
        CEdit* edit = elementEdits[i];
        if (edit->GetSafeHwnd()) {
            if (withTheDialog) edit->Detach();
            else edit->DestroyWindow();
        }
        delete edit;
    }
    // An empty list makes a repeated call harmless: closing can pass through OnClose, OnDestroy
    // and the destructor in turn.
    elementEdits.RemoveAll();
}

BOOL CMatrixEditor::OnInitDialog() {
    CDialog::OnInitDialog();
    g_languageToggle.TranslateWindow(this, IDD);
    if (!title.IsEmpty()) {
        SetWindowText(title.GetString());
    } else {
        const std::wstring text = readOnly ? SimulatorMessage(L"MatrixViewer", L"Matrix Viewer")
                                           : SimulatorMessage(L"MatrixEditor", L"Matrix Editor");
        SetWindowText(text.c_str());
    }
    // Windows made with CreateEx do not take on the dialog's font, so it is fetched once and sent
    // to each edit.
    const HFONT font = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
    // The edits hold the first elements in order: when one cannot be made
    // (the process has no window left for it) the rest are not shown, and
    // OK reads the shown ones only; the others keep their values.
    bool made = true;
    for (int r = 0; r < rows && made; ++r) {
        for (int c = 0; c < columns && made; ++c) {
            // The same k indexes values and elementEdits. With 3 columns, row 1 and column 2 give
            // 1 * 3 + 2 = 5 and the control id kFirstElement + 20.
            const int k = r * columns + c;
            auto* edit = new CEdit;
            made = edit->CreateEx(WS_EX_CLIENTEDGE, L"EDIT", L"",
                                  WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL,
                                  kMatrixMargin + kMatrixCellStepX * c, kMatrixMargin + kMatrixCellStepY * r,
                                  kMatrixCellWidth, kMatrixCellHeight, m_hWnd,
                                  reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kFirstElement + 4 * k))) &&
                   elementEdits.Add(edit) >= 0;
            if (!made) {
                // When the window was made but Add failed, the edit is not in the list and
                // DeleteElementEdits would not reach it, so it is cleaned up here.
                if (edit->GetSafeHwnd()) edit->DestroyWindow();
                delete edit;
                break;
            }
            edit->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
            if (readOnly) edit->SendMessage(EM_SETREADONLY, TRUE);
            if (values) edit->SetWindowText(MatrixElementText(values[k], arithmeticType).c_str());
        }
    }
    Layout();
    if (rows > 0 && columns > 0 && elementEdits.GetCount() > 0)
        SendMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(elementEdits[0]->GetSafeHwnd()), TRUE);
    return TRUE;
}

void CMatrixEditor::Layout() {
    const int x = kMatrixMargin + kMatrixCellStepX * columns;
    const int y = kMatrixMargin + kMatrixCellStepY * rows;
    CWnd* ok = GetDlgItem(IDOK);
    CWnd* cancel = GetDlgItem(IDCANCEL);
    if (!ok || !cancel) return;
    CRect cancelRect;
    cancel->GetWindowRect(&cancelRect);
    const int w = cancelRect.Width(), h = cancelRect.Height();
    CRect window;
    GetWindowRect(&window);
    int width = x + 5;
    int cancelX = x - 5 - w;
    // A read-only dialog hides Cancel below, so OK takes over its place.
    int okX = readOnly ? cancelX : x - 10 - 2 * w;
    // Keeps the buttons inside a narrow grid's window. With one column and buttons 75 wide, x is
    // 145, cancelX 65 and okX -15; the shift of 25 gives 10 for OK, 90 for Cancel and a width of
    // 175.
    if (okX < 10) {
        const int shift = 10 - okX;
        width += shift;
        cancelX += shift;
        okX += shift;
    }
    // The size is that of the whole window, caption and frame included, while the button positions
    // below are relative to the client area.
    SetWindowPos(nullptr, 0, 0, width, y + 10 + 2 * h, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    cancel->SetWindowPos(nullptr, cancelX, y, w, h, SWP_NOZORDER | SWP_NOACTIVATE);
    ok->SetWindowPos(nullptr, okX, y, w, h, SWP_NOZORDER | SWP_NOACTIVATE);
    if (readOnly) {
        cancel->ShowWindow(SW_HIDE);
        ok->SetWindowText(SimulatorMessage(L"Close", L"Close").c_str());
    }
}

void CMatrixEditor::OnOK() {
    if (readOnly) {
        EndDialog(IDOK);
        return;
    }
    // Every element is read first; the caller's array changes only when all
    // of them read, so an error followed by Cancel leaves it as it was.
    const int count = values ? std::min(rows * columns, static_cast<int>(elementEdits.GetCount())) : 0;
    std::vector<double> numbers(static_cast<size_t>(std::max(0, count)));
    std::vector<std::wstring> texts(numbers.size());
    for (int k = 0; k < count; ++k) {
        const int r = k / columns;
        const int c = k % columns;
        CString text;
        elementEdits[k]->GetWindowText(text);
        const wchar_t* chars = text.GetString() ? text.GetString() : L"";
        bool ok = true;
        bool booleanError = false;
        switch (arithmeticType) {
        case kInteger: {
            // As "%d" reads, but a number beyond an int is an error rather
            // than another number.
            wchar_t* end = nullptr;
            // wcstoll sets errno on overflow but does not reset it on success, so an old error
            // must be cleared first. Text after the number is ignored, so 12abc reads as 12, while
            // abc leaves end at chars and is an error. 3000000000 fits a long long but fails the
            // INT_MAX test.
            errno = 0;
            const long long number = std::wcstoll(chars, &end, 10);
            ok = end != chars && errno == 0 && number >= INT_MIN && number <= INT_MAX;
            numbers[k] = static_cast<double>(number);
            break;
        }
        case kBoolean: {
            // Case is folded first, so TRUE and true are taken as well as the True that the cell
            // shows.
            const std::wstring word = TrimmedText(platform::FoldCase(chars));
            if (word == L"true") numbers[k] = 1;
            else if (word == L"false") numbers[k] = 0;
            else ok = false, booleanError = true;
            break;
        }
        case kString:
            texts[k] = chars;
            break;
        default: {
            // In the C locale, as the element was shown.
            const wchar_t* end = chars;
            numbers[k] = platform::StrToDouble(chars, &end);
            // "nan", "inf" and 1e999 are no values of an element.
            ok = end != chars && std::isfinite(numbers[k]);
            break;
        }
        }
        // The first bad element ends the attempt and the dialog stays open for a correction. Row
        // and column count from 0: with 3 columns, k = 4 is reported as [1,1].
        if (!ok) {
            const std::wstring element = SimulatorMessage(L"ErrorInElement", L"Error in element");
            const std::wstring message =
                booleanError ? platform::FormatW(L"%s [%d,%d], %s", element.c_str(), r, c,
                                                 SimulatorMessage(L"ShouldBeTrueOrFalse",
                                                                  L"should be \"True\" or \"False\"")
                                                     .c_str())
                             : platform::FormatW(L"%s [%d,%d]", element.c_str(), r, c);
            ::MessageBox(m_hWnd, message.c_str(),
                         SimulatorMessage(L"IDS_VELTRA_ERROR_STRING", L"Veltra Error").c_str(), MB_OK);
            return;
        }
    }
    for (int k = 0; k < count; ++k) {
        if (arithmeticType == kString) {
            // The old string must go first, because overwriting the double loses the only
            // reference this array has to it. Each shown string element gets a new allocation even
            // when its text is unchanged, so string pointers taken from the array earlier are no
            // longer valid.
            ReleaseCharPointerFromDoubleAndClear(&values[k]);
            values[k] = AllocateCharPointerFromCString(MyString(texts[k].c_str()));
        } else {
            values[k] = numbers[k];
        }
    }
    EndDialog(IDOK);
}

// The default handling of WM_CLOSE in a dialog acts as Cancel, which does not read the edits, so
// they can be let go beforehand.
void CMatrixEditor::OnClose() {
    DeleteElementEdits(true);
    Default();
}

// WM_DESTROY reaches the dialog before its child windows are destroyed, so the edits still have
// handles to detach here. This also covers endings by OK or Cancel, which do not pass through
// OnClose.
void CMatrixEditor::OnDestroy() {
    Default();
    DeleteElementEdits(true);
}
