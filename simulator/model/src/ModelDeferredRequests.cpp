// Requests and controls whose work is built with the model's analyses and
// its GL plots' redrawing. Until then they do nothing.

#include "model/Model.h"

int Model::DoFastFourierAnalysis(int) { return -1; }
void Model::RaytracePlot(int) {}
void Model::RedrawGLPlots(int) {}
