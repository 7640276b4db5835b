// The UI driver: who acts as the user. Modal dialogs, property sheets,
// message boxes, popup menus and common dialogs ask the installed driver,
// on the thread of their modal loop. Without a driver, on a display the
// person at the desktop is the driver: modal loops wait for input without a
// time limit, message boxes are platform dialogs and popup menus run their
// menu loop in a menu window. Headless without a driver nothing waits for a
// person: a modal dialog is cancelled when its loop first runs out of
// messages, a message box takes its default button, a menu is dismissed and
// a common dialog is cancelled; each such answer goes to the platform log.
//
// platform::user acts on windows as a person would (typing, clicking,
// choosing items), with the notifications that a person's action sends.
// ScriptedUiDriver (testing/ScriptedUiDriver.h, in the testing library, not
// in the platform library; a test includes it itself) answers from a script,
// for tests:
//
//     platform::ScriptedUiDriver driver;
//     driver.Dialog(L"BreakPoints", {
//         [](HWND d) { platform::user::SetText(d, IDC_SKIP_EDIT, L"x"); },
//         [](HWND d) { platform::user::Click(d, IDOK); },    // the prompt appears
//         [](HWND d) { platform::user::SetText(d, IDC_SKIP_EDIT, L"3"); },
//         [](HWND d) { platform::user::Click(d, IDOK); }})
//           .MessageBox(IDOK);
//     platform::UiDriverScope scope(&driver);
//     dialog.DoModal();
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/cursor.h"
#include "platform/dc.h"
#include "platform/menu.h"
#include "platform/winapi.h"

namespace platform {

class DataOffer;

// What a file dialog asks for.
struct FileDialogRequest {
    bool open = true;  // open (true) or save (false)
    std::wstring title;
    std::wstring filter;  // "Text (*.txt)|*.txt|All (*.*)|*.*||" as given
    std::wstring defaultExtension;
    std::wstring initialFile;
    std::wstring initialFolder;
    DWORD flags = 0;
    bool multiple = false;
    int filterIndex = 1;  // the filter preselected, 1-based
};

struct FileDialogAnswer {
    std::vector<std::wstring> paths;  // one unless the request allows several
    int filterIndex = 1;              // 1-based
};

// The print set-up the print dialog edits.
struct PrintSetup {
    std::wstring printer;
    bool landscape = false;
    int copies = 1;
    int paperWidthMm = 210;
    int paperHeightMm = 297;
    // The PDF file print jobs write (empty: one named after the document in
    // the runtime folder's "printed" folder).
    std::wstring outputFile;
};

// One thing the driver saw.
struct UiEvent {
    enum class Kind { Dialog, MessageBox, Menu, FileDialog, FolderDialog, ColorDialog, FontDialog, PrintDialog, DragDrop,
                      ShellOpen };
    Kind kind = Kind::Dialog;
    HWND window = nullptr;    // the dialog or the owner
    std::wstring caption;     // dialog caption, box caption, common dialog title; an open request's verb
    std::wstring text;        // message box text; file dialog filter; folder dialog start; the file or folder an open request names
    std::vector<std::wstring> buttons;  // push-button captions, or the box's buttons ("OK", "Cancel", ...)
    std::vector<std::pair<int, std::wstring>> controls;  // a dialog's controls (id, text) at opening
    std::vector<MenuItemInfo> menu;
    std::vector<UINT> formats;  // the formats a drag carried
    int answer = 0;           // the box's button, the menu command, 1/0 for common dialogs, a drag's effect
};

// A drag in progress (COleDataSource::DoDragDrop on the calling thread).
struct DragRequest {
    std::vector<UINT> formats;  // the data's formats, ascending
    DWORD allowedEffects = 0;   // DROPEFFECT_* the source allows
    DataOffer* data = nullptr;  // the data (for other programs on the desktop)
    // Carries the data over `window` (at its client point `point`, with the
    // keys and buttons `keyState`, MK_*) and drops it there (`drop`) or
    // leaves again; the effect the drop target chose (0, DROPEFFECT_NONE,
    // when it refused or the data was not dropped).
    std::function<DWORD(HWND window, POINT point, DWORD keyState, bool drop)> carry;
};

enum class ModalAction {
    Again,  // did something; call again when the loop is idle
    Wait,   // wait for messages from other threads (bounded), then call again
    WaitForPerson,  // wait for input without a time limit (a person acts), then call again
    Close   // nothing more to do: the dialog is cancelled
};

class PLATFORM_API UiDriver {
public:
    virtual ~UiDriver();
    // A modal dialog (or property sheet) of the calling thread has no
    // messages left to handle.
    virtual ModalAction OnModalIdle(HWND dialog) = 0;
    virtual int OnMessageBox(HWND owner, const std::wstring& text, const std::wstring& caption, UINT type) = 0;
    // The command chosen from a popup menu; 0 dismisses it.
    virtual UINT OnPopupMenu(HWND owner, HMENU menu) = 0;
    virtual bool OnFileDialog(HWND owner, const FileDialogRequest& request, FileDialogAnswer* answer) = 0;
    virtual bool OnFolderDialog(HWND owner, const std::wstring& title, const std::wstring& initial,
                                std::wstring* chosen) = 0;
    virtual bool OnColorDialog(HWND owner, COLORREF initial, COLORREF* chosen) = 0;
    virtual bool OnFontDialog(HWND owner, const LOGFONTW& initial, LOGFONTW* chosen, COLORREF* color) = 0;
    virtual bool OnPrintDialog(HWND owner, PrintSetup* setup) = 0;
    // A drag: the driver carries the data (request.carry) and returns the
    // effect of the drop. The default cancels the drag (0) and logs it.
    virtual DWORD OnDragDrop(const DragRequest& request);
    // A request to open a file or folder with the desktop's handler
    // (ShellExecuteW, platform/shellapi.h): the verb ("open", "explore", ...)
    // and the file as one argument. True when the request was taken. The
    // default refuses it (false) and logs it.
    virtual bool OnShellOpen(const std::wstring& verb, const std::wstring& file);
    // The current cursor changed (SetCursor, the wait cursor; cursor.h).
    virtual void OnCursorChanged(HCURSOR) {}
};

// Installs the process's driver (null removes it) and returns the previous one.
PLATFORM_API UiDriver* SetUiDriver(UiDriver* driver);
PLATFORM_API UiDriver* GetUiDriver();

// Installs a driver for a scope and puts the previous one back.
class UiDriverScope {
public:
    explicit UiDriverScope(UiDriver* driver) : previous_(SetUiDriver(driver)) {}
    ~UiDriverScope() { SetUiDriver(previous_); }
    UiDriverScope(const UiDriverScope&) = delete;
    UiDriverScope& operator=(const UiDriverScope&) = delete;

private:
    UiDriver* previous_;
};

// A snapshot of a dialog for the record: caption, controls and push buttons.
PLATFORM_API UiEvent DescribeDialog(HWND dialog);

// Acting as the user on a dialog's controls. `id` names a control anywhere
// below `dialog` (a property sheet's pages included; visible ones first).
// Each returns false when the control is missing, hidden or disabled, as a
// person could not act on it then.
namespace user {
PLATFORM_API HWND Control(HWND dialog, int id);
// Focus moves to the control first (so the previous one gets its kill-focus
// notification), then the click: a check box or radio button changes state
// as its style says, then the parent gets BN_CLICKED. A list box takes the
// focus only (a press there chooses the row under it; SelectListBoxItem
// chooses rows).
PLATFORM_API bool Click(HWND dialog, int id);
PLATFORM_API bool DoubleClick(HWND dialog, int id);
// Types into an edit (or a drop-down combo box): focus, the new text, EN_UPDATE and EN_CHANGE.
PLATFORM_API bool SetText(HWND dialog, int id, const std::wstring& text);
// Moves the focus to a control (focus notifications included).
PLATFORM_API bool Focus(HWND dialog, int id);
// Clicks a check box until it shows `state` (BST_CHECKED, ...).
PLATFORM_API bool SetCheck(HWND dialog, int id, int state);
PLATFORM_API bool SelectComboItem(HWND dialog, int id, int index);
PLATFORM_API bool SelectComboText(HWND dialog, int id, const std::wstring& text);
PLATFORM_API bool SelectListBoxItem(HWND dialog, int id, int index, bool add = false);
// List views: a click on a row (its label), on a point of the client area,
// on a column header, on a row's check box; double and right clicks.
PLATFORM_API bool ClickListItem(HWND dialog, int id, int row, int subItem = 0);
PLATFORM_API bool ClickListPoint(HWND dialog, int id, POINT point);
PLATFORM_API bool DoubleClickListItem(HWND dialog, int id, int row);
PLATFORM_API bool RightClickListItem(HWND dialog, int id, int row);
PLATFORM_API bool ClickListHeader(HWND dialog, int id, int column);
PLATFORM_API bool ToggleListCheck(HWND dialog, int id, int row);
// Tree views: items named by their texts from the top level down.
PLATFORM_API HTREEITEM FindTreeItem(HWND dialog, int id, const std::vector<std::wstring>& path);
PLATFORM_API bool SelectTreeItem(HWND dialog, int id, HTREEITEM item);
PLATFORM_API bool ExpandTreeItem(HWND dialog, int id, HTREEITEM item, bool expand = true);
PLATFORM_API bool RightClickTreeItem(HWND dialog, int id, HTREEITEM item);
PLATFORM_API bool ToggleTreeCheck(HWND dialog, int id, HTREEITEM item);
// Edits a row's label in place, as EditTreeLabel does for trees.
PLATFORM_API bool EditListLabel(HWND dialog, int id, int row, const std::wstring& text, bool commit = true);
// Starts dragging a row with the left button (LVN_BEGINDRAG with the row and
// the point at its label); false when there is no such row.
PLATFORM_API bool DragListItem(HWND dialog, int id, int row);
// Edits an item's label in place: starts editing (false when the parent
// refuses), types `text` and presses Enter (`commit`) or Escape.
PLATFORM_API bool EditTreeLabel(HWND dialog, int id, HTREEITEM item, const std::wstring& text, bool commit = true);
// Starts dragging an item with the left button (TVN_BEGINDRAGW with the
// item and the point at its label); false when there is no such item. Where
// the data goes is the driver's answer when the handler runs the drag loop
// (COleDataSource::DoDragDrop; ScriptedUiDriver::Drop); data is dropped on a
// window directly with DropData (platform/ole.h).
PLATFORM_API bool DragTreeItem(HWND dialog, int id, HTREEITEM item);
// Up-down arrows: `delta` steps (positive up).
PLATFORM_API bool Spin(HWND dialog, int id, int delta);
PLATFORM_API bool SetSliderPos(HWND dialog, int id, int position);
PLATFORM_API bool SetScrollPos(HWND dialog, int id, int position);
PLATFORM_API bool SelectTab(HWND dialog, int id, int index);
// Uses a window's own scroll bar (SB_HORZ or SB_VERT, shown by its style):
// WM_HSCROLL/WM_VSCROLL with `code` (SB_LINEDOWN, SB_PAGEUP, ...; for
// SB_THUMBTRACK and SB_THUMBPOSITION the thumb goes to `position`, held in
// the range), then SB_ENDSCROLL. The window moves its position itself.
PLATFORM_API bool ScrollWindowBar(HWND window, int bar, UINT code, int position = 0);
// A left click at `point` of a shown window, in window coordinates (as in its
// rendered image). The topmost shown child under the point gets it; its
// WM_NCHITTEST answer decides: the client area gets WM_LBUTTONDOWN/UP, other
// parts (an own scroll bar's arrows and track, the caption) WM_NCLBUTTONDOWN/UP.
// A press in the client area carries MK_SHIFT and MK_CONTROL for the keys
// held down (SetKeyDown).
// False outside the window or when the window under the point is disabled.
PLATFORM_API bool ClickWindowPoint(HWND window, POINT point);
// Moves the mouse to `point` of the window's client area: the cursor position,
// WM_SETCURSOR (HTCLIENT), then WM_MOUSEMOVE (cursor.cpp).
PLATFORM_API bool MoveMouse(HWND window, POINT point);
// Keys to the focus window (or the dialog): Enter, Escape, Tab, arrows, ...
// (WM_KEYDOWN, WM_CHAR for keys that type something, WM_KEYUP). List views
// and trees move their selection, check, expand and start editing by keys.
PLATFORM_API bool PressKey(HWND dialog, UINT key);
// The close box of the window's frame.
PLATFORM_API void Close(HWND window);
// Drags the frame of a top-level window to a new size; the window's
// WM_GETMINMAXINFO answer limits it, as it limits a person.
PLATFORM_API bool Resize(HWND window, int width, int height);

// Reading what a person would see.
PLATFORM_API std::wstring Text(HWND dialog, int id);
PLATFORM_API bool IsEnabled(HWND dialog, int id);
PLATFORM_API bool IsVisible(HWND dialog, int id);
PLATFORM_API int Checked(HWND dialog, int id);
// A list view's rows as shown: their number, a cell's text (empty outside
// the rows), whether a row's check box is ticked.
PLATFORM_API int ListRowCount(HWND dialog, int id);
PLATFORM_API std::wstring ListItemText(HWND dialog, int id, int row, int subItem);
PLATFORM_API bool ListItemChecked(HWND dialog, int id, int row);
}  // namespace user

}  // namespace platform
