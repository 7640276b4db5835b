// The monitor list and window rectangles relative to the monitors.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "app/MonitorRects.h"
#include "platform/winapi.h"
#include "platform/winconst.h"

namespace {

// The monitor list, the primary monitor first; one per thread, because two
// models may save or load experiments at once.
std::vector<HMONITOR>& MonitorList() {
    thread_local std::vector<HMONITOR> list;
    return list;
}

BOOL AddMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM data) {
    reinterpret_cast<std::vector<HMONITOR>*>(data)->push_back(monitor);
    return TRUE;
}

bool MonitorRectOf(HMONITOR monitor, RECT& area) {
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    if (!monitor || !GetMonitorInfoW(monitor, &info)) return false;
    area = info.rcMonitor;
    return true;
}

// Rounded with halves away from zero.
int Round(double value) { return static_cast<int>(std::lround(value)); }

void EnsureMonitorList() {
    if (MonitorList().empty()) RefreshMonitorList();
}

}  // namespace

void ClearMonitorList() { MonitorList().clear(); }

void RefreshMonitorList() {
    std::vector<HMONITOR>& list = MonitorList();
    list.clear();
    EnumDisplayMonitors(nullptr, nullptr, &AddMonitor, reinterpret_cast<LPARAM>(&list));
    if (list.size() < 2) return;
    for (size_t i = 0; i < list.size(); ++i) {
        MONITORINFO info{};
        info.cbSize = sizeof(info);
        if (GetMonitorInfoW(list[i], &info) && (info.dwFlags & MONITORINFOF_PRIMARY)) {
            std::rotate(list.begin(), list.begin() + static_cast<long>(i), list.begin() + static_cast<long>(i) + 1);
            break;
        }
    }
}

void GetVirtualScreenSize(int* width, int* height) {
    if (width) *width = GetSystemMetrics(SM_CXVIRTUALSCREEN);
    if (height) *height = GetSystemMetrics(SM_CYVIRTUALSCREEN);
}

int GetPrimaryMonitorRect(MyRect* rect) {
    if (!rect) return 0;
    RefreshMonitorList();
    RECT area{};
    if (MonitorList().empty() || !MonitorRectOf(MonitorList().front(), area)) return 0;
    int w = 0, h = 0;
    GetVirtualScreenSize(&w, &h);
    if (w <= 0 || h <= 0) return 0;
    *rect = MyRect(static_cast<double>(area.left) / w, static_cast<double>(area.top) / h,
                   static_cast<double>(area.right) / w, static_cast<double>(area.bottom) / h);
    return 1;
}

int ToMonitorRelativeRect(const MyRect& source, MyRect* destination, int* monitor, int* left, int* top, int* right,
                          int* bottom) {
    EnsureMonitorList();
    int w = 0, h = 0;
    GetVirtualScreenSize(&w, &h);
    const RECT pixels{static_cast<LONG>(source.left * w), static_cast<LONG>(source.top * h),
                      static_cast<LONG>(source.right * w), static_cast<LONG>(source.bottom * h)};
    HMONITOR found = MonitorFromRect(&pixels, MONITOR_DEFAULTTONEAREST);
    RECT area{};
    auto edges = [&](int index, const RECT& r) {
        if (monitor) *monitor = index;
        if (left) *left = r.left;
        if (top) *top = r.top;
        if (right) *right = r.right;
        if (bottom) *bottom = r.bottom;
    };
    if (!MonitorRectOf(found, area) || area.right <= area.left || area.bottom <= area.top) {
        if (destination) *destination = source;
        edges(0, RECT{0, 0, 1024, 768});
        return 1;
    }
    const double mw = area.right - area.left, mh = area.bottom - area.top;
    if (destination)
        *destination = MyRect((pixels.left - area.left) / mw, (pixels.top - area.top) / mh,
                              (pixels.right - area.left) / mw, (pixels.bottom - area.top) / mh);
    const std::vector<HMONITOR>& list = MonitorList();
    const auto at = std::find(list.begin(), list.end(), found);
    edges(at == list.end() ? -1 : static_cast<int>(at - list.begin()), area);
    return 1;
}

int FromMonitorRelativeRect(const MyRect& source, MyRect* destination, int monitor, int left, int top, int right,
                            int bottom) {
    EnsureMonitorList();
    const std::vector<HMONITOR>& list = MonitorList();
    RECT area{};
    const HMONITOR chosen = monitor > 0 && monitor < static_cast<int>(list.size()) ? list[static_cast<size_t>(monitor)]
                            : list.empty()                                        ? nullptr
                                                                                  : list.front();
    if (!MonitorRectOf(chosen, area)) {
        if (destination) *destination = source;
        return 1;
    }
    const int cw = area.right - area.left, ch = area.bottom - area.top;
    const int sw = right - left, sh = bottom - top;
    int w = 0, h = 0;
    GetVirtualScreenSize(&w, &h);
    int p[4] = {Round(source.left * sw), Round(source.top * sh), Round(source.right * sw), Round(source.bottom * sh)};
    const bool unusable = p[0] >= p[2] || p[1] > p[3] || p[2] < 0 || p[0] > w || p[3] < 0 || p[1] > h ||
                          std::abs(p[0]) > 5 * w || std::abs(p[2]) > 5 * w || std::abs(p[1]) > 5 * h ||
                          std::abs(p[3]) > 5 * h;
    if (unusable) {
        p[0] = Round(0.2 * cw);
        p[1] = Round(0.2 * ch);
        p[2] = Round(0.8 * cw);
        p[3] = Round(0.8 * ch);
    }
    int d[4] = {};
    FitRectToMonitor(p, d, sw, sh, cw, ch);
    if (destination && w > 0 && h > 0)
        *destination = MyRect(static_cast<double>(d[0] + area.left) / w, static_cast<double>(d[1] + area.top) / h,
                              static_cast<double>(d[2] + area.left) / w, static_cast<double>(d[3] + area.top) / h);
    return 1;
}

int FitRectToMonitor(const int source[4], int destination[4], int oldWidth, int oldHeight, int newWidth,
                     int newHeight) {
    if (oldWidth == newWidth && oldHeight == newHeight) {
        std::copy(source, source + 4, destination);
        return 1;
    }
    // A saved monitor without size gives no aspect: the rectangle is taken
    // at the new size.
    const double ow = oldWidth > 0 ? oldWidth : newWidth, oh = oldHeight > 0 ? oldHeight : newHeight;
    const double nw = newWidth, nh = newHeight;
    const double rO = oh / ow, rN = nh / nw, q = rO / rN;
    double scale = 0.0;
    if (q > 0.9 && q < 1.2) {
        scale = nw / ow;
    } else if (rO > 0.74 && rO < 0.81) {
        scale = rN < 0.74 ? nh / oh : nw / ow;
    } else if (rN > 0.499999 && rN < 0.750001) {
        scale = rO < 0.5 ? nh / oh : nw / ow;
    } else if (rN < 0.73) {
        destination[0] = Round(0.3125 * nh);
        destination[1] = Round(0.25 * nh);
        destination[2] = Round(0.9375 * nh);
        destination[3] = Round(0.75 * nh);
    } else {
        destination[0] = Round(0.25 * nw);
        destination[1] = Round(0.1875 * nw);
        destination[2] = Round(0.75 * nw);
        destination[3] = Round(0.5625 * nw);
    }
    if (scale != 0.0) {
        for (int i = 0; i < 4; ++i) destination[i] = Round(source[i] * scale);
    }
    auto keepInside = [](int& low, int& high, int size) {
        if (high > size) {
            const int extent = high - low;
            high = size;
            low = std::max(size - extent, 0);
        } else if (low < 0) {
            high = std::min(high - low, size);
            low = 0;
        }
    };
    keepInside(destination[0], destination[2], newWidth);
    keepInside(destination[1], destination[3], newHeight);
    return 1;
}
