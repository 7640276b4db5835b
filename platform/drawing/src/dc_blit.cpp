// CDC: block transfers with raster operations (BitBlt, StretchBlt, PatBlt,
// MaskBlt). The result is worked out pixel by pixel into an image of the
// destination rectangle, then painted through the destination's clip.
#include <cairo.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "platform/detail/drawing_internal.h"

using platform::drawing::DcState;
using platform::drawing::SurfaceKind;
using platform::drawing::StateOf;

namespace {

constexpr uint32_t kWhite = 0xFFFFFF;

uint32_t Packed(COLORREF c) { return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); }

// One raster operation over pattern, source and destination bits: the
// operation's bits are its truth table indexed by (P << 2) | (S << 1) | D.
uint32_t Rop3(unsigned rop3, uint32_t p, uint32_t s, uint32_t d) {
    uint32_t r = 0;
    for (unsigned i = 0; i < 8; ++i) {
        if (!(rop3 & (1u << i))) continue;
        r |= ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
    }
    return r & kWhite;
}

bool UsesSource(unsigned rop3) { return ((rop3 >> 2) & 0x33) != (rop3 & 0x33); }
bool UsesPattern(unsigned rop3) { return ((rop3 >> 4) & 0x0F) != (rop3 & 0x0F); }
bool UsesDestination(unsigned rop3) { return ((rop3 >> 1) & 0x55) != (rop3 & 0x55); }

// Rop3 with the common operations worked out directly (a window's double
// buffer is copied with SRCCOPY at every paint).
uint32_t QuickRop3(unsigned rop3, uint32_t p, uint32_t s, uint32_t d) {
    switch (rop3) {
        case 0xCC: return s & kWhite;        // SRCCOPY
        case 0xF0: return p & kWhite;        // PATCOPY
        case 0x00: return 0;                 // BLACKNESS
        case 0xFF: return kWhite;            // WHITENESS
        case 0x66: return (s ^ d) & kWhite;  // SRCINVERT
        case 0x88: return (s & d) & kWhite;  // SRCAND
        case 0xEE: return (s | d) & kWhite;  // SRCPAINT
        case 0x5A: return (p ^ d) & kWhite;  // PATINVERT
        case 0x55: return ~d & kWhite;       // DSTINVERT
        default: return Rop3(rop3, p, s, d);
    }
}

bool IsMonochrome(const DcState* s) { return s->bitmap && s->bitmap->IsMonochrome(); }

// Reads pixels of an image surface (surface coordinates); white outside it.
class Pixels {
public:
    explicit Pixels(cairo_surface_t* surface) : surface_(surface) {
        if (!surface || cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE) return;
        cairo_surface_flush(surface);
        data_ = cairo_image_surface_get_data(surface);
        stride_ = cairo_image_surface_get_stride(surface);
        w_ = cairo_image_surface_get_width(surface);
        h_ = cairo_image_surface_get_height(surface);
    }
    bool ok() const { return data_ != nullptr; }
    // The pixels from x to x + n of row y when all lie inside the image.
    const unsigned char* span(int x, int y, int n) const {
        if (!data_ || x < 0 || y < 0 || n < 0 || x + n > w_ || y >= h_) return nullptr;
        return data_ + static_cast<ptrdiff_t>(y) * stride_ + 4 * static_cast<ptrdiff_t>(x);
    }
    uint32_t at(int x, int y) const {
        if (!data_ || x < 0 || y < 0 || x >= w_ || y >= h_) return kWhite;
        uint32_t v;
        std::memcpy(&v, data_ + static_cast<ptrdiff_t>(y) * stride_ + 4 * x, 4);
        return v & kWhite;
    }

private:
    cairo_surface_t* surface_;
    unsigned char* data_ = nullptr;
    int stride_ = 0, w_ = 0, h_ = 0;
};

// The brush of the DC rendered over a device rectangle (packed colours).
std::vector<uint32_t> PatternPixels(DcState* s, const RECT& d, bool monoDestination) {
    int w = d.right - d.left, h = d.bottom - d.top;
    std::vector<uint32_t> out(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
    cairo_surface_t* tile = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    cairo_t* c = cairo_create(tile);
    cairo_translate(c, -d.left, -d.top);
    cairo_t* keep = s->cr;
    s->cr = c;
    bool any = platform::drawing::SetBrushSource(s, s->brush);
    s->cr = keep;
    if (any) cairo_paint(c);
    cairo_destroy(c);
    Pixels px(tile);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint32_t v = px.at(x, y);
            if (monoDestination) {
                int lum = (((v >> 16) & 0xff) * 30 + ((v >> 8) & 0xff) * 59 + (v & 0xff) * 11) / 100;
                v = lum >= 128 ? kWhite : 0;
            }
            out[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] = v;
        }
    cairo_surface_destroy(tile);
    return out;
}

// Paints an image over the device rectangle through the destination's clip.
void PaintResult(DcState* s, cairo_surface_t* image, const RECT& d) {
    cairo_save(s->cr);
    if (s->kind == SurfaceKind::Image) cairo_set_operator(s->cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(s->cr, image, d.left, d.top);
    cairo_pattern_set_filter(cairo_get_source(s->cr), CAIRO_FILTER_NEAREST);
    platform::drawing::AddRectangle(s, d.left, d.top, d.right - d.left, d.bottom - d.top);
    cairo_fill(s->cr);
    cairo_restore(s->cr);
}

struct MaskUse {
    const CBitmap* bitmap = nullptr;
    int x = 0, y = 0;
};

// The common transfer: destination x, y, w, h and source rectangle in
// logical units; `back` is the operation where a mask is black.
BOOL Transfer(CDC* dcDst, int x, int y, int w, int h, CDC* dcSrc, int xs, int ys, int ws, int hs, unsigned fore,
              unsigned back, const MaskUse& mask) {
    DcState* s = StateOf(dcDst);
    if (!s || w == 0 || h == 0) return FALSE;
    bool needSource = UsesSource(fore) || UsesSource(back);
    DcState* src = dcSrc ? StateOf(dcSrc) : nullptr;
    if (needSource && (!src || src->kind != SurfaceKind::Image)) return FALSE;
    RECT d = platform::drawing::DeviceRect(s, x, y, x + w, y + h);
    int dw = d.right - d.left, dh = d.bottom - d.top;
    if (dw <= 0 || dh <= 0) return TRUE;
    bool monoDst = IsMonochrome(s);
    RECT sr{0, 0, 0, 0};
    if (needSource) sr = platform::drawing::DeviceRect(src, xs, ys, xs + ws, ys + hs);
    int sw = sr.right - sr.left, sh = sr.bottom - sr.top;
    if (needSource && (sw <= 0 || sh <= 0)) return TRUE;
    bool monoSrc = needSource && IsMonochrome(src);
    Pixels source(needSource ? src->surface : nullptr);
    Pixels dest(s->kind == SurfaceKind::Image ? s->surface : nullptr);
    std::vector<uint32_t> pattern;
    if (UsesPattern(fore) || UsesPattern(back)) pattern = PatternPixels(s, d, monoDst);
    Pixels maskPixels(mask.bitmap ? mask.bitmap->Surface() : nullptr);
    uint32_t srcBk = src ? Packed(src->bk) : kWhite;
    uint32_t dstBk = Packed(s->bk), dstText = Packed(s->text);

    cairo_surface_t* result = cairo_image_surface_create(CAIRO_FORMAT_RGB24, dw, dh);
    unsigned char* out = cairo_image_surface_get_data(result);
    int stride = cairo_image_surface_get_stride(result);
    const bool readsDestination = UsesDestination(fore) || (mask.bitmap && UsesDestination(back));
    // The source column of every destination column, worked out once.
    std::vector<int> columns;
    if (needSource) {
        columns.resize(static_cast<size_t>(dw));
        for (int i = 0; i < dw; ++i)
            columns[static_cast<size_t>(i)] = sr.left + static_cast<int>(static_cast<int64_t>(i) * sw / dw) + src->base.x;
    }
    // A plain copy of colour pixels at their size takes whole rows (the
    // result is RGB24: the fourth byte is not read).
    const bool rowCopy = needSource && fore == 0xCC && !mask.bitmap && !monoSrc && !monoDst && sw == dw;
    for (int j = 0; j < dh; ++j) {
        const int sy = needSource ? sr.top + static_cast<int>(static_cast<int64_t>(j) * sh / dh) + src->base.y : 0;
        unsigned char* row = out + static_cast<ptrdiff_t>(j) * stride;
        if (rowCopy) {
            if (const unsigned char* from = source.span(columns[0], sy, dw)) {
                std::memcpy(row, from, 4 * static_cast<size_t>(dw));
                continue;
            }
        }
        for (int i = 0; i < dw; ++i) {
            uint32_t sv = 0;
            if (needSource) {
                sv = source.at(columns[static_cast<size_t>(i)], sy);
                if (monoSrc && !monoDst) sv = sv == kWhite ? dstBk : dstText;
                else if (!monoSrc && monoDst) sv = sv == srcBk ? kWhite : 0;
            }
            uint32_t dv = readsDestination ? dest.at(d.left + i + s->base.x, d.top + j + s->base.y) : 0;
            uint32_t pv = pattern.empty() ? 0 : pattern[static_cast<size_t>(j) * static_cast<size_t>(dw) + static_cast<size_t>(i)];
            unsigned rop = fore;
            if (mask.bitmap) rop = maskPixels.at(mask.x + i, mask.y + j) == kWhite ? fore : back;
            uint32_t r = QuickRop3(rop, pv, sv, dv);
            if (monoDst) r = r == kWhite ? kWhite : (r == 0 ? 0 : ((r >> 16) + ((r >> 8) & 0xff) + (r & 0xff) >= 384 ? kWhite : 0));
            std::memcpy(row + 4 * i, &r, 4);
        }
    }
    cairo_surface_mark_dirty(result);
    PaintResult(s, result, d);
    cairo_surface_destroy(result);
    return TRUE;
}

}  // namespace

BOOL CDC::BitBlt(int x, int y, int width, int height, CDC* source, int xSource, int ySource, DWORD rop) {
    unsigned r = (rop >> 16) & 0xFF;
    return Transfer(this, x, y, width, height, source, xSource, ySource, width, height, r, r, MaskUse{});
}

BOOL CDC::StretchBlt(int x, int y, int width, int height, CDC* source, int xSource, int ySource, int sourceWidth,
                     int sourceHeight, DWORD rop) {
    unsigned r = (rop >> 16) & 0xFF;
    return Transfer(this, x, y, width, height, source, xSource, ySource, sourceWidth, sourceHeight, r, r, MaskUse{});
}

BOOL CDC::PatBlt(int x, int y, int width, int height, DWORD rop) {
    unsigned r = (rop >> 16) & 0xFF;
    if (UsesSource(r)) return FALSE;
    return Transfer(this, x, y, width, height, nullptr, 0, 0, 0, 0, r, r, MaskUse{});
}

BOOL CDC::MaskBlt(int x, int y, int width, int height, CDC* source, int xSource, int ySource, CBitmap& mask,
                  int xMask, int yMask, DWORD rop) {
    unsigned fore = (rop >> 16) & 0xFF, back = (rop >> 24) & 0xFF;
    if (!mask.Surface() || !mask.IsMonochrome()) return FALSE;
    MaskUse m{&mask, xMask, yMask};
    return Transfer(this, x, y, width, height, source, xSource, ySource, width, height, fore, back, m);
}

void CDC::InvertRect(LPCRECT r) {
    if (r) PatBlt(r->left, r->top, r->right - r->left, r->bottom - r->top, DSTINVERT);
}
