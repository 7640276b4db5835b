// The message-box and small-dialog exports.
#include "support/DialogExports.h"

#include <string>

#include "platform/commdlg.h"
#include "platform/format.h"
#include "platform/msgbox.h"
#include "support/CChoiceListDialog.h"
#include "support/CGetNameDialog.h"
#include "support/CTextInputDialog.h"
#include "support/FontExports.h"
#include "support/SupportFrame.h"

namespace {

// Puts plain function calls in front of the modal dialogs: each dialog export fills a dialog
// object on the stack, runs DoModal and turns the outcome into a return value. Because that object
// dies on return, text answers are copied into longer-lived strings first. Cancel leaves before
// anything is stored, so the shared name, result text, font, colour and profile keep their former
// values.
constexpr int kCustomColorCount = 16;
constexpr COLORREF kWhite = 16777215;
constexpr const wchar_t* kColorSection = L"tools\\graph editor\\colors";

// The last answer of MyQuestionDialog; the host thread's.
std::wstring& NameText() {
    // One string for the process: a new answer overwrites it and may move its buffer, which ends
    // the life of earlier pointers.
    static std::wstring text;
    return text;
}

// A null or dead handle becomes no parent rather than a CWnd around an invalid window.
CWnd* WindowOrNone(HWND window) { return window && IsWindow(window) ? CWnd::FromHandle(window) : nullptr; }

std::wstring ColorKey(int index) { return platform::FormatW(L"color%d", index); }

}  // namespace

int SetAllowMessageBox(int value) {
    SetSupportMessageBoxesAllowed(value);
    return value;
}

int GetAllowMessageBox() { return SupportMessageBoxesAllowed(); }

int MyMessageBox(HWND owner, const wchar_t* text, const wchar_t* caption, UINT type) {
    if (owner && IsWindow(owner)) {
        // MessageBox returns 0 only when it fails, so 0 leads to the second try without an owner.
        if (int result = MessageBox(owner, text, caption, type)) return result;
    }
    return MessageBox(nullptr, text, caption, type);
}

const wchar_t* MyQuestionDialog(const void*, const wchar_t* title, const wchar_t* description,
                                const wchar_t* initialText, int positionFlags) {
    CGetNameDialog dialog;
    dialog.m_prompt = description ? description : L"";
    dialog.m_name = initialText ? initialText : L"";
    dialog.m_title = title ? title : L"";
    dialog.m_positionFlags = positionFlags;
    if (dialog.DoModal() != IDOK) return nullptr;
    NameText() = dialog.m_name.str();
    return NameText().c_str();
}

const wchar_t* MyTextInputDialog(HWND parent, const wchar_t* title, const wchar_t* text) {
    CTextInputDialog dialog(WindowOrNone(parent));
    dialog.m_title.AssignWide(title ? title : L"");
    dialog.m_text.AssignWide(text ? text : L"");
    dialog.m_textColor = static_cast<COLORREF>(SupportFontColor());
    // A current font that was never chosen leaves the dialog its own.
    if (SupportCurrentFont().lfFaceName[0]) dialog.SetFont(SupportCurrentFont());
    if (dialog.DoModal() != IDOK) return nullptr;
    MyString& result = SupportResultText();
    result.AssignWide(dialog.m_text.GetString() ? dialog.m_text.GetString() : L"");
    // The next call finds a face name here and starts from this font instead of the dialog's
    // defaults.
    SupportCurrentFont() = dialog.GetLogFont();
    SupportFontColor() = static_cast<int>(dialog.m_textColor);
    return result.GetString() ? result.GetString() : L"";
}

int MyListDialog(HWND parent, const wchar_t* title, const wchar_t* description, const wchar_t* const* texts,
                 int positionFlags) {
    CChoiceListDialog dialog(WindowOrNone(parent));
    dialog.Setup(title, description, texts, positionFlags);
    if (dialog.DoModal() != IDOK) return -1;
    return dialog.GetSelectedIndex();
}

int MyChooseColor(int initialColor) {
    CWinApp& app = SupportApp();
    // The system's colour dialog expects exactly sixteen entries behind lpCustColors.
    COLORREF custom[kCustomColorCount];
    for (int i = 0; i < kCustomColorCount; ++i)
        custom[i] = static_cast<COLORREF>(app.GetProfileInt(kColorSection, ColorKey(i).c_str(), static_cast<int>(kWhite)));
    CColorDialog dialog(static_cast<COLORREF>(initialColor), CC_FULLOPEN | CC_ANYCOLOR, nullptr);
    // The colour dialog edits this array in place, so it must outlive DoModal and holds the new
    // colours afterwards.
    dialog.m_cc.lpCustColors = custom;
    if (dialog.DoModal() != IDOK) return initialColor;
    for (int i = 0; i < kCustomColorCount; ++i)
        app.WriteProfileInt(kColorSection, ColorKey(i).c_str(), static_cast<int>(custom[i]));
    return static_cast<int>(dialog.GetColor());
}
