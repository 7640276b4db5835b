// What an item of the plot tree stands for: the plot-windows item, a plot
// window (a plot panel), a plot or a curve, with its id, its position among
// its siblings in the plot manager, its text and the colour its text is
// drawn in. One is made for each item and deleted with it (TVN_DELETEITEMW).
#pragma once

#include <string>

#include "platform/types.h"

struct TreeItemDataHelper {
    enum Kind { kPlotWindows = 1, kPlotWindow = 2, kPlot = 3, kCurve = 4 };
    // The text colours of shown and of hidden items.
    static constexpr COLORREF kBlack = RGB(0, 0, 0);
    static constexpr COLORREF kLightGrey = RGB(192, 192, 192);

    int kind = 0;
    int id = -1;
    int position = -1;
    std::wstring name;
    COLORREF textColour = kBlack;
};
