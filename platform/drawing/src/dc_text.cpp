// Text output and measurement through pango. Fonts render without hinting so
// that layouts are the same on every machine.
#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>

#include <atomic>

#include <cmath>
#include <cwchar>
#include <string>

#include "drawing_internal.h"
#include "platform/text.h"

using platform::drawing::DcState;
using platform::drawing::GdiKind;
using platform::drawing::GdiObjectData;

namespace {

DcState* St(const CDC* dc) { return reinterpret_cast<DcState*>(dc->m_hDC); }

LOGFONTW FontOf(const DcState* s) {
    LOGFONTW lf{};
    lf.lfHeight = -11;
    lf.lfWeight = FW_NORMAL;
    if (s->font) {
        auto* d = static_cast<const GdiObjectData*>(s->font->m_hObject);
        if (d && d->kind == GdiKind::Font) lf = d->font;
    }
    return lf;
}

PangoFontDescription* Describe(const LOGFONTW& lf) {
    PangoFontDescription* desc = pango_font_description_new();
    pango_font_description_set_family(desc, platform::FontFamilyFor(lf.lfFaceName).c_str());
    int px = lf.lfHeight < 0 ? -lf.lfHeight : (lf.lfHeight > 0 ? (lf.lfHeight * 85 + 50) / 100 : 11);
    if (px < 1) px = 1;
    pango_font_description_set_absolute_size(desc, px * PANGO_SCALE);
    pango_font_description_set_weight(desc, lf.lfWeight >= 600 ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(desc, lf.lfItalic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    return desc;
}

// Whether text was laid out; then the font caches are released at exit, so
// that they do not show up as lost memory.
std::atomic<bool> g_usedFonts{false};

struct FontCacheRelease {
    ~FontCacheRelease() {
        if (!g_usedFonts.load()) return;
        pango_cairo_font_map_set_default(nullptr);
        cairo_debug_reset_static_data();
        FcFini();
    }
} g_fontCacheRelease;

// A layout on the DC's cairo context with its font and fixed font options.
PangoLayout* NewLayout(DcState* s, const std::string& utf8) {
    g_usedFonts.store(true);
    PangoLayout* layout = pango_cairo_create_layout(s->cr);
    PangoContext* ctx = pango_layout_get_context(layout);
    cairo_font_options_t* opts = cairo_font_options_create();
    cairo_font_options_set_antialias(opts, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(opts, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(opts, CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(ctx, opts);
    cairo_font_options_destroy(opts);
    pango_cairo_context_set_resolution(ctx, 96);
    pango_layout_context_changed(layout);
    LOGFONTW lf = FontOf(s);
    PangoFontDescription* desc = Describe(lf);
    pango_layout_set_font_description(layout, desc);
    pango_font_description_free(desc);
    if (lf.lfUnderline || lf.lfStrikeOut) {
        PangoAttrList* attrs = pango_attr_list_new();
        if (lf.lfUnderline) pango_attr_list_insert(attrs, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
        if (lf.lfStrikeOut) pango_attr_list_insert(attrs, pango_attr_strikethrough_new(TRUE));
        pango_layout_set_attributes(layout, attrs);
        pango_attr_list_unref(attrs);
    }
    pango_layout_set_text(layout, utf8.c_str(), static_cast<int>(utf8.size()));
    return layout;
}

std::wstring Slice(const wchar_t* text, int length) {
    if (!text) return std::wstring();
    return length < 0 ? std::wstring(text) : std::wstring(text, wcsnlen(text, static_cast<size_t>(length)));
}

// Removes mnemonic markers: "&x" shows x, "&&" shows one '&'.
std::wstring StripPrefix(const std::wstring& text) {
    std::wstring out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'&' && i + 1 < text.size()) {
            out += text[i + 1];
            ++i;
        } else if (text[i] != L'&') {
            out += text[i];
        }
    }
    return out;
}

void Show(DcState* s, PangoLayout* layout, double x, double y) {
    if (s->bkMode == OPAQUE) {
        int w, h;
        pango_layout_get_pixel_size(layout, &w, &h);
        platform::drawing::SetSourceColor(s->cr, s->bk);
        cairo_rectangle(s->cr, x, y, w, h);
        cairo_fill(s->cr);
    }
    platform::drawing::SetSourceColor(s->cr, s->text);
    cairo_move_to(s->cr, x, y);
    cairo_set_antialias(s->cr, CAIRO_ANTIALIAS_GRAY);
    pango_cairo_show_layout(s->cr, layout);
    cairo_set_antialias(s->cr, CAIRO_ANTIALIAS_NONE);
}

}  // namespace

BOOL CDC::TextOut(int x, int y, const wchar_t* text, int length) {
    DcState* s = St(this);
    if (!s || !text) return FALSE;
    PangoLayout* layout = NewLayout(s, platform::WideToUtf8(Slice(text, length)));
    Show(s, layout, x, y);
    g_object_unref(layout);
    return TRUE;
}

int CDC::DrawText(const wchar_t* text, int length, LPRECT r, UINT format) {
    DcState* s = St(this);
    if (!s || !text || !r) return 0;
    std::wstring t = Slice(text, length);
    if (!(format & DT_NOPREFIX)) t = StripPrefix(t);
    if (format & DT_SINGLELINE)
        for (auto& c : t)
            if (c == L'\r' || c == L'\n') c = L' ';
    PangoLayout* layout = NewLayout(s, platform::WideToUtf8(t));
    int width = r->right - r->left;
    if ((format & DT_WORDBREAK) && !(format & DT_SINGLELINE) && width > 0) {
        pango_layout_set_width(layout, width * PANGO_SCALE);
        pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    } else if ((format & DT_END_ELLIPSIS) && width > 0) {
        pango_layout_set_width(layout, width * PANGO_SCALE);
        pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
    }
    PangoAlignment align = (format & DT_CENTER) ? PANGO_ALIGN_CENTER : (format & DT_RIGHT) ? PANGO_ALIGN_RIGHT : PANGO_ALIGN_LEFT;
    pango_layout_set_alignment(layout, align);
    int w, h;
    pango_layout_get_pixel_size(layout, &w, &h);
    if (format & DT_CALCRECT) {
        r->right = r->left + w;
        r->bottom = r->top + h;
        g_object_unref(layout);
        return h;
    }
    double x = r->left, y = r->top;
    if (pango_layout_get_width(layout) < 0) {  // unwrapped: place by hand
        if (format & DT_CENTER) x = r->left + (width - w) / 2;
        else if (format & DT_RIGHT) x = r->right - w;
    }
    if (format & DT_SINGLELINE) {
        if (format & DT_VCENTER) y = r->top + (r->bottom - r->top - h) / 2;
        else if (format & DT_BOTTOM) y = r->bottom - h;
    }
    cairo_save(s->cr);
    if (!(format & DT_NOCLIP)) {
        cairo_rectangle(s->cr, r->left, r->top, r->right - r->left, r->bottom - r->top);
        cairo_clip(s->cr);
    }
    Show(s, layout, x, y);
    cairo_restore(s->cr);
    g_object_unref(layout);
    return h;
}

CSize CDC::GetTextExtent(const wchar_t* text, int length) const {
    DcState* s = St(this);
    if (!s || !text) return CSize();
    PangoLayout* layout = NewLayout(s, platform::WideToUtf8(Slice(text, length)));
    int w, h;
    pango_layout_get_pixel_size(layout, &w, &h);
    g_object_unref(layout);
    return CSize(w, h);
}

BOOL CDC::GetTextMetrics(TEXTMETRICW* m) const {
    DcState* s = St(this);
    if (!s || !m) return FALSE;
    PangoLayout* layout = NewLayout(s, "x");
    PangoContext* ctx = pango_layout_get_context(layout);
    LOGFONTW lf = FontOf(s);
    PangoFontDescription* desc = Describe(lf);
    PangoFontMetrics* fm = pango_context_get_metrics(ctx, desc, nullptr);
    *m = TEXTMETRICW{};
    m->tmAscent = static_cast<LONG>(std::ceil(pango_font_metrics_get_ascent(fm) / double(PANGO_SCALE)));
    m->tmDescent = static_cast<LONG>(std::ceil(pango_font_metrics_get_descent(fm) / double(PANGO_SCALE)));
    m->tmHeight = m->tmAscent + m->tmDescent;
    int em = lf.lfHeight < 0 ? -lf.lfHeight : m->tmHeight;
    m->tmInternalLeading = m->tmHeight > em ? m->tmHeight - em : 0;
    m->tmAveCharWidth = static_cast<LONG>(std::lround(pango_font_metrics_get_approximate_char_width(fm) / double(PANGO_SCALE)));
    m->tmMaxCharWidth = m->tmAveCharWidth * 2;
    m->tmWeight = lf.lfWeight ? lf.lfWeight : FW_NORMAL;
    pango_font_metrics_unref(fm);
    pango_font_description_free(desc);
    g_object_unref(layout);
    return TRUE;
}
