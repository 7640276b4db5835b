// The host's simulation control on model indexes: runs are requested here
// and happen on the model's own thread.
//
// A run request returns once its message is posted. The host hears of the
// end through the completion function (called on the model's thread; a
// null one keeps the one set before, except for brute-force starts) or,
// in the ...WithHwnd forms, through the message posted to its window:
// wParam 0 when the run finished or failed, 1 when it was stopped. A request
// while the model runs does nothing. A bad index does nothing and gives the
// failure value of the result.
#pragma once

#include "platform/export.h"
#include "platform/types.h"

typedef void (*SimulationCompletionFunction)(void);

// ---- Run requests ----
VELTRA_C_EXPORT void StartSimulation(int index, SimulationCompletionFunction function);
VELTRA_C_EXPORT void StartSimulationWithHwnd(int index, HWND window, UINT message);
// A finished run goes on by one run length; an idle or stopped model starts.
VELTRA_C_EXPORT void ContinueSimulation(int index, SimulationCompletionFunction function);
VELTRA_C_EXPORT void ContinueSimulationWithHwnd(int index, HWND window, UINT message);
VELTRA_C_EXPORT void AttemptRealtimeSimulation(int index, SimulationCompletionFunction function);
VELTRA_C_EXPORT void AttemptRealtimeSimulationWithHwnd(int index, HWND window, UINT message);
// A start whose plots are drawn only at its end.
VELTRA_C_EXPORT void BruteForceSimulation(int index, SimulationCompletionFunction function);
VELTRA_C_EXPORT void BruteForceSimulationWithHwnd(int index, HWND window, UINT message);
VELTRA_C_EXPORT void StartMultipleRunSimulation(int index, SimulationCompletionFunction function);
VELTRA_C_EXPORT void StartMultipleRunSimulationWithHwnd(int index, HWND window, UINT message);
VELTRA_C_EXPORT void ReadDataFile(int index, SimulationCompletionFunction function);
VELTRA_C_EXPORT void ReadDataFileWithHwnd(int index, HWND window, UINT message);
VELTRA_C_EXPORT void ReplaySimulation(int index, SimulationCompletionFunction function);
VELTRA_C_EXPORT void ReplaySimulationWithHwnd(int index, HWND window, UINT message);
VELTRA_C_EXPORT void ReplayRealTimeSimulation(int index, SimulationCompletionFunction function);
VELTRA_C_EXPORT void ReplayRealTimeSimulationWithHwnd(int index, HWND window, UINT message);
VELTRA_C_EXPORT void OneSimulationStepWithHwnd(int index, HWND window, UINT message);

// ---- Other run control ----
// 1 when a run was stopped (or asked to stop), 0 when none was running.
VELTRA_C_EXPORT int StopSimulation(int index);
// Closes a finished run that will not be continued.
VELTRA_C_EXPORT void ExplicitEndSimulation(int index);
VELTRA_C_EXPORT void CalculateModelOnce(int index);
VELTRA_C_EXPORT void CalculateDiscreteModelOnce(int index, int discreteIndex);
VELTRA_C_EXPORT void InitializeModel(int index);
VELTRA_C_EXPORT int ModelIsSimulatorInitialized(int index);
VELTRA_C_EXPORT int ModelInitializeSimulator(int index);
VELTRA_C_EXPORT int DoFastFourierAnalysis(int index, int plotId);
VELTRA_C_EXPORT int ResampleData(int index);
VELTRA_C_EXPORT void RaytracePlot(int index, int plotId);

// ---- Replay controls of a model's animation ----
VELTRA_C_EXPORT void ReplayRealtimePlayButton(int index);
VELTRA_C_EXPORT void ReplayRealtimePauseButton(int index);
VELTRA_C_EXPORT void ReplayRealtimeStopButton(int index);
VELTRA_C_EXPORT void ReplayRealtimeLeftButton(int index);
VELTRA_C_EXPORT void ReplayRealtimeRightButton(int index);
VELTRA_C_EXPORT void ReplayRealtimeStepBackwardButton(int index);
VELTRA_C_EXPORT void ReplayRealtimeStepForwardButton(int index);
VELTRA_C_EXPORT void ReplayRealtimeNextCameraButton(int index);
VELTRA_C_EXPORT void ReplayRealtimeChangeSpeedSelection(int index, int selection);
VELTRA_C_EXPORT void ReplayRealtimeSetUserDefinedSpeed(int index, double speed);
// 1.0 for a bad index.
VELTRA_C_EXPORT double ReplayRealtimeGetUserDefinedSpeed(int index);
VELTRA_C_EXPORT void ReplayRealtimeSetSliderPos(int index, double position);
VELTRA_C_EXPORT double ReplayRealtimeGetSliderPos(int index);
VELTRA_C_EXPORT double ReplayRealtimeGetMovieEndTime(int index);
VELTRA_C_EXPORT double ReplayRealtimeGetCurrentTime(int index);
VELTRA_C_EXPORT int ReplayRealtimeGetCurrentIndex(int index);
// The outputs stay untouched for a bad index.
VELTRA_C_EXPORT void ReplayRealtimeGetCurrentTimeAndIndex(int index, double* time, int* sampleIndex);
VELTRA_C_EXPORT int ReplayRealtimeGetIsPlaying(int index);
