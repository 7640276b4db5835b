// Control bars of frames (toolbars and the status bar) and tool tips.
//
// Bars are child windows of a frame. Without docking the frame lays them out
// along the edge their style names (CBRS_TOP, CBRS_BOTTOM, ...) and gives
// its view the rest. A frame that enables docking (CFrameWnd::EnableDocking)
// has dock areas along its sides; bars docked there sit in rows, and a bar
// can float in a small tool frame of its own (CMiniDockFrameWnd), owned by
// the frame, and be docked again.
// Toolbar buttons carry command ids: a click sends WM_COMMAND to the frame,
// and the frame's command UI (ON_UPDATE_COMMAND_UI along the command route)
// enables and checks them when the thread is idle (WM_IDLEUPDATECMDUI).
// With CBRS_TOOLTIPS a button asks the frame for its tip (TTN_NEEDTEXTW or
// TTN_NEEDTEXTA, see RequestToolTipText); with CBRS_FLYBY pointing at it
// shows its prompt in the status bar (WM_SETMESSAGESTRING). The frame's
// default texts come from the string resource of the command id: "prompt\ntip".
//
// A toolbar resource (dlgres.h, ToolBarTemplate) gives the buttons and the
// image size; LoadToolBar also takes the module's bitmap resource of the
// same id as the button images. Images come from the toolbar control's image
// list (GetToolBarCtrl().SetImageList), one per button in button order.
#pragma once

#include <vector>

#include "platform/commctrl.h"
#include "platform/cstring.h"
#include "platform/docview.h"
#include "platform/listctrl.h"
#include "platform/wnd.h"

#define ID_SEPARATOR 0
#define AFX_IDW_CONTROLBAR_FIRST 0xE800
#define AFX_IDW_CONTROLBAR_LAST 0xE8FF
#define AFX_IDW_TOOLBAR 0xE800
#define AFX_IDW_STATUS_BAR 0xE801
// The status bar's key-state indicators.
#define ID_INDICATOR_EXT 0xE700
#define ID_INDICATOR_CAPS 0xE701
#define ID_INDICATOR_NUM 0xE702
#define ID_INDICATOR_SCRL 0xE703
// The dock areas of a frame (DockControlBar) and the floating state.
#define AFX_IDW_DOCKBAR_TOP 0xE81B
#define AFX_IDW_DOCKBAR_LEFT 0xE81C
#define AFX_IDW_DOCKBAR_RIGHT 0xE81D
#define AFX_IDW_DOCKBAR_BOTTOM 0xE81E
#define AFX_IDW_DOCKBAR_FLOAT 0xE81F

// Bar styles (the window style's own bits stay apart).
#define CBRS_ALIGN_LEFT 0x1000u
#define CBRS_ALIGN_TOP 0x2000u
#define CBRS_ALIGN_RIGHT 0x4000u
#define CBRS_ALIGN_BOTTOM 0x8000u
#define CBRS_ALIGN_ANY 0xF000u
#define CBRS_BORDER_LEFT 0x0100u
#define CBRS_BORDER_TOP 0x0200u
#define CBRS_BORDER_RIGHT 0x0400u
#define CBRS_BORDER_BOTTOM 0x0800u
#define CBRS_BORDER_ANY 0x0F00u
#define CBRS_FLOATING 0x0001u  // set while the bar floats
#define CBRS_SIZE_FIXED 0x0002u
#define CBRS_SIZE_DYNAMIC 0x0004u
#define CBRS_HIDE_INPLACE 0x0008u
#define CBRS_TOOLTIPS 0x0010u
#define CBRS_FLYBY 0x0020u
#define CBRS_FLOAT_MULTI 0x0040u
#define CBRS_BORDER_3D 0x0080u
#define CBRS_GRIPPER 0x00400000u
#define CBRS_ORIENT_HORZ (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)
#define CBRS_ORIENT_VERT (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT)
#define CBRS_ORIENT_ANY (CBRS_ORIENT_HORZ | CBRS_ORIENT_VERT)
#define CBRS_ALL 0x0040FFFFu
#define CBRS_NOALIGN 0x00000000u
#define CBRS_TOP (CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM)
#define CBRS_BOTTOM (CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP)
#define CBRS_LEFT (CBRS_ALIGN_LEFT | CBRS_BORDER_RIGHT)
#define CBRS_RIGHT (CBRS_ALIGN_RIGHT | CBRS_BORDER_LEFT)

// Toolbar button styles and states.
#define TBBS_BUTTON 0x0000u
#define TBBS_SEPARATOR 0x0001u
#define TBBS_CHECKBOX 0x0002u
#define TBBS_GROUP 0x0004u
#define TBBS_CHECKGROUP (TBBS_GROUP | TBBS_CHECKBOX)
#define TBBS_CHECKED 0x0100u
#define TBBS_INDETERMINATE 0x0200u
#define TBBS_DISABLED 0x0400u
#define TBBS_PRESSED 0x0800u
#define TBBS_HIDDEN 0x1000u

// Status bar pane styles.
#define SBPS_NORMAL 0x0000u
#define SBPS_NOBORDERS 0x0100u
#define SBPS_POPOUT 0x0200u
#define SBPS_DISABLED 0x0400u
#define SBPS_STRETCH 0x0800u

class PLATFORM_API CControlBar : public CWnd {
    DECLARE_DYNAMIC(CControlBar)
public:
    ~CControlBar() override;
    DWORD GetBarStyle() const { return barStyle_; }
    void SetBarStyle(DWORD style);
    // The frame whose commands the bar shows and where it docks: the frame it
    // was made in, also while it floats.
    CFrameWnd* GetDockingFrame() const;
    // The sides (CBRS_ALIGN_*) the bar may be docked at; 0 keeps it where its
    // style puts it. Docking also needs the frame's EnableDocking.
    void EnableDocking(DWORD dockStyle);
    DWORD GetEnabledDocking() const { return dockStyle_; }
    // True while the bar floats in its tool frame.
    BOOL IsFloating() const;
    // Shown: the bar's window, and while floating its tool frame too.
    BOOL IsVisible() const;
    // Updates the bar's items through `target`'s command route.
    virtual void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler);
    // The bar's size along a frame edge: horizontal or vertical, stretched
    // over the whole length of the edge or at its own length. By default the
    // bar is BarHeight() thick.
    virtual CSize CalcFixedLayout(BOOL stretch, BOOL horz);
    // The bar's thickness when laid out along an edge; by default its
    // window's current height.
    virtual int BarHeight() const;
    // Whether the bar gives up length when its dock row is longer than the
    // dock area (resizable bars do; toolbars keep their size).
    virtual bool IsResizableInRow() const { return false; }
    // Called when the frame docks, floats or re-docks the bar, with its bar
    // style before and after (CBRS_FLOATING and the CBRS_ALIGN_* side).
    virtual void OnBarStyleChange(DWORD oldStyle, DWORD newStyle) {
        (void)oldStyle;
        (void)newStyle;
    }
    // The thicknesses a bar keeps across a top or bottom side and across a
    // left or right side, restored from a saved bar state (LoadBarState);
    // bars of a fixed size ignore them.
    virtual void RestoreDockedSize(int height, int width) {
        (void)height;
        (void)width;
    }
    // Where the bar was docked before it last floated: a dock bar id (0 when
    // it was not docked) and its window rectangle then (screen).
    UINT GetLastDockBarId() const { return lastDockBarId_; }
    CRect GetLastDockRect() const { return lastDockRect_; }
    LRESULT OnIdleUpdateCmdUI(WPARAM disableIfNoHandler, LPARAM);
    int OnCreate(LPCREATESTRUCT cs);
    void OnDestroy();

protected:
    BOOL CreateBar(CWnd* parent, DWORD style, UINT id, LPCWSTR className);
    // True when the bar lies vertically (docked left or right, or floating so).
    bool IsVertical() const;
    DWORD barStyle_ = 0;
    DECLARE_MESSAGE_MAP()

private:
    friend class CFrameWnd;
    friend class CMiniDockFrameWnd;
    DWORD dockStyle_ = 0;
    HWND dockSite_ = nullptr;  // the frame
    UINT dockBarId_ = 0;       // AFX_IDW_DOCKBAR_*, 0 while not docked
    CPoint floatPoint_;        // where the bar last floated (screen)
    UINT lastDockBarId_ = 0;   // where it was docked before it floated
    CRect lastDockRect_;
    // Sets barStyle_ and tells the bar when it changed.
    void ChangeBarStyle(DWORD style);
};

// A button of a toolbar control (TB_GETBUTTON).
struct TBBUTTON {
    int iBitmap;
    int idCommand;
    BYTE fsState;  // TBSTATE_*
    BYTE fsStyle;  // TBSTYLE_*
    BYTE bReserved[6];
    DWORD_PTR dwData;
    INT_PTR iString;
};
typedef TBBUTTON* LPTBBUTTON;

// The toolbar control of a CToolBar (CToolBar::GetToolBarCtrl): its
// operations are TB_* messages to the toolbar's window. Buttons are named by
// command id, except in GetButton and GetItemRect (by index).
class PLATFORM_API CToolBarCtrl : public CWnd {
    DECLARE_DYNAMIC(CToolBarCtrl)
public:
    // Each returns the list given before (not owned), or null.
    CImageList* SetImageList(CImageList* images);
    CImageList* GetImageList() const;
    CImageList* SetDisabledImageList(CImageList* images);
    CImageList* GetDisabledImageList() const;
    CImageList* SetHotImageList(CImageList* images);
    CImageList* GetHotImageList() const;
    int GetButtonCount() const;
    BOOL GetButton(int index, LPTBBUTTON button) const;
    BOOL GetItemRect(int index, LPRECT rect) const;
    int CommandToIndex(UINT id) const;
    BOOL EnableButton(int id, BOOL enable = TRUE);
    BOOL CheckButton(int id, BOOL check = TRUE);
    BOOL PressButton(int id, BOOL press = TRUE);
    BOOL HideButton(int id, BOOL hide = TRUE);
    BOOL IsButtonEnabled(int id) const;
    BOOL IsButtonChecked(int id) const;
    BOOL IsButtonPressed(int id) const;
    BOOL IsButtonHidden(int id) const;
    BOOL SetButtonSize(CSize size);
    BOOL SetBitmapSize(CSize size);
    DWORD GetButtonSize() const;  // MAKELONG(width, height)
    void AutoSize();
};

class PLATFORM_API CToolBar : public CControlBar {
    DECLARE_DYNAMIC(CToolBar)
public:
    BOOL Create(CWnd* parent, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_TOP, UINT id = AFX_IDW_TOOLBAR);
    // `ctrlStyle` holds TBSTYLE_* (TBSTYLE_FLAT: only pointed-at, pressed and
    // checked buttons get a border).
    BOOL CreateEx(CWnd* parent, DWORD ctrlStyle = TBSTYLE_FLAT, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP,
                  CRect borders = CRect(0, 0, 0, 0), UINT id = AFX_IDW_TOOLBAR);
    // The buttons and image size of toolbar resource `resourceId` (the
    // resource module's, else the program's): buttons of image size plus 7
    // pixels, SetButtons with the resource's ids, and the images of the
    // bitmap resource of the same id when there is one. FALSE when the
    // resource is missing.
    BOOL LoadToolBar(UINT resourceId);
    // The buttons by command id (ID_SEPARATOR for a separator), replacing
    // any; the buttons take the images 0, 1, ... in order.
    BOOL SetButtons(const UINT* ids, int count);
    void SetSizes(SIZE button, SIZE image);
    CSize GetButtonSize() const { return button_; }
    CSize GetImageSize() const { return image_; }
    int GetCount() const { return static_cast<int>(buttons_.size()); }
    UINT GetItemID(int index) const;
    int CommandToIndex(UINT id) const;
    UINT GetButtonStyle(int index) const;
    void SetButtonStyle(int index, UINT style);
    void GetButtonInfo(int index, UINT& id, UINT& style, int& image) const;
    void SetButtonInfo(int index, UINT id, UINT style, int image);
    BOOL SetButtonText(int index, LPCWSTR text);
    CString GetButtonText(int index) const;
    void GetItemRect(int index, LPRECT rect) const;
    CToolBarCtrl& GetToolBarCtrl() const;

    void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) override;
    CSize CalcFixedLayout(BOOL stretch, BOOL horz) override;
    int BarHeight() const override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    void OnPaint();
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);

protected:
    DECLARE_MESSAGE_MAP()

private:
    struct Button {
        UINT id = 0;
        UINT style = 0;
        int image = -1;
        CString text;
    };
    int HitButton(CPoint point) const;
    bool HandleToolBarMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    void SizeChanged();
    void PaintImage(CDC& dc, const Button& b, int index, const CRect& r, bool down);
    std::vector<Button> buttons_;
    CSize button_{23, 22};
    CSize image_{16, 15};
    int pressed_ = -1;
    int hot_ = -1;
    DWORD ctrlStyle_ = 0;
    HIMAGELIST images_ = nullptr;
    HIMAGELIST disabledImages_ = nullptr;
    HIMAGELIST hotImages_ = nullptr;
    CImageList ownImages_;  // the images of the toolbar resource's bitmap
    mutable CToolBarCtrl ctrl_;
};

class PLATFORM_API CStatusBar : public CControlBar {
    DECLARE_DYNAMIC(CStatusBar)
public:
    BOOL Create(CWnd* parent, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, UINT id = AFX_IDW_STATUS_BAR);
    // The panes by indicator id; a pane's text starts as the string resource
    // of its id (empty for ID_SEPARATOR). The first pane stretches.
    BOOL SetIndicators(const UINT* ids, int count);
    int GetCount() const { return static_cast<int>(panes_.size()); }
    UINT GetItemID(int index) const;
    int CommandToIndex(UINT id) const;
    BOOL SetPaneText(int index, LPCWSTR text, BOOL update = TRUE);
    CString GetPaneText(int index) const;
    void GetPaneText(int index, CString& text) const { text = GetPaneText(index); }
    void SetPaneInfo(int index, UINT id, UINT style, int width);
    void GetPaneInfo(int index, UINT& id, UINT& style, int& width) const;
    UINT GetPaneStyle(int index) const;
    void SetPaneStyle(int index, UINT style);
    void GetItemRect(int index, LPRECT rect) const;

    // Panes other than the first are updated by their indicator ids' handlers.
    void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) override;
    int BarHeight() const override { return 20; }
    void OnPaint();

protected:
    DECLARE_MESSAGE_MAP()

private:
    struct Pane {
        UINT id = 0;
        UINT style = 0;
        int width = 0;
        CString text;
    };
    std::vector<Pane> panes_;
};

// A tool tip control: tools are windows (or rectangles of them, by id) with
// a text, or LPSTR_TEXTCALLBACK to ask the owner (RequestToolTipText) when shown.
class PLATFORM_API CToolTipCtrl : public CWnd {
    DECLARE_DYNAMIC(CToolTipCtrl)
public:
    BOOL Create(CWnd* parent, DWORD style = 0);
    void Activate(BOOL activate);
    BOOL IsActive() const { return active_; }
    BOOL AddTool(CWnd* wnd, LPCWSTR text = LPSTR_TEXTCALLBACK, LPCRECT rect = nullptr, UINT_PTR id = 0);
    BOOL AddTool(CWnd* wnd, UINT textId, LPCRECT rect = nullptr, UINT_PTR id = 0);
    void DelTool(CWnd* wnd, UINT_PTR id = 0);
    void UpdateTipText(LPCWSTR text, CWnd* wnd, UINT_PTR id = 0);
    // The text the tool would show now (asking the owner for a callback text).
    void GetText(CString& text, CWnd* wnd, UINT_PTR id = 0) const;
    int GetToolCount() const { return static_cast<int>(tools_.size()); }
    // Mouse messages of the tools pass through here; the last tool pointed at
    // is remembered.
    void RelayEvent(LPMSG msg);
    HWND LastRelayedWindow() const { return lastRelayed_; }
    int SetMaxTipWidth(int width);
    void SetDelayTime(UINT duration, int time);

private:
    struct Tool {
        HWND window = nullptr;
        UINT_PTR id = 0;
        CRect rect;
        bool callback = false;
        CString text;
    };
    const Tool* Find(HWND window, UINT_PTR id) const;
    std::vector<Tool> tools_;
    BOOL active_ = TRUE;
    int maxWidth_ = -1;
    HWND lastRelayed_ = nullptr;
};

// A small tool frame: a popup window with a caption, owned by a frame.
class PLATFORM_API CMiniFrameWnd : public CFrameWnd {
    DECLARE_DYNCREATE(CMiniFrameWnd)
};

// The tool frame a floating control bar lives in (CFrameWnd::FloatControlBar):
// owned by the bar's frame, captioned with the bar's window text and sized to
// the bar. Closing it hides the bar; docking the bar again destroys it.
class PLATFORM_API CMiniDockFrameWnd : public CMiniFrameWnd {
    DECLARE_DYNCREATE(CMiniDockFrameWnd)
public:
    CControlBar* GetBar() const;
    CFrameWnd* GetDockSite() const;
    // Fits the window to its bar.
    void RecalcLayout(BOOL notify = TRUE) override;
    // Commands go to the frame the bar belongs to.
    BOOL OnCmdMsg(UINT id, int code, void* extra, void* handlerInfo) override;
    // Key presses in the floating bar go on to the frame the bar belongs to
    // (its accelerators act there as they do in the docked bar).
    BOOL PreTranslateMessage(MSG* msg) override;
    // A double click on the caption docks the bar again where it was. The
    // caption dragged with the left button moves the tool frame with the
    // pointer (the mouse captured, not the window manager's move); let go
    // in a dock zone of the frame (CFrameWnd::DockControlBarAt) after the
    // pointer went further than the drag distance, the bar docks there,
    // elsewhere it stays floating where it was let go.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnClose();
    // How far (pixels, on either axis) the pointer goes before a press on
    // the caption counts as a drag.
    static constexpr int kDragDistance = 4;

protected:
    DECLARE_MESSAGE_MAP()

private:
    friend class CFrameWnd;
    void FollowDrag(CPoint screen);
    void EndDrag(CPoint screen);
    HWND dockSite_ = nullptr;
    bool fitting_ = false;
    bool dragging_ = false;
    bool dragMoved_ = false;  // past the drag distance
    CPoint dragFrom_;         // where the press was (screen)
    CRect dragRect_;          // the window then (screen)
};

namespace platform {
// Asks the owner for a tip as a tool tip control does, with `id`, from
// `from`; the text given, or empty when none. The owner is asked in its
// notification format: an owner answering WM_NOTIFYFORMAT (NF_QUERY) with
// NFR_ANSI gets TTN_NEEDTEXTA (NMTTDISPINFOA, UTF-8) first, any other owner
// TTN_NEEDTEXTW. When the form asked first gives no text, the other form is
// asked as well, so an owner that handles only one of the two is answered.
PLATFORM_API std::wstring RequestToolTipText(HWND owner, HWND from, UINT_PTR id, UINT flags = 0);
// Answers a tip request (TTN_NEEDTEXTW or TTN_NEEDTEXTA) with `text`, cut to
// the 79 characters (narrow: bytes, at a whole character) and the NUL that
// the request's text buffer holds; false for another notification.
PLATFORM_API bool SetToolTipText(NMHDR* header, const wchar_t* text);

namespace user {
// Clicks a toolbar button after the frame's command UI ran (as it does when
// the thread is idle); false for a missing, hidden or disabled button.
PLATFORM_API bool ClickToolbarButton(HWND toolbar, UINT id);
// Points at a toolbar button: the fly-by prompt goes to the status bar
// (CBRS_FLYBY) and the tip is returned (CBRS_TOOLTIPS; empty without).
PLATFORM_API std::wstring PointAtToolbarButton(HWND toolbar, UINT id);
// The tip a tool tip control shows for a tool; empty when it is inactive or
// has no such tool.
PLATFORM_API std::wstring ToolTipText(HWND tooltip, HWND tool, UINT_PTR id = 0);
}  // namespace user
}  // namespace platform
