// The model's run progress indicator, painted at each tick of the progress
// timer on the thread that owns the status window. It reads only what the
// run publishes (the newest output time, the elapsed time, the run's start
// and finish times) and takes the simulation lock with the drawing time-out,
// so a tick never holds up the run for long.

#include <algorithm>

#include "base/SimulatorLanguage.h"
#include "model/Model.h"
#include "model/SimulationLock.h"
#include "multirun/MultipleRun.h"
#include "platform/dc.h"
#include "platform/winapi.h"
#include "views/ModelViews.h"
#include "views/ProgressIndicator.h"

namespace {

// Turns the run's published progress into a percentage and a remaining time, then paints them into
// the status window. A multiple run supplies its own percentage, a single run's follows from
// output time over its span, and a negative percentage switches to showing the run number. The bar
// is painted at each tick that gets that far, the texts only when progressTextAccumulator, kept
// between ticks, reaches its threshold.
constexpr UINT kProgressTextFormat = DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP;

}  // namespace

void ModelViews::DrawProgress() {
    SimulationLock lock;
    // A tick that cannot get the lock in time is skipped. Once taken, the lock is held until the
    // method returns, painting included.
    if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutDraw)) return;
    const ModelRun::RunProgress run = model.ActiveRun().GetRunProgress();
    const DWORD elapsed = run.elapsedMs;
    double time = run.outputTime;
    double percent = 0.0;
    int runNumber = 0;
    bool estimable = true;
    DWORD remaining = 0;
    auto estimate = [&](double done) {
        if (done == 0.0) {
            estimable = false;
            return;
        }
        // Scales the elapsed time to the whole run: 30000 ms at 0.25 done gives 120000 in total,
        // so 90000 remain. No progress, or a result above the signed 32-bit maximum, counts as not
        // estimable.
        const double rest = static_cast<double>(elapsed) / done - static_cast<double>(elapsed);
        if (rest > 2147483647.0) {
            estimable = false;
            return;
        }
        remaining = rest > 0.0 ? static_cast<DWORD>(rest) : 0;
    };
    if (run.multipleRun != 0) {
        const CMultipleRun* multipleRun = model.GetMultipleRun();
        if (multipleRun) runNumber = multipleRun->GetRunCounter();
        // With no multiple run object the percentage is -1, which skips the estimate and selects
        // the run number text below.
        percent = multipleRun ? multipleRun->GetProgressPercentage() : -1;
        if (percent >= 0.0) estimate(percent / 100.0);
    } else {
        const double start = run.startTime;
        const double span = run.finishTime - start;
        // An empty span would divide by zero below, so nothing is painted.
        if (span == 0.0) return;
        // From here the time counts from the run's start; a multiple run keeps the output time as
        // it was.
        time -= start;
        const double done = std::min(1.0, time / span);
        percent = static_cast<int>(100.0 * done);
        estimate(done);
    }
    const HWND window = model.ActiveRun().GetStatusWindow();
    if (!window) return;
    ProgressBarArea area;
    POINT lowerLeft{};
    if (!GetProgressBarArea(window, area, &lowerLeft)) return;
    HDC handle = ::GetDC(window);
    if (!handle) return;
    CDC dc;
    dc.Attach(handle);
    dc.SelectStockObject(DEFAULT_GUI_FONT);
    dc.SelectStockObject(NULL_BRUSH);
    const bool realTime = run.realTime != 0;
    if (percent < 0.0) {
        // A multiple run that cannot tell its progress: its run number.
        RECT box{area.left, area.top, area.right, area.bottom};
        dc.FillSolidRect(&box, GetSysColor(COLOR_BTNFACE));
        MyString text;
        text.Format(SimulatorMessage(L"ProgressRunNumber", L"Run Number: %d").c_str(), runNumber);
        dc.SetBkMode(TRANSPARENT);
        dc.DrawText(text.Text(), &box, DT_RIGHT | kProgressTextFormat);
        dc.SetBkMode(OPAQUE);
    } else {
        // With an interval of 250 the texts are repainted at every fourth tick, or every 80th
        // while no estimate exists. When the estimate reaches 0 the count stops and the last texts
        // stay.
        if (remaining > 0 || !estimable) progressTextAccumulator += model.Settings().GetProgressInterval();
        if (progressTextAccumulator >= (estimable ? 1000 : 20000)) {
            progressTextAccumulator = 0;
            MyString timeText;
            FormatProgressTime(time, timeText);
            MyString second;
            MyString duration;
            if (realTime) {
                FormatRealTimeProgress(run.realTimeElapsedMs, run.startTime, second);
            } else if (!estimable) {
                second.AssignWide(SimulatorMessage(L"ProgressRemainingUnknown", L"Remaining time unknown").c_str());
            } else {
                // The extra second makes up for the fraction cut off, so a run with 400 ms left
                // does not read as zero.
                FormatDuration(remaining + 1000, duration, 1);
                second.Format(SimulatorMessage(L"ProgressRemaining", L"%s Remaining").c_str(), duration.Text());
            }
            const int width = dc.GetTextExtent(second.Text()).cx;
            const int end = realTime ? area.right : area.left;
            // Beside the bar the text ends 10 pixels left of it: with area.left 200 and a width of
            // 80 it spans 110 to 190. In real time no bar is drawn, so the text takes its place,
            // ending at area.right.
            RECT secondBox{end - width - 10, area.top + 1, end - 10, area.bottom + 1};
            RECT cleared{lowerLeft.x, area.top, realTime ? area.right + 20 : area.left - 10, area.bottom + 3};
            RECT timeBox{lowerLeft.x + 5, area.top + 1, lowerLeft.x + width + 10, area.bottom + 1};
            // The text is drawn with a transparent background, so the old one must be wiped first.
            dc.FillSolidRect(&cleared, GetSysColor(COLOR_BTNFACE));
            dc.SetBkMode(TRANSPARENT);
            dc.DrawText(second.Text(), &secondBox, DT_RIGHT | kProgressTextFormat);
            dc.DrawText(timeText.Text(), &timeBox, DT_LEFT | kProgressTextFormat);
            dc.SetBkMode(OPAQUE);
        }
        if (!realTime) DrawProgressBar(dc, area, percent);
    }
    // Detached first, so the CDC no longer holds the handle when it is released to the window.
    dc.Detach();
    ::ReleaseDC(window, handle);
}
