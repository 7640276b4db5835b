// Regions: sets of pixels kept as cairo regions (bands of rectangles).
// Ellipses and polygons are turned into pixels as a raster device fills them.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/detail/drawing_internal.h"

using platform::drawing::GdiKind;
using platform::drawing::GdiObjectData;
using platform::drawing::RegionKind;

namespace platform::drawing {

// The pointer is borrowed: the object data still owns the region, so callers must not destroy it.
// A null CRgn, a missing handle and a handle of another kind all give null, which lets the methods
// below make one test for all three.
cairo_region_t* RegionOf(const CRgn* region) {
    auto* d = region ? static_cast<GdiObjectData*>(region->m_hObject) : nullptr;
    return d && d->kind == GdiKind::Region ? d->region : nullptr;
}

// Only extends the current path of `cr`, leaving the fill or clip to the caller. An empty region
// has no rectangles and adds nothing.
void AppendRegionPath(cairo_t* cr, bool cutFarLeft, const cairo_region_t* region) {
    for (int i = 0; i < cairo_region_num_rectangles(region); ++i) {
        cairo_rectangle_int_t r;
        cairo_region_get_rectangle(region, i, &r);
        AddRectangle(cr, cutFarLeft, r.x, r.y, r.width, r.height);
    }
}

}  // namespace platform::drawing

namespace {

// Replaces the region of `rgn` (taking `region`). A region already made
// keeps its handle: whoever else holds the handle (a window's region copied
// into the caller's) sees the new pixels.
BOOL SetRegion(CRgn* rgn, cairo_region_t* region) {
    // Cairo reports a failed allocation through the region's status, not a null pointer, so this
    // one test serves every creator as well as the set operations in CombineRgn. On failure the
    // new region is freed here, because ownership has already passed, and the old pixels stay.
    if (cairo_region_status(region) != CAIRO_STATUS_SUCCESS) {
        cairo_region_destroy(region);
        return FALSE;
    }
    if (auto* held = static_cast<GdiObjectData*>(rgn->m_hObject); held && held->kind == GdiKind::Region) {
        if (held->region) cairo_region_destroy(held->region);
        held->region = region;
        return TRUE;
    }
    rgn->DeleteObject();
    auto* d = platform::drawing::NewGdiData(GdiKind::Region);
    d->region = region;
    rgn->m_hObject = d;
    return TRUE;
}

}  // namespace

BOOL CRgn::CreateRectRgn(int left, int top, int right, int bottom) {
    // Corners may come in any order, and the right and bottom edges are left out: (10, 5, 2, 9)
    // gives x 2, y 5, width 8, height 4.
    cairo_rectangle_int_t r{std::min(left, right), std::min(top, bottom), std::abs(right - left), std::abs(bottom - top)};
    return SetRegion(this, cairo_region_create_rectangle(&r));
}

// Works row by row, keeping the pixels whose centres lie inside the ellipse. For (0, 0, 4, 4), row
// 0 has v = -0.75 and half about 1.32, so x runs from 1 to 2; row 1 has half about 1.94 and runs
// from 0 to 3. A box without width or height gives an empty region, not a failure.
BOOL CRgn::CreateEllipticRgn(int left, int top, int right, int bottom) {
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    cairo_region_t* region = cairo_region_create();
    double cx = (left + right) / 2.0, cy = (top + bottom) / 2.0, rx = (right - left) / 2.0, ry = (bottom - top) / 2.0;
    if (rx > 0 && ry > 0) {
        for (int y = top; y < bottom; ++y) {
            double v = (y + 0.5 - cy) / ry;
            if (v * v > 1) continue;
            double half = rx * std::sqrt(1 - v * v);
            int x0 = static_cast<int>(std::ceil(cx - half - 0.5)), x1 = static_cast<int>(std::floor(cx + half - 0.5));
            // A narrow row can fall between two pixel centres: with width 2 and half below 0.5, x0
            // is 1 and x1 is 0.
            if (x1 < x0) continue;
            cairo_rectangle_int_t r{x0, y, x1 - x0 + 1, 1};
            cairo_region_union_rectangle(region, &r);
        }
    }
    return SetRegion(this, region);
}

BOOL CRgn::CreatePolygonRgn(const POINT* points, int count, int fillMode) {
    if (!points || count < 3) return FALSE;
    LONG minX = points[0].x, maxX = points[0].x, minY = points[0].y, maxY = points[0].y;
    for (int i = 1; i < count; ++i) {
        minX = std::min(minX, points[i].x), maxX = std::max(maxX, points[i].x);
        minY = std::min(minY, points[i].y), maxY = std::max(maxY, points[i].y);
    }
    int w = maxX - minX, h = maxY - minY;
    cairo_region_t* region = cairo_region_create();
    // The product is taken in 64 bits so that it cannot overflow int. At one byte per pixel, the
    // limit keeps the mask near 64 MiB. A flat or larger box skips the drawing and leaves the
    // region empty.
    if (w > 0 && h > 0 && static_cast<int64_t>(w) * h <= (1LL << 26)) {
        cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
        cairo_t* cr = cairo_create(mask);
        // Without antialiasing a mask byte is either empty or full. Partly covered edge pixels
        // would otherwise be non-zero too, and the scan below would widen the shape.
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
        cairo_set_fill_rule(cr, fillMode == WINDING ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
        // Points are shifted so that the bounding box starts at the mask's origin; the scan adds
        // minX and minY back.
        cairo_move_to(cr, points[0].x - minX, points[0].y - minY);
        for (int i = 1; i < count; ++i) cairo_line_to(cr, points[i].x - minX, points[i].y - minY);
        cairo_close_path(cr);
        cairo_fill(cr);
        cairo_destroy(cr);
        // Pending drawing must reach the memory before the bytes are read directly. Rows are
        // stepped by the stride, which can exceed w because of padding.
        cairo_surface_flush(mask);
        const unsigned char* data = cairo_image_surface_get_data(mask);
        int stride = cairo_image_surface_get_stride(mask);
        for (int y = 0; y < h; ++y) {
            const unsigned char* row = data + static_cast<ptrdiff_t>(y) * stride;
            // Joins neighbouring set pixels into one rectangle per run: bytes 0, 255, 255, 0 with
            // minX 10 give x 11, width 2.
            for (int x = 0; x < w;) {
                if (!row[x]) {
                    ++x;
                    continue;
                }
                int x0 = x;
                while (x < w && row[x]) ++x;
                cairo_rectangle_int_t r{minX + x0, minY + y, x - x0, 1};
                cairo_region_union_rectangle(region, &r);
            }
        }
        cairo_surface_destroy(mask);
    }
    return SetRegion(this, region);
}

int CRgn::CombineRgn(const CRgn* a, const CRgn* b, int mode) {
    cairo_region_t* ra = platform::drawing::RegionOf(a);
    cairo_region_t* rb = platform::drawing::RegionOf(b);
    // RGN_COPY uses only `a`, so `b` may be null there.
    if (!ra || (mode != RGN_COPY && !rb)) return RGN_ERROR;
    cairo_region_t* r = cairo_region_copy(ra);
    switch (mode) {
        case RGN_COPY: break;
        case RGN_AND: cairo_region_intersect(r, rb); break;
        case RGN_OR: cairo_region_union(r, rb); break;
        case RGN_XOR: cairo_region_xor(r, rb); break;
        case RGN_DIFF: cairo_region_subtract(r, rb); break;
        default: cairo_region_destroy(r); return RGN_ERROR;
    }
    // Must be read before SetRegion, which takes over `r` and destroys it on failure.
    int kind = RegionKind(r);
    // This region may be a or b: the result replaces it only now.
    if (!SetRegion(this, r)) return RGN_ERROR;
    return kind;
}

BOOL CRgn::PtInRegion(int x, int y) const {
    cairo_region_t* r = platform::drawing::RegionOf(this);
    return r && cairo_region_contains_point(r, x, y);
}

BOOL CRgn::RectInRegion(LPCRECT rect) const {
    cairo_region_t* r = platform::drawing::RegionOf(this);
    if (!r || !rect) return FALSE;
    cairo_rectangle_int_t q{rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top};
    // A partial overlap counts as a hit, just as full containment does.
    return cairo_region_contains_rectangle(r, &q) != CAIRO_REGION_OVERLAP_OUT;
}

int CRgn::GetRgnBox(LPRECT rect) const {
    cairo_region_t* r = platform::drawing::RegionOf(this);
    if (!r || !rect) return RGN_ERROR;
    cairo_rectangle_int_t e;
    // An empty region has all-zero extents, so the caller receives (0, 0, 0, 0).
    cairo_region_get_extents(r, &e);
    *rect = RECT{e.x, e.y, e.x + e.width, e.y + e.height};
    return RegionKind(r);
}

int CRgn::OffsetRgn(int dx, int dy) {
    cairo_region_t* r = platform::drawing::RegionOf(this);
    if (!r) return RGN_ERROR;
    // Moves the pixels in place, so everyone sharing the handle sees the shift.
    cairo_region_translate(r, dx, dy);
    return RegionKind(r);
}

// Compares pixels, not handles. If either side has no region the answer is FALSE, even when both
// lack one.
BOOL CRgn::EqualRgn(const CRgn* other) const {
    cairo_region_t* a = platform::drawing::RegionOf(this);
    cairo_region_t* b = platform::drawing::RegionOf(other);
    return a && b && cairo_region_equal(a, b);
}
