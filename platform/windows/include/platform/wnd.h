// CCmdTarget, message maps, command UI and CWnd: the C++ side of the
// platform's windows.
//
// A CWnd is attached to a window handle; messages reach CWnd::WindowProc,
// which looks them up in the class's message map (derived class first, then
// its bases) and otherwise calls the window's default procedure. WM_COMMAND
// and WM_NOTIFY from a control are first offered to the control's own map as
// reflected notifications (ON_CONTROL_REFLECT, ON_NOTIFY_REFLECT), then to
// the parent's map (ON_COMMAND, ON_BN_CLICKED, ON_NOTIFY, ...).
//
//     class CMyDialog : public CDialog {
//         void OnAdd();
//         void OnClickList(NMHDR* header, LRESULT* result);
//         DECLARE_MESSAGE_MAP()
//     };
//     BEGIN_MESSAGE_MAP(CMyDialog, CDialog)
//         ON_BN_CLICKED(IDC_ADD, &CMyDialog::OnAdd)
//         ON_NOTIFY(NM_CLICK, IDC_LIST, &CMyDialog::OnClickList)
//         ON_WM_DESTROY()
//     END_MESSAGE_MAP()
#pragma once

#include <string>

#include "platform/cstring.h"
#include "platform/dc.h"
#include "platform/object.h"
#include "platform/winapi.h"

class CCmdTarget;
class CCmdUI;
class CWnd;
class CMenu;
class CScrollBar;
class CDataExchange;
struct CCreateContext;

// An iteration position over a list (documents, views, templates): the index
// of the next element plus one; null at the end.
using POSITION = struct PlatformListPosition*;

// Notification code of the command-UI pass through OnCmdMsg.
#define CN_COMMAND 0
#define CN_UPDATE_COMMAND_UI (static_cast<UINT>(-1))

// One entry of a message map. `invoke` calls the handler with the message's
// parameters decoded; it returns FALSE when the handler declined (the _EX
// forms), so that routing goes on.
struct AFX_MSGMAP_ENTRY {
    UINT nMessage;          // a message, or WM_COMMAND / WM_NOTIFY (+ WM_REFLECT_BASE when reflected)
    UINT nCode;             // control or notification code
    UINT nID;               // first control id
    UINT nLastID;           // last control id
    const UINT* pRegistered;  // ON_REGISTERED_MESSAGE: the variable holding the id
    BOOL (*invoke)(CCmdTarget* target, UINT id, WPARAM wParam, LPARAM lParam, void* extra, LRESULT* result);
};

struct AFX_MSGMAP {
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;  // ends with an entry whose invoke is null
};

#define DECLARE_MESSAGE_MAP()                                 \
protected:                                                    \
    static const AFX_MSGMAP* GetThisMessageMap();             \
    const AFX_MSGMAP* GetMessageMap() const override;         \
                                                              \
private:

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                         \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
    const AFX_MSGMAP* theClass::GetThisMessageMap() {                                  \
        typedef theClass ThisClass;                                                    \
        typedef baseClass TheBaseClass;                                                \
        static const AFX_MSGMAP_ENTRY _messageEntries[] = {

#define END_MESSAGE_MAP()                                                                   \
    {0, 0, 0, 0, nullptr, nullptr}                                                          \
    }                                                                                       \
    ;                                                                                       \
    static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &_messageEntries[0]}; \
    return &messageMap;                                                                     \
    }

#define PLATFORM_SELF static_cast<ThisClass*>(t_)
#define PLATFORM_INVOKE                                                                                          \
    [](CCmdTarget * t_, [[maybe_unused]] UINT id_, [[maybe_unused]] WPARAM wp_, [[maybe_unused]] LPARAM lp_, \
       [[maybe_unused]] void* ex_, [[maybe_unused]] LRESULT* res_) -> BOOL

// Commands and control notifications (WM_COMMAND).
#define ON_COMMAND(theId, theFn) \
    {WM_COMMAND, CN_COMMAND, static_cast<UINT>(theId), static_cast<UINT>(theId), nullptr, PLATFORM_INVOKE { (void)theId, (void)wp_, (void)lp_, (void)ex_, (void)res_; (PLATFORM_SELF->*(theFn))(); return TRUE; }},
#define ON_COMMAND_EX(theId, theFn) \
    {WM_COMMAND, CN_COMMAND, static_cast<UINT>(theId), static_cast<UINT>(theId), nullptr, PLATFORM_INVOKE { (void)wp_, (void)lp_, (void)ex_, (void)res_; return (PLATFORM_SELF->*(theFn))(id_); }},
#define ON_COMMAND_RANGE(theId, theLast, theFn) \
    {WM_COMMAND, CN_COMMAND, static_cast<UINT>(theId), static_cast<UINT>(theLast), nullptr, PLATFORM_INVOKE { (void)wp_, (void)lp_, (void)ex_, (void)res_; (PLATFORM_SELF->*(theFn))(id_); return TRUE; }},
#define ON_UPDATE_COMMAND_UI(theId, theFn) \
    {WM_COMMAND, CN_UPDATE_COMMAND_UI, static_cast<UINT>(theId), static_cast<UINT>(theId), nullptr, PLATFORM_INVOKE { (void)theId, (void)wp_, (void)lp_, (void)res_; (PLATFORM_SELF->*(theFn))(static_cast<CCmdUI*>(ex_)); return TRUE; }},
#define ON_UPDATE_COMMAND_UI_RANGE(theId, theLast, theFn) \
    {WM_COMMAND, CN_UPDATE_COMMAND_UI, static_cast<UINT>(theId), static_cast<UINT>(theLast), nullptr, PLATFORM_INVOKE { (void)theId, (void)wp_, (void)lp_, (void)res_; (PLATFORM_SELF->*(theFn))(static_cast<CCmdUI*>(ex_)); return TRUE; }},
#define ON_CONTROL(theCode, theId, theFn) \
    {WM_COMMAND, static_cast<UINT>(theCode), static_cast<UINT>(theId), static_cast<UINT>(theId), nullptr, PLATFORM_INVOKE { (void)theId, (void)wp_, (void)lp_, (void)ex_, (void)res_; (PLATFORM_SELF->*(theFn))(); return TRUE; }},
#define ON_CONTROL_RANGE(theCode, theId, theLast, theFn) \
    {WM_COMMAND, static_cast<UINT>(theCode), static_cast<UINT>(theId), static_cast<UINT>(theLast), nullptr, PLATFORM_INVOKE { (void)wp_, (void)lp_, (void)ex_, (void)res_; (PLATFORM_SELF->*(theFn))(id_); return TRUE; }},
#define ON_CONTROL_REFLECT(theCode, theFn) \
    {WM_REFLECT_BASE + WM_COMMAND, static_cast<UINT>(theCode), 0, 0, nullptr, PLATFORM_INVOKE { (void)id_, (void)wp_, (void)lp_, (void)ex_, (void)res_; (PLATFORM_SELF->*(theFn))(); return TRUE; }},
#define ON_CONTROL_REFLECT_EX(theCode, theFn) \
    {WM_REFLECT_BASE + WM_COMMAND, static_cast<UINT>(theCode), 0, 0, nullptr, PLATFORM_INVOKE { (void)id_, (void)wp_, (void)lp_, (void)ex_, (void)res_; return (PLATFORM_SELF->*(theFn))(); }},

#define ON_BN_CLICKED(theId, theFn) ON_CONTROL(BN_CLICKED, theId, theFn)
#define ON_BN_DOUBLECLICKED(theId, theFn) ON_CONTROL(BN_DOUBLECLICKED, theId, theFn)
#define ON_BN_SETFOCUS(theId, theFn) ON_CONTROL(BN_SETFOCUS, theId, theFn)
#define ON_BN_KILLFOCUS(theId, theFn) ON_CONTROL(BN_KILLFOCUS, theId, theFn)
#define ON_EN_CHANGE(theId, theFn) ON_CONTROL(EN_CHANGE, theId, theFn)
#define ON_EN_UPDATE(theId, theFn) ON_CONTROL(EN_UPDATE, theId, theFn)
#define ON_EN_SETFOCUS(theId, theFn) ON_CONTROL(EN_SETFOCUS, theId, theFn)
#define ON_EN_KILLFOCUS(theId, theFn) ON_CONTROL(EN_KILLFOCUS, theId, theFn)
#define ON_EN_MAXTEXT(theId, theFn) ON_CONTROL(EN_MAXTEXT, theId, theFn)
#define ON_EN_VSCROLL(theId, theFn) ON_CONTROL(EN_VSCROLL, theId, theFn)
#define ON_EN_HSCROLL(theId, theFn) ON_CONTROL(EN_HSCROLL, theId, theFn)
#define ON_CBN_SELCHANGE(theId, theFn) ON_CONTROL(CBN_SELCHANGE, theId, theFn)
#define ON_CBN_DBLCLK(theId, theFn) ON_CONTROL(CBN_DBLCLK, theId, theFn)
#define ON_CBN_SETFOCUS(theId, theFn) ON_CONTROL(CBN_SETFOCUS, theId, theFn)
#define ON_CBN_KILLFOCUS(theId, theFn) ON_CONTROL(CBN_KILLFOCUS, theId, theFn)
#define ON_CBN_EDITCHANGE(theId, theFn) ON_CONTROL(CBN_EDITCHANGE, theId, theFn)
#define ON_CBN_EDITUPDATE(theId, theFn) ON_CONTROL(CBN_EDITUPDATE, theId, theFn)
#define ON_CBN_DROPDOWN(theId, theFn) ON_CONTROL(CBN_DROPDOWN, theId, theFn)
#define ON_CBN_CLOSEUP(theId, theFn) ON_CONTROL(CBN_CLOSEUP, theId, theFn)
#define ON_CBN_SELENDOK(theId, theFn) ON_CONTROL(CBN_SELENDOK, theId, theFn)
#define ON_CBN_SELENDCANCEL(theId, theFn) ON_CONTROL(CBN_SELENDCANCEL, theId, theFn)
#define ON_LBN_SELCHANGE(theId, theFn) ON_CONTROL(LBN_SELCHANGE, theId, theFn)
#define ON_LBN_DBLCLK(theId, theFn) ON_CONTROL(LBN_DBLCLK, theId, theFn)
#define ON_LBN_SETFOCUS(theId, theFn) ON_CONTROL(LBN_SETFOCUS, theId, theFn)
#define ON_LBN_KILLFOCUS(theId, theFn) ON_CONTROL(LBN_KILLFOCUS, theId, theFn)
#define ON_STN_CLICKED(theId, theFn) ON_CONTROL(STN_CLICKED, theId, theFn)
#define ON_STN_DBLCLK(theId, theFn) ON_CONTROL(STN_DBLCLK, theId, theFn)

// Notifications (WM_NOTIFY): handlers take the header and the result.
#define ON_NOTIFY(theCode, theId, theFn) \
    {WM_NOTIFY, static_cast<UINT>(theCode), static_cast<UINT>(theId), static_cast<UINT>(theId), nullptr, PLATFORM_INVOKE { (void)theId, (void)wp_, (void)ex_; (PLATFORM_SELF->*(theFn))(reinterpret_cast<NMHDR*>(lp_), res_); return TRUE; }},
#define ON_NOTIFY_RANGE(theCode, theId, theLast, theFn) \
    {WM_NOTIFY, static_cast<UINT>(theCode), static_cast<UINT>(theId), static_cast<UINT>(theLast), nullptr, PLATFORM_INVOKE { (void)wp_, (void)ex_; (PLATFORM_SELF->*(theFn))(id_, reinterpret_cast<NMHDR*>(lp_), res_); return TRUE; }},
#define ON_NOTIFY_EX(theCode, theId, theFn) \
    {WM_NOTIFY, static_cast<UINT>(theCode), static_cast<UINT>(theId), static_cast<UINT>(theId), nullptr, PLATFORM_INVOKE { (void)wp_, (void)ex_; return (PLATFORM_SELF->*(theFn))(id_, reinterpret_cast<NMHDR*>(lp_), res_); }},
#define ON_NOTIFY_EX_RANGE(theCode, theId, theLast, theFn) \
    {WM_NOTIFY, static_cast<UINT>(theCode), static_cast<UINT>(theId), static_cast<UINT>(theLast), nullptr, PLATFORM_INVOKE { (void)wp_, (void)ex_; return (PLATFORM_SELF->*(theFn))(id_, reinterpret_cast<NMHDR*>(lp_), res_); }},
#define ON_NOTIFY_REFLECT(theCode, theFn) \
    {WM_REFLECT_BASE + WM_NOTIFY, static_cast<UINT>(theCode), 0, 0, nullptr, PLATFORM_INVOKE { (void)id_, (void)wp_, (void)ex_; (PLATFORM_SELF->*(theFn))(reinterpret_cast<NMHDR*>(lp_), res_); return TRUE; }},
#define ON_NOTIFY_REFLECT_EX(theCode, theFn) \
    {WM_REFLECT_BASE + WM_NOTIFY, static_cast<UINT>(theCode), 0, 0, nullptr, PLATFORM_INVOKE { (void)id_, (void)wp_, (void)ex_; return (PLATFORM_SELF->*(theFn))(reinterpret_cast<NMHDR*>(lp_), res_); }},

// Messages by id: LRESULT handler(WPARAM, LPARAM).
#define ON_MESSAGE(theMsg, theFn) \
    {static_cast<UINT>(theMsg), 0, 0, 0, nullptr, PLATFORM_INVOKE { (void)id_, (void)ex_; *res_ = (PLATFORM_SELF->*(theFn))(wp_, lp_); return TRUE; }},
// A registered message whose id a variable holds (read at dispatch time).
#define ON_REGISTERED_MESSAGE(theVar, theFn) \
    {0, 0, 0, 0, &(theVar), PLATFORM_INVOKE { (void)id_, (void)ex_; *res_ = (PLATFORM_SELF->*(theFn))(wp_, lp_); return TRUE; }},

// Window messages with their usual handlers.
#define PLATFORM_ON_WM(theMsg, theBody) \
    {theMsg, 0, 0, 0, nullptr, PLATFORM_INVOKE { (void)id_, (void)wp_, (void)lp_, (void)ex_, (void)res_; theBody; return TRUE; }},
#define ON_WM_CREATE() PLATFORM_ON_WM(WM_CREATE, *res_ = PLATFORM_SELF->OnCreate(reinterpret_cast<LPCREATESTRUCT>(lp_)))
#define ON_WM_DESTROY() PLATFORM_ON_WM(WM_DESTROY, PLATFORM_SELF->OnDestroy())
#define ON_WM_NCDESTROY() PLATFORM_ON_WM(WM_NCDESTROY, PLATFORM_SELF->OnNcDestroy())
#define ON_WM_CLOSE() PLATFORM_ON_WM(WM_CLOSE, PLATFORM_SELF->OnClose())
#define ON_WM_SIZE() PLATFORM_ON_WM(WM_SIZE, PLATFORM_SELF->OnSize(static_cast<UINT>(wp_), static_cast<SHORT>(LOWORD(lp_)), static_cast<SHORT>(HIWORD(lp_))))
#define ON_WM_MOVE() PLATFORM_ON_WM(WM_MOVE, PLATFORM_SELF->OnMove(static_cast<SHORT>(LOWORD(lp_)), static_cast<SHORT>(HIWORD(lp_))))
#define ON_WM_PAINT() PLATFORM_ON_WM(WM_PAINT, PLATFORM_SELF->OnPaint())
#define ON_WM_NCPAINT() PLATFORM_ON_WM(WM_NCPAINT, PLATFORM_SELF->OnNcPaint())
#define ON_WM_ERASEBKGND() PLATFORM_ON_WM(WM_ERASEBKGND, *res_ = PLATFORM_SELF->OnEraseBkgnd(CWnd::DCFromHandle(reinterpret_cast<HDC>(wp_))))
#define ON_WM_TIMER() PLATFORM_ON_WM(WM_TIMER, PLATFORM_SELF->OnTimer(static_cast<UINT_PTR>(wp_)))
#define ON_WM_SHOWWINDOW() PLATFORM_ON_WM(WM_SHOWWINDOW, PLATFORM_SELF->OnShowWindow(static_cast<BOOL>(wp_), static_cast<UINT>(lp_)))
#define ON_WM_WINDOWPOSCHANGING() PLATFORM_ON_WM(WM_WINDOWPOSCHANGING, PLATFORM_SELF->OnWindowPosChanging(reinterpret_cast<WINDOWPOS*>(lp_)))
#define ON_WM_GETMINMAXINFO() PLATFORM_ON_WM(WM_GETMINMAXINFO, PLATFORM_SELF->OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lp_)))
#define ON_WM_SETFOCUS() PLATFORM_ON_WM(WM_SETFOCUS, PLATFORM_SELF->OnSetFocus(CWnd::FromHandle(reinterpret_cast<HWND>(wp_))))
#define ON_WM_KILLFOCUS() PLATFORM_ON_WM(WM_KILLFOCUS, PLATFORM_SELF->OnKillFocus(CWnd::FromHandle(reinterpret_cast<HWND>(wp_))))
#define ON_WM_ACTIVATE() PLATFORM_ON_WM(WM_ACTIVATE, PLATFORM_SELF->OnActivate(LOWORD(wp_), CWnd::FromHandle(reinterpret_cast<HWND>(lp_)), HIWORD(wp_)))
#define ON_WM_CHILDACTIVATE() PLATFORM_ON_WM(WM_CHILDACTIVATE, PLATFORM_SELF->OnChildActivate())
#define ON_WM_CONTEXTMENU() PLATFORM_ON_WM(WM_CONTEXTMENU, PLATFORM_SELF->OnContextMenu(CWnd::FromHandle(reinterpret_cast<HWND>(wp_)), CPoint(lp_)))
#define ON_WM_HELPINFO() PLATFORM_ON_WM(WM_HELP, *res_ = PLATFORM_SELF->OnHelpInfo(reinterpret_cast<HELPINFO*>(lp_)))
#define ON_WM_LBUTTONDOWN() PLATFORM_ON_WM(WM_LBUTTONDOWN, PLATFORM_SELF->OnLButtonDown(static_cast<UINT>(wp_), CPoint(lp_)))
#define ON_WM_LBUTTONUP() PLATFORM_ON_WM(WM_LBUTTONUP, PLATFORM_SELF->OnLButtonUp(static_cast<UINT>(wp_), CPoint(lp_)))
#define ON_WM_LBUTTONDBLCLK() PLATFORM_ON_WM(WM_LBUTTONDBLCLK, PLATFORM_SELF->OnLButtonDblClk(static_cast<UINT>(wp_), CPoint(lp_)))
#define ON_WM_RBUTTONDOWN() PLATFORM_ON_WM(WM_RBUTTONDOWN, PLATFORM_SELF->OnRButtonDown(static_cast<UINT>(wp_), CPoint(lp_)))
#define ON_WM_RBUTTONUP() PLATFORM_ON_WM(WM_RBUTTONUP, PLATFORM_SELF->OnRButtonUp(static_cast<UINT>(wp_), CPoint(lp_)))
#define ON_WM_MBUTTONDOWN() PLATFORM_ON_WM(WM_MBUTTONDOWN, PLATFORM_SELF->OnMButtonDown(static_cast<UINT>(wp_), CPoint(lp_)))
#define ON_WM_MOUSEMOVE() PLATFORM_ON_WM(WM_MOUSEMOVE, PLATFORM_SELF->OnMouseMove(static_cast<UINT>(wp_), CPoint(lp_)))
#define ON_WM_MOUSEWHEEL() PLATFORM_ON_WM(WM_MOUSEWHEEL, *res_ = PLATFORM_SELF->OnMouseWheel(LOWORD(wp_), static_cast<short>(HIWORD(wp_)), CPoint(lp_)))
#define ON_WM_NCLBUTTONDOWN() PLATFORM_ON_WM(WM_NCLBUTTONDOWN, PLATFORM_SELF->OnNcLButtonDown(static_cast<UINT>(wp_), CPoint(lp_)))
#define ON_WM_NCRBUTTONDOWN() PLATFORM_ON_WM(WM_NCRBUTTONDOWN, PLATFORM_SELF->OnNcRButtonDown(static_cast<UINT>(wp_), CPoint(lp_)))
#define ON_WM_NCMBUTTONDOWN() PLATFORM_ON_WM(WM_NCMBUTTONDOWN, PLATFORM_SELF->OnNcMButtonDown(static_cast<UINT>(wp_), CPoint(lp_)))
#define ON_WM_KEYDOWN() PLATFORM_ON_WM(WM_KEYDOWN, PLATFORM_SELF->OnKeyDown(static_cast<UINT>(wp_), LOWORD(lp_), HIWORD(lp_)))
#define ON_WM_KEYUP() PLATFORM_ON_WM(WM_KEYUP, PLATFORM_SELF->OnKeyUp(static_cast<UINT>(wp_), LOWORD(lp_), HIWORD(lp_)))
#define ON_WM_SYSKEYDOWN() PLATFORM_ON_WM(WM_SYSKEYDOWN, PLATFORM_SELF->OnSysKeyDown(static_cast<UINT>(wp_), LOWORD(lp_), HIWORD(lp_)))
#define ON_WM_CHAR() PLATFORM_ON_WM(WM_CHAR, PLATFORM_SELF->OnChar(static_cast<UINT>(wp_), LOWORD(lp_), HIWORD(lp_)))
#define ON_WM_HSCROLL() PLATFORM_ON_WM(WM_HSCROLL, PLATFORM_SELF->OnHScroll(LOWORD(wp_), static_cast<SHORT>(HIWORD(wp_)), reinterpret_cast<CScrollBar*>(CWnd::FromHandle(reinterpret_cast<HWND>(lp_)))))
#define ON_WM_VSCROLL() PLATFORM_ON_WM(WM_VSCROLL, PLATFORM_SELF->OnVScroll(LOWORD(wp_), static_cast<SHORT>(HIWORD(wp_)), reinterpret_cast<CScrollBar*>(CWnd::FromHandle(reinterpret_cast<HWND>(lp_)))))
#define ON_WM_SYSCOMMAND() PLATFORM_ON_WM(WM_SYSCOMMAND, PLATFORM_SELF->OnSysCommand(static_cast<UINT>(wp_), lp_))
#define ON_WM_DRAWITEM() PLATFORM_ON_WM(WM_DRAWITEM, PLATFORM_SELF->OnDrawItem(static_cast<int>(wp_), reinterpret_cast<LPDRAWITEMSTRUCT>(lp_)))
#define ON_WM_INITMENUPOPUP() PLATFORM_ON_WM(WM_INITMENUPOPUP, PLATFORM_SELF->OnInitMenuPopup(CWnd::MenuFromHandle(reinterpret_cast<HMENU>(wp_)), LOWORD(lp_), HIWORD(lp_)))
#define ON_WM_CTLCOLOR()                                                                                     \
    {WM_CTLCOLORSTATIC, 0, 0, 0, nullptr, PLATFORM_INVOKE { (void)id_, (void)ex_; *res_ = reinterpret_cast<LRESULT>(PLATFORM_SELF->OnCtlColor(CWnd::DCFromHandle(reinterpret_cast<HDC>(wp_)), CWnd::FromHandle(reinterpret_cast<HWND>(lp_)), 6)); return TRUE; }}, \
    {WM_CTLCOLOREDIT, 0, 0, 0, nullptr, PLATFORM_INVOKE { (void)id_, (void)ex_; *res_ = reinterpret_cast<LRESULT>(PLATFORM_SELF->OnCtlColor(CWnd::DCFromHandle(reinterpret_cast<HDC>(wp_)), CWnd::FromHandle(reinterpret_cast<HWND>(lp_)), 1)); return TRUE; }}, \
    {WM_CTLCOLORDLG, 0, 0, 0, nullptr, PLATFORM_INVOKE { (void)id_, (void)ex_; *res_ = reinterpret_cast<LRESULT>(PLATFORM_SELF->OnCtlColor(CWnd::DCFromHandle(reinterpret_cast<HDC>(wp_)), CWnd::FromHandle(reinterpret_cast<HWND>(lp_)), 4)); return TRUE; }},
#define CTLCOLOR_EDIT 1
#define CTLCOLOR_DLG 4
#define CTLCOLOR_STATIC 6

// Command UI: the state of a command's menu item or control, updated by
// ON_UPDATE_COMMAND_UI handlers.
class PLATFORM_API CCmdUI {
public:
    virtual ~CCmdUI() = default;
    UINT m_nID = 0;
    UINT m_nIndex = 0;
    UINT m_nIndexMax = 0;
    CMenu* m_pMenu = nullptr;
    CMenu* m_pSubMenu = nullptr;
    CWnd* m_pOther = nullptr;  // a control or bar, when the command is not a menu item
    BOOL m_bEnableChanged = FALSE;
    BOOL m_bContinueRouting = FALSE;

    virtual void Enable(BOOL on = TRUE);
    virtual void SetCheck(int check = 1);
    virtual void SetRadio(BOOL on = TRUE);
    virtual void SetText(LPCWSTR text);
    void ContinueRouting() { m_bContinueRouting = TRUE; }
    // Offers the item to `target`'s handlers; without one, disables it when asked.
    BOOL DoUpdate(CCmdTarget* target, BOOL disableIfNoHandler);
};

class PLATFORM_API CCmdTarget : public CObject {
public:
    // Routes a command (CN_COMMAND), a command-UI update (CN_UPDATE_COMMAND_UI
    // with a CCmdUI* as extra) or a notification through the message map.
    virtual BOOL OnCmdMsg(UINT id, int code, void* extra, void* handlerInfo);
    // The wait cursor through the application's DoWaitCursor (cursor.h).
    void BeginWaitCursor();
    void EndWaitCursor();
    void RestoreWaitCursor();

protected:
    virtual const AFX_MSGMAP* GetMessageMap() const;
    static const AFX_MSGMAP* GetThisMessageMap();

    friend class CWnd;
    friend class CCmdUI;
};

// Finds the entry of a map chain for a message, code and id; null when none.
PLATFORM_API const AFX_MSGMAP_ENTRY* AfxFindMessageEntry(const AFX_MSGMAP* map, UINT message, UINT code, UINT id);

class PLATFORM_API CWnd : public CCmdTarget {
    DECLARE_DYNAMIC(CWnd)
public:
    CWnd();
    explicit CWnd(HWND hwnd);
    ~CWnd() override;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    HWND m_hWnd = nullptr;
    operator HWND() const { return m_hWnd; }
    // The handle, also for a null object (then NULL).
    HWND GetSafeHwnd() const;

    // The CWnd of a handle: the attached one, else a temporary object of this
    // thread that lives as long as the window (null for NULL).
    static CWnd* FromHandle(HWND hwnd);
    static CWnd* FromHandlePermanent(HWND hwnd);
    // Helpers of the message-map macros.
    static CDC* DCFromHandle(HDC dc);
    static CMenu* MenuFromHandle(HMENU menu);

    BOOL Attach(HWND hwnd);
    HWND Detach();
    // Attaches and routes the window's messages through this object first.
    BOOL SubclassWindow(HWND hwnd);
    BOOL SubclassDlgItem(UINT id, CWnd* parent);
    HWND UnsubclassWindow();

    // Creation and destruction.
    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
    // A child window; the context reaches OnCreate as the create parameter.
    virtual BOOL Create(LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                        CCreateContext* context = nullptr);
    BOOL CreateEx(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y, int width,
                  int height, HWND parent, HMENU idOrMenu, LPVOID param = nullptr);
    BOOL CreateEx(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect,
                  CWnd* parent, UINT id, LPVOID param = nullptr);
    virtual BOOL DestroyWindow();
    // Called after WM_NCDESTROY; the handle is already detached.
    virtual void PostNcDestroy();
    virtual void PreSubclassWindow();

    // Message handling.
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    void SendMessageToDescendants(UINT message, WPARAM wParam = 0, LPARAM lParam = 0, BOOL deep = TRUE);
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result);
    virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    BOOL ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    virtual BOOL PreTranslateMessage(MSG* msg);
    // Offers a message to PreTranslateMessage of its window and of each parent
    // up to its top-level window (or `stop`); TRUE when one of them took it.
    // A thread's message loop calls it before dispatching.
    static BOOL WalkPreTranslateTree(HWND stop, MSG* msg);
    // The default handling of the message being handled now.
    LRESULT Default();
    // The message being handled by the calling thread (inside a handler).
    static const MSG* GetCurrentMessage();

    // Tree.
    CWnd* GetParent() const;
    CWnd* SetParent(CWnd* newParent);
    CWnd* GetOwner() const;
    void SetOwner(CWnd* owner);
    CWnd* GetTopLevelParent() const;
    CWnd* GetParentOwner() const;
    CWnd* GetDlgItem(int id) const;
    void GetDlgItem(int id, HWND* hwnd) const;
    int GetDlgCtrlID() const;
    int SetDlgCtrlID(int id);
    CWnd* GetWindow(UINT relation) const;
    CWnd* GetNextWindow(UINT relation = GW_HWNDNEXT) const { return GetWindow(relation); }
    CWnd* GetTopWindow() const { return GetWindow(GW_CHILD); }
    BOOL IsChild(const CWnd* wnd) const;
    CWnd* GetDescendantWindow(int id, BOOL onlyPermanent = FALSE) const;
    CWnd* ChildWindowFromPoint(POINT point) const;
    CWnd* GetNextDlgTabItem(CWnd* control, BOOL previous = FALSE) const;
    CWnd* GetNextDlgGroupItem(CWnd* control, BOOL previous = FALSE) const;

    // Text.
    void SetWindowText(LPCWSTR text);
    int GetWindowText(LPWSTR buffer, int max) const;
    void GetWindowText(CString& text) const;
    int GetWindowTextLength() const;
    void SetDlgItemText(int id, LPCWSTR text);
    int GetDlgItemText(int id, LPWSTR buffer, int max) const;
    int GetDlgItemText(int id, CString& text) const;
    void SetDlgItemInt(int id, UINT value, BOOL isSigned = TRUE);
    UINT GetDlgItemInt(int id, BOOL* translated = nullptr, BOOL isSigned = TRUE) const;
    void CheckDlgButton(int id, UINT check);
    UINT IsDlgButtonChecked(int id) const;
    void CheckRadioButton(int firstId, int lastId, int checkId);
    int GetCheckedRadioButton(int firstId, int lastId) const;
    LRESULT SendDlgItemMessage(int id, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;

    // Styles and state.
    DWORD GetStyle() const;
    DWORD GetExStyle() const;
    BOOL ModifyStyle(DWORD remove, DWORD add, UINT flags = 0);
    BOOL ModifyStyleEx(DWORD remove, DWORD add, UINT flags = 0);
    // The window's shape (winapi.h's SetWindowRgn and GetWindowRgn).
    int SetWindowRgn(HRGN region, BOOL redraw);
    int GetWindowRgn(HRGN region) const;
    BOOL EnableWindow(BOOL enable = TRUE);
    BOOL IsWindowEnabled() const;
    BOOL ShowWindow(int command);
    BOOL IsWindowVisible() const;
    BOOL IsIconic() const;
    BOOL IsZoomed() const;
    void SetRedraw(BOOL redraw = TRUE);

    // Position, size and z-order.
    static const CWnd wndTop;
    static const CWnd wndBottom;
    static const CWnd wndTopMost;
    static const CWnd wndNoTopMost;
    BOOL SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags);
    void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);
    void MoveWindow(LPCRECT rect, BOOL repaint = TRUE);
    void GetWindowRect(LPRECT rect) const;
    void GetClientRect(LPRECT rect) const;
    void ScreenToClient(LPPOINT point) const;
    void ScreenToClient(LPRECT rect) const;
    void ClientToScreen(LPPOINT point) const;
    void ClientToScreen(LPRECT rect) const;
    void MapWindowPoints(CWnd* to, LPPOINT points, UINT count) const;
    void MapWindowPoints(CWnd* to, LPRECT rect) const;
    void CenterWindow(CWnd* alternateOwner = nullptr);
    void BringWindowToTop();

    // Focus and activation.
    CWnd* SetFocus();
    static CWnd* GetFocus();
    static CWnd* GetActiveWindow();
    CWnd* SetActiveWindow();
    static CWnd* GetForegroundWindow();
    // The desktop: a window object whose rectangles are the screen's.
    static CWnd* GetDesktopWindow();
    BOOL SetForegroundWindow();
    CWnd* SetCapture();
    static CWnd* GetCapture();

    // Timers.
    UINT_PTR SetTimer(UINT_PTR id, UINT elapse, TIMERPROC procedure = nullptr);
    BOOL KillTimer(UINT_PTR id);

    // Painting.
    void Invalidate(BOOL erase = TRUE);
    void InvalidateRect(LPCRECT rect, BOOL erase = TRUE);
    void ValidateRect(LPCRECT rect);
    void UpdateWindow();
    BOOL RedrawWindow(LPCRECT rect = nullptr, void* region = nullptr,
                      UINT flags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    CDC* GetDC();
    CDC* GetWindowDC();
    int ReleaseDC(CDC* dc);

    // The window's own scroll bars (SB_HORZ, SB_VERT) or SB_CTL for a scroll
    // bar control; see SetScrollInfo in winapi.h.
    BOOL SetScrollInfo(int bar, LPSCROLLINFO info, BOOL redraw = TRUE);
    BOOL GetScrollInfo(int bar, LPSCROLLINFO info, UINT mask = SIF_ALL) const;
    int SetScrollPos(int bar, int pos, BOOL redraw = TRUE);
    int GetScrollPos(int bar) const;
    void SetScrollRange(int bar, int minimum, int maximum, BOOL redraw = TRUE);
    void GetScrollRange(int bar, int* minimum, int* maximum) const;
    int GetScrollLimit(int bar) const;
    void ShowScrollBar(UINT bar, BOOL show = TRUE);

    // Fonts and icons.
    void SetFont(CFont* font, BOOL redraw = TRUE);
    CFont* GetFont() const;
    HICON SetIcon(HICON icon, BOOL big);
    HICON GetIcon(BOOL big) const;

    // Menus.
    CMenu* GetMenu() const;
    BOOL SetMenu(CMenu* menu);
    void DrawMenuBar();
    CMenu* GetSystemMenu(BOOL revert) const;

    // A box owned by this window; without a caption the application's name is shown.
    int MessageBox(LPCWSTR text, LPCWSTR caption = nullptr, UINT type = MB_OK);

    // Data exchange between members and controls; see dialog.h.
    BOOL UpdateData(BOOL saveAndValidate = TRUE);
    virtual void DoDataExchange(CDataExchange* dx);

    // Command UI of the controls of this window (buttons named by command ids).
    void UpdateDialogControls(CCmdTarget* target, BOOL disableIfNoHandler);

    // Modal loops of this window.
    virtual BOOL ContinueModal();
    virtual void EndModalLoop(int result);
    int RunModalLoop(DWORD flags = 0);

    // Default handlers (afx_msg): each runs the default handling.
    int OnCreate(LPCREATESTRUCT cs);
    void OnDestroy();
    void OnNcDestroy();
    void OnClose();
    void OnSize(UINT type, int cx, int cy);
    void OnMove(int x, int y);
    void OnPaint();
    void OnNcPaint();
    BOOL OnEraseBkgnd(CDC* dc);
    void OnTimer(UINT_PTR id);
    void OnShowWindow(BOOL show, UINT status);
    void OnGetMinMaxInfo(MINMAXINFO* info);
    // Before a move or resize: the handler may change the place and size.
    void OnWindowPosChanging(WINDOWPOS* position);
    void OnSetFocus(CWnd* old);
    void OnKillFocus(CWnd* next);
    void OnActivate(UINT state, CWnd* other, BOOL minimized);
    void OnChildActivate();
    void OnContextMenu(CWnd* wnd, CPoint point);
    BOOL OnHelpInfo(HELPINFO* info);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnLButtonDblClk(UINT flags, CPoint point);
    void OnRButtonDown(UINT flags, CPoint point);
    void OnRButtonUp(UINT flags, CPoint point);
    void OnMButtonDown(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    void OnNcLButtonDown(UINT hitTest, CPoint point);
    void OnNcRButtonDown(UINT hitTest, CPoint point);
    void OnNcMButtonDown(UINT hitTest, CPoint point);
    void OnKeyDown(UINT key, UINT repeat, UINT flags);
    void OnKeyUp(UINT key, UINT repeat, UINT flags);
    void OnSysKeyDown(UINT key, UINT repeat, UINT flags);
    void OnChar(UINT ch, UINT repeat, UINT flags);
    void OnHScroll(UINT code, UINT pos, CScrollBar* bar);
    void OnVScroll(UINT code, UINT pos, CScrollBar* bar);
    void OnSysCommand(UINT id, LPARAM lParam);
    void OnDrawItem(int id, LPDRAWITEMSTRUCT item);
    HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor);
    // Updates the items of a popup about to open with this window's
    // ON_UPDATE_COMMAND_UI handlers.
    void OnInitMenuPopup(CMenu* popup, UINT index, BOOL sysMenu);

protected:
    int modalResult_ = -1;
    bool continueModal_ = false;

    DECLARE_MESSAGE_MAP()

    friend struct CWndAccess;
};

// Window class names registered for CWnd-created windows.
PLATFORM_API LPCWSTR AfxRegisterWndClass(UINT classStyle, HCURSOR cursor = nullptr, HBRUSH background = nullptr,
                                         HICON icon = nullptr);
