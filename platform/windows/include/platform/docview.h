// Documents, views and frames.
//
// A document template binds a document class, a frame class and a view
// class (all creatable by class). Opening or creating a document through the
// template makes the document, a frame for it and the view inside the frame:
//
//     auto* docs = new CMultiDocTemplate(IDR_MODEL, RUNTIME_CLASS(CModelDoc),
//                                        RUNTIME_CLASS(CChildFrame), RUNTIME_CLASS(CModelView));
//     app.AddDocTemplate(docs);
//     app.OnFileNew();
//
// Frames, views and documents are made with new (the template makes them
// by class); frames and views delete themselves when their windows go, a
// document when it is closed.
//
// Commands sent to a frame go to its active view, the view's document, the
// frame itself and then the application; the first map with a handler takes
// the command. A view paints through OnDraw with a CPaintDC, so a frame can
// be rendered to PNG like any window.
#pragma once

#include <memory>
#include <vector>

#include "platform/cstring.h"
#include "platform/wnd.h"

// The control id of a frame's view.
#define AFX_IDW_PANE_FIRST 0xE900

class CDocument;
class CView;
class CFrameWnd;
class CDocTemplate;
class CControlBar;
class COleDataObject;

// What a frame needs to create its view for a document.
struct CCreateContext {
    const CRuntimeClass* m_pNewViewClass = nullptr;
    CDocument* m_pCurrentDoc = nullptr;
    CDocTemplate* m_pNewDocTemplate = nullptr;
    CView* m_pLastView = nullptr;
    CFrameWnd* m_pCurrentFrame = nullptr;
};

// The bytes of a document file in memory: loading reads the whole file
// first, storing collects the bytes and writes them at the end.
class PLATFORM_API CArchive {
public:
    enum Mode { store = 0, load = 1 };
    CArchive(Mode mode, std::vector<BYTE> bytes = {});
    BOOL IsStoring() const { return mode_ == store; }
    BOOL IsLoading() const { return mode_ == load; }
    // Reads up to `count` bytes; returns how many were read.
    UINT Read(void* buffer, UINT count);
    void Write(const void* buffer, UINT count);
    const std::vector<BYTE>& Bytes() const { return bytes_; }
    CDocument* m_pDocument = nullptr;

private:
    Mode mode_;
    std::vector<BYTE> bytes_;
    size_t readAt_ = 0;
};

class PLATFORM_API CDocument : public CCmdTarget {
    DECLARE_DYNAMIC(CDocument)
public:
    CDocument();
    ~CDocument() override;
    CDocument(const CDocument&) = delete;
    CDocument& operator=(const CDocument&) = delete;

    // Title, path and the modified flag.
    const CString& GetTitle() const { return title_; }
    virtual void SetTitle(LPCWSTR title);
    const CString& GetPathName() const { return path_; }
    // Sets the path; the title becomes the file's name.
    virtual void SetPathName(LPCWSTR path, BOOL addToRecentFiles = TRUE);
    virtual BOOL IsModified();
    virtual void SetModifiedFlag(BOOL modified = TRUE);
    CDocTemplate* GetDocTemplate() const { return template_; }
    // Numbers the shown frames of the document's views (1, 2, ... when there
    // are more than one, else none) and updates their captions; called when
    // the title or the views change.
    virtual void UpdateFrameCounts();

    // Views.
    void AddView(CView* view);
    void RemoveView(CView* view);
    POSITION GetFirstViewPosition() const;
    CView* GetNextView(POSITION& position) const;
    // Calls OnUpdate of every view but `sender`.
    void UpdateAllViews(CView* sender, LPARAM hint = 0, CObject* hintObject = nullptr);

    // Life cycle. OnNewDocument and OnOpenDocument clear the contents first;
    // opening reads the file through Serialize, saving writes it through
    // Serialize to a temporary file that then replaces the file.
    virtual BOOL OnNewDocument();
    virtual BOOL OnOpenDocument(LPCWSTR path);
    virtual BOOL OnSaveDocument(LPCWSTR path);
    virtual void OnCloseDocument();
    virtual void DeleteContents();
    virtual void Serialize(CArchive& archive);
    // Asks whether to save a modified document ("Save changes to %1?", Yes,
    // No, Cancel); FALSE when the user cancels or the save fails.
    virtual BOOL SaveModified();
    virtual BOOL CanCloseFrame(CFrameWnd* frame);
    // Saves to `path`, or asks for a file name through the save dialog when
    // `path` is null or `replace` is set.
    virtual BOOL DoSave(LPCWSTR path, BOOL replace = TRUE);
    BOOL DoFileSave();
    void OnFileSave() { DoFileSave(); }
    void OnFileSaveAs() { DoSave(nullptr); }
    void OnFileClose();

    // Commands go to the document's map; nothing routes further from here.
    BOOL OnCmdMsg(UINT id, int code, void* extra, void* handlerInfo) override;

private:
    friend class CDocTemplate;
    CString title_;
    CString path_;
    BOOL modified_ = FALSE;
    CDocTemplate* template_ = nullptr;
    std::vector<CView*> views_;
};

class CPrintDialog;

// One print job of a view: the printer dialog (its m_pd.hDC is the printer
// DC), the pages and the page being printed.
struct PLATFORM_API CPrintInfo {
    CPrintInfo();
    ~CPrintInfo();
    CPrintInfo(const CPrintInfo&) = delete;
    CPrintInfo& operator=(const CPrintInfo&) = delete;
    void SetMinPage(UINT page);
    void SetMaxPage(UINT page);
    UINT GetMinPage() const;
    UINT GetMaxPage() const;  // 0xFFFF: not known
    UINT GetFromPage() const;
    UINT GetToPage() const;

    CPrintDialog* m_pPD;
    BOOL m_bDirect = FALSE;       // no print dialog
    BOOL m_bPreview = FALSE;
    BOOL m_bContinuePrinting = TRUE;
    UINT m_nCurPage = 1;
    UINT m_nNumPreviewPages = 1;
    CString m_strPageDesc;
    LPVOID m_lpUserData = nullptr;
    CRect m_rectDraw;             // the page in device units
    CString m_strPrinterName;     // the printer the job went to
};

class PLATFORM_API CView : public CWnd {
    DECLARE_DYNAMIC(CView)
public:
    CView();
    ~CView() override;
    CDocument* GetDocument() const { return document_; }
    CFrameWnd* GetParentFrame() const;

    // Draws the document's contents; called for WM_PAINT with a CPaintDC.
    virtual void OnDraw(CDC* dc) = 0;
    // Called by UpdateAllViews; invalidates the view.
    virtual void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject);
    // Called once after the frame is made; runs OnUpdate.
    virtual void OnInitialUpdate();
    virtual void OnActivateView(BOOL activate, CView* activated, CView* deactivated);
    // Drops on the view, passed on by a COleDropTarget registered for it
    // (platform/ole.h). The defaults refuse: DROPEFFECT_NONE, FALSE, and
    // (DROPEFFECT)-1 from OnDropEx (leaving the drop to OnDrop).
    virtual DWORD OnDragEnter(COleDataObject* data, DWORD keyState, CPoint point);
    virtual DWORD OnDragOver(COleDataObject* data, DWORD keyState, CPoint point);
    virtual void OnDragLeave();
    virtual BOOL OnDrop(COleDataObject* data, DWORD effect, CPoint point);
    virtual DWORD OnDropEx(COleDataObject* data, DWORD dropDefault, DWORD dropList, CPoint point);
    virtual DWORD OnDragScroll(DWORD keyState, CPoint point);

    // Printing (docview_shell.cpp). OnFilePrint (ID_FILE_PRINT; ID_FILE_PRINT_DIRECT
    // and the command line's print commands ask no dialog) calls
    // OnPreparePrinting, whose default DoPreparePrinting gets the printer DC;
    // then OnBeginPrinting, for each page OnPrepareDC and OnPrint (OnDraw by
    // default), and OnEndPrinting. Without a maximum page one page prints.
    void OnFilePrint();
    virtual BOOL OnPreparePrinting(CPrintInfo* info);
    BOOL DoPreparePrinting(CPrintInfo* info);
    virtual void OnBeginPrinting(CDC* dc, CPrintInfo* info);
    virtual void OnPrepareDC(CDC* dc, CPrintInfo* info = nullptr);
    virtual void OnPrint(CDC* dc, CPrintInfo* info);
    virtual void OnEndPrinting(CDC* dc, CPrintInfo* info);

    // The view's map first, then its document's.
    BOOL OnCmdMsg(UINT id, int code, void* extra, void* handlerInfo) override;
    void OnPaint();
    int OnCreate(LPCREATESTRUCT cs);
    // A press on the view (WM_MOUSEACTIVATE) makes it its frame's active view
    // and gives it the keyboard focus, unless the focus is in it already.
    LRESULT OnMouseActivateView(WPARAM wParam, LPARAM lParam);
    void PostNcDestroy() override;

protected:
    DECLARE_MESSAGE_MAP()

private:
    friend class CDocument;
    CDocument* document_ = nullptr;
};

// The caption texts of a template's document string (parts separated by '\n').
enum class DocStringIndex { windowTitle = 0, docName, fileNewName, filterName, filterExt, regFileTypeId, regFileTypeName };

class PLATFORM_API CFrameWnd : public CWnd {
    DECLARE_DYNCREATE(CFrameWnd)
public:
    CFrameWnd();
    ~CFrameWnd() override;

    // Makes the window with the caption of string resource `resourceId` (its
    // text up to the first '\n') and the menu of menu resource `resourceId`
    // when there is one, then its view from `context`.
    virtual BOOL LoadFrame(UINT resourceId, DWORD style = WS_OVERLAPPEDWINDOW, CWnd* parent = nullptr,
                           CCreateContext* context = nullptr);
    virtual BOOL OnCreateClient(LPCREATESTRUCT cs, CCreateContext* context);
    // Makes the context's view class and creates its window through the
    // view's Create, over the frame's client area.
    CWnd* CreateView(CCreateContext* context, UINT id = AFX_IDW_PANE_FIRST);

    CView* GetActiveView() const;
    void SetActiveView(CView* view, BOOL notify = TRUE);
    virtual CDocument* GetActiveDocument();
    // A frame is its own active frame; an MDI frame answers its active child.
    virtual CFrameWnd* GetActiveFrame() { return this; }
    // Runs OnInitialUpdate of the frame's views, activates the first view and
    // shows the frame when asked.
    void InitialUpdateFrame(CDocument* document, BOOL makeVisible);
    virtual void ActivateFrame(int command = -1);

    // The frame's own title: the text of its resource up to the first '\n'
    // (LoadFrame), or what SetTitle gave.
    const CString& GetTitle() const { return title_; }
    void SetTitle(LPCWSTR title);
    // Brings the caption in line with the active document: the frame's
    // title, " - " and the document's title (":n" after it when the
    // document's views have more than one frame and this is the n-th); the
    // title alone without a document or `addToTitle`. The MDI frame and its
    // child frames override it.
    virtual void OnUpdateFrameTitle(BOOL addToTitle);
    // The caption for a document title (null: none), as above.
    void UpdateFrameTitleForDocument(LPCWSTR documentTitle);
    // The frame's number among its document's frames; 0 when it is alone.
    int GetWindowNumber() const { return windowNumber_; }

    // The active view (and its document), then this frame, then the application.
    BOOL OnCmdMsg(UINT id, int code, void* extra, void* handlerInfo) override;
    // Offers a command to the active view (and its document), then to this
    // frame's own map.
    BOOL RouteInFrame(UINT id, int code, void* extra, void* handlerInfo);
    // Closing asks the documents of the frame to save; a cancel keeps it open.
    // Closing the main window closes every document.
    void OnClose();
    // Lays out the bars (bars.h) and the view: first the bars that are not
    // docked, along the edge their style names, in creation order; then the
    // dock areas, top and bottom over the whole remaining width, left and
    // right over the height between them; each area holds its rows of bars
    // in order, a bar at its place in its row. The view (an MDI frame: its
    // maximized child frames) takes the rest of the client area.
    virtual void RecalcLayout(BOOL notify = TRUE);
    void OnSize(UINT type, int cx, int cy);
    void OnDestroy();
    // A bar of the frame by control id, docked, floating or neither.
    CControlBar* GetControlBar(UINT id) const;
    // Shows or hides a bar (a floating one with its tool frame) and lays out.
    void ShowControlBar(CControlBar* bar, BOOL show, BOOL delay);
    // Bars made in the frame register themselves.
    void AddControlBar(CControlBar* bar);
    void RemoveControlBar(CControlBar* bar);

    // Docking (docview_bars.cpp). EnableDocking makes dock areas along the
    // sides named (CBRS_ALIGN_*). DockControlBar docks a bar at an area
    // (AFX_IDW_DOCKBAR_* or a CBRS_ALIGN_* side; 0: the first side both the
    // frame and the bar allow, in the order top, bottom, left, right). With
    // a screen rectangle the bar joins the row its rectangle's middle lies
    // in, at the rectangle's place along the row (a new row before or after
    // the others when it lies outside them); without one it starts a new
    // row after the others. A floating bar is taken back from its tool frame.
    // Docking at a side the frame or the bar does not allow does nothing.
    void EnableDocking(DWORD dockStyle);
    void DockControlBar(CControlBar* bar, UINT dockBarId = 0, LPCRECT rect = nullptr);
    // Docks a bar at the side whose dock zone holds the screen point: a band
    // inside that side of the room the dock areas share, as thick as the
    // bar docked there or as the side's docked rows when they are thicker.
    // Of the sides the frame and the bar both allow, the one whose edge is
    // nearest the point wins. The bar joins the row under the point (a new
    // row where none is, or on the inner side of a row of bars of the other
    // kind: toolbars for a size bar) at the place along the row that its
    // tool frame, or its window, has; `dragged`, when given, is where a drag
    // took the window's top left instead (screen: a docked bar's caption drag
    // leaves the window in place). A docked bar let go in the zone of its own
    // side, in its own row, stays as it is (TRUE). FALSE, and nothing
    // changes, when no zone holds it.
    BOOL DockControlBarAt(CControlBar* bar, CPoint screen, const POINT* dragged = nullptr);
    // The bars of the dock row that holds `bar` keep the places along it at
    // which they are shown now (a row shrunk to fit is packed from its start,
    // away from the places it was given).
    void PinDockRow(CControlBar* bar);
    // Floats the bar in a tool frame at `point` (screen), horizontally
    // unless `style` names only the left or right side.
    void FloatControlBar(CControlBar* bar, CPoint point, DWORD style = 0);
    // Each bar's visibility, docking area, row and place, and floating
    // position, in the application profile under `section`. Loading applies
    // a saved state only when it is whole and valid; otherwise the layout
    // stays as it is.
    void SaveBarState(LPCWSTR section) const;
    void LoadBarState(LPCWSTR section);
    // The View menu's bar commands (ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR): the
    // bar with the command's id is shown or hidden; the item is checked while
    // the bar is visible.
    BOOL OnBarCheck(UINT id);
    void OnUpdateControlBarMenu(CCmdUI* ui);
    // The status bar (AFX_IDW_STATUS_BAR), or null.
    CWnd* GetMessageBar() const;
    // Shows the prompt of a command (its string resource up to '\n') in the
    // status bar's first pane; id 0 clears it.
    LRESULT OnSetMessageString(WPARAM id, LPARAM text);
    // Sends WM_IDLEUPDATECMDUI to the frame's bars.
    LRESULT OnIdleUpdateCmdUI(WPARAM, LPARAM);
    // The default tip of a command: its string resource after '\n', for
    // TTN_NEEDTEXTW and TTN_NEEDTEXTA (UTF-8, cut at a whole character).
    BOOL OnToolTipText(UINT id, NMHDR* header, LRESULT* result);
    void PostNcDestroy() override;

protected:
    // Sets the caption when it differs and the window is not going away.
    void SetCaption(const CString& caption);
    CString title_;
    int windowNumber_ = 0;
    DECLARE_MESSAGE_MAP()

private:
    struct DockedBar {
        HWND bar;
        int offset;  // place along the row, from the area's start
    };
    using DockRow = std::vector<DockedBar>;
    struct DockArea {
        std::vector<DockRow> rows;
        std::vector<RECT> bands;  // each row's band in the last layout (client)
        RECT rect{};              // the area in the last layout (client)
    };
    void UndockBar(HWND bar);
    void DockBarAt(CControlBar* bar, int side, LPCRECT rect, bool ownKindRow);
    void LayoutDockArea(int side, CRect& rest);
    CControlBar* BarOfFrame(HWND bar) const;
    friend class CDocument;

    HWND activeView_ = nullptr;
    bool keepObject_ = false;  // set while a failed LoadFrame destroys the window
    bool destroying_ = false;  // set from WM_DESTROY on
    DWORD dockSides_ = 0;
    std::vector<HWND> bars_;  // the frame's bars in creation order
    DockArea docks_[4];       // top, bottom, left, right
    CRect layoutRest_;        // what the last layout left for the view
    CRect dockRoom_;          // what the dock areas shared in the last layout
};

class CMDIChildWnd;

class PLATFORM_API CMDIFrameWnd : public CFrameWnd {
    DECLARE_DYNAMIC(CMDIFrameWnd)
public:
    // The child frame activated last that is still open; null when none.
    CMDIChildWnd* MDIGetActive(BOOL* maximized = nullptr) const;
    void MDIActivate(CWnd* child);
    CFrameWnd* GetActiveFrame() override;
    CDocument* GetActiveDocument() override;
    // The active child frame first, then the frame and the application.
    BOOL OnCmdMsg(UINT id, int code, void* extra, void* handlerInfo) override;
    // Called after a child frame was activated or destroyed, so the frame
    // can show the menu that belongs to the active child (or to none).
    virtual void OnUpdateFrameMenu() {}
    // The caption is the frame's title and the active child's document
    // title ("Editor - Model1"), the title alone without a child.
    void OnUpdateFrameTitle(BOOL addToTitle) override;
    // New Window (ID_WINDOW_NEW): another frame with a view of the active
    // child's document; enabled while a child is active.
    void OnWindowNew();
    void OnUpdateWindowNew(CCmdUI* ui);

protected:
    DECLARE_MESSAGE_MAP()

private:
    friend class CMDIChildWnd;
    std::vector<HWND> children_;  // most recently activated last
};

class PLATFORM_API CMDIChildWnd : public CFrameWnd {
    DECLARE_DYNCREATE(CMDIChildWnd)
public:
    // Creates the child inside `parent` (an MDI frame; the main window when null).
    BOOL LoadFrame(UINT resourceId, DWORD style = WS_CHILD | WS_OVERLAPPEDWINDOW, CWnd* parent = nullptr,
                   CCreateContext* context = nullptr) override;
    CMDIFrameWnd* GetMDIFrame() const;
    void MDIActivate();
    void ActivateFrame(int command = -1) override;
    // The caption is the document's title with ":n" when the document has
    // more than one frame (the frame's title without a document); the MDI
    // frame's caption follows.
    void OnUpdateFrameTitle(BOOL addToTitle) override;
    // The active view, this child, the MDI frame's own map, the application.
    BOOL OnCmdMsg(UINT id, int code, void* extra, void* handlerInfo) override;
    void OnDestroy();

protected:
    DECLARE_MESSAGE_MAP()
};

class PLATFORM_API CDocTemplate : public CCmdTarget {
    DECLARE_DYNAMIC(CDocTemplate)
public:
    CDocTemplate(UINT resourceId, const CRuntimeClass* docClass, const CRuntimeClass* frameClass,
                 const CRuntimeClass* viewClass);
    ~CDocTemplate() override;

    UINT GetResourceId() const { return resourceId_; }
    // One part of the document string (string resource `resourceId`).
    BOOL GetDocString(CString& text, DocStringIndex index) const;

    POSITION GetFirstDocPosition() const;
    CDocument* GetNextDoc(POSITION& position) const;
    void AddDocument(CDocument* document);
    void RemoveDocument(CDocument* document);

    CDocument* CreateNewDocument();
    CFrameWnd* CreateNewFrame(CDocument* document, CFrameWnd* other);
    void InitialUpdateFrame(CFrameWnd* frame, CDocument* document, BOOL makeVisible = TRUE);
    // A new document for a null path (OnNewDocument, title from the
    // template's new-file name and a number), else the named file
    // (OnOpenDocument, SetPathName); null when a step fails, nothing kept.
    virtual CDocument* OpenDocumentFile(LPCWSTR path, BOOL makeVisible = TRUE);
    void CloseAllDocuments();

protected:
    virtual void SetDefaultTitle(CDocument* document);
    UINT resourceId_;
    const CRuntimeClass* docClass_;
    const CRuntimeClass* frameClass_;
    const CRuntimeClass* viewClass_;
    std::vector<CDocument*> documents_;
    int untitledCount_ = 0;
};

class PLATFORM_API CMultiDocTemplate : public CDocTemplate {
    DECLARE_DYNAMIC(CMultiDocTemplate)
public:
    using CDocTemplate::CDocTemplate;
};

// One document at a time: a new or opened document replaces the contents of
// the open one (after asking to save it) in the same frame.
class PLATFORM_API CSingleDocTemplate : public CDocTemplate {
    DECLARE_DYNAMIC(CSingleDocTemplate)
public:
    using CDocTemplate::CDocTemplate;
    CDocument* OpenDocumentFile(LPCWSTR path, BOOL makeVisible = TRUE) override;
};

// The parsed command line of the program.
class PLATFORM_API CCommandLineInfo : public CObject {
public:
    enum { FileNew, FileOpen, FilePrint, FilePrintTo, FileDDE, AppRegister, AppUnregister, FileNothing = -1 };
    virtual ~CCommandLineInfo() = default;
    // One parameter without its '/' or '-' prefix; `flag` tells whether it had one.
    virtual void ParseParam(LPCWSTR param, BOOL flag, BOOL last);

    BOOL m_bShowSplash = TRUE;
    BOOL m_bRunEmbedded = FALSE;
    BOOL m_bRunAutomated = FALSE;
    int m_nShellCommand = FileNew;
    CString m_strFileName;
    // "/pt file printer driver port": where to print.
    CString m_strPrinterName;
    CString m_strDriverName;
    CString m_strPortName;
};

