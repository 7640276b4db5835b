// The state-space editor.
#include "linear/ABCDEditorDialog.h"

#include <string>

#include "base/SimulatorLanguage.h"
#include "base/SimulatorResources.h"
#include "foundation/LanguageToggle.h"
#include "linear/LinearSystemModel.h"
#include "platform/format.h"
#include "platform/resources.h"
#include "platform/winapi.h"

namespace {

using ABCDDialog = CABCDEditorDialog;

const platform::DialogItemTemplate kABCDItems[] = {
    {ABCDDialog::kALabel, L"IDC_A_STATIC", WC_STATIC, SS_LEFT, 0, 7, 7, 20, 8, L"A:"},
    {ABCDDialog::kAEdit, L"", WC_EDIT, ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL | WS_BORDER | WS_TABSTOP,
     0, 7, 17, 170, 60, L""},
    {ABCDDialog::kBLabel, L"IDC_B_STATIC", WC_STATIC, SS_LEFT, 0, 184, 7, 20, 8, L"B:"},
    {ABCDDialog::kBEdit, L"", WC_EDIT, ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL | WS_BORDER | WS_TABSTOP,
     0, 184, 17, 60, 60, L""},
    {ABCDDialog::kCLabel, L"IDC_C_STATIC", WC_STATIC, SS_LEFT, 0, 7, 83, 20, 8, L"C:"},
    {ABCDDialog::kCEdit, L"", WC_EDIT, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 0, 7, 93, 170, 12, L""},
    {ABCDDialog::kDLabel, L"IDC_D_STATIC", WC_STATIC, SS_LEFT, 0, 184, 83, 20, 8, L"D:"},
    {ABCDDialog::kDEdit, L"", WC_EDIT, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 0, 184, 93, 60, 12, L""},
    {ABCDDialog::kTimeGroup, L"", WC_BUTTON, BS_GROUPBOX, 0, 7, 110, 237, 42, L""},
    {ABCDDialog::kDiscreteCheck, L"IDC_DISCRETESYSTEM", WC_BUTTON, BS_AUTOCHECKBOX | WS_TABSTOP, 0, 14, 120, 100, 10,
     L"Discrete Sample Time:"},
    {ABCDDialog::kSampleTimeEdit, L"", WC_EDIT, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_DISABLED, 0, 120, 119, 70, 12,
     L""},
    {ABCDDialog::kSampleTimeSpin, L"", UPDOWN_CLASS, UDS_ARROWKEYS, 0, 190, 119, 10, 12, L""},
    {ABCDDialog::kDeadTimeLabel, L"IDC_DEAD_TIME_STATIC", WC_STATIC, SS_RIGHT, 0, 14, 137, 100, 8, L"Output Delay:"},
    {ABCDDialog::kDeadTimeEdit, L"", WC_EDIT, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 0, 120, 135, 70, 12, L""},
    {ABCDDialog::kDeadTimeSpin, L"", UPDOWN_CLASS, UDS_ARROWKEYS, 0, 190, 135, 10, 12, L""},
    {IDOK, L"IDOK", WC_BUTTON, BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 7, 160, 50, 14, L"OK"},
    {IDCANCEL, L"IDCANCEL", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 69, 160, 50, 14, L"Cancel"},
    {ABCDDialog::kApplyButton, L"IDC_APPLY_BUT", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 131, 160, 50, 14, L"Apply"},
    {ABCDDialog::kHelpButton, L"IDC_HELP_BUTTON", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 194, 160, 50, 14, L"Help"},
};
const platform::DialogTemplate kABCD = {
    ABCDDialog::IDD, L"IDD_ABCD_EDITOR", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 251, 181,
    L"ABCD Editor", 8, L"MS Sans Serif", PLATFORM_ITEMS(kABCDItems)};
const platform::ResourceEntry kABCDResources[] = {PLATFORM_DIALOG(kABCD)};
PLATFORM_MODULE_RESOURCES(kABCDResources);

bool IsWhite(wchar_t ch) { return ch == L'\t' || ch == L'\n' || ch == L'\r' || ch == L' '; }

void TrimLeft(std::wstring& text) {
    size_t first = 0;
    while (first < text.size() && IsWhite(text[first])) ++first;
    text.erase(0, first);
}

void TrimRight(std::wstring& text) {
    while (!text.empty() && IsWhite(text.back())) text.pop_back();
}

// A message of the language tables formatted with its arguments.
std::wstring MessageText(const wchar_t* key, const wchar_t* english) {
    std::wstring text = SimulatorMessage(key, english);
    // The size messages keep their line breaks and tabs escaped.
    for (size_t at = 0; (at = text.find(L'\\', at)) != std::wstring::npos; ++at) {
        if (at + 1 >= text.size()) break;
        if (text[at + 1] == L'n') text.replace(at, 2, L"\n");
        else if (text[at + 1] == L't') text.replace(at, 2, L"\t");
    }
    return text;
}

}  // namespace

BEGIN_MESSAGE_MAP(CABCDEditorDialog, CLinearEditorDialog)
    ON_BN_CLICKED(CABCDEditorDialog::kApplyButton, &CABCDEditorDialog::Apply)
END_MESSAGE_MAP()

CABCDEditorDialog::CABCDEditorDialog(LinearSystemModel* owner, CWnd* parent)
    : CLinearEditorDialog(IDD, owner, parent) {
    m_lpDialogTemplate = SimulatorDialogTemplate(IDD);
}

void CABCDEditorDialog::SetData(const MyMatrix* ma, const MyMatrix* mb, const MyMatrix* mc, const MyMatrix* md,
                                int readOnlyFlag, int discreteFlag, double sampleTimeValue, double deadTimeValue) {
    auto copy = [](const MyMatrix* m) {
        return m && m->rows > 0 && m->columns > 0 ? std::make_unique<MyMatrix>(*m) : std::make_unique<MyMatrix>(0, 0);
    };
    a = copy(ma);
    b = copy(mb);
    c = copy(mc);
    d = copy(md);
    StoreTimes(readOnlyFlag, discreteFlag, sampleTimeValue, deadTimeValue);
}

void CABCDEditorDialog::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    ExchangeTimes(dx);
    DDX_Text(dx, kAEdit, textA);
    DDX_Text(dx, kBEdit, textB);
    DDX_Text(dx, kCEdit, textC);
    DDX_Text(dx, kDEdit, textD);
}

BOOL CABCDEditorDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    g_languageToggle.TranslateWindow(this, IDD);
    UpdateMatrixTexts();
    for (int id : {kAEdit, kBEdit, kCEdit, kDEdit}) {
        if (CWnd* edit = GetDlgItem(id)) edit->SendMessage(EM_SETREADONLY, readOnly ? TRUE : FALSE, 0);
    }
    InitTimeSpins();
    if (CWnd* apply = GetDlgItem(kApplyButton)) apply->EnableWindow(readOnly == 0);
    EnableTimeFields();
    return TRUE;
}

CString CABCDEditorDialog::FormatMatrix(const MyMatrix* matrix) {
    std::wstring text;
    if (!matrix || matrix->rows <= 0 || matrix->columns <= 0) return CString();
    for (int r = 0; r < matrix->rows; ++r) {
        if (r > 0) text += L"\r\n";
        for (int c = 0; c < matrix->columns; ++c) {
            if (c > 0) text += L"  ";
            text += platform::FormatW(L"%.15lg", matrix->GetAt(r, c));
        }
    }
    return CString(text.c_str());
}

void CABCDEditorDialog::UpdateMatrixTexts() {
    if (!UpdateData(TRUE)) return;
    textA = FormatMatrix(a.get());
    textB = FormatMatrix(b.get());
    textC = FormatMatrix(c.get());
    textD = FormatMatrix(d.get());
    UpdateData(FALSE);
}

bool CABCDEditorDialog::IsBlankRow(const std::wstring& row) {
    for (wchar_t ch : row) {
        if (ch != L' ' && ch != L'\t' && ch != L',' && ch != L'\r' && ch != L'\n') return false;
    }
    return true;
}

int CABCDEditorDialog::ParseRow(const std::wstring& row, std::vector<double>& values) {
    int count = 0;
    size_t at = 0;
    while (at < row.size()) {
        while (at < row.size() && (row[at] == L' ' || row[at] == L'\t' || row[at] == L',')) ++at;
        if (at >= row.size()) break;
        size_t end = at;
        while (end < row.size() && row[end] != L' ' && row[end] != L'\t' && row[end] != L',') ++end;
        const std::wstring token = row.substr(at, end - at);
        double value = 0.0;
        if (!ReadEditorNumber(token.c_str(), value)) return -1;
        values.push_back(value);
        ++count;
        at = end;
    }
    return count;
}

bool CABCDEditorDialog::ParseMatrix(std::unique_ptr<MyMatrix>& matrix, const CString& text, const wchar_t* name) {
    matrix = std::make_unique<MyMatrix>(0, 0);
    std::vector<std::wstring> rows(1);
    for (const wchar_t* p = text.GetString(); p && *p; ++p) {
        if (*p == L'\n' || *p == L';') {
            if (IsBlankRow(rows.back()))
                rows.back().clear();
            else
                rows.emplace_back();
        } else if (*p != L'\r') {
            rows.back() += *p;
        }
    }
    if (IsBlankRow(rows.back())) rows.pop_back();
    if (!rows.empty()) {
        std::wstring& first = rows.front();
        TrimLeft(first);
        if (!first.empty() && (first[0] == L'(' || first[0] == L'[' || first[0] == L'{')) {
            first[0] = L' ';
            TrimLeft(first);
        }
    }
    if (rows.size() >= 2) {
        std::wstring& last = rows.back();
        TrimRight(last);
        if (!last.empty() && (last.back() == L')' || last.back() == L']' || last.back() == L'}')) {
            last.back() = L' ';
            TrimRight(last);
        }
        if (last.empty()) rows.pop_back();
    }
    if (!rows.empty() && rows.front().empty()) rows.erase(rows.begin());
    if (rows.empty()) return true;
    std::vector<double> values;
    const int columns = ParseRow(rows[0], values);
    if (columns < 0) {
        ShowText(platform::FormatW(MessageText(L"IDS_ERROR_IN_FIRST_ROW_OF_MATRIX", L"Error in first row of matrix %s").c_str(),
                                   name));
        return false;
    }
    for (size_t r = 1; r < rows.size(); ++r) {
        if (ParseRow(rows[r], values) != columns) {
            ShowText(platform::FormatW(MessageText(L"IDS_ERROR_IN_NTH_ROW_OF_MATRIX", L"Error in row %d of matrix %s").c_str(),
                                       static_cast<int>(r + 1), name));
            return false;
        }
    }
    matrix = std::make_unique<MyMatrix>(static_cast<int>(rows.size()), columns);
    for (size_t i = 0; i < values.size(); ++i)
        matrix->SetAt(values[i], static_cast<int>(i) / columns, static_cast<int>(i) % columns);
    return true;
}

int CABCDEditorDialog::Validate() {
    UpdateData(TRUE);
    const bool aValid = ParseMatrix(a, textA, L"A");
    if (a->rows != a->columns) {
        ShowText(platform::FormatW(MessageText(L"IDS_NOT_A_SQUARE_MATRIX", L"Matrix %s is not a square matrix").c_str(), L"A"));
        return 0;
    }
    const int n = a->rows > 0 ? a->rows : 0;
    bool valid = aValid;
    if (ParseMatrix(b, textB, L"B")) {
        if (n > 0 && (b->rows != n || b->columns != 1)) {
            ShowText(platform::FormatW(MessageText(L"IDS_B_MATRIX_WRONG_SIZE", L"Matrix B should have %d rows\\nand 1 column").c_str(), n));
            valid = false;
        } else if (n == 0 && (b->rows <= 0 || b->columns <= 0)) {
            b = std::make_unique<MyMatrix>(0, 1);
        }
    } else {
        valid = false;
    }
    if (ParseMatrix(c, textC, L"C")) {
        if (n > 0 && (c->rows != 1 || c->columns != n)) {
            ShowText(platform::FormatW(MessageText(L"IDS_C_MATRIX_WRONG_SIZE", L"Matrix C should have 1 row\\nand %d columns").c_str(), n));
            valid = false;
        } else if (n == 0 && (c->rows <= 0 || c->columns <= 0)) {
            c = std::make_unique<MyMatrix>(1, 0);
        }
    } else {
        valid = false;
    }
    if (ParseMatrix(d, textD, L"D")) {
        if (d->rows != 1 || d->columns != 1) {
            ShowText(MessageText(L"IDS_D_MATRIX_WRONG_SIZE", L"Matrix D should have 1 row\\nand 1 column"));
            valid = false;
        }
    } else {
        valid = false;
    }
    if (discrete && sampleTime <= 0.0) {
        ShowMessage(L"IDS_SAMPLE_TIME_BE_POSITIVE", L"The sample time must be positive");
        valid = false;
    }
    return valid ? 1 : 0;
}

bool CABCDEditorDialog::ApplyValidated() {
    if (!Validate()) return false;
    LinearSystemModel* model = owner.load();
    if (!model || !a) return false;
    if (RefuseNegativeDeadTime(L"IDS_DEAD_TIME_BIGGER_THAN_ZERO", L"The output delay must not be negative",
                               MB_ICONWARNING))
        return false;
    return RunApplySequence(*model, discrete ? sampleTime : 0.0, [&] {
        model->SetABCD(*a, *b, *c, *d, 0);
        return 1;
    }) == 1;
}

void CABCDEditorDialog::Apply() {
    if (!GetSafeHwnd() || readOnly) return;
    ApplyValidated();
}

void CABCDEditorDialog::OnOK() {
    if (!Validate()) return;
    if (GetSafeHwnd() && !readOnly && !ApplyValidated()) return;
    EndDialog(IDOK);
}
