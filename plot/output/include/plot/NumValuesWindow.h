// The one numerical values window of the library: it lists the values of
// every curve of a graph plot at one X position and shows that position as
// a marker on the plot. The dialog implements this interface; the plot
// library keeps the slot so that clearing a plot or a manager can close it.
//
// The slot is used from the window threads only (the host's thread and the
// plot windows' threads); it carries its own small lock all the same, since
// clearing a manager may happen on a model thread.
#pragma once

#include "platform/export.h"
#include "platform/types.h"

class CDC;
class GraphPlot;
struct MyPoint;
struct MyRect;

class NumValuesWindow {
public:
    virtual ~NumValuesWindow() = default;
    // The graph plot shown (looked up again by manager handle and plot id),
    // null when it is gone.
    virtual GraphPlot* GetGraphPlot() = 0;
    // Moves the marker to a point of the plot's window: the nearest data
    // point is found and the values of every curve there are shown.
    virtual void DrawCross(CDC* dc, const MyPoint& point, int show) = 0;
    // Moves the position control and the marker to a position.
    virtual void ScrollTo(int position) = 0;
    // The window of the list and the plot window it was made for.
    virtual HWND GetValuesWindow() const = 0;
    virtual HWND GetPlotWindow() const = 0;
    // Destroys the window (the object stays).
    virtual void DestroyValuesWindow() = 0;
};

// The window in the slot, null when none.
VELTRA_EXPORT NumValuesWindow* GetNumValuesWindow();
// Puts a window into the slot (which owns it from then on); a window
// already there is destroyed and deleted first.
VELTRA_EXPORT void SetNumValuesWindow(NumValuesWindow* window);
// 1 when the slot holds a window that is a window and is visible.
VELTRA_EXPORT int IsNumValuesWindowOpen();
// Destroys the window of the slot, deletes it and empties the slot. With
// onlyWhenOpen, a hidden window or one that is no longer a window stays.
VELTRA_EXPORT void CloseNumValuesWindow(int onlyWhenOpen);

// The exports of the values window: 1 when it is open; moves its position
// (1 when it was open, else 0).
VELTRA_C_EXPORT int HasNumericalValuesDialog(void);
VELTRA_C_EXPORT int ScrollNumericalValuesDialog(int position);
// Closes the window whether shown or not (at exit).
VELTRA_EXPORT void CloseNumericalValuesWindow();

// The frame shown while the user drags a zoom area: drawn by inversion, so
// drawing the current rectangle again removes it. Start draws a new frame;
// Drag moves the current one. The current rectangle is shared by all
// windows.
VELTRA_C_EXPORT void StartDragRectangle(HWND window, int left, int top, int right, int bottom);
VELTRA_C_EXPORT void DragRectangle(HWND window, int left, int top, int right, int bottom);

// The colour choice for a host's colour field anchored to a rectangle: the
// chosen colour, the given one when the choice is dismissed (the default
// colour value FF000000 included), -1 when the handle is no window.
VELTRA_C_EXPORT int ShowColorPicker(HWND window, int left, int top, int right, int bottom, int colour);
// Kept for the host: the platform draws no line under a menu bar, so there
// is nothing to paint over.
VELTRA_C_EXPORT void RemoveLineUnderMenu(HWND window);
