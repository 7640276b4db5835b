// Plots leave the screen by being drawn again: the visible plots of a plot
// panel, or one plot, are laid out on a picture of a chosen pixel size and
// resolution and drawn into a new metafile made for a reference device (the
// screen, or a printer). Printing plays that metafile on a page; the picture
// files and clipboard copies (PlotPictures.h) start from it.
//
// Sizes. The picture rectangle P spans (0, 0, width, height) in pixels of
// the reference device. The metafile's frame is P in 0.01 mm, measured with
// the millimetres and pixels of the plot's window (HORZSIZE, HORZRES, ...),
// grown by 10 units (0.1 mm) on every side. A requested resolution d
// against the window's resolution w gives the scale factors d / w that a
// graph plot applies to its fonts and lines while it draws the picture.
//
// Every output borrows the plots: their rectangles, plot areas, fonts and
// scale factors are changed for the output and given back before the
// operation returns; a plot drawn alone then redraws itself in its window
// and a drawn panel redraws itself. Everything runs on the calling thread;
// callers hold the model's simulation lock while the plots are borrowed.
// Nothing throws out of these functions: a fault gives the failure value.
#pragma once

#include "platform/export.h"
#include "platform/types.h"

class CDC;
class CMetaFileDC;

// The description of the metafiles of plots and the name of print jobs.
extern const wchar_t* const kPlotPictureDescription;

// The size rules of an output: with a valid handle and an existing panel
// (else plot), S its rectangle and x, y the resolution of its window, the
// resolution d is dpi (> 0) or x; the scale factors become d / x and d / y;
// a width and height both below 1 become S's size at d, one of them below
// 1 follows S's aspect, both given stay. 1 when a panel or plot was found
// (the outputs set); 0 leaves every output as it was.
int PlotOutputSize(int handle, int panelId, int plotId, int dpi, int* width, int* height, double* scaleX,
                   double* scaleY);

// Lays the plots out on the picture and draws them into a new metafile in
// `metafile` (left open: the caller closes it). panelId >= 0 draws the
// panel's visible plots, else the plot of plotId, which must be a visible
// graph or GL plot. `window` (null: the panel's or the plot's) gives the
// metrics of the frame. width or height below 1 take the size of the
// panel's (plot's) rectangle. Unless noFit is set, a frame larger than the
// reference device is shrunk onto it, keeping its aspect. `picture` and
// `frame` receive P and the frame; `file` (may be null) is where the
// metafile is written when it is closed. 1, else 0.
int RenderPlotsToMetaFile(CDC* reference, double scaleX, double scaleY, int handle, int panelId, int plotId,
                          int noFit, HWND window, CMetaFileDC* metafile, RECT* picture, RECT* frame,
                          const wchar_t* file, int width, int height);

// The size rules (PlotOutputSize) and the reference device, then
// RenderPlotsToMetaFile. The reference is the screen, or, when noFit is 0
// and referenceKind 1, the printer DC given (kind 1 without one, or any
// other kind but 0, gives 0).
int PlotManagerRenderToMetaFile(int handle, int panelId, int plotId, int dpi, int noFit, HWND window,
                                CMetaFileDC* metafile, RECT* picture, RECT* frame, CDC* referenceDC,
                                int referenceKind, const wchar_t* file, int width, int height, double scaleX,
                                double scaleY);

// Asks with the print dialog (owned by `window`, else the panel's window,
// else the plot's) and prints the panel or plot on one page: the picture
// keeps the window's pixel size in millimetres and its aspect, shrunk onto
// the printable area when larger, from the page's top-left corner. Panel
// id 0 names no panel (the plot is printed). A cancelled dialog prints
// nothing.
void PlotManagerPrint(int handle, int panelId, int plotId, HWND window);

// A graph plot draws itself into the caller's device context (its own
// rectangle, a new layout); other kinds draw nothing.
VELTRA_C_EXPORT void DrawFromDC(int handle, int plotId, HDC dc);
// Prints a plot with the print dialog owned by the window given (null: the
// plot's window).
VELTRA_C_EXPORT void PlotPrintFromWindowHandleWithPlotManager(int handle, int plotId, HWND window);
