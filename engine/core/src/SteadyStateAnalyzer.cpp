// Steady-state analysis: the analyzers' sample keeping and the judgement
// whether every watched value has settled.
//
// A value has settled when, over the last tenth of its recorded time span,
// its time-weighted mean and the deviation around that mean stay within the
// tolerances, and so does the distance of the latest value from the mean.

#include <cmath>

#include "engine/DynamicSystem.h"
#include "engine/SteadyStateAnalyzer.h"

namespace {

// 1 when the middle of three values is a strict maximum or minimum.
bool IsTurningPoint(double older, double middle, double newer) {
    return (older < middle && middle > newer) || (older > middle && middle < newer);
}

// Time-weighted mean and rms deviation of the samples after index `first`
// up to index `last`, each weighted by the time step that ends at it.
void WindowStatistics(const double* t, const double* v, int first, int last, double& mean, double& rms) {
    const double span = t[last] - t[first];
    double sum = 0.0;
    for (int k = first + 1; k <= last; ++k)
        sum += (t[k] - t[k - 1]) * v[k];
    mean = sum / span;
    double squares = 0.0;
    for (int k = first + 1; k <= last; ++k) {
        const double d = mean - v[k];
        squares += d * d * (t[k] - t[k - 1]);
    }
    rms = std::sqrt(squares / span / (last - first));
}

// True when the window around `latest` breaks a tolerance (a tolerance of 0
// is not checked; the relative one only for a positive mean).
bool BreaksTolerance(double latest, double mean, double rms, double relativeTolerance,
                     double absoluteTolerance) {
    if (absoluteTolerance > 0.0 && (std::fabs(latest - mean) > absoluteTolerance || rms > absoluteTolerance))
        return true;
    if (relativeTolerance > 0.0 && mean > 0.0 &&
        (std::fabs(latest - mean) / mean > relativeTolerance || rms / mean > relativeTolerance))
        return true;
    return false;
}

} // namespace

void SteadyStateAnalyzer::AddSample(double time, double value) {
    recentValues[2] = recentValues[1];
    recentValues[1] = recentValues[0];
    recentValues[0] = value;
    recentTimes[2] = recentTimes[1];
    recentTimes[1] = recentTimes[0];
    recentTimes[0] = time;
    const bool turning = IsTurningPoint(recentValues[2], recentValues[1], recentValues[0]);
    if (GetCount() < 3 || appendNext) {
        values.Add(value);
        times.Add(time);
        appendNext = 0;
        if (GetCount() > 2 && turning) appendNext = 1;
    } else if (turning) {
        values.Add(value);
        times.Add(time);
        appendNext = 1;
    } else {
        const int last = GetCount() - 1;
        values[last] = value;
        times[last] = time;
    }
}

void SteadyStateAnalyzer::InsertSample(int position, double time, double value) {
    values.InsertAt(position, value);
    times.InsertAt(position, time);
}

int SteadyStateAnalyzer::Test(double relativeTolerance, double absoluteTolerance) const {
    const int n = GetCount();
    if (n < 2) return kUndecided;
    const double* t = times.GetData();
    const double* v = values.GetData();
    const double t90 = t[0] + 0.9 * (t[n - 1] - t[0]);
    int i = -1;
    for (int k = n - 1; k >= 1; --k) {
        if (t[k] < t90) {
            i = k;
            break;
        }
    }
    if (i < 0) return kUndecided;
    if (i == n - 2) {
        // Only the last sample lies at or after the 90 % time: compare the
        // last two values.
        const double d = v[n - 1] - v[n - 2];
        if (absoluteTolerance > 0.0 && std::fabs(d) > absoluteTolerance) return kNotSteady;
        if (relativeTolerance > 0.0) {
            if (v[n - 1] > 0.0) {
                if (std::fabs(d / v[n - 1]) > relativeTolerance) return kNotSteady;
            } else if (v[n - 2] > 0.0) {
                if (std::fabs(d / v[n - 2]) > relativeTolerance) return kNotSteady;
            }
        }
        return kSteady;
    }
    if (values.GetCount() != times.GetCount() || i >= n - 1) return kUndecided;
    // Times that do not grow leave no window to judge.
    if (!(t[n - 1] - t[i] > 0.0)) return kUndecided;
    double mean = 0.0, rms = 0.0;
    WindowStatistics(t, v, i, n - 1, mean, rms);
    return BreaksTolerance(v[n - 1], mean, rms, relativeTolerance, absoluteTolerance) ? kNotSteady : kSteady;
}

int DynamicSystem::IsSteadyState(double relativeTolerance, double absoluteTolerance) {
    if (relativeTolerance == 0.0 && absoluteTolerance == 0.0) return 1;
    for (int a = 0; a < steadyStateAnalyzers.GetCount(); ++a) {
        SteadyStateAnalyzer* analyzer = steadyStateAnalyzers[a];
        const int n = analyzer->GetCount();
        if (n <= 1) return 0;
        bool judgeByTest = true;
        const double* t = analyzer->times.GetData();
        const double* v = analyzer->values.GetData();
        const double span = t[n - 1] - t[0];
        if (span > 0.0) {
            const double t90 = t[0] + 0.9 * span;
            int j = -1;
            for (int k = n - 2; k >= 1; --k) {
                if (t[k] < t90) {
                    j = k;
                    break;
                }
            }
            if (j >= 1) {
                const double f1 = (t[j] - t[0]) / span;
                const double f2 = (t[j + 1] - t[0]) / span;
                if (f1 != f2) {
                    judgeByTest = false;
                    const double v90 = v[j] + (v[j + 1] - v[j]) * (0.9 - f1) / (f2 - f1);
                    analyzer->InsertSample(j + 1, t90, v90);
                    if (analyzer->GetCount() != n + 1) return 0; // the arrays could not grow
                    t = analyzer->times.GetData();
                    v = analyzer->values.GetData();
                    const int w = j + 1;
                    const int m = n;
                    double mean = 0.0, rms = 0.0;
                    WindowStatistics(t, v, w, m, mean, rms);
                    if (BreaksTolerance(v[m], mean, rms, relativeTolerance, absoluteTolerance)) return 0;
                }
            }
        }
        if (judgeByTest && analyzer->Test(relativeTolerance, absoluteTolerance) == SteadyStateAnalyzer::kNotSteady)
            return 0;
    }
    return 1;
}
