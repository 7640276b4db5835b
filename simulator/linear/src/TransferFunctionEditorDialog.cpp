// The transfer-function editor.
#include "linear/TransferFunctionEditorDialog.h"

#include <string>
#include <vector>

#include "base/SimulatorLanguage.h"
#include "base/SimulatorResources.h"
#include "foundation/LanguageToggle.h"
#include "linear/LinearSystemModel.h"
#include "platform/format.h"
#include "platform/resources.h"
#include "platform/winapi.h"

namespace {

using TransferDialog = CTransferFunctionEditorDialog;

// Edits a transfer function as two texts of coefficients, highest power first, and shows three
// gains derived from them. Validate parses the texts into the arrays numerator and denominator,
// UpdateGains writes the texts and gains back from those arrays, and Apply pads both polynomials
// to one length and hands them to the model. UpdateGains may run only while the arrays match the
// fields, after a successful Validate or at opening, or it would overwrite what was typed. OnOK
// and OnApply validate with messages first, because the check inside Apply is silent.
const platform::DialogItemTemplate kTransferItems[] = {
    {TransferDialog::kNumeratorLabel, L"IDC_NUMERATOR_STATIC", WC_STATIC, SS_LEFT, 0, 7, 7, 120, 8,
     L"Numerator Coefficients :"},
    {TransferDialog::kNumeratorEdit, L"", WC_EDIT, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 0, 7, 17, 237, 12, L""},
    {TransferDialog::kDenominatorLabel, L"IDC_DENOMINATOR_STATIC", WC_STATIC, SS_LEFT, 0, 7, 35, 120, 8,
     L"Denominator Coefficients :"},
    {TransferDialog::kDenominatorEdit, L"", WC_EDIT, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 0, 7, 45, 237, 12, L""},
    {TransferDialog::kSteadyStateLabel, L"IDC_STEADY_STATE_GAIN_STATIC2", WC_STATIC, SS_RIGHT, 0, 7, 64, 90, 8,
     L"Steady State Gain :"},
    {TransferDialog::kSteadyStateGain, L"IDC_STEADY_STATE_GAIN", WC_STATIC, SS_LEFT, 0, 102, 64, 140, 8, L"the Gain"},
    {TransferDialog::kRootLocusLabel, L"IDC_ROOT_LOCUS_GAIN_STATIC", WC_STATIC, SS_RIGHT, 0, 7, 76, 90, 8,
     L"Root Locus Gain :"},
    {TransferDialog::kRootLocusGain, L"IDC_ROOT_LOCUS_GAIN", WC_STATIC, SS_LEFT, 0, 102, 76, 140, 8, L"the Gain"},
    {TransferDialog::kSystemGainLabel, L"IDC_SYSTEM_GAIN_STATIC", WC_STATIC, SS_RIGHT, 0, 7, 88, 90, 8, L"System Gain :"},
    {TransferDialog::kSystemGain, L"IDC_SYSTEM_GAIN", WC_STATIC, SS_LEFT, 0, 102, 88, 140, 8, L"the Gain"},
    {TransferDialog::kTimeGroup, L"", WC_BUTTON, BS_GROUPBOX, 0, 7, 100, 237, 42, L""},
    {TransferDialog::kDiscreteCheck, L"IDC_DISCRETESYSTEM", WC_BUTTON, BS_AUTOCHECKBOX | WS_TABSTOP, 0, 14, 110, 100, 10,
     L"Discrete Sample Time:"},
    {TransferDialog::kSampleTimeEdit, L"", WC_EDIT, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_DISABLED, 0, 120, 109, 70, 12,
     L""},
    {TransferDialog::kSampleTimeSpin, L"", UPDOWN_CLASS, UDS_ARROWKEYS, 0, 190, 109, 10, 12, L""},
    {TransferDialog::kDeadTimeLabel, L"IDC_DEAD_TIME_STATIC", WC_STATIC, SS_RIGHT, 0, 14, 127, 100, 8, L"Output Delay:"},
    {TransferDialog::kDeadTimeEdit, L"", WC_EDIT, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 0, 120, 125, 70, 12, L""},
    {TransferDialog::kDeadTimeSpin, L"", UPDOWN_CLASS, UDS_ARROWKEYS, 0, 190, 125, 10, 12, L""},
    {IDOK, L"IDOK", WC_BUTTON, BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 7, 150, 50, 14, L"OK"},
    {IDCANCEL, L"IDCANCEL", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 69, 150, 50, 14, L"Cancel"},
    {TransferDialog::kApplyButton, L"IDC_APPLY_BUTTON", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 131, 150, 50, 14, L"&Apply"},
    {TransferDialog::kHelpButton, L"IDC_HELP_BUTTON", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 194, 150, 50, 14, L"Help"},
};
const platform::DialogTemplate kTransfer = {
    TransferDialog::IDD, L"IDD_TRANSFER_FUNCTION_DIALOG", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 251,
    171, L"Transfer Function Editor", 8, L"MS Sans Serif", PLATFORM_ITEMS(kTransferItems)};
const platform::ResourceEntry kTransferResources[] = {PLATFORM_DIALOG(kTransfer)};
PLATFORM_MODULE_RESOURCES(kTransferResources);

// The coefficients of a text, from the first non-zero value on; false for a
// token that is no number or a text without a non-zero value.
bool ParseCoefficients(const CString& text, MyArray<double>& values) {
    // Cleared first and filled as the text is read, so after a refusal the array may hold part of
    // the text: "1 x" returns false with 1 already stored. Use the values only after a true
    // result.
    values.RemoveAll();
    std::wstring all = text.GetString() ? text.GetString() : L"";
    auto separator = [](wchar_t ch) { return ch == L' ' || ch == L'\t' || ch == L',' || ch == L'\n' || ch == L'\r'; };
    size_t at = 0;
    bool started = false;
    while (at < all.size()) {
        while (at < all.size() && separator(all[at])) ++at;
        if (at >= all.size()) break;
        size_t end = at;
        while (end < all.size() && !separator(all[end])) ++end;
        double value = 0.0;
        if (!ReadEditorNumber(all.substr(at, end - at).c_str(), value)) return false;
        // Only zeros ahead of the first non-zero value are dropped: "0 2 0 3" becomes 2, 0, 3,
        // since a later zero holds the place of a power. "0 0" stores nothing and is refused.
        if (value != 0.0) started = true;
        if (started) values.Add(value);
        at = end;
    }
    return values.GetCount() > 0;
}

CString JoinCoefficients(const MyArray<double>& values) {
    std::wstring text;
    for (int i = 0; i < values.GetCount(); ++i) {
        if (i > 0) text += L"  ";
        // Blanks are separators to ParseCoefficients, so the joined text can be parsed again. As
        // Validate refills the arrays from the text, digits beyond the 15 printed here do not
        // reach the model.
        text += platform::FormatW(L"%.15lg", values[i]);
    }
    return CString(text.c_str());
}

CString Quotient(double numerator, double denominator) {
    if (denominator == 0.0) return CString(SimulatorMessage(L"Infinity", L"Infinity").c_str());
    // Six significant digits, for display only: 1/3 shows as 0.333333.
    return CString(platform::FormatW(L"%lg", numerator / denominator).c_str());
}

}  // namespace

BEGIN_MESSAGE_MAP(CTransferFunctionEditorDialog, CLinearEditorDialog)
    ON_BN_CLICKED(CTransferFunctionEditorDialog::kApplyButton, &CTransferFunctionEditorDialog::OnApply)
    ON_EN_SETFOCUS(CTransferFunctionEditorDialog::kNumeratorEdit, &CTransferFunctionEditorDialog::OnCoefficientsFocus)
    ON_EN_SETFOCUS(CTransferFunctionEditorDialog::kDenominatorEdit,
                   &CTransferFunctionEditorDialog::OnCoefficientsFocus)
END_MESSAGE_MAP()

CTransferFunctionEditorDialog::CTransferFunctionEditorDialog(LinearSystemModel* owner, CWnd* parent)
    : CLinearEditorDialog(IDD, owner, parent) {
    m_lpDialogTemplate = SimulatorDialogTemplate(IDD);
    numerator.SetGrowBy(1);
    denominator.SetGrowBy(1);
}

// Copies the values into the dialog's own arrays. The fields don't change here; they follow with
// the next UpdateGains, which OnInitDialog calls.
void CTransferFunctionEditorDialog::SetData(const MyArray<double>& numeratorValues,
                                            const MyArray<double>& denominatorValues, int readOnlyFlag,
                                            int discreteFlag, double sampleTimeValue, double deadTimeValue) {
    numerator.RemoveAll();
    denominator.RemoveAll();
    for (int i = 0; i < numeratorValues.GetCount(); ++i) numerator.Add(numeratorValues[i]);
    for (int i = 0; i < denominatorValues.GetCount(); ++i) denominator.Add(denominatorValues[i]);
    StoreTimes(readOnlyFlag, discreteFlag, sampleTimeValue, deadTimeValue);
}

void CTransferFunctionEditorDialog::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    ExchangeTimes(dx);
    DDX_Text(dx, kNumeratorEdit, numeratorText);
    DDX_Text(dx, kDenominatorEdit, denominatorText);
    DDX_Text(dx, kRootLocusGain, rootLocusGainText);
    DDX_Text(dx, kSteadyStateGain, steadyStateGainText);
    DDX_Text(dx, kSystemGain, systemGainText);
}

BOOL CTransferFunctionEditorDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    g_languageToggle.TranslateWindow(this, IDD);
    InitTimeSpins();
    // The base call has already exchanged the texts, before they were made from the arrays. This
    // fills them and the gains and writes them to the window.
    UpdateGains();
    for (int id : {kNumeratorEdit, kDenominatorEdit}) {
        // Read-only rather than disabled, so that the coefficients can still be selected and
        // copied.
        if (CWnd* edit = GetDlgItem(id)) edit->SendMessage(EM_SETREADONLY, readOnly ? TRUE : FALSE, 0);
    }
    if (CWnd* apply = GetDlgItem(kApplyButton)) apply->EnableWindow(readOnly == 0);
    EnableTimeFields();
    return TRUE;
}

// Refills both arrays from the fields and returns 1 only when everything can be applied. With
// showMessages 0 it stays silent, as the focus handler and Apply need. An error in the numerator
// suppresses the message about the denominator.
int CTransferFunctionEditorDialog::Validate(int showMessages) {
    if (!UpdateData(TRUE)) return 0;
    bool valid = true;
    if (!ParseCoefficients(numeratorText, numerator)) {
        if (showMessages) ShowMessage(L"ErrorInNumerator", L"Error in numerator");
        valid = false;
    }
    if (!ParseCoefficients(denominatorText, denominator)) {
        if (showMessages && valid) ShowMessage(L"ErrorInDenominator", L"Error in denominator");
        valid = false;
    } else if (valid && numerator.GetCount() > denominator.GetCount()) {
        // More zeros than poles has no state space: refused before an apply
        // resets the system.
        if (showMessages)
            ShowMessage(L"NumeratorDegreeAboveDenominator",
                        L"The degree of the numerator must not exceed that of the denominator");
        valid = false;
    }
    if (discrete && sampleTime <= 0.0) {
        if (showMessages) ShowMessage(L"SampleTimeMustBePositive", L"The sample time must be positive");
        valid = false;
    }
    return valid ? 1 : 0;
}

// Rewrites both texts and the gains from the arrays, then the whole window. Text typed since the
// last UpdateData(TRUE) would be lost, which is why Validate comes first wherever the user may
// have typed.
void CTransferFunctionEditorDialog::UpdateGains() {
    numeratorText = JoinCoefficients(numerator);
    denominatorText = JoinCoefficients(denominator);
    const int p = numerator.GetCount(), q = denominator.GetCount();
    auto firstNonZero = [](const MyArray<double>& v) {
        for (int i = 0; i < v.GetCount(); ++i) {
            if (v[i] != 0.0) return v[i];
        }
        return 0.0;
    };
    auto lastNonZero = [](const MyArray<double>& v) {
        for (int i = v.GetCount() - 1; i >= 0; --i) {
            if (v[i] != 0.0) return v[i];
        }
        return 0.0;
    };
    if (p == 0 || q == 0) {
        const CString undefined(SimulatorMessage(L"Undefined", L"Undefined").c_str());
        rootLocusGainText = undefined;
        systemGainText = undefined;
    } else {
        if (discrete) {
            systemGainText = CString();
            // The sum of the coefficients is the polynomial at z = 1, where a discrete system has
            // its steady state. For 0.5 over "1 -0.5" the gain is 0.5 / 0.5 = 1.
            double sumN = 0.0, sumD = 0.0;
            for (int i = 0; i < p; ++i) sumN += numerator[i];
            for (int i = 0; i < q; ++i) sumD += denominator[i];
            if (sumD == 0.0)
                steadyStateGainText = CString(SimulatorMessage(L"Infinity", L"Infinity").c_str());
            else if (sumN == 0.0)
                steadyStateGainText = CString(L"0.0");
            else
                steadyStateGainText = Quotient(sumN, sumD);
        } else {
            // The last coefficients are the polynomials at s = 0. For 2 over "1 3 0" the steady
            // state gain is Infinity, while the system gain skips the trailing zero and is 2/3,
            // shown as 0.666667. The root locus gain of the same system is the ratio of the
            // leading coefficients, 2.
            steadyStateGainText = Quotient(numerator[p - 1], denominator[q - 1]);
            systemGainText = Quotient(lastNonZero(numerator), lastNonZero(denominator));
        }
        rootLocusGainText = Quotient(firstNonZero(numerator), firstNonZero(denominator));
    }
    UpdateData(FALSE);
}

// Without a window there is nothing to apply, which counts as success. A read-only dialog also
// succeeds without touching the model, so OK can close it.
int CTransferFunctionEditorDialog::Apply() {
    if (!GetSafeHwnd()) return 1;
    if (!Validate(0)) return 0;
    if (readOnly) return 1;
    UpdateGains();
    const int p = numerator.GetCount(), q = denominator.GetCount();
    // Both polynomials are right-aligned in arrays of one length, with zeros in front for the
    // missing high powers. For 1 over "1 2 3", m is 3, num becomes 0 0 1, den stays 1 2 3 and the
    // degree passed on is 2.
    const int m = p > q ? p : q;
    std::vector<double> num(m, 0.0), den(m, 0.0);
    for (int i = 0; i < p; ++i) num[m - p + i] = numerator[i];
    for (int i = 0; i < q; ++i) den[m - q + i] = denominator[i];
    if (RefuseNegativeDeadTime(L"DeadTimeMustBePositive", L"The output delay must not be negative", MB_ICONWARNING))
        return 0;
    // Loaded once, so that the null test and the calls below use the same pointer.
    LinearSystemModel* model = owner.load();
    if (!model) return 0;
    // A sample time of 0 stands for a continuous system here, whatever the disabled or enabled
    // field still holds.
    return RunApplySequence(*model, discrete ? sampleTime : 0.0,
                            [&] {
                                model->SetTransferPolynoms(num.data(), den.data(), m - 1, 0);
                                return 1;
                            });
}

void CTransferFunctionEditorDialog::OnOK() {
    if (Validate(1) && Apply()) EndDialog(IDOK);
}

void CTransferFunctionEditorDialog::OnApply() {
    if (Validate(1)) Apply();
}

void CTransferFunctionEditorDialog::OnCoefficientsFocus() {
    // Entering either coefficient field tidies both when everything is valid: "0, 1,2" turns into
    // "1  2" and the gains follow. Unfinished or wrong input is left as typed, without a message.
    if (Validate(0)) UpdateGains();
}
