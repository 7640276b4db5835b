/*
 * Connects one window to the document's editing interface: mouse, keys, drops and menu commands
 * are turned into calls on the interface, which holds the model and does the drawing. Handlers
 * fetch the interface through the document each time and do without it when there is none. After a
 * call that may change the model, AfterChange refreshes the frame's bars and copies the modified
 * flag to the document. Create must attach the window before the scene is made, and OnDestroy lets
 * go of it again. Full screen is kept as a flag plus the parent to return to.
 */
#include "multibody/BodyEditorApplicationView.h"

#include <string>
#include <vector>

#include "DocumentFrame.h"
#include "foundation/Geometry.h"
#include "foundation/LanguageToggle.h"
#include "multibody/BlockGame.h"
#include "multibody/BodyEditorApplicationDoc.h"
#include "multibody/BodyEditorSettings.h"
#include "multibody/ChooseLanguage.h"
#include "multibody/WindowsBodyEditorInterface.h"
#include "platform/app.h"
#include "platform/ctrlconst.h"
#include "platform/memory.h"
#include "platform/menu.h"
#include "platform/msgbox.h"
#include "platform/winapi.h"
#include "scene/GLMouseEvent.h"

namespace {

// The top bit tells that the key is down now. The mask drops the lowest bit, which can be set by
// an earlier press, and the result is a plain 0 or 1 for the editor.
int ViewKeyHeld(int key) { return (GetAsyncKeyState(key) & 0x8000) ? 1 : 0; }

MyPoint ViewPoint(CPoint point) { return MyPoint(point.x, point.y); }

// The text of a "CFBodyEditor" block: wide characters up to the first NUL or
// the block's end.
std::wstring DroppedDocumentText(HGLOBAL block) {
    const SIZE_T bytes = GlobalSize(block);
    const auto* chars = static_cast<const char16_t*>(GlobalLock(block));
    std::wstring text;
    if (chars) {
        // The block holds 16-bit characters, while wchar_t can be wider on the platform, so the
        // count is taken in char16_t and each one is widened in the loop. A block of 10 bytes
        // gives at most 5 characters.
        const SIZE_T count = bytes / sizeof(char16_t);
        text.reserve(count);
        for (SIZE_T i = 0; i < count && chars[i]; ++i) text += static_cast<wchar_t>(chars[i]);
        // Unlocked only when the lock succeeded; a block that cannot be locked gives an empty
        // text.
        GlobalUnlock(block);
    }
    return text;
}

}  // namespace

IMPLEMENT_DYNCREATE(CBodyEditorApplicationView, CView)

BEGIN_MESSAGE_MAP(CBodyEditorApplicationView, CView)
    ON_WM_SIZE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_RBUTTONDOWN()
    ON_WM_RBUTTONUP()
    ON_WM_MOUSEWHEEL()
    ON_WM_KEYDOWN()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_ERASEBKGND()
    ON_WM_DESTROY()
    ON_MESSAGE(WM_DROPFILES, &CBodyEditorApplicationView::OnDropFiles)
    ON_COMMAND(ID_EDIT_UNDO, &CBodyEditorApplicationView::OnEditUndo)
    ON_COMMAND(ID_EDIT_REDO, &CBodyEditorApplicationView::OnEditRedo)
    ON_COMMAND(ID_EDIT_CUT, &CBodyEditorApplicationView::OnEditCut)
    ON_COMMAND(ID_EDIT_COPY, &CBodyEditorApplicationView::OnEditCopy)
    ON_COMMAND(ID_EDIT_PASTE, &CBodyEditorApplicationView::OnEditPaste)
    ON_COMMAND(ID_SELECT_ALL, &CBodyEditorApplicationView::OnSelectAll)
    ON_COMMAND_RANGE(ID_VIEW_XY_PLANE, ID_VIEW_FOUR_VIEWS, &CBodyEditorApplicationView::OnViewType)
    ON_COMMAND_RANGE(ID_OBJECT_MOVE_ABSOLUTE, ID_OBJECT_MOVE_OBJECT, &CBodyEditorApplicationView::OnMoveConstraint)
    ON_COMMAND_RANGE(ID_XY_PLANE, ID_YZ_PLANE, &CBodyEditorApplicationView::OnGridType)
    ON_COMMAND(ID_FULL_SCREEN, &CBodyEditorApplicationView::OnFullScreen)
    ON_COMMAND(ID_RAYTRACE, &CBodyEditorApplicationView::OnRayTrace)
    ON_COMMAND(ID_SET_LANGUAGE, &CBodyEditorApplicationView::OnSetLanguage)
    ON_COMMAND(ID_FILE_PRINT, &CBodyEditorApplicationView::OnFilePrintNotImplemented)
    ON_COMMAND(ID_FILE_PRINT_SETUP, &CBodyEditorApplicationView::OnFilePrintNotImplemented)
    ON_COMMAND(ID_FILE_PRINT_PREVIEW, &CBodyEditorApplicationView::OnFilePrintPreview)
    ON_UPDATE_COMMAND_UI(ID_EDIT_UNDO, &CBodyEditorApplicationView::OnUpdateEditUndo)
    ON_UPDATE_COMMAND_UI(ID_EDIT_REDO, &CBodyEditorApplicationView::OnUpdateEditRedo)
    ON_UPDATE_COMMAND_UI(ID_EDIT_CUT, &CBodyEditorApplicationView::OnUpdateEditCut)
    ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, &CBodyEditorApplicationView::OnUpdateEditCopy)
    ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE, &CBodyEditorApplicationView::OnUpdateEditPaste)
    ON_UPDATE_COMMAND_UI(ID_SELECT_ALL, &CBodyEditorApplicationView::OnUpdateSelectAll)
    ON_UPDATE_COMMAND_UI_RANGE(ID_VIEW_XY_PLANE, ID_VIEW_FOUR_VIEWS, &CBodyEditorApplicationView::OnUpdateViewType)
    ON_UPDATE_COMMAND_UI_RANGE(ID_OBJECT_MOVE_ABSOLUTE, ID_OBJECT_MOVE_OBJECT,
                               &CBodyEditorApplicationView::OnUpdateMoveConstraint)
    ON_UPDATE_COMMAND_UI_RANGE(ID_XY_PLANE, ID_YZ_PLANE, &CBodyEditorApplicationView::OnUpdateGridType)
    ON_UPDATE_COMMAND_UI(ID_FULL_SCREEN, &CBodyEditorApplicationView::OnUpdateFullScreen)
    ON_UPDATE_COMMAND_UI(ID_RAYTRACE, &CBodyEditorApplicationView::OnUpdateAlwaysEnabled)
    ON_UPDATE_COMMAND_UI(ID_SET_LANGUAGE, &CBodyEditorApplicationView::OnUpdateAlwaysEnabled)
    ON_UPDATE_COMMAND_UI(ID_FILE_PRINT, &CBodyEditorApplicationView::OnUpdateDisabled)
    ON_UPDATE_COMMAND_UI(ID_FILE_PRINT_SETUP, &CBodyEditorApplicationView::OnUpdateDisabled)
    ON_UPDATE_COMMAND_UI(ID_FILE_PRINT_PREVIEW, &CBodyEditorApplicationView::OnUpdateDisabled)
    ON_UPDATE_COMMAND_UI(ID_WINDOW_NEW, &CBodyEditorApplicationView::OnUpdateDisabled)
END_MESSAGE_MAP()

CBodyEditorApplicationView::CBodyEditorApplicationView() = default;

// Ends the registration made in Create, so that no drop can reach a view that no longer exists.
CBodyEditorApplicationView::~CBodyEditorApplicationView() { dropTarget.Revoke(); }

CBodyEditorApplicationDoc* CBodyEditorApplicationView::GetDocument() const {
    // Null when the view has no document or one of another class, which is why the callers test
    // the result.
    return dynamic_cast<CBodyEditorApplicationDoc*>(CView::GetDocument());
}

WindowsBodyEditorInterface* CBodyEditorApplicationView::GetEditorInterface() const {
    CBodyEditorApplicationDoc* document = GetDocument();
    return document ? document->GetEditorInterface() : nullptr;
}

// ---- Creation, painting, the after-change step ----

BOOL CBodyEditorApplicationView::Create(LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect,
                                        CWnd* parent, UINT id, CCreateContext* context) {
    if (!CView::Create(className, windowName, style, rect, parent, id, context)) return FALSE;
    ::SetWindowTheme(m_hWnd, L"Explorer", nullptr);
    if (WindowsBodyEditorInterface* editor = GetEditorInterface()) {
        // The owner and the window handle are set before the scene is created, because the scene
        // is drawn in that window.
        editor->SetOwnerWindow(this);
        editor->AttachWindow(m_hWnd);
        editor->CreateScene();
        // The window's size so far, which the interface could not take
        // before it had the window.
        CRect client;
        GetClientRect(&client);
        editor->SetWindowRect(MyRect(0, 0, client.Width(), client.Height()));
    }
    // There are two ways in for a drop: the drop target takes the editor's own clipboard format,
    // and the accept call below brings files from outside as WM_DROPFILES.
    dropTarget.Register(this);
    ::DragAcceptFiles(m_hWnd, TRUE);
    RefreshBars(1, 0, 0);
    return TRUE;
}

void CBodyEditorApplicationView::OnDraw(CDC*) {
    // The device context is not used; the interface draws into the window it was attached to.
    if (WindowsBodyEditorInterface* editor = GetEditorInterface()) editor->Redraw();
}

BOOL CBodyEditorApplicationView::OnPreparePrinting(CPrintInfo* info) { return DoPreparePrinting(info); }

void CBodyEditorApplicationView::RefreshBars(int modelChanged, int refreshItems, int rebuildTree) {
    multibody::FrameUpdateViews(modelChanged, refreshItems, rebuildTree);
}

// The view's counterpart of the document's CopyModifiedFlag. Edits by mouse and keys go straight
// to the interface and past the document's commands, so the flag must be fetched from this side
// too.
void CBodyEditorApplicationView::TakeModifiedFlag() {
    WindowsBodyEditorInterface* editor = GetEditorInterface();
    CDocument* document = CView::GetDocument();
    if (editor && document) document->SetModifiedFlag(editor->IsModified() ? TRUE : FALSE);
}

// The usual end of a handler that may have changed the model. Handlers that need only one half
// call RefreshBars or TakeModifiedFlag directly.
void CBodyEditorApplicationView::AfterChange(int modelChanged, int refreshItems, int rebuildTree) {
    RefreshBars(modelChanged, refreshItems, rebuildTree);
    TakeModifiedFlag();
}

// ---- Mouse and keys ----

void CBodyEditorApplicationView::OnSize(UINT type, int cx, int cy) {
    CView::OnSize(type, cx, cy);
    if (WindowsBodyEditorInterface* editor = GetEditorInterface()) editor->SetWindowRect(MyRect(0, 0, cx, cy));
}

void CBodyEditorApplicationView::OnLButtonDown(UINT flags, CPoint point) {
    if (WindowsBodyEditorInterface* editor = GetEditorInterface()) {
        // Ctrl and Shift are read from the keyboard at this moment and not from the flags that
        // came with the message.
        editor->OnLeftButtonDown(ViewPoint(point), ViewKeyHeld(VK_CONTROL), ViewKeyHeld(VK_SHIFT));
        AfterChange(0, 0, 0);
    }
    CView::OnLButtonDown(flags, point);
}

void CBodyEditorApplicationView::OnLButtonUp(UINT flags, CPoint point) {
    if (WindowsBodyEditorInterface* editor = GetEditorInterface()) {
        int connectionMade = 0;
        editor->OnLeftButtonUp(ViewPoint(point), ViewKeyHeld(VK_CONTROL), ViewKeyHeld(VK_SHIFT), &connectionMade);
        // The editor reports through the last argument whether the release completed a connection,
        // and that answer becomes the request to rebuild the tree: 1 rebuilds it, 0 leaves it.
        AfterChange(0, 0, connectionMade);
    }
    CView::OnLButtonUp(flags, point);
}

void CBodyEditorApplicationView::OnMouseMove(UINT flags, CPoint point) {
    if (WindowsBodyEditorInterface* editor = GetEditorInterface()) {
        editor->HandleMouseMove(ViewPoint(point));
        // Moves arrive in a stream, so only the flag is copied here and the bars are not refreshed
        // for each one.
        TakeModifiedFlag();
    }
    CView::OnMouseMove(flags, point);
}

void CBodyEditorApplicationView::OnLButtonDblClk(UINT flags, CPoint point) {
    WindowsBodyEditorInterface* editor = GetEditorInterface();
    // In full screen a double click does not reach the editor; only the base class sees it.
    if (editor && !fullScreen) {
        editor->OnLeftButtonDoubleClick(ViewPoint(point));
        TakeModifiedFlag();
        RefreshBars(0, 1, 1);
    }
    CView::OnLButtonDblClk(flags, point);
}

void CBodyEditorApplicationView::OnRButtonDown(UINT flags, CPoint point) {
    if (WindowsBodyEditorInterface* editor = GetEditorInterface()) {
        // The right button ends a connection that is being drawn; together with the empty
        // OnRButtonUp it has no menu.
        editor->CancelConnection(ViewPoint(point));
        AfterChange(0, 0, 0);
    }
    CView::OnRButtonDown(flags, point);
}

// Swallowed, so the view raises no context menu.
void CBodyEditorApplicationView::OnRButtonUp(UINT, CPoint) {}

BOOL CBodyEditorApplicationView::OnMouseWheel(UINT flags, short delta, CPoint point) {
    WindowsBodyEditorInterface* editor = GetEditorInterface();
    if (!editor) return CView::OnMouseWheel(flags, delta, point);
    CRect window;
    GetWindowRect(&window);
    // The wheel message gives its point in screen coordinates, so the window's corner is
    // subtracted: a point at 640, 400 over a window at 200, 100 becomes 440, 300.
    editor->OnMouseWheel(delta, MyPoint(point.x - window.left, point.y - window.top));
    return TRUE;
}

// Delete removes the selection, Space switches the connection mode and Escape acts only in full
// screen. Without an editor the first two return before the base call; otherwise the key is passed
// on to the base class as well.
void CBodyEditorApplicationView::OnKeyDown(UINT key, UINT repeat, UINT flags) {
    WindowsBodyEditorInterface* editor = GetEditorInterface();
    if (key == VK_DELETE) {
        if (!editor) return;
        editor->RemoveSelection();
        RefreshBars(0, 1, 0);
        TakeModifiedFlag();
    } else if (key == VK_SPACE) {
        if (!editor) return;
        editor->SetConnectionMode(editor->IsConnectionMode() ? 0 : 1);
        TakeModifiedFlag();
    } else if (key == VK_ESCAPE && fullScreen) {
        LeaveFullScreen();
    }
    CView::OnKeyDown(key, repeat, flags);
}

void CBodyEditorApplicationView::OnSetFocus(CWnd* old) {
    CView::OnSetFocus(old);
    // Several documents can be open at once while the bars belong to the one frame, so they are
    // brought up to date when a view gets the focus.
    RefreshBars(0, 1, 1);
}

void CBodyEditorApplicationView::OnKillFocus(CWnd* next) {
    // The full-screen window lies above all others, so it must step back when the focus goes
    // elsewhere.
    if (fullScreen) LeaveFullScreen();
    CView::OnKillFocus(next);
}

// Says that the background is already erased. The editor paints the picture itself, and clearing
// the window first would make it flicker.
BOOL CBodyEditorApplicationView::OnEraseBkgnd(CDC*) { return TRUE; }

void CBodyEditorApplicationView::OnDestroy() {
    CView::OnDestroy();
    if (WindowsBodyEditorInterface* editor = GetEditorInterface()) {
        editor->CloseWindow();
        // The interface belongs to the document and can outlive this window. The owner is cleared
        // only if it is still this view, so another view that has taken over since is not
        // disturbed.
        if (editor->GetOwnerWindow() == this) editor->SetOwnerWindow(nullptr);
    }
    RefreshBars(0, 0, 0);
}

// ---- Drops ----

DWORD CBodyEditorApplicationView::OnDragEnter(COleDataObject* data, DWORD keyState, CPoint point) {
    return OnDragOver(data, keyState, point);
}

DWORD CBodyEditorApplicationView::OnDragOver(COleDataObject* data, DWORD, CPoint point) {
    // Remembered because the file-drop message is handled without a point of its own; OnDropFiles
    // inserts at the last place the drag passed over.
    lastDragPoint = point;
    if (WindowsBodyEditorInterface* editor = GetEditorInterface()) {
        // A plain move: Ctrl, Shift and V up, no axis held.
        GLMouseEvent event;
        event.point = ViewPoint(point);
        event.displacement = MyPoint(0, 0);
        event.dragModeA = 1;
        event.dragModeB = 1;
        event.noShift = 1;
        event.axis = -1;
        event.control = 0;
        event.forceNavigation = 0;
        editor->OnMouseMove(&event, ViewPoint(point), 0, 0);
    }
    const UINT format = WindowsBodyEditorInterface::ClipboardFormat();
    // A format of 0 is no usable format, so it is tested before the data is asked for it. The
    // effect is a copy or nothing; the source is never told to remove its data.
    return format && data && data->IsDataAvailable(static_cast<CLIPFORMAT>(format)) ? DROPEFFECT_COPY
                                                                                   : DROPEFFECT_NONE;
}

BOOL CBodyEditorApplicationView::OnDrop(COleDataObject* data, DWORD, CPoint point) {
    const UINT format = WindowsBodyEditorInterface::ClipboardFormat();
    WindowsBodyEditorInterface* editor = GetEditorInterface();
    // Everything is tested again, since the drop must not rely on what the last OnDragOver
    // answered.
    if (!format || !data || !editor || !data->IsDataAvailable(static_cast<CLIPFORMAT>(format))) return FALSE;
    HGLOBAL block = data->GetGlobalData(static_cast<CLIPFORMAT>(format));
    if (!block) return FALSE;
    const std::wstring text = DroppedDocumentText(block);
    // The block from GetGlobalData belongs to the caller. The text has been copied out of it by
    // now, so it can be freed before the insert.
    GlobalFree(block);
    const MyPoint at = ViewPoint(point);
    editor->InsertText(text.c_str(), &at);
    AfterChange(1, 0, 0);
    return TRUE;
}

LRESULT CBodyEditorApplicationView::OnDropFiles(WPARAM dropHandle, LPARAM) {
    auto drop = reinterpret_cast<HDROP>(dropHandle);
    if (WindowsBodyEditorInterface* editor = GetEditorInterface()) {
        // The index 0xFFFFFFFF asks for the number of files instead of a name.
        const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
        const MyPoint at = ViewPoint(lastDragPoint);
        for (UINT i = 0; i < count; ++i) {
            const UINT length = DragQueryFileW(drop, i, nullptr, 0);
            // The length that is returned leaves out the closing NUL, so one more place is needed:
            // a path of 12 characters takes a buffer of 13, and the same 13 is passed as the
            // buffer's size.
            std::vector<wchar_t> path(length + 1, L'\0');
            DragQueryFileW(drop, i, path.data(), length + 1);
            // A file that does not insert says why, and the values of one
            // that does that did not read are named, in the output log.
            if (!editor->InsertFile(path.data(), &at)) {
                const std::wstring reason = std::wstring(path.data()) + L": " + editor->GetLastError().ToStdWstring();
                multibody::FrameAddOutput(reason.c_str());
                // A file that fails does not stop the ones after it.
                continue;
            }
            for (const std::wstring& problem : editor->GetReadProblems())
                multibody::FrameAddOutput(problem.c_str());
        }
        DragFinish(drop);
        // Done once after the whole list, not per file.
        AfterChange(1, 0, 0);
    }
    return Default();
}

// ---- Commands ----

namespace {

// A snapshot that could not be read back is told as a document that does
// not open: in the output bar and in a message box.
void ReportUndoFailure(WindowsBodyEditorInterface& editor) {
    // Does nothing after an undo or redo that worked. It has to be called straight after that
    // step, while the editor's last error still belongs to it.
    if (!editor.GetUndoFailed()) return;
    const std::wstring reason = editor.GetLastError().ToStdWstring();
    multibody::FrameAddOutput(reason.c_str());
    ::MessageBox(nullptr, reason.c_str(),
                 g_languageToggle.GetMessageOr(L"IDS_DIALOG_HEADER_ERROR", L"Gyrant Error").c_str(),
                 MB_OK | MB_ICONERROR);
}

}  // namespace

void CBodyEditorApplicationView::OnEditUndo() {
    if (WindowsBodyEditorInterface* editor = GetEditorInterface()) {
        editor->Undo();
        ReportUndoFailure(*editor);
        // Runs after a failed undo too, so the bars and the modified flag show whatever state the
        // editor is in.
        AfterChange(1, 0, 0);
    }
}

void CBodyEditorApplicationView::OnEditRedo() {
    if (WindowsBodyEditorInterface* editor = GetEditorInterface()) {
        editor->Redo();
        ReportUndoFailure(*editor);
        AfterChange(1, 0, 0);
    }
}

void CBodyEditorApplicationView::OnEditCut() {
    if (WindowsBodyEditorInterface* editor = GetEditorInterface()) {
        editor->Cut();
        AfterChange(1, 0, 0);
    }
}

void CBodyEditorApplicationView::OnEditCopy() {
    if (WindowsBodyEditorInterface* editor = GetEditorInterface()) {
        editor->Copy();
        // Copying leaves the model as it is, so the bars are not refreshed.
        TakeModifiedFlag();
    }
}

void CBodyEditorApplicationView::OnEditPaste() {
    if (WindowsBodyEditorInterface* editor = GetEditorInterface()) {
        editor->Paste();
        AfterChange(1, 0, 0);
    }
}

void CBodyEditorApplicationView::OnSelectAll() {
    if (WindowsBodyEditorInterface* editor = GetEditorInterface()) {
        editor->SelectAll();
        // Selecting changes what the bars show but not the document, so the modified flag is not
        // fetched.
        RefreshBars(1, 0, 0);
    }
}

namespace {

// The view type of a view command: 0 perspective, 1 top, 2 front, 3 side,
// 4 all four.
int ViewTypeOfCommand(UINT id) {
    switch (id) {
        case ID_VIEW_3D_VIEW: return 0;
        case ID_VIEW_XY_PLANE: return 1;
        case ID_VIEW_XZ_PLANE: return 2;
        case ID_VIEW_YZ_PLANE: return 3;
        case ID_VIEW_FOUR_VIEWS: return 4;
        // The message map sends a whole range of ids here, so an id in that range without a type
        // is possible; -1 makes OnViewType ignore it.
        default: return -1;
    }
}

// The movement constraint of an object-movement command.
int MoveConstraintOfCommand(UINT id) {
    switch (id) {
        case ID_OBJECT_MOVE_ABSOLUTE: return 0;
        case ID_OBJECT_MOVE_PARENT: return 1;
        case ID_OBJECT_MOVE_OBJECT: return 2;
        case ID_OBJECT_MOVE_CAMERA: return 3;
        default: return -1;
    }
}

// The grid type of a grid command.
int GridTypeOfCommand(UINT id) {
    switch (id) {
        // This numbering is not that of the views: the XY plane is 2 here but 1 in
        // ViewTypeOfCommand, so the results of the two functions must not be exchanged.
        case ID_XY_PLANE: return 2;
        case ID_XZ_PLANE: return 1;
        case ID_YZ_PLANE: return 0;
        default: return -1;
    }
}

}  // namespace

void CBodyEditorApplicationView::OnViewType(UINT id) {
    WindowsBodyEditorInterface* editor = GetEditorInterface();
    const int type = ViewTypeOfCommand(id);
    if (!editor || type < 0) return;
    // With Ctrl held the four-views command starts the game instead and leaves the view type
    // unchanged.
    if (id == ID_VIEW_FOUR_VIEWS && ViewKeyHeld(VK_CONTROL)) {
        PlayBlockGame();
        return;
    }
    editor->SetViewType(type);
}

void CBodyEditorApplicationView::OnMoveConstraint(UINT id) {
    WindowsBodyEditorInterface* editor = GetEditorInterface();
    const int value = MoveConstraintOfCommand(id);
    if (editor && value >= 0) editor->SetMoveConstraint(value);
}

void CBodyEditorApplicationView::OnGridType(UINT id) {
    WindowsBodyEditorInterface* editor = GetEditorInterface();
    const int type = GridTypeOfCommand(id);
    if (!editor || type < 0) return;
    editor->SetGridType(type);
    // The grid command asks for the redraw itself, which the view-type command above does not do.
    editor->Redraw();
}

void CBodyEditorApplicationView::OnFullScreen() {
    if (fullScreen) LeaveFullScreen();
    else EnterFullScreen();
}

void CBodyEditorApplicationView::EnterFullScreen() {
    // Must be read before SetParent, which replaces the parent; LeaveFullScreen needs the old one
    // to go back to.
    savedParent = GetParent();
    CWnd* desktop = CWnd::GetDesktopWindow();
    SetParent(desktop);
    CRect screen(0, 0, 0, 0);
    if (desktop) desktop->GetWindowRect(&screen);
    SetWindowPos(&CWnd::wndTopMost, screen.left, screen.top, screen.right, screen.bottom, SWP_SHOWWINDOW);
    ShowWindow(SW_SHOW);
    // Set last: a loss of focus while the window is being moved would otherwise make OnKillFocus
    // leave full screen halfway through.
    fullScreen = 1;
}

void CBodyEditorApplicationView::LeaveFullScreen() {
    // Cleared first for the same reason the other way round: if moving the window takes the focus
    // away, OnKillFocus finds the flag down and does not come back in here.
    fullScreen = 0;
    SetParent(savedParent);
    if (CWnd* main = AfxGetMainWnd()) {
        // The frame lays out its children before the parent's client area is measured below, so
        // the view gets the size that holds now.
        if (auto* frame = dynamic_cast<CFrameWnd*>(main)) frame->RecalcLayout();
    }
    CRect client(0, 0, 0, 0);
    if (savedParent) savedParent->GetClientRect(&client);
    SetWindowPos(&CWnd::wndTop, client.left, client.top, client.Width(), client.Height(), SWP_SHOWWINDOW);
    ShowWindow(SW_SHOW);
}

void CBodyEditorApplicationView::OnRayTrace() {
    WindowsBodyEditorInterface* editor = GetEditorInterface();
    if (!editor) return;
    // Yes and No both start the ray tracing, with and without antialiasing; Cancel starts nothing.
    const int answer = MessageBox(L"Antialias?", L"Question", MB_YESNOCANCEL);
    if (answer == IDYES) editor->RayTrace(1);
    else if (answer == IDNO) editor->RayTrace(0);
}

void CBodyEditorApplicationView::OnSetLanguage() {
    CChooseLanguage chooser(this);
    // The dialog needs the registry path before it runs, so it is set ahead of DoModal. Any answer
    // but OK leaves the language as it was.
    chooser.languageKey = multibody::LanguageKeySubPath();
    if (chooser.DoModal() != IDOK) return;
    g_languageToggle.SelectLanguage(chooser.choice);
    if (GetEditorInterface()) RefreshBars(1, 0, 0);
}

void CBodyEditorApplicationView::OnFilePrintNotImplemented() {
    const std::wstring text = g_languageToggle.GetMessageOr(L"IDS_NOT_IMPLEMENTED_YET", L"Not Implemented Yet");
    // Goes through the application object when there is one and falls back on the global message
    // box otherwise.
    if (CWinApp* app = AfxGetApp()) app->DoMessageBox(text.c_str(), MB_OK, 0);
    else AfxMessageBox(text.c_str(), MB_OK);
}

// The platform has no print preview: the command (disabled while the view
// is active) does nothing.
void CBodyEditorApplicationView::OnFilePrintPreview() {}

// ---- Enabling and marks ----

void CBodyEditorApplicationView::OnUpdateEditUndo(CCmdUI* ui) {
    WindowsBodyEditorInterface* editor = GetEditorInterface();
    // Without an editor the test stops at the null pointer and the command is greyed. Redo, cut,
    // copy and paste follow the same pattern.
    ui->Enable(editor && editor->CanUndo());
}

void CBodyEditorApplicationView::OnUpdateEditRedo(CCmdUI* ui) {
    WindowsBodyEditorInterface* editor = GetEditorInterface();
    ui->Enable(editor && editor->CanRedo());
}

void CBodyEditorApplicationView::OnUpdateEditCut(CCmdUI* ui) {
    WindowsBodyEditorInterface* editor = GetEditorInterface();
    ui->Enable(editor && editor->CanCut());
}

void CBodyEditorApplicationView::OnUpdateEditCopy(CCmdUI* ui) {
    WindowsBodyEditorInterface* editor = GetEditorInterface();
    ui->Enable(editor && editor->CanCopy());
}

void CBodyEditorApplicationView::OnUpdateEditPaste(CCmdUI* ui) {
    WindowsBodyEditorInterface* editor = GetEditorInterface();
    ui->Enable(editor && editor->CanPaste());
}

void CBodyEditorApplicationView::OnUpdateSelectAll(CCmdUI* ui) { ui->Enable(GetEditorInterface() != nullptr); }

void CBodyEditorApplicationView::OnUpdateViewType(CCmdUI* ui) {
    WindowsBodyEditorInterface* editor = GetEditorInterface();
    ui->Enable(editor != nullptr);
    // The mark uses the same id mapping as the command, so the entry that was chosen is the one
    // that gets marked. The constraint and grid handlers below do likewise with their own
    // mappings.
    ui->SetCheck(editor && editor->GetViewType() == ViewTypeOfCommand(ui->m_nID) ? 1 : 0);
}

void CBodyEditorApplicationView::OnUpdateMoveConstraint(CCmdUI* ui) {
    WindowsBodyEditorInterface* editor = GetEditorInterface();
    ui->Enable(editor != nullptr);
    ui->SetCheck(editor && editor->GetMoveConstraint() == MoveConstraintOfCommand(ui->m_nID) ? 1 : 0);
}

void CBodyEditorApplicationView::OnUpdateGridType(CCmdUI* ui) {
    WindowsBodyEditorInterface* editor = GetEditorInterface();
    ui->Enable(editor != nullptr);
    ui->SetCheck(editor && editor->GetGridType() == GridTypeOfCommand(ui->m_nID) ? 1 : 0);
}

void CBodyEditorApplicationView::OnUpdateFullScreen(CCmdUI* ui) {
    ui->Enable(TRUE);
    // Follows the flag, so the mark also goes away when full screen ends through Escape or a loss
    // of focus.
    ui->SetCheck(fullScreen ? 1 : 0);
}

void CBodyEditorApplicationView::OnUpdateAlwaysEnabled(CCmdUI* ui) { ui->Enable(TRUE); }
// Serves the print commands and the new-window command, which stay greyed whatever state the
// editor is in.
void CBodyEditorApplicationView::OnUpdateDisabled(CCmdUI* ui) { ui->Enable(FALSE); }
