// The splitter of a plot panel window: two panes side by side (the plot tree
// on the left, the plot window's pane on the right) with a sash between them
// that the left button drags. Neither pane gets narrower than the minimum
// pane size while the window is wide enough for both.
#pragma once

#include "plot/PlotPanelPane.h"

class PlotPanelSplitter : public PlotPanelPane {
public:
    static constexpr int kSashWidth = 4;

    PlotPanelSplitter() = default;
    void SetMinimumPaneSize(int value) { minimumPane = value < 0 ? 0 : value; }
    int GetMinimumPaneSize() const { return minimumPane; }
    // Puts `left` and `right` (children of the splitter) beside each other
    // with the sash `position` pixels from the left edge.
    void SplitVertically(CWnd* left, CWnd* right, int position);
    // The sash position as the panes show it (held between the minimums).
    int GetSashPosition() const;
    void SetSashPosition(int position);
    // Moves the panes to the sash and the splitter's size.
    void LayOut();

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    int Clamp(int position) const;

    CWnd* left = nullptr;   // not owned
    CWnd* right = nullptr;  // not owned
    int sash = 0;
    int minimumPane = 0;
    bool dragging = false;
};
