// The "Workspace" bar of the main frame: a tab container with the "Model"
// page (the model tree) and the "Library" page (the library tree), each tab
// with its icon, the Library page in front after creation. The tab titles
// follow the language at the next refresh.
//
// Threads: the user-interface thread only.
#pragma once

#include "foundation/LanguageToggle.h"
#include "multibody/BodyTreeView.h"
#include "multibody/LibraryTreeView.h"
#include "platform/docview.h"
#include "platform/listctrl.h"
#include "platform/sizebar.h"
#include "platform/tabview.h"

// The workspace's tab container: always made with the style
// WS_CHILD | WS_VISIBLE | TCS_FOCUSNEVER | TCS_MULTILINE | TCS_HOTTRACK |
// TCS_SCROLLOPPOSITE, whatever style its caller gives.
class My3DTabViewContainer : public COXTabViewContainer {
public:
    static constexpr DWORD kStyle = 0x50008241;
    BOOL Create(CWnd* parent, const RECT& rect, DWORD style, UINT id) override;
};

class CTreeViewBar : public COXSizeControlBar {
    DECLARE_DYNAMIC(CTreeViewBar)
public:
    // The tab icons among the program's "PNG_DATA" resources, blended over
    // this colour.
    static constexpr int kModelIcon = 275;
    static constexpr int kLibraryIcon = 274;
    static constexpr COLORREF kIconGround = RGB(245, 245, 245);

    CTreeViewBar();
    ~CTreeViewBar() override;

    // The frame's refresh: the document to show (null: none), whether the
    // model changed, the tree's items are to be refreshed and the tree is to
    // be rebuilt. With a different language the tab titles are set again.
    void Update(CDocument* document, int modelChanged, int refreshItems, int rebuildTree);
    CDocument* GetDocument() const { return document; }

    My3DTabViewContainer& GetContainer() { return container; }
    CImageList& GetImages() { return images; }
    CBodyTreeView& GetModelPage() { return modelPage; }
    CLibraryTreeView& GetLibraryPage() { return libraryPage; }

    // The container, the icons and the pages; -1 when the container or an
    // icon cannot be made (a page that cannot be made is left out).
    int OnCreate(LPCREATESTRUCT cs);
    // The container fills the client area.
    void OnSizedOrDocking(int cx, int cy, BOOL floating, int changed) override;
    BOOL OnEraseBkgnd(CDC* dc);

protected:
    LanguageId language;
    CDocument* document = nullptr;
    My3DTabViewContainer container;
    CImageList images;
    COXTabViewPage<CBodyTreeView> modelPage;
    COXTabViewPage<CLibraryTreeView> libraryPage;

    DECLARE_MESSAGE_MAP()
};
