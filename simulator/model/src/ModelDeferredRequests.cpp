// Run requests and controls whose runs are built with the model's replays
// and analyses. Until then they do
// nothing, except that the replay's stop button, without a replay clock,
// stops the simulation.

#include "model/Model.h"

void Model::ReplaySimulation(CompletionFunction) {}
void Model::ReplaySimulationWithHwnd(HWND, UINT) {}
void Model::ReplayRealTimeSimulation(CompletionFunction) {}
void Model::ReplayRealTimeSimulationWithHwnd(HWND, UINT) {}
int Model::DoFastFourierAnalysis(int) { return -1; }
int Model::ResampleData() { return 0; }
void Model::RaytracePlot(int) {}

void Model::ReplayPlay() {}
void Model::ReplayPause() {}
void Model::ReplayStop() { StopSimulation(); }
void Model::ReplayLeft() {}
void Model::ReplayRight() {}
void Model::ReplayStepBackward() {}
void Model::ReplayStepForward() {}
void Model::RedrawGLPlots(int) {}
void Model::ReplayChangeSpeedSelection(int) {}
void Model::ReplaySetUserDefinedSpeed(double) {}
double Model::ReplayGetUserDefinedSpeed() const { return 1.0; }
void Model::ReplaySetSliderPos(double) {}
double Model::ReplayGetSliderPos() const { return 0.0; }
double Model::ReplayGetMovieEndTime() const { return 0.0; }
double Model::ReplayGetCurrentTime() const { return 0.0; }
int Model::ReplayGetCurrentIndex() const { return 0; }
void Model::ReplayGetCurrentTimeAndIndex(double* time, int* index) const {
    if (time) *time = 0.0;
    if (index) *index = 0;
}
int Model::ReplayGetIsPlaying() const { return 0; }
