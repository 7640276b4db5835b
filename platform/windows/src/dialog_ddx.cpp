// Dialog data exchange and validation (DDX_ / DDV_) and UpdateData.
#include <cmath>
#include <cstdint>
#include <cwctype>
#include <limits>

#include "platform/dialog.h"
#include "platform/rangeprompt.h"
#include "platform/format.h"
#include "platform/log.h"
#include "platform/msgbox.h"
#include "winapi_impl.h"

namespace {

// Thrown by CDataExchange::Fail; caught by UpdateData.
struct DataExchangeFailure {};

const wchar_t kEnterInteger[] = L"Please enter an integer.";
const wchar_t kEnterPositiveInteger[] = L"Please enter a positive integer.";
const wchar_t kEnterNumber[] = L"Please enter a number.";
const wchar_t kIntegerBetween[] = L"Please enter an integer between %1 and %2.";
const wchar_t kNumberBetween[] = L"Please enter a number between %1 and %2.";
const wchar_t kMaxChars[] = L"Enter no more than %1 characters.";

void Prompt(const std::wstring& text) { AfxMessageBox(text.c_str(), MB_ICONEXCLAMATION); }

std::wstring Insert(const wchar_t* format, const std::wstring& a, const std::wstring& b = std::wstring()) {
    CString s;
    s.FormatMessage(format, a.c_str(), b.c_str());
    return s.str();
}

std::wstring Trimmed(const std::wstring& text) {
    size_t b = 0, e = text.size();
    while (b < e && (text[b] == L' ' || text[b] == L'\t')) ++b;
    while (e > b && (text[e - 1] == L' ' || text[e - 1] == L'\t')) --e;
    return text.substr(b, e - b);
}

// A whole decimal integer (blanks around it allowed); false when the text is
// anything else or does not fit in 64 bits.
bool ParseInteger(const std::wstring& raw, bool allowNegative, int64_t* out) {
    std::wstring t = Trimmed(raw);
    size_t i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == L'+' || t[i] == L'-')) {
        negative = t[i] == L'-';
        ++i;
    }
    if (negative && !allowNegative) return false;
    if (i >= t.size()) return false;
    uint64_t v = 0;
    for (; i < t.size(); ++i) {
        if (t[i] < L'0' || t[i] > L'9') return false;
        uint64_t d = static_cast<uint64_t>(t[i] - L'0');
        if (v > (static_cast<uint64_t>(INT64_MAX) - d) / 10) return false;
        v = v * 10 + d;
    }
    *out = negative ? -static_cast<int64_t>(v) : static_cast<int64_t>(v);
    return true;
}

// A decimal number in the C locale: sign, digits with an optional point, an
// optional exponent; blanks around it allowed. Infinite results are refused.
bool ParseReal(const std::wstring& raw, double* out) {
    std::wstring t = Trimmed(raw);
    size_t i = 0;
    if (i < t.size() && (t[i] == L'+' || t[i] == L'-')) ++i;
    size_t digits = 0;
    while (i < t.size() && t[i] >= L'0' && t[i] <= L'9') ++i, ++digits;
    if (i < t.size() && t[i] == L'.') {
        ++i;
        while (i < t.size() && t[i] >= L'0' && t[i] <= L'9') ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < t.size() && (t[i] == L'e' || t[i] == L'E')) {
        ++i;
        if (i < t.size() && (t[i] == L'+' || t[i] == L'-')) ++i;
        size_t exp = 0;
        while (i < t.size() && t[i] >= L'0' && t[i] <= L'9') ++i, ++exp;
        if (exp == 0) return false;
    }
    if (i != t.size()) return false;
    double v = platform::StrToDouble(t.c_str());
    if (!std::isfinite(v)) return false;
    *out = v;
    return true;
}

std::wstring ControlText(HWND hwnd) {
    int n = GetWindowTextLengthW(hwnd);
    std::wstring text(static_cast<size_t>(n) + 1, L'\0');
    int got = GetWindowTextW(hwnd, text.data(), n + 1);
    text.resize(static_cast<size_t>(std::max(0, got)));
    return text;
}

// Sets a control's text only when it differs (no needless change notifications).
void SetControlText(HWND hwnd, const std::wstring& text) {
    if (ControlText(hwnd) != text) SetWindowTextW(hwnd, text.c_str());
}

template <class T>
void ExchangeInteger(CDataExchange* dx, int id, T& value, bool isSigned) {
    HWND h = dx->PrepareEditCtrl(id);
    if (!dx->m_bSaveAndValidate) {
        std::wstring text = isSigned ? platform::FormatW(L"%lld", static_cast<long long>(value))
                                     : platform::FormatW(L"%llu", static_cast<unsigned long long>(value));
        SetControlText(h, text);
        return;
    }
    int64_t v;
    bool ok = ParseInteger(ControlText(h), isSigned, &v) && v >= static_cast<int64_t>(std::numeric_limits<T>::min()) &&
              v <= static_cast<int64_t>(std::numeric_limits<T>::max());
    if (!ok) {
        Prompt(isSigned ? kEnterInteger : kEnterPositiveInteger);
        dx->Fail();
    }
    value = static_cast<T>(v);
}

template <class T>
void ValidateRange(CDataExchange* dx, T value, T minimum, T maximum, const wchar_t* format, const wchar_t* prompt) {
    if (!dx->m_bSaveAndValidate) return;
    if (value < minimum || value > maximum) {
        Prompt(Insert(prompt, platform::FormatW(format, minimum), platform::FormatW(format, maximum)));
        dx->Fail();
    }
}

HWND RadioGroupNext(HWND h) { return GetWindow(h, GW_HWNDNEXT); }

bool IsRadio(HWND h) {
    if (platform::WindowClassName(h) != WC_BUTTON) return false;
    DWORD t = static_cast<DWORD>(GetWindowLongPtrW(h, GWL_STYLE)) & BS_TYPEMASK;
    return t == BS_RADIOBUTTON || t == BS_AUTORADIOBUTTON;
}

}  // namespace

CDataExchange::CDataExchange(CWnd* dialog, BOOL saveAndValidate)
    : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dialog) {}

HWND CDataExchange::PrepareCtrl(int id) {
    HWND h = ::GetDlgItem(m_pDlgWnd->m_hWnd, id);
    if (!h) {
        platform::Log(platform::LogLevel::Error, platform::FormatW(L"data exchange: no control %d in the dialog", id));
        m_idLastControl = nullptr;
        Fail();
    }
    m_idLastControl = h;
    m_bEditLastControl = FALSE;
    return h;
}

HWND CDataExchange::PrepareEditCtrl(int id) {
    HWND h = PrepareCtrl(id);
    m_bEditLastControl = TRUE;
    return h;
}

void CDataExchange::Fail() {
    if (m_bSaveAndValidate && m_idLastControl && ::IsWindow(m_idLastControl)) {
        ::SetFocus(m_idLastControl);
        if (m_bEditLastControl) ::SendMessageW(m_idLastControl, EM_SETSEL, 0, -1);
    }
    throw DataExchangeFailure{};
}

BOOL CWnd::UpdateData(BOOL saveAndValidate) {
    if (!m_hWnd) return FALSE;
    CDataExchange dx(this, saveAndValidate);
    HWND old = platform::ui::SetNotifyLockout(m_hWnd);
    BOOL ok = TRUE;
    try {
        DoDataExchange(&dx);
    } catch (const DataExchangeFailure&) {
        ok = FALSE;
    }
    platform::ui::SetNotifyLockout(old);
    return ok;
}

void DDX_Text(CDataExchange* dx, int id, int& value) { ExchangeInteger(dx, id, value, true); }
void DDX_Text(CDataExchange* dx, int id, UINT& value) { ExchangeInteger(dx, id, value, false); }
void DDX_Text(CDataExchange* dx, int id, short& value) { ExchangeInteger(dx, id, value, true); }
void DDX_Text(CDataExchange* dx, int id, BYTE& value) { ExchangeInteger(dx, id, value, false); }

void DDX_Text(CDataExchange* dx, int id, double& value) {
    HWND h = dx->PrepareEditCtrl(id);
    if (!dx->m_bSaveAndValidate) {
        // A negative zero (a product or a negation of 0) shows as 0.
        SetControlText(h, platform::FormatW(L"%.15g", value == 0 ? 0.0 : value));
        return;
    }
    double v;
    if (!ParseReal(ControlText(h), &v)) {
        Prompt(kEnterNumber);
        dx->Fail();
    }
    value = v;
}

void DDX_Text(CDataExchange* dx, int id, float& value) {
    HWND h = dx->PrepareEditCtrl(id);
    if (!dx->m_bSaveAndValidate) {
        SetControlText(h, platform::FormatW(L"%.6g", value == 0 ? 0.0 : static_cast<double>(value)));
        return;
    }
    double v;
    if (!ParseReal(ControlText(h), &v) || std::fabs(v) > std::numeric_limits<float>::max()) {
        Prompt(kEnterNumber);
        dx->Fail();
    }
    value = static_cast<float>(v);
}

void DDX_Text(CDataExchange* dx, int id, CString& value) {
    HWND h = dx->PrepareEditCtrl(id);
    if (dx->m_bSaveAndValidate) value = CString(ControlText(h));
    else SetControlText(h, value.str());
}

void DDX_Text(CDataExchange* dx, int id, std::wstring& value) {
    HWND h = dx->PrepareEditCtrl(id);
    if (dx->m_bSaveAndValidate) value = ControlText(h);
    else SetControlText(h, value);
}

void DDX_Check(CDataExchange* dx, int id, int& value) {
    HWND h = dx->PrepareCtrl(id);
    if (dx->m_bSaveAndValidate) {
        value = static_cast<int>(SendMessageW(h, BM_GETCHECK, 0, 0));
    } else {
        if (value < 0 || value > 2) value = 0;
        SendMessageW(h, BM_SETCHECK, static_cast<WPARAM>(value), 0);
    }
}

void DDX_Radio(CDataExchange* dx, int id, int& value) {
    HWND first = dx->PrepareCtrl(id);
    if (dx->m_bSaveAndValidate) value = -1;
    int index = 0;
    for (HWND h = first; h; h = RadioGroupNext(h)) {
        if (h != first && (GetWindowLongPtrW(h, GWL_STYLE) & WS_GROUP)) break;
        if (!IsRadio(h)) continue;
        if (dx->m_bSaveAndValidate) {
            if (SendMessageW(h, BM_GETCHECK, 0, 0) == BST_CHECKED) value = index;
        } else {
            SendMessageW(h, BM_SETCHECK, index == value ? BST_CHECKED : BST_UNCHECKED, 0);
        }
        ++index;
    }
}

void DDX_Control(CDataExchange* dx, int id, CWnd& control) {
    if (control.m_hWnd) return;
    HWND h = dx->PrepareCtrl(id);
    if (!control.SubclassWindow(h)) {
        platform::Log(platform::LogLevel::Error,
                      platform::FormatW(L"data exchange: control %d is bound to another object already", id));
    }
}

void DDX_CBIndex(CDataExchange* dx, int id, int& index) {
    HWND h = dx->PrepareCtrl(id);
    if (dx->m_bSaveAndValidate) index = static_cast<int>(SendMessageW(h, CB_GETCURSEL, 0, 0));
    else SendMessageW(h, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void DDX_CBString(CDataExchange* dx, int id, CString& value) {
    HWND h = dx->PrepareCtrl(id);
    if (dx->m_bSaveAndValidate) {
        value = CString(ControlText(h));
        return;
    }
    bool list = (GetWindowLongPtrW(h, GWL_STYLE) & 3) == CBS_DROPDOWNLIST;
    LRESULT found = SendMessageW(h, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(value.GetString()));
    if (found == CB_ERR && !list) SetControlText(h, value.str());
}

void DDX_CBStringExact(CDataExchange* dx, int id, CString& value) {
    HWND h = dx->PrepareCtrl(id);
    if (dx->m_bSaveAndValidate) {
        value = CString(ControlText(h));
        return;
    }
    bool list = (GetWindowLongPtrW(h, GWL_STYLE) & 3) == CBS_DROPDOWNLIST;
    LRESULT found =
        SendMessageW(h, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(value.GetString()));
    if (found != CB_ERR) SendMessageW(h, CB_SETCURSEL, static_cast<WPARAM>(found), 0);
    else if (!list) SetControlText(h, value.str());
}

void DDX_LBIndex(CDataExchange* dx, int id, int& index) {
    HWND h = dx->PrepareCtrl(id);
    if (dx->m_bSaveAndValidate) index = static_cast<int>(SendMessageW(h, LB_GETCURSEL, 0, 0));
    else SendMessageW(h, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void DDX_LBString(CDataExchange* dx, int id, CString& value) {
    HWND h = dx->PrepareCtrl(id);
    if (dx->m_bSaveAndValidate) {
        LRESULT sel = SendMessageW(h, LB_GETCURSEL, 0, 0);
        if (sel == LB_ERR) {
            value.Empty();
            return;
        }
        LRESULT n = SendMessageW(h, LB_GETTEXTLEN, static_cast<WPARAM>(sel), 0);
        std::wstring text(static_cast<size_t>(n) + 1, L'\0');
        SendMessageW(h, LB_GETTEXT, static_cast<WPARAM>(sel), reinterpret_cast<LPARAM>(text.data()));
        text.resize(static_cast<size_t>(n));
        value = CString(text);
    } else {
        SendMessageW(h, LB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(value.GetString()));
    }
}

void DDX_Slider(CDataExchange* dx, int id, int& value) {
    HWND h = dx->PrepareCtrl(id);
    if (dx->m_bSaveAndValidate) value = static_cast<int>(SendMessageW(h, TBM_GETPOS, 0, 0));
    else SendMessageW(h, TBM_SETPOS, TRUE, value);
}

void DDX_Scroll(CDataExchange* dx, int id, int& value) {
    HWND h = dx->PrepareCtrl(id);
    if (dx->m_bSaveAndValidate) value = static_cast<int>(SendMessageW(h, SBM_GETPOS, 0, 0));
    else SendMessageW(h, SBM_SETPOS, static_cast<WPARAM>(value), TRUE);
}

void DDV_MinMaxInt(CDataExchange* dx, int value, int minimum, int maximum) {
    ValidateRange(dx, value, minimum, maximum, L"%d", kIntegerBetween);
}
void DDV_MinMaxUInt(CDataExchange* dx, UINT value, UINT minimum, UINT maximum) {
    ValidateRange(dx, value, minimum, maximum, L"%u", kIntegerBetween);
}
void DDV_MinMaxLong(CDataExchange* dx, LONG value, LONG minimum, LONG maximum) {
    ValidateRange(dx, value, minimum, maximum, L"%d", kIntegerBetween);
}
void DDV_MinMaxDWord(CDataExchange* dx, DWORD value, DWORD minimum, DWORD maximum) {
    ValidateRange(dx, value, minimum, maximum, L"%u", kIntegerBetween);
}
void DDV_MinMaxShort(CDataExchange* dx, short value, short minimum, short maximum) {
    ValidateRange<int>(dx, value, minimum, maximum, L"%d", kIntegerBetween);
}
void DDV_MinMaxByte(CDataExchange* dx, BYTE value, BYTE minimum, BYTE maximum) {
    ValidateRange<UINT>(dx, value, minimum, maximum, L"%u", kIntegerBetween);
}
void DDV_MinMaxDouble(CDataExchange* dx, const double& value, double minimum, double maximum) {
    ValidateRange(dx, value, minimum, maximum, L"%.15g", kNumberBetween);
}
void DDV_FailNumberRange(CDataExchange* dx, double minimum, double maximum) {
    if (!dx->m_bSaveAndValidate) return;
    Prompt(Insert(kNumberBetween, platform::FormatW(L"%.15g", minimum), platform::FormatW(L"%.15g", maximum)));
    dx->Fail();
}
void DDV_MinMaxFloat(CDataExchange* dx, const float& value, float minimum, float maximum) {
    ValidateRange<double>(dx, value, minimum, maximum, L"%.6g", kNumberBetween);
}
void DDV_MinMaxSlider(CDataExchange* dx, DWORD value, DWORD minimum, DWORD maximum) {
    if (!dx->m_bSaveAndValidate) {
        if (dx->m_idLastControl) {
            SendMessageW(dx->m_idLastControl, TBM_SETRANGEMIN, FALSE, static_cast<LPARAM>(minimum));
            SendMessageW(dx->m_idLastControl, TBM_SETRANGEMAX, TRUE, static_cast<LPARAM>(maximum));
        }
        return;
    }
    ValidateRange(dx, value, minimum, maximum, L"%u", kIntegerBetween);
}

void DDV_MaxChars(CDataExchange* dx, const std::wstring& value, int count) {
    if (!dx->m_bSaveAndValidate) {
        if (dx->m_idLastControl) {
            bool combo = platform::WindowClassName(dx->m_idLastControl) == WC_COMBOBOX;
            SendMessageW(dx->m_idLastControl, combo ? CB_LIMITTEXT : EM_LIMITTEXT, static_cast<WPARAM>(count), 0);
        }
        return;
    }
    if (static_cast<int>(value.size()) > count) {
        Prompt(Insert(kMaxChars, platform::FormatW(L"%d", count)));
        dx->Fail();
    }
}

void DDV_MaxChars(CDataExchange* dx, const CString& value, int count) { DDV_MaxChars(dx, value.str(), count); }
