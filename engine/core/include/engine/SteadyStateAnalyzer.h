// A steady-state analyzer watches one value of a running model and keeps the
// samples that describe its course: the first three, every strict turning
// point, the sample after each kept turning point, and always the latest.
// DynamicSystem::IsSteadyState judges from them whether the value has
// settled.
#pragma once

#include <cstdint>

#include "foundation/MyArray.h"

class SteadyStateAnalyzer {
public:
    // Results of Test.
    enum { kUndecided = 0, kNotSteady = 1, kSteady = 2 };

    void AddSample(double time, double value);
    // Judges the last tenth of the recorded time span: kUndecided,
    // kNotSteady or kSteady.
    int Test(double relativeTolerance, double absoluteTolerance) const;
    // Inserts a stored sample at a position of both arrays.
    void InsertSample(int position, double time, double value);
    // Number of stored samples (both arrays hold it).
    int GetCount() const { return values.GetCount() < times.GetCount() ? values.GetCount() : times.GetCount(); }

    MyArray<double> values;
    MyArray<double> times;
    double recentValues[3] = {0.0, 0.0, 0.0}; // newest first
    double recentTimes[3] = {0.0, 0.0, 0.0};  // newest first
    int32_t appendNext = 0;                   // 1: the next sample is appended
};
