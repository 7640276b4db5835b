// The docking size bar of the UI kits: a control bar with a title that docks
// at a side of its frame with a size of its own along the other direction,
// and lays its one child window (its page) over its whole client area.
//
//     bar.Create(frame, L"Output", ID_VIEW_OUTPUT);
//     bar.EnableDocking(CBRS_ALIGN_ANY);
//     frame->DockControlBar(&bar, AFX_IDW_DOCKBAR_BOTTOM);
//
// The bar belongs to its frame's thread.
#pragma once

#include <string>

#include "platform/bars.h"

class PLATFORM_API COXSizeControlBar : public CControlBar {
    DECLARE_DYNAMIC(COXSizeControlBar)
public:
    // The thickness of a docked bar unless set: across a top or bottom side
    // and across a left or right side, in pixels.
    static constexpr int kDefaultHeight = 150;
    static constexpr int kDefaultWidth = 220;

    // `barStyle`: the kit's flags of the bar (kept, not interpreted here).
    explicit COXSizeControlBar(int barStyle = 0);
    ~COXSizeControlBar() override;

    // A child bar of the frame with the title and control id, visible, at
    // the left side until docked elsewhere; FALSE when it cannot be made.
    BOOL Create(CWnd* parent, LPCWSTR title, UINT id,
                DWORD style = WS_CHILD | WS_VISIBLE | CBRS_LEFT);
    const std::wstring& GetTitle() const { return title_; }
    int GetSizeBarStyle() const { return sizeBarStyle_; }

    // The thickness across the side the bar is docked at.
    void SetDockedSize(int height, int width);
    CSize CalcFixedLayout(BOOL stretch, BOOL horz) override;
    int BarHeight() const override { return height_; }

    // The first child window fills the client area.
    void OnSize(UINT type, int cx, int cy);
    BOOL OnEraseBkgnd(CDC* dc);

protected:
    DECLARE_MESSAGE_MAP()

private:
    std::wstring title_;
    int sizeBarStyle_;
    int height_ = kDefaultHeight;
    int width_ = kDefaultWidth;
};
