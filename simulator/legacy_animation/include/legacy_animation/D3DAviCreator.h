// The movie recorder of a 3D plot: asks for the movie's settings, renders
// (or ray-traces) one picture per frame with the progress dialogs and hands
// the frames to a video target's encoder. Made on the model's thread for one
// recording of one plot, and deleted after it.
//
// Until the video targets and the movie settings dialog are built, a
// recording writes nothing.
#pragma once

#include "platform/export.h"
#include "platform/types.h"

class Model;
class Plot;
class PlotManager;

class VELTRA_EXPORT D3DAviCreator {
public:
    D3DAviCreator(PlotManager* manager, Plot* plot, Model* model, HWND window);

    // Records the plot's animation; 1 when a movie was written.
    int CreateMovie();

    PlotManager* GetPlotManager() const { return manager; }
    Plot* GetPlot() const { return plot; }
    Model* GetModel() const { return model; }
    HWND GetWindow() const { return window; }

private:
    PlotManager* manager;
    Plot* plot;
    Model* model;
    HWND window;
};
