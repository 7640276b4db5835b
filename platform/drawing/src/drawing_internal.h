// Internals of the drawing objects shared by the drawing and windows code of
// the platform library.
#pragma once

#include <cairo.h>

#include <vector>

#include "platform/dc.h"

namespace platform::drawing {

enum class GdiKind { Pen, Brush, Font, Bitmap };

struct GdiObjectData {
    GdiKind kind;
    // Pens and brushes.
    int style = 0;
    int width = 1;
    COLORREF color = 0;
    // Fonts.
    LOGFONTW font{};
    // Bitmaps: an image surface (one reference owned).
    cairo_surface_t* surface = nullptr;
};

// What SaveDC keeps besides cairo's own state.
struct SavedDc {
    CPen* pen;
    CBrush* brush;
    CFont* font;
    COLORREF text;
    COLORREF bk;
    int bkMode;
    POINT viewport;
};

struct DcState {
    cairo_surface_t* surface = nullptr;  // one reference owned
    cairo_t* cr = nullptr;
    POINT base{0, 0};      // device position of the logical origin before the viewport offset
    POINT viewport{0, 0};  // SetViewportOrg
    RECT baseClip{0, 0, 0, 0};  // device rectangle the DC may draw in (empty: the whole surface)
    CPen* pen = nullptr;
    CBrush* brush = nullptr;
    CFont* font = nullptr;
    CBitmap* bitmap = nullptr;
    COLORREF text = 0;
    COLORREF bk = 0xFFFFFF;
    int bkMode = OPAQUE;
    POINT position{0, 0};
    std::vector<SavedDc> saved;
};

// A DC drawing on `surface` with its logical origin at `origin` (device
// pixels) and clipped to `clip` (device pixels; an empty one means no clip
// besides the surface). The DC takes a reference of the surface.
DcState* NewDcState(cairo_surface_t* surface, POINT origin, RECT clip);
void FreeDcState(DcState* state);
// Reapplies the origin and clip after the surface or viewport changed.
void ResetTransform(DcState* state);

// A solid colour source.
inline void SetSourceColor(cairo_t* cr, COLORREF c) {
    cairo_set_source_rgb(cr, GetRValue(c) / 255.0, GetGValue(c) / 255.0, GetBValue(c) / 255.0);
}

// Stock objects (never deleted).
CGdiObject* StockObject(int index);

// A new image surface of the given size filled with `fill`.
cairo_surface_t* NewImage(int width, int height, COLORREF fill);

}  // namespace platform::drawing
