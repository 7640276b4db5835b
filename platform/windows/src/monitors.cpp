// The display monitors: a table of monitor rectangles in virtual-screen
// pixels, one of them primary. Headless there is one monitor, the screen
// (platform::kScreenWidth x kScreenHeight at the origin), unless a test
// installs a layout of several. A monitor's handle is its position in the
// table plus one, so a handle never is null.

#include <algorithm>
#include <climits>
#include <cstdint>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/dc.h"
#include "winapi_impl.h"

namespace {

// Answers which monitor a rectangle or window lies on and how far the monitors reach, from one
// shared table that the queries read under g_monitorMutex. SetMonitorLayout builds a complete new
// table before it takes the lock, so a query sees either the old layout or the new one whole.
// MonitorFromWindow turns a live window into a rectangle and hands it to MonitorFromRect, which
// ranks by overlap first and uses the flags only when nothing overlaps. A handle kept across a
// layout change names whatever monitor now has that position, or none.
struct Monitor {
    RECT area;
    bool primary;
};

// Not recursive: code that holds it must not call another function here that locks.
// MonitorFromWindow therefore locks only in its fallback branch and leaves the other path to
// MonitorFromRect.
std::mutex g_monitorMutex;  // guards Monitors()

std::vector<Monitor> OneScreen() {
    return {{RECT{0, 0, platform::kScreenWidth, platform::kScreenHeight}, true}};
}

// Never destroyed: the display thread sets the layout and may still run
// while the process's statics are torn down at exit.
std::vector<Monitor>& Monitors() {
    // The first call fills the table with the one screen, so queries made before any
    // SetMonitorLayout still find a monitor.
    static auto* monitors = new std::vector<Monitor>(OneScreen());
    return *monitors;
}

HMONITOR HandleOf(size_t position) { return reinterpret_cast<HMONITOR>(static_cast<uintptr_t>(position + 1)); }

// The table position of a handle; -1 for one that names no monitor.
int PositionOf(HMONITOR monitor, const std::vector<Monitor>& monitors) {
    const uintptr_t value = reinterpret_cast<uintptr_t>(monitor);
    // With two monitors, values 1 and 2 give positions 0 and 1, while 0 and 3 give -1.
    if (value == 0 || value > monitors.size()) return -1;
    return static_cast<int>(value - 1);
}

long long Overlap(const RECT& a, const RECT& b) {
    const long long w = std::min<long long>(a.right, b.right) - std::max<long long>(a.left, b.left);
    const long long h = std::min<long long>(a.bottom, b.bottom) - std::max<long long>(a.top, b.top);
    // Both extents must be positive: for rectangles apart on both axes, two negative numbers would
    // multiply to a false positive area. Shared edges count as no overlap.
    return w > 0 && h > 0 ? w * h : 0;
}

// Squared distance from the rectangle to the monitor (0 when they touch).
long long Distance(const RECT& r, const RECT& m) {
    // The gap on one axis, 0 where the spans meet. A right edge at 90 and a monitor starting at
    // 100 give 10, so 100 squared when the vertical spans meet.
    const long long dx = r.right < m.left ? m.left - r.right : r.left > m.right ? r.left - m.right : 0;
    const long long dy = r.bottom < m.top ? m.top - r.bottom : r.top > m.bottom ? r.top - m.bottom : 0;
    return dx * dx + dy * dy;
}

int PrimaryPosition(const std::vector<Monitor>& monitors) {
    for (size_t i = 0; i < monitors.size(); ++i) {
        if (monitors[i].primary) return static_cast<int>(i);
    }
    // Without a marked monitor the first one stands in; -1 means an empty table.
    return monitors.empty() ? -1 : 0;
}

}  // namespace

void platform::SetMonitorLayout(const std::vector<MonitorLayoutEntry>& layout) {
    std::vector<Monitor> monitors;
    for (const MonitorLayoutEntry& entry : layout) {
        // One empty or inverted rectangle discards the whole layout, which then becomes the single
        // screen, as an empty layout does.
        if (entry.area.right <= entry.area.left || entry.area.bottom <= entry.area.top) {
            monitors.clear();
            break;
        }
        monitors.push_back({entry.area, false});
    }
    if (monitors.empty()) {
        monitors = OneScreen();
    } else {
        // Exactly one monitor ends up primary: the first entry marked so, or entry 0 when none is.
        // Positions in both vectors match because each entry was pushed in order.
        size_t primary = 0;
        for (size_t i = 0; i < layout.size(); ++i) {
            if (layout[i].primary) {
                primary = i;
                break;
            }
        }
        monitors[primary].primary = true;
    }
    std::lock_guard<std::mutex> lock(g_monitorMutex);
    Monitors() = std::move(monitors);
}

RECT platform::ui::VirtualScreenRect() {
    std::lock_guard<std::mutex> lock(g_monitorMutex);
    const std::vector<Monitor>& monitors = Monitors();
    if (monitors.empty()) return RECT{0, 0, 0, 0};
    // Grows to the bounding box, gaps included: spans 0..1920 and -1280..0 give -1280..1920, so
    // the left edge can be negative.
    RECT all = monitors.front().area;
    for (const Monitor& m : monitors) {
        all.left = std::min(all.left, m.area.left);
        all.top = std::min(all.top, m.area.top);
        all.right = std::max(all.right, m.area.right);
        all.bottom = std::max(all.bottom, m.area.bottom);
    }
    return all;
}

RECT platform::ui::PrimaryMonitorRect() {
    std::lock_guard<std::mutex> lock(g_monitorMutex);
    const std::vector<Monitor>& monitors = Monitors();
    const int primary = PrimaryPosition(monitors);
    return primary >= 0 ? monitors[static_cast<size_t>(primary)].area : RECT{0, 0, 0, 0};
}

int platform::ui::MonitorCount() {
    std::lock_guard<std::mutex> lock(g_monitorMutex);
    return static_cast<int>(Monitors().size());
}

HMONITOR MonitorFromRect(LPCRECT rect, DWORD flags) {
    if (!rect) return nullptr;
    std::lock_guard<std::mutex> lock(g_monitorMutex);
    const std::vector<Monitor>& monitors = Monitors();
    int best = -1;
    long long bestOverlap = 0;
    for (size_t i = 0; i < monitors.size(); ++i) {
        const long long overlap = Overlap(*rect, monitors[i].area);
        // Strictly greater, so equal overlaps keep the earlier monitor and a zero overlap selects
        // none.
        if (overlap > bestOverlap) {
            bestOverlap = overlap;
            best = static_cast<int>(i);
        }
    }
    if (best >= 0) return HandleOf(static_cast<size_t>(best));
    if (flags == MONITOR_DEFAULTTOPRIMARY) {
        const int primary = PrimaryPosition(monitors);
        return primary >= 0 ? HandleOf(static_cast<size_t>(primary)) : nullptr;
    }
    if (flags != MONITOR_DEFAULTTONEAREST) return nullptr;
    long long nearest = LLONG_MAX;
    for (size_t i = 0; i < monitors.size(); ++i) {
        const long long distance = Distance(*rect, monitors[i].area);
        // A rectangle without area inside a monitor overlaps nothing but has distance 0, so it is
        // still matched here.
        if (distance < nearest) {
            nearest = distance;
            best = static_cast<int>(i);
        }
    }
    return best >= 0 ? HandleOf(static_cast<size_t>(best)) : nullptr;
}

HMONITOR MonitorFromWindow(HWND window, DWORD flags) {
    RECT area{};
    if (!IsWindow(window) || !GetWindowRect(window, &area)) {
        // Without a rectangle there is nothing to measure, so even MONITOR_DEFAULTTONEAREST gets
        // the primary monitor.
        if (flags == MONITOR_DEFAULTTONULL) return nullptr;
        std::lock_guard<std::mutex> lock(g_monitorMutex);
        const int primary = PrimaryPosition(Monitors());
        return primary >= 0 ? HandleOf(static_cast<size_t>(primary)) : nullptr;
    }
    // A window of no size lies where its corner is.
    if (area.right <= area.left) area.right = area.left + 1;
    // With no extent Overlap would yield 0, and MONITOR_DEFAULTTONULL would return null even for a
    // corner on a monitor.
    if (area.bottom <= area.top) area.bottom = area.top + 1;
    return MonitorFromRect(&area, flags);
}

BOOL GetMonitorInfoW(HMONITOR monitor, LPMONITORINFO info) {
    // The size must match exactly, so a caller has to set cbSize first, and a larger extended
    // structure is refused.
    if (!info || info->cbSize != sizeof(MONITORINFO)) return FALSE;
    std::lock_guard<std::mutex> lock(g_monitorMutex);
    const std::vector<Monitor>& monitors = Monitors();
    const int position = PositionOf(monitor, monitors);
    if (position < 0) return FALSE;
    info->rcMonitor = monitors[static_cast<size_t>(position)].area;
    // No space is reserved for bars: the work area is the full monitor.
    info->rcWork = info->rcMonitor;
    info->dwFlags = monitors[static_cast<size_t>(position)].primary ? MONITORINFOF_PRIMARY : 0;
    return TRUE;
}

BOOL EnumDisplayMonitors(HDC dc, LPCRECT clip, MONITORENUMPROC callback, LPARAM data) {
    if (!callback || dc) return FALSE;
    std::vector<std::pair<HMONITOR, RECT>> visited;
    {
        std::lock_guard<std::mutex> lock(g_monitorMutex);
        const std::vector<Monitor>& monitors = Monitors();
        for (size_t i = 0; i < monitors.size(); ++i) {
            RECT part = monitors[i].area;
            if (clip) {
                part.left = std::max(part.left, clip->left);
                part.top = std::max(part.top, clip->top);
                part.right = std::min(part.right, clip->right);
                part.bottom = std::min(part.bottom, clip->bottom);
                if (part.right <= part.left || part.bottom <= part.top) continue;
            }
            // The handle comes from the table position, not from the place in this list, so it
            // stays right when the clip skips earlier monitors.
            visited.emplace_back(HandleOf(i), part);
        }
    }
    // The callback runs without the table's lock, so it may ask of the
    // monitors itself.
    for (auto& [monitor, part] : visited) {
        if (!callback(monitor, nullptr, &part, data)) break;
    }
    return TRUE;
}
