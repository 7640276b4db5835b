// The main frame's menu bar, toolbars, menus and accelerators: the seven
// toolbars and their resources, their fixed arrangement, the first paint's
// adjustment, the pruning of the menus, the toolbar popup and the toggle.
#include <vector>

#include "foundation/LanguageToggle.h"
#include "multibody/MainFrame.h"
#include "multibody/ToolbarImages.h"
#include "platform/app.h"
#include "platform/ctrlconst.h"
#include "platform/dc.h"
#include "platform/dlgres.h"
#include "platform/winapi.h"

namespace {

const UINT kStandardButtons[] = {ID_FILE_NEW, ID_SEPARATOR, ID_FILE_OPEN, ID_FILE_SAVE, ID_SEPARATOR,
                                 ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE, ID_SEPARATOR, ID_EDIT_UNDO,
                                 ID_EDIT_REDO};
const UINT kEditModeButtons[] = {ID_TRANSLATION_MODE, ID_CONNECTION_MODE, ID_ROTATION_MODE, ID_SELECTION_MODE};
const UINT kActionsButtons[] = {ID_REMOVE_BODY, ID_SHOW_REFERENCE_FRAMES, ID_ACTION_ANALYSIS, ID_GENERATE_CODE};
const UINT kViewModeButtons[] = {ID_VIEW_3D_VIEW, ID_VIEW_XY_PLANE, ID_VIEW_XZ_PLANE, ID_VIEW_YZ_PLANE,
                                 ID_VIEW_FOUR_VIEWS};
const UINT kObjectMovementButtons[] = {ID_OBJECT_MOVE_ABSOLUTE, ID_OBJECT_MOVE_PARENT, ID_OBJECT_MOVE_OBJECT,
                                       ID_OBJECT_MOVE_CAMERA};
const UINT kGridButtons[] = {ID_XY_PLANE, ID_YZ_PLANE, ID_XZ_PLANE};
const UINT kGhostModeButtons[] = {ID_BODIES_GHOST_MODE, ID_JOINTS_GHOST_MODE, ID_PORTS_GHOST_MODE};

const platform::ToolBarTemplate kStandardToolbar = {199, nullptr, 24, 24, PLATFORM_ITEMS(kStandardButtons)};
const platform::ToolBarTemplate kEditModeToolbar = {191, nullptr, 24, 24, PLATFORM_ITEMS(kEditModeButtons)};
const platform::ToolBarTemplate kActionsToolbar = {174, nullptr, 24, 24, PLATFORM_ITEMS(kActionsButtons)};
const platform::ToolBarTemplate kViewModeToolbar = {176, nullptr, 24, 24, PLATFORM_ITEMS(kViewModeButtons)};
const platform::ToolBarTemplate kObjectMovementToolbar = {177, nullptr, 24, 24,
                                                          PLATFORM_ITEMS(kObjectMovementButtons)};
const platform::ToolBarTemplate kGridToolbar = {178, nullptr, 24, 24, PLATFORM_ITEMS(kGridButtons)};
const platform::ToolBarTemplate kGhostModeToolbar = {193, nullptr, 24, 24, PLATFORM_ITEMS(kGhostModeButtons)};

const platform::ResourceEntry kMainFrameToolbarResources[] = {
    PLATFORM_TOOLBAR(kStandardToolbar),       PLATFORM_TOOLBAR(kEditModeToolbar), PLATFORM_TOOLBAR(kActionsToolbar),
    PLATFORM_TOOLBAR(kViewModeToolbar),       PLATFORM_TOOLBAR(kObjectMovementToolbar),
    PLATFORM_TOOLBAR(kGridToolbar),           PLATFORM_TOOLBAR(kGhostModeToolbar),
};
PLATFORM_MODULE_RESOURCES(kMainFrameToolbarResources);

// The seven toolbars in member order: control id, toolbar resource, caption
// key, PNG strip (0: the resource's own bitmap) and its image count, shown
// at creation, in the top group (else the right group).
struct ToolbarRow {
    UINT id;
    UINT resource;
    const wchar_t* captionKey;
    UINT png;
    int images;
    bool shown;
    bool top;
};
constexpr ToolbarRow kToolbarRows[CMainFrame::kToolbarCount] = {
    {AFX_IDW_TOOLBAR, 199, L"IDS_TOOLBAR_STRING", 154, 8, true, true},
    {ID_EDIT_MODE_TOOLBAR, 191, L"IDS_EDIT_MODE_STRING", 156, 4, true, false},
    {ID_ACTIONS_TOOLBAR, 174, L"IDS_ACTIONS_STRING", 155, 4, true, true},
    {ID_VIEW_MODE_TOOLBAR, 176, L"IDS_VIEW_MODE_STRING", 158, 5, true, true},
    {ID_OBJECT_MOVEMENT_TOOLBAR, 177, L"IDS_OBJECT_MOVEMENT_STRING", 0, 0, false, false},
    {ID_GRID_TOOLBAR, 178, L"IDS_GRID_STRING", 0, 0, false, false},
    {ID_GHOST_MODE_TOOLBAR, 193, L"IDS_GHOST_MODE_STRING", 157, 3, true, false},
};
// The arrangement's order of the two groups (member indices).
constexpr int kTopGroup[] = {0, 2, 3};
constexpr int kRightGroup[] = {1, 4, 5, 6};

constexpr DWORD kToolbarStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC;

}  // namespace

bool CMainFrame::CreateToolbars() {
    if (!menuBar.Create(this)) return false;
    menuBar.EnableDocking(CBRS_ALIGN_TOP);
    DockControlBar(&menuBar, AFX_IDW_DOCKBAR_TOP);
    for (int i = 0; i < kToolbarCount; ++i) {
        const ToolbarRow& row = kToolbarRows[i];
        // A toolbar whose resource does not load stays an empty bar.
        if (!CreateToolbar(toolbars[i], row.id, row.resource, row.captionKey) && !toolbars[i].m_hWnd) return false;
        if (row.png) multibody::LoadToolbarImages(toolbars[i], toolbarImages[i], row.png, 24, 24, row.images);
        toolbars[i].EnableDocking(CBRS_ALIGN_ANY);
        DockControlBar(&toolbars[i], row.top ? AFX_IDW_DOCKBAR_TOP : AFX_IDW_DOCKBAR_RIGHT);
        if (!row.shown) ShowControlBar(&toolbars[i], FALSE, FALSE);
    }
    return true;
}

int CMainFrame::CreateToolbar(COXCoolToolBar& toolbar, UINT id, UINT resourceId, const wchar_t* captionKey) {
    if (!toolbar.m_hWnd && !toolbar.Create(this, kToolbarStyle, id)) return 0;
    if (!toolbar.LoadToolBar(resourceId)) return 0;
    toolbar.SetSizes(CSize(31, 30), CSize(24, 24));
    CToolBarCtrl& control = toolbar.GetToolBarCtrl();
    control.AutoSize();
    const DWORD chosen = control.GetButtonSize();
    toolbar.SetSizes(CSize(LOWORD(chosen), HIWORD(chosen)), toolbar.GetImageSize());
    control.AutoSize();
    // The caption is set once: the popup of toolbars shows it in the
    // language the toolbar was made in.
    MyString caption;
    if (captionKey && g_languageToggle.GetMessageInto(captionKey, caption, 0)) toolbar.SetWindowText(caption.Text());
    return 1;
}

void CMainFrame::ArrangeToolbars() {
    if (!menuBar.m_hWnd) return;
    RecalcLayout();
    CRect frame, menu;
    GetWindowRect(&frame);
    menuBar.GetWindowRect(&menu);

    CRect previous;
    bool first = true;
    for (int index : kTopGroup) {
        COXCoolToolBar& bar = toolbars[index];
        if (!bar.m_hWnd || !bar.IsVisible()) continue;
        const CSize size = bar.CalcFixedLayout(FALSE, TRUE);
        CRect at;
        if (first) {
            at = CRect(frame.left + 2, menu.bottom - 2, frame.left + 2 + size.cx, menu.bottom - 2 + size.cy);
        } else if (previous.right + size.cx < frame.right) {
            at = CRect(previous.right, previous.top, previous.right + size.cx, previous.bottom);
        } else {
            const int top = previous.bottom - 2;
            at = CRect(frame.left + 2, top, frame.left + 2 + size.cx, top + size.cy);
        }
        DockControlBar(&bar, AFX_IDW_DOCKBAR_TOP, &at);
        RecalcLayout();
        previous = at;
        first = false;
    }

    const int y = first ? menu.bottom : previous.bottom;
    first = true;
    for (int index : kRightGroup) {
        COXCoolToolBar& bar = toolbars[index];
        if (!bar.m_hWnd || !bar.IsVisible()) continue;
        const CSize size = bar.CalcFixedLayout(FALSE, FALSE);
        CRect at;
        if (first) {
            // The group's column is the outermost one of the right side,
            // outside the columns of the docking bars, from its top (y).
            at = CRect(frame.right - 2 - size.cx, y, frame.right - 2, y + size.cy);
            DockControlBar(&bar, AFX_IDW_DOCKBAR_RIGHT);
        } else if (previous.bottom + size.cy < frame.bottom) {
            at = CRect(previous.left, previous.bottom, previous.right, previous.bottom + size.cy);
            DockControlBar(&bar, AFX_IDW_DOCKBAR_RIGHT, &at);
        } else {
            // A new column left of the previous one, from the group's top.
            at = CRect(previous.left - size.cx, y, previous.left, y + size.cy);
            DockControlBar(&bar, AFX_IDW_DOCKBAR_RIGHT, &at);
        }
        RecalcLayout();
        previous = at;
        first = false;
    }
}

void CMainFrame::PruneMenus() {
    CMenu* menu = GetMenu();
    if (!menu) return;
    for (int position : {2, 1}) {
        if (CMenu* popup = menu->GetSubMenu(position)) popup->RemoveMenu(ID_VIEW_CUSTOMIZE, MF_BYCOMMAND);
    }
    if (CMenu* actions = menu->GetSubMenu(4)) actions->RemoveMenu(ID_RAYTRACE, MF_BYCOMMAND);
    // The print group marks a File popup not yet pruned; counting its items
    // alone would take the recent-file entries for it and remove them.
    CMenu* file = menu->GetSubMenu(0);
    if (!file || file->GetMenuItemCount() < 13) return;
    if (file->GetMenuState(ID_FILE_PRINT, MF_BYCOMMAND) == static_cast<UINT>(-1)) return;
    file->RemoveMenu(6, MF_BYPOSITION);
    for (UINT command : {ID_FILE_PRINT, ID_FILE_PRINT_PREVIEW, ID_FILE_PRINT_SETUP})
        file->RemoveMenu(command, MF_BYCOMMAND);
}

void CMainFrame::OnUpdateFrameMenu() {
    if (!m_hWnd) return;
    CMenu* wanted = MDIGetActive() ? &documentMenu : &frameMenu;
    if (!wanted->m_hMenu) return;
    CMenu* shown = GetMenu();
    if (shown && shown->m_hMenu == wanted->m_hMenu) return;
    SetMenu(wanted);
    PruneMenus();
    TranslateMenuBar();
    if (menuBar.m_hWnd) menuBar.Invalidate();
}

BOOL CMainFrame::PreTranslateMessage(MSG* msg) {
    if (msg && (msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN)) {
        if (documentAccelerators && MDIGetActive() && TranslateAccelerator(m_hWnd, documentAccelerators, msg))
            return TRUE;
        if (frameAccelerators && TranslateAccelerator(m_hWnd, frameAccelerators, msg)) return TRUE;
    }
    return CMDIFrameWnd::PreTranslateMessage(msg);
}

void CMainFrame::OnPaint() {
    CPaintDC dc(this);
    if (firstPaintDone) return;
    PruneMenus();
    menuBar.SetBarStyle(menuBar.GetBarStyle() & ~CBRS_GRIPPER);
    menuBar.EnableBarDragging(FALSE);
    for (COXCoolToolBar& bar : toolbars) {
        if (!bar.m_hWnd) continue;
        bar.SetBarStyle(bar.GetBarStyle() & ~CBRS_GRIPPER);
        bar.EnableBarDragging(FALSE);
    }
    ArrangeToolbars();
    firstPaintDone = 1;
}

void CMainFrame::OnContextMenu(CWnd*, CPoint point) { ShowToolbarMenu(point); }

void CMainFrame::ShowToolbarMenu(CPoint point) {
    CMenu popup;
    if (!popup.CreatePopupMenu()) return;
    for (UINT id = AFX_IDW_CONTROLBAR_FIRST; id <= AFX_IDW_CONTROLBAR_LAST; ++id) {
        CControlBar* bar = GetControlBar(id);
        if (!bar || !bar->IsKindOf(RUNTIME_CLASS(COXMFCToolBar)) || bar->IsKindOf(RUNTIME_CLASS(COXMenuBar)))
            continue;
        CString caption;
        bar->GetWindowText(caption);
        popup.AppendMenu(MF_STRING | (bar->IsVisible() ? MF_CHECKED : MF_UNCHECKED), id, caption.GetString());
    }
    popup.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, this);
    // The chosen command runs now, before the bars are arranged.
    MSG waiting;
    while (::PeekMessage(&waiting, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&waiting);
        ::DispatchMessage(&waiting);
    }
    ArrangeToolbars();
    ArrangeToolbars();
}

void CMainFrame::OnToggleBar(UINT id) {
    CControlBar* bar = GetControlBar(id);
    if (!bar || bar->IsKindOf(RUNTIME_CLASS(COXMenuBar))) return;
    ShowControlBar(bar, bar->IsVisible() ? FALSE : TRUE, FALSE);
}
