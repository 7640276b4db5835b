// The values cross, the values window's exports and the drag frame.

#include <mutex>

#include "foundation/Geometry.h"
#include "platform/dc.h"
#include "platform/winapi.h"
#include "plot/NumValuesWindow.h"

// Passes the host's query, scroll and close calls to the single numerical values window, and shows
// a drag frame by inverting pixels on a window. StartDragRectangle stores and draws the first
// frame; each DragRectangle inverts the stored frame a second time, which brings the old pixels
// back, and then draws and stores the new one. A drag therefore has to begin with
// StartDragRectangle. Both hold one mutex while they change the rectangle and draw.
int HasNumericalValuesDialog(void) { return IsNumValuesWindowOpen(); }

int ScrollNumericalValuesDialog(int position) {
    if (!IsNumValuesWindowOpen()) return 0;
    if (NumValuesWindow* window = GetNumValuesWindow()) window->ScrollTo(position);
    return 1;
}

void CloseNumericalValuesWindow() { CloseNumValuesWindow(0); }

namespace {

std::mutex dragMutex;  // guards dragRect
RECT dragRect{0, 0, 0, 0};

// A one-pixel frame inverted on the window's client area.
void InvertFrame(CDC* dc, const RECT& r) {
    // No pixel may be inverted twice, or it would show its old colour again. A frame 10 wide and 5
    // high gets two rows of 10 and two columns of 3, which leave out the corners; one of height 1
    // gets a single row.
    const int width = r.right - r.left, height = r.bottom - r.top;
    if (width <= 0 || height <= 0) return;
    dc->PatBlt(r.left, r.top, width, 1, DSTINVERT);
    if (height > 1) dc->PatBlt(r.left, r.bottom - 1, width, 1, DSTINVERT);
    if (height > 2) {
        dc->PatBlt(r.left, r.top + 1, 1, height - 2, DSTINVERT);
        if (width > 1) dc->PatBlt(r.right - 1, r.top + 1, 1, height - 2, DSTINVERT);
    }
}

void DrawFrames(HWND window, const RECT& next, const RECT* previous) {
    if (!IsWindow(window)) return;
    HDC hdc = GetDC(window);
    if (!hdc) return;
    CDC* dc = CDC::FromHandle(hdc);
    if (previous) InvertFrame(dc, *previous);
    InvertFrame(dc, next);
    ReleaseDC(window, hdc);
}

}  // namespace

void StartDragRectangle(HWND window, int left, int top, int right, int bottom) {
    std::lock_guard<std::mutex> lock(dragMutex);
    dragRect = RECT{left, top, right, bottom};
    DrawFrames(window, dragRect, nullptr);
}

void DragRectangle(HWND window, int left, int top, int right, int bottom) {
    std::lock_guard<std::mutex> lock(dragMutex);
    const RECT previous = dragRect;
    dragRect = RECT{left, top, right, bottom};
    DrawFrames(window, dragRect, &previous);
}
