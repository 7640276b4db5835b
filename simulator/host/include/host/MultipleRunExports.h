// The simulator library's C interface on a model's multiple-run results,
// its state and its plots as a whole.
//
// Every export checks its model index as HostExports.h says. The result
// getters read the model's multiple run without the simulation lock (its
// results mutex guards them) and give 0.0 without a multiple run, without
// runs or without the parameter asked for.
#pragma once

#include <wchar.h>

#include "platform/export.h"
#include "platform/types.h"

// ---- Multiple-run results ----
// The result kind: 0 sweep, 1 optimisation and its relatives, 2 Monte Carlo,
// 3 sensitivity or variance analysis; -1 without a multiple run.
VELTRA_C_EXPORT int GetMulrunType(int index);
VELTRA_C_EXPORT void ShowMulrunResultsDialog(int index);
// The result's display name and the n-th varied parameter's name (name
// buffer); null without a multiple run, or for n past the parameters.
VELTRA_C_EXPORT const wchar_t* GetMulrunResultVariable(int index);
VELTRA_C_EXPORT const wchar_t* GetNthMulrunParameter(int index, int n);
VELTRA_C_EXPORT double GetMulrunMinResultVariableValue(int index);
VELTRA_C_EXPORT double GetMulrunMaxResultVariableValue(int index);
VELTRA_C_EXPORT double GetNthMulrunMinResultParameterValue(int index, int n);
VELTRA_C_EXPORT double GetNthMulrunMaxResultParameterValue(int index, int n);
VELTRA_C_EXPORT double GetMulrunOptimumResultVariableValue(int index);
VELTRA_C_EXPORT double GetNthMulrunOptimumResultParameterValue(int index, int n);
// The mean, and the sample standard deviation (count - 1; 0 for one run).
VELTRA_C_EXPORT double GetMulrunMeanResultVariableValue(int index);
VELTRA_C_EXPORT double GetNthMulrunMeanResultParameterValue(int index, int n);
VELTRA_C_EXPORT double GetMulrunDeviationResultVariableValue(int index);
VELTRA_C_EXPORT double GetNthMulrunDeviationResultParameterValue(int index, int n);

// ---- Model state ----
// 1 exactly while a run is in progress (run state 1).
VELTRA_C_EXPORT int ModelSimulationIsBusy(int index);
// 1 when the stored "time" data has a point in its newest run.
VELTRA_C_EXPORT int GetPlotDataPresent(int index);
// The storage of a variable's value (1000 ms, idle); null when busy or not
// found.
VELTRA_C_EXPORT double* GetMemorySpace(int index, const wchar_t* name);

// ---- Plots and 3D animation ----
// The id of the n-th visible plot panel; 0 while busy.
VELTRA_C_EXPORT int GetNthPlotPanelId(int index, int n);
// The panel's window rectangle into the four doubles (0, 0, 1, 1 without
// one); 1, or 0 with nothing written for a bad index.
VELTRA_C_EXPORT int GetWindowRectangleForPlotPanel(int index, int panelId, double* left, double* top, double* right,
                                                   double* bottom);
// The id of the n-th graph plot, negative after the last; 0 while busy.
VELTRA_C_EXPORT int GetNthPlotId(int index, int n);
// Always -1.
VELTRA_C_EXPORT int GetNthD3DPlotId(int index);
VELTRA_C_EXPORT void Update3DPlotWithXMLScenery(int index, int a, int b);
// Nothing for an empty or null name.
VELTRA_C_EXPORT void UpdateGLPlotFromNewScenery(int index, const wchar_t* fileName);
VELTRA_C_EXPORT void CreateMovieFrom3DPlot(int index, int plotId);
// Replays loop for a non-zero flag.
VELTRA_C_EXPORT void SetLoop3DAnimation(int index, int flag);
VELTRA_C_EXPORT int GetLoop3DAnimation(int index);
