// The simulation control exports: each finds the model of an index and
// hands the request on to it.

#include "host/SimulationExports.h"

#include "host/ModelTable.h"
#include "model/Model.h"

// Passes simulation and replay requests to a model and keeps no state between calls. WithModel
// turns the index into a model and runs the lambda on it; the lambda then calls the model itself,
// its replay or its animations. Exports that return a value also give WithModel the fallback to
// return when the index has no model, while the void ones give the caller no sign of that. What a
// request does, and whether it is allowed at that moment, is decided behind the call and not here.
void StartSimulation(int index, SimulationCompletionFunction function) {
    WithModel(index, [&](Model& model) { model.StartSimulation(function); });
}

// The WithHwnd forms take a window and a message number in place of a completion function. Both go
// to the model unchanged, and neither is checked here.
void StartSimulationWithHwnd(int index, HWND window, UINT message) {
    WithModel(index, [&](Model& model) { model.StartSimulationWithHwnd(window, message); });
}

void ContinueSimulation(int index, SimulationCompletionFunction function) {
    WithModel(index, [&](Model& model) { model.ContinueSimulation(function); });
}

void ContinueSimulationWithHwnd(int index, HWND window, UINT message) {
    WithModel(index, [&](Model& model) { model.ContinueSimulationWithHwnd(window, message); });
}

void AttemptRealtimeSimulation(int index, SimulationCompletionFunction function) {
    WithModel(index, [&](Model& model) { model.AttemptRealtimeSimulation(function); });
}

void AttemptRealtimeSimulationWithHwnd(int index, HWND window, UINT message) {
    WithModel(index, [&](Model& model) { model.AttemptRealtimeSimulationWithHwnd(window, message); });
}

void BruteForceSimulation(int index, SimulationCompletionFunction function) {
    WithModel(index, [&](Model& model) { model.BruteForceSimulation(function); });
}

void BruteForceSimulationWithHwnd(int index, HWND window, UINT message) {
    WithModel(index, [&](Model& model) { model.BruteForceSimulationWithHwnd(window, message); });
}

void StartMultipleRunSimulation(int index, SimulationCompletionFunction function) {
    WithModel(index, [&](Model& model) { model.StartMultipleRunSimulation(function); });
}

void StartMultipleRunSimulationWithHwnd(int index, HWND window, UINT message) {
    WithModel(index, [&](Model& model) { model.StartMultipleRunSimulationWithHwnd(window, message); });
}

void ReadDataFile(int index, SimulationCompletionFunction function) {
    WithModel(index, [&](Model& model) { model.ReadDataFile(function); });
}

void ReadDataFileWithHwnd(int index, HWND window, UINT message) {
    WithModel(index, [&](Model& model) { model.ReadDataFileWithHwnd(window, message); });
}

// The replay exports go to the object that model.Replay() returns, not to the model's own start
// methods, so a change to how a replay starts belongs there.
void ReplaySimulation(int index, SimulationCompletionFunction function) {
    WithModel(index, [&](Model& model) { model.Replay().Start(function); });
}

void ReplaySimulationWithHwnd(int index, HWND window, UINT message) {
    WithModel(index, [&](Model& model) { model.Replay().StartWithHwnd(window, message); });
}

void ReplayRealTimeSimulation(int index, SimulationCompletionFunction function) {
    WithModel(index, [&](Model& model) { model.Replay().StartRealTime(function); });
}

void ReplayRealTimeSimulationWithHwnd(int index, HWND window, UINT message) {
    WithModel(index, [&](Model& model) { model.Replay().StartRealTimeWithHwnd(window, message); });
}

void OneSimulationStepWithHwnd(int index, HWND window, UINT message) {
    WithModel(index, [&](Model& model) { model.OneSimulationStepWithHwnd(window, message); });
}

// The fallback of 0 is also a value the model itself may return, so a caller can't tell a bad
// index from the model's own 0.
int StopSimulation(int index) {
    return WithModel(index, 0, [&](Model& model) { return model.StopSimulation(); });
}

void ExplicitEndSimulation(int index) {
    WithModel(index, [&](Model& model) { model.ExplicitEndSimulation(); });
}

// Always passes 0 to the model; the caller has no say in that argument, unlike in
// CalculateDiscreteModelOnce, where the index comes from outside.
void CalculateModelOnce(int index) {
    WithModel(index, [&](Model& model) { model.CalculateModelOnce(0); });
}

void CalculateDiscreteModelOnce(int index, int discreteIndex) {
    WithModel(index, [&](Model& model) { model.CalculateDiscreteModelOnce(discreteIndex); });
}

void InitializeModel(int index) {
    WithModel(index, [&](Model& model) { model.InitializeModel(); });
}

int ModelIsSimulatorInitialized(int index) {
    return WithModel(index, 0, [&](Model& model) { return model.IsSimulatorInitialized(); });
}

int ModelInitializeSimulator(int index) {
    return WithModel(index, 0, [&](Model& model) { return model.InitializeSimulator(); });
}

// The fallback here is -1, where the neighbouring int exports use 0. Callers that test the result
// have to keep the two conventions apart.
int DoFastFourierAnalysis(int index, int plotId) {
    return WithModel(index, -1, [&](Model& model) { return model.DoFastFourierAnalysis(plotId); });
}

int ResampleData(int index) {
    return WithModel(index, 0, [&](Model& model) { return model.ResampleData(); });
}

// Plots are reached through model.Animations(), and plotId is passed on without a range check.
void RaytracePlot(int index, int plotId) {
    WithModel(index, [&](Model& model) { model.Animations().RaytracePlot(plotId); });
}

void ReplayRealtimePlayButton(int index) {
    WithModel(index, [&](Model& model) { model.Replay().Play(); });
}

void ReplayRealtimePauseButton(int index) {
    WithModel(index, [&](Model& model) { model.Replay().Pause(); });
}

void ReplayRealtimeStopButton(int index) {
    WithModel(index, [&](Model& model) { model.Replay().Stop(); });
}

void ReplayRealtimeLeftButton(int index) {
    WithModel(index, [&](Model& model) { model.Replay().Left(); });
}

void ReplayRealtimeRightButton(int index) {
    WithModel(index, [&](Model& model) { model.Replay().Right(); });
}

void ReplayRealtimeStepBackwardButton(int index) {
    WithModel(index, [&](Model& model) { model.Replay().StepBackward(); });
}

void ReplayRealtimeStepForwardButton(int index) {
    WithModel(index, [&](Model& model) { model.Replay().StepForward(); });
}

// Unlike the other replay buttons, this one doesn't go to the replay: it asks the animations to
// redraw the GL plots, passing -1 where RaytracePlot passes a plot's id.
void ReplayRealtimeNextCameraButton(int index) {
    WithModel(index, [&](Model& model) { model.Animations().RedrawGLPlots(-1); });
}

void ReplayRealtimeChangeSpeedSelection(int index, int selection) {
    WithModel(index, [&](Model& model) { model.Replay().ChangeSpeedSelection(selection); });
}

void ReplayRealtimeSetUserDefinedSpeed(int index, double speed) {
    WithModel(index, [&](Model& model) { model.Replay().SetUserDefinedSpeed(speed); });
}

// Without a model the speed reads as 1.0 and not 0.0, unlike the time and position getters below,
// so a caller that divides by it or scales with it still gets a usable number.
double ReplayRealtimeGetUserDefinedSpeed(int index) {
    return WithModel(index, 1.0, [&](Model& model) { return model.Replay().GetUserDefinedSpeed(); });
}

void ReplayRealtimeSetSliderPos(int index, double position) {
    WithModel(index, [&](Model& model) { model.Replay().SetSliderPos(position); });
}

double ReplayRealtimeGetSliderPos(int index) {
    return WithModel(index, 0.0, [&](Model& model) { return model.Replay().GetSliderPos(); });
}

double ReplayRealtimeGetMovieEndTime(int index) {
    return WithModel(index, 0.0, [&](Model& model) { return model.Replay().GetMovieEndTime(); });
}

double ReplayRealtimeGetCurrentTime(int index) {
    return WithModel(index, 0.0, [&](Model& model) { return model.Replay().GetCurrentTime(); });
}

int ReplayRealtimeGetCurrentIndex(int index) {
    return WithModel(index, 0, [&](Model& model) { return model.Replay().GetCurrentIndex(); });
}

// The results come back through the two pointers, and there is no return value to show a bad
// index. In that case nothing is written, so a caller should set both variables beforehand if it
// must notice this.
void ReplayRealtimeGetCurrentTimeAndIndex(int index, double* time, int* sampleIndex) {
    WithModel(index, [&](Model& model) { model.Replay().GetCurrentTimeAndIndex(time, sampleIndex); });
}

int ReplayRealtimeGetIsPlaying(int index) {
    return WithModel(index, 0, [&](Model& model) { return model.Replay().GetIsPlaying(); });
}
