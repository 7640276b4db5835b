// The toolbars of the UI kits over the platform's CToolBar:
// - COXMFCToolBar, the kit's toolbar class: a press or a double click on the
//   bar beside its buttons floats a docked bar (and docks a floating one
//   again on a double click) while its dragging option is on, which it is
//   when the bar is made; with the option off such presses are ignored.
//   Presses on buttons work either way.
// - COXCoolToolBar, the kit's cool toolbar that frames dock.
// - COXMenuBar, the menu bar: a bar along the top of its frame that shows
//   the frame's menu (CWnd::GetMenu) as one item per top-level popup, the
//   mnemonics underlined. It stands for the frame's own bar
//   (SetFrameMenuBarView), so the frame's menu loop runs on its items: a
//   click on an item, Alt+letter, Alt alone and F10 work it as they work a
//   frame's bar, the loop's item highlighted. With a UI driver a click opens
//   the item's popup, owned by the frame, for the driver to answer.
//
// The bars belong to their frame's thread.
#pragma once

#include <string>
#include <vector>

#include "platform/bars.h"
#include "platform/menu.h"

class PLATFORM_API COXMFCToolBar : public CToolBar {
    DECLARE_DYNAMIC(COXMFCToolBar)
public:
    COXMFCToolBar();
    ~COXMFCToolBar() override;

    // Whether a press or a double click beside the buttons floats the bar
    // (on when the bar is made).
    void EnableBarDragging(BOOL enable) { barDragging_ = enable != FALSE; }
    BOOL IsBarDraggingEnabled() const { return barDragging_ ? TRUE : FALSE; }

    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonDblClk(UINT flags, CPoint point);

protected:
    // The index of the visible button under a client point, or -1.
    int ButtonAt(CPoint point) const;
    DECLARE_MESSAGE_MAP()

private:
    bool barDragging_ = true;
};

class PLATFORM_API COXCoolToolBar : public COXMFCToolBar {
    DECLARE_DYNAMIC(COXCoolToolBar)
public:
    COXCoolToolBar();
    ~COXCoolToolBar() override;
};

class PLATFORM_API COXMenuBar : public COXMFCToolBar, public platform::MenuBarView {
    DECLARE_DYNAMIC(COXMenuBar)
public:
    static constexpr int kHeight = 20;
    static constexpr int kItemPadding = 8;  // pixels left and right of an item's text

    COXMenuBar();
    ~COXMenuBar() override;

    // A bar docked at the top of the frame, its control id `id`.
    BOOL Create(CWnd* parent, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_TOP, UINT id = kDefaultId);
    static constexpr UINT kDefaultId = 0xE81A;

    // The top-level texts of the frame's menu, as shown.
    std::vector<std::wstring> GetItemTexts() const;
    // The item rectangles in client coordinates, one per top-level item.
    std::vector<CRect> GetItemRects() const;
    // Opens the popup of item `index` below its rectangle (as a click does);
    // FALSE when there is no such popup.
    BOOL OpenItem(int index);
    std::vector<RECT> MenuBarItemScreenRects() const override;

    CSize CalcFixedLayout(BOOL stretch, BOOL horz) override;
    int BarHeight() const override { return kHeight; }
    void OnPaint();
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);

protected:
    DECLARE_MESSAGE_MAP()

private:
    HMENU FrameMenu() const;
    // The frame whose bar this shows and this bar's window, from Create.
    HWND frame_ = nullptr, window_ = nullptr;
};
