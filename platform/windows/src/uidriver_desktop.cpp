// The person at the desktop as the UI driver: with windows on a display and
// no driver installed, modal loops wait for input without a time limit,
// message boxes and the common dialogs are platform dialogs made from
// templates built in memory, and popup menus run their menu loop in a menu
// window (menu_window.cpp).
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/dc.h"
#include "platform/dialog.h"
#include "platform/log.h"
#include "platform/msgbox.h"
#include "platform/uidriver.h"
#include "uidriver_desktop.h"
#include "winapi_impl.h"

namespace platform::ui {

// ---- dialogs from templates built in memory ----

LPCWSTR BuiltTemplate::Keep(const std::wstring& text) {
    texts_.push_back(std::make_unique<std::wstring>(text));
    return texts_.back()->c_str();
}

void BuiltTemplate::Add(UINT id, LPCWSTR className, DWORD style, int x, int y, int cx, int cy,
                        const std::wstring& caption) {
    DialogItemTemplate item{};
    item.id = id;
    item.name = L"";
    item.className = className;
    item.style = style;
    item.x = static_cast<short>(x), item.y = static_cast<short>(y);
    item.cx = static_cast<short>(cx), item.cy = static_cast<short>(cy);
    item.caption = Keep(caption);
    items_.push_back(item);
}

const DialogTemplate* BuiltTemplate::Finish(const std::wstring& caption, int cx, int cy) {
    tmpl_ = DialogTemplate{};
    tmpl_.id = 0;
    tmpl_.name = L"";
    tmpl_.style = DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU;
    tmpl_.cx = static_cast<short>(cx), tmpl_.cy = static_cast<short>(cy);
    tmpl_.caption = Keep(caption);
    tmpl_.pointSize = kFontPoints;
    tmpl_.faceName = kFontFace;
    tmpl_.items = items_.data();
    tmpl_.itemCount = items_.size();
    return &tmpl_;
}

SIZE MeasureDialogText(const std::wstring& text, int maxWidthPixels) {
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CFont* old = dc.SelectObject(DialogFont(BuiltTemplate::kFontPoints, BuiltTemplate::kFontFace));
    RECT r{0, 0, maxWidthPixels, 0};
    dc.DrawText(text.empty() ? L" " : text.c_str(), -1, &r, DT_NOPREFIX | DT_WORDBREAK | DT_CALCRECT);
    dc.SelectObject(old);
    // Pixels to dialog units, rounded up so that the text fits.
    const LONG width = std::min<LONG>(r.right - r.left, maxWidthPixels);
    return SIZE{static_cast<LONG>((width * 4 + kDialogBaseUnitX - 1) / kDialogBaseUnitX),
                static_cast<LONG>(((r.bottom - r.top) * 8 + kDialogBaseUnitY - 1) / kDialogBaseUnitY)};
}

namespace {

// ---- message boxes ----

const wchar_t* ButtonCaption(int id) {
    switch (id) {
        case IDOK: return L"OK";
        case IDCANCEL: return L"Cancel";
        case IDABORT: return L"&Abort";
        case IDRETRY: return L"&Retry";
        case IDIGNORE: return L"&Ignore";
        case IDYES: return L"&Yes";
        default: return L"&No";
    }
}

// A message box: the text above a row of buttons, the default one focused.
// Escape and the close box answer Cancel, or OK in a box with OK alone;
// boxes without either take only their buttons.
class MessageBoxDialog : public CDialog {
public:
    MessageBoxDialog(const std::wstring& text, const std::wstring& caption, UINT type, HWND owner)
        : buttons_(MessageBoxButtons(type)), default_(MessageBoxDefaultButton(type)) {
        constexpr int kMargin = 7, kButtonWidth = 50, kButtonHeight = 14, kGap = 6;
        // At most 3/4 of the screen's width for a line of text.
        const SIZE textSize = MeasureDialogText(text, kScreenWidth * 3 / 4);
        const int buttonsWidth = static_cast<int>(buttons_.size()) * (kButtonWidth + kGap) - kGap;
        const SIZE captionSize = MeasureDialogText(caption, kScreenWidth * 3 / 4);
        const int width = std::max({static_cast<int>(textSize.cx), buttonsWidth, static_cast<int>(captionSize.cx) + 20}) +
                          2 * kMargin;
        tmpl_.Add(kTextId, WC_STATIC, SS_LEFT | SS_NOPREFIX, kMargin, kMargin, textSize.cx, textSize.cy, text);
        const int buttonsTop = kMargin + textSize.cy + 10;
        int x = (width - buttonsWidth) / 2;
        for (int id : buttons_) {
            DWORD style = (id == default_ ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) | WS_TABSTOP;
            tmpl_.Add(static_cast<UINT>(id), WC_BUTTON, style, x, buttonsTop, kButtonWidth, kButtonHeight,
                      ButtonCaption(id));
            x += kButtonWidth + kGap;
        }
        InitModalIndirect(tmpl_.Finish(caption, width, buttonsTop + kButtonHeight + kMargin),
                          owner ? CWnd::FromHandle(owner) : nullptr);
    }

    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        SetDefID(static_cast<UINT>(default_));
        if (HWND button = ::GetDlgItem(m_hWnd, default_)) ::SetFocus(button);
        return FALSE;  // the focus is set
    }

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        const int id = LOWORD(wParam);
        if (HIWORD(wParam) != BN_CLICKED) return CDialog::OnCommand(wParam, lParam);
        if (Has(id)) {
            EndDialog(id);
        } else if (id == IDCANCEL && buttons_.size() == 1 && buttons_[0] == IDOK) {
            EndDialog(IDOK);
        }
        return TRUE;
    }

private:
    bool Has(int id) const { return std::find(buttons_.begin(), buttons_.end(), id) != buttons_.end(); }

    static constexpr UINT kTextId = 0xFFFF;
    std::vector<int> buttons_;
    int default_;
    BuiltTemplate tmpl_;
};

class DesktopDriver : public UiDriver {
public:
    ModalAction OnModalIdle(HWND) override { return ModalAction::WaitForPerson; }

    int OnMessageBox(HWND owner, const std::wstring& text, const std::wstring& caption, UINT type) override {
        MessageBoxDialog box(text, caption, type, owner);
        const INT_PTR answer = box.DoModal();
        return answer > 0 ? static_cast<int>(answer) : 0;
    }

    UINT OnPopupMenu(HWND owner, HMENU menu) override {
        POINT at{0, 0};
        GetCursorPos(&at);
        return RunPopupMenu(menu, owner, at.x, at.y, 0);
    }

    bool OnFileDialog(HWND, const FileDialogRequest& request, FileDialogAnswer*) override {
        return Refuse(request.open ? L"file open dialog" : L"file save dialog");
    }
    bool OnFolderDialog(HWND, const std::wstring&, const std::wstring&, std::wstring*) override {
        return Refuse(L"folder dialog");
    }
    bool OnColorDialog(HWND, COLORREF, COLORREF*) override { return Refuse(L"colour dialog"); }
    bool OnFontDialog(HWND, const LOGFONTW&, LOGFONTW*, COLORREF*) override { return Refuse(L"font dialog"); }
    bool OnPrintDialog(HWND, PrintSetup*) override { return Refuse(L"print dialog"); }

private:
    static bool Refuse(const wchar_t* what) {
        Log(LogLevel::Info, std::wstring(what) + L" cancelled: the desktop has no such dialog");
        return false;
    }
};

}  // namespace

bool PersonDrives() { return g_display.personDrives && g_display.personDrives(); }

UiDriver* ActingDriver() {
    if (UiDriver* driver = GetUiDriver()) return driver;
    if (PersonDrives()) {
        static auto* desktop = new DesktopDriver;
        return desktop;
    }
    return nullptr;
}

}  // namespace platform::ui
