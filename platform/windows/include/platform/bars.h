// Control bars of frames (toolbars and the status bar) and tool tips.
//
// Bars are child windows of a frame; the frame lays them out along its top
// and bottom edges (CBRS_TOP / CBRS_BOTTOM) and gives its view the rest.
// Toolbar buttons carry command ids: a click sends WM_COMMAND to the frame,
// and the frame's command UI (ON_UPDATE_COMMAND_UI along the command route)
// enables and checks them when the thread is idle (WM_IDLEUPDATECMDUI).
// With CBRS_TOOLTIPS a button asks the frame for its tip (TTN_NEEDTEXTW);
// with CBRS_FLYBY pointing at it shows its prompt in the status bar
// (WM_SETMESSAGESTRING). The frame's default texts come from the string
// resource of the command id: "prompt\ntip".
#pragma once

#include <vector>

#include "platform/commctrl.h"
#include "platform/cstring.h"
#include "platform/wnd.h"

class CFrameWnd;

#define ID_SEPARATOR 0
#define AFX_IDW_TOOLBAR 0xE800
#define AFX_IDW_STATUS_BAR 0xE801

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
#define CBRS_TOOLTIPS 0x0010u
#define CBRS_FLYBY 0x0020u
#define CBRS_SIZE_DYNAMIC 0x0040u
#define CBRS_GRIPPER 0x00400000u
#define CBRS_TOP (CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM)
#define CBRS_BOTTOM (CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP)

// Toolbar button styles and states.
#define TBBS_BUTTON 0x0000u
#define TBBS_SEPARATOR 0x0001u
#define TBBS_CHECKBOX 0x0002u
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
    DWORD GetBarStyle() const { return barStyle_; }
    void SetBarStyle(DWORD style);
    // The frame whose commands the bar shows: its parent frame.
    CFrameWnd* GetDockingFrame() const;
    // Updates the bar's items through `target`'s command route.
    virtual void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler);
    // The bar's height when laid out along an edge.
    virtual int BarHeight() const = 0;
    LRESULT OnIdleUpdateCmdUI(WPARAM disableIfNoHandler, LPARAM);

protected:
    BOOL CreateBar(CWnd* parent, DWORD style, UINT id, LPCWSTR className);
    DWORD barStyle_ = 0;
    DECLARE_MESSAGE_MAP()
};

class PLATFORM_API CToolBar : public CControlBar {
    DECLARE_DYNAMIC(CToolBar)
public:
    BOOL Create(CWnd* parent, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_TOP, UINT id = AFX_IDW_TOOLBAR);
    BOOL CreateEx(CWnd* parent, DWORD ctrlStyle = 0, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP,
                  CRect borders = CRect(0, 0, 0, 0), UINT id = AFX_IDW_TOOLBAR);
    // The buttons by command id (ID_SEPARATOR for a separator), replacing any.
    BOOL SetButtons(const UINT* ids, int count);
    void SetSizes(SIZE button, SIZE image);
    CSize GetButtonSize() const { return button_; }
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

    void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) override;
    int BarHeight() const override;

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
    std::vector<Button> buttons_;
    CSize button_{23, 22};
    CSize image_{16, 15};
    int pressed_ = -1;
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
// a text, or LPSTR_TEXTCALLBACK to ask the owner (TTN_NEEDTEXTW) when shown.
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

namespace platform {
// Asks the owner for a tip as a tool tip control does: TTN_NEEDTEXTW with
// `id`, from `from`; the text given, or empty when none.
PLATFORM_API std::wstring RequestToolTipText(HWND owner, HWND from, UINT_PTR id, UINT flags = 0);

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
