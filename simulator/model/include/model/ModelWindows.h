// What a model asks of its windows: the dialogs, plot windows and progress
// indicator that live in the areas above the model (views). The areas above
// make one object of this interface per model and give it to the model as
// it starts (Model::SetWindows); a model without one is served by this
// class itself, whose operations do nothing.
#pragma once

#include <string>

class ModelWindows {
public:
    virtual ~ModelWindows() = default;

    // The plot panel windows show their plots afresh (tree, tools, X axes
    // and replay controls): those of one plot id (-1: every plot), or those
    // with the plot ids of a panel.
    virtual void RefreshPlotWindows(int plotId) { (void)plotId; }
    virtual void RefreshPlotWindowsOfPanel(int panelId) { (void)panelId; }
    // The window of a panel that goes gives its host window back; as the
    // model is cleared, every panel window goes (on the thread that owns
    // the windows).
    virtual void RemovePlotWindow(int panelId) { (void)panelId; }
    virtual void DeletePlotWindows() {}

    // One frame of the run progress indicator in the model's status window,
    // on the thread that owns the window (the progress timer's).
    virtual void DrawProgress() {}

    // On the model's thread (its handlers): a movie of a GL plot made by the
    // movie recorder, with the GL plot dialog hidden meanwhile; and a GL
    // plot ray-traced at the size and depth its settings dialog asks, with
    // progress dialog 0 reporting, saved where the person chooses (in the
    // chosen filter's format, to a temporary name then renamed): the saved
    // file's path, empty when nothing was saved (cancelled or failed).
    virtual void RecordMovie(int plotId) { (void)plotId; }
    virtual std::wstring RayTracePlot(int plotId) {
        (void)plotId;
        return {};
    }
};
