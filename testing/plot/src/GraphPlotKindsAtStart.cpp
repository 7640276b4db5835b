// The graph plot and its kinds in the kinds table of the test program's own
// plot library, entered when the program starts (before any test makes a
// plot manager), as a program that makes graph plots does at its start.
#include "plot/PlotKindsGraph.h"

namespace {

const bool kTestProgramGraphKindsRegistered = (RegisterGraphPlotKinds(), true);

}  // namespace
