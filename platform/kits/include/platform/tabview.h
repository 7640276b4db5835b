// The tab view container of the UI kits: a window that shows one of several
// child windows as pages, with a sheet tab per page along its lower edge.
// The system's one tab container; windows that need more of it extend it
// here.
//
// Pages are the caller's windows; the container becomes their parent and
// places each on its page area (the client area above the tabs). One page is
// shown at a time. A left click on a page's tab calls SetActivePageIndex,
// which derived containers override to hear of page changes, and so do the
// keys pressed in a page: Ctrl+Tab and Ctrl+Page Down go to the next page,
// Ctrl+Shift+Tab and Ctrl+Page Up to the one before, round the pages, and
// the keyboard goes to the page shown (its first control that Tab reaches).
#pragma once

#include <string>
#include <vector>

#include "platform/wnd.h"

class CImageList;

class PLATFORM_API COXTabViewContainer : public CWnd {
public:
    // The height of the tab row along the lower edge, in pixels.
    static constexpr int kTabHeight = 18;

    COXTabViewContainer();
    ~COXTabViewContainer() override;

    virtual BOOL Create(CWnd* parent, const RECT& rect, DWORD style, UINT id);

    // Inserts a page at `index` (0 .. count) with its tab title, the index
    // of its tab's image in the container's image list (-1: none) and the
    // extended window style the page gets; the first page inserted is shown,
    // later ones are hidden. FALSE for no window or an index outside the
    // pages.
    BOOL InsertPage(int index, CWnd* page, LPCWSTR title, int image = -1, DWORD exStyle = 0);
    int GetPageCount() const { return static_cast<int>(pages_.size()); }
    CWnd* GetPage(int index) const;
    // The index of the page with that window; -1 when it is none of them.
    int FindPage(const CWnd* page) const;
    int FindPage(HWND page) const;
    BOOL SetPageTitle(const CWnd* page, LPCWSTR title);
    BOOL SetPageTitle(int index, LPCWSTR title);
    std::wstring GetPageTitle(int index) const;
    // The container's state in the application profile under `section`:
    // the active page ("ActivePage"). Loading takes a saved page only when
    // it is one of the pages.
    void SaveState(LPCWSTR section) const;
    void LoadState(LPCWSTR section);
    // The image list of the tabs (not owned; null: no images) and the image
    // of a page's tab (-1: none).
    void SetImageList(CImageList* images);
    CImageList* GetImageList() const { return images_; }
    int GetPageImage(int index) const;

    int GetActivePageIndex() const { return active_; }
    CWnd* GetActivePage() const { return GetPage(active_); }
    // Hides the page shown so far and shows page `index`; nothing changes
    // when it is shown already. FALSE for an index outside the pages.
    virtual BOOL SetActivePageIndex(int index);

    // The page keys of the pages (above).
    BOOL PreTranslateMessage(MSG* msg) override;

    // The page area and a page's tab, in client coordinates.
    RECT GetPageRect() const;
    RECT GetTabRect(int index) const;

protected:
    void OnPaint();
    void OnSize(UINT type, int cx, int cy);
    void OnLButtonDown(UINT flags, CPoint point);

    DECLARE_MESSAGE_MAP()

private:
    int ImageWidth(int index) const;
    struct Page {
        CWnd* window;
        std::wstring title;
        int image;
    };
    std::vector<Page> pages_;
    CImageList* images_ = nullptr;
    int active_ = -1;
};

// The page wrapper through which the container lends its scroll bars to a
// page; it adds nothing to the page's class.
template <class T>
class COXTabViewPage : public T {};
