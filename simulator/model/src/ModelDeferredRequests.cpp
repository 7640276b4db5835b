// Requests whose work is built with the model's analyses. Until then they
// do nothing.

#include "model/Model.h"

int Model::DoFastFourierAnalysis(int) { return -1; }
