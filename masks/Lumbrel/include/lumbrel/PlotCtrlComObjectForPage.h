// The preview plot's callback: a still click in the plot selects the region
// under it; a press and release more than 2 pixels apart is a drag, left to
// the plot control (a zoom).
#pragma once

#include "plot/MyPlotCtrl.h"

namespace lumbrel {

class CProfileSettingsPage;

class PlotCtrlComObjectForPage : public MyPlotCtrlComm {
public:
    explicit PlotCtrlComObjectForPage(CProfileSettingsPage* page_) : page(page_) {}

    int OnLButtonUp(UINT flags, int x, int y) override;
    // A press that ended without a zoom rectangle.
    int OnLButtonClick(UINT flags, int x, int y) override;

private:
    void SelectRegionAt(int x, int y);

    int pressed = 0;
    int pressX = 0;
    int pressY = 0;
    CProfileSettingsPage* page;
};

}  // namespace lumbrel
