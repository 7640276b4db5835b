/*
 * Places two panes side by side with a draggable sash between them. The wanted sash position is
 * stored as given and limited only when it is used, so a position that does not fit a small window
 * comes back when the window grows. Messages it does not handle go to PlotPanelPane, which
 * forwards control notifications.
 */
#include "plot/PlotPanelSplitter.h"

#include <algorithm>

#include "platform/winapi.h"

void PlotPanelSplitter::SplitVertically(CWnd* leftPane, CWnd* rightPane, int position) {
    left = leftPane;
    right = rightPane;
    sash = position;
    LayOut();
}

int PlotPanelSplitter::Clamp(int position) const {
    CRect client;
    GetClientRect(&client);
    int highest = client.Width() - kSashWidth - minimumPane;
    position = std::min(position, highest);
    // The lower limit is applied last, so in a window too narrow for both panes the left one keeps
    // its minimum.
    return std::max(position, minimumPane);
}

int PlotPanelSplitter::GetSashPosition() const { return Clamp(sash); }

void PlotPanelSplitter::SetSashPosition(int position) {
    sash = position;
    LayOut();
}

void PlotPanelSplitter::LayOut() {
    if (!GetSafeHwnd()) return;
    CRect client;
    GetClientRect(&client);
    int at = Clamp(sash);
    if (left && left->GetSafeHwnd()) left->MoveWindow(0, 0, at, client.Height());
    if (right && right->GetSafeHwnd())
        right->MoveWindow(at + kSashWidth, 0, std::max(0, client.Width() - at - kSashWidth), client.Height());
}

LRESULT PlotPanelSplitter::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_SIZE: LayOut(); return 0;
        case WM_LBUTTONDOWN: {
            int x = static_cast<SHORT>(LOWORD(lParam));
            int at = Clamp(sash);
            if (x >= at && x < at + kSashWidth) {
                dragging = true;
                ::SetCapture(m_hWnd);
            }
            return 0;
        }
        case WM_MOUSEMOVE:
            // The coordinate is read as signed because a captured mouse can be left of the window:
            // 0xFFFB means -5, not 65531.
            if (dragging) SetSashPosition(static_cast<SHORT>(LOWORD(lParam)) - kSashWidth / 2);
            return 0;
        case WM_LBUTTONUP:
            if (dragging) {
                dragging = false;
                sash = Clamp(static_cast<SHORT>(LOWORD(lParam)) - kSashWidth / 2);
                ::ReleaseCapture();
                LayOut();
            }
            return 0;
        // Reached also when another window takes the capture; the drag ends and the sash stays at
        // its last position.
        case WM_CAPTURECHANGED: dragging = false; return 0;
        default: break;
    }
    return PlotPanelPane::WindowProc(message, wParam, lParam);
}
