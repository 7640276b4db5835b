// A model's stored runs in its plot manager: new runs, the newest, the
// previous or all runs removed, the runs of a multiple run discarded, the
// variables added for data export or import removed with their runs, and
// the plots drawn again. The model holds one (Model::StoredRuns).
#pragma once

#include "foundation/MyString.h"
#include "platform/export.h"
#include "platform/types.h"

class Model;
class SimulationLock;
class Variable;

class VELTRA_EXPORT ModelStoredRuns {
public:
    explicit ModelStoredRuns(Model& model) : model(model) {}
    ModelStoredRuns(const ModelStoredRuns&) = delete;
    ModelStoredRuns& operator=(const ModelStoredRuns&) = delete;

    // ---- Stored runs ----
    // Each takes the simulation lock (1000 ms, only when idle); refused, it
    // logs the error "SimulationStillRunningStopFirst" and returns 0. Done,
    // the lock is released and "PlotManagerDraw" posted to the model thread.
    // A new run: run state not initialised, a new run of every logged
    // variable, axis ranges recomputed.
    int CreateNewRun();
    // Removes the newest run; the variables' minimum and maximum start again.
    int ClearLastRun();
    // Removes every run but the newest.
    int ClearPreviousRuns();
    // Removes all runs; the same restart.
    int ClearAllRuns();
    // Between the runs of a multiple run (no lock): the run state becomes
    // idle and the newest stored run is removed; the second also draws.
    void DiscardLastRun();
    void DiscardLastRunAndDraw();
    // Removes the first variable of the name from the run variables, else
    // the auto-added ones, else the import variables (no lock; the caller
    // holds it): a variable added for data export or import goes with it.
    // 1 when one was removed.
    int RemoveVariable(const MyString& name);
    // Removes the auto-added or import variable whose value storage is the
    // given one (no lock; the caller holds it); 1 when one was removed.
    int RemoveVariableOfStorage(const double* storage);
    // Handler of "PlotManagerDraw": redraws all plots.
    void OnPlotManagerDraw(WPARAM wParam, LPARAM lParam);
    // Draws every plot (simulation lock, 1000 ms, only when idle).
    void RedrawAllPlots();

    // Refusal of a run operation: the logged error, 0.
    int RefuseRunOperation();

    // Ends a run operation: releases the lock and posts "PlotManagerDraw".
    void FinishRunOperation(SimulationLock& lock);

private:
    // The match of a variable to be removed; a matched one is first let go
    // by the breakpoints.
    bool Removing(Variable& variable, bool matches);

    Model& model;
};
