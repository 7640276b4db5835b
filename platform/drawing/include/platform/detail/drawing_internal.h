// Internals of the drawing objects shared by the drawing and windows code of
// the platform library.
#pragma once

#include <cairo.h>

#include <atomic>
#include <string>
#include <vector>

#include "platform/dc.h"

namespace platform {
class Image;
}

namespace platform::drawing {

enum class GdiKind { Pen, Brush, Font, Bitmap, Region };

struct GdiObjectData {
    GdiKind kind;
    // Pens and brushes.
    int style = 0;
    int width = 1;
    COLORREF color = 0;
    int hatch = 0;
    // Fonts.
    LOGFONTW font{};
    // Bitmaps and pattern brushes: an image surface (one reference owned).
    cairo_surface_t* surface = nullptr;
    bool monochrome = false;
    // Regions (device pixels).
    cairo_region_t* region = nullptr;
};

// What the surface of a DC is.
enum class SurfaceKind { Image, Printer, Metafile };

// The mapping of logical units to device pixels.
struct Mapping {
    int mode = MM_TEXT;
    POINT windowOrg{0, 0};
    SIZE windowExt{1, 1};
    POINT viewportOrg{0, 0};
    SIZE viewportExt{1, 1};
};

// What SaveDC keeps.
struct SavedDc {
    CPen* pen;
    CBrush* brush;
    CFont* font;
    COLORREF text;
    COLORREF bk;
    int bkMode;
    int polyFill;
    int rop2;
    UINT textAlign;
    Mapping mapping;
    cairo_region_t* clip;  // owned copy (null: none)
    POINT position;
};

struct PrinterJob;
struct MetafileData;

struct DcState {
    cairo_surface_t* surface = nullptr;  // one reference owned
    cairo_t* cr = nullptr;
    SurfaceKind kind = SurfaceKind::Image;
    bool printing = false;  // a printer, or a metafile made for one
    int dpi = 96;           // device pixels per inch
    double unit = 1.0;      // surface units per device pixel (PDF points: 72 / dpi)
    SIZE deviceSize{0, 0};  // device pixels the DC may address (the page, the image)
    POINT base{0, 0};       // surface position of device (0, 0) (a window DC's client origin)
    RECT baseClip{0, 0, 0, 0};  // surface rectangle the DC may draw in (empty: the whole surface)
    Mapping mapping;
    cairo_region_t* clip = nullptr;  // clip region in device pixels (null: none)
    CPen* pen = nullptr;
    CBrush* brush = nullptr;
    CFont* font = nullptr;
    CBitmap* bitmap = nullptr;
    COLORREF text = 0;
    COLORREF bk = 0xFFFFFF;
    int bkMode = OPAQUE;
    int polyFill = ALTERNATE;
    int rop2 = R2_COPYPEN;  // how pens and brushes combine with the surface
    UINT textAlign = 0;
    POINT position{0, 0};
    std::vector<SavedDc> saved;
    PrinterJob* job = nullptr;        // printer DCs
    MetafileData* metafile = nullptr; // metafile DCs while recording
    bool cutFarLeft = false;          // a metafile with a frame: see AddRectangle
    HWND window = nullptr;            // the window of a window's DC (WindowFromDC)
};

// The state behind a DC object or handle.
inline DcState* StateOf(const CDC* dc) { return reinterpret_cast<DcState*>(dc->m_hDC); }
inline DcState* StateOf(HDC dc) { return reinterpret_cast<DcState*>(dc); }

// The kind of a region: NULLREGION, SIMPLEREGION or COMPLEXREGION.
inline int RegionKind(const cairo_region_t* r) {
    int n = cairo_region_num_rectangles(r);
    return n == 0 ? NULLREGION : n == 1 ? SIMPLEREGION : COMPLEXREGION;
}

// A DC drawing on an image `surface` with its device origin at `origin`
// (surface pixels) and clipped to `clip` (surface pixels; an empty one means
// no clip besides the surface). The DC takes a reference of the surface.
DcState* NewDcState(cairo_surface_t* surface, POINT origin, RECT clip);
void FreeDcState(DcState* state);
// Sets a new surface (a reference is taken) and redoes the context.
void SetSurface(DcState* state, cairo_surface_t* surface, SurfaceKind kind, int dpi, SIZE deviceSize);
// Reapplies the device transform and the clip (after the surface, the clip
// region or a restore changed them). The cairo matrix maps device pixels to
// surface units; logical units are mapped by the DC itself.
void ResetTransform(DcState* state);

// Logical to device and back (doubles, unrounded).
void ToDevice(const DcState* s, double x, double y, double* dx, double* dy);
void ToLogical(const DcState* s, double x, double y, double* lx, double* ly);
// Device units per logical unit, each axis (signed).
double ScaleX(const DcState* s);
double ScaleY(const DcState* s);
// A logical point as a device pixel (rounded as the device does).
POINT DevicePoint(const DcState* s, int x, int y);
// A logical rectangle as a normalised device rectangle.
RECT DeviceRect(const DcState* s, int left, int top, int right, int bottom);

// Adds a rectangle (user units of cr) to cr's path. With `cutFarLeft` (a
// metafile with a frame, which shows nothing that far left) the part lying
// left of kMetafileLeftmost device pixels is cut off and a rectangle wholly
// there is left out: the script that a metafile file carries cannot hold a
// rectangle reaching 9999 pixels left of the origin (writing it stops the
// process).
constexpr double kMetafileLeftmost = -8192;
// The right edge a rectangle is cut at: within what cairo's fixed point
// addresses, so that it cannot wrap round to the far left.
constexpr double kMetafileRightmost = 8000000;
void AddRectangle(cairo_t* cr, bool cutFarLeft, double x, double y, double width, double height);
inline void AddRectangle(DcState* s, double x, double y, double width, double height) {
    AddRectangle(s->cr, s->cutFarLeft, x, y, width, height);
}
// The same cut for a path about to be filled (`filling`) or stroked that
// has the shape of a rectangle without being one (a closed polyline or a
// polygon along the axes, say the frame of a plot drawn at a huge scale):
// with `cutFarLeft` such a path reaching left of kMetafileLeftmost device
// pixels (or as far right as a rectangle is cut) becomes the rectangle
// AddRectangle makes of it. Other paths stay as they are.
void CutFarBox(cairo_t* cr, bool cutFarLeft, bool filling);
inline void CutFarBox(DcState* s, bool filling) {
    CutFarBox(s->cr, s->cutFarLeft, filling);
}

// A solid colour source.
inline void SetSourceColor(cairo_t* cr, COLORREF c) {
    cairo_set_source_rgb(cr, GetRValue(c) / 255.0, GetGValue(c) / 255.0, GetBValue(c) / 255.0);
}
// Sets the brush as the source of s->cr; false for a null (hollow) brush.
// With `mask`, a transparent hatch comes as its colour plus a coverage mask
// (to paint with cairo_mask; the caller destroys it); without, as a tile.
bool SetBrushSource(DcState* s, const CBrush* brush, cairo_pattern_t** mask = nullptr);

// Drawing object data: made and freed only here, so that handles from
// outside can be checked (IsLiveGdiData).
GdiObjectData* NewGdiData(GdiKind kind);
void FreeGdiData(GdiObjectData* data);
bool IsLiveGdiData(const void* handle, GdiKind kind);

// Stock objects (never deleted).
CGdiObject* StockObject(int index);

// A new image surface of the given size filled with `fill`.
cairo_surface_t* NewImage(int width, int height, COLORREF fill);

// Pixels of RGB24/ARGB32 image surfaces.
inline COLORREF PixelAt(const unsigned char* data, int stride, int x, int y) {
    const unsigned char* p = data + static_cast<ptrdiff_t>(y) * stride + 4 * x;
    uint32_t v = static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16);
    return RGB((v >> 16) & 0xff, (v >> 8) & 0xff, v & 0xff);
}

// Region helpers (dc_regions.cpp).
cairo_region_t* RegionOf(const CRgn* region);
// Adds the region's rectangles to the current path of cr (as AddRectangle).
void AppendRegionPath(cairo_t* cr, bool cutFarLeft, const cairo_region_t* region);

// Paints an image surface onto the DC at logical (x, y), w x h logical units
// of it (used by image lists).
void PaintImage(DcState* s, cairo_surface_t* image, int x, int y, int w, int h);
// Paints a whole image surface scaled to fill w x h logical units at (x, y)
// (icons and bitmaps on controls and captions).
void StretchImage(DcState* s, cairo_surface_t* image, int x, int y, int w, int h);
// Turns an ARGB image surface into the greyed look of a disabled picture:
// its luminance at half strength, so that it shows faintly over a face.
void GreyImage(cairo_surface_t* image);
// A new ARGB surface with an image's pixels and transparency (premultiplied,
// as cairo keeps them); null when it cannot be made.
cairo_surface_t* ImageSurface(const platform::Image& image);

// Metafiles (metafile.cpp): playing a recording into a DC.
bool PlayRecording(DcState* s, HENHMETAFILE metafile, const RECT& bounds);
// Printer DCs end their job when freed (dc_printing.cpp).
void FreePrinterJob(DcState* s);
void FreeMetafileRecording(DcState* s);
// Set once a metafile file has been read back (its fonts then live until
// the process ends).
extern std::atomic<bool> g_playedMetafileFiles;

}  // namespace platform::drawing
