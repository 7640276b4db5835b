// The editor's main window: a multiple-document frame with the status bar
// and the docking bars (output, workspace, properties, 3D representation),
// the one refresh that brings the bars in line with the active document, the
// output log, the translated prompts and tooltips of commands, and the
// hand-over of a second start of the editor.
//
// Threads: the user-interface thread only.
#pragma once

#include "multibody/BodyEditorCommands.h"
#include "multibody/ComponentPropsViewBar.h"
#include "multibody/OutputViewBar.h"
#include "multibody/RepresentationViewBar.h"
#include "multibody/TreeViewBar.h"
#include "platform/bars.h"
#include "platform/cooltoolbar.h"
#include "platform/customize.h"
#include "platform/docview.h"
#include "platform/listctrl.h"
#include "platform/menu.h"

class CMainFrame : public CMDIFrameWnd {
    DECLARE_DYNAMIC(CMainFrame)
public:
    // The frame's resource: its title "Gyrant Editor" (which a second start
    // of the editor looks for), its menu and accelerators.
    static constexpr UINT kResourceId = 128;
    // The message of a second start and its first parameter.
    static constexpr UINT kHandOverMessage = WM_USER + 0x1234;
    static constexpr WPARAM kHandOverCode = 1234;
    static constexpr int kMaxInstances = 1000;

    CMainFrame();
    ~CMainFrame() override;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

    // The refresh: every bar shows the active document (the active child
    // frame's view's document, or none); the flags say whether the model
    // changed, the model tree refreshes its items, and it is rebuilt. A
    // refresh asked for while one runs (anywhere in the program) is dropped.
    void UpdateViews(int modelChanged, int refreshItems, int rebuildTree);
    static bool IsUpdatingViews();
    // The output log.
    void AddOutput(const wchar_t* text);
    void ClearOutput();
    // With a language selected and a menu: the menu translated and redrawn.
    void TranslateMenuBar();
    void ResetFirstPaintSetup() { firstPaintDone = 0; }
    int IsFirstPaintDone() const { return firstPaintDone; }
    // The saved customisation and the default layout of the four bars
    // (MainFrameLayout.cpp). InitializeCustomization sets up the shortcut
    // keys, tabbed MDI and workspace state pages, which reads the bars'
    // saved docking state, and the output bar's saved state.
    void InitializeCustomization();
    // The rectangles of the default layout for a frame's screen rectangle:
    // the left column a quarter of the width wide, the workspace bar over
    // the upper half, the properties bar down to 75 pixels above nine
    // tenths of the height, the 3D representation bar in those 75 pixels;
    // the output bar in the bottom tenth over the whole width.
    struct DefaultLayout {
        CRect workspace, properties, representation, output;
    };
    static DefaultLayout DefaultLayoutFor(const RECT& frame);
    // The four bars shown and docked at their default rectangles.
    void ApplyDefaultLayout();
    // Default Window Layout: the stored settings deleted (but the recent
    // files, "InterCommunication" and "Commandline"), then the default
    // layout.
    void OnDefaultWindowLayout();
    // Close: the output bar's state and the workspace state (without the
    // document windows) saved, then the frame closes.
    void OnClose();
    void ArrangeToolbars();

    // The toolbars (MainFrameToolbars.cpp). The seven toolbars in member
    // order: Toolbar, Edit Mode, Actions, View Mode, Object Movement, Grid,
    // Ghost Mode.
    static constexpr int kToolbarCount = 7;
    // Makes a toolbar from its resource with 31 x 30 buttons of 24 x 24
    // images and the caption of `captionKey` from the language table; 0
    // when the window or the resource cannot be made.
    int CreateToolbar(COXCoolToolBar& toolbar, UINT id, UINT resourceId, const wchar_t* captionKey);
    COXCoolToolBar& GetToolbar(int index) { return toolbars[index]; }
    COXMenuBar& GetMenuBar() { return menuBar; }
    // The pruning of the current menu: Customize, RayTrace and the print
    // group go (what is missing is skipped). A File popup of 13 or more
    // items that still holds ID_FILE_PRINT loses the separator at position 6
    // and the print group; one without it (pruned, or long from its
    // recent-file entries) stays as it is.
    void PruneMenus();
    // The popup of the seven toolbars at a screen point; the chosen one is
    // shown or hidden, then the toolbars are arranged again.
    void ShowToolbarMenu(CPoint point);
    // Menu 130 while a document window is active, else 128, pruned and
    // translated.
    void OnUpdateFrameMenu() override;
    // The accelerators: table 130 first while a document window is active,
    // then 128.
    BOOL PreTranslateMessage(MSG* msg) override;
    void OnPaint();
    void OnContextMenu(CWnd* window, CPoint point);

    CStatusBar& GetStatusBar() { return statusBar; }
    COutputViewBar& GetOutputBar() { return outputBar; }
    CTreeViewBar& GetWorkspaceBar() { return workspaceBar; }
    CComponentPropsViewBar& GetPropertiesBar() { return propertiesBar; }
    C3DRepresentationViewBar& GetRepresentationBar() { return representationBar; }
    COXCustomizeManager& GetCustomizeManager() { return customizeManager; }
    UINT GetLastMessageId() const { return lastMessageId; }
    UINT GetTrackingId() const { return trackingId; }

    // Message handlers.
    int OnCreate(LPCREATESTRUCT cs);
    void OnSize(UINT type, int cx, int cy);
    LRESULT OnSetMessageString(WPARAM id, LPARAM text);
    BOOL OnToolTipText(UINT id, NMHDR* header, LRESULT* result);
    // The hand-over of a second start: with first parameter 1234 the
    // profile's "Action" and "LoadModel" (section "Commandline") are read
    // and emptied; "FileNew" runs File New keeping the host link, "FileOpen"
    // opens the file through the first template. 0.
    LRESULT OnHandOver(WPARAM code, LPARAM);
    void OnFilePrintSetup();
    void OnToggleBar(UINT id);
    void OnUpdateBar(CCmdUI* ui);
    void OnUpdateAlwaysEnabled(CCmdUI* ui);

protected:
    // The customisation pages of the frame's creation; FALSE when more
    // instances of the editor run than allowed.
    BOOL SetUpCustomizationPages();
    // The bars' part of the refresh (between the menus and the menu bar).
    virtual void UpdateBars(CDocument* document, int modelChanged, int refreshItems, int rebuildTree);

    int firstPaintDone = 0;
    CStatusBar statusBar;
    COutputViewBar outputBar;
    CTreeViewBar workspaceBar;
    CComponentPropsViewBar propertiesBar;
    C3DRepresentationViewBar representationBar;
    COXCustomizeManager customizeManager;
    UINT lastMessageId = 0;
    UINT trackingId = 0;
    // The menu bar, the toolbars and the toolbars' images, the two menus and
    // accelerator tables.
    bool CreateToolbars();
    COXMenuBar menuBar;
    COXCoolToolBar toolbars[kToolbarCount];
    CImageList toolbarImages[kToolbarCount];
    CMenu frameMenu;
    CMenu documentMenu;
    HACCEL frameAccelerators = nullptr;
    HACCEL documentAccelerators = nullptr;

    DECLARE_MESSAGE_MAP()
};
