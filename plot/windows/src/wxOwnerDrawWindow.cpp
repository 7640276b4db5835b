/*
 * Turns raw mouse messages into gestures for a derived window. A press only notes its point; the
 * first motion then decides what it becomes and takes the mouse capture. With the left button
 * OnBeginDrag chooses between a drag, reported through OnDrag, and a rubber band, reported through
 * OnRectangleSelected on release; with the right button the motion pans through OnPan. The
 * handlers share the press and mode flags, so each release has to reset what its press began.
 */
#include "plot/wxOwnerDrawWindow.h"

IMPLEMENT_DYNCREATE(wxOwnerDrawWindow, CWnd)

BEGIN_MESSAGE_MAP(wxOwnerDrawWindow, CWnd)
    ON_WM_PAINT()
    PLATFORM_ON_WM(WM_ERASEBKGND, *res_ = PLATFORM_SELF->OnEraseBackground(CWnd::DCFromHandle(reinterpret_cast<HDC>(wp_))))
    PLOT_ON_MOUSE(WM_LBUTTONDOWN, OnLeftDown)
    PLOT_ON_MOUSE(WM_LBUTTONUP, OnLeftUp)
    ON_MESSAGE(WM_LBUTTONDBLCLK, &wxOwnerDrawWindow::OnReleaseAndSkip)
    PLOT_ON_MOUSE(WM_RBUTTONDOWN, OnRightDown)
    PLOT_ON_MOUSE(WM_RBUTTONUP, OnRightUp)
    PLOT_ON_MOUSE(WM_MOUSEMOVE, OnMotion)
    ON_MESSAGE(WM_KEYDOWN, &wxOwnerDrawWindow::OnReleaseAndSkip)
    ON_MESSAGE(WM_CHAR, &wxOwnerDrawWindow::OnPassOn)
    ON_MESSAGE(WM_CAPTURECHANGED, &wxOwnerDrawWindow::OnMouseCaptureLost)
END_MESSAGE_MAP()

BOOL wxOwnerDrawWindow::CreateOwnerDrawWindow(CWnd* parent, UINT id, const RECT& rect, DWORD style) {
    // Windows sends double clicks only to classes registered with CS_DBLCLKS.
    LPCWSTR className = AfxRegisterWndClass(CS_DBLCLKS);
    return Create(className, L"", style | WS_CHILD, rect, parent, id);
}

// Creating the CPaintDC validates the window; without it WM_PAINT would come again and again.
void wxOwnerDrawWindow::OnPaint() { CPaintDC dc(this); }

// Claims the erasing as done, so no background flashes up before the drawing.
BOOL wxOwnerDrawWindow::OnEraseBackground(CDC*) { return TRUE; }

void wxOwnerDrawWindow::Capture() {
    if (captured) return;
    captured = true;
    SetCapture();
}

void wxOwnerDrawWindow::Release() {
    if (!captured) return;
    // Cleared first: the release sends WM_CAPTURECHANGED back here.
    captured = false;
    if (GetCapture() == this) ::ReleaseCapture();
}

void wxOwnerDrawWindow::OnLeftDown(UINT, CPoint point) {
    Release();
    leftPressed = 1;
    moved = 0;
    rectangle = platform::RubberBand{point.x, point.y, 1, 1};
}

void wxOwnerDrawWindow::OnMotion(UINT, CPoint point) {
    if (leftPressed) {
        platform::RubberBand next{rectangle.x, rectangle.y, point.x - rectangle.x, point.y - rectangle.y};
        if (!rectangleMode && !dragMode) {
            if (OnBeginDrag(point.x, point.y)) {
                dragMode = 1;
            } else {
                rectangleMode = 1;
                // A motion still on the press point gives an equally empty band, so nothing is
                // drawn for it.
                rectangle.width = rectangle.height = 0;
            }
            Capture();
        }
        if (rectangleMode) {
            if (next == rectangle) return;
            CClientDC dc(this);
            platform::MoveRubberBand(&dc, rectangle, next);
            rectangle = next;
            moved = 1;
        } else if (dragMode) {
            // The left edge cancels out, leaving the change in width: when the pointer goes from
            // 15 to 18 after a press at 10, the widths are 5 and 8 and dx is 3.
            int dx = (next.x + next.width - 1) - (rectangle.x + rectangle.width - 1);
            int dy = (next.y + next.height - 1) - (rectangle.y + rectangle.height - 1);
            OnDrag(dx, dy);
            rectangle = next;
            moved = 1;
        }
    } else if (rightPressed) {
        if (!panning) {
            panning = 1;
            Capture();
        }
        // The two steps have opposite signs: from (10, 10) to (14, 13) dx is -4 and dy is 3.
        OnPan(point.x, point.y, lastX - point.x, point.y - lastY);
        lastX = point.x;
        lastY = point.y;
        moved = 1;
    } else {
        moved = 0;
    }
}

void wxOwnerDrawWindow::OnLeftUp(UINT, CPoint) {
    leftPressed = 0;
    if (rectangleMode) {
        rectangleMode = 0;
        OnRectangleSelected(rectangle.x, rectangle.y, rectangle.width, rectangle.height);
        Release();
    } else if (dragMode) {
        dragMode = 0;
        Release();
    }
    // The band last drawn stays: the subclass's zoom paints over it.
}

void wxOwnerDrawWindow::OnRightDown(UINT, CPoint point) {
    Release();
    rightPressed = 1;
    moved = 0;
    lastX = point.x;
    lastY = point.y;
}

void wxOwnerDrawWindow::OnRightUp(UINT, CPoint) {
    rightPressed = 0;
    panning = 0;
    Release();
}

// Gives up the capture before the default processing sees the message.
LRESULT wxOwnerDrawWindow::OnReleaseAndSkip(WPARAM, LPARAM) {
    Release();
    return Default();
}

LRESULT wxOwnerDrawWindow::OnPassOn(WPARAM, LPARAM) { return Default(); }

LRESULT wxOwnerDrawWindow::OnMouseCaptureLost(WPARAM, LPARAM) {
    // Forgotten only; the gesture flags wait for the next button release.
    captured = false;
    return 0;
}
