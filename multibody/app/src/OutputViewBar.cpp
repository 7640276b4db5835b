#include "multibody/OutputViewBar.h"

namespace {

constexpr UINT kOutputTabsId = AFX_IDW_PANE_FIRST;

std::wstring MessagesTabTitle() { return g_languageToggle.GetMessageOr(L"IDS_MESSAGES_STRING", L"Messages"); }

}  // namespace

IMPLEMENT_DYNAMIC(COutputViewBar, COXSizeControlBar)

BEGIN_MESSAGE_MAP(COutputViewBar, COXSizeControlBar)
    ON_WM_CREATE()
END_MESSAGE_MAP()

COutputViewBar::COutputViewBar() : COXSizeControlBar(0x134) {}
COutputViewBar::~COutputViewBar() = default;

int COutputViewBar::OnCreate(LPCREATESTRUCT cs) {
    if (COXSizeControlBar::OnCreate(cs) == -1) return -1;
    CRect client;
    GetClientRect(&client);
    if (!tabs.Create(this, client, WS_CHILD | WS_VISIBLE, kOutputTabsId)) return -1;
    if (!log.Create(CMessageLogControl::IDD, &tabs)) return -1;
    tabs.InsertPage(0, &log, MessagesTabTitle().c_str());
    AddMessage(g_languageToggle
                   .GetMessageOr(L"IDS_OPENENED_SUCCESSFULLY_STRING", L"Gyrant Editor opened successfully...")
                   .c_str());
    tabs.SetActivePageIndex(0);
    g_languageToggle.GetCurrentLanguageId(language);
    return 0;
}

void COutputViewBar::AddMessage(const wchar_t* text) {
    if (!text || !*text || !log.GetList().GetSafeHwnd()) return;
    const int line = log.GetList().AddString(text);
    if (line >= 0) log.GetList().SetCurSel(line);
}

void COutputViewBar::ClearMessages() {
    if (log.GetList().GetSafeHwnd()) log.GetList().ResetContent();
}

void COutputViewBar::UpdateLanguage(int, int, int, int) {
    LanguageId current;
    g_languageToggle.GetCurrentLanguageId(current);
    if (current.IsSame(language)) return;
    if (tabs.GetPageCount() > 0) tabs.SetPageTitle(0, MessagesTabTitle().c_str());
    tabs.Invalidate();
    language = current;
}
