// The caret on the desktop: drawn over the presented picture of its
// top-level window (the pixels under it inverted, never into the window's
// image), so that the picture stays what painting made. The owner thread
// brings the caret up to date whenever its queue runs empty (after its
// pictures went on screen); the display thread makes it blink with the
// caret blink time, and answers exposures with it.
#include <X11/Xlib.h>

#include <algorithm>
#include <chrono>

#include "display_impl.h"
#include "platform/detail/display_calls.h"
#include "platform/sync.h"
#include "platform/winapi.h"

namespace platform::display {

namespace {

using Clock = std::chrono::steady_clock;

// The blink period, or zero for a caret that stays on.
Clock::duration BlinkPeriod() {
    const UINT ms = GetCaretBlinkTime();
    return ms == INFINITE ? Clock::duration::zero() : std::chrono::milliseconds(ms);
}

void EraseCaretLocked(Display* display, XWindowEntry& e) {
    if (!e.caretShown || !e.pixmap) return;
    const int s = PictureScale();
    const RECT& r = e.caret;
    XCopyArea(display, e.pixmap, e.window, e.gc, r.left * s, r.top * s, static_cast<unsigned>((r.right - r.left) * s),
              static_cast<unsigned>((r.bottom - r.top) * s), r.left * s, r.top * s);
}

}  // namespace

void DrawCaretLocked(Display* display, XWindowEntry& e) {
    if (!e.caretShown || !e.pixmap) return;
    EraseCaretLocked(display, e);
    if (!e.caretOn) return;
    const int s = PictureScale();
    const RECT& r = e.caret;
    // The colour bits are inverted, as the picture's caret is; the pixel's
    // other bits stay set (a screenshot tool takes them for alpha).
    Visual* visual = DefaultVisual(display, DefaultScreen(display));
    const unsigned long colours = visual->red_mask | visual->green_mask | visual->blue_mask;
    XSetForeground(display, e.gc, colours ? colours : ~0ul);
    XSetFunction(display, e.gc, GXxor);
    XFillRectangle(display, e.window, e.gc, r.left * s, r.top * s, static_cast<unsigned>((r.right - r.left) * s),
                   static_cast<unsigned>((r.bottom - r.top) * s));
    XSetFunction(display, e.gc, GXcopy);
}

void SyncCaret(Display* display) {
    const DWORD tid = GetCurrentThreadId();
    HWND top = nullptr;
    RECT caret{0, 0, 0, 0};
    const bool shown = platform::ui::ShownCaret(tid, &top, &caret);
    const Clock::duration period = BlinkPeriod();
    const bool steady = period == Clock::duration::zero();
    // Whether an entry shows something else than the caret now.
    auto stale = [&](const XWindowEntry& e) {
        const bool here = shown && e.hwnd == top;
        if (here != e.caretShown) return true;
        return here && (!SameRect(e.caret, caret) || (steady && !e.caretOn));
    };
    {
        // Most turns change nothing: no X call then.
        std::lock_guard<std::mutex> t(TableLock());
        if (std::none_of(XWindows().begin(), XWindows().end(),
                         [&](const auto& w) { return w.second.ownerThread == tid && stale(w.second); }))
            return;
    }
    bool wake = false;
    {
        std::lock_guard<XMutex> x(XLock());
        std::lock_guard<std::mutex> t(TableLock());
        for (auto& [window, e] : XWindows()) {
            if (e.ownerThread != tid || !stale(e)) continue;
            const bool here = shown && e.hwnd == top;
            if (here && e.caretShown && SameRect(e.caret, caret)) {
                // In place: a caret that stopped blinking stays on.
                e.caretOn = true;
                DrawCaretLocked(display, e);
                continue;
            }
            EraseCaretLocked(display, e);
            e.caretShown = here;
            if (!here) continue;
            // A caret that moves shows at once and blinks from there.
            e.caret = caret;
            e.caretOn = true;
            e.caretToggle = Clock::now() + period;
            DrawCaretLocked(display, e);
            wake = !steady;
        }
        XFlush(display);
    }
    if (wake) WakeDisplayThread();
}

int CaretWaitMs() {
    const Clock::duration period = BlinkPeriod();
    if (period == Clock::duration::zero()) return -1;
    std::lock_guard<std::mutex> t(TableLock());
    const Clock::time_point now = Clock::now();
    long long wait = -1;
    for (auto& [window, e] : XWindows()) {
        if (!e.caretShown || !e.mapped) continue;
        const long long ms =
            std::max<long long>(0, std::chrono::ceil<std::chrono::milliseconds>(e.caretToggle - now).count());
        wait = wait < 0 ? ms : std::min(wait, ms);
    }
    return static_cast<int>(std::min<long long>(wait, 1 << 30));
}

void BlinkCarets(Display* display) {
    const Clock::duration period = BlinkPeriod();
    if (period == Clock::duration::zero()) return;
    const Clock::time_point now = Clock::now();
    std::lock_guard<std::mutex> t(TableLock());
    bool drew = false;
    for (auto& [window, e] : XWindows()) {
        if (!e.caretShown || !e.mapped || e.caretToggle > now) continue;
        e.caretOn = !e.caretOn;
        e.caretToggle = now + period;
        DrawCaretLocked(display, e);
        drew = true;
    }
    if (drew) XFlush(display);
}

}  // namespace platform::display
