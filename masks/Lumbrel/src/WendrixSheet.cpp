/*
 * Runs the wizard: it owns the four pages, links them to the document and keeps what they share,
 * namely the history for Back and the last page size. DoModal prepares the pages, and OnInitDialog
 * then makes the frame resizable and measures the controls. From there OnSize passes each change
 * of the client area on to the active page. CheckName tests names that are to stand in model text.
 */
#include "lumbrel/WendrixSheet.h"

#include <cwchar>

#include "foundation/LanguageToggle.h"
#include "lumbrel/LumbrelMessages.h"
#include "masks/MaskInterface.h"
#include "platform/ctrlconst.h"
#include "platform/modules.h"

namespace lumbrel {

namespace {

// The help file's page about this wizard.
constexpr const wchar_t* kHelpTopic = L"toolboxes/motion_profile_wizard.htm";

}  // namespace

// The sheet's controls that keep to its bottom right, and its tab control and
// separator line.
constexpr UINT kCornerButtons[] = {ID_WIZNEXT, ID_WIZFINISH, ID_WIZBACK, IDOK, IDCANCEL, ID_APPLY_NOW, IDHELP};
constexpr UINT kTabControl = 0x3020;
constexpr UINT kSeparator = 0x3026;

BEGIN_MESSAGE_MAP(CWendrixSheet, CPropertySheet)
    ON_WM_HELPINFO()
    ON_WM_SIZE()
END_MESSAGE_MAP()

void CWendrixSheet::ShowHelp() { masks::OpenHelpTopic(&platform::kThisModuleAnchor, kHelpTopic); }

BOOL CWendrixSheet::OnHelpInfo(HELPINFO* info) {
    ShowHelp();
    return CPropertySheet::OnHelpInfo(info);
}

CWendrixSheet::CWendrixSheet(Lumbrel* document_, LPCWSTR caption, CWnd* parent, UINT selectPage)
    : CPropertySheet(caption, parent, selectPage), document(document_) {}

CWendrixSheet::~CWendrixSheet() = default;

INT_PTR CWendrixSheet::DoModal() {
    // Pages are added once, so a second DoModal on the same sheet does not double them.
    if (GetPageCount() == 0) {
        AddPage(&startPage);
        AddPage(&settingsPage);
        AddPage(&tablePage);
        AddPage(&finishPage);
    }
    // Titles are looked up on each run and before the base call, which builds the pages from them.
    startPage.SetTitleFromLanguage();
    settingsPage.SetTitleFromLanguage();
    tablePage.SetTitleFromLanguage();
    finishPage.SetTitleFromLanguage();
    // A page finds its document, history and shared size only through this pointer.
    startPage.SetSheet(this);
    settingsPage.SetSheet(this);
    tablePage.SetSheet(this);
    finishPage.SetSheet(this);
    m_psh.dwFlags |= PSH_WIZARD | PSH_HASHELP;
    return CPropertySheet::DoModal();
}

BOOL CWendrixSheet::OnInitDialog() {
    const BOOL result = CPropertySheet::OnInitDialog();
    // A sizing border in place of the modal frame, no system menu.
    DWORD style = static_cast<DWORD>(GetWindowLongW(m_hWnd, GWL_STYLE));
    // The frame style is swapped only where it is present; WS_THICKFRAME is what lets the user
    // drag the border.
    if (style & DS_MODALFRAME) style = (style & ~static_cast<DWORD>(DS_MODALFRAME)) | WS_THICKFRAME;
    style = (style & ~static_cast<DWORD>(WS_SYSMENU)) | WS_CLIPCHILDREN;
    SetWindowLongW(m_hWnd, GWL_STYLE, static_cast<LONG>(style));
    DWORD exStyle = static_cast<DWORD>(GetWindowLongW(m_hWnd, GWL_EXSTYLE));
    if (exStyle & WS_EX_DLGMODALFRAME) exStyle &= ~static_cast<DWORD>(WS_EX_DLGMODALFRAME);
    else exStyle |= WS_EX_CLIENTEDGE;
    SetWindowLongW(m_hWnd, GWL_EXSTYLE, static_cast<LONG>(exStyle));
    LayOutForResizing();
    g_languageToggle.TranslateWindow(this, -1);
    return result;
}

void CWendrixSheet::LayOutForResizing() {
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    // GetWindowRect gives screen coordinates; mapping both corners makes them comparable with the
    // client rectangle.
    auto rectOf = [this](HWND control) {
        RECT r{};
        ::GetWindowRect(control, &r);
        ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&r), 2);
        return r;
    };
    layout.Attach(this);
    for (UINT id : kCornerButtons) {
        HWND button = ::GetDlgItem(m_hWnd, static_cast<int>(id));
        if (!button) continue;
        const RECT r = rectOf(button);
        // Margins to the right and bottom are negative inside the client area. In a client width
        // of 400, a right edge at 390 gives -10, which puts it at 490 when the width grows to 500.
        // With no left or top constraint the button moves and keeps its size.
        layout.SetConstraint(id, OX_LMS_RIGHT, OX_LMT_SAME, r.right - client.right);
        layout.SetConstraint(id, OX_LMS_BOTTOM, OX_LMT_SAME, r.bottom - client.bottom);
    }
    // Held on all four sides, the tab control stretches with the sheet.
    if (HWND tab = ::GetDlgItem(m_hWnd, static_cast<int>(kTabControl))) {
        const RECT r = rectOf(tab);
        layout.SetConstraint(kTabControl, OX_LMS_LEFT, OX_LMT_SAME, r.left);
        layout.SetConstraint(kTabControl, OX_LMS_TOP, OX_LMT_SAME, r.top);
        layout.SetConstraint(kTabControl, OX_LMS_RIGHT, OX_LMT_SAME, r.right - client.right);
        layout.SetConstraint(kTabControl, OX_LMS_BOTTOM, OX_LMT_SAME, r.bottom - client.bottom);
    }
    // Without a top constraint the line follows the bottom edge and only its width grows.
    if (HWND line = ::GetDlgItem(m_hWnd, static_cast<int>(kSeparator))) {
        const RECT r = rectOf(line);
        layout.SetConstraint(kSeparator, OX_LMS_LEFT, OX_LMT_SAME, r.left);
        layout.SetConstraint(kSeparator, OX_LMS_RIGHT, OX_LMT_SAME, r.right - client.right);
        layout.SetConstraint(kSeparator, OX_LMS_BOTTOM, OX_LMT_SAME, r.bottom - client.bottom);
    }
    // These are the base from which OnSize takes its first difference.
    clientWidth = client.right - client.left;
    clientHeight = client.bottom - client.top;
}

void CWendrixSheet::OnSize(UINT type, int cx, int cy) {
    CPropertySheet::OnSize(type, cx, cy);
    // A negative width means the layout has not been measured yet, so there is no difference to
    // take.
    if (clientWidth < 0) return;
    const int dx = cx - clientWidth;
    const int dy = cy - clientHeight;
    // Stored before the early return below, so the next difference starts from this size even when
    // no page is there to resize.
    clientWidth = cx;
    clientHeight = cy;
    CPropertyPage* page = GetActivePage();
    if (!page || !page->GetSafeHwnd() || (dx == 0 && dy == 0)) return;
    RECT r{};
    ::GetWindowRect(page->GetSafeHwnd(), &r);
    // The page grows by as much as the sheet: a client width going from 400 to 450 takes a page of
    // 340 to 390.
    const int width = r.right - r.left + dx;
    const int height = r.bottom - r.top + dy;
    // The page's own size handler then reports the new size through SetPageSize, for the other
    // pages to adopt.
    if (width > 0 && height > 0) page->SetWindowPos(nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER);
}

void CWendrixSheet::PushPage(int dialogId) { pageHistory.Add(dialogId); }

// Takes the ids back in reverse order: after pushes of the start and the settings page, Back gives
// settings, then start. An empty history also leads to the start page.
int CWendrixSheet::PopPage() {
    const int n = pageHistory.GetCount();
    if (n == 0) return kStartPageId;
    const int id = pageHistory[n - 1];
    pageHistory.RemoveAt(n - 1);
    return id;
}

void CWendrixSheet::SetPageSize(int width, int height) {
    pageWidth = width;
    pageHeight = height;
    // Lets CWendrixPage::AdoptPageSize use the numbers, which mean nothing before this.
    hasPageSize = 1;
}

void CWendrixSheet::GetPageSize(int* width, int* height) const {
    if (width) *width = pageWidth;
    if (height) *height = pageHeight;
}

// Returns 1 for a usable name and leaves the message alone; otherwise 0 with the reason of the
// first test that fails. A null message is allowed.
int CWendrixSheet::CheckName(const wchar_t* name, MyString* message) {
    MyString ignored;
    MyString* out = message ? message : &ignored;
    if (!name || !*name) {
        out->AssignWide(LumbrelMessage(L"NoInputNameGiven", L"No Input Name is given.").c_str());
        return 0;
    }
    // Stands ahead of the general character test, which would also refuse a blank but with a less
    // exact message.
    if (std::wcspbrk(name, L" \t\r\n")) {
        SetFormattedMessage(out, L"WhiteSpaceNotAllowedIn", L"White space is not allowed in \"%s\".", name);
        return 0;
    }
    // The name stands in the submodel's declarations and equations and is
    // found there again when the texts are read back: a character of the
    // text's own syntax (";", quotes, "%", operators...) or a leading digit
    // would end or change the statement it stands in.
    if (!masks::IsModelTextName(name)) {
        SetFormattedMessage(out, L"InvalidCharacterInName",
                            L"\"%s\" is not a valid name: a name holds letters, digits and \"_\" and does not start "
                            L"with a digit.",
                            name);
        return 0;
    }
    // Comes last because a reserved word is itself well formed and passes the tests above.
    if (masks::IsModelLanguageWord(name)) {
        SetFormattedMessage(out, L"IsReservedWord", L"\"%s\" is a reserved word.", name);
        return 0;
    }
    return 1;
}

}  // namespace lumbrel
