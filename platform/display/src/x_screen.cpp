// What the screen is: the scale of the pictures from Xft.dpi and the
// monitors from RandR.
//
// Window metrics stay those of 96 dpi. At Xft.dpi 144 and above every
// picture is shown scaled by round(dpi / 96), each window pixel a square of
// screen pixels, and the platform's coordinates are the screen's divided by
// that scale. The monitors RandR reports (RandR 1.5 monitors, the primary one
// marked) become the platform's monitor table in those coordinates, when the
// connection opens and again when RandR reports a change.
#include <X11/Xlib.h>
#include <X11/Xresource.h>
#include <X11/extensions/Xrandr.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <mutex>
#include <vector>

#include "display_impl.h"
#include "platform/format.h"
#include "platform/winapi.h"

namespace platform::display {

namespace {

// Written once when the connection opens, read freely after.
std::atomic<int> g_scale{1};
int g_randrEvent = -1;  // RandR's first event number, -1 without RandR

// The monitors read and not yet given to the monitor table; guarded by
// PendingLock(), taken under XLock() with nothing taken under it.
struct PendingMonitors {
    bool waiting = false;
    std::vector<platform::MonitorLayoutEntry> layout;
};
std::mutex& PendingLock() {
    static auto* m = new std::mutex;
    return *m;
}
PendingMonitors& Pending() {
    static auto* p = new PendingMonitors;
    return *p;
}

// Xft.dpi of the server's resource database; 0 when it says none.
double ResourceDpi(Display* display) {
    const char* resources = XResourceManagerString(display);
    if (!resources) return 0.0;
    XrmInitialize();
    XrmDatabase database = XrmGetStringDatabase(resources);
    if (!database) return 0.0;
    char* type = nullptr;
    XrmValue value{};
    double dpi = 0.0;
    if (XrmGetResource(database, "Xft.dpi", "Xft.Dpi", &type, &value) && value.addr) {
        // The resource is written in the C locale's form ("96.0", "1.92e2"),
        // read so whatever locale the program has set for its numbers.
        const char* end = nullptr;
        dpi = platform::StrToDouble(value.addr, &end);
        if (end == value.addr || !std::isfinite(dpi)) dpi = 0.0;
    }
    XrmDestroyDatabase(database);
    return dpi;
}

// Reads the monitors into the pending layout. XLock() held.
void ReadMonitorsLocked(Display* display) {
    if (g_randrEvent < 0) return;
    int count = 0;
    XRRMonitorInfo* monitors = XRRGetMonitors(display, DefaultRootWindow(display), True, &count);
    std::vector<platform::MonitorLayoutEntry> layout;
    const int s = g_scale.load();
    for (int i = 0; i < count; ++i) {
        const XRRMonitorInfo& m = monitors[i];
        if (m.width <= 0 || m.height <= 0) continue;
        platform::MonitorLayoutEntry entry;
        entry.area = RECT{m.x / s, m.y / s, (m.x + m.width) / s, (m.y + m.height) / s};
        entry.primary = m.primary != 0;
        layout.push_back(entry);
    }
    if (monitors) XRRFreeMonitors(monitors);
    std::lock_guard<std::mutex> lock(PendingLock());
    Pending().waiting = true;
    Pending().layout = std::move(layout);
}

}  // namespace

int PictureScale() { return g_scale.load(); }

void InitScreen(Display* display) {
    const double dpi = ResourceDpi(display);
    g_scale = dpi >= 144.0 ? static_cast<int>(std::lround(dpi / 96.0)) : 1;
    int event = 0, error = 0, major = 0, minor = 0;
    if (XRRQueryExtension(display, &event, &error) && XRRQueryVersion(display, &major, &minor) &&
        (major > 1 || (major == 1 && minor >= 5))) {
        g_randrEvent = event;
        XRRSelectInput(display, DefaultRootWindow(display), RRScreenChangeNotifyMask);
        ReadMonitorsLocked(display);
    }
}

bool HandleScreenEvent(Display* display, XEvent& event) {
    if (g_randrEvent < 0 || event.type != g_randrEvent + RRScreenChangeNotify) return false;
    XRRUpdateConfiguration(&event);
    ReadMonitorsLocked(display);
    return true;
}

void ApplyMonitors() {
    std::vector<platform::MonitorLayoutEntry> layout;
    {
        std::lock_guard<std::mutex> lock(PendingLock());
        if (!Pending().waiting) return;
        Pending().waiting = false;
        layout = std::move(Pending().layout);
    }
    platform::SetMonitorLayout(layout);
}

}  // namespace platform::display
