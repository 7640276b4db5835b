// The main frame's customisation pages, the saving of the workspace state at
// close, and the default layout of its four docking bars.
#include "multibody/MainFrame.h"

#include "multibody/BodyEditorSettings.h"
#include "platform/commctrl.h"
#include "platform/ctrlconst.h"

namespace {

// The profile sections of the pages and of the bars' docking state.
constexpr const wchar_t* kInstanceManagerSection = L"CustomizeInstanceManager";
constexpr const wchar_t* kToolbarsSection = L"CustomizeToolbars";
constexpr const wchar_t* kCommandsSection = L"CustomizeCommands";
constexpr const wchar_t* kCoolControlsSection = L"CustomizeCoolControls";
constexpr const wchar_t* kShortkeysSection = L"CustomizeShortkeys";
constexpr const wchar_t* kTabbedMDISection = L"CustomizeTabbedMDI";
constexpr const wchar_t* kWorkspaceStateSection = L"CustomizeWorkspaceState";
constexpr const wchar_t* kSizeBarStateSection = L"SizeBarState";
constexpr const wchar_t* kOutputWindowSection = L"OutputWindow";

// The custom button images of the commands page and their mask colour.
constexpr UINT kCustomButtonImages = 26031;
constexpr COLORREF kCustomButtonMask = RGB(192, 192, 192);

// The height the 3D representation bar takes above nine tenths of the frame.
constexpr int kRepresentationBarHeight = 75;

}  // namespace

BOOL CMainFrame::SetUpCustomizationPages() {
    customizeManager.SetMenuOrganizerStyle(0);
    customizeManager.InitializeInstanceManager(kMaxInstances, kInstanceManagerSection);
    customizeManager.InitializeToolbars(TRUE, FALSE, TRUE, 1, kToolbarsSection);
    customizeManager.InitializeCommands(kCustomButtonImages, kCustomButtonMask, TRUE, TRUE, kCommandsSection);
    customizeManager.InitializeCoolControls(FALSE, kCoolControlsSection);
    customizeManager.InitializeCoolControls(FALSE, kCoolControlsSection);
    return customizeManager.GetInstanceManager().CheckMaxAllowedInstances();
}

void CMainFrame::InitializeCustomization() {
    TranslateMenuBar();
    customizeManager.InitializeShortkeys(this, kShortkeysSection);
    customizeManager.InitializeTabbedMDI(TRUE, TCS_HOTTRACK, 1, kTabbedMDISection);
    customizeManager.InitializeWorkspaceState(this, TRUE, TRUE, TRUE, TRUE, kWorkspaceStateSection,
                                              kSizeBarStateSection);
    outputBar.GetTabs().LoadState(kOutputWindowSection);
}

void CMainFrame::OnClose() {
    outputBar.GetTabs().SaveState(kOutputWindowSection);
    // The open document windows are not part of the saved state.
    customizeManager.WorkspaceState().includeChildFrames = 0;
    customizeManager.SaveWorkspaceState();
    CMDIFrameWnd::OnClose();
}

CMainFrame::DefaultLayout CMainFrame::DefaultLayoutFor(const RECT& frame) {
    const int l = frame.left, t = frame.top, r = frame.right, b = frame.bottom;
    // Integer arithmetic; each product is cut toward zero.
    const int x25 = l + static_cast<int>((r - l) * 0.25);
    const int yMid = t + static_cast<int>(0.5 * (b - t));
    const int y90 = t + static_cast<int>((b - t) * 0.9);
    DefaultLayout layout;
    layout.workspace = CRect(l, t, x25, yMid);
    layout.properties = CRect(l, yMid, x25, y90 - kRepresentationBarHeight);
    layout.representation = CRect(l, y90 - kRepresentationBarHeight, x25, y90);
    layout.output = CRect(l, y90, r, b);
    return layout;
}

void CMainFrame::ApplyDefaultLayout() {
    RecalcLayout();
    CRect frame;
    GetWindowRect(&frame);
    const DefaultLayout layout = DefaultLayoutFor(frame);
    struct Placed {
        COXSizeControlBar* bar;
        const CRect* rect;
    };
    const Placed left[] = {{&workspaceBar, &layout.workspace},
                           {&propertiesBar, &layout.properties},
                           {&representationBar, &layout.representation}};
    // Hidden and floated at their corners first, so that docking them again
    // puts them in new rows in this order.
    for (const Placed& p : left) {
        ShowControlBar(p.bar, FALSE, FALSE);
        FloatControlBar(p.bar, p.rect->TopLeft(), CBRS_ALIGN_LEFT);
    }
    ShowControlBar(&outputBar, FALSE, FALSE);
    FloatControlBar(&outputBar, layout.output.TopLeft(), CBRS_ALIGN_BOTTOM);
    ArrangeToolbars();

    outputBar.SetDockedSize(layout.output.Height(), layout.output.Width());
    ShowControlBar(&outputBar, TRUE, FALSE);
    DockControlBar(&outputBar, AFX_IDW_DOCKBAR_BOTTOM, &layout.output);
    for (const Placed& p : left) {
        p.bar->SetDockedSize(p.rect->Height(), p.rect->Width());
        ShowControlBar(p.bar, TRUE, FALSE);
        DockControlBar(p.bar, AFX_IDW_DOCKBAR_LEFT, p.rect);
    }
    RecalcLayout();
}

void CMainFrame::OnDefaultWindowLayout() {
    multibody::ResetWindowLayoutSettings();
    ApplyDefaultLayout();
}
