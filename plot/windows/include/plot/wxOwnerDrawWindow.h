// A child window that paints nothing itself and turns raw mouse input into
// gestures for its subclass: a rubber band drawn with the left button, a
// drag with the left button when the subclass claims the press point, a pan
// with the right button, and whether the pointer moved since the last press
// (so that a click can be told from a gesture). The first motion of a left
// press decides between band and drag; there is no distance threshold.
//
// The band is the platform's rubber band (platform/tracker.h) on the client
// DC. The mouse is captured while a gesture runs; its loss
// (WM_CAPTURECHANGED) is only noted, and the next button release ends the
// gesture. Handlers run on the window's thread; nothing is locked.
#pragma once

#include "platform/tracker.h"
#include "platform/wnd.h"

class wxOwnerDrawWindow : public CWnd {
    DECLARE_DYNCREATE(wxOwnerDrawWindow)
public:
    wxOwnerDrawWindow() = default;

    // Creates the child window (class "wxOwnerDrawWindow").
    BOOL CreateOwnerDrawWindow(CWnd* parent, UINT id, const RECT& rect, DWORD style);

    // Repaints the window's contents.
    virtual void Redraw() {}
    // A rubber band was completed: the anchor and the signed extent.
    virtual void OnRectangleSelected(int x, int y, int width, int height) { (void)x, (void)y, (void)width, (void)height; }
    // One step of a right-button drag at (x, y); dx is positive when the
    // pointer moved left, dy when it moved down.
    virtual void OnPan(int x, int y, int dx, int dy) { (void)x, (void)y, (void)dx, (void)dy; }
    // Asked at the first motion of a left press: true makes it a drag,
    // false a rubber band.
    virtual bool OnBeginDrag(int x, int y) {
        (void)x, (void)y;
        return false;
    }
    // One step of a drag.
    virtual void OnDrag(int dx, int dy) { (void)dx, (void)dy; }
    // A gesture step (band drawn, drag or pan step) ran since the last
    // press; cleared by a press and by a motion without a button.
    virtual bool HasMoved() { return moved != 0; }

protected:
    void OnPaint();
    BOOL OnEraseBackground(CDC* dc);
    void OnLeftDown(UINT flags, CPoint point);
    void OnLeftUp(UINT flags, CPoint point);
    void OnRightDown(UINT flags, CPoint point);
    void OnRightUp(UINT flags, CPoint point);
    void OnMotion(UINT flags, CPoint point);
    // A double click or key press: the capture goes, the message is passed on.
    LRESULT OnReleaseAndSkip(WPARAM wParam, LPARAM lParam);
    LRESULT OnPassOn(WPARAM wParam, LPARAM lParam);
    LRESULT OnMouseCaptureLost(WPARAM wParam, LPARAM lParam);

    void Capture();
    void Release();

    platform::RubberBand rectangle;  // anchor at the last left press, signed extent
    int lastX = 0;  // pointer at the last right press or pan step
    int lastY = 0;
    int leftPressed = 0;
    int rightPressed = 0;
    int rectangleMode = 0;
    int dragMode = 0;
    int panning = 0;
    int moved = 0;
    bool captured = false;

    DECLARE_MESSAGE_MAP()
};

// Message-map entries for the gesture handlers: void handler(UINT flags,
// CPoint point), the point in client coordinates.
#define PLOT_ON_MOUSE(theMsg, theFn) \
    PLATFORM_ON_WM(theMsg, (PLATFORM_SELF->theFn)(static_cast<UINT>(wp_), CPoint(lp_)))
