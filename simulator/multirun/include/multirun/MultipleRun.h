// A model's multiple run (parameter sweeps, Monte Carlo, optimisation): its
// settings and the run that carries out all of its simulations on the
// model's thread, each through Model::RunMultipleRunSimulation.
//
// The model owns one (Model::SetMultipleRun). Stop and the progress may be
// asked from any thread; everything else runs on the model's thread or
// under the simulation lock.
#pragma once

#include <atomic>
#include <memory>

#include "multirun/MulrunSettings.h"
#include "platform/export.h"

class Model;

class VELTRA_EXPORT CMultipleRun {
public:
    explicit CMultipleRun(Model* model);
    virtual ~CMultipleRun();
    CMultipleRun(const CMultipleRun&) = delete;
    CMultipleRun& operator=(const CMultipleRun&) = delete;

    // Runs all simulations of the multiple run on the model's thread, with
    // the simulation lock held by the model's handler; may throw a wide
    // text. Nothing is run yet: the run types' routines come with the
    // settings' own loop.
    virtual void Run();
    // Asks the multiple run to end after its current simulation.
    void Stop() { stopRequested.store(true); }
    bool IsStopRequested() const { return stopRequested.load(); }
    // At every output point of a simulation run with accumulation on.
    virtual void AccumulateCriterion() {}
    // Binds the varied and result variables to the model's variables of
    // their names again (after the variables were declared anew).
    virtual void BindVariables() {}

    // The progress in percent; negative when the method cannot tell.
    int GetProgressPercentage() const;
    // The number of the run in progress, from 1.
    int GetRunCounter() const;
    // Where the multiple run has got to (by its method).
    void SetProgress(int percentage, int counter);
    Model* GetModel() const { return model; }
    MulrunSettings* GetSettings() const { return settings.get(); }

private:
    Model* model;
    std::unique_ptr<MulrunSettings> settings;
    std::atomic<bool> stopRequested{false};
    std::atomic<int> progressPercentage{-1};
    std::atomic<int> runCounter{0};
};
