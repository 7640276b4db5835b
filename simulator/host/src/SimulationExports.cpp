// The simulation control exports: each finds the model of an index and
// hands the request on to it.

#include "host/SimulationExports.h"

#include "host/ModelTable.h"
#include "model/Model.h"

void StartSimulation(int index, SimulationCompletionFunction function) {
    WithModel(index, [&](Model& model) { model.StartSimulation(function); });
}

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

void ReplaySimulation(int index, SimulationCompletionFunction function) {
    WithModel(index, [&](Model& model) { model.ReplaySimulation(function); });
}

void ReplaySimulationWithHwnd(int index, HWND window, UINT message) {
    WithModel(index, [&](Model& model) { model.ReplaySimulationWithHwnd(window, message); });
}

void ReplayRealTimeSimulation(int index, SimulationCompletionFunction function) {
    WithModel(index, [&](Model& model) { model.ReplayRealTimeSimulation(function); });
}

void ReplayRealTimeSimulationWithHwnd(int index, HWND window, UINT message) {
    WithModel(index, [&](Model& model) { model.ReplayRealTimeSimulationWithHwnd(window, message); });
}

void OneSimulationStepWithHwnd(int index, HWND window, UINT message) {
    WithModel(index, [&](Model& model) { model.OneSimulationStepWithHwnd(window, message); });
}

int StopSimulation(int index) {
    return WithModel(index, 0, [&](Model& model) { return model.StopSimulation(); });
}

void ExplicitEndSimulation(int index) {
    WithModel(index, [&](Model& model) { model.ExplicitEndSimulation(); });
}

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

int DoFastFourierAnalysis(int index, int plotId) {
    return WithModel(index, -1, [&](Model& model) { return model.DoFastFourierAnalysis(plotId); });
}

int ResampleData(int index) {
    return WithModel(index, 0, [&](Model& model) { return model.ResampleData(); });
}

void RaytracePlot(int index, int plotId) {
    WithModel(index, [&](Model& model) { model.RaytracePlot(plotId); });
}

void ReplayRealtimePlayButton(int index) {
    WithModel(index, [&](Model& model) { model.ReplayPlay(); });
}

void ReplayRealtimePauseButton(int index) {
    WithModel(index, [&](Model& model) { model.ReplayPause(); });
}

void ReplayRealtimeStopButton(int index) {
    WithModel(index, [&](Model& model) { model.ReplayStop(); });
}

void ReplayRealtimeLeftButton(int index) {
    WithModel(index, [&](Model& model) { model.ReplayLeft(); });
}

void ReplayRealtimeRightButton(int index) {
    WithModel(index, [&](Model& model) { model.ReplayRight(); });
}

void ReplayRealtimeStepBackwardButton(int index) {
    WithModel(index, [&](Model& model) { model.ReplayStepBackward(); });
}

void ReplayRealtimeStepForwardButton(int index) {
    WithModel(index, [&](Model& model) { model.ReplayStepForward(); });
}

void ReplayRealtimeNextCameraButton(int index) {
    WithModel(index, [&](Model& model) { model.RedrawGLPlots(-1); });
}

void ReplayRealtimeChangeSpeedSelection(int index, int selection) {
    WithModel(index, [&](Model& model) { model.ReplayChangeSpeedSelection(selection); });
}

void ReplayRealtimeSetUserDefinedSpeed(int index, double speed) {
    WithModel(index, [&](Model& model) { model.ReplaySetUserDefinedSpeed(speed); });
}

double ReplayRealtimeGetUserDefinedSpeed(int index) {
    return WithModel(index, 1.0, [&](Model& model) { return model.ReplayGetUserDefinedSpeed(); });
}

void ReplayRealtimeSetSliderPos(int index, double position) {
    WithModel(index, [&](Model& model) { model.ReplaySetSliderPos(position); });
}

double ReplayRealtimeGetSliderPos(int index) {
    return WithModel(index, 0.0, [&](Model& model) { return model.ReplayGetSliderPos(); });
}

double ReplayRealtimeGetMovieEndTime(int index) {
    return WithModel(index, 0.0, [&](Model& model) { return model.ReplayGetMovieEndTime(); });
}

double ReplayRealtimeGetCurrentTime(int index) {
    return WithModel(index, 0.0, [&](Model& model) { return model.ReplayGetCurrentTime(); });
}

int ReplayRealtimeGetCurrentIndex(int index) {
    return WithModel(index, 0, [&](Model& model) { return model.ReplayGetCurrentIndex(); });
}

void ReplayRealtimeGetCurrentTimeAndIndex(int index, double* time, int* sampleIndex) {
    WithModel(index, [&](Model& model) { model.ReplayGetCurrentTimeAndIndex(time, sampleIndex); });
}

int ReplayRealtimeGetIsPlaying(int index) {
    return WithModel(index, 0, [&](Model& model) { return model.ReplayGetIsPlaying(); });
}
