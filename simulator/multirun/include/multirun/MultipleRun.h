// A multiple run of a model (parameter sweeps, Monte Carlo, optimisation):
// for now what the model's progress indicator reads of it, its progress and
// the number of the run in progress.
#pragma once

#include "platform/export.h"

class Model;

class VELTRA_EXPORT CMultipleRun {
public:
    explicit CMultipleRun(Model* model);
    CMultipleRun(const CMultipleRun&) = delete;
    CMultipleRun& operator=(const CMultipleRun&) = delete;

    // The progress in percent; negative when the method cannot tell.
    int GetProgressPercentage() const;
    // The number of the run in progress, from 1.
    int GetRunCounter() const;
    // Where the multiple run has got to (by its method).
    void SetProgress(int percentage, int counter);
    Model* GetModel() const { return model; }

private:
    Model* model;
    int progressPercentage = -1;
    int runCounter = 0;
};
