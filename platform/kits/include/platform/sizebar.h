// The docking size bar of the UI kits: a control bar with a title (the
// caption of its tool frame while it floats) that docks at any side of its
// frame or floats, with a size of its own across the side it is docked at,
// and lays its one child window (its page) over its whole client area.
// Whenever its size or its floating state changes it calls its resize hook,
// which derived bars override to place their own windows.
// Docked, the bar has a frame: a caption with its title across the top and
// a sizing edge on every side. A left-button drag on the edge facing the
// frame's client resizes the bar (and the other size bars of its dock row),
// never below kMinSize. The caption dragged out of the bar and let go in a
// dock zone of another side of the frame (CFrameWnd::DockControlBarAt), or
// of another row of its side, docks the bar there; in its own row it stays;
// elsewhere, or on a double click on the caption, the bar floats. A double
// click on the floating bar's caption docks it again where it was, and the
// floating bar's caption dragged onto a side of the frame docks it there
// (the tool frame's drag, bars.h). Between
// two size bars that follow each other in one dock row (stacked in a column
// at the left or right side, side by side at the top or bottom) their
// touching edges are a splitter: dragged, the one bar grows by what the
// other gives up, neither below kMinSize, the row's length kept. The mouse
// is captured while dragging.
//
//     bar.Create(frame, L"Output", ID_VIEW_OUTPUT);
//     bar.EnableDocking(CBRS_ALIGN_ANY);
//     frame->DockControlBar(&bar, AFX_IDW_DOCKBAR_BOTTOM);
//
// The bar belongs to its frame's thread.
#pragma once

#include <string>
#include <vector>

#include "platform/bars.h"

class PLATFORM_API COXSizeControlBar : public CControlBar {
    DECLARE_DYNAMIC(COXSizeControlBar)
public:
    // The thickness of a docked bar unless set: across a top or bottom side
    // and across a left or right side, in pixels.
    static constexpr int kDefaultHeight = 150;
    static constexpr int kDefaultWidth = 220;
    // The least thickness a drag on the sizing edge leaves.
    static constexpr int kMinSize = 40;
    // The window style a docked bar's frame adds: caption and sizing edges.
    static constexpr DWORD kDockedFrame = WS_CAPTION | WS_THICKFRAME;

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
    void RestoreDockedSize(int height, int width) override;
    void OnBarStyleChange(DWORD oldStyle, DWORD newStyle) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Bars in one dock row share its length when they do not fit.
    bool IsResizableInRow() const override { return true; }

    // The resize hook: the client area's new width and height, whether the
    // bar floats, and which changed (kSizeChanged, kFloatingChanged or
    // both). By default the first child window fills the client area.
    static constexpr int kSizeChanged = 1;
    static constexpr int kFloatingChanged = 2;
    virtual void OnSizedOrDocking(int cx, int cy, BOOL floating, int changed);

    void OnSize(UINT type, int cx, int cy);
    BOOL OnEraseBkgnd(CDC* dc);

protected:
    DECLARE_MESSAGE_MAP()

private:
    enum class Drag { kNone, kEdge, kCaption, kSplit };
    // The hit-test code of the edge facing the frame's client while docked;
    // HTNOWHERE when floating.
    UINT InnerEdge() const;
    // Whether the bar's dock row runs down (docked at the left or right).
    bool RowRunsDown() const;
    // The shown docked size bar of the same row that touches this one
    // after it along the row (below or to the right), or before it; null
    // for none.
    COXSizeControlBar* RowNeighbour(bool after) const;
    // The shown docked size bars of this bar's row, this one included.
    std::vector<COXSizeControlBar*> RowBars() const;
    void SetRowLength(int length);
    LRESULT HitTest(CPoint screen);
    void BeginDrag(Drag drag, CPoint screen);
    void FollowDrag(CPoint screen);
    void EndDrag(CPoint screen);
    void ResizeDocked(int thickness);
    void PaintCaption();
    // Tells the resize hook the client area's size now.
    void Fitted(int cx, int cy);
    void FitClient();
    std::wstring title_;
    Drag drag_ = Drag::kNone;
    CPoint dragFrom_;     // where the drag began (screen)
    int dragSize_ = 0;    // the thickness then
    CRect dragRect_;      // the bar's window rectangle then (screen)
    // A splitter drag: the bars before and after the edge, their lengths
    // along the row and the second's window rectangle when it began.
    COXSizeControlBar* splitFirst_ = nullptr;
    COXSizeControlBar* splitSecond_ = nullptr;
    int splitLength1_ = 0, splitLength2_ = 0;
    CRect splitSecondRect_;
    int sizeBarStyle_;
    int height_ = kDefaultHeight;
    int width_ = kDefaultWidth;
    BOOL wasFloating_ = FALSE;
};
