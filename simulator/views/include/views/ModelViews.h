// The windows of one model: its dialogs, plot windows and progress
// indicator, above the model's areas. The host makes one for each model it
// starts and gives it to the model (Model::SetWindows), which owns it and
// calls it through its ModelWindows interface; the exports and the areas
// above reach it through ViewsOf.
//
// The views never outlive their model (the model owns them), so they hold
// it by reference.
#pragma once

#include "model/ModelWindows.h"
#include "platform/export.h"

class Model;

class VELTRA_EXPORT ModelViews : public ModelWindows {
public:
    explicit ModelViews(Model& model);
    ~ModelViews() override;
    ModelViews(const ModelViews&) = delete;
    ModelViews& operator=(const ModelViews&) = delete;

    Model& GetModel() const { return model; }

    // ---- Dialogs (ModelViewsDialogs.cpp) ----
    // The modal dialogs take the simulation lock only while the model is
    // idle (1000 ms) and hold it through their modal loop, so no run starts
    // while one is up; refused, they log "IDS_SIMULATION_RUNNING_STOP_FIRST"
    // as an error and show nothing.
    // The breakpoints dialog, after the breakpoints a reload kept were read
    // back; OK flags the experiment as changed. 1 when it ran.
    int BreakPointsDialog();
    // The code-generation dialog of a kind (0 C code, 1 MATLAB code, 2
    // documentation; another value as 0) on the submodel named (none for
    // null), while the model is idle: refused with the running error when
    // busy; the kind's generator, made when missing, reads its targets (an
    // error logged and 0 when none is read); 1 when the dialog was confirmed.
    int ShowCodeGenerationDialog(int kind, const wchar_t* submodelName);
    // The frequency-response dialog while the model is idle (1000 ms): 1,
    // else 0.
    int FrequencyResponsePlotDialog();
    // The power-spectral-density dialog likewise; a busy model logs the
    // running error.
    int PowerSpectralDensityPlotDialog();

    // ---- Progress indicator (ModelViewsProgress.cpp) ----
    // One frame of the progress indicator in the status window, on the
    // thread that owns the window (the timer's): the bar, the simulated
    // time and the remaining time (or, in real time, the time spent), from
    // what the run has published. Nothing without the simulation lock
    // within 500 ms, without a run length or status window, or when the
    // window is too narrow.
    void DrawProgress() override;

private:
    Model& model;
    // The indicator's text refresh: milliseconds of ticks since the texts
    // were last drawn (under the simulation lock).
    int progressTextAccumulator = 0;
};

// The views of a model; null for a model that has none.
VELTRA_EXPORT ModelViews* ViewsOf(const Model& model);
