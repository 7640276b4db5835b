#include "lumbrel/PlotCtrlComObjectForPage.h"

#include <cstdlib>

#include "lumbrel/ProfileSettingsPage.h"
#include "plot/GraphPlot.h"

namespace lumbrel {

namespace {

// A release this close to its press is a click, not a drag.
constexpr int kClickSlack = 2;

}  // namespace

void PlotCtrlComObjectForPage::SelectRegionAt(int x, int y) {
    GraphPlot* plot = page->GetPlotCtrl().GetGraphPlot();
    page->SetSelectedRegion(plot ? plot->RegionAt(x, y) : -1);
    // A point outside every region leaves the list's selection as it was.
    page->UpdateRegionList(0);
}

int PlotCtrlComObjectForPage::OnLButtonClick(UINT, int x, int y) {
    pressed = 1;
    pressX = x;
    pressY = y;
    if (page && !page->IsUpdatingRegions()) SelectRegionAt(x, y);
    return 0;
}

int PlotCtrlComObjectForPage::OnLButtonUp(UINT, int x, int y) {
    if (!page || !pressed || std::abs(x - pressX) > kClickSlack || std::abs(y - pressY) > kClickSlack) return 0;
    if (page->IsUpdatingRegions()) return 1;
    SelectRegionAt(x, y);
    return 1;
}

}  // namespace lumbrel
