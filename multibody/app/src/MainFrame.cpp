// The main frame: creation with its bars, the refresh, the output log, the
// menu bar's language and the frame's own commands.
#include "multibody/MainFrame.h"

#include "foundation/LanguageToggle.h"
#include "multibody/MultiDocTemplateEx.h"
#include "platform/app.h"
#include "platform/menu.h"
#include "platform/msgbox.h"
#include "platform/resources.h"
#include "platform/winapi.h"

namespace {

const platform::ResourceEntry kMainFrameResources[] = {
    PLATFORM_STRING(CMainFrame::kResourceId, L"Gyrant Editor"),
    PLATFORM_STRING(ID_INDICATOR_CAPS, L"CAP"),
    PLATFORM_STRING(ID_INDICATOR_NUM, L"NUM"),
    PLATFORM_STRING(ID_INDICATOR_SCRL, L"SCRL"),
};
PLATFORM_MODULE_RESOURCES(kMainFrameResources);

const UINT kMainFrameIndicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};

// Set while a refresh runs anywhere in the program.
bool g_mainFrameUpdatingViews = false;

// The first and last control ids of the bars that the View menu toggles.
constexpr UINT kFirstBarCommand = 59392;
constexpr UINT kLastBarCommand = 59492;

}  // namespace

IMPLEMENT_DYNAMIC(CMainFrame, CMDIFrameWnd)

BEGIN_MESSAGE_MAP(CMainFrame, CMDIFrameWnd)
    ON_WM_CREATE()
    ON_WM_CLOSE()
    ON_COMMAND(ID_DEFAULT_WINDOW_LAYOUT, &CMainFrame::OnDefaultWindowLayout)
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_WM_CONTEXTMENU()
    ON_MESSAGE(WM_SETMESSAGESTRING, &CMainFrame::OnSetMessageString)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, &CMainFrame::OnToolTipText)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTA, 0, 0xFFFF, &CMainFrame::OnToolTipText)
    ON_MESSAGE(CMainFrame::kHandOverMessage, &CMainFrame::OnHandOver)
    ON_COMMAND(ID_FILE_PRINT_SETUP, &CMainFrame::OnFilePrintSetup)
    ON_COMMAND_RANGE(kFirstBarCommand, kLastBarCommand, &CMainFrame::OnToggleBar)
    ON_UPDATE_COMMAND_UI_RANGE(kFirstBarCommand, kLastBarCommand, &CMainFrame::OnUpdateBar)
    ON_UPDATE_COMMAND_UI_RANGE(1000, 1011, &CMainFrame::OnUpdateAlwaysEnabled)
END_MESSAGE_MAP()

CMainFrame::CMainFrame() = default;
CMainFrame::~CMainFrame() {
    if (frameAccelerators) DestroyAcceleratorTable(frameAccelerators);
    if (documentAccelerators) DestroyAcceleratorTable(documentAccelerators);
}

BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs) { return CMDIFrameWnd::PreCreateWindow(cs); }

int CMainFrame::OnCreate(LPCREATESTRUCT cs) {
    if (!SetUpCustomizationPages()) return -1;
    ::DragAcceptFiles(m_hWnd, TRUE);
    if (CMDIFrameWnd::OnCreate(cs) == -1) return -1;
    // Menu items without a handler stay enabled: the platform's menus are
    // updated without disabling by a missing handler.

    if (!statusBar.Create(this) || !statusBar.SetIndicators(kMainFrameIndicators, 4)) return -1;
    EnableDocking(CBRS_ALIGN_ANY);
    // The menus and accelerators of the frame (128) and of document windows (130).
    if (CMenu* loaded = GetMenu()) frameMenu.Attach(loaded->Detach());
    else if (frameMenu.LoadMenu(kResourceId)) SetMenu(&frameMenu);
    documentMenu.LoadMenu(CMultiDocTemplateEx::kResourceId);
    frameAccelerators = LoadAccelerators(nullptr, MAKEINTRESOURCE(kResourceId));
    documentAccelerators = LoadAccelerators(nullptr, MAKEINTRESOURCE(CMultiDocTemplateEx::kResourceId));
    if (!CreateToolbars()) return -1;

    struct BarToMake {
        COXSizeControlBar* bar;
        const wchar_t* title;
        UINT id;
    };
    const BarToMake bars[] = {
        {&outputBar, L"Output", ID_VIEW_OUTPUT},
        {&workspaceBar, L"Workspace", ID_VIEW_WORKSPACE},
        {&propertiesBar, L"Properties", ID_VIEW_PROPERTIES},
        {&representationBar, L"3D Representation", ID_VIEW_3D_REPR_PROPERTIES},
    };
    for (const BarToMake& b : bars) {
        if (!b.bar->Create(this, b.title, b.id)) return -1;
        b.bar->EnableDocking(CBRS_ALIGN_ANY);
    }
    ApplyDefaultLayout();
    ArrangeToolbars();

    outputBar.RedrawWindow(nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_UPDATENOW);
    TranslateMenuBar();
    ::SetWindowTheme(m_hWnd, L"Explorer", nullptr);
    return 0;
}

void CMainFrame::OnSize(UINT type, int cx, int cy) {
    CMDIFrameWnd::OnSize(type, cx, cy);
    if (type != SIZE_MINIMIZED) ArrangeToolbars();
}

bool CMainFrame::IsUpdatingViews() { return g_mainFrameUpdatingViews; }

void CMainFrame::UpdateViews(int modelChanged, int refreshItems, int rebuildTree) {
    if (g_mainFrameUpdatingViews) return;
    g_mainFrameUpdatingViews = true;
    CDocument* document = GetActiveDocument();
    UpdateBars(document, modelChanged, refreshItems, rebuildTree);
    PruneMenus();
    TranslateMenuBar();
    g_mainFrameUpdatingViews = false;
}

void CMainFrame::UpdateBars(CDocument* document, int modelChanged, int refreshItems, int rebuildTree) {
    workspaceBar.Update(document, modelChanged, refreshItems, rebuildTree);
    propertiesBar.UpdateFromDocument(document, modelChanged);
    representationBar.Update(document, modelChanged);
    outputBar.UpdateLanguage();
}

void CMainFrame::AddOutput(const wchar_t* text) { outputBar.AddMessage(text); }
void CMainFrame::ClearOutput() { outputBar.ClearMessages(); }

void CMainFrame::TranslateMenuBar() {
    LanguageStrings* language = g_languageToggle.GetCurrentLanguage();
    CMenu* menu = GetMenu();
    if (!language || !menu || !m_hWnd) return;
    language->TranslateMenu(menu);
    DrawMenuBar();
    if (menuBar.m_hWnd) menuBar.Invalidate();
}

void CMainFrame::OnFilePrintSetup() {
    const std::wstring text = g_languageToggle.GetMessageOr(L"IDS_NOT_IMPLEMENTED_YET", L"Not Implemented Yet");
    if (CWinApp* app = AfxGetApp()) app->DoMessageBox(text.c_str(), MB_OK, 0);
    else AfxMessageBox(text.c_str(), MB_OK);
}

void CMainFrame::OnUpdateBar(CCmdUI* ui) { OnUpdateControlBarMenu(ui); }
void CMainFrame::OnUpdateAlwaysEnabled(CCmdUI* ui) { ui->Enable(TRUE); }
