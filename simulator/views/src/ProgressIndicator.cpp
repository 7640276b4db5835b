// The texts and the bar of the run progress indicator.

#include "views/ProgressIndicator.h"

#include "base/SimulatorLanguage.h"
#include "platform/dc.h"
#include "platform/winapi.h"

namespace {

// Zero takes the plural too, so an empty duration reads "0 Seconds".
const wchar_t* PluralEnding(unsigned int n) { return n == 1 ? L"" : L"s"; }

// The nearest multiple of 5 (a remainder above 2 goes up).
unsigned int NearestFive(unsigned int n) {
    // 22 has rest 2 and gives 20, 23 has rest 3 and gives 25. 58 and 59 give 60, which is why
    // FormatDuration has to carry seconds into the minutes.
    const unsigned int rest = n % 5;
    return rest > 2 ? n + 5 - rest : n - rest;
}

std::wstring DurationText(const wchar_t* key, const wchar_t* english) { return SimulatorMessage(key, english); }

}  // namespace

// Cuts the time down to whole seconds and shows at most two units, the larger one first. 3725000
// ms is 3725 s, or 62 minutes, and reads "1 Hour 2 Minutes"; the 5 seconds left are dropped. A
// non-zero coarse rounds minutes above 30, and seconds shown beside minutes or above 20, to
// multiples of 5.
void FormatDuration(unsigned int milliseconds, MyString& target, int coarse) {
    const unsigned int totalSeconds = milliseconds / 1000;
    const unsigned int totalMinutes = totalSeconds / 60;
    unsigned int s = totalSeconds % 60;
    const unsigned int h = totalMinutes / 60;
    unsigned int m = totalMinutes % 60;
    const std::wstring hours = DurationText(L"DurationHours", L"%d Hour%s");
    const std::wstring hoursMinutes = DurationText(L"DurationHoursMinutes", L"%d Hour%s %d Minute%s");
    const std::wstring minutes = DurationText(L"DurationMinutes", L"%d Minute%s");
    const std::wstring minutesSeconds = DurationText(L"DurationMinutesSeconds", L"%d Minute%s %d Second%s");
    const std::wstring seconds = DurationText(L"DurationSeconds", L"%d Second%s");
    const std::wstring sixtySeconds = DurationText(L"DurationSixtySeconds", L"60 Seconds");
    if (h > 0) {
        if (m > 0)
            target.Format(hoursMinutes.c_str(), h, PluralEnding(h), m, PluralEnding(m));
        else
            target.Format(hours.c_str(), h, PluralEnding(h));
        return;
    }
    if (m > 0) {
        // Past half an hour the seconds are left out. At 30 minutes or less they still count.
        if (m > 30) {
            if (coarse) m = NearestFive(m);
            target.Format(minutes.c_str(), m, L"s");
            return;
        }
        if (s > 0 && coarse) {
            s = NearestFive(s);
            // Rounding can fill the minute: 1 minute 58 seconds becomes 60 seconds here and is
            // carried to 2 minutes 0 seconds, which the next test shows without seconds.
            if (s >= 60) {
                ++m;
                s -= 60;
            }
        }
        if (s == 0) {
            if (m == 1)
                target.AssignWide(sixtySeconds.c_str());
            else
                target.Format(minutes.c_str(), m, L"s");
            return;
        }
        target.Format(minutesSeconds.c_str(), m, PluralEnding(m), s, PluralEnding(s));
        return;
    }
    if (s > 20) {
        if (coarse) {
            s = NearestFive(s);
            target.Format(seconds.c_str(), s, PluralEnding(s));
        } else {
            target.Format(seconds.c_str(), s, L"s");
        }
        return;
    }
    target.Format(seconds.c_str(), s, PluralEnding(s));
}

// clockMs is in milliseconds but startTime in seconds, hence the factor 1000. A clock of 12500
// with a start time of 2 leaves 10500 ms and reads "Simulating for 10 Seconds".
void FormatRealTimeProgress(double clockMs, double startTime, MyString& target) {
    const double simulated = clockMs - startTime * 1000.0;
    constexpr double kLongest = 4294967295.0;  // the most milliseconds a duration holds
    // Written as a negated comparison so that a NaN gives 0 as well. The upper bound is tested
    // before the cast, because converting a double that does not fit an unsigned int is undefined.
    const unsigned int milliseconds = !(simulated > 0.0)    ? 0u
                                      : simulated >= kLongest ? 4294967295u
                                                              : static_cast<unsigned int>(simulated);
    MyString duration;
    FormatDuration(milliseconds, duration, 0);
    target.Format(SimulatorMessage(L"ProgressSimulatingFor", L"Simulating for %s").c_str(), duration.Text());
}

void FormatProgressTime(double time, MyString& target) {
    // Three significant digits would turn 1234.4 into 1.23e+03, so the ranges below raise the
    // precision to keep whole seconds: 1234.4 gives 1234. From a million on the exponent form
    // returns.
    const wchar_t* format = L"t=%.3lg{s}";
    if (time >= 1000.0 && time < 10000.0)
        format = L"t=%.4lg{s}";
    else if (time >= 10000.0 && time < 100000.0)
        format = L"t=%.5lg{s}";
    else if (time >= 100000.0 && time < 1000000.0)
        format = L"t=%lg{s}";
    target.Format(format, time);
}

bool GetProgressBarArea(HWND window, ProgressBarArea& area, POINT* lowerLeft) {
    if (!window || !::IsWindow(window)) return false;
    RECT screen;
    if (!::GetWindowRect(window, &screen)) return false;
    POINT a{screen.left, screen.bottom};
    POINT start{screen.right - 200, screen.top};
    POINT corner{screen.right, screen.bottom};
    ::ScreenToClient(window, &a);
    ::ScreenToClient(window, &start);
    ::ScreenToClient(window, &corner);
    // The window rectangle includes the frame, so its left edge can lie left of the client area.
    if (a.x <= 0) a.x = 0;
    // Both ends hang on the window's right edge: with that edge at client x 600 and the bottom at
    // y 300, the bar spans 400 to 570 and 278 to 292.
    area.left = start.x;
    area.right = corner.x - 30;
    area.top = corner.y - 22;
    area.bottom = corner.y - 8;
    if (lowerLeft) *lowerLeft = a;
    return area.left <= area.right && area.top <= area.bottom;
}

void DrawProgressBar(CDC& dc, const ProgressBarArea& area, double percent) {
    CPen shadow(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
    CPen highlight(PS_SOLID, 1, GetSysColor(COLOR_BTNHIGHLIGHT));
    CBrush bar(RGB(0, 0, 0x80));
    CPen* previousPen = dc.SelectObject(&shadow);
    // Shadow on the left and top, highlight on the bottom and right: the frame looks sunken.
    dc.MoveTo(area.left - 2, area.bottom + 1);
    dc.LineTo(area.left - 2, area.top - 2);
    dc.LineTo(area.right + 1, area.top - 2);
    dc.SelectObject(&highlight);
    dc.MoveTo(area.left - 2, area.bottom + 2);
    dc.LineTo(area.right + 2, area.bottom + 2);
    dc.LineTo(area.right + 2, area.top - 2);
    // Without an outline GDI fills one pixel less at the right and bottom, which the bottom + 1
    // below makes up for.
    dc.SelectStockObject(NULL_PEN);
    CBrush* previousBrush = dc.SelectObject(&bar);
    // percent runs from 0 to 100 and is used unclamped; 50 on a bar from 400 to 570 fills up to
    // 485.
    dc.Rectangle(area.left, area.top, area.left + static_cast<int>(percent / 100.0 * (area.right - area.left)),
                 area.bottom + 1);
    // The local pen and brush must be out of the device context before their destructors delete
    // them.
    dc.SelectObject(previousBrush);
    dc.SelectObject(previousPen);
}
