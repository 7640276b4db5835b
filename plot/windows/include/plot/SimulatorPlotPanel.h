// The plot panel window: the window the library puts into a host window for
// one plot panel of a model's plot manager. It holds the callback through
// which its plot window asks the owner to act, and the updating flag that
// keeps the plot window's handlers from running inside one another.
#pragma once

#include "platform/wnd.h"

class SimulatorPlotPanelCallback;

class SimulatorPlotPanel : public CWnd {
public:
    SimulatorPlotPanel() = default;
    // Deletes the callback when it owns it.
    ~SimulatorPlotPanel() override;

    // The owner's callback (null for none); with `owns` the panel deletes it.
    // A callback it owned before is deleted.
    void SetCallback(SimulatorPlotPanelCallback* callback, bool owns);
    SimulatorPlotPanelCallback* GetCallback() const { return callback; }

    // Set while one of the plot window's guarded handlers runs.
    bool IsUpdating() const { return updating; }
    void SetUpdating(bool value) { updating = value; }

    // Opens the plot-order dialog of a plot panel through the model; 1 when
    // there was a model to ask, else 0.
    virtual int OrderPlots(int panelId);

private:
    SimulatorPlotPanelCallback* callback = nullptr;
    bool ownsCallback = false;
    bool updating = false;  // re-entrancy guard on the window's thread, not a lock
};
