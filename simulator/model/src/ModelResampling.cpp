// Resampling of the newest run of every logged variable onto a time grid or
// a time range.

#include <climits>
#include <cmath>
#include <cstdio>
#include <string>
#include <cwchar>

#include "animation/PlaybackClock.h"
#include "base/QuantitiesAndUnits.h"
#include "base/SimulatorLanguage.h"
#include "model/Model.h"
#include "model/ModelServices.h"
#include "model/Resampling.h"
#include "model/SimulationLock.h"
#include "model/Variable.h"
#include "platform/format.h"
#include "platform/winapi.h"
#include "plot/PlotManager.h"
#include "plot/PlotManagerTable.h"
#include "plot/VariableData.h"

bool ComputeResamplePositions(const MyArray<double>& times, MyArray<double>& positions, double step, double start,
                              double finish) {
    const int n = times.GetCount();
    if (n == 0) return true;
    int i = 0;
    while (i < n && !(times[i] > start)) ++i;
    if (i == n) return true;
    int end = -1;
    int j = i;
    while (j < n && times[j] <= finish) end = j++;
    if (j == n - 1 && times[n - 1] <= finish + 1e-13) end = n - 1;
    if (end < 0) return true;
    const int k0 = i - 1 > 0 ? i - 1 : 0;
    if (step == 0.0) {
        for (int k = k0; k <= end; ++k)
            if (positions.Add(static_cast<double>(k)) < 0) return false;
        return true;
    }
    int s = k0 + 1;
    if (s > n - 1) return true;
    // The grid's count is known: one block for it, instead of a block grown
    // step by step through a million points.
    const double expected = std::trunc((times[end] - start) / step) + 2.0;
    if (expected > 0.0 && expected < static_cast<double>(INT_MAX - 1)) positions.Reserve(static_cast<int>(expected));
    for (long long d = 0;; ++d) {
        const double target = start + static_cast<double>(d) * step;
        while (s <= end && times[s] <= target) ++s;
        if (s > end) {
            // The grid reaches the last sample inside the range: that
            // sample is the grid's last point.
            if (target <= times[end] + 1e-13 && target >= times[end] - 1e-13)
                return positions.Add(static_cast<double>(end)) >= 0;
            return true;
        }
        const double a = times[s - 1], b = times[s];
        const double fraction = b - a > 0.0 ? (target - a) / (b - a) : 0.0;
        // A full array stops the grid: going on would add nothing, for as
        // many steps as the range holds.
        if (positions.Add(static_cast<double>(s - 1) + fraction) < 0) return false;
    }
}

namespace {

// The conversion that takes the stored times into the unit the user sees.
UnitConversion TimeDisplayConversion(const Variable* time) {
    return time ? Variable::DisplayConversionFor(time->GetUnit(), time->GetShowUnit()) : UnitConversion();
}

// The error shown when the grid's samples cannot all be held.
void TooManySamples(double count) {
    std::wstring text = SimulatorMessage(L"SamplesInCurveTooMany",
                                         L"The number of samples needed for each curve is %s, more than a curve can "
                                         L"hold.\nChoose a larger Sample Time.");
    const size_t at = text.find(L"%s");
    if (at != std::wstring::npos) text.replace(at, 2, platform::FormatW(L"%.0f", count));
    ::MessageBox(nullptr, text.c_str(), SimulatorMessage(L"IDS_VELTRA_ERROR_STRING", L"Veltra Error").c_str(),
                 MB_OK | MB_ICONERROR | MB_TOPMOST);
}

}  // namespace

int Model::ResampleData() {
    SimulationLock lock;
    if (!TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) return 0;
    // However it ends, the replay clock is bound to the time variable's
    // newest run again (old or new).
    struct Rebind {
        Model& model;
        ~Rebind() {
            model.Replay().DropClockTimes();
        }
    } rebind{*this};
    std::shared_ptr<PlotManager> manager = HeldPlotManager();
    VariableData* timeData = manager ? manager->FindVariableData(builtInNames[0].Text()) : nullptr;
    const ::Run* newest = timeData ? timeData->GetRun(0) : nullptr;
    if (!newest) return 0;
    if (PlaybackClock* clock = replay.GetClock()) clock->SetTimeArray(nullptr);
    int row = 0, column = 0;
    const UnitConversion conversion = TimeDisplayConversion(variables.FindVariable(builtInNames[0], &row, &column, 1));
    const int n = newest->GetCount();
    MyArray<double> times;
    for (int i = 0; i < n; ++i) times.Add(conversion.Apply((*newest)[i]));
    if (n == 0) {
        GetLog().LogError(L"No Time Data, not implemented yet");
        return 0;
    }
    ResampleChoices choices;
    {
        wchar_t text[64];
        std::swprintf(text, 64, L"%.3lg", (times[n - 1] - times[0]) / 1000.0);
        choices.sampleTime = std::wcstod(text, nullptr);
    }
    choices.start = choices.lowestStart = times[0];
    choices.finish = choices.highestFinish = times[n - 1];
    auto dialog = GetModelServices().resampleDialog;
    if (!dialog || !dialog(choices)) return 0;
    double step = choices.sampleTime;
    // The samples each curve gets: the grid's count, or at most the run's.
    double count = n;
    if (choices.resample) {
        count = std::trunc((choices.finish - choices.start) / step) + 1.0;
        if (count > 1000000.0) {
            // The count may lie beyond an int: its digits stand for the %d.
            std::wstring question =
                SimulatorMessage(L"SamplesInCurveIsLargeQuestion",
                                 L"The number of samples needed for each curve is %d, which is rather large.\nDo you "
                                 L"wish to continue?");
            const size_t at = question.find(L"%d");
            if (at != std::wstring::npos) question.replace(at, 2, platform::FormatW(L"%.0f", count));
            if (::MessageBox(nullptr, question.c_str(),
                              SimulatorMessage(L"IDS_VELTRA_QUESTION", L"Veltra Question").c_str(),
                              MB_YESNO | MB_ICONQUESTION | MB_TOPMOST) != IDYES)
                return 0;
            // A curve cannot hold so many: say so and leave the runs.
            if (count + 1.0 > kMostResampledSamples) {
                TooManySamples(count);
                return 0;
            }
        }
    } else {
        step = 0.0;
    }
    MyArray<double> positions;
    if (!ComputeResamplePositions(times, positions, step, choices.start, choices.finish)) {
        TooManySamples(count);
        return 0;
    }
    // A range without a sample after its start (it begins at the last
    // sample) gives no positions: the runs stay rather than becoming empty.
    if (positions.GetCount() == 0) return 0;
    const int result = manager->ResampleNewestRun(n, &positions, choices.dataOutput != 0 ? 1 : 0);
    manager->DrawNon3DPlots();
    return result;
}
