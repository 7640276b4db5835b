// Dialogs: CDialog made from a dialog template (modal with DoModal, which
// runs a modal loop on the calling thread, or modeless with Create), and
// dialog data exchange between members and controls.
//
// UpdateData(TRUE) reads the controls into the members through
// DoDataExchange; a value that does not parse or lies outside its range
// shows one of the platform's prompts through the message-box hook, puts the
// focus on the control (an edit gets its text selected) and stops the
// exchange, and UpdateData returns FALSE:
//     "Please enter an integer."
//     "Please enter a positive integer."
//     "Please enter a number."
//     "Please enter an integer between %1 and %2."
//     "Please enter a number between %1 and %2."
//     "Enter no more than %1 characters."
// Integers are shown with "%d" / "%u", doubles with 15 and floats with 6
// significant digits ("%.15g", "%.6g"); range prompts show their limits the
// same way. Numbers are read and written in the C locale.
#pragma once

#include <concepts>
#include <string>

#include "platform/cstring.h"
#include "platform/dlgres.h"
#include "platform/wnd.h"

class PLATFORM_API CDataExchange {
public:
    CDataExchange(CWnd* dialog, BOOL saveAndValidate);

    BOOL m_bSaveAndValidate;  // TRUE: controls to members
    CWnd* m_pDlgWnd;
    HWND m_idLastControl = nullptr;  // the control of the last exchange (for validation)
    BOOL m_bEditLastControl = FALSE;

    // The control `id` of the dialog; a missing control stops the exchange.
    HWND PrepareCtrl(int id);
    HWND PrepareEditCtrl(int id);
    // Shows nothing; puts the focus on the last control and stops the exchange.
    [[noreturn]] void Fail();
};

// Text exchange with edits and other controls with a text.
PLATFORM_API void DDX_Text(CDataExchange* dx, int id, int& value);
PLATFORM_API void DDX_Text(CDataExchange* dx, int id, UINT& value);
// LONG and DWORD are the 32-bit int and UINT.
PLATFORM_API void DDX_Text(CDataExchange* dx, int id, short& value);
PLATFORM_API void DDX_Text(CDataExchange* dx, int id, BYTE& value);
PLATFORM_API void DDX_Text(CDataExchange* dx, int id, double& value);
PLATFORM_API void DDX_Text(CDataExchange* dx, int id, float& value);
PLATFORM_API void DDX_Text(CDataExchange* dx, int id, CString& value);
PLATFORM_API void DDX_Text(CDataExchange* dx, int id, std::wstring& value);
// Any string class with GetString() and AssignWide() (MyString).
template <class S>
    requires requires(S s, const wchar_t* t) {
        { s.GetString() } -> std::convertible_to<const wchar_t*>;
        s.AssignWide(t);
    }
void DDX_Text(CDataExchange* dx, int id, S& value) {
    std::wstring text(value.GetString() ? value.GetString() : L"");
    DDX_Text(dx, id, text);
    if (dx->m_bSaveAndValidate) value.AssignWide(text.c_str());
}
// Check boxes (0 unchecked, 1 checked, 2 indeterminate).
PLATFORM_API void DDX_Check(CDataExchange* dx, int id, int& value);
// A group of radio buttons that starts at `id` (the first button of a group)
// and runs to the next group: the index of the checked one, -1 for none.
PLATFORM_API void DDX_Radio(CDataExchange* dx, int id, int& value);
// Binds a control object to the control (subclassing it) once.
PLATFORM_API void DDX_Control(CDataExchange* dx, int id, CWnd& control);
// Combo boxes and list boxes: selected index; selected or typed text.
PLATFORM_API void DDX_CBIndex(CDataExchange* dx, int id, int& index);
PLATFORM_API void DDX_CBString(CDataExchange* dx, int id, CString& value);
PLATFORM_API void DDX_CBStringExact(CDataExchange* dx, int id, CString& value);
PLATFORM_API void DDX_LBIndex(CDataExchange* dx, int id, int& index);
PLATFORM_API void DDX_LBString(CDataExchange* dx, int id, CString& value);
// Sliders and scroll bars: the position.
PLATFORM_API void DDX_Slider(CDataExchange* dx, int id, int& value);
PLATFORM_API void DDX_Scroll(CDataExchange* dx, int id, int& value);

// Validation after the exchange of the same value (only when saving).
PLATFORM_API void DDV_MinMaxInt(CDataExchange* dx, int value, int minimum, int maximum);
PLATFORM_API void DDV_MinMaxUInt(CDataExchange* dx, UINT value, UINT minimum, UINT maximum);
PLATFORM_API void DDV_MinMaxLong(CDataExchange* dx, LONG value, LONG minimum, LONG maximum);
PLATFORM_API void DDV_MinMaxDWord(CDataExchange* dx, DWORD value, DWORD minimum, DWORD maximum);
PLATFORM_API void DDV_MinMaxShort(CDataExchange* dx, short value, short minimum, short maximum);
PLATFORM_API void DDV_MinMaxByte(CDataExchange* dx, BYTE value, BYTE minimum, BYTE maximum);
PLATFORM_API void DDV_MinMaxDouble(CDataExchange* dx, const double& value, double minimum, double maximum);
PLATFORM_API void DDV_MinMaxFloat(CDataExchange* dx, const float& value, float minimum, float maximum);
PLATFORM_API void DDV_MinMaxSlider(CDataExchange* dx, DWORD value, DWORD minimum, DWORD maximum);
// When loading it also limits the edit to `count` characters.
PLATFORM_API void DDV_MaxChars(CDataExchange* dx, const CString& value, int count);
PLATFORM_API void DDV_MaxChars(CDataExchange* dx, const std::wstring& value, int count);
template <class S>
    requires requires(S s) {
        { s.GetString() } -> std::convertible_to<const wchar_t*>;
    } && (!std::same_as<S, CString>)
void DDV_MaxChars(CDataExchange* dx, const S& value, int count) {
    DDV_MaxChars(dx, std::wstring(value.GetString() ? value.GetString() : L""), count);
}

class PLATFORM_API CDialog : public CWnd {
    DECLARE_DYNAMIC(CDialog)
public:
    CDialog();
    explicit CDialog(UINT templateId, CWnd* parent = nullptr);
    explicit CDialog(LPCWSTR templateName, CWnd* parent = nullptr);
    ~CDialog() override;

    // Runs the dialog modally on the calling thread: the owner is disabled
    // while it runs, the loop handles the thread's messages and asks the UI
    // driver when idle. IDOK, IDCANCEL or EndDialog's value; -1 when the
    // template is missing or the window cannot be made.
    virtual INT_PTR DoModal();
    // Makes a modeless dialog (shown when its template says WS_VISIBLE).
    virtual BOOL Create(UINT templateId, CWnd* parent = nullptr);
    BOOL Create(LPCWSTR templateName, CWnd* parent = nullptr);
    BOOL CreateIndirect(const platform::DialogTemplate* tmpl, CWnd* parent = nullptr);
    // Uses a template not taken from resources (before DoModal).
    BOOL InitModalIndirect(const platform::DialogTemplate* tmpl, CWnd* parent = nullptr);

    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    void EndDialog(int result);
    void NextDlgCtrl() const;
    void PrevDlgCtrl() const;
    void GotoDlgCtrl(CWnd* control);
    void SetDefID(UINT id);
    DWORD GetDefID() const;
    void MapDialogRect(LPRECT rect) const;
    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL OnCmdMsg(UINT id, int code, void* extra, void* handlerInfo) override;

    UINT m_nIDHelp = 0;
    UINT m_nTemplateId = 0;
    const platform::DialogTemplate* m_lpDialogTemplate = nullptr;
    CWnd* m_pParentWnd = nullptr;

    // The template this dialog uses (looked up in the dialog class's module,
    // the resource module and the main program).
    const platform::DialogTemplate* FindTemplate() const;

protected:
    // Makes the dialog window and its controls from the template; sends
    // WM_INITDIALOG. Returns the window or NULL.
    HWND CreateFromTemplate(const platform::DialogTemplate* tmpl, HWND owner, bool modal);
    LRESULT OnInitDialogMessage(WPARAM, LPARAM);

    std::wstring templateName_;

    DECLARE_MESSAGE_MAP()
};

namespace platform {
// Makes a window of a dialog template under `owner` (with `dialog` attached
// when given) and its controls, in tab order; sends WM_INITDIALOG with
// `param`. Used by dialogs and property pages.
PLATFORM_API HWND CreateDialogFromTemplate(const DialogTemplate* tmpl, HWND owner, CWnd* dialog, LPARAM param,
                                           bool child);
// The font a template asks for (shared by all dialogs with the same font).
PLATFORM_API CFont* DialogFont(WORD pointSize, LPCWSTR faceName);
}  // namespace platform
