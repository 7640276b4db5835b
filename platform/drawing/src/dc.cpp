// CDC: state, selection, mapping modes, clipping, saved states and device
// capabilities.
#include <cairo.h>

#include <algorithm>

#include <cmath>
#include <cstring>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/detail/drawing_internal.h"

using platform::drawing::DcState;
using platform::drawing::GdiKind;
using platform::drawing::GdiObjectData;
using platform::drawing::Mapping;
using platform::drawing::StateOf;
using platform::drawing::RegionKind;

namespace platform::drawing {

// With cutFarLeft set, both corners are taken to device space first: a box wholly at or past
// either limit adds nothing to the path, and an edge that passes a limit is moved onto it and
// mapped back to user units. Without the flag the rectangle goes to cairo unchanged.
void AddRectangle(cairo_t* cr, bool cutFarLeft, double x, double y, double width, double height) {
    if (cutFarLeft) {
        // The DC's transforms keep the axes, so the edge x and the edge
        // x + width stay the left and right edges in device space. The right
        // edge is held within kMetafileRightmost.
        const double rightmost = kMetafileRightmost;
        double ax = x, ay = y, bx = x + width, by = y + height;
        cairo_user_to_device(cr, &ax, &ay);
        cairo_user_to_device(cr, &bx, &by);
        if (std::max(ax, bx) <= kMetafileLeftmost || std::min(ax, bx) >= rightmost) return;
        // The device y passed along does not matter for the result: with transforms that keep the
        // axes, user x depends on device x alone.
        auto userX = [cr, ay](double deviceX) {
            double ux = deviceX, uy = ay;
            cairo_device_to_user(cr, &ux, &uy);
            return ux;
        };
        // A negative width or a mirrored x axis makes x the right edge in device space, so the two
        // user values are sorted by where they land, not by their own size.
        double left = ax < bx ? x : x + width, right = ax < bx ? x + width : x;
        if (std::min(ax, bx) < kMetafileLeftmost) left = userX(kMetafileLeftmost);
        if (std::max(ax, bx) > rightmost) right = userX(rightmost);
        // The rectangle is rebuilt with its direction kept. For x = 10 and width = -4 on an
        // unmirrored axis, left is 6 and right is 10, so the second branch gives x = 10 and width
        // = -4 again.
        if (ax < bx) {
            x = left;
            width = right - left;
        } else {
            x = right;
            width = left - right;
        }
    }
    cairo_rectangle(cr, x, y, width, height);
}

// Swaps the current path for one cut by AddRectangle when it is a plain box along the axes that
// reaches a limit; another shape stays as it was built. The caller passes filling when a missing
// fourth side makes no difference.
void CutFarBox(cairo_t* cr, bool cutFarLeft, bool filling) {
    if (!cutFarLeft) return;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    // The extents come back in user units, so they are taken to device space before the test. A
    // path strictly between the limits returns here, without the cost of copying it.
    cairo_path_extents(cr, &x1, &y1, &x2, &y2);
    cairo_user_to_device(cr, &x1, &y1);
    cairo_user_to_device(cr, &x2, &y2);
    if (std::min(x1, x2) > kMetafileLeftmost && std::max(x1, x2) < kMetafileRightmost) return;
    // A box: a move and three lines along the axes, closed by a fourth line
    // back to the start or by closing the path (a fill closes it itself).
    cairo_path_t* path = cairo_copy_path(cr);
    std::vector<std::pair<double, double>> corners;
    bool closed = false, box = path && path->status == CAIRO_STATUS_SUCCESS;
    // header.length counts the header and its points, so the step lands on the next header, and
    // data[i + 1] is the first point of the element at i.
    for (int i = 0; box && i < path->num_data; i += path->data[i].header.length) {
        const cairo_path_data_t& d = path->data[i];
        const bool first = corners.empty();
        if (d.header.type == CAIRO_PATH_MOVE_TO && first) {
            corners.emplace_back(path->data[i + 1].point.x, path->data[i + 1].point.y);
        } else if (d.header.type == CAIRO_PATH_LINE_TO && !first && !closed && corners.size() < 5) {
            // Up to five corners are accepted, so that a fourth line drawn back to the start can
            // be recognised below; one more line makes the path something other than a box.
            corners.emplace_back(path->data[i + 1].point.x, path->data[i + 1].point.y);
        } else if (d.header.type == CAIRO_PATH_CLOSE_PATH && !first && !closed) {
            closed = true;
        } else if (d.header.type == CAIRO_PATH_MOVE_TO && closed) {
            // The move to the start that closing a path adds.
        } else {
            box = false;
        }
    }
    // A fifth corner must repeat the first. For (0,0) (9,0) (9,5) (0,5) (0,0) it is dropped,
    // leaving four corners and a closed box.
    if (box && corners.size() == 5) {
        box = corners[4] == corners[0];
        closed = true;
        corners.pop_back();
    }
    // An open path of three lines has no fourth side when stroked, so replacing it with a
    // rectangle would draw a line that was not asked for.
    box = box && corners.size() == 4 && (closed || filling);
    if (box) {
        const auto& [ax, ay] = corners[0];
        const auto& [bx, by] = corners[1];
        const auto& [cx, cy] = corners[2];
        const auto& [dx, dy] = corners[3];
        // The first half matches a box begun along a horizontal side, the second one begun along a
        // vertical side. The comparison is exact, so a slightly slanted shape is left alone.
        box = (ay == by && bx == cx && cy == dy && dx == ax) || (ax == bx && by == cy && cx == dx && dy == ay);
    }
    if (box) {
        // Corners 0 and 2 lie opposite each other, so their minimum and distance give the box
        // whichever way round it was drawn.
        const double left = std::min(corners[0].first, corners[2].first);
        const double top = std::min(corners[0].second, corners[2].second);
        const double width = std::abs(corners[2].first - corners[0].first);
        const double height = std::abs(corners[2].second - corners[0].second);
        // The old outline has to go first, or the uncut box would stay in the path beside the cut
        // one.
        cairo_new_path(cr);
        AddRectangle(cr, true, left, top, width, height);
    }
    if (path) cairo_path_destroy(path);
}

// Rebuilds cairo's clip and matrix from baseClip, unit, base and clip. It starts from nothing
// because a cairo clip can only be narrowed, never widened, by further clipping. The mapping mode
// is not part of the matrix: ToDevice applies it to coordinates beforehand.
void ResetTransform(DcState* s) {
    cairo_reset_clip(s->cr);
    cairo_identity_matrix(s->cr);
    RECT c = s->baseClip;
    // An empty baseClip means no limit. It is applied while the matrix is still the identity,
    // hence the multiplication by unit.
    if (c.right > c.left && c.bottom > c.top) {
        AddRectangle(s, c.left * s->unit, c.top * s->unit, (c.right - c.left) * s->unit, (c.bottom - c.top) * s->unit);
        cairo_clip(s->cr);
    }
    // Scaling before translating makes base count in device pixels: with unit 0.12 and base.x 10,
    // pixel 50 lands at (50 + 10) * 0.12 = 7.2. The clip region below is in the same pixels, so it
    // must come after both calls.
    cairo_scale(s->cr, s->unit, s->unit);
    cairo_translate(s->cr, s->base.x, s->base.y);
    if (s->clip) {
        cairo_new_path(s->cr);
        AppendRegionPath(s->cr, s->cutFarLeft, s->clip);
        cairo_clip(s->cr);
    }
}

// Moves the DC to another surface and takes its own reference, so the caller still releases the
// one it holds. The new cairo context starts with default settings, so antialiasing, matrix and
// clip are set again; unit must be known before ResetTransform reads it.
void SetSurface(DcState* s, cairo_surface_t* surface, SurfaceKind kind, int dpi, SIZE deviceSize) {
    if (s->cr) cairo_destroy(s->cr);
    if (s->surface) cairo_surface_destroy(s->surface);
    s->surface = cairo_surface_reference(surface);
    s->cr = cairo_create(surface);
    cairo_set_antialias(s->cr, CAIRO_ANTIALIAS_NONE);
    s->kind = kind;
    s->dpi = dpi;
    // At 600 dpi the unit is 72 / 600 = 0.12, so 600 device pixels become 72 points, one inch.
    s->unit = kind == SurfaceKind::Printer ? 72.0 / dpi : 1.0;  // PDF pages are in points
    s->deviceSize = deviceSize;
    ResetTransform(s);
}

// Makes a state for an image surface at 96 dpi with stock pen, brush and font. The size is read
// with cairo's image calls, which give 0 for other surface types, so such a DC needs a further
// SetSurface call with its own size.
DcState* NewDcState(cairo_surface_t* surface, POINT origin, RECT clip) {
    auto* s = new DcState;
    s->base = origin;
    s->baseClip = clip;
    s->pen = static_cast<CPen*>(StockObject(BLACK_PEN));
    s->brush = static_cast<CBrush*>(StockObject(WHITE_BRUSH));
    s->font = static_cast<CFont*>(StockObject(DEFAULT_GUI_FONT));
    SIZE size{cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface)};
    SetSurface(s, surface, SurfaceKind::Image, 96, size);
    return s;
}

// The printer job and the metafile recording go first, while the context and surface still exist.
// Saved states hold clip copies of their own, which are freed one by one. Pens, brushes, fonts and
// the bitmap are borrowed and are not deleted here.
void FreeDcState(DcState* s) {
    if (!s) return;
    FreePrinterJob(s);
    FreeMetafileRecording(s);
    for (auto& v : s->saved)
        if (v.clip) cairo_region_destroy(v.clip);
    if (s->clip) cairo_region_destroy(s->clip);
    cairo_destroy(s->cr);
    cairo_surface_destroy(s->surface);
    delete s;
}

namespace {

// The extents of a fixed mapping mode: logical units per inch, y upwards.
bool FixedUnitsPerInch(int mode, double* perInch) {
    // One inch is 25.4 mm, which makes 254 units of 0.1 mm. For the other modes the function
    // returns false and leaves *perInch unset, so callers must test the result before using it.
    switch (mode) {
        case MM_LOMETRIC: *perInch = 254.0; return true;
        case MM_HIMETRIC: *perInch = 2540.0; return true;
        case MM_LOENGLISH: *perInch = 100.0; return true;
        case MM_HIENGLISH: *perInch = 1000.0; return true;
        case MM_TWIPS: *perInch = 1440.0; return true;
        default: return false;
    }
}

}  // namespace

// Gives device pixels per logical unit. MM_LOMETRIC at 96 dpi gives 96 / 254, so 254 units span 96
// pixels. A zero window extent falls back to 1 to avoid dividing by zero.
double ScaleX(const DcState* s) {
    const Mapping& m = s->mapping;
    double perInch;
    if (m.mode == MM_TEXT) return 1.0;
    if (FixedUnitsPerInch(m.mode, &perInch)) return s->dpi / perInch;
    return m.windowExt.cx ? static_cast<double>(m.viewportExt.cx) / m.windowExt.cx : 1.0;
}

// Works as ScaleX does, but is negative in the fixed modes, where logical y grows upwards and
// device y downwards: 100 units of MM_LOENGLISH at 96 dpi come to -96 pixels.
double ScaleY(const DcState* s) {
    const Mapping& m = s->mapping;
    double perInch;
    if (m.mode == MM_TEXT) return 1.0;
    if (FixedUnitsPerInch(m.mode, &perInch)) return -s->dpi / perInch;
    return m.windowExt.cy ? static_cast<double>(m.viewportExt.cy) / m.windowExt.cy : 1.0;
}

// The window origin is the logical point that lands on the viewport origin. With windowOrg.x 100,
// viewportOrg.x 20 and scale 2, x = 110 gives (110 - 100) * 2 + 20 = 40. The result does not yet
// include base or unit, which the cairo matrix adds.
void ToDevice(const DcState* s, double x, double y, double* dx, double* dy) {
    const Mapping& m = s->mapping;
    *dx = (x - m.windowOrg.x) * ScaleX(s) + m.viewportOrg.x;
    *dy = (y - m.windowOrg.y) * ScaleY(s) + m.viewportOrg.y;
}

// Undoes ToDevice step by step: with the same numbers, 40 gives (40 - 20) / 2 + 100 = 110. The
// result is not rounded; callers do that.
void ToLogical(const DcState* s, double x, double y, double* lx, double* ly) {
    const Mapping& m = s->mapping;
    *lx = (x - m.viewportOrg.x) / ScaleX(s) + m.windowOrg.x;
    *ly = (y - m.viewportOrg.y) / ScaleY(s) + m.windowOrg.y;
}

// lround takes halves away from zero, so 2.5 becomes 3 and -2.5 becomes -3.
POINT DevicePoint(const DcState* s, int x, int y) {
    double dx, dy;
    ToDevice(s, x, y, &dx, &dy);
    return POINT{static_cast<LONG>(std::lround(dx)), static_cast<LONG>(std::lround(dy))};
}

// The corners are sorted because a negative scale or extent swaps them. Each corner is rounded by
// itself, rather than the width, so two logical rectangles that share an edge share it in pixels
// too.
RECT DeviceRect(const DcState* s, int left, int top, int right, int bottom) {
    POINT a = DevicePoint(s, left, top), b = DevicePoint(s, right, bottom);
    return RECT{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

}  // namespace platform::drawing

namespace {

// MM_ISOTROPIC: the viewport extent shrinks on one axis so both scale alike.
void FixIsotropic(DcState* s) {
    Mapping& m = s->mapping;
    // The axis with the larger scale gives way: window 100 x 100 with viewport 200 x 50 has scales
    // 2 and 0.5, so viewportExt.cx becomes 50. The reduced extent replaces the requested one, and
    // later calls start from it.
    if (m.mode != MM_ISOTROPIC || !m.windowExt.cx || !m.windowExt.cy || !m.viewportExt.cx || !m.viewportExt.cy) return;
    double sx = std::fabs(static_cast<double>(m.viewportExt.cx) / m.windowExt.cx);
    double sy = std::fabs(static_cast<double>(m.viewportExt.cy) / m.windowExt.cy);
    // Scales are compared without sign, and the sign is put back afterwards so that an axis keeps
    // its direction.
    auto sign = [](LONG v) { return v < 0 ? -1 : 1; };
    if (sx < sy)
        m.viewportExt.cy = sign(m.viewportExt.cy) * static_cast<LONG>(std::lround(std::labs(m.windowExt.cy) * sx));
    else if (sy < sx)
        m.viewportExt.cx = sign(m.viewportExt.cx) * static_cast<LONG>(std::lround(std::labs(m.windowExt.cx) * sy));
}

// Replaces the clip region (device pixels; null: none) and applies it.
void SetClip(DcState* s, cairo_region_t* region) {
    // Takes ownership of region. The old clip is destroyed first, so callers that build on s->clip
    // must pass a changed copy, never s->clip itself.
    if (s->clip) cairo_region_destroy(s->clip);
    s->clip = region;
    platform::drawing::ResetTransform(s);
}

// The device rectangle the DC can draw in at all.
cairo_region_t* WholeDevice(const DcState* s) {
    // Regions are in DC pixels, before base is added, so the surface starts at -base: with base
    // (10, 20) it runs from (-10, -20).
    cairo_rectangle_int_t r{-s->base.x, -s->base.y, s->deviceSize.cx, s->deviceSize.cy};
    // A metafile is not bounded by deviceSize, so a square from -2^24 to 2^24 on both axes stands
    // in for it.
    if (s->kind == platform::drawing::SurfaceKind::Metafile) r = {-(1 << 24), -(1 << 24), 1 << 25, 1 << 25};
    const RECT& c = s->baseClip;
    cairo_region_t* all = cairo_region_create_rectangle(&r);
    if (c.right > c.left && c.bottom > c.top) {
        // baseClip is in surface pixels, so base is taken off to bring it into the coordinates of
        // the region.
        cairo_rectangle_int_t b{c.left - s->base.x, c.top - s->base.y, c.right - c.left, c.bottom - c.top};
        cairo_region_intersect_rectangle(all, &b);
    }
    return all;
}

// The region the DC may draw in now (a new region).
cairo_region_t* Visible(const DcState* s) {
    // WholeDevice hands over a new region, so it can be narrowed in place without touching
    // s->clip; the caller destroys it.
    cairo_region_t* v = WholeDevice(s);
    if (s->clip) cairo_region_intersect(v, s->clip);
    return v;
}

}  // namespace

CDC::CDC() = default;

CDC::~CDC() {
    // A DC that was merely attached leaves its state alive for whoever owns it.
    if (owns_) DeleteDC();
}

CDC* CDC::FromHandle(HDC dc) {
    if (!dc) return nullptr;
    // Wrappers of handles, per thread (a DC belongs to the thread using it).
    thread_local std::unordered_map<HDC, std::unique_ptr<CDC>> temps;
    // The map keeps one wrapper per handle until the thread ends, so repeated calls give the same
    // pointer and callers must not delete it. The wrapper is attached, so it does not own the
    // state.
    auto& slot = temps[dc];
    if (!slot) {
        slot = std::make_unique<CDC>();
        slot->Attach(dc);
    }
    return slot.get();
}

DcState* CDC::State() const { return StateOf(this); }

cairo_t* CDC::Cairo() const { return StateOf(this) ? StateOf(this)->cr : nullptr; }

BOOL CDC::IsPrinting() const { return StateOf(this) && StateOf(this)->printing; }
void CDC::SetPrinting(BOOL printing) {
    if (StateOf(this)) StateOf(this)->printing = printing != FALSE;
}

// The new DC draws on a single black pixel until a bitmap is selected into it. A CDC that already
// holds a handle is refused, so the state it holds is not lost.
BOOL CDC::CreateCompatibleDC(CDC* dc) {
    if (m_hDC) return FALSE;
    cairo_surface_t* one = platform::drawing::NewImage(1, 1, RGB(0, 0, 0));
    DcState* s = platform::drawing::NewDcState(one, POINT{0, 0}, RECT{0, 0, 0, 0});
    // The state holds its own reference by now, so dropping this one does not free the surface.
    cairo_surface_destroy(one);
    // A memory DC of a printer keeps the printer's resolution for measuring.
    if (dc && StateOf(dc)) s->dpi = StateOf(dc)->dpi;
    // The handle is the address of the state itself, so freeing the state leaves other wrappers of
    // this handle pointing at nothing.
    m_hDC = m_hAttribDC = reinterpret_cast<HDC>(s);
    owns_ = true;
    return TRUE;
}

// Frees the state if this object owns it and otherwise just lets go of the handle; both count as
// success.
BOOL CDC::DeleteDC() {
    if (!m_hDC) return FALSE;
    if (owns_) platform::drawing::FreeDcState(StateOf(this));
    m_hDC = m_hAttribDC = nullptr;
    owns_ = false;
    return TRUE;
}

BOOL CDC::Attach(HDC dc) {
    if (m_hDC || !dc) return FALSE;
    m_hDC = m_hAttribDC = dc;
    owns_ = false;
    return TRUE;
}

// Responsibility passes to the caller: after detaching a DC made by CreateCompatibleDC, the
// destructor no longer frees its state.
HDC CDC::Detach() {
    HDC h = m_hDC;
    m_hDC = m_hAttribDC = nullptr;
    owns_ = false;
    return h;
}

// Stores the pointer without copying the pen, so the pen must live for as long as it is selected.
// The former pen is returned for selecting back later. Brushes and fonts work the same way.
CPen* CDC::SelectObject(CPen* pen) {
    DcState* s = StateOf(this);
    if (!s || !pen) return nullptr;
    CPen* old = s->pen;
    s->pen = pen;
    return old;
}

CBrush* CDC::SelectObject(CBrush* brush) {
    DcState* s = StateOf(this);
    if (!s || !brush) return nullptr;
    CBrush* old = s->brush;
    s->brush = brush;
    return old;
}

CFont* CDC::SelectObject(CFont* font) {
    DcState* s = StateOf(this);
    if (!s || !font) return nullptr;
    CFont* old = s->font;
    s->font = font;
    return old;
}

// Redirects drawing to the bitmap's own pixels. Every check comes before the first change, so a
// refused bitmap leaves the DC as it was. The resolution, mapping and clip region carry over.
CBitmap* CDC::SelectObject(CBitmap* bitmap) {
    DcState* s = StateOf(this);
    if (!s || !bitmap || !bitmap->Surface() || s->kind != platform::drawing::SurfaceKind::Image) return nullptr;
    CBitmap* old = s->bitmap;
    cairo_surface_t* surface = bitmap->Surface();
    s->bitmap = bitmap;
    // These described the former surface; kept, they would shift and cut the drawing on the
    // bitmap.
    s->baseClip = RECT{0, 0, 0, 0};
    s->base = POINT{0, 0};
    SIZE size{cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface)};
    platform::drawing::SetSurface(s, surface, platform::drawing::SurfaceKind::Image, s->dpi, size);
    return old;
}

// Unlike the other overloads, this returns the kind of the resulting clip, not the object selected
// before.
int CDC::SelectObject(CRgn* region) { return SelectClipRgn(region); }

CGdiObject* CDC::SelectStockObject(int index) {
    CGdiObject* o = platform::drawing::StockObject(index);
    // The cast that succeeds picks the overload. If the index yields no object, the casts of null
    // fail too and the result is null.
    if (auto* p = dynamic_cast<CPen*>(o)) return SelectObject(p);
    if (auto* b = dynamic_cast<CBrush*>(o)) return SelectObject(b);
    if (auto* f = dynamic_cast<CFont*>(o)) return SelectObject(f);
    return nullptr;
}

CFont* CDC::GetCurrentFont() const { return StateOf(this) ? StateOf(this)->font : nullptr; }
CPen* CDC::GetCurrentPen() const { return StateOf(this) ? StateOf(this)->pen : nullptr; }
CBrush* CDC::GetCurrentBrush() const { return StateOf(this) ? StateOf(this)->brush : nullptr; }
CBitmap* CDC::GetCurrentBitmap() const { return StateOf(this) ? StateOf(this)->bitmap : nullptr; }

COLORREF CDC::SetTextColor(COLORREF color) {
    DcState* s = StateOf(this);
    if (!s) return 0;
    COLORREF old = s->text;
    // Blits read this as well: black pixels of a monochrome source take this colour on a colour
    // destination.
    s->text = color;
    return old;
}
COLORREF CDC::GetTextColor() const { return StateOf(this) ? StateOf(this)->text : 0; }

COLORREF CDC::SetBkColor(COLORREF color) {
    DcState* s = StateOf(this);
    if (!s) return 0;
    COLORREF old = s->bk;
    // Blits read this too: white pixels of a monochrome source take the destination's background
    // colour, and in a copy from colour to monochrome the pixels equal to the source's background
    // colour become white.
    s->bk = color;
    return old;
}
COLORREF CDC::GetBkColor() const { return StateOf(this) ? StateOf(this)->bk : 0; }

int CDC::SetBkMode(int mode) {
    DcState* s = StateOf(this);
    if (!s || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
    int old = s->bkMode;
    s->bkMode = mode;
    return old;
}
int CDC::GetBkMode() const { return StateOf(this) ? StateOf(this)->bkMode : 0; }

int CDC::SetPolyFillMode(int mode) {
    DcState* s = StateOf(this);
    if (!s || (mode != ALTERNATE && mode != WINDING)) return 0;
    int old = s->polyFill;
    s->polyFill = mode;
    return old;
}
int CDC::GetPolyFillMode() const { return StateOf(this) ? StateOf(this)->polyFill : 0; }

int CDC::SetROP2(int mode) {
    DcState* s = StateOf(this);
    if (!s || mode < R2_BLACK || mode > R2_WHITE) return 0;
    int old = s->rop2;
    s->rop2 = mode;
    return old;
}
int CDC::GetROP2() const { return StateOf(this) ? StateOf(this)->rop2 : 0; }

// Nothing is stored, because the blits pick the nearest source row and column whatever the mode;
// the answer for an accepted mode is therefore constant.
int CDC::SetStretchBltMode(int mode) { return StateOf(this) && mode > 0 ? COLORONCOLOR : 0; }

UINT CDC::SetTextAlign(UINT flags) {
    DcState* s = StateOf(this);
    // Zero is a valid alignment, so failure is reported with all bits set.
    if (!s) return 0xFFFFFFFFu;
    UINT old = s->textAlign;
    s->textAlign = flags;
    return old;
}
UINT CDC::GetTextAlign() const { return StateOf(this) ? StateOf(this)->textAlign : 0; }

// ---- mapping ----

int CDC::SetMapMode(int mode) {
    DcState* s = StateOf(this);
    if (!s || mode < MM_TEXT || mode > MM_ANISOTROPIC) return 0;
    Mapping& m = s->mapping;
    int old = m.mode;
    m.mode = mode;
    // Moving between the isotropic and anisotropic modes keeps the extents already set; they are
    // initialised just when coming from another mode.
    if (mode == MM_ISOTROPIC && old != MM_ISOTROPIC && old != MM_ANISOTROPIC) {
        // Starts as MM_LOMETRIC does: 0.1 mm, y upwards.
        m.windowExt = SIZE{254, 254};
        // 254 units over one inch of pixels: at 96 dpi the viewport is 96 x -96, and the negative
        // height turns y upwards.
        m.viewportExt = SIZE{s->dpi, -s->dpi};
    } else if (mode == MM_ANISOTROPIC && old != MM_ISOTROPIC && old != MM_ANISOTROPIC) {
        m.windowExt = SIZE{1, 1};
        m.viewportExt = SIZE{1, 1};
    }
    FixIsotropic(s);
    return old;
}
int CDC::GetMapMode() const { return StateOf(this) ? StateOf(this)->mapping.mode : 0; }

CPoint CDC::SetViewportOrg(int x, int y) {
    DcState* s = StateOf(this);
    if (!s) return CPoint();
    CPoint old(s->mapping.viewportOrg);
    s->mapping.viewportOrg = POINT{x, y};
    return old;
}
CPoint CDC::GetViewportOrg() const { return StateOf(this) ? CPoint(StateOf(this)->mapping.viewportOrg) : CPoint(); }
CPoint CDC::OffsetViewportOrg(int dx, int dy) {
    CPoint old = GetViewportOrg();
    SetViewportOrg(old.x + dx, old.y + dy);
    return old;
}

CSize CDC::SetViewportExt(int cx, int cy) {
    DcState* s = StateOf(this);
    if (!s) return CSize();
    CSize old(s->mapping.viewportExt);
    int mode = s->mapping.mode;
    // The other modes have fixed scales, and a zero extent would later lead to a division by zero.
    // Both cases return the present extent, so the return value does not tell whether the call
    // took effect.
    if ((mode != MM_ISOTROPIC && mode != MM_ANISOTROPIC) || cx == 0 || cy == 0) return old;
    s->mapping.viewportExt = SIZE{cx, cy};
    FixIsotropic(s);
    return old;
}
CSize CDC::GetViewportExt() const {
    DcState* s = StateOf(this);
    if (!s) return CSize();
    // The stored extents play no part in this mode, whose scale is always 1, so a matching pair is
    // reported instead.
    if (s->mapping.mode == MM_TEXT) return CSize(1, 1);
    return CSize(s->mapping.viewportExt);
}

CPoint CDC::SetWindowOrg(int x, int y) {
    DcState* s = StateOf(this);
    if (!s) return CPoint();
    CPoint old(s->mapping.windowOrg);
    s->mapping.windowOrg = POINT{x, y};
    return old;
}
CPoint CDC::GetWindowOrg() const { return StateOf(this) ? CPoint(StateOf(this)->mapping.windowOrg) : CPoint(); }
CPoint CDC::OffsetWindowOrg(int dx, int dy) {
    CPoint old = GetWindowOrg();
    SetWindowOrg(old.x + dx, old.y + dy);
    return old;
}

// In MM_ISOTROPIC this may shrink the viewport at once, so set the window extent before the
// viewport extent. From window 254 x 254 and viewport 96 x -96, a call with 100 x 50 gives scales
// 0.96 and 1.92, and viewportExt.cy becomes -48.
CSize CDC::SetWindowExt(int cx, int cy) {
    DcState* s = StateOf(this);
    if (!s) return CSize();
    CSize old(s->mapping.windowExt);
    int mode = s->mapping.mode;
    if ((mode != MM_ISOTROPIC && mode != MM_ANISOTROPIC) || cx == 0 || cy == 0) return old;
    s->mapping.windowExt = SIZE{cx, cy};
    FixIsotropic(s);
    return old;
}
CSize CDC::GetWindowExt() const {
    DcState* s = StateOf(this);
    if (!s) return CSize();
    if (s->mapping.mode == MM_TEXT) return CSize(1, 1);
    return CSize(s->mapping.windowExt);
}

void CDC::LPtoDP(LPPOINT points, int count) const {
    DcState* s = StateOf(this);
    if (!s || !points) return;
    for (int i = 0; i < count; ++i) points[i] = platform::drawing::DevicePoint(s, points[i].x, points[i].y);
}
// A RECT has the layout of two points, so its corners are converted separately. They are not
// sorted: where y grows upwards, top can end up greater than bottom.
void CDC::LPtoDP(LPRECT r) const { LPtoDP(reinterpret_cast<LPPOINT>(r), 2); }
void CDC::LPtoDP(LPSIZE size) const {
    DcState* s = StateOf(this);
    if (!s || !size) return;
    // A size has no position, so the origins are left out, and fabs drops the sign of a flipped
    // axis: 254 x 254 in MM_LOMETRIC at 96 dpi gives 96 x 96.
    size->cx = static_cast<LONG>(std::lround(std::fabs(size->cx * platform::drawing::ScaleX(s))));
    size->cy = static_cast<LONG>(std::lround(std::fabs(size->cy * platform::drawing::ScaleY(s))));
}

void CDC::DPtoLP(LPPOINT points, int count) const {
    DcState* s = StateOf(this);
    if (!s || !points) return;
    for (int i = 0; i < count; ++i) {
        double x, y;
        platform::drawing::ToLogical(s, points[i].x, points[i].y, &x, &y);
        points[i] = POINT{static_cast<LONG>(std::lround(x)), static_cast<LONG>(std::lround(y))};
    }
}
void CDC::DPtoLP(LPRECT r) const { DPtoLP(reinterpret_cast<LPPOINT>(r), 2); }
void CDC::DPtoLP(LPSIZE size) const {
    DcState* s = StateOf(this);
    if (!s || !size) return;
    // Dividing by the scale reverses the conversion above, up to rounding, and again gives sizes
    // without a sign.
    size->cx = static_cast<LONG>(std::lround(std::fabs(size->cx / platform::drawing::ScaleX(s))));
    size->cy = static_cast<LONG>(std::lround(std::fabs(size->cy / platform::drawing::ScaleY(s))));
}

// ---- clipping ----

int CDC::IntersectClipRect(int left, int top, int right, int bottom) {
    DcState* s = StateOf(this);
    if (!s) return RGN_ERROR;
    // The rectangle is turned into pixels now, so changing the mapping later does not move the
    // clip.
    RECT d = platform::drawing::DeviceRect(s, left, top, right, bottom);
    cairo_rectangle_int_t r{d.left, d.top, std::max<LONG>(0, d.right - d.left), std::max<LONG>(0, d.bottom - d.top)};
    // SetClip destroys the old region, so the work is done on a copy. With no clip set, the whole
    // device is what gets cut.
    cairo_region_t* clip = s->clip ? cairo_region_copy(s->clip) : WholeDevice(s);
    cairo_region_intersect_rectangle(clip, &r);
    SetClip(s, clip);
    // The kind returned describes what can really be drawn, inside both the device and the clip,
    // not the clip region alone.
    cairo_region_t* v = Visible(s);
    int kind = RegionKind(v);
    cairo_region_destroy(v);
    return kind;
}

int CDC::ExcludeClipRect(int left, int top, int right, int bottom) {
    DcState* s = StateOf(this);
    if (!s) return RGN_ERROR;
    RECT d = platform::drawing::DeviceRect(s, left, top, right, bottom);
    cairo_rectangle_int_t r{d.left, d.top, std::max<LONG>(0, d.right - d.left), std::max<LONG>(0, d.bottom - d.top)};
    cairo_region_t* clip = s->clip ? cairo_region_copy(s->clip) : WholeDevice(s);
    // Right and bottom edges are exclusive: in MM_TEXT, excluding 10 to 20 removes pixels 10 to
    // 19.
    cairo_region_subtract_rectangle(clip, &r);
    SetClip(s, clip);
    cairo_region_t* v = Visible(s);
    int kind = RegionKind(v);
    cairo_region_destroy(v);
    return kind;
}

int CDC::SelectClipRgn(CRgn* region) { return SelectClipRgn(region, RGN_COPY); }

// The region is taken as device pixels, with no mapping applied, and is combined into a copy, so
// the caller keeps its own. Without a region, RGN_COPY removes the clip and the other modes fail.
int CDC::SelectClipRgn(CRgn* region, int mode) {
    DcState* s = StateOf(this);
    if (!s) return RGN_ERROR;
    const cairo_region_t* r = platform::drawing::RegionOf(region);
    if (!r) {
        if (mode != RGN_COPY) return RGN_ERROR;
        SetClip(s, nullptr);
    } else {
        cairo_region_t* clip = s->clip ? cairo_region_copy(s->clip) : WholeDevice(s);
        switch (mode) {
            case RGN_COPY: cairo_region_destroy(clip), clip = cairo_region_copy(r); break;
            case RGN_AND: cairo_region_intersect(clip, r); break;
            case RGN_OR: cairo_region_union(clip, r); break;
            case RGN_XOR: cairo_region_xor(clip, r); break;
            case RGN_DIFF: cairo_region_subtract(clip, r); break;
            // An unknown mode frees the working copy and leaves the DC's clip as it was.
            default: cairo_region_destroy(clip); return RGN_ERROR;
        }
        SetClip(s, clip);
    }
    cairo_region_t* v = Visible(s);
    int kind = RegionKind(v);
    cairo_region_destroy(v);
    return kind;
}

int CDC::GetClipBox(LPRECT r) const {
    DcState* s = StateOf(this);
    if (!s || !r) return RGN_ERROR;
    cairo_region_t* v = Visible(s);
    cairo_rectangle_int_t e;
    cairo_region_get_extents(v, &e);
    int kind = RegionKind(v);
    cairo_region_destroy(v);
    if (kind == NULLREGION) {
        *r = RECT{0, 0, 0, 0};
        return kind;
    }
    double x1, y1, x2, y2;
    platform::drawing::ToLogical(s, e.x, e.y, &x1, &y1);
    platform::drawing::ToLogical(s, e.x + e.width, e.y + e.height, &x2, &y2);
    // Taking minimum and maximum keeps left <= right and top <= bottom even where the mapping
    // flips an axis.
    r->left = static_cast<LONG>(std::lround(std::min(x1, x2)));
    r->top = static_cast<LONG>(std::lround(std::min(y1, y2)));
    r->right = static_cast<LONG>(std::lround(std::max(x1, x2)));
    r->bottom = static_cast<LONG>(std::lround(std::max(y1, y2)));
    return kind;
}

BOOL CDC::PtVisible(int x, int y) const {
    DcState* s = StateOf(this);
    if (!s) return FALSE;
    POINT p = platform::drawing::DevicePoint(s, x, y);
    cairo_region_t* v = Visible(s);
    bool in = cairo_region_contains_point(v, p.x, p.y);
    cairo_region_destroy(v);
    return in;
}

BOOL CDC::RectVisible(LPCRECT r) const {
    DcState* s = StateOf(this);
    if (!s || !r) return FALSE;
    RECT d = platform::drawing::DeviceRect(s, r->left, r->top, r->right, r->bottom);
    cairo_rectangle_int_t rr{d.left, d.top, d.right - d.left, d.bottom - d.top};
    cairo_region_t* v = Visible(s);
    // A partial overlap is enough to count as visible.
    bool in = cairo_region_contains_rectangle(v, &rr) != CAIRO_REGION_OVERLAP_OUT;
    cairo_region_destroy(v);
    return in;
}

int CDC::SaveDC() {
    DcState* s = StateOf(this);
    if (!s) return 0;
    // The clip is copied, so later clipping cannot alter the saved state. The selected bitmap, the
    // surface and the resolution are not saved, so RestoreDC leaves them alone.
    s->saved.push_back({s->pen, s->brush, s->font, s->text, s->bk, s->bkMode, s->polyFill, s->rop2, s->textAlign, s->mapping,
                        s->clip ? cairo_region_copy(s->clip) : nullptr, s->position});
    // The level is the depth of the stack, counted from 1, which leaves 0 free to mean failure.
    return static_cast<int>(s->saved.size());
}

BOOL CDC::RestoreDC(int saved) {
    DcState* s = StateOf(this);
    if (!s || s->saved.empty()) return FALSE;
    int n = static_cast<int>(s->saved.size());
    // With three saved states, -1 gives 3 and -3 gives 1, while -4 gives 0 and is refused, as is a
    // plain 0.
    int target = saved < 0 ? n + saved + 1 : saved;  // -1: the last one
    if (target < 1 || target > n) return FALSE;
    // Goes down from the top to the target, including it, so the newer states are lost: with three
    // saved, RestoreDC(2) removes 3 and 2 and leaves one.
    while (static_cast<int>(s->saved.size()) >= target) {
        auto& v = s->saved.back();
        s->pen = v.pen, s->brush = v.brush, s->font = v.font;
        s->text = v.text, s->bk = v.bk, s->bkMode = v.bkMode, s->polyFill = v.polyFill, s->rop2 = v.rop2, s->textAlign = v.textAlign;
        s->mapping = v.mapping, s->position = v.position;
        if (s->clip) cairo_region_destroy(s->clip);
        // The saved region passes to the DC without a copy, so it must not be destroyed along with
        // the entry. The entry is popped last because v refers to it.
        s->clip = v.clip;
        s->saved.pop_back();
    }
    // One call after the loop is enough, since the levels passed on the way are never drawn with.
    platform::drawing::ResetTransform(s);
    return TRUE;
}

int CDC::GetDeviceCaps(int index) const {
    DcState* s = StateOf(this);
    if (!s) return 0;
    int w = s->deviceSize.cx, h = s->deviceSize.cy;
    bool printer = s->kind == platform::drawing::SurfaceKind::Printer;
    if (s->kind == platform::drawing::SurfaceKind::Image) {
        // Windows, memory DCs and bitmaps are the screen's: its pixels and
        // its size in millimetres, whatever the image drawn on.
        switch (index) {
            case HORZRES: return platform::kScreenWidth;
            case VERTRES: return platform::kScreenHeight;
            case HORZSIZE: return platform::kScreenWidthMm;
            case VERTSIZE: return platform::kScreenHeightMm;
            default: break;
        }
    }
    switch (index) {
        case LOGPIXELSX:
        case LOGPIXELSY: return s->dpi;
        case HORZRES:
        case PHYSICALWIDTH: return w;
        case VERTRES:
        case PHYSICALHEIGHT: return h;
        case PHYSICALOFFSETX:
        case PHYSICALOFFSETY: return 0;
        // A width of 816 pixels at 96 dpi gives 816 * 25.4 / 96 = 215.9, reported as 216.
        case HORZSIZE: return static_cast<int>(std::lround(w * 25.4 / s->dpi));  // millimetres
        case VERTSIZE: return static_cast<int>(std::lround(h * 25.4 / s->dpi));
        case BITSPIXEL: return printer ? 24 : (s->bitmap && s->bitmap->IsMonochrome() ? 1 : 24);
        case PLANES: return 1;
        // The usual answer for devices with more than 8 bits per pixel; it is given for monochrome
        // bitmaps as well.
        case NUMCOLORS: return -1;
        case TECHNOLOGY:
            return printer ? DT_RASPRINTER : s->kind == platform::drawing::SurfaceKind::Metafile ? DT_METAFILE : DT_RASDISPLAY;
        default: return 0;
    }
}
