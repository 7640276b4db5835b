// The dialog manager (dialog windows made from templates, the dialog
// procedure, keyboard handling, dialog items), modal loops and CDialog.
#include <algorithm>
#include <atomic>
#include <cwctype>
#include <map>

#include "platform/dialog.h"
#include "platform/docview.h"
#include "platform/format.h"
#include "platform/log.h"
#include "platform/menu.h"
#include "platform/modules.h"
#include "platform/sync.h"
#include "platform/text.h"
#include "uidriver_desktop.h"
#include "winapi_impl.h"

using namespace platform::ui;

namespace {

using Lock = std::lock_guard<std::recursive_mutex>;

struct DialogData : ControlData {
    UINT defId = IDOK;
    INT_PTR result = 0;
    bool ended = false;
    HWND lastFocus = nullptr;
};

std::unique_ptr<ControlData> MakeDialogData() { return std::make_unique<DialogData>(); }

// Ends a dialog on its owner thread when another thread asks.
UINT EndDialogMessage() {
    static const UINT id = RegisterWindowMessageW(L"PlatformEndDialog");
    return id;
}

bool IsButtonOfType(HWND h, std::initializer_list<DWORD> types) {
    if (platform::WindowClassName(h) != WC_BUTTON) return false;
    DWORD t = static_cast<DWORD>(GetWindowLongPtrW(h, GWL_STYLE)) & BS_TYPEMASK;
    return std::find(types.begin(), types.end(), t) != types.end();
}

bool IsPushButton(HWND h) { return IsButtonOfType(h, {BS_PUSHBUTTON, BS_DEFPUSHBUTTON}); }

// The controls of a dialog in tab order: its children, and the children of
// child dialogs that act as controls' containers (property pages).
void TabOrder(HWND dialog, std::vector<HWND>* out) {
    for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        DWORD ex = static_cast<DWORD>(GetWindowLongPtrW(c, GWL_EXSTYLE));
        if (ex & WS_EX_CONTROLPARENT) {
            if (IsWindowVisible(c)) TabOrder(c, out);
        } else {
            out->push_back(c);
        }
    }
}

bool Focusable(HWND h) {
    DWORD style = static_cast<DWORD>(GetWindowLongPtrW(h, GWL_STYLE));
    return (style & WS_TABSTOP) && IsWindowVisible(h) && IsWindowEnabled(h);
}

// The mnemonic of a control's text: the character after a single "&" ("&&"
// shows one "&"), case folded by the one rule of every locale (towupper would
// make 'i' a dotted capital under a Turkish locale, which no key gives); 0
// for none.
wchar_t MnemonicOf(const std::wstring& text) {
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != L'&') continue;
        if (text[i + 1] != L'&') return platform::FoldCase(text[i + 1]);
        ++i;
    }
    return 0;
}

// The shown, enabled label, group box or button of the dialog whose mnemonic
// is `key`, the first after `from` in tab order (around to the start); null
// for none.
HWND MnemonicControl(HWND dialog, HWND from, wchar_t key) {
    const wchar_t wanted = platform::FoldCase(key);
    if (!wanted) return nullptr;
    std::vector<HWND> order;
    TabOrder(dialog, &order);
    const size_t n = order.size();
    auto it = std::find(order.begin(), order.end(), from);
    const size_t start = it == order.end() ? n - 1 : static_cast<size_t>(it - order.begin());
    for (size_t k = 1; k <= n; ++k) {
        HWND h = order[(start + k) % n];
        if (!IsWindowVisible(h) || !IsWindowEnabled(h)) continue;
        const LRESULT code = SendMessageW(h, WM_GETDLGCODE, 0, 0);
        if (!(code & (DLGC_BUTTON | DLGC_STATIC))) continue;
        if ((code & DLGC_STATIC) && platform::WindowClassName(h) == WC_STATIC &&
            (GetWindowLongPtrW(h, GWL_STYLE) & SS_NOPREFIX))
            continue;
        if (MnemonicOf(platform::WindowText(h)) == wanted) return h;
    }
    return nullptr;
}

// A mnemonic chosen: a label or group box gives the focus to the control
// that follows it, a button is pressed (a check box ticks, a radio button is
// chosen).
void ActOnMnemonic(HWND dialog, HWND control) {
    if (SendMessageW(control, WM_GETDLGCODE, 0, 0) & DLGC_STATIC) {
        if (HWND next = GetNextDlgTabItem(dialog, control, FALSE))
            SendMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(next), 1);
        return;
    }
    SendMessageW(control, BM_CLICK, 0, 0);
}

// Gives a push button the default look or takes it away, keeping its other
// style bits.
void SetPushButtonType(HWND h, DWORD type) {
    const DWORD style = static_cast<DWORD>(GetWindowLongPtrW(h, GWL_STYLE));
    if ((style & BS_TYPEMASK) == type) return;
    SendMessageW(h, BM_SETSTYLE, (style & 0xFFFFu & ~static_cast<DWORD>(BS_TYPEMASK)) | type, TRUE);
}

// The dialog whose default button a control's push button stands beside: its
// parent, or the dialog around a page that holds it (a property page).
HWND DialogOfControl(HWND control) {
    HWND dialog = GetParent(control);
    if (!dialog || platform::WindowClassName(dialog) != WC_DIALOG) return nullptr;
    while ((GetWindowLongPtrW(dialog, GWL_EXSTYLE) & WS_EX_CONTROLPARENT) &&
           (GetWindowLongPtrW(dialog, GWL_STYLE) & WS_CHILD)) {
        HWND up = GetParent(dialog);
        if (!up || platform::WindowClassName(up) != WC_DIALOG) break;
        dialog = up;
    }
    return dialog;
}

bool IsRadio(HWND h) { return (SendMessageW(h, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) != 0; }

bool IsUncheckedRadio(HWND h) { return IsRadio(h) && SendMessageW(h, BM_GETCHECK, 0, 0) != BST_CHECKED; }

// Whether two controls of a dialog lie in one group: from a WS_GROUP
// control in tab order up to the next one.
bool InOneGroup(HWND dialog, HWND a, HWND b) {
    std::vector<HWND> order;
    TabOrder(dialog, &order);
    const auto start = [&](HWND h) {
        auto it = std::find(order.begin(), order.end(), h);
        if (it == order.end()) return order.size();
        size_t pos = static_cast<size_t>(it - order.begin());
        while (pos > 0 && !(GetWindowLongPtrW(order[pos], GWL_STYLE) & WS_GROUP)) --pos;
        return pos;
    };
    const size_t first = start(a);
    return first < order.size() && first == start(b);
}

}  // namespace

namespace platform::ui {

LRESULT CALLBACK DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG: return TRUE;
        case WM_CLOSE: {
            HWND cancel = GetDlgItem(hwnd, IDCANCEL);
            if (cancel && !IsWindowEnabled(cancel)) return 0;
            SendMessageW(hwnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(cancel));
            return 0;
        }
        case WM_NULL: return 0;
        case DM_GETDEFID: {
            Lock lock(TreeLock());
            auto* d = DataOf<DialogData>(hwnd);
            return d ? MAKELONG(d->defId, DC_HASDEFID) : 0;
        }
        case DM_SETDEFID: {
            UINT old;
            {
                Lock lock(TreeLock());
                auto* d = DataOf<DialogData>(hwnd);
                if (!d) return FALSE;
                old = d->defId;
                d->defId = static_cast<UINT>(wParam);
            }
            // The default button shows the default style (a focused push
            // button keeps it while it has the focus).
            HWND focus = GetFocus();
            const bool focusedButton = focus && IsPushButton(focus) && DialogOfControl(focus) == hwnd;
            if (HWND o = GetDlgItem(hwnd, static_cast<int>(old)); o && IsPushButton(o) && o != focus)
                SetPushButtonType(o, BS_PUSHBUTTON);
            if (HWND n = GetDlgItem(hwnd, static_cast<int>(wParam)); n && IsPushButton(n) && !focusedButton)
                SetPushButtonType(n, BS_DEFPUSHBUTTON);
            return TRUE;
        }
        case WM_NEXTDLGCTL: {
            HWND target;
            if (LOWORD(lParam)) {
                target = reinterpret_cast<HWND>(wParam);
            } else {
                const HWND focus = GetFocus();
                target = GetNextDlgTabItem(hwnd, focus, wParam != 0);
                // Tab leaves a group of radio buttons whole, also where each
                // of its buttons is a tab stop.
                if (focus && target && IsRadio(focus)) {
                    const HWND first = target;
                    while (target != focus && IsRadio(target) && InOneGroup(hwnd, focus, target)) {
                        target = GetNextDlgTabItem(hwnd, target, wParam != 0);
                        if (!target || target == first) break;
                    }
                }
                // Tab reaches a group of radio buttons at its chosen one.
                if (target && IsUncheckedRadio(target)) {
                    HWND h = target;
                    for (int k = 0; k < 256; ++k) {
                        h = GetNextDlgGroupItem(hwnd, h, FALSE);
                        if (!h || h == target) break;
                        if ((SendMessageW(h, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) &&
                            SendMessageW(h, BM_GETCHECK, 0, 0) == BST_CHECKED) {
                            target = h;
                            break;
                        }
                    }
                }
            }
            if (target) {
                SetFocus(target);
                if (platform::WindowClassName(target) == WC_EDIT) SendMessageW(target, EM_SETSEL, 0, -1);
            }
            return 0;
        }
        case WM_SETFOCUS: {
            HWND first = GetNextDlgTabItem(hwnd, nullptr, FALSE);
            if (first) SetFocus(first);
            return 0;
        }
        case WM_ACTIVATE: {
            // On the desktop a dialog activated with the focus nowhere in it
            // and none to go back to (made while hidden, so its controls could
            // not take the focus then: a modeless editor shown afterwards)
            // gives the focus to its first control, as a modal one does.
            HWND focus = GetFocus();
            if (LOWORD(wParam) != WA_INACTIVE && !platform::GetUiDriver() && platform::ui::PersonDrives() &&
                !(GetWindowLongPtrW(hwnd, GWL_STYLE) & WS_CHILD) &&
                !(focus && (focus == hwnd || IsChild(hwnd, focus)))) {
                HWND last = nullptr;
                {
                    Lock lock(TreeLock());
                    if (ui::Window* w = ui::Find(hwnd)) last = w->lastFocus;
                }
                if (!(last && IsChild(hwnd, last) && IsWindowVisible(last)))
                    if (HWND first = GetNextDlgTabItem(hwnd, nullptr, FALSE)) {
                        SetFocus(first);
                        if (platform::WindowClassName(first) == WC_EDIT) SendMessageW(first, EM_SETSEL, 0, -1);
                    }
            }
            return DefWindowProcW(hwnd, message, wParam, lParam);
        }
        case WM_ERASEBKGND: {
            HDC dc = reinterpret_cast<HDC>(wParam);
            if (!dc) return 0;
            CDC cdc;
            cdc.Attach(dc);
            RECT r;
            GetClientRect(hwnd, &r);
            cdc.FillSolidRect(&r, GetSysColor(COLOR_BTNFACE));
            cdc.Detach();
            return 1;
        }
        case WM_COMMAND:
        case WM_NOTIFY:
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORDLG:
        case WM_CTLCOLORBTN: return 0;
        default:
            if (message == EndDialogMessage() && message != 0) return EndDialog(hwnd, static_cast<INT_PTR>(wParam));
            return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

void ShowDefaultButton(HWND button, HWND focus) {
    HWND dialog = DialogOfControl(button);
    if (!dialog) return;
    // A push button of the same dialog that takes the focus sets the look itself.
    if (focus != button && focus && IsPushButton(focus) && DialogOfControl(focus) == dialog) return;
    HWND standing = focus == button ? button : nullptr;
    if (!standing) {
        const LRESULT def = SendMessageW(dialog, DM_GETDEFID, 0, 0);
        if (HIWORD(def) == DC_HASDEFID) standing = GetDlgItem(dialog, static_cast<int>(LOWORD(def)));
        if (standing && !IsPushButton(standing)) standing = nullptr;
    }
    std::vector<HWND> order;
    TabOrder(dialog, &order);
    for (HWND h : order)
        if (h != standing && IsPushButton(h)) SetPushButtonType(h, BS_PUSHBUTTON);
    if (standing) SetPushButtonType(standing, BS_DEFPUSHBUTTON);
}

void RegisterDialogClass() {
    WindowClass c;
    c.name = WC_DIALOG;
    c.proc = &DialogProc;
    c.hasBackground = true;
    c.background = GetSysColor(COLOR_BTNFACE);
    c.makeData = &MakeDialogData;
    RegisterBuiltInClass(c);
    WindowClass plain;
    plain.name = L"AfxWnd";
    plain.proc = &DefWindowProcW;
    plain.hasBackground = true;
    plain.background = GetSysColor(COLOR_WINDOW);
    RegisterBuiltInClass(plain);
}

}  // namespace platform::ui

namespace platform {

CFont* DialogFont(WORD pointSize, LPCWSTR faceName) {
    // Fonts of dialog templates live as long as the process (never destroyed,
    // as windows may use them until the end); guarded by the mutex.
    static auto* mutex = new std::mutex;
    static auto* fonts = new std::map<std::pair<WORD, std::wstring>, CFont*>;
    std::lock_guard<std::mutex> lock(*mutex);
    auto key = std::make_pair(pointSize ? pointSize : WORD(8), std::wstring(faceName ? faceName : L"MS Shell Dlg"));
    CFont*& slot = (*fonts)[key];
    if (!slot) {
        // The faces templates name for the dialog font are drawn with DejaVu
        // Sans Condensed: its letters average 6.1 pixels at 8 points, close to
        // the 6 pixels a 4-unit width stands for (the fixed base units), where
        // DejaVu Sans takes 6.8 and cuts the texts laid out for those units.
        // Its glyphs are as tall as DejaVu Sans' at the same size.
        std::wstring face = key.second;
        if (EqualsNoCase(face, L"MS Sans Serif") || EqualsNoCase(face, L"MS Shell Dlg") ||
            EqualsNoCase(face, L"MS Shell Dlg 2"))
            face = L"DejaVu Sans Condensed";
        slot = new CFont;
        slot->CreatePointFont(key.first * 10, face.c_str());
    }
    return slot;
}

HWND CreateDialogFromTemplate(const DialogTemplate* tmpl, HWND owner, CWnd* dialog, LPARAM param, bool child) {
    if (!tmpl) return nullptr;
    DWORD style = tmpl->style;
    if (child) style = (style & ~(WS_POPUP | WS_CAPTION | WS_THICKFRAME | DS_MODALFRAME)) | WS_CHILD;
    DWORD exStyle = tmpl->exStyle;
    if (child) exStyle |= WS_EX_CONTROLPARENT;
    // The window's size: the client area of the template plus the frame.
    int cw = DialogUnitsToPixelsX(tmpl->cx), ch = DialogUnitsToPixelsY(tmpl->cy);
    ui::Frame f = ui::FrameOf(style, exStyle);
    int w = cw + f.left + f.right, h = ch + f.top + f.bottom;
    int x = DialogUnitsToPixelsX(tmpl->x), y = DialogUnitsToPixelsY(tmpl->y);
    bool center = !child && ((style & DS_CENTER) || (tmpl->x == 0 && tmpl->y == 0));
    if (!child && owner && !center) {
        POINT o{0, 0};
        ClientToScreen(owner, &o);
        x += o.x, y += o.y;
    }
    HWND hwnd;
    std::wstring caption = tmpl->caption ? tmpl->caption : L"";
    if (dialog) {
        if (!dialog->CreateEx(exStyle, WC_DIALOG, caption.c_str(), style & ~WS_VISIBLE, x, y, w, h, owner,
                              child ? reinterpret_cast<HMENU>(static_cast<UINT_PTR>(tmpl->id)) : nullptr))
            return nullptr;
        hwnd = dialog->m_hWnd;
    } else {
        hwnd = CreateWindowExW(exStyle, WC_DIALOG, caption.c_str(), style & ~WS_VISIBLE, x, y, w, h, owner,
                               nullptr, nullptr, nullptr);
        if (!hwnd) return nullptr;
    }
    {
        Lock lock(TreeLock());
        if (ui::Window* win = ui::Find(hwnd)) win->resourceName = tmpl->name ? tmpl->name : L"";
    }
    CFont* font = DialogFont(tmpl->pointSize, tmpl->faceName);
    SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font->m_hObject), FALSE);
    for (size_t i = 0; i < tmpl->itemCount; ++i) {
        const DialogItemTemplate& item = tmpl->items[i];
        DWORD itemStyle = item.style | WS_CHILD;
        if (!(item.exStyle & PLATFORM_ITEM_HIDDEN)) itemStyle |= WS_VISIBLE;
        RECT r{item.x, item.y, item.x + item.cx, item.y + item.cy};
        DialogUnitsToPixels(&r);
        LPCWSTR cls = item.className ? item.className : WC_STATIC;
        if (!ui::FindClass(cls)) {
            Log(LogLevel::Warning, std::wstring(L"dialog ") + (tmpl->name ? tmpl->name : L"") +
                                       L": unknown control class " + cls + L"; a plain window stands in");
            cls = L"AfxWnd";
        }
        HWND c = CreateWindowExW(item.exStyle & ~PLATFORM_ITEM_HIDDEN, cls, item.caption ? item.caption : L"",
                                 itemStyle, r.left, r.top, r.right - r.left, r.bottom - r.top, hwnd,
                                 reinterpret_cast<HMENU>(static_cast<UINT_PTR>(item.id)), nullptr, nullptr);
        if (!c) continue;
        {
            Lock lock(TreeLock());
            if (ui::Window* cwin = ui::Find(c)) cwin->resourceName = item.name ? item.name : L"";
        }
        SendMessageW(c, WM_SETFONT, reinterpret_cast<WPARAM>(font->m_hObject), FALSE);
        UINT add = 0;
        std::wstring cn = platform::WindowClassName(c);
        if (cn == WC_COMBOBOX) add = CB_ADDSTRING;
        else if (cn == WC_LISTBOX) add = LB_ADDSTRING;
        for (size_t k = 0; add && k < item.initialItemCount; ++k)
            SendMessageW(c, add, 0, reinterpret_cast<LPARAM>(item.initialItems[k]));
        if (IsButtonOfType(c, {BS_DEFPUSHBUTTON})) {
            Lock lock(TreeLock());
            if (auto* d = ui::DataOf<DialogData>(hwnd)) d->defId = item.id;
        }
    }
    if (center) {
        CWnd temp(hwnd);
        temp.CenterWindow();
        temp.m_hWnd = nullptr;
    }
    HWND first = GetNextDlgTabItem(hwnd, nullptr, FALSE);
    LRESULT setFocus = SendMessageW(hwnd, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), param);
    if (!IsWindow(hwnd)) return nullptr;
    if (setFocus && !child) {
        first = GetNextDlgTabItem(hwnd, nullptr, FALSE);
        if (first) SetFocus(first);
    }
    if (tmpl->style & WS_VISIBLE) ShowWindow(hwnd, child ? SW_SHOWNA : SW_SHOW);
    return hwnd;
}

}  // namespace platform

// ---- dialog items and keyboard ----

BOOL EndDialog(HWND dialog, INT_PTR result) {
    if (GetWindowThreadProcessId(dialog, nullptr) != GetCurrentThreadId())
        return SendMessageW(dialog, EndDialogMessage(), static_cast<WPARAM>(result), 0) ? TRUE : FALSE;
    {
        Lock lock(TreeLock());
        auto* d = DataOf<DialogData>(dialog);
        if (!d) return FALSE;
        d->result = result;
        d->ended = true;
    }
    CWnd* wnd = CWnd::FromHandlePermanent(dialog);
    if (wnd && wnd->ContinueModal()) wnd->EndModalLoop(static_cast<int>(result));
    else ShowWindow(dialog, SW_HIDE);
    return TRUE;
}

LRESULT SendDlgItemMessageW(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
    HWND item = GetDlgItem(dialog, id);
    return item ? SendMessageW(item, message, wParam, lParam) : 0;
}

BOOL SetDlgItemTextW(HWND dialog, int id, LPCWSTR text) {
    HWND item = GetDlgItem(dialog, id);
    return item ? SetWindowTextW(item, text) : FALSE;
}

UINT GetDlgItemTextW(HWND dialog, int id, LPWSTR buffer, int max) {
    HWND item = GetDlgItem(dialog, id);
    if (!item) {
        if (buffer && max > 0) buffer[0] = 0;
        return 0;
    }
    return static_cast<UINT>(GetWindowTextW(item, buffer, max));
}

BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned) {
    std::wstring text = isSigned ? platform::FormatW(L"%d", static_cast<int>(value)) : platform::FormatW(L"%u", value);
    return SetDlgItemTextW(dialog, id, text.c_str());
}

UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned) {
    if (translated) *translated = FALSE;
    HWND item = GetDlgItem(dialog, id);
    if (!item) return 0;
    std::wstring text = platform::WindowText(item);
    size_t i = 0;
    while (i < text.size() && (text[i] == L' ' || text[i] == L'\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == L'-' || text[i] == L'+')) {
        if (text[i] == L'-' && !isSigned) return 0;
        negative = text[i] == L'-';
        ++i;
    }
    if (i >= text.size() || !std::iswdigit(static_cast<wint_t>(text[i]))) return 0;
    long long v = 0;
    while (i < text.size() && std::iswdigit(static_cast<wint_t>(text[i]))) {
        v = v * 10 + (text[i] - L'0');
        if (v > 0xFFFFFFFFLL) return 0;
        ++i;
    }
    while (i < text.size() && (text[i] == L' ' || text[i] == L'\t')) ++i;
    if (i != text.size()) return 0;
    if (negative) v = -v;
    if (isSigned && (v < INT32_MIN || v > INT32_MAX)) return 0;
    if (translated) *translated = TRUE;
    return static_cast<UINT>(v);
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check) {
    HWND item = GetDlgItem(dialog, id);
    if (!item) return FALSE;
    SendMessageW(item, BM_SETCHECK, check, 0);
    return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id) {
    HWND item = GetDlgItem(dialog, id);
    return item ? static_cast<UINT>(SendMessageW(item, BM_GETCHECK, 0, 0)) : 0;
}

BOOL CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId) {
    for (int id = firstId; id <= lastId; ++id)
        if (HWND item = GetDlgItem(dialog, id)) SendMessageW(item, BM_SETCHECK, id == checkId ? BST_CHECKED : BST_UNCHECKED, 0);
    return TRUE;
}

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
    std::vector<HWND> order;
    TabOrder(dialog, &order);
    if (order.empty()) return nullptr;
    auto it = std::find(order.begin(), order.end(), control);
    size_t n = order.size();
    size_t start = it == order.end() ? (previous ? 0 : n - 1) : static_cast<size_t>(it - order.begin());
    for (size_t k = 1; k <= n; ++k) {
        size_t i = previous ? (start + n - k) % n : (start + k) % n;
        if (Focusable(order[i])) return order[i];
    }
    return nullptr;
}

HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous) {
    // The group holding `control`: from the previous WS_GROUP control to the next one.
    std::vector<HWND> order;
    TabOrder(dialog, &order);
    auto it = std::find(order.begin(), order.end(), control);
    if (it == order.end()) return nullptr;
    size_t pos = static_cast<size_t>(it - order.begin());
    size_t first = pos;
    while (first > 0 && !(GetWindowLongPtrW(order[first], GWL_STYLE) & WS_GROUP)) --first;
    size_t last = pos + 1;
    while (last < order.size() && !(GetWindowLongPtrW(order[last], GWL_STYLE) & WS_GROUP)) ++last;
    size_t n = last - first;
    for (size_t k = 1; k <= n; ++k) {
        size_t i = first + (previous ? (pos - first + n - k) % n : (pos - first + k) % n);
        if (IsWindowVisible(order[i]) && IsWindowEnabled(order[i])) return order[i];
    }
    return control;
}

BOOL MapDialogRect(HWND, LPRECT rect) {
    if (!rect) return FALSE;
    platform::DialogUnitsToPixels(rect);
    return TRUE;
}

BOOL IsDialogMessageW(HWND dialog, LPMSG msg) {
    if (!msg || !dialog || (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd))) return FALSE;
    if (msg->message != WM_KEYDOWN && msg->message != WM_CHAR && msg->message != WM_KEYUP &&
        msg->message != WM_SYSCHAR)
        return FALSE;
    HWND focus = GetFocus();
    LRESULT code = focus ? SendMessageW(focus, WM_GETDLGCODE, msg->wParam, reinterpret_cast<LPARAM>(msg)) : 0;
    // Mnemonics: Alt+letter, or the letter alone where the focused control
    // takes no characters (a button).
    if (msg->message == WM_SYSCHAR ||
        (msg->message == WM_CHAR && !(code & (DLGC_WANTCHARS | DLGC_WANTALLKEYS | DLGC_WANTMESSAGE)))) {
        if (HWND control = MnemonicControl(dialog, focus, static_cast<wchar_t>(msg->wParam))) {
            ActOnMnemonic(dialog, control);
            return TRUE;
        }
    }
    if (msg->message == WM_KEYDOWN && !(code & (DLGC_WANTALLKEYS | DLGC_WANTMESSAGE))) {
        switch (msg->wParam) {
            case VK_RETURN: {
                if (focus && IsPushButton(focus)) {
                    // The focused button is pressed: its own parent hears it,
                    // which for a button of a property page is the page, not
                    // the sheet whose keys these are.
                    if (IsWindowEnabled(focus))
                        SendMessageW(GetParent(focus), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(focus), BN_CLICKED),
                                     reinterpret_cast<LPARAM>(focus));
                    return TRUE;
                }
                LRESULT def = SendMessageW(dialog, DM_GETDEFID, 0, 0);
                UINT id = HIWORD(def) == DC_HASDEFID ? LOWORD(def) : IDOK;
                HWND button = GetDlgItem(dialog, static_cast<int>(id));
                if (button && !IsWindowEnabled(button)) return TRUE;
                SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
                return TRUE;
            }
            case VK_ESCAPE: {
                HWND cancel = GetDlgItem(dialog, IDCANCEL);
                if (cancel && !IsWindowEnabled(cancel)) return TRUE;
                SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(cancel));
                return TRUE;
            }
            case VK_TAB:
                if (!(code & DLGC_WANTTAB)) {
                    bool back = GetKeyState(VK_SHIFT) < 0;
                    SendMessageW(dialog, WM_NEXTDLGCTL, back ? 1 : 0, 0);
                    return TRUE;
                }
                break;
            case VK_LEFT:
            case VK_UP:
            case VK_RIGHT:
            case VK_DOWN:
                if (!(code & DLGC_WANTARROWS) && focus) {
                    bool back = msg->wParam == VK_LEFT || msg->wParam == VK_UP;
                    // A label or group box in the group (one without
                    // WS_GROUP after a radio group) takes no focus: the
                    // arrow goes on past it.
                    HWND next = focus;
                    for (int k = 0; k < 256; ++k) {
                        next = GetNextDlgGroupItem(dialog, next, back);
                        if (!next || next == focus || !(SendMessageW(next, WM_GETDLGCODE, 0, 0) & DLGC_STATIC)) break;
                    }
                    if (next && next != focus) {
                        SetFocus(next);
                        if (IsButtonOfType(next, {BS_AUTORADIOBUTTON})) SendMessageW(next, BM_CLICK, 0, 0);
                    }
                    return TRUE;
                }
                break;
            default: break;
        }
    }
    TranslateMessage(msg);
    DispatchMessageW(msg);
    return TRUE;
}

// ---- modal loops ----

int CWnd::RunModalLoop(DWORD) {
    while (continueModal_) {
        MSG msg;
        while (continueModal_ && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                // The thread is asked to end: the loop ends and the request stays for the outer loop.
                PostQuitMessage(static_cast<int>(msg.wParam));
                EndModalLoop(-1);
                break;
            }
            if (!WalkPreTranslate(&msg)) {
                TranslateMessage(&msg);
                DispatchMessageW(&msg);
            }
        }
        if (!continueModal_) break;
        if (!::IsWindow(m_hWnd)) {
            continueModal_ = false;
            break;
        }
        switch (DriveModal(m_hWnd)) {
            case DriveResult::Again: break;
            case DriveResult::Wait:
                if (MsgWaitForMultipleObjects(0, nullptr, FALSE, 30000, QS_ALLINPUT) == WAIT_TIMEOUT) {
                    platform::Log(platform::LogLevel::Warning,
                                  L"modal dialog \"" + platform::WindowText(m_hWnd) +
                                      L"\": no message came within 30 s; it is cancelled");
                    SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
                    if (continueModal_) EndModalLoop(IDCANCEL);
                }
                break;
            case DriveResult::WaitForPerson:
                MsgWaitForMultipleObjects(0, nullptr, FALSE, INFINITE, QS_ALLINPUT);
                break;
            case DriveResult::Close:
                SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                            reinterpret_cast<LPARAM>(::GetDlgItem(m_hWnd, IDCANCEL)));
                if (continueModal_) EndModalLoop(IDCANCEL);
                break;
        }
    }
    return modalResult_;
}

// ---- CDialog ----

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_COMMAND(IDOK, &CDialog::OnOK)
    ON_COMMAND(IDCANCEL, &CDialog::OnCancel)
    ON_MESSAGE(WM_INITDIALOG, &CDialog::OnInitDialogMessage)
END_MESSAGE_MAP()

CDialog::CDialog() = default;

CDialog::CDialog(UINT templateId, CWnd* parent) : m_nTemplateId(templateId), m_pParentWnd(parent) {}

CDialog::CDialog(LPCWSTR templateName, CWnd* parent) : m_pParentWnd(parent) {
    if (IS_INTRESOURCE(templateName)) m_nTemplateId = static_cast<UINT>(reinterpret_cast<ULONG_PTR>(templateName));
    else templateName_ = templateName ? templateName : L"";
}

CDialog::~CDialog() {
    if (m_hWnd && ::IsWindow(m_hWnd)) DestroyWindow();
}

const platform::DialogTemplate* CDialog::FindTemplate() const {
    if (m_lpDialogTemplate) return m_lpDialogTemplate;
    if (!templateName_.empty()) {
        HRSRC r = FindResourceW(platform::GetResourceModule(), templateName_.c_str(), RT_DIALOG);
        if (!r) r = FindResourceW(platform::ModuleOfAddress(*reinterpret_cast<void* const*>(this)),
                                  templateName_.c_str(), RT_DIALOG);
        if (!r) r = FindResourceW(nullptr, templateName_.c_str(), RT_DIALOG);
        return r ? static_cast<const platform::DialogTemplate*>(LockResource(LoadResource(nullptr, r))) : nullptr;
    }
    // The module of the dialog's class (its virtual table) first.
    HMODULE own = platform::ModuleOfAddress(*reinterpret_cast<void* const*>(this));
    if (own)
        if (const platform::DialogTemplate* t = platform::FindDialogTemplate(own, m_nTemplateId)) return t;
    return platform::FindDialogTemplate(nullptr, m_nTemplateId);
}

HWND CDialog::CreateFromTemplate(const platform::DialogTemplate* tmpl, HWND owner, bool) {
    return platform::CreateDialogFromTemplate(tmpl, owner, this, 0, false);
}

LRESULT CDialog::OnInitDialogMessage(WPARAM, LPARAM) {
    // Controls bound by DDX_Control are attached before OnInitDialog runs its own code.
    return OnInitDialog();
}

BOOL CDialog::OnInitDialog() {
    UpdateData(FALSE);
    return TRUE;
}

BOOL CDialog::InitModalIndirect(const platform::DialogTemplate* tmpl, CWnd* parent) {
    m_lpDialogTemplate = tmpl;
    if (parent) m_pParentWnd = parent;
    return tmpl != nullptr;
}

INT_PTR CDialog::DoModal() {
    const platform::DialogTemplate* tmpl = FindTemplate();
    if (!tmpl) {
        platform::Log(platform::LogLevel::Error,
                      platform::FormatW(L"DoModal: dialog template %u not found", m_nTemplateId));
        return -1;
    }
    const HWND before = ::GetActiveWindow();
    HWND owner = m_pParentWnd ? m_pParentWnd->GetSafeHwnd() : before;
    while (owner && (::GetWindowLongPtrW(owner, GWL_STYLE) & WS_CHILD)) owner = ::GetParent(owner);
    bool enableOwner = owner && ::IsWindowEnabled(owner) && owner != m_hWnd;
    if (enableOwner) ::EnableWindow(owner, FALSE);
    modalResult_ = -1;
    continueModal_ = true;
    HWND hwnd = CreateFromTemplate(tmpl, owner, true);
    if (hwnd) {
        if (continueModal_) {
            ShowWindow(SW_SHOW);
            // On the desktop the person types into the dialog at once: the
            // first control the Tab key reaches has the focus unless the
            // dialog put it elsewhere (its controls were not yet shown when
            // it was made).
            if (!platform::GetUiDriver() && platform::ui::PersonDrives()) {
                HWND focus = ::GetFocus();
                if (focus != m_hWnd && !::IsChild(m_hWnd, focus))
                    if (HWND first = ::GetNextDlgTabItem(m_hWnd, nullptr, FALSE)) {
                        ::SetFocus(first);
                        if (platform::WindowClassName(first) == WC_EDIT) ::SendMessageW(first, EM_SETSEL, 0, -1);
                    }
            }
            RunModalLoop(0);
        }
        if (!continueModal_ && modalResult_ == -1) {
            Lock lock(TreeLock());
            if (auto* d = DataOf<DialogData>(hwnd); d && d->ended) modalResult_ = static_cast<int>(d->result);
        }
    } else {
        continueModal_ = false;
    }
    continueModal_ = false;
    if (enableOwner) ::EnableWindow(owner, TRUE);
    if (m_hWnd) {
        SetWindowPos(nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
        if (::GetActiveWindow() == m_hWnd)
            if (HWND back = platform::ui::WindowActiveAfterModal(owner, before, m_hWnd)) ::SetActiveWindow(back);
        DestroyWindow();
    }
    return modalResult_;
}

BOOL CDialog::Create(UINT templateId, CWnd* parent) {
    m_nTemplateId = templateId;
    templateName_.clear();
    if (parent) m_pParentWnd = parent;
    const platform::DialogTemplate* tmpl = FindTemplate();
    return tmpl ? CreateIndirect(tmpl, parent) : FALSE;
}

BOOL CDialog::Create(LPCWSTR templateName, CWnd* parent) {
    if (IS_INTRESOURCE(templateName))
        return Create(static_cast<UINT>(reinterpret_cast<ULONG_PTR>(templateName)), parent);
    templateName_ = templateName ? templateName : L"";
    if (parent) m_pParentWnd = parent;
    const platform::DialogTemplate* tmpl = FindTemplate();
    return tmpl ? CreateIndirect(tmpl, parent) : FALSE;
}

BOOL CDialog::CreateIndirect(const platform::DialogTemplate* tmpl, CWnd* parent) {
    if (parent) m_pParentWnd = parent;
    HWND owner = m_pParentWnd ? m_pParentWnd->GetSafeHwnd() : nullptr;
    bool child = (tmpl->style & WS_CHILD) != 0;
    return platform::CreateDialogFromTemplate(tmpl, owner, this, 0, child) != nullptr;
}

void CDialog::OnOK() {
    if (!UpdateData(TRUE)) return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

void CDialog::EndDialog(int result) {
    if (m_hWnd) ::EndDialog(m_hWnd, result);
    else if (ContinueModal()) EndModalLoop(result);
}

void CDialog::NextDlgCtrl() const { ::SendMessageW(m_hWnd, WM_NEXTDLGCTL, 0, 0); }
void CDialog::PrevDlgCtrl() const { ::SendMessageW(m_hWnd, WM_NEXTDLGCTL, 1, 0); }

void CDialog::GotoDlgCtrl(CWnd* control) {
    if (control) ::SendMessageW(m_hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control->m_hWnd), 1);
}

void CDialog::SetDefID(UINT id) { ::SendMessageW(m_hWnd, DM_SETDEFID, id, 0); }

DWORD CDialog::GetDefID() const { return static_cast<DWORD>(::SendMessageW(m_hWnd, DM_GETDEFID, 0, 0)); }

void CDialog::MapDialogRect(LPRECT rect) const { ::MapDialogRect(m_hWnd, rect); }

namespace {

// Keys that type a character when neither Ctrl nor Alt is held.
bool TypesCharacter(WPARAM key) {
    // 0x60..0x6F: the keypad's digits and operators; 0xBA..0xC0, 0xDB..0xDF
    // and 0xE2: punctuation.
    return key == VK_SPACE || (key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z') ||
           (key >= 0x60 && key <= 0x6F) || (key >= 0xBA && key <= 0xC0) || (key >= 0xDB && key <= 0xDF) ||
           key == 0xE2;
}

// Whether the focused control keeps a key for itself: a control that takes
// typed characters keeps the keys that type one; an edit also keeps every
// key without Ctrl or Alt and its own clipboard, selection and word keys.
bool FocusKeepsKey(const MSG* msg) {
    HWND focus = ::GetFocus();
    if (!focus) return false;
    LRESULT code = ::SendMessageW(focus, WM_GETDLGCODE, msg->wParam, reinterpret_cast<LPARAM>(msg));
    bool ctrl = ::GetKeyState(VK_CONTROL) < 0, alt = msg->message == WM_SYSKEYDOWN || ::GetKeyState(VK_MENU) < 0;
    if (alt) return false;
    if (code & DLGC_HASSETSEL) {
        if (!ctrl) return true;
        switch (msg->wParam) {
            case 'C':
            case 'X':
            case 'V':
            case 'A':
            case VK_INSERT:
            case VK_LEFT:
            case VK_RIGHT:
            case VK_HOME:
            case VK_END:
            case VK_DELETE:
            case VK_BACK: return true;
            default: return false;
        }
    }
    return !ctrl && (code & DLGC_WANTCHARS) && TypesCharacter(msg->wParam);
}

// A form inside a frame (a child dialog: a docked bar's page, a view's
// form) offers a key press to the frames above it before taking it as a
// dialog does, so the frames' accelerators act while the focus is in the
// form. The form's own keys (Tab, Enter, Escape, arrows) stay its own
// unless a frame has them as accelerators.
bool FramesTakeKey(HWND form, MSG* msg) {
    if (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN) return false;
    if (!(::GetWindowLongPtrW(form, GWL_STYLE) & WS_CHILD) || FocusKeepsKey(msg)) return false;
    for (HWND h = ::GetParent(form); h; h = ::GetParent(h)) {
        if (auto* frame = dynamic_cast<CFrameWnd*>(CWnd::FromHandlePermanent(h)))
            if (frame->PreTranslateMessage(msg)) return true;
        if (!(::GetWindowLongPtrW(h, GWL_STYLE) & WS_CHILD)) break;
    }
    return false;
}

// Ctrl+Tab, Ctrl+Page Up and Ctrl+Page Down: the keys that choose the page
// of a property sheet or tab container above a dialog that is a page.
bool IsPageKey(const MSG* msg) {
    return msg->message == WM_KEYDOWN && ::GetKeyState(VK_CONTROL) < 0 &&
           (msg->wParam == VK_TAB || msg->wParam == VK_PRIOR || msg->wParam == VK_NEXT);
}

}  // namespace

BOOL CDialog::PreTranslateMessage(MSG* msg) {
    if (msg->message >= WM_KEYDOWN && msg->message <= WM_SYSCHAR && m_hWnd) {
        // A page leaves the page keys to the windows above it.
        if ((::GetWindowLongPtrW(m_hWnd, GWL_STYLE) & WS_CHILD) && IsPageKey(msg)) return FALSE;
        if (FramesTakeKey(m_hWnd, msg)) return TRUE;
        return ::IsDialogMessageW(m_hWnd, msg);
    }
    return FALSE;
}

BOOL CDialog::OnCmdMsg(UINT id, int code, void* extra, void* handlerInfo) {
    return CWnd::OnCmdMsg(id, code, extra, handlerInfo);
}
