// CDC: lines, shapes, fills and pixels. Every shape is mapped to device
// pixels first and drawn there, so cosmetic pens stay one pixel wide and
// outlines cover whole pixels as on a raster device.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/detail/drawing_internal.h"

using platform::drawing::DcState;
using platform::drawing::GdiKind;
using platform::drawing::GdiObjectData;
using platform::drawing::SetSourceColor;
using platform::drawing::SurfaceKind;

namespace platform::drawing {

// Returns false when there is nothing to paint with: no brush, a BS_NULL brush, an object of
// another kind or a style not handled below. On true the source of s->cr is set. If *mask is then
// non-null, that source is the plain hatch colour, and the caller must paint through the mask and
// destroy it.
bool SetBrushSource(DcState* s, const CBrush* brush, cairo_pattern_t** mask) {
    if (mask) *mask = nullptr;
    auto* d = brush ? static_cast<const GdiObjectData*>(brush->m_hObject) : nullptr;
    if (!d || d->kind != GdiKind::Brush || d->style == BS_NULL) return false;
    if (d->style == BS_SOLID) {
        SetSourceColor(s->cr, d->color);
        return true;
    }
    // Holds one reference of its own in each branch that sets it, whether created or borrowed, so
    // the single destroy at the end fits them all.
    cairo_surface_t* tile = nullptr;
    bool asMask = false;
    if (d->style == BS_HATCHED) {
        // Opaque hatches are a tile of colours; transparent ones a coverage
        // mask of the hatch colour when the caller can take one (tiles stay
        // without alpha, which metafile files keep exactly).
        bool opaque = s->bkMode == OPAQUE;
        // A caller that passes no mask pointer gets a transparent hatch as an ARGB32 tile instead
        // of an A8 one.
        asMask = !opaque && mask;
        tile = cairo_image_surface_create(opaque ? CAIRO_FORMAT_RGB24 : asMask ? CAIRO_FORMAT_A8 : CAIRO_FORMAT_ARGB32, 8, 8);
        cairo_t* cr = cairo_create(tile);
        if (opaque) {
            SetSourceColor(cr, s->bk);
            cairo_paint(cr);
        }
        if (asMask) cairo_set_source_rgba(cr, 0, 0, 0, 1);
        else SetSourceColor(cr, d->color);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                // One cell of the 8 by 8 tile. The diagonals run corner to corner, (0,0) to (7,7)
                // or (7,0) to (0,7), so they join up when the tile repeats. An unknown hatch
                // leaves all cells off.
                bool on = false;
                switch (d->hatch) {
                    case HS_HORIZONTAL: on = y == 0; break;
                    case HS_VERTICAL: on = x == 0; break;
                    case HS_FDIAGONAL: on = x == y; break;
                    case HS_BDIAGONAL: on = x + y == 7; break;
                    case HS_CROSS: on = x == 0 || y == 0; break;
                    case HS_DIAGCROSS: on = x == y || x + y == 7; break;
                    default: break;
                }
                if (on) cairo_rectangle(cr, x, y, 1, 1);
            }
        // The cells were gathered into one path and are filled in one go. With an unknown hatch
        // the path is empty and the tile keeps just its background.
        cairo_fill(cr);
        cairo_destroy(cr);
    } else if (d->style == BS_PATTERN && d->surface) {
        if (d->monochrome) {
            // White bits take the background colour, black ones the text colour.
            int w = cairo_image_surface_get_width(d->surface), h = cairo_image_surface_get_height(d->surface);
            tile = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
            // Pending drawing must reach the memory before the bits are read directly.
            cairo_surface_flush(d->surface);
            const unsigned char* src = cairo_image_surface_get_data(d->surface);
            int ss = cairo_image_surface_get_stride(d->surface);
            unsigned char* dst = cairo_image_surface_get_data(tile);
            int ds = cairo_image_surface_get_stride(tile);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    // The test is for exact white; any other colour counts as a black bit and
                    // takes the text colour.
                    COLORREF c = PixelAt(src, ss, x, y) == RGB(255, 255, 255) ? s->bk : s->text;
                    // COLORREF keeps red in the low byte while an RGB24 pixel keeps it in the
                    // third, so the channels are swapped: RGB(255, 0, 0) is 0x0000FF and becomes
                    // 0xFF0000.
                    uint32_t v = (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
                    std::memcpy(dst + static_cast<ptrdiff_t>(y) * ds + 4 * x, &v, 4);
                }
            // The tile was written behind cairo's back, so cairo has to be told before it uses the
            // surface as a source.
            cairo_surface_mark_dirty(tile);
        } else {
            // A coloured pattern is used as it is. The extra reference keeps the brush's own
            // surface alive when the tile is released below.
            tile = cairo_surface_reference(d->surface);
        }
    }
    // Reached without a tile for a style other than solid, hatched or pattern, and for a pattern
    // brush that has no surface.
    if (!tile) return false;
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(tile);
    // The tile repeats from the origin of user space, not from the shape's corner, so neighbouring
    // shapes filled with the same brush continue one pattern. Nearest filtering keeps its pixels
    // crisp.
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_NEAREST);
    // A mask pattern passes to the caller with its reference. In the other case the context takes
    // its own reference, so the local one is dropped.
    if (asMask) {
        SetSourceColor(s->cr, d->color);
        *mask = pattern;
    } else {
        cairo_set_source(s->cr, pattern);
        cairo_pattern_destroy(pattern);
    }
    // The pattern holds its own reference to the tile.
    cairo_surface_destroy(tile);
    return true;
}

// Scales by the logical size w by h, not by the size of the image: one image pixel takes the room
// of one logical unit, and what reaches past the rectangle is clipped. With w = 10 mapped to 20
// device pixels the scale is 2, whatever the image's width. StretchImage fits the whole image
// instead.
void PaintImage(DcState* s, cairo_surface_t* image, int x, int y, int w, int h) {
    RECT d = DeviceRect(s, x, y, x + w, y + h);
    cairo_save(s->cr);
    AddRectangle(s, d.left, d.top, d.right - d.left, d.bottom - d.top);
    cairo_clip(s->cr);
    cairo_translate(s->cr, d.left, d.top);
    // The test keeps a zero size out of the divisions; the scale then stays as it was.
    if (w > 0 && h > 0) cairo_scale(s->cr, static_cast<double>(d.right - d.left) / w, static_cast<double>(d.bottom - d.top) / h);
    cairo_set_source_surface(s->cr, image, 0, 0);
    // The filter belongs to the source pattern, which the previous call has just created, so it
    // has to be set after that call.
    cairo_pattern_set_filter(cairo_get_source(s->cr), CAIRO_FILTER_NEAREST);
    cairo_paint(s->cr);
    cairo_restore(s->cr);
}

// Fits the whole image into the rectangle. A 32 by 32 image drawn on 64 by 16 device pixels gets
// the scales 2 and 0.5.
void StretchImage(DcState* s, cairo_surface_t* image, int x, int y, int w, int h) {
    int iw = cairo_image_surface_get_width(image), ih = cairo_image_surface_get_height(image);
    RECT d = DeviceRect(s, x, y, x + w, y + h);
    int dw = d.right - d.left, dh = d.bottom - d.top;
    // Also guards the divisions below; an empty image or target draws nothing and leaves the
    // context untouched.
    if (iw <= 0 || ih <= 0 || dw <= 0 || dh <= 0) return;
    cairo_save(s->cr);
    AddRectangle(s, d.left, d.top, dw, dh);
    cairo_clip(s->cr);
    cairo_translate(s->cr, d.left, d.top);
    cairo_scale(s->cr, static_cast<double>(dw) / iw, static_cast<double>(dh) / ih);
    cairo_set_source_surface(s->cr, image, 0, 0);
    // Pixels stay sharp at their own size; a smaller picture is averaged.
    bool own = dw == iw && dh == ih;
    cairo_pattern_set_filter(cairo_get_source(s->cr), own ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_GOOD);
    cairo_paint(s->cr);
    cairo_restore(s->cr);
}

// Changes the image in place to grey at half its opacity, so a second call would halve it again.
// Images of other formats than ARGB32 are left as they are.
void GreyImage(cairo_surface_t* image) {
    cairo_surface_flush(image);
    unsigned char* data = cairo_image_surface_get_data(image);
    if (!data || cairo_image_surface_get_format(image) != CAIRO_FORMAT_ARGB32) return;
    const int w = cairo_image_surface_get_width(image), h = cairo_image_surface_get_height(image);
    const int stride = cairo_image_surface_get_stride(image);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            unsigned char* p = data + static_cast<ptrdiff_t>(y) * stride + 4 * x;
            uint32_t v;
            std::memcpy(&v, p, 4);
            // Premultiplied channels: the grey stays premultiplied when both halve.
            uint32_t a = v >> 24, r = (v >> 16) & 0xff, g = (v >> 8) & 0xff, b = v & 0xff;
            // The weights add up to 1000, so the grey is no larger than the largest channel and
            // thus no larger than alpha, as premultiplied pixels require. Opaque red gives 255 *
            // 299 / 1000 = 76, then grey 38 with alpha 127 after halving.
            uint32_t lum = (r * 299 + g * 587 + b * 114) / 1000;
            a /= 2, lum /= 2;
            v = (a << 24) | (lum << 16) | (lum << 8) | lum;
            std::memcpy(p, &v, 4);
        }
    }
    cairo_surface_mark_dirty(image);
}

}  // namespace platform::drawing

namespace {

using platform::drawing::DevicePoint;
using platform::drawing::DeviceRect;
using platform::drawing::AddRectangle;
using platform::drawing::StateOf;

// Does not look at the kind of the object; the caller has to test it before using the fields that
// belong to that kind.
const GdiObjectData* DataOf(const CGdiObject* o) { return o ? static_cast<const GdiObjectData*>(o->m_hObject) : nullptr; }

// The pen in use, in device pixels.
struct PenUse {
    // These defaults, a solid black line of one pixel, apply when no pen is selected.
    int style = PS_SOLID;
    int width = 1;  // device pixels
    COLORREF color = 0;
};

PenUse PenOf(const DcState* s) {
    PenUse p;
    int logical = 1;
    if (const GdiObjectData* d = DataOf(s->pen); d && d->kind == GdiKind::Pen) {
        p.style = d->style;
        logical = d->width;
        p.color = d->color;
    }
    // Width 0 means one device pixel in any mapping. Width 1 means that in MM_TEXT alone; in other
    // modes it is a logical width and is scaled like the rest.
    bool cosmetic = logical == 0 || (logical == 1 && s->mapping.mode == MM_TEXT);
    if (!cosmetic) {
        // A scaled pen does not vanish: width 3 at scale 0.1 rounds to 0 and is raised to 1.
        p.width = std::max(1, static_cast<int>(std::lround(logical * std::fabs(platform::drawing::ScaleX(s)))));
        if (p.style != PS_NULL) p.style = PS_SOLID;  // styled lines are for cosmetic pens only
    }
    // An inside frame is stroked like a solid line, with the same placement.
    if (p.style == PS_INSIDEFRAME) p.style = PS_SOLID;
    return p;
}

// Strokes the path that `path` makes with the pen: gaps of styled lines take
// the background colour in OPAQUE mode. False for a null pen.
template <class Path>
bool Stroke(DcState* s, Path path) {
    // `path` may be called twice, since cairo_stroke consumes the current path. It must therefore
    // build the same path each time and have no other effect.
    PenUse p = PenOf(s);
    if (p.style == PS_NULL) return false;
    cairo_t* cr = s->cr;
    cairo_set_line_width(cr, p.width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    // Lengths of line and gap in turn, in device pixels. PS_DASHDOTDOT repeats after 9 + 3 + 3 + 3
    // + 3 + 3 = 24 pixels. Styles without a case leave n at 0 and the array unread.
    double dash[6];
    int n = 0;
    switch (p.style) {
        case PS_DASH: dash[0] = 18, dash[1] = 6, n = 2; break;
        case PS_DOT: dash[0] = 3, dash[1] = 3, n = 2; break;
        case PS_DASHDOT: dash[0] = 9, dash[1] = 6, dash[2] = 3, dash[3] = 6, n = 4; break;
        case PS_DASHDOTDOT: dash[0] = 9, dash[1] = 3, dash[2] = 3, dash[3] = 3, dash[4] = 3, dash[5] = 3, n = 6; break;
        default: break;
    }
    // A solid line in the background colour goes down first; the dashes drawn over it leave it
    // visible in the gaps.
    if (n && s->bkMode == OPAQUE) {
        SetSourceColor(cr, s->bk);
        cairo_set_dash(cr, nullptr, 0, 0);
        path();
        platform::drawing::CutFarBox(s, false);
        cairo_stroke(cr);
    }
    SetSourceColor(cr, p.color);
    // A count of 0 switches dashing off, which gives the solid line.
    cairo_set_dash(cr, dash, n, 0);
    path();
    platform::drawing::CutFarBox(s, false);
    cairo_stroke(cr);
    // The dash is state of the shared context and would carry over into later strokes.
    cairo_set_dash(cr, nullptr, 0, 0);
    return true;
}

// Pixel centre offset for a pen of odd width, so lines cover whole pixels.
double Half(const DcState* s) { return (PenOf(s).width % 2) ? 0.5 : 0.0; }

// Fills the path with the selected brush.
template <class Path>
void Fill(DcState* s, Path path, const CBrush* brush) {
    // Without a usable brush nothing is drawn and `path` is not called, which is how a shape stays
    // hollow.
    cairo_pattern_t* mask = nullptr;
    if (!platform::drawing::SetBrushSource(s, brush, &mask)) return;
    path();
    platform::drawing::CutFarBox(s, true);
    if (!mask) {
        cairo_fill(s->cr);
        return;
    }
    // For a transparent hatch the path becomes the clip and the hatch colour is painted through
    // the tile. The save and restore take that clip away again.
    cairo_save(s->cr);
    cairo_clip(s->cr);
    cairo_mask(s->cr, mask);
    cairo_restore(s->cr);
    // SetBrushSource handed this pattern over, so it is released here.
    cairo_pattern_destroy(mask);
}

// Lines and shapes under the DC's binary raster operation. Anything but
// R2_COPYPEN on an image surface is drawn into a group first; the pixels the
// group covers are then combined with the surface bit by bit. On other
// surfaces R2_NOP drops the drawing and every other mode draws as R2_COPYPEN.
class RopScope {
public:
    // Create the scope before the first drawing call of a shape and let it end after the last one;
    // the combining happens in the destructor. A return in between is covered as well.
    explicit RopScope(DcState* s) : s_(s) {
        cairo_surface_t* target = s->surface;
        // Combine works on 4-byte pixels in memory, so just the two image formats with colour in
        // the low 24 bits qualify.
        image_ = s->kind == SurfaceKind::Image && target && cairo_surface_get_type(target) == CAIRO_SURFACE_TYPE_IMAGE &&
                 (cairo_image_surface_get_format(target) == CAIRO_FORMAT_RGB24 ||
                  cairo_image_surface_get_format(target) == CAIRO_FORMAT_ARGB32);
        active_ = s->rop2 != R2_COPYPEN && (image_ || s->rop2 == R2_NOP);
        // From here on drawing through s->cr lands in the group. Saves and restores made inside
        // the scope must balance, or the pop in the destructor would not match.
        if (active_) cairo_push_group(s->cr);
    }
    ~RopScope() {
        if (!active_) return;
        cairo_pattern_t* group = cairo_pop_group(s_->cr);
        // For R2_NOP on a surface that is no image, the group is dropped without being used, so
        // nothing appears.
        if (image_) Combine(group);
        cairo_pattern_destroy(group);
    }
    // A copy would pop the group a second time.
    RopScope(const RopScope&) = delete;
    RopScope& operator=(const RopScope&) = delete;

private:
    // Renders the group into a layer as large as the target, then merges the covered pixels into
    // the target's memory.
    void Combine(cairo_pattern_t* group) {
        cairo_surface_t* target = s_->surface;
        int w = cairo_image_surface_get_width(target), h = cairo_image_surface_get_height(target);
        cairo_surface_t* layer = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        cairo_t* lc = cairo_create(layer);
        cairo_matrix_t m;
        // A source is fixed to the user space in force when it is set. It is set under the DC's
        // matrix so that the group lands where it was drawn; the identity matrix afterwards makes
        // the paint cover the whole layer.
        cairo_get_matrix(s_->cr, &m);
        cairo_set_matrix(lc, &m);
        cairo_set_source(lc, group);  // locked to the DC's user space
        cairo_identity_matrix(lc);
        cairo_paint(lc);
        cairo_destroy(lc);
        // Both surfaces are accessed directly below, so cairo must finish its own drawing on them
        // first.
        cairo_surface_flush(layer);
        cairo_surface_flush(target);
        const unsigned char* src = cairo_image_surface_get_data(layer);
        unsigned char* dst = cairo_image_surface_get_data(target);
        int srcStride = cairo_image_surface_get_stride(layer), dstStride = cairo_image_surface_get_stride(target);
        // The R2 codes run from 1 to 16, and the code less one is a truth table of four bits over
        // pen and destination. R2_XORPEN is 7, giving 6 = 4 + 2: pen without destination, or
        // destination without pen. R2_COPYPEN is 13, giving 12 = 8 + 4, which is the pen itself.
        unsigned table = static_cast<unsigned>(s_->rop2 - 1);
        for (int y = 0; y < h; ++y) {
            const unsigned char* srow = src + static_cast<ptrdiff_t>(y) * srcStride;
            unsigned char* drow = dst + static_cast<ptrdiff_t>(y) * dstStride;
            for (int x = 0; x < w; ++x) {
                uint32_t sp, dp;
                std::memcpy(&sp, srow + 4 * x, 4);
                uint32_t a = sp >> 24;
                // Skipping low alpha also keeps the division below away from zero.
                if (a < 128) continue;  // shapes are drawn without smoothing: covered or not
                // Colour of the pen or brush (the layer's pixels are premultiplied).
                uint32_t p = 0;
                // Undoes the premultiplication with rounding. A channel of 100 at alpha 200 gives
                // (25500 + 100) / 200 = 128; the minimum stops a result above 255 from spilling
                // into the next channel.
                for (int shift = 0; shift < 24; shift += 8)
                    p |= std::min<uint32_t>(255, (((sp >> shift) & 0xff) * 255 + a / 2) / a) << shift;
                std::memcpy(&dp, drow + 4 * x, 4);
                uint32_t d = dp & 0xFFFFFF, out = 0;
                if (table & 8) out |= p & d;
                if (table & 4) out |= p & ~d;
                if (table & 2) out |= ~p & d;
                if (table & 1) out |= ~p & ~d;
                // The complements set bits above the colour too, so the result is cut to 24 bits
                // and the target's top byte is kept.
                dp = (dp & 0xFF000000u) | (out & 0xFFFFFF);
                std::memcpy(drow + 4 * x, &dp, 4);
            }
        }
        // Needed because the pixels were changed without cairo knowing.
        cairo_surface_mark_dirty(target);
        cairo_surface_destroy(layer);
    }

    // Not owned; the state and its context must outlive the scope.
    DcState* s_;
    bool image_ = false;
    bool active_ = false;
};

// Device points of logical ones.
std::vector<POINT> DevicePoints(const DcState* s, const POINT* points, int count) {
    // The count must not be negative, as it becomes an unsigned size. The callers have checked it
    // by then.
    std::vector<POINT> out(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) out[static_cast<size_t>(i)] = DevicePoint(s, points[i].x, points[i].y);
    return out;
}

// Whether the mapping mirrors one axis (arcs then turn the other way on the device).
bool Mirrored(const DcState* s) { return platform::drawing::ScaleX(s) * platform::drawing::ScaleY(s) < 0; }

enum class ArcKind { Arc, Pie, Chord };

// Shared body of Arc, Pie and Chord. The two points merely give directions from the centre and
// need not lie on the ellipse.
BOOL DrawArc(CDC* dc, ArcKind kind, int left, int top, int right, int bottom, int x1, int y1, int x2, int y2) {
    DcState* s = StateOf(dc);
    if (!s) return FALSE;
    RECT r = DeviceRect(s, left, top, right, bottom);
    // An empty box leaves before the RopScope, so no group is opened for it.
    if (r.right <= r.left || r.bottom <= r.top) return FALSE;
    POINT p1 = DevicePoint(s, x1, y1), p2 = DevicePoint(s, x2, y2);
    RopScope rop(s);
    double cx = (r.left + r.right) / 2.0, cy = (r.top + r.bottom) / 2.0;
    // One pixel less than the box, because the right and bottom edges are exclusive. A box from 0
    // to 11 has its centre at 5.5 and radius 5, so the outline runs from 0.5 to 10.5 through the
    // centres of pixels 0 and 10. The minimum of 0.5 avoids a zero divisor and a zero scale.
    double rx = std::max(0.5, (r.right - r.left - 1) / 2.0), ry = std::max(0.5, (r.bottom - r.top - 1) / 2.0);
    // Dividing by the radii turns the ellipse into the unit circle that the path below draws, so
    // the angles fit its scaled space.
    double a1 = std::atan2((p1.y - cy) / ry, (p1.x - cx) / rx);
    double a2 = std::atan2((p2.y - cy) / ry, (p2.x - cx) / rx);
    bool negative = !Mirrored(s);  // counterclockwise on a y-down device
    auto path = [&] {
        // The scale applies while the path is built and is undone before stroking; otherwise the
        // pen would be stretched with the ellipse.
        cairo_save(s->cr);
        cairo_translate(s->cr, cx, cy);
        cairo_scale(s->cr, rx, ry);
        cairo_new_path(s->cr);
        // Starting at the centre makes the closing line and the line to the arc form the two
        // radii. A chord has no such start, so closing it joins the ends of the arc.
        if (kind == ArcKind::Pie) cairo_move_to(s->cr, 0, 0);
        // The end angle is moved a full turn where needed to lie beyond the start in the drawing
        // direction. With a1 = 0 and a2 = pi/2 the end becomes -3pi/2, a three-quarter turn. Equal
        // angles give the whole ellipse.
        if (negative) cairo_arc_negative(s->cr, 0, 0, 1, a1, a2 >= a1 ? a2 - 2 * M_PI : a2);
        else cairo_arc(s->cr, 0, 0, 1, a1, a2 <= a1 ? a2 + 2 * M_PI : a2);
        if (kind != ArcKind::Arc) cairo_close_path(s->cr);
        cairo_restore(s->cr);
    };
    // An open arc has no inside and is not filled.
    if (kind != ArcKind::Arc) Fill(s, path, s->brush);
    Stroke(s, path);
    return TRUE;
}

}  // namespace

// The position is kept in logical units, so a later change of mapping also moves the place where
// the next line starts.
CPoint CDC::MoveTo(int x, int y) {
    DcState* s = StateOf(this);
    if (!s) return CPoint();
    CPoint old(s->position);
    s->position = POINT{x, y};
    return old;
}

CPoint CDC::GetCurrentPosition() const { return StateOf(this) ? CPoint(StateOf(this)->position) : CPoint(); }

// The current position moves to the end point even when a null pen or a zero length draws nothing.
BOOL CDC::LineTo(int x, int y) {
    DcState* s = StateOf(this);
    if (!s) return FALSE;
    RopScope rop(s);
    POINT a = DevicePoint(s, s->position.x, s->position.y), b = DevicePoint(s, x, y);
    double h = Half(s);
    // The end point itself is not drawn: stop half a pixel short along the line.
    double x0 = a.x + h, y0 = a.y + h, x1 = b.x + h, y1 = b.y + h;
    double dx = x1 - x0, dy = y1 - y0, len = std::sqrt(dx * dx + dy * dy);
    if (len > 0) {
        cairo_set_line_cap(s->cr, CAIRO_LINE_CAP_BUTT);
        // Shifts both ends back along the line. From (0,0) to (10,0) with a one-pixel pen the line
        // runs from 0 to 10 instead of 0.5 to 10.5, so pixels 0 to 9 are covered and pixel 10 is
        // left for a following line. Wider pens are not shifted.
        double back = PenOf(s).width > 1 ? 0 : h;
        Stroke(s, [&] {
            cairo_move_to(s->cr, x0 - dx / len * back, y0 - dy / len * back);
            cairo_line_to(s->cr, x1 - dx / len * back, y1 - dy / len * back);
        });
    }
    s->position = POINT{x, y};
    return TRUE;
}

BOOL CDC::Rectangle(int left, int top, int right, int bottom) {
    DcState* s = StateOf(this);
    if (!s) return FALSE;
    RopScope rop(s);
    RECT r = DeviceRect(s, left, top, right, bottom);
    Fill(s, [&] { AddRectangle(s, r.left, r.top, r.right - r.left, r.bottom - r.top); }, s->brush);
    double h = Half(s);
    // The outline lies inside the box: for 0 to 10 and a one-pixel pen it runs from 0.5 to 9.5 and
    // covers pixels 0 and 9. The fill before it takes the full box, so the pen has to come second.
    Stroke(s, [&] { AddRectangle(s, r.left + h, r.top + h, r.right - r.left - 1, r.bottom - r.top - 1); });
    return TRUE;
}

BOOL CDC::RoundRect(int left, int top, int right, int bottom, int width, int height) {
    DcState* s = StateOf(this);
    if (!s) return FALSE;
    RopScope rop(s);
    RECT r = DeviceRect(s, left, top, right, bottom);
    double h = Half(s);
    // width and height are the full axes of the corner ellipse, hence the halves. They are capped
    // at half the box: width 20 in a box 12 pixels wide gives a radius of 6, not 10.
    double rw = std::min<double>(std::fabs(width * platform::drawing::ScaleX(s)) / 2.0, (r.right - r.left) / 2.0);
    double rh = std::min<double>(std::fabs(height * platform::drawing::ScaleY(s)) / 2.0, (r.bottom - r.top) / 2.0);
    double l = r.left + h, t = r.top + h, rr = r.right - 1 + h, b = r.bottom - 1 + h;
    auto corner = [&](double cx, double cy, double a0) {
        cairo_save(s->cr);
        cairo_translate(s->cr, cx, cy);
        // Square corners have radius 0, and a zero scale would put the cairo context into an error
        // state.
        cairo_scale(s->cr, std::max(rw, 0.01), std::max(rh, 0.01));
        cairo_arc(s->cr, 0, 0, 1, a0, a0 + M_PI / 2);
        cairo_restore(s->cr);
    };
    auto path = [&] {
        cairo_new_path(s->cr);
        // The corners follow each other clockwise from the top right. cairo joins each arc to the
        // end of the last one with a straight line, which makes the sides, so the order matters.
        corner(rr - rw, t + rh, -M_PI / 2);
        corner(rr - rw, b - rh, 0);
        corner(l + rw, b - rh, M_PI / 2);
        corner(l + rw, t + rh, M_PI);
        cairo_close_path(s->cr);
    };
    Fill(s, path, s->brush);
    Stroke(s, path);
    return TRUE;
}

BOOL CDC::Ellipse(int left, int top, int right, int bottom) {
    DcState* s = StateOf(this);
    if (!s) return FALSE;
    RECT r = DeviceRect(s, left, top, right, bottom);
    // Tested before the RopScope is made, as in DrawArc.
    if (r.right <= r.left || r.bottom <= r.top) return FALSE;
    RopScope rop(s);
    auto path = [&] {
        cairo_save(s->cr);
        cairo_translate(s->cr, (r.left + r.right) / 2.0, (r.top + r.bottom) / 2.0);
        // The radii leave out the exclusive right and bottom pixel, with the same lower limit as
        // in DrawArc.
        cairo_scale(s->cr, std::max(0.5, (r.right - r.left - 1) / 2.0), std::max(0.5, (r.bottom - r.top - 1) / 2.0));
        cairo_new_path(s->cr);
        cairo_arc(s->cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(s->cr);
    };
    Fill(s, path, s->brush);
    Stroke(s, path);
    return TRUE;
}

BOOL CDC::Arc(int l, int t, int r, int b, int x1, int y1, int x2, int y2) {
    return DrawArc(this, ArcKind::Arc, l, t, r, b, x1, y1, x2, y2);
}
BOOL CDC::Pie(int l, int t, int r, int b, int x1, int y1, int x2, int y2) {
    return DrawArc(this, ArcKind::Pie, l, t, r, b, x1, y1, x2, y2);
}
BOOL CDC::Chord(int l, int t, int r, int b, int x1, int y1, int x2, int y2) {
    return DrawArc(this, ArcKind::Chord, l, t, r, b, x1, y1, x2, y2);
}

// Neither uses nor moves the current position, unlike LineTo.
BOOL CDC::Polyline(const POINT* points, int count) {
    DcState* s = StateOf(this);
    if (!s || !points || count < 2) return FALSE;
    RopScope rop(s);
    std::vector<POINT> d = DevicePoints(s, points, count);
    double h = Half(s);
    // A square cap reaches half a pen width past the last point, so that its pixel is covered too;
    // LineTo leaves it out.
    cairo_set_line_cap(s->cr, CAIRO_LINE_CAP_SQUARE);
    Stroke(s, [&] {
        cairo_move_to(s->cr, d[0].x + h, d[0].y + h);
        for (size_t i = 1; i < d.size(); ++i) cairo_line_to(s->cr, d[i].x + h, d[i].y + h);
    });
    // The cap is put back because other strokes on this context do not set it themselves.
    cairo_set_line_cap(s->cr, CAIRO_LINE_CAP_BUTT);
    return TRUE;
}

// A polygon is a PolyPolygon with one entry, so it shares the checks, fill rule and closing there.
BOOL CDC::Polygon(const POINT* points, int count) {
    INT n = count;
    return PolyPolygon(points, &n, 1);
}

// The points of all polygons stand one after another in `points`, and counts[i] says how many
// belong to each. Each polygon is closed here, so its first point need not be repeated.
BOOL CDC::PolyPolygon(const POINT* points, const INT* counts, int polygons) {
    DcState* s = StateOf(this);
    if (!s || !points || !counts || polygons < 1) return FALSE;
    int total = 0;
    for (int i = 0; i < polygons; ++i) {
        // One polygon with fewer than two points rejects the whole call before anything is drawn.
        if (counts[i] < 2) return FALSE;
        total += counts[i];
    }
    std::vector<POINT> d = DevicePoints(s, points, total);
    RopScope rop(s);
    double h = Half(s);
    auto path = [&] {
        cairo_new_path(s->cr);
        // Index of the current polygon's first point: with counts 3 and 4 it is 0 and then 3, out
        // of 7 points in all.
        size_t k = 0;
        for (int i = 0; i < polygons; ++i) {
            cairo_move_to(s->cr, d[k].x + h, d[k].y + h);
            for (int j = 1; j < counts[i]; ++j) cairo_line_to(s->cr, d[k + j].x + h, d[k + j].y + h);
            cairo_close_path(s->cr);
            k += static_cast<size_t>(counts[i]);
        }
    };
    // All polygons form one path, so the rule decides whether one lying inside another becomes a
    // hole. It applies to the clip of a hatched fill as well.
    cairo_set_fill_rule(s->cr, s->polyFill == WINDING ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
    Fill(s, path, s->brush);
    // Winding is cairo's default, and the other fills here count on it without setting it.
    cairo_set_fill_rule(s->cr, CAIRO_FILL_RULE_WINDING);
    Stroke(s, path);
    return TRUE;
}

// Uses the brush passed in, not the selected one, and paints directly without regard to the raster
// operation.
void CDC::FillRect(LPCRECT r, CBrush* brush) {
    DcState* s = StateOf(this);
    if (!s || !r) return;
    RECT d = DeviceRect(s, r->left, r->top, r->right, r->bottom);
    Fill(s, [&] { AddRectangle(s, d.left, d.top, d.right - d.left, d.bottom - d.top); }, brush);
}

void CDC::FillSolidRect(LPCRECT r, COLORREF color) {
    if (r) FillSolidRect(r->left, r->top, r->right - r->left, r->bottom - r->top, color);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF color) {
    DcState* s = StateOf(this);
    // An empty or negative size draws nothing; Draw3dRect counts on this for boxes one unit wide
    // or high.
    if (!s || cx <= 0 || cy <= 0) return;
    RECT d = DeviceRect(s, x, y, x + cx, y + cy);
    SetSourceColor(s->cr, color);
    AddRectangle(s, d.left, d.top, d.right - d.left, d.bottom - d.top);
    cairo_fill(s->cr);
}

void CDC::FrameRect(LPCRECT r, CBrush* brush) {
    DcState* s = StateOf(this);
    if (!s || !r) return;
    RECT d = DeviceRect(s, r->left, r->top, r->right, r->bottom);
    // Sizes are in device pixels, so the frame is one pixel thick at any scale.
    int w = d.right - d.left, h = d.bottom - d.top;
    if (w <= 0 || h <= 0) return;
    // The four strips overlap in the corners. They are filled as one path under the winding rule,
    // which keeps the corners covered.
    Fill(s, [&] {
        AddRectangle(s, d.left, d.top, w, 1);
        AddRectangle(s, d.left, d.bottom - 1, w, 1);
        AddRectangle(s, d.left, d.top, 1, h);
        AddRectangle(s, d.right - 1, d.top, 1, h);
    }, brush);
}

// All rectangles of the region go into one path and are filled together. An empty region draws
// nothing and still returns TRUE.
BOOL CDC::FillRgn(CRgn* region, CBrush* brush) {
    DcState* s = StateOf(this);
    const cairo_region_t* r = platform::drawing::RegionOf(region);
    if (!s || !r) return FALSE;
    // The region's coordinates are logical here.
    Fill(s, [&] {
        for (int i = 0; i < cairo_region_num_rectangles(r); ++i) {
            cairo_rectangle_int_t e;
            cairo_region_get_rectangle(r, i, &e);
            RECT d = DeviceRect(s, e.x, e.y, e.x + e.width, e.y + e.height);
            AddRectangle(s, d.left, d.top, d.right - d.left, d.bottom - d.top);
        }
    }, brush);
    return TRUE;
}

BOOL CDC::PaintRgn(CRgn* region) { return StateOf(this) ? FillRgn(region, StateOf(this)->brush) : FALSE; }

void CDC::Draw3dRect(LPCRECT r, COLORREF topLeft, COLORREF bottomRight) {
    if (r) Draw3dRect(r->left, r->top, r->right - r->left, r->bottom - r->top, topLeft, bottomRight);
}

// The first two strips stop one unit short, so the top right and bottom left corners belong to
// bottomRight. For a 10 by 5 box the top strip has 9 units and the bottom one 10.
void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight) {
    FillSolidRect(x, y, cx - 1, 1, topLeft);
    FillSolidRect(x, y, 1, cy - 1, topLeft);
    FillSolidRect(x + cx - 1, y, 1, cy, bottomRight);
    FillSolidRect(x, y + cy - 1, cx, 1, bottomRight);
}

void CDC::DrawFocusRect(LPCRECT r) {
    DcState* s = StateOf(this);
    if (!s || !r) return;
    // Every second logical unit is set, starting at the left: 0, 2 and 4 for a box from 0 to 5.
    // Right and bottom are exclusive, hence the - 1 for the far sides.
    for (int x = r->left; x < r->right; x += 2) {
        SetPixel(x, r->top, RGB(0, 0, 0));
        SetPixel(x, r->bottom - 1, RGB(0, 0, 0));
    }
    for (int y = r->top; y < r->bottom; y += 2) {
        SetPixel(r->left, y, RGB(0, 0, 0));
        SetPixel(r->right - 1, y, RGB(0, 0, 0));
    }
}

// Sets one device pixel even where a logical unit covers several. The return value is the colour
// asked for, not one read back.
COLORREF CDC::SetPixel(int x, int y, COLORREF color) {
    DcState* s = StateOf(this);
    if (!s) return 0xFFFFFFFFu;
    POINT p = DevicePoint(s, x, y);
    SetSourceColor(s->cr, color);
    AddRectangle(s, p.x, p.y, 1, 1);
    cairo_fill(s->cr);
    return color;
}

// Returns 0xFFFFFFFF for a point outside the surface or a DC that does not draw on an image. An
// RGB colour uses just 24 bits, so it cannot be mistaken for that.
COLORREF CDC::GetPixel(int x, int y) const {
    DcState* s = StateOf(this);
    if (!s || s->kind != platform::drawing::SurfaceKind::Image) return 0xFFFFFFFFu;
    POINT p = DevicePoint(s, x, y);
    // The pixel memory is indexed in surface pixels, so the base offset is added before the range
    // test.
    int px = p.x + s->base.x, py = p.y + s->base.y;
    cairo_surface_t* surf = s->surface;
    cairo_surface_flush(surf);
    int w = cairo_image_surface_get_width(surf), h = cairo_image_surface_get_height(surf);
    if (px < 0 || py < 0 || px >= w || py >= h) return 0xFFFFFFFFu;
    return platform::drawing::PixelAt(cairo_image_surface_get_data(surf), cairo_image_surface_get_stride(surf), px, py);
}
