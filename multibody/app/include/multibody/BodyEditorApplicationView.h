// The 3D view of a document window: the window on which the document's
// editing interface draws its scene. The view passes mouse and keys to the
// interface, takes drops of document text ("CFBodyEditor") and of files,
// carries the view-level commands, and after each change made through it
// refreshes the main frame's bars and sets the document's modified flag
// from the interface's.
//
// Threads: the user-interface thread only.
#pragma once

#include "multibody/BodyEditorCommands.h"
#include "platform/docview.h"
#include "platform/ole.h"

class CBodyEditorApplicationDoc;
class WindowsBodyEditorInterface;


class CBodyEditorApplicationView : public CView {
    DECLARE_DYNCREATE(CBodyEditorApplicationView)
public:
    CBodyEditorApplicationView();
    ~CBodyEditorApplicationView() override;

    CBodyEditorApplicationDoc* GetDocument() const;
    // The document's editing interface; null without one.
    WindowsBodyEditorInterface* GetEditorInterface() const;

    // The window, then the interface attached to it (AttachWindow,
    // CreateScene), the drop target and the shell's file drops, and a
    // refresh of the bars. FALSE when the window cannot be made (then
    // nothing is attached or registered).
    BOOL Create(LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                CCreateContext* context = nullptr) override;
    // Asks the interface to redraw; the device context is not used.
    void OnDraw(CDC* dc) override;
    // Remembers the point and moves the interface's mouse there; copy when
    // the data offers "CFBodyEditor", else none.
    DWORD OnDragOver(COleDataObject* data, DWORD keyState, CPoint point) override;
    DWORD OnDragEnter(COleDataObject* data, DWORD keyState, CPoint point) override;
    // Inserts the "CFBodyEditor" text (up to its first NUL or the block's
    // end) at the point; FALSE without the format or an interface.
    BOOL OnDrop(COleDataObject* data, DWORD effect, CPoint point) override;
    BOOL OnPreparePrinting(CPrintInfo* info) override;

    int IsFullScreen() const { return fullScreen; }
    CPoint GetLastDragPoint() const { return lastDragPoint; }

    // Message handlers.
    void OnSize(UINT type, int cx, int cy);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonDblClk(UINT flags, CPoint point);
    void OnRButtonDown(UINT flags, CPoint point);
    void OnRButtonUp(UINT flags, CPoint point);
    BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    void OnKeyDown(UINT key, UINT repeat, UINT flags);
    void OnSetFocus(CWnd* old);
    void OnKillFocus(CWnd* next);
    BOOL OnEraseBkgnd(CDC* dc);
    void OnDestroy();
    LRESULT OnDropFiles(WPARAM drop, LPARAM);

    // Commands and their enabling and marks.
    void OnEditUndo();
    void OnEditRedo();
    void OnEditCut();
    void OnEditCopy();
    void OnEditPaste();
    void OnSelectAll();
    void OnViewType(UINT id);
    void OnMoveConstraint(UINT id);
    void OnGridType(UINT id);
    void OnFullScreen();
    void OnRayTrace();
    void OnSetLanguage();
    void OnFilePrintNotImplemented();
    void OnFilePrintPreview();
    void OnUpdateEditUndo(CCmdUI* ui);
    void OnUpdateEditRedo(CCmdUI* ui);
    void OnUpdateEditCut(CCmdUI* ui);
    void OnUpdateEditCopy(CCmdUI* ui);
    void OnUpdateEditPaste(CCmdUI* ui);
    void OnUpdateSelectAll(CCmdUI* ui);
    void OnUpdateViewType(CCmdUI* ui);
    void OnUpdateMoveConstraint(CCmdUI* ui);
    void OnUpdateGridType(CCmdUI* ui);
    void OnUpdateFullScreen(CCmdUI* ui);
    void OnUpdateAlwaysEnabled(CCmdUI* ui);
    void OnUpdateDisabled(CCmdUI* ui);

protected:
    // The main frame's refresh with the flags; nothing without a main frame.
    void RefreshBars(int modelChanged, int refreshItems, int rebuildTree);
    // The document's modified flag from the interface's.
    void TakeModifiedFlag();
    // Both, in this order: the step after a change.
    void AfterChange(int modelChanged, int refreshItems, int rebuildTree);
    void EnterFullScreen();
    void LeaveFullScreen();

    int fullScreen = 0;
    CWnd* savedParent = nullptr;
    COleDropTarget dropTarget;
    CPoint lastDragPoint{0, 0};

    DECLARE_MESSAGE_MAP()
};
