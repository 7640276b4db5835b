// The progress bar drawn into a host window: the run progress indicator's
// bar, or the bar's area cleared for a negative percent.

#include "host/HostStrings.h"
#include "platform/dc.h"
#include "platform/messages.h"
#include "platform/winapi.h"
#include "views/ProgressIndicator.h"

void ShowProgressBar(HWND window, int percent) {
    ProgressBarArea area;
    if (percent > 100 || !GetProgressBarArea(window, area)) return;
    HDC handle = ::GetDC(window);
    if (!handle) return;
    CDC dc;
    dc.Attach(handle);
    if (percent < 0) {
        CBrush face(GetSysColor(COLOR_BTNFACE));
        RECT cleared{area.left - 2, area.top - 2, area.right + 3, area.bottom + 3};
        dc.FillRect(&cleared, &face);
    } else {
        DrawProgressBar(dc, area, percent);
    }
    dc.Detach();
    ::ReleaseDC(window, handle);
}
