// The simulation control exports: each finds the model of an index and
// hands the request on to it.

#include "host/SimulationExports.h"

#include "host/ModelTable.h"
#include "model/Model.h"

void StartSimulation(int index, SimulationCompletionFunction function) {
    ModelHolder model = GetModelFromIndex(index);
    if (!model) return;
    model->StartSimulation(function);
}

void StartSimulationWithHwnd(int index, HWND window, UINT message) {
    ModelHolder model = GetModelFromIndex(index);
    if (!model) return;
    model->StartSimulationWithHwnd(window, message);
}

void ContinueSimulation(int index, SimulationCompletionFunction function) {
    ModelHolder model = GetModelFromIndex(index);
    if (!model) return;
    model->ContinueSimulation(function);
}

void ContinueSimulationWithHwnd(int index, HWND window, UINT message) {
    ModelHolder model = GetModelFromIndex(index);
    if (!model) return;
    model->ContinueSimulationWithHwnd(window, message);
}

void AttemptRealtimeSimulation(int index, SimulationCompletionFunction function) {
    ModelHolder model = GetModelFromIndex(index);
    if (!model) return;
    model->AttemptRealtimeSimulation(function);
}

void AttemptRealtimeSimulationWithHwnd(int index, HWND window, UINT message) {
    ModelHolder model = GetModelFromIndex(index);
    if (!model) return;
    model->AttemptRealtimeSimulationWithHwnd(window, message);
}

void BruteForceSimulation(int index, SimulationCompletionFunction function) {
    ModelHolder model = GetModelFromIndex(index);
    if (!model) return;
    model->BruteForceSimulation(function);
}

void BruteForceSimulationWithHwnd(int index, HWND window, UINT message) {
    ModelHolder model = GetModelFromIndex(index);
    if (!model) return;
    model->BruteForceSimulationWithHwnd(window, message);
}

void StartMultipleRunSimulation(int index, SimulationCompletionFunction function) {
    ModelHolder model = GetModelFromIndex(index);
    if (!model) return;
    model->StartMultipleRunSimulation(function);
}

void StartMultipleRunSimulationWithHwnd(int index, HWND window, UINT message) {
    ModelHolder model = GetModelFromIndex(index);
    if (!model) return;
    model->StartMultipleRunSimulationWithHwnd(window, message);
}

void ReadDataFile(int index, SimulationCompletionFunction function) {
    ModelHolder model = GetModelFromIndex(index);
    if (!model) return;
    model->ReadDataFile(function);
}

void ReadDataFileWithHwnd(int index, HWND window, UINT message) {
    ModelHolder model = GetModelFromIndex(index);
    if (!model) return;
    model->ReadDataFileWithHwnd(window, message);
}

void ReplaySimulation(int index, SimulationCompletionFunction function) {
    ModelHolder model = GetModelFromIndex(index);
    if (!model) return;
    model->ReplaySimulation(function);
}

void ReplaySimulationWithHwnd(int index, HWND window, UINT message) {
    ModelHolder model = GetModelFromIndex(index);
    if (!model) return;
    model->ReplaySimulationWithHwnd(window, message);
}

void ReplayRealTimeSimulation(int index, SimulationCompletionFunction function) {
    ModelHolder model = GetModelFromIndex(index);
    if (!model) return;
    model->ReplayRealTimeSimulation(function);
}

void ReplayRealTimeSimulationWithHwnd(int index, HWND window, UINT message) {
    ModelHolder model = GetModelFromIndex(index);
    if (!model) return;
    model->ReplayRealTimeSimulationWithHwnd(window, message);
}

void OneSimulationStepWithHwnd(int index, HWND window, UINT message) {
    ModelHolder model = GetModelFromIndex(index);
    if (!model) return;
    model->OneSimulationStepWithHwnd(window, message);
}

int StopSimulation(int index) {
    ModelHolder model = GetModelFromIndex(index);
    if (!model) return 0;
    return model->StopSimulation();
}

void ExplicitEndSimulation(int index) {
    ModelHolder model = GetModelFromIndex(index);
    if (!model) return;
    model->ExplicitEndSimulation();
}

void CalculateModelOnce(int index) {
    ModelHolder model = GetModelFromIndex(index);
    if (!model) return;
    model->CalculateModelOnce();
}

void CalculateDiscreteModelOnce(int index, int discreteIndex) {
    ModelHolder model = GetModelFromIndex(index);
    if (!model) return;
    model->CalculateDiscreteModelOnce(discreteIndex);
}

void InitializeModel(int index) {
    ModelHolder model = GetModelFromIndex(index);
    if (!model) return;
    model->InitializeModel();
}

int ModelIsSimulatorInitialized(int index) {
    ModelHolder model = GetModelFromIndex(index);
    if (!model) return 0;
    return model->IsSimulatorInitialized();
}

int ModelInitializeSimulator(int index) {
    ModelHolder model = GetModelFromIndex(index);
    if (!model) return 0;
    return model->InitializeSimulator();
}

int DoFastFourierAnalysis(int index, int plotId) {
    ModelHolder model = GetModelFromIndex(index);
    if (!model) return -1;
    return model->DoFastFourierAnalysis(plotId);
}

int ResampleData(int index) {
    ModelHolder model = GetModelFromIndex(index);
    if (!model) return 0;
    return model->ResampleData();
}

void RaytracePlot(int index, int plotId) {
    ModelHolder model = GetModelFromIndex(index);
    if (!model) return;
    model->RaytracePlot(plotId);
}

void ReplayRealtimePlayButton(int index) {
    ModelHolder model = GetModelFromIndex(index);
    if (!model) return;
    model->ReplayPlay();
}

void ReplayRealtimePauseButton(int index) {
    ModelHolder model = GetModelFromIndex(index);
    if (!model) return;
    model->ReplayPause();
}

void ReplayRealtimeStopButton(int index) {
    ModelHolder model = GetModelFromIndex(index);
    if (!model) return;
    model->ReplayStop();
}

void ReplayRealtimeLeftButton(int index) {
    ModelHolder model = GetModelFromIndex(index);
    if (!model) return;
    model->ReplayLeft();
}

void ReplayRealtimeRightButton(int index) {
    ModelHolder model = GetModelFromIndex(index);
    if (!model) return;
    model->ReplayRight();
}

void ReplayRealtimeStepBackwardButton(int index) {
    ModelHolder model = GetModelFromIndex(index);
    if (!model) return;
    model->ReplayStepBackward();
}

void ReplayRealtimeStepForwardButton(int index) {
    ModelHolder model = GetModelFromIndex(index);
    if (!model) return;
    model->ReplayStepForward();
}

void ReplayRealtimeNextCameraButton(int index) {
    ModelHolder model = GetModelFromIndex(index);
    if (!model) return;
    model->RedrawGLPlots(-1);
}

void ReplayRealtimeChangeSpeedSelection(int index, int selection) {
    ModelHolder model = GetModelFromIndex(index);
    if (!model) return;
    model->ReplayChangeSpeedSelection(selection);
}

void ReplayRealtimeSetUserDefinedSpeed(int index, double speed) {
    ModelHolder model = GetModelFromIndex(index);
    if (!model) return;
    model->ReplaySetUserDefinedSpeed(speed);
}

double ReplayRealtimeGetUserDefinedSpeed(int index) {
    ModelHolder model = GetModelFromIndex(index);
    if (!model) return 1.0;
    return model->ReplayGetUserDefinedSpeed();
}

void ReplayRealtimeSetSliderPos(int index, double position) {
    ModelHolder model = GetModelFromIndex(index);
    if (!model) return;
    model->ReplaySetSliderPos(position);
}

double ReplayRealtimeGetSliderPos(int index) {
    ModelHolder model = GetModelFromIndex(index);
    if (!model) return 0.0;
    return model->ReplayGetSliderPos();
}

double ReplayRealtimeGetMovieEndTime(int index) {
    ModelHolder model = GetModelFromIndex(index);
    if (!model) return 0.0;
    return model->ReplayGetMovieEndTime();
}

double ReplayRealtimeGetCurrentTime(int index) {
    ModelHolder model = GetModelFromIndex(index);
    if (!model) return 0.0;
    return model->ReplayGetCurrentTime();
}

int ReplayRealtimeGetCurrentIndex(int index) {
    ModelHolder model = GetModelFromIndex(index);
    if (!model) return 0;
    return model->ReplayGetCurrentIndex();
}

void ReplayRealtimeGetCurrentTimeAndIndex(int index, double* time, int* sampleIndex) {
    ModelHolder model = GetModelFromIndex(index);
    if (!model) return;
    model->ReplayGetCurrentTimeAndIndex(time, sampleIndex);
}

int ReplayRealtimeGetIsPlaying(int index) {
    ModelHolder model = GetModelFromIndex(index);
    if (!model) return 0;
    return model->ReplayGetIsPlaying();
}
