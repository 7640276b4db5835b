// The graph plot and its kinds in the table of plot kinds (plot/PlotKinds.h).
#pragma once

// Registers the graph plot and its kinds (codes 0 and 3 to 13), once per
// process: later calls do nothing, so a kind registered after the first call
// (a test's own, say) stays. Whoever makes plots of these kinds calls it
// before the first: the simulator library when it is loaded, the plot
// control, the plot managers' table; programs of their own at their start.
void RegisterGraphPlotKinds();
