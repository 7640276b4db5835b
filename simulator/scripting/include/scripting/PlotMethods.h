// The scripting methods of the active model's plot windows, plots and
// curves: list, create, show, hide and remove them, and save a plot or a
// window as an image in the scripting output folder. Windows are the plot
// manager's panels (ids from 1), plots its plots (ids from 1, unique in the
// manager), curves those of one graph plot (ids from 0). Whole windows are
// created, deleted, hidden and shown by the host, which owns them.
//
// The methods hold the simulation lock while they read or change plot
// objects and let it go before host calls and model operations that take
// it themselves.
#pragma once

#include "scripting/XRLveltraLibrary.h"

QORM_METHOD(qormPlotSavePlotAsBitmap)
QORM_METHOD(qormPlotAddPlotWindow)
QORM_METHOD(qormPlotRemovePlotWindow)
QORM_METHOD(qormPlotAddPlotToWindow)
QORM_METHOD(qormPlotRemovePlotFromWindow)
QORM_METHOD(qormPlotAddCurveToPlot)
QORM_METHOD(qormPlotRemoveCurveFromPlot)
QORM_METHOD(qormPlotGetCurvesFromPlot)
QORM_METHOD(qormPlotHidePlotWindow)
QORM_METHOD(qormPlotHidePlot)
QORM_METHOD(qormPlotHideCurve)
QORM_METHOD(qormPlotGetPlotWindows)
QORM_METHOD(qormPlotGetPlotsFromWindow)
