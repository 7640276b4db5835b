// CDC: state, selection, origin and clipping, lines, shapes and copies.
#include <cairo.h>

#include <cmath>
#include <cstring>

#include "drawing_internal.h"

using platform::drawing::DcState;
using platform::drawing::GdiKind;
using platform::drawing::GdiObjectData;
using platform::drawing::SetSourceColor;

namespace platform::drawing {

void ResetTransform(DcState* s) {
    cairo_reset_clip(s->cr);
    cairo_identity_matrix(s->cr);
    RECT c = s->baseClip;
    if (c.right > c.left && c.bottom > c.top) {
        cairo_rectangle(s->cr, c.left, c.top, c.right - c.left, c.bottom - c.top);
        cairo_clip(s->cr);
    }
    cairo_translate(s->cr, s->base.x + s->viewport.x, s->base.y + s->viewport.y);
}

DcState* NewDcState(cairo_surface_t* surface, POINT origin, RECT clip) {
    auto* s = new DcState;
    s->surface = cairo_surface_reference(surface);
    s->cr = cairo_create(surface);
    cairo_set_antialias(s->cr, CAIRO_ANTIALIAS_NONE);
    s->base = origin;
    s->baseClip = clip;
    s->pen = static_cast<CPen*>(StockObject(BLACK_PEN));
    s->brush = static_cast<CBrush*>(StockObject(WHITE_BRUSH));
    s->font = static_cast<CFont*>(StockObject(DEFAULT_GUI_FONT));
    ResetTransform(s);
    return s;
}

void FreeDcState(DcState* s) {
    if (!s) return;
    cairo_destroy(s->cr);
    cairo_surface_destroy(s->surface);
    delete s;
}

}  // namespace platform::drawing

namespace {

DcState* St(const CDC* dc) { return reinterpret_cast<DcState*>(dc->m_hDC); }

const GdiObjectData* DataOf(const CGdiObject* o) { return o ? static_cast<const GdiObjectData*>(o->m_hObject) : nullptr; }

// The pen in use: style, width and colour (a deleted pen draws as black).
struct PenUse {
    int style = PS_SOLID;
    int width = 1;
    COLORREF color = 0;
};

PenUse PenOf(const DcState* s) {
    PenUse p;
    if (const GdiObjectData* d = DataOf(s->pen); d && d->kind == GdiKind::Pen) {
        p.style = d->style;
        p.width = d->width;
        p.color = d->color;
    }
    return p;
}

// Whether the brush fills, and with which colour.
bool BrushColor(const DcState*, const CBrush* brush, COLORREF* color) {
    const GdiObjectData* d = DataOf(brush);
    if (!d || d->kind != GdiKind::Brush || d->style == BS_NULL) return false;
    *color = d->color;
    return true;
}

bool ApplyPen(DcState* s) {
    PenUse p = PenOf(s);
    if (p.style == PS_NULL) return false;
    SetSourceColor(s->cr, p.color);
    cairo_set_line_width(s->cr, p.width);
    cairo_set_line_cap(s->cr, CAIRO_LINE_CAP_SQUARE);
    double dash[4];
    int n = 0;
    switch (p.style) {
        case PS_DASH: dash[0] = 6, dash[1] = 2, n = 2; break;
        case PS_DOT: dash[0] = 1, dash[1] = 1, n = 2; break;
        case PS_DASHDOT: dash[0] = 6, dash[1] = 2, dash[2] = 1, dash[3] = 2, n = 4; break;
        case PS_DASHDOTDOT: dash[0] = 6, dash[1] = 2, dash[2] = 1, dash[3] = 2, n = 4; break;
        default: break;
    }
    if (n) cairo_set_line_cap(s->cr, CAIRO_LINE_CAP_BUTT);
    cairo_set_dash(s->cr, dash, n, 0);
    return true;
}

// Pixel centre offset for a pen of odd width, so lines cover whole pixels.
double Half(const DcState* s) { return (PenOf(s).width % 2) ? 0.5 : 0.0; }

}  // namespace

CDC::CDC() = default;

CDC::~CDC() {
    if (owns_) DeleteDC();
}

DcState* CDC::State() const { return St(this); }

cairo_t* CDC::Cairo() const { return St(this) ? St(this)->cr : nullptr; }

BOOL CDC::CreateCompatibleDC(CDC*) {
    if (m_hDC) return FALSE;
    cairo_surface_t* one = platform::drawing::NewImage(1, 1, RGB(0, 0, 0));
    DcState* s = platform::drawing::NewDcState(one, POINT{0, 0}, RECT{0, 0, 0, 0});
    cairo_surface_destroy(one);
    m_hDC = reinterpret_cast<HDC>(s);
    owns_ = true;
    return TRUE;
}

BOOL CDC::DeleteDC() {
    if (!m_hDC) return FALSE;
    if (owns_) platform::drawing::FreeDcState(St(this));
    m_hDC = nullptr;
    owns_ = false;
    return TRUE;
}

BOOL CDC::Attach(HDC dc) {
    if (m_hDC || !dc) return FALSE;
    m_hDC = dc;
    owns_ = false;
    return TRUE;
}

HDC CDC::Detach() {
    HDC h = m_hDC;
    m_hDC = nullptr;
    owns_ = false;
    return h;
}

CPen* CDC::SelectObject(CPen* pen) {
    DcState* s = St(this);
    if (!s || !pen) return nullptr;
    CPen* old = s->pen;
    s->pen = pen;
    return old;
}

CBrush* CDC::SelectObject(CBrush* brush) {
    DcState* s = St(this);
    if (!s || !brush) return nullptr;
    CBrush* old = s->brush;
    s->brush = brush;
    return old;
}

CFont* CDC::SelectObject(CFont* font) {
    DcState* s = St(this);
    if (!s || !font) return nullptr;
    CFont* old = s->font;
    s->font = font;
    return old;
}

CBitmap* CDC::SelectObject(CBitmap* bitmap) {
    DcState* s = St(this);
    if (!s || !bitmap || !bitmap->Surface()) return nullptr;
    CBitmap* old = s->bitmap;
    cairo_destroy(s->cr);
    cairo_surface_destroy(s->surface);
    s->surface = cairo_surface_reference(bitmap->Surface());
    s->cr = cairo_create(s->surface);
    cairo_set_antialias(s->cr, CAIRO_ANTIALIAS_NONE);
    s->bitmap = bitmap;
    s->baseClip = RECT{0, 0, 0, 0};
    platform::drawing::ResetTransform(s);
    return old;
}

CGdiObject* CDC::SelectStockObject(int index) {
    CGdiObject* o = platform::drawing::StockObject(index);
    if (auto* p = dynamic_cast<CPen*>(o)) return SelectObject(p);
    if (auto* b = dynamic_cast<CBrush*>(o)) return SelectObject(b);
    if (auto* f = dynamic_cast<CFont*>(o)) return SelectObject(f);
    return nullptr;
}

CFont* CDC::GetCurrentFont() const { return St(this) ? St(this)->font : nullptr; }
CPen* CDC::GetCurrentPen() const { return St(this) ? St(this)->pen : nullptr; }
CBrush* CDC::GetCurrentBrush() const { return St(this) ? St(this)->brush : nullptr; }
CBitmap* CDC::GetCurrentBitmap() const { return St(this) ? St(this)->bitmap : nullptr; }

COLORREF CDC::SetTextColor(COLORREF color) {
    DcState* s = St(this);
    if (!s) return 0;
    COLORREF old = s->text;
    s->text = color;
    return old;
}
COLORREF CDC::GetTextColor() const { return St(this) ? St(this)->text : 0; }

COLORREF CDC::SetBkColor(COLORREF color) {
    DcState* s = St(this);
    if (!s) return 0;
    COLORREF old = s->bk;
    s->bk = color;
    return old;
}
COLORREF CDC::GetBkColor() const { return St(this) ? St(this)->bk : 0; }

int CDC::SetBkMode(int mode) {
    DcState* s = St(this);
    if (!s || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
    int old = s->bkMode;
    s->bkMode = mode;
    return old;
}
int CDC::GetBkMode() const { return St(this) ? St(this)->bkMode : 0; }

CPoint CDC::SetViewportOrg(int x, int y) {
    DcState* s = St(this);
    if (!s) return CPoint();
    CPoint old(s->viewport);
    // Keep the clip set by the caller: move the matrix only.
    cairo_translate(s->cr, x - s->viewport.x, y - s->viewport.y);
    s->viewport = POINT{x, y};
    return old;
}

CPoint CDC::GetViewportOrg() const { return St(this) ? CPoint(St(this)->viewport) : CPoint(); }

CPoint CDC::OffsetViewportOrg(int dx, int dy) {
    CPoint old = GetViewportOrg();
    SetViewportOrg(old.x + dx, old.y + dy);
    return old;
}

int CDC::IntersectClipRect(int left, int top, int right, int bottom) {
    DcState* s = St(this);
    if (!s) return 0;
    cairo_rectangle(s->cr, left, top, right - left, bottom - top);
    cairo_clip(s->cr);
    return right > left && bottom > top ? 2 : 1;  // simple region / null region
}

int CDC::GetClipBox(LPRECT r) const {
    DcState* s = St(this);
    if (!s || !r) return 0;
    double x1, y1, x2, y2;
    cairo_clip_extents(s->cr, &x1, &y1, &x2, &y2);
    r->left = static_cast<LONG>(std::floor(x1));
    r->top = static_cast<LONG>(std::floor(y1));
    r->right = static_cast<LONG>(std::ceil(x2));
    r->bottom = static_cast<LONG>(std::ceil(y2));
    return r->right > r->left && r->bottom > r->top ? 2 : 1;
}

int CDC::SaveDC() {
    DcState* s = St(this);
    if (!s) return 0;
    cairo_save(s->cr);
    s->saved.push_back({s->pen, s->brush, s->font, s->text, s->bk, s->bkMode, s->viewport});
    return static_cast<int>(s->saved.size());
}

BOOL CDC::RestoreDC(int saved) {
    DcState* s = St(this);
    if (!s || s->saved.empty()) return FALSE;
    int n = static_cast<int>(s->saved.size());
    int target = saved < 0 ? n + saved + 1 : saved;  // -1: the last one
    if (target < 1 || target > n) return FALSE;
    while (static_cast<int>(s->saved.size()) >= target) {
        const auto& v = s->saved.back();
        s->pen = v.pen, s->brush = v.brush, s->font = v.font;
        s->text = v.text, s->bk = v.bk, s->bkMode = v.bkMode, s->viewport = v.viewport;
        s->saved.pop_back();
        cairo_restore(s->cr);
    }
    return TRUE;
}

CPoint CDC::MoveTo(int x, int y) {
    DcState* s = St(this);
    if (!s) return CPoint();
    CPoint old(s->position);
    s->position = POINT{x, y};
    return old;
}

CPoint CDC::GetCurrentPosition() const { return St(this) ? CPoint(St(this)->position) : CPoint(); }

BOOL CDC::LineTo(int x, int y) {
    DcState* s = St(this);
    if (!s) return FALSE;
    if (ApplyPen(s)) {
        double h = Half(s);
        // The end point itself is not drawn: stop half a pixel short along the line.
        double x0 = s->position.x + h, y0 = s->position.y + h, x1 = x + h, y1 = y + h;
        double dx = x1 - x0, dy = y1 - y0, len = std::sqrt(dx * dx + dy * dy);
        if (len > 0) {
            cairo_set_line_cap(s->cr, CAIRO_LINE_CAP_BUTT);
            cairo_move_to(s->cr, x0 - dx / len * h, y0 - dy / len * h);
            cairo_line_to(s->cr, x1 - dx / len * h, y1 - dy / len * h);
            cairo_stroke(s->cr);
        }
    }
    s->position = POINT{x, y};
    return TRUE;
}

BOOL CDC::Rectangle(int left, int top, int right, int bottom) {
    DcState* s = St(this);
    if (!s) return FALSE;
    COLORREF fill;
    if (BrushColor(s, s->brush, &fill)) {
        SetSourceColor(s->cr, fill);
        cairo_rectangle(s->cr, left, top, right - left, bottom - top);
        cairo_fill(s->cr);
    }
    if (ApplyPen(s)) {
        double h = Half(s);
        cairo_set_line_join(s->cr, CAIRO_LINE_JOIN_MITER);
        cairo_rectangle(s->cr, left + h, top + h, right - left - 1, bottom - top - 1);
        cairo_stroke(s->cr);
    }
    return TRUE;
}

BOOL CDC::Ellipse(int left, int top, int right, int bottom) {
    DcState* s = St(this);
    if (!s || right <= left || bottom <= top) return FALSE;
    auto path = [&] {
        cairo_save(s->cr);
        cairo_translate(s->cr, (left + right) / 2.0, (top + bottom) / 2.0);
        cairo_scale(s->cr, (right - left - 1) / 2.0, (bottom - top - 1) / 2.0);
        cairo_arc(s->cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(s->cr);
    };
    COLORREF fill;
    if (BrushColor(s, s->brush, &fill)) {
        SetSourceColor(s->cr, fill);
        path();
        cairo_fill(s->cr);
    }
    if (ApplyPen(s)) {
        path();
        cairo_stroke(s->cr);
    }
    return TRUE;
}

BOOL CDC::Polyline(const POINT* points, int count) {
    DcState* s = St(this);
    if (!s || !points || count < 2) return FALSE;
    if (ApplyPen(s)) {
        double h = Half(s);
        cairo_move_to(s->cr, points[0].x + h, points[0].y + h);
        for (int i = 1; i < count; ++i) cairo_line_to(s->cr, points[i].x + h, points[i].y + h);
        cairo_stroke(s->cr);
    }
    return TRUE;
}

BOOL CDC::Polygon(const POINT* points, int count) {
    DcState* s = St(this);
    if (!s || !points || count < 2) return FALSE;
    double h = Half(s);
    auto path = [&] {
        cairo_move_to(s->cr, points[0].x + h, points[0].y + h);
        for (int i = 1; i < count; ++i) cairo_line_to(s->cr, points[i].x + h, points[i].y + h);
        cairo_close_path(s->cr);
    };
    COLORREF fill;
    if (BrushColor(s, s->brush, &fill)) {
        SetSourceColor(s->cr, fill);
        path();
        cairo_fill(s->cr);
    }
    if (ApplyPen(s)) {
        path();
        cairo_stroke(s->cr);
    }
    return TRUE;
}

void CDC::FillRect(LPCRECT r, CBrush* brush) {
    DcState* s = St(this);
    COLORREF fill;
    if (!s || !r || !BrushColor(s, brush, &fill)) return;
    FillSolidRect(r, fill);
}

void CDC::FillSolidRect(LPCRECT r, COLORREF color) {
    if (r) FillSolidRect(r->left, r->top, r->right - r->left, r->bottom - r->top, color);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF color) {
    DcState* s = St(this);
    if (!s || cx <= 0 || cy <= 0) return;
    SetSourceColor(s->cr, color);
    cairo_rectangle(s->cr, x, y, cx, cy);
    cairo_fill(s->cr);
}

void CDC::FrameRect(LPCRECT r, CBrush* brush) {
    DcState* s = St(this);
    COLORREF c;
    if (!s || !r || !BrushColor(s, brush, &c)) return;
    int w = r->right - r->left, h = r->bottom - r->top;
    if (w <= 0 || h <= 0) return;
    FillSolidRect(r->left, r->top, w, 1, c);
    FillSolidRect(r->left, r->bottom - 1, w, 1, c);
    FillSolidRect(r->left, r->top, 1, h, c);
    FillSolidRect(r->right - 1, r->top, 1, h, c);
}

void CDC::Draw3dRect(LPCRECT r, COLORREF topLeft, COLORREF bottomRight) {
    if (r) Draw3dRect(r->left, r->top, r->right - r->left, r->bottom - r->top, topLeft, bottomRight);
}

void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight) {
    FillSolidRect(x, y, cx - 1, 1, topLeft);
    FillSolidRect(x, y, 1, cy - 1, topLeft);
    FillSolidRect(x + cx - 1, y, 1, cy, bottomRight);
    FillSolidRect(x, y + cy - 1, cx, 1, bottomRight);
}

void CDC::DrawFocusRect(LPCRECT r) {
    DcState* s = St(this);
    if (!s || !r) return;
    for (int x = r->left; x < r->right; x += 2) {
        SetPixel(x, r->top, RGB(0, 0, 0));
        SetPixel(x, r->bottom - 1, RGB(0, 0, 0));
    }
    for (int y = r->top; y < r->bottom; y += 2) {
        SetPixel(r->left, y, RGB(0, 0, 0));
        SetPixel(r->right - 1, y, RGB(0, 0, 0));
    }
}

COLORREF CDC::SetPixel(int x, int y, COLORREF color) {
    FillSolidRect(x, y, 1, 1, color);
    return color;
}

COLORREF CDC::GetPixel(int x, int y) const {
    DcState* s = St(this);
    if (!s) return 0xFFFFFFFFu;
    double dx = x, dy = y;
    cairo_user_to_device(s->cr, &dx, &dy);
    cairo_surface_t* surf = s->surface;
    cairo_surface_flush(surf);
    int px = static_cast<int>(std::floor(dx)), py = static_cast<int>(std::floor(dy));
    int w = cairo_image_surface_get_width(surf), h = cairo_image_surface_get_height(surf);
    if (px < 0 || py < 0 || px >= w || py >= h) return 0xFFFFFFFFu;
    const unsigned char* row = cairo_image_surface_get_data(surf) + static_cast<ptrdiff_t>(py) * cairo_image_surface_get_stride(surf);
    uint32_t v;
    std::memcpy(&v, row + 4 * px, 4);
    return RGB((v >> 16) & 0xff, (v >> 8) & 0xff, v & 0xff);
}

BOOL CDC::BitBlt(int x, int y, int width, int height, CDC* source, int xSource, int ySource, DWORD rop) {
    DcState* s = St(this);
    DcState* src = source ? St(source) : nullptr;
    if (!s || !src || rop != SRCCOPY) return FALSE;
    double sx = xSource, sy = ySource;
    cairo_user_to_device(src->cr, &sx, &sy);
    cairo_surface_flush(src->surface);
    cairo_save(s->cr);
    cairo_rectangle(s->cr, x, y, width, height);
    cairo_clip(s->cr);
    cairo_set_source_surface(s->cr, src->surface, x - sx, y - sy);
    cairo_paint(s->cr);
    cairo_restore(s->cr);
    return TRUE;
}

int CDC::GetDeviceCaps(int index) const {
    DcState* s = St(this);
    int w = s ? cairo_image_surface_get_width(s->surface) : 0;
    int h = s ? cairo_image_surface_get_height(s->surface) : 0;
    switch (index) {
        case LOGPIXELSX:
        case LOGPIXELSY: return 96;
        case HORZRES: return w;
        case VERTRES: return h;
        case HORZSIZE: return w * 254 / 960;  // millimetres
        case VERTSIZE: return h * 254 / 960;
        case BITSPIXEL: return 24;
        case PLANES: return 1;
        case NUMCOLORS: return -1;
        default: return 0;
    }
}
