// Monitor-relative places of windows and the hidden game.

#include <atomic>

#include "app/BrickGame.h"
#include "app/MonitorRects.h"
#include "platform/winapi.h"

namespace {
std::atomic<int> brickGameStarts{0};
}  // namespace

void StartBrickGame() { brickGameStarts.fetch_add(1); }

int GetBrickGameStartCount() { return brickGameStarts.load(); }

int GetPrimaryMonitorRect(MyRect* rect) {
    if (!rect) return 0;
    HMONITOR monitor = MonitorFromWindow(nullptr, MONITOR_DEFAULTTOPRIMARY);
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    if (!monitor || !GetMonitorInfoW(monitor, &info)) return 0;
    // The platform has one monitor, which is the whole virtual screen.
    if (info.rcMonitor.right <= info.rcMonitor.left || info.rcMonitor.bottom <= info.rcMonitor.top) return 0;
    *rect = MyRect(0.0, 0.0, 1.0, 1.0);
    return 1;
}
