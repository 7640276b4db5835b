// The library-wide table of plot managers. Nothing outside the plot classes
// keeps a PlotManager pointer across calls: the host, the models and the
// scripting methods hold a handle, the index of an entry. A cleared entry
// stays in the table as a hole that the next creation fills (lowest first);
// entries are never shifted. Handle -1 means no plot manager.
//
// The table is a HandleTable whose lock, a std::shared_mutex, guards growth
// and clearing (exclusive) and every look-up (shared). A look-up through LockPlotManager hands out a shared reference,
// so a manager cleared by another thread meanwhile is deleted only when its
// last user is done with it. A manager itself is used under its model's
// simulation lock.
//
// Every function checks its handle, plot id, panel id and the plot's kind
// and returns its failure value (0, -1, null or nothing) without a message;
// nothing throws out of them.
#pragma once

#include <iosfwd>
#include <memory>

#include "foundation/UnitConversion.h"
#include "platform/export.h"
#include "platform/types.h"

class PlotManager;
class Plot;
class GraphPlot;
class VariableData;
class XMLSection;
class MyString;
template <class T>
class MyArray;

using PlotManagerRef = std::shared_ptr<PlotManager>;

// A new plot manager in the lowest cleared entry, else appended; its
// handle, -1 when the table cannot take it.
VELTRA_C_EXPORT int CreatePlotManager(void);
// Closes an open numerical values window (whatever it shows), clears the
// entry and deletes the manager; a bad handle does nothing. Whoever clears a
// manager drops its handle: a later creation reuses it for another manager.
VELTRA_C_EXPORT void ClearPlotManager(int handle);
// The same only while the handle still names that manager (its owner's
// clear, which never touches a manager that has since taken the handle);
// 1 when cleared.
VELTRA_EXPORT int ClearPlotManagerIf(int handle, const PlotManager* manager);

// The lock under which the host's query exports (marked "under the data
// lock" below) read a manager's plots and logged data, which a model's
// thread changes while it runs: the library that runs models installs its
// simulation lock here when it is loaded. `acquire` answers whether the
// lock is held (it may give up after a time-out; the query then answers its
// failure value); without an installed lock the queries read unguarded.
using PlotDataLockAcquire = bool (*)();
using PlotDataLockRelease = void (*)();
VELTRA_EXPORT void SetPlotDataLock(PlotDataLockAcquire acquire, PlotDataLockRelease release);

// The manager of a handle, null for a handle outside the table or of a
// cleared entry. The plain pointer is for the owner of the handle, which
// alone clears it; everyone else takes a reference.
PlotManager* GetPlotManager(int handle);
VELTRA_EXPORT PlotManagerRef LockPlotManager(int handle);
// The number of entries (cleared ones included).
VELTRA_C_EXPORT int GetPlotManagerTableCount(void);

// Plots made in no plot panel; the new plot's id, -1 for a bad handle or
// when the manager made no plot.
VELTRA_C_EXPORT int PlotManagerCreateGraphPlot(int handle);
VELTRA_C_EXPORT int PlotManagerCreateStepResponsePlot(int handle);
VELTRA_C_EXPORT int PlotManagerCreateBodePlot(int handle);
VELTRA_C_EXPORT int PlotManagerCreateFFTPlot(int handle);
VELTRA_C_EXPORT int PlotManagerCreateBodeGainPlot(int handle);
VELTRA_C_EXPORT int PlotManagerCreateBodePhasePlot(int handle);
VELTRA_C_EXPORT int PlotManagerCreatePoleZeroPlot(int handle);
VELTRA_C_EXPORT int PlotManagerCreateNyquistPlot(int handle);
VELTRA_C_EXPORT int PlotManagerCreateNicholsPlot(int handle);
VELTRA_C_EXPORT int PlotManagerCreateHistogram(int handle);
VELTRA_C_EXPORT int PlotManagerCreateGLPlot(int handle);
VELTRA_C_EXPORT int PlotManagerCreateD3DPlot(int handle);

// A new plot panel holding a new plot of a type code (codes without a
// creatable plot give the panel alone); the panel id, -1 without manager
// or panel.
VELTRA_C_EXPORT int PlotManagerCreatePlotPanelWithPlot(int handle, int typeCode);
// Deletes a panel and the plots only it holds; 1 for a valid handle (even
// when no panel had the id), else 0.
VELTRA_C_EXPORT int PlotManagerClearPlotPanel(int handle, int panelId);
// Deletes a graph plot (another kind stays); closes the numerical values
// window when it shows that plot.
VELTRA_C_EXPORT void PlotManagerClearGraphPlot(int handle, int plotId);
// Delete the plot of an id whatever its kind.
VELTRA_C_EXPORT void PlotManagerClearGLPlot(int handle, int plotId);
VELTRA_C_EXPORT void PlotManagerClearD3DPlot(int handle, int plotId);

// The window of a 3D plot, its rectangle and drawing; the GL and D3D twins
// do not look at the plot's kind. Next camera: a GL plot is drawn again, a
// D3D plot redraws itself, other kinds do nothing.
VELTRA_C_EXPORT void PlotRegisterGLWindowHandle(int handle, int plotId, HWND window);
VELTRA_C_EXPORT void PlotRegisterD3DWindowHandle(int handle, int plotId, HWND window);
VELTRA_C_EXPORT void PlotGLPlotSetBounds(int handle, int plotId, int left, int top, int right, int bottom);
VELTRA_C_EXPORT void PlotD3DPlotSetBounds(int handle, int plotId, int left, int top, int right, int bottom);
VELTRA_C_EXPORT void PlotDrawGLPlot(int handle, int plotId);
VELTRA_C_EXPORT void PlotDrawD3DPlot(int handle, int plotId);
VELTRA_C_EXPORT void PlotGLPlotNextCamera(int handle, int plotId);
VELTRA_C_EXPORT void PlotD3DPlotNextCamera(int handle, int plotId);

// What a host reads of a plot, under the data lock: visible; a graph plot of
// any kind; a pure graph plot; a GL plot; a D3D plot; its type code. 0 (-1
// for the type code) for a bad handle or id.
VELTRA_C_EXPORT int PlotManagerIsPlotVisible(int handle, int plotId);
VELTRA_C_EXPORT int PlotManagerIsGraphPlot(int handle, int plotId);
VELTRA_C_EXPORT int PlotManagerIsPureGraphPlot(int handle, int plotId);
VELTRA_C_EXPORT int PlotManagerIsGLPlot(int handle, int plotId);
VELTRA_C_EXPORT int PlotManagerGetPlotTypeCode(int handle, int plotId);
// The title of a graph plot; other kinds keep theirs.
VELTRA_C_EXPORT void SetPlotTitleWithPlotManager(int handle, int plotId, const wchar_t* title);

// Plot look-ups: the plot of an id as graph, GL or D3D plot (null for
// another kind); the id of a plot (-1 for null or a bad handle).
VELTRA_EXPORT GraphPlot* PlotManagerGetGraphPlot(int handle, int plotId);
VELTRA_EXPORT Plot* PlotManagerGetGLPlot(int handle, int plotId);
VELTRA_EXPORT Plot* PlotManagerGetD3DPlot(int handle, int plotId);
VELTRA_C_EXPORT int PlotManagerGetPlotIdOfPlot(int handle, Plot* plot);
// The ids of the n-th graph plot, GL plot, D3D plot and plot panel, under
// the data lock; -1 when there is none.
VELTRA_C_EXPORT int PlotManagerGetNthGraphPlotId(int handle, int n);
VELTRA_C_EXPORT int PlotManagerGetNthGLPlotId(int handle, int n);
VELTRA_C_EXPORT int PlotManagerGetNthD3DPlotId(int handle, int n);
// 1 when the manager has a 3D plot (type code 1 or 2), whose replay may
// loop; else 0.
VELTRA_C_EXPORT int PlotManagerHasLoopingPlots(int handle);
VELTRA_C_EXPORT int PlotManagerGetNthPlotPanelId(int handle, int n, int visibleOnly);
// The ids of every plot of a panel; 1, 0 for a bad handle or panel.
int PlotManagerGetPlotIdsOfPanel(int handle, int panelId, MyArray<int>& out);
// Arranges the plots of a panel and draws it; 1, else 0.
VELTRA_C_EXPORT int PlotManagerArrangePlotPanel(int handle, int panelId);

// Logged variables: 1 when any has values (under the data lock); the
// manager's array of them;
// registration (the VariableData, null on failure; the export takes a
// display factor alone, the C++ form the whole display conversion),
// references, removal (the manager's result, 0 on failure); a whole data
// array for a name.
VELTRA_C_EXPORT int PlotManagerHasPlotData(int handle);
MyArray<VariableData*>* PlotManagerGetVariableDataArray(int handle);
VELTRA_C_EXPORT VariableData* PlotManagerRegisterVariable(int handle, const wchar_t* name, double* valuePointer,
                                                          double factor);
VariableData* PlotManagerRegisterVariable(int handle, const wchar_t* name, double* valuePointer,
                                          const UnitConversion& conversion);
VELTRA_C_EXPORT void PlotManagerAddRefVariableData(int handle, const wchar_t* name);
VELTRA_C_EXPORT void PlotManagerReleaseVariableData(int handle, const wchar_t* name);
VELTRA_C_EXPORT int PlotManagerRemoveVariableData(int handle, const wchar_t* name);
void PlotManagerTransferDataArray(int handle, const wchar_t* name, MyArray<double>& values);

// Curves of a graph plot: a new curve (its result, -1 on failure); the X
// variable of a curve (a display factor alone, or the whole conversion); the
// scaling mode (0 to 3) of a curve's X axis,
// other modes are ignored; the export columns (0 on failure).
VELTRA_C_EXPORT int PlotManagerAddCurve(int handle, int plotId);
VELTRA_C_EXPORT void PlotManagerSetXVariable(int handle, int plotId, int curve, const wchar_t* name,
                                             double* valuePointer, double factor);
void PlotManagerSetXVariable(int handle, int plotId, int curve, const wchar_t* name, double* valuePointer,
                             const UnitConversion& conversion);
VELTRA_C_EXPORT void PlotManagerSetXAxisScaling(int handle, int plotId, int curveId, int mode);
int PlotManagerCollectExportColumns(int handle, int plotId, MyArray<MyString*>& names, MyArray<UnitConversion>& conversions,
                                    MyArray<const double*>& buffers, int& length);

// Zooming a graph plot: through its panel when it lies in one (which keeps
// the strip charts aligned), else the plot zooms and redraws itself.
VELTRA_C_EXPORT void PlotManagerZoomInArea(int handle, int plotId, int left, int top, int right, int bottom);
VELTRA_C_EXPORT void PlotManagerZoomOut(int handle, int plotId);
VELTRA_C_EXPORT void PlotManagerZoomNormal(int handle, int plotId);

// Settings and the text and XML forms of a manager (the manager's
// operations; 0 for a bad handle). ReadDefaultSettings with -1 refreshes
// every manager of the table.
VELTRA_C_EXPORT void PlotManagerReadDefaultSettings(int handle);
int PlotManagerWriteSettingsText(int handle, std::ostream& out, double version, const MyString& extra);
int PlotManagerWriteText(int handle, std::ostream& out, double version);
int PlotManagerReadSettingsText(int handle, std::istream& in, int ignored, MyArray<Plot*>& readPlots,
                                double version);
int PlotManagerReadText(int handle, std::istream& in, MyArray<Plot*>& readPlots, double version);
int PlotManagerWriteXML(MyString& out, int handle, const MyString& extra, int& depth);
int PlotManagerReadXML(XMLSection* section, int handle, int ignored, MyArray<Plot*>& readPlots,
                       const wchar_t* buildText);
void PlotManagerWriteSpecifications(int handle, MyArray<MyString*>& lines);
void PlotManagerModelFileRenamed(int handle, const MyString& newFile, const MyString& oldFile);

// The run operations of the manager of a handle (PlotManager.h); a bad
// handle does nothing. Callers hold the model's simulation lock.
VELTRA_C_EXPORT void PlotManagerCreateNewRun(int handle);
VELTRA_C_EXPORT void PlotManagerClearLastRun(int handle);
VELTRA_C_EXPORT void PlotManagerClearPreviousRuns(int handle);
VELTRA_C_EXPORT void PlotManagerClearAllRuns(int handle);
VELTRA_C_EXPORT void PlotManagerKeepLastPoint(int handle);
VELTRA_C_EXPORT void PlotManagerRecalculateAxisRanges(int handle);
VELTRA_C_EXPORT void PlotManagerToggleCurveDistribution(int handle);
// The output points of a run: every logged variable stores its current
// value (AddCurrentValues and StoreOutputPoint alike); the newest `count`
// points of every plot are drawn; the plot data is recalculated;
// everything is drawn; the newest run of every logged variable is emptied
// (it stays the newest); a variable's value is shown by every plot that
// follows it (the time axis of an endless run).
VELTRA_C_EXPORT void PlotManagerAddCurrentValues(int handle);
VELTRA_C_EXPORT void PlotManagerStoreOutputPoint(int handle);
VELTRA_C_EXPORT void PlotManagerRecalculatePlotData(int handle);
VELTRA_C_EXPORT void PlotManagerClearNewestRun(int handle);
VELTRA_C_EXPORT void PlotManagerApplyVariableValue(int handle, const wchar_t* name, double value);

// Drawing. A fault while drawing never reaches the caller: it is reported
// once to the platform log under the wrapper's "Drawing Error (n)" caption,
// the logged data stays, and the wrapper returns 0 (or nothing).
VELTRA_C_EXPORT void PlotManagerDrawPlot(int handle, int plotId);
// Draws a plot just added to a panel as PlotManagerDrawPlot does, laying
// out only this plot where the panel lays each of its plots out by itself
// (shown, no strip chart): the panel's other plots are laid out at its
// next paint, which the addition calls for.
VELTRA_C_EXPORT void PlotManagerDrawAddedPlot(int handle, int plotId);
VELTRA_C_EXPORT void PlotManagerDrawAll(int handle);
VELTRA_C_EXPORT void PlotManagerDrawNon3DPlots(int handle);
VELTRA_C_EXPORT int PlotManagerSetPlaybackPosition(int handle, int position, int count);
VELTRA_C_EXPORT int PlotManagerSetPlaybackPositionAndTime(int handle, int position, int count, double time);
VELTRA_C_EXPORT void PlotManagerDrawLastPoints(int handle, int count);

// What a host sees of the plots, under the data lock: the number of curves
// of the n-th graph
// plot (-1 when there is none); the name of the X (role 0), Y (1) or Z (2)
// variable of a curve of it, copied into out (at most size characters with
// the terminator; 1 when there is one, else 0 and out empty); the value
// pointer of the logged variable of a name (null when none); its number of
// stored runs (-1 when none).
VELTRA_C_EXPORT int PlotManagerGetGraphPlotCurveCount(int handle, int n);
VELTRA_C_EXPORT int PlotManagerGetCurveVariableName(int handle, int n, int curve, int role, wchar_t* out, int size);
VELTRA_C_EXPORT double* PlotManagerGetVariableDataPointer(int handle, const wchar_t* name);
VELTRA_C_EXPORT int PlotManagerGetVariableDataRunCount(int handle, const wchar_t* name);
// The values of a stored run (0 the newest) of the logged variable of a
// name, at most size of them copied into out; the run's number of values,
// -1 when there is no such variable or run.
VELTRA_C_EXPORT int PlotManagerGetVariableDataRunValues(int handle, const wchar_t* name, int run, double* out,
                                                        int size);
