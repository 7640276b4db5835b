// The motor editor window's frame.

#include "torvane/GeneralDialog.h"

#include "masks/MaskInterface.h"
#include "platform/modules.h"
#include "torvane/OptionsDialog.h"
#include "torvane/TorvaneApp.h"

BEGIN_MESSAGE_MAP(CGeneralDialog, CDialog)
    ON_COMMAND(CGeneralDialog::kOptionsCommand, &CGeneralDialog::OnOptions)
    ON_WM_SIZE()
END_MESSAGE_MAP()

CGeneralDialog::CGeneralDialog(CWnd* parent) : CDialog(IDD, parent) {}

CGeneralDialog::~CGeneralDialog() {
    m_layout.Detach();
    if (m_hWnd && ::IsWindow(m_hWnd)) DestroyWindow();
}

BOOL CGeneralDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    if (m_menu.LoadMenu(kMenu, torvane::TorvaneResourceModule())) SetMenu(&m_menu);
    m_generatedText.Empty();
    m_status.SubclassDlgItem(kStatus, this);

    // The container and its pages on the page area's rectangle.
    RECT page{};
    if (CWnd* area = GetDlgItem(kTabPlaceholder)) {
        area->GetWindowRect(&page);
        ScreenToClient(&page);
    }
    m_tabs.Create(this, page, WS_VISIBLE, kTabPlaceholder);
    m_grid.CreateGrid(WS_CHILD | WS_VISIBLE, page, &m_tabs, kGridPage);
    m_grid.SetStatusWindow(&m_status);
    m_plotPage.Create(L"Veltra Servo Motor Editor", WS_CHILD | WS_VISIBLE, page, &m_tabs, kPlotPage);

    torvane::SelectOpeningLanguage(this);
    LanguageToggle& language = torvane::TorvaneLanguage();
    m_tabs.InsertPage(m_tabs.GetPageCount(), &m_grid, language.Translate(L"Grid"));
    m_tabs.InsertPage(m_tabs.GetPageCount(), &m_plotPage, language.Translate(L"Plot"));
    m_tabs.SetActivePageIndex(0);

    m_layout.Attach(this);
    torvane::InstallGeneralDialogLayout(m_layout);
    m_layout.RedrawLayout();
    PlacePages();
    return TRUE;
}

void CGeneralDialog::CopyGeneratedText(MyString& out) const { out.Assign(m_generatedText); }

int CGeneralDialog::SelectMotorFromText(const MyString& text) {
    if (text.IsEmpty() || MyStringEqualsWide(text, L"empty")) return 1;
    // No database is open in this frame, so no motor can be found or added.
    return -1;
}

void CGeneralDialog::OnOK() {
    masks::PostReadyMessage();
    EndDialog(IDOK);
}

void CGeneralDialog::OnOptions() {
    COptionsDialog options(this);
    if (options.DoModal() != IDOK) return;
    torvane::TorvaneLanguage().TranslateWindow(this, IDD);
    TitlePages();
}

void CGeneralDialog::TitlePages() {
    LanguageToggle& language = torvane::TorvaneLanguage();
    m_tabs.SetPageTitle(&m_grid, language.Translate(L"Grid"));
    m_tabs.SetPageTitle(&m_plotPage, language.Translate(L"Plot"));
}

void CGeneralDialog::OnSize(UINT type, int cx, int cy) {
    CDialog::OnSize(type, cx, cy);
    if (!m_layout.IsAttached() || type == SIZE_MINIMIZED) return;
    // The manager runs after this handler too; the page container must
    // follow the page area it places.
    m_layout.OnSize(cx, cy);
    PlacePages();
}

void CGeneralDialog::PlacePages() {
    CWnd* area = GetDlgItem(kTabPlaceholder);
    if (!area || !m_tabs.GetSafeHwnd()) return;
    RECT page{};
    area->GetWindowRect(&page);
    ScreenToClient(&page);
    m_tabs.MoveWindow(&page, TRUE);
}
