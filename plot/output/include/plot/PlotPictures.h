// Picture files and clipboard copies of plots and plot windows (panels).
// Everything but the window copy starts from the metafile of
// PlotMetaFile.h.
//
// Vector pictures are the drawing layer's metafile files: SVG pictures that
// any viewer shows and that this system reads back (GetEnhMetaFile). The
// enhanced and the old-style metafile operations both write that one form;
// their file dialog offers it as "SVG". Bitmap files are PNG, BMP, GIF or
// JPEG at 24 bits per pixel with the resolution stored, made by playing the
// metafile into an image of the picture's size; every file is written to a
// temporary name and renamed.
//
// Clipboard copies: a panel or graph plot without OpenGL plots leaves the
// metafile (CF_ENHMETAFILE, owned by the clipboard from then on) and its
// bitmap (CF_DIB); a panel holding a visible GL plot leaves the bitmap
// only; a GL plot alone leaves a bitmap of its scene rendered directly.
//
// File dialogs go through the UI driver; a cancelled dialog writes
// nothing. Failures are silent (a bad handle, id, window or file) except
// those of the clipboard, which show a message box. Everything runs on the
// calling thread; callers hold the model's simulation lock.
#pragma once

#include "platform/export.h"
#include "platform/types.h"

class CDC;
namespace platform {
class Image;
}

// The file dialog filters of vector and bitmap pictures.
const wchar_t* GetMetafileFileFilter();
const wchar_t* GetBitmapSaveFileFilter();

// Format codes of bitmap files.
enum PictureFormat {
    kPictureBmp = 1,
    kPictureGif = 2,
    kPictureJpeg = 3,
    kPicturePng = 4,
    kPictureMetaFile = 10
};

// A metafile of a panel, of a plot (panel -1) or, with both ids -1 and a
// file name, of every visible panel (the name's title gets "01", "02", ...
// before its extension). With toClipboard the picture also goes to the
// clipboard, drawn at its size without fitting to the screen; with a file
// name the metafile is written there. `window` (null: the panel's or the
// plot's) opens the clipboard and gives the frame's metrics.
void PlotManagerExportPicture(int handle, int panelId, int plotId, HWND window, int dpi, int toClipboard,
                              const wchar_t* file);
void PlotManagerCopyPlotWindowToClipboard(int handle, int panelId, HWND window, int dpi);
void PlotManagerCopyPlotToClipboard(int handle, int plotId, HWND window, int dpi);
// Without a name the save dialog asks; both ids -1 write every visible panel.
void PlotManagerWriteMetaFile(int handle, int panelId, int plotId, const wchar_t* file, int dpi);

// A bitmap file of a panel, a plot, or (both ids -1) every visible panel,
// named as above; the series stops at the first failure. The format: the
// name's extension (png, bmp, gif, jpg; any case), else PNG; without a name
// the save dialog asks and its filter gives the format. Width and height
// below 1 follow the size rules of PlotOutputSize at dpi (below 1: the
// screen's), which is also the resolution stored. 1, else 0.
int PlotManagerWriteBitmap(int handle, int panelId, int plotId, const wchar_t* file, int width, int height,
                           int dpi);
// Draws a panel or plot into the image at the image's size (through a
// temporary metafile file); the image keeps its resolution. 1, else 0.
int PlotManagerRenderToImage(int handle, int panelId, int plotId, platform::Image* image, double scaleX,
                             double scaleY, int dpi);

// A graph plot alone, at its window's client size (other kinds: nothing).
// The old-style form draws into a picture of the client area with a border
// of 10 pixels, the plot's origin at (10, 10); the enhanced form measures
// the client area in 0.01 mm with a border of 0.1 mm. The device context
// given (or the window's) is the reference; without a name the save
// dialog asks.
void PlotManagerWriteOldStyleMetaFileFromDC(int handle, int plotId, HDC dc, const wchar_t* file);
void PlotManagerWriteOldStyleMetaFileFromWindow(int handle, int plotId, HWND window, const wchar_t* file);
void PlotManagerWriteMetaFileFromDC(int handle, int plotId, HDC dc, const wchar_t* file);
void PlotManagerWriteMetaFileFromWindow(int handle, int plotId, HWND window, const wchar_t* file);
void PlotManagerCopyMetaFileFromDCToClipboard(int handle, int plotId, HDC dc);

// Copies what the window shows in its client area to the clipboard as a
// bitmap (CF_BITMAP).
VELTRA_C_EXPORT void CopyContentsOfWindowToClipBoard(HWND window);
