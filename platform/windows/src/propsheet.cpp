// Property sheets and pages, wizard mode.
#include "platform/propsheet.h"

#include <algorithm>

#include "platform/app.h"
#include "platform/format.h"
#include "platform/log.h"
#include "platform/menu.h"
#include "winapi_impl.h"

namespace {

constexpr int kMargin = 7;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 23;
constexpr int kButtonGap = 6;

CSize PageSize(const platform::DialogTemplate* tmpl) {
    if (!tmpl) return CSize(200, 150);
    return CSize(platform::DialogUnitsToPixelsX(tmpl->cx), platform::DialogUnitsToPixelsY(tmpl->cy));
}

}  // namespace

// ---- CPropertyPage ----

IMPLEMENT_DYNAMIC(CPropertyPage, CDialog)

CPropertyPage::CPropertyPage() = default;

CPropertyPage::CPropertyPage(UINT templateId, UINT captionId) { Construct(templateId, captionId); }

CPropertyPage::CPropertyPage(LPCWSTR templateName, UINT captionId) : CDialog(templateName) {
    if (captionId) m_strCaption.LoadString(captionId);
}

void CPropertyPage::Construct(UINT templateId, UINT captionId) {
    m_nTemplateId = templateId;
    if (captionId && m_strCaption.LoadString(captionId)) m_psp.dwFlags |= PSP_USETITLE;
}

BOOL CPropertyPage::OnSetActive() {
    if (firstSetActive_) firstSetActive_ = false;
    else UpdateData(FALSE);
    return TRUE;
}

BOOL CPropertyPage::OnKillActive() { return UpdateData(TRUE); }

BOOL CPropertyPage::OnApply() {
    OnOK();
    return TRUE;
}

void CPropertyPage::OnReset() { OnCancel(); }
BOOL CPropertyPage::OnQueryCancel() { return TRUE; }
LRESULT CPropertyPage::OnWizardBack() { return 0; }
LRESULT CPropertyPage::OnWizardNext() { return 0; }
BOOL CPropertyPage::OnWizardFinish() { return TRUE; }
void CPropertyPage::OnOK() {}
void CPropertyPage::OnCancel() {}

// The sheet handles the keyboard of its pages.
BOOL CPropertyPage::PreTranslateMessage(MSG*) { return FALSE; }

void CPropertyPage::SetModified(BOOL changed) {
    if (sheet_ && sheet_->m_hWnd) sheet_->SendMessage(changed ? PSM_CHANGED : PSM_UNCHANGED, reinterpret_cast<WPARAM>(m_hWnd));
    else modified_ = changed != FALSE;
}

LRESULT CPropertyPage::QuerySiblings(WPARAM wParam, LPARAM lParam) {
    if (!sheet_) return 0;
    for (int i = 0; i < sheet_->GetPageCount(); ++i) {
        CPropertyPage* p = sheet_->GetPage(i);
        if (p == this || !p->m_hWnd) continue;
        if (LRESULT r = p->SendMessage(PSM_QUERYSIBLINGS, wParam, lParam)) return r;
    }
    return 0;
}

// ---- CPropertySheet ----

IMPLEMENT_DYNAMIC(CPropertySheet, CWnd)

BEGIN_MESSAGE_MAP(CPropertySheet, CWnd)
    ON_MESSAGE(PSM_SETWIZBUTTONS, &CPropertySheet::OnSetWizButtons)
    ON_MESSAGE(PSM_CHANGED, &CPropertySheet::OnChanged)
    ON_MESSAGE(PSM_UNCHANGED, &CPropertySheet::OnUnchanged)
    ON_MESSAGE(PSM_PRESSBUTTON, &CPropertySheet::OnPressButton)
    ON_MESSAGE(PSM_SETCURSEL, &CPropertySheet::OnSetCurSel)
    ON_MESSAGE(PSM_SETCURSELID, &CPropertySheet::OnSetCurSelId)
    ON_MESSAGE(PSM_SETTITLEW, &CPropertySheet::OnSetTitle)
    ON_MESSAGE(PSM_SETFINISHTEXTW, &CPropertySheet::OnSetFinishText)
    ON_MESSAGE(PSM_GETCURRENTPAGEHWND, &CPropertySheet::OnGetCurrentPage)
    ON_MESSAGE(PSM_GETTABCONTROL, &CPropertySheet::OnGetTabControl)
    ON_MESSAGE(PSM_APPLY, &CPropertySheet::OnApplyMessage)
    ON_MESSAGE(PSM_CANCELTOCLOSE, &CPropertySheet::OnCancelToClose)
    ON_NOTIFY(TCN_SELCHANGING, AFX_IDC_TAB_CONTROL, &CPropertySheet::OnTabChanging)
    ON_NOTIFY(TCN_SELCHANGE, AFX_IDC_TAB_CONTROL, &CPropertySheet::OnTabChange)
END_MESSAGE_MAP()

CPropertySheet::CPropertySheet() = default;

CPropertySheet::CPropertySheet(LPCWSTR caption, CWnd* parent, UINT selectPage) { Construct(caption, parent, selectPage); }

CPropertySheet::CPropertySheet(UINT captionId, CWnd* parent, UINT selectPage) {
    CString caption;
    caption.LoadString(captionId);
    Construct(caption, parent, selectPage);
}

CPropertySheet::~CPropertySheet() {
    // Pages are often members of a derived sheet and gone by now: only the
    // sheet's own window is closed here (each page closes its own).
    if (m_hWnd && ::IsWindow(m_hWnd)) DestroyWindow();
}

void CPropertySheet::Construct(LPCWSTR caption, CWnd* parent, UINT selectPage) {
    title_ = caption ? caption : L"";
    m_pParentWnd = parent;
    m_psh.nStartPage = selectPage;
}

void CPropertySheet::AddPage(CPropertyPage* page) {
    if (!page) return;
    pages_.push_back(page);
    page->sheet_ = this;
    m_psh.nPages = static_cast<UINT>(pages_.size());
    if (m_hWnd) {
        if (tab_.m_hWnd) {
            const platform::DialogTemplate* t = page->FindTemplate();
            CString text = !page->m_strCaption.IsEmpty() ? page->m_strCaption : CString(t && t->caption ? t->caption : L"");
            tab_.InsertItem(static_cast<int>(pages_.size()) - 1, text);
        }
        if (active_ < 0) Activate(0);
    }
}

void CPropertySheet::RemovePage(CPropertyPage* page) { RemovePage(GetPageIndex(page)); }

void CPropertySheet::RemovePage(int index) {
    if (index < 0 || index >= GetPageCount()) return;
    CPropertyPage* page = pages_[static_cast<size_t>(index)];
    if (index == active_ && GetPageCount() > 1) Activate(index == 0 ? 1 : index - 1);
    if (page->m_hWnd) page->DestroyWindow();
    page->sheet_ = nullptr;
    page->firstSetActive_ = true;
    pages_.erase(pages_.begin() + index);
    if (tab_.m_hWnd) tab_.DeleteItem(index);
    if (active_ > index) --active_;
    else if (active_ == index) active_ = -1;
    m_psh.nPages = static_cast<UINT>(pages_.size());
}

CPropertyPage* CPropertySheet::GetPage(int index) const {
    return index >= 0 && index < GetPageCount() ? pages_[static_cast<size_t>(index)] : nullptr;
}

int CPropertySheet::GetPageIndex(CPropertyPage* page) const {
    auto it = std::find(pages_.begin(), pages_.end(), page);
    return it == pages_.end() ? -1 : static_cast<int>(it - pages_.begin());
}

CPropertyPage* CPropertySheet::GetActivePage() const {
    if (active_ >= 0) return pages_[static_cast<size_t>(active_)];
    int start = static_cast<int>(m_psh.nStartPage);
    return GetPage(start < GetPageCount() ? start : 0);
}

BOOL CPropertySheet::SetActivePage(int index) {
    if (!m_hWnd) {
        if (index < 0 || index >= GetPageCount()) return FALSE;
        m_psh.nStartPage = static_cast<UINT>(index);
        return TRUE;
    }
    return Activate(index);
}

BOOL CPropertySheet::SetActivePage(CPropertyPage* page) { return SetActivePage(GetPageIndex(page)); }

void CPropertySheet::SetTitle(LPCWSTR title, UINT style) {
    title_ = title ? title : L"";
    if (style & PSH_PROPTITLE) title_ = L"Properties for " + title_;
    if (m_hWnd) SetWindowText(title_);
}

void CPropertySheet::SetWizardButtons(DWORD flags) {
    if (m_hWnd) PostMessage(PSM_SETWIZBUTTONS, 0, static_cast<LPARAM>(flags));
    else wizardButtons_ = flags;
}

void CPropertySheet::SetFinishText(LPCWSTR text) {
    if (m_hWnd) SendMessage(PSM_SETFINISHTEXTW, 0, reinterpret_cast<LPARAM>(text));
    else finishText_ = text ? text : L"";
}

BOOL CPropertySheet::PressButton(int button) {
    if (!m_hWnd) return FALSE;
    PostMessage(PSM_PRESSBUTTON, static_cast<WPARAM>(button));
    return TRUE;
}

CTabCtrl* CPropertySheet::GetTabControl() const { return tab_.m_hWnd ? const_cast<CTabCtrl*>(&tab_) : nullptr; }

BOOL CPropertySheet::OnInitDialog() { return TRUE; }

BOOL CPropertySheet::PreTranslateMessage(MSG* msg) {
    // Ctrl+Tab and Ctrl+Page Down go to the next page, with Shift and Ctrl+Page
    // Up to the one before, round the pages; the page left is asked first.
    if (msg->message == WM_KEYDOWN && m_hWnd && !IsWizard() && ::GetKeyState(VK_CONTROL) < 0 &&
        (msg->wParam == VK_TAB || msg->wParam == VK_NEXT || msg->wParam == VK_PRIOR)) {
        const int count = GetPageCount();
        const bool back = msg->wParam == VK_PRIOR || (msg->wParam == VK_TAB && ::GetKeyState(VK_SHIFT) < 0);
        if (count > 1 && active_ >= 0) Activate((active_ + (back ? count - 1 : 1)) % count);
        return TRUE;
    }
    if (msg->message >= WM_KEYDOWN && msg->message <= WM_SYSCHAR && m_hWnd) return ::IsDialogMessageW(m_hWnd, msg);
    return FALSE;
}

bool CPropertySheet::CreatePage(int index) {
    CPropertyPage* page = GetPage(index);
    if (!page) return false;
    if (page->m_hWnd) return true;
    const platform::DialogTemplate* tmpl = page->FindTemplate();
    if (!tmpl) {
        platform::Log(platform::LogLevel::Error,
                      platform::FormatW(L"property sheet: page template %u not found", page->m_nTemplateId));
        return false;
    }
    platform::DialogTemplate child = *tmpl;
    // A page's template is usually disabled (WS_DISABLED), as it lies in no
    // sheet yet; in the sheet the page takes the pointer like any child, so
    // that its controls take the person's clicks.
    child.style = (tmpl->style &
                   ~(WS_POPUP | WS_CAPTION | WS_THICKFRAME | DS_MODALFRAME | WS_VISIBLE | WS_SYSMENU | WS_DISABLED)) |
                  WS_CHILD;
    page->firstSetActive_ = true;
    HWND hwnd = platform::CreateDialogFromTemplate(&child, m_hWnd, page, 0, true);
    if (!hwnd) return false;
    // Above the tab control, which it lies over.
    ::SetWindowPos(hwnd, HWND_TOP, pageArea_.left, pageArea_.top, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
    if (page->m_strCaption.IsEmpty() && tmpl->caption) page->m_strCaption = tmpl->caption;
    return true;
}

bool CPropertySheet::Activate(int index) {
    if (index < 0 || index >= GetPageCount()) return false;
    if (index == active_) return true;
    CPropertyPage* old = active_ >= 0 ? pages_[static_cast<size_t>(active_)] : nullptr;
    if (old && old->m_hWnd && !old->OnKillActive()) return false;
    if (!CreatePage(index)) return false;
    CPropertyPage* page = pages_[static_cast<size_t>(index)];
    int previous = active_;
    active_ = index;
    if (!page->OnSetActive()) {
        active_ = previous;
        return false;
    }
    if (old && old->m_hWnd) old->ShowWindow(SW_HIDE);
    if (page->m_hWnd) page->ShowWindow(SW_SHOWNA);
    if (tab_.m_hWnd) tab_.SetCurSel(index);
    if (IsWizard()) {
        const platform::DialogTemplate* t = page->FindTemplate();
        CString caption = (page->m_psp.dwFlags & PSP_USETITLE) && page->m_psp.pszTitle ? CString(page->m_psp.pszTitle)
                          : !page->m_strCaption.IsEmpty()                                ? page->m_strCaption
                          : t && t->caption                                              ? CString(t->caption)
                                                                                         : title_;
        SetWindowText(caption.IsEmpty() ? title_ : caption);
    }
    if (page->m_hWnd && ::GetActiveWindow() == m_hWnd)
        if (HWND first = ::GetNextDlgTabItem(page->m_hWnd, nullptr, FALSE)) ::SetFocus(first);
    return true;
}

void CPropertySheet::LayoutButtons() {
    if (!IsWizard()) {
        bool anyModified = std::any_of(pages_.begin(), pages_.end(), [](CPropertyPage* p) { return p->modified_; });
        if (HWND apply = ::GetDlgItem(m_hWnd, ID_APPLY_NOW)) ::EnableWindow(apply, anyModified);
        return;
    }
    bool finish = (wizardButtons_ & (PSWIZB_FINISH | PSWIZB_DISABLEDFINISH)) != 0 || !finishText_.IsEmpty();
    HWND back = ::GetDlgItem(m_hWnd, ID_WIZBACK), next = ::GetDlgItem(m_hWnd, ID_WIZNEXT),
         fin = ::GetDlgItem(m_hWnd, ID_WIZFINISH);
    ::EnableWindow(back, (wizardButtons_ & PSWIZB_BACK) != 0 && finishText_.IsEmpty());
    ::ShowWindow(back, finishText_.IsEmpty() ? SW_SHOWNA : SW_HIDE);
    ::EnableWindow(next, (wizardButtons_ & PSWIZB_NEXT) != 0);
    ::ShowWindow(next, finish ? SW_HIDE : SW_SHOWNA);
    ::EnableWindow(fin, (wizardButtons_ & PSWIZB_FINISH) != 0 || !finishText_.IsEmpty());
    ::ShowWindow(fin, finish ? SW_SHOWNA : SW_HIDE);
    if (!finishText_.IsEmpty()) ::SetWindowTextW(fin, finishText_);
    ::SendMessageW(m_hWnd, DM_SETDEFID, finish ? ID_WIZFINISH : ID_WIZNEXT, 0);
}

bool CPropertySheet::Build(HWND owner, bool modal) {
    modal_ = modal;
    CSize page(0, 0);
    for (CPropertyPage* p : pages_) {
        CSize s = PageSize(p->FindTemplate());
        page.cx = std::max(page.cx, s.cx);
        page.cy = std::max(page.cy, s.cy);
    }
    if (pages_.empty()) page = CSize(200, 150);
    bool wizard = IsWizard();
    int buttons = wizard ? 4 + ((m_psh.dwFlags & PSH_HASHELP) ? 1 : 0)
                         : 2 + ((m_psh.dwFlags & PSH_NOAPPLYNOW) ? 0 : 1) + ((m_psh.dwFlags & PSH_HASHELP) ? 1 : 0);
    int rowWidth = buttons * kButtonWidth + (buttons - 1) * kButtonGap + 2 * kMargin;
    int clientW, clientH, buttonsTop;
    if (wizard) {
        pageArea_ = RECT{0, 0, page.cx, page.cy};
        clientW = std::max<int>(page.cx, rowWidth);
        buttonsTop = page.cy + 2 * kMargin;
    } else {
        pageArea_ = RECT{kMargin + 4, kMargin + 23, kMargin + 4 + page.cx, kMargin + 23 + page.cy};
        clientW = std::max<int>(page.cx + 2 * kMargin + 8, rowWidth);
        buttonsTop = pageArea_.bottom + 4 + kMargin;
    }
    clientH = buttonsTop + kButtonHeight + kMargin;
    DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_CLIPCHILDREN;
    DWORD exStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;
    platform::ui::Frame f = platform::ui::FrameOf(style, exStyle);
    if (!CreateEx(exStyle, WC_DIALOG, title_, style, 0, 0, clientW + f.left + f.right, clientH + f.top + f.bottom, owner,
                  nullptr))
        return false;
    CFont* font = platform::DialogFont(8, L"MS Shell Dlg");
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font->m_hObject));
    if (!wizard) {
        RECT tr{kMargin, kMargin, pageArea_.right + 4, pageArea_.bottom + 4};
        tab_.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, tr, this, AFX_IDC_TAB_CONTROL);
        tab_.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font->m_hObject));
        for (size_t i = 0; i < pages_.size(); ++i) {
            const platform::DialogTemplate* t = pages_[i]->FindTemplate();
            CString text = !pages_[i]->m_strCaption.IsEmpty() ? pages_[i]->m_strCaption : CString(t && t->caption ? t->caption : L"");
            tab_.InsertItem(static_cast<int>(i), text);
        }
    } else {
        ::CreateWindowExW(0, WC_STATIC, L"", WS_CHILD | WS_VISIBLE | SS_ETCHEDHORZ, 0, page.cy + kMargin, clientW, 2, m_hWnd,
                          nullptr, nullptr, nullptr);
    }
    struct Button {
        UINT id;
        LPCWSTR text;
    };
    std::vector<Button> row;
    if (wizard) {
        row = {{ID_WIZBACK, L"< &Back"}, {ID_WIZNEXT, L"&Next >"}, {IDCANCEL, L"Cancel"}};
        if (m_psh.dwFlags & PSH_HASHELP) row.push_back({IDHELP, L"&Help"});
    } else {
        row = {{IDOK, L"OK"}, {IDCANCEL, L"Cancel"}};
        if (!(m_psh.dwFlags & PSH_NOAPPLYNOW)) row.push_back({ID_APPLY_NOW, L"&Apply"});
        if (m_psh.dwFlags & PSH_HASHELP) row.push_back({IDHELP, L"&Help"});
    }
    int x = clientW - kMargin - static_cast<int>(row.size()) * kButtonWidth - (static_cast<int>(row.size()) - 1) * kButtonGap;
    int finishX = 0;
    for (const Button& b : row) {
        DWORD bs = WS_CHILD | WS_VISIBLE | WS_TABSTOP | ((b.id == IDOK || b.id == ID_WIZNEXT) ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
        HWND h = ::CreateWindowExW(0, WC_BUTTON, b.text, bs, x, buttonsTop, kButtonWidth, kButtonHeight, m_hWnd,
                                   reinterpret_cast<HMENU>(static_cast<UINT_PTR>(b.id)), nullptr, nullptr);
        ::SendMessageW(h, WM_SETFONT, reinterpret_cast<WPARAM>(font->m_hObject), 0);
        if (b.id == ID_WIZNEXT) finishX = x;
        x += kButtonWidth + kButtonGap;
    }
    if (wizard) {
        // Finish takes the place of Next when the page asks for it.
        HWND h = ::CreateWindowExW(0, WC_BUTTON, L"Finish", WS_CHILD | WS_TABSTOP | BS_PUSHBUTTON, finishX, buttonsTop,
                                   kButtonWidth, kButtonHeight, m_hWnd,
                                   reinterpret_cast<HMENU>(static_cast<UINT_PTR>(ID_WIZFINISH)), nullptr, nullptr);
        ::SendMessageW(h, WM_SETFONT, reinterpret_cast<WPARAM>(font->m_hObject), 0);
    }
    ::SendMessageW(m_hWnd, DM_SETDEFID, wizard ? ID_WIZNEXT : IDOK, 0);
    LayoutButtons();
    int start = static_cast<int>(m_psh.nStartPage) < GetPageCount() ? static_cast<int>(m_psh.nStartPage) : 0;
    active_ = -1;
    if (!pages_.empty() && !Activate(start)) {
        // The start page refused: the first page that accepts is shown.
        for (int i = 0; i < GetPageCount() && active_ < 0; ++i) Activate(i);
    }
    OnInitDialog();
    CenterWindow();
    return ::IsWindow(m_hWnd) != FALSE;
}

INT_PTR CPropertySheet::DoModal() {
    const HWND before = ::GetActiveWindow();
    HWND owner = m_pParentWnd ? m_pParentWnd->GetSafeHwnd() : before;
    while (owner && (::GetWindowLongPtrW(owner, GWL_STYLE) & WS_CHILD)) owner = ::GetParent(owner);
    bool enableOwner = owner && ::IsWindowEnabled(owner);
    if (enableOwner) ::EnableWindow(owner, FALSE);
    modalResult_ = -1;
    continueModal_ = true;
    // While the sheet is modal it is the thread's main window.
    CWnd* previousMain = platform::SetThreadMainWnd(this);
    if (Build(owner, true) && continueModal_) {
        ShowWindow(SW_SHOW);
        RunModalLoop(0);
    }
    platform::SetThreadMainWnd(previousMain);
    continueModal_ = false;
    if (enableOwner) ::EnableWindow(owner, TRUE);
    for (CPropertyPage* p : pages_)
        if (p->m_hWnd) p->DestroyWindow();
    if (m_hWnd) {
        ShowWindow(SW_HIDE);
        if (::GetActiveWindow() == m_hWnd)
            if (HWND back = platform::ui::WindowActiveAfterModal(owner, before, m_hWnd)) ::SetActiveWindow(back);
        DestroyWindow();
    }
    tab_.m_hWnd = nullptr;
    active_ = -1;
    return modalResult_;
}

BOOL CPropertySheet::Create(CWnd* parent, DWORD, DWORD) {
    if (parent) m_pParentWnd = parent;
    if (!Build(m_pParentWnd ? m_pParentWnd->GetSafeHwnd() : nullptr, false)) return FALSE;
    ShowWindow(SW_SHOW);
    return TRUE;
}

void CPropertySheet::Finish(int result) {
    if (modal_) {
        EndModalLoop(result);
    } else {
        for (CPropertyPage* p : pages_)
            if (p->m_hWnd) p->DestroyWindow();
        DestroyWindow();
    }
}

void CPropertySheet::EndDialog(int result) { Finish(result); }

bool CPropertySheet::Apply() {
    CPropertyPage* active = GetActivePage();
    if (active && active->m_hWnd && !active->OnKillActive()) return false;
    for (int i = 0; i < GetPageCount(); ++i) {
        CPropertyPage* p = pages_[static_cast<size_t>(i)];
        if (!p->m_hWnd) continue;
        if (!p->OnApply()) {
            Activate(i);
            return false;
        }
        p->modified_ = false;
    }
    LayoutButtons();
    return true;
}

void CPropertySheet::Cancel() {
    CPropertyPage* active = GetActivePage();
    if (active && active->m_hWnd && !active->OnQueryCancel()) return;
    for (CPropertyPage* p : pages_)
        if (p->m_hWnd) p->OnReset();
    Finish(IDCANCEL);
}

void CPropertySheet::Next(bool forward) {
    CPropertyPage* page = GetActivePage();
    if (!page) return;
    LRESULT r = forward ? page->OnWizardNext() : page->OnWizardBack();
    if (r == -1) return;
    int target = -1;
    if (r == 0) {
        target = active_ + (forward ? 1 : -1);
    } else {
        for (int i = 0; i < GetPageCount(); ++i)
            if (pages_[static_cast<size_t>(i)]->m_nTemplateId == static_cast<UINT>(r)) target = i;
    }
    if (target < 0 || target >= GetPageCount()) return;
    Activate(target);
}

BOOL CPropertySheet::OnCommand(WPARAM wParam, LPARAM lParam) {
    UINT id = LOWORD(wParam);
    UINT code = HIWORD(wParam);
    HWND from = reinterpret_cast<HWND>(lParam);
    bool ours = !from || ::GetParent(from) == m_hWnd;  // the sheet's own buttons (or keys and menus)
    if (ours && (code == BN_CLICKED)) {
        switch (id) {
            case IDOK:
                if (!IsWizard() && Apply()) Finish(IDOK);
                return TRUE;
            case IDCANCEL: Cancel(); return TRUE;
            case ID_APPLY_NOW: Apply(); return TRUE;
            case ID_WIZNEXT: Next(true); return TRUE;
            case ID_WIZBACK: Next(false); return TRUE;
            case ID_WIZFINISH: {
                CPropertyPage* page = GetActivePage();
                if (page && !page->OnWizardFinish()) return TRUE;
                Finish(ID_WIZFINISH);
                return TRUE;
            }
            case IDHELP:
                if (CPropertyPage* page = GetActivePage()) page->SendMessage(WM_COMMAND, MAKEWPARAM(ID_HELP, 0));
                return TRUE;
            default: break;
        }
    }
    return CWnd::OnCommand(wParam, lParam);
}

LRESULT CPropertySheet::OnSetWizButtons(WPARAM, LPARAM lParam) {
    wizardButtons_ = static_cast<DWORD>(lParam);
    LayoutButtons();
    return 0;
}

LRESULT CPropertySheet::OnChanged(WPARAM wParam, LPARAM) {
    for (CPropertyPage* p : pages_)
        if (p->m_hWnd == reinterpret_cast<HWND>(wParam)) p->modified_ = true;
    LayoutButtons();
    return 0;
}

LRESULT CPropertySheet::OnUnchanged(WPARAM wParam, LPARAM) {
    for (CPropertyPage* p : pages_)
        if (p->m_hWnd == reinterpret_cast<HWND>(wParam)) p->modified_ = false;
    LayoutButtons();
    return 0;
}

LRESULT CPropertySheet::OnPressButton(WPARAM wParam, LPARAM) {
    static const UINT ids[] = {ID_WIZBACK, ID_WIZNEXT, ID_WIZFINISH, IDOK, ID_APPLY_NOW, IDCANCEL, IDHELP};
    if (wParam > 6) return 0;
    HWND button = ::GetDlgItem(m_hWnd, static_cast<int>(ids[wParam]));
    if (button && !::IsWindowEnabled(button)) return 0;
    SendMessage(WM_COMMAND, MAKEWPARAM(ids[wParam], BN_CLICKED), reinterpret_cast<LPARAM>(button));
    return 0;
}

LRESULT CPropertySheet::OnSetCurSel(WPARAM wParam, LPARAM lParam) {
    int index = static_cast<int>(static_cast<INT_PTR>(wParam));
    if (lParam)
        for (int i = 0; i < GetPageCount(); ++i)
            if (pages_[static_cast<size_t>(i)]->m_hWnd == reinterpret_cast<HWND>(lParam)) index = i;
    return Activate(index);
}

LRESULT CPropertySheet::OnSetCurSelId(WPARAM, LPARAM lParam) {
    for (int i = 0; i < GetPageCount(); ++i)
        if (pages_[static_cast<size_t>(i)]->m_nTemplateId == static_cast<UINT>(lParam)) return Activate(i);
    return FALSE;
}

LRESULT CPropertySheet::OnSetTitle(WPARAM wParam, LPARAM lParam) {
    SetTitle(reinterpret_cast<LPCWSTR>(lParam), static_cast<UINT>(wParam));
    return 0;
}

LRESULT CPropertySheet::OnSetFinishText(WPARAM, LPARAM lParam) {
    finishText_ = lParam ? reinterpret_cast<LPCWSTR>(lParam) : L"";
    LayoutButtons();
    return 0;
}

LRESULT CPropertySheet::OnGetCurrentPage(WPARAM, LPARAM) {
    CPropertyPage* p = active_ >= 0 ? pages_[static_cast<size_t>(active_)] : nullptr;
    return reinterpret_cast<LRESULT>(p ? p->m_hWnd : nullptr);
}

LRESULT CPropertySheet::OnGetTabControl(WPARAM, LPARAM) { return reinterpret_cast<LRESULT>(tab_.m_hWnd); }

LRESULT CPropertySheet::OnApplyMessage(WPARAM, LPARAM) { return Apply(); }

LRESULT CPropertySheet::OnCancelToClose(WPARAM, LPARAM) {
    if (HWND cancel = ::GetDlgItem(m_hWnd, IDCANCEL)) ::EnableWindow(cancel, FALSE);
    if (HWND ok = ::GetDlgItem(m_hWnd, IDOK)) ::SetWindowTextW(ok, L"Close");
    return 0;
}

void CPropertySheet::OnTabChanging(NMHDR*, LRESULT* result) {
    CPropertyPage* page = GetActivePage();
    // A page whose controls do not read keeps its tab.
    *result = page && page->m_hWnd && !page->OnKillActive() ? TRUE : FALSE;
}

void CPropertySheet::OnTabChange(NMHDR*, LRESULT*) {
    int index = tab_.GetCurSel();
    if (index == active_) return;
    // The page left has already been asked (TCN_SELCHANGING); switch without asking again.
    int old = active_;
    if (!CreatePage(index)) return;
    CPropertyPage* page = pages_[static_cast<size_t>(index)];
    active_ = index;
    if (!page->OnSetActive()) {
        active_ = old;
        tab_.SetCurSel(old);
        return;
    }
    if (old >= 0 && pages_[static_cast<size_t>(old)]->m_hWnd) pages_[static_cast<size_t>(old)]->ShowWindow(SW_HIDE);
    page->ShowWindow(SW_SHOWNA);
}

void CPropertySheet::OnClose() { Cancel(); }
