// Resampling of stored run data: the positions (fractional sample indexes)
// of an equidistant time grid or of a time range in a run's times, and what
// the resample dialog edits.
#pragma once

#include "foundation/MyArray.h"
#include "platform/export.h"

// The values the resample dialog starts from and hands back.
// The most samples a resampled curve can hold: a run's values are one array,
// counted by an int.
constexpr double kMostResampledSamples = 2147483645.0;

struct ResampleChoices {
    double lowestStart = 0.0;     // the first stored time
    double highestFinish = 100.0; // the last stored time
    double start = 0.0;
    double finish = 100.0;
    double sampleTime = 0.01;
    int resample = 1;    // 1: an equidistant grid; 0: the range only
    int dataOutput = 1;  // 0: replace the newest run; 1: add a new run
};

// Appends to `positions` the sample positions of the grid start, start +
// step, ... (step not 0) or of the stored samples of the range (step 0)
// in the times: position k + f lies f of the way from sample k to k + 1. A
// sample no more than 1e-13 past the finish counts as inside, and a grid
// time that reaches the last sample inside gives that sample; a time stored
// twice is never interpolated across. False when a position could not be
// added (the array full or no memory): the positions are then incomplete.
VELTRA_EXPORT bool ComputeResamplePositions(const MyArray<double>& times, MyArray<double>& positions, double step,
                                            double start, double finish);
