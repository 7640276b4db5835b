// Rubber bands and the rectangle tracker.
#include "platform/tracker.h"

#include "platform/messages.h"
#include "platform/uidriver.h"
#include "platform/winapi.h"
#include "uidriver_desktop.h"

namespace platform {

namespace {

// Draws a rubber band by inverting the pixels under it, and runs the mouse loop that lets a user
// drag out a rectangle. The loop keeps the band last shown and hands it with the next one to
// MoveRubberBand, which draws the old band again to remove it before drawing the new one. The
// result is stored in the tracker's m_rect when the drag ends with a release.
void DrawBand(CDC* dc, const RubberBand& band) {
    dc->Rectangle(band.x, band.y, band.x + band.width, band.y + band.height);
}

}  // namespace

void MoveRubberBand(CDC* dc, const RubberBand& shown, const RubberBand& next) {
    if (!dc) return;
    CPen pen(PS_DOT, 1, RGB(0, 0, 0));
    CPen* oldPen = dc->SelectObject(&pen);
    HGDIOBJ oldBrush = ::SelectObject(dc->GetSafeHdc(), GetStockObject(shown.IsNegative() ? BLACK_BRUSH : NULL_BRUSH));
    // R2_NOT inverts the destination, so drawing the same shape twice brings the old pixels back
    // and nothing has to be saved.
    int oldMode = dc->SetROP2(R2_NOT);
    if (shown.IsEmpty()) {
        DrawBand(dc, next);
    } else if (next.IsEmpty()) {
        DrawBand(dc, shown);
    } else {
        DrawBand(dc, shown);
        // The brush changes between the two drawings: the old band needs its own fill to vanish,
        // the new one a fill for its own sign.
        if (next.IsNegative() != shown.IsNegative()) dc->SelectStockObject(next.IsNegative() ? BLACK_BRUSH : NULL_BRUSH);
        DrawBand(dc, next);
    }
    // The stock state goes back before pen leaves its scope, since a pen must not be destroyed
    // while selected.
    dc->SetROP2(oldMode);
    dc->SelectObject(oldPen);
    if (oldBrush) ::SelectObject(dc->GetSafeHdc(), oldBrush);
}

}  // namespace platform

BOOL CRectTracker::TrackRubberBand(CWnd* window, CPoint point, BOOL allowInvert) {
    m_rect.SetRectEmpty();
    if (!window || !::IsWindow(window->m_hWnd)) return FALSE;
    HWND hwnd = window->m_hWnd;
    ::SetCapture(hwnd);
    platform::RubberBand shown{point.x, point.y, 0, 0};
    bool released = false;
    {
        CClientDC dc(window);
        MSG msg;
        // Losing the capture to another window ends the drag as a cancel, because released is
        // still false.
        while (::GetCapture() == hwnd) {
            if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
                // A person's drag goes on until the button comes up: the loop
                // waits for the next input. A driver queues its press, moves
                // and release together, so without a person the drag ends
                // on an empty queue.
                if (!platform::GetUiDriver() && platform::ui::PersonDrives()) {
                    MsgWaitForMultipleObjects(0, nullptr, FALSE, INFINITE, QS_ALLINPUT);
                    continue;
                }
                break;
            }
            if (msg.hwnd != hwnd) {
                DispatchMessageW(&msg);
                continue;
            }
            if (msg.message == WM_MOUSEMOVE || msg.message == WM_LBUTTONUP) {
                CPoint at(msg.lParam);
                // Sizes are signed from the press point: a press at 50,40 and a pointer at 20,70
                // give width -30 and height 30.
                platform::RubberBand next{point.x, point.y, at.x - point.x, at.y - point.y};
                if (!(next == shown)) {
                    platform::MoveRubberBand(&dc, shown, next);
                    shown = next;
                }
                if (msg.message == WM_LBUTTONUP) {
                    released = true;
                    break;
                }
            } else if (msg.message == WM_RBUTTONDOWN || (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE)) {
                break;
            } else if (msg.message != WM_KEYDOWN && msg.message != WM_KEYUP && msg.message != WM_CHAR) {
                DispatchMessageW(&msg);
            }
        }
        // The band leaves the screen with the drag.
        if (!shown.IsEmpty()) platform::MoveRubberBand(&dc, shown, platform::RubberBand{point.x, point.y, 0, 0});
    }
    if (::GetCapture() == hwnd) ::ReleaseCapture();
    if (!released || shown.IsEmpty()) return FALSE;
    // The drag from 50,40 to 20,70 is stored as left 50, right 20; without allowInvert it is
    // normalized to 20,40,50,70.
    m_rect.SetRect(shown.x, shown.y, shown.x + shown.width, shown.y + shown.height);
    if (!allowInvert) m_rect.NormalizeRect();
    return TRUE;
}
