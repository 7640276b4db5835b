// Text output and measurement through pango. Fonts render without hinting so
// that layouts are the same on every machine. Sizes are worked out in device
// pixels (a font's height is in logical units) and given back in logical
// units.
#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>

#include <dirent.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cwchar>
#include <string>
#include <vector>

#include "platform/detail/drawing_internal.h"
#include "platform/text.h"

using platform::drawing::DcState;
using platform::drawing::GdiKind;
using platform::drawing::GdiObjectData;
using platform::drawing::StateOf;

namespace {

// Without a selected font the defaults above apply. A selected one replaces the whole structure,
// including fields left at zero.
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

double AbsScaleY(const DcState* s) { return std::fabs(platform::drawing::ScaleY(s)); }
double AbsScaleX(const DcState* s) { return std::fabs(platform::drawing::ScaleX(s)); }

// The font's character (em) height in device pixels: a negative height is
// the em height, a positive one the cell height (about 1.17 em for the
// pinned fonts), 0 the default size.
double EmPixels(const DcState* s, const LOGFONTW& lf) {
    // At a scale of 2, height -10 gives 20 pixels and height 20 gives 17 * 2 = 34. The default is
    // divided by the scale first, so that the multiplication below brings it back to 11 pixels at
    // any scale.
    double h = lf.lfHeight < 0 ? -lf.lfHeight : (lf.lfHeight > 0 ? lf.lfHeight * 0.85 : 11.0 / AbsScaleY(s));
    return std::max(1.0, h * AbsScaleY(s));
}

// The caller must free the description.
PangoFontDescription* Describe(const DcState* s, const LOGFONTW& lf) {
    PangoFontDescription* desc = pango_font_description_new();
    pango_font_description_set_family(desc, platform::FontFamilyFor(lf.lfFaceName).c_str());
    // An absolute size is in device units, so the resolution of the context does not change it.
    pango_font_description_set_absolute_size(desc, EmPixels(s, lf) * PANGO_SCALE);
    // Two weights are told apart: 500 is drawn as normal, 600 and above as bold.
    pango_font_description_set_weight(desc, lf.lfWeight >= 600 ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(desc, lf.lfItalic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    return desc;
}

// Whether text was laid out; then the font caches are released at exit, so
// that they do not show up as lost memory.
std::atomic<bool> g_usedFonts{false};

// Threads of the process still running (the exiting one included). Another
// thread may still hold fonts of its own font map, and releasing cairo's
// caches under it fails an assertion inside cairo.
int RunningThreads() {
    // The directory has one entry per thread besides the dot entries. If it can't be opened the
    // answer is -1, which the caller treats like a process with other threads.
    DIR* dir = opendir("/proc/self/task");
    if (!dir) return -1;
    int n = 0;
    while (const dirent* e = readdir(dir))
        if (e->d_name[0] != '.') ++n;
    closedir(dir);
    return n;
}

struct FontCacheRelease {
    ~FontCacheRelease() {
        if (!g_usedFonts.load()) return;
        if (RunningThreads() != 1) return;
        // The order goes from holder to held: the font map lets go of its fonts first, then
        // cairo's caches are cleared, and fontconfig is shut down last.
        pango_cairo_font_map_set_default(nullptr);
        // Fonts of metafile files read back stay in the script player's
        // cache for the whole process; cairo's caches must stay with them.
        if (!platform::drawing::g_playedMetafileFiles.load()) cairo_debug_reset_static_data();
        FcFini();
    }
} g_fontCacheRelease;

// A layout on the DC's cairo context with its font and fixed font options.
PangoLayout* NewLayout(DcState* s, const std::string& utf8) {
    // Set before the first font is loaded, so that the release at exit knows there is something to
    // free. The caller owns the returned layout and must unref it.
    g_usedFonts.store(true);
    PangoLayout* layout = pango_cairo_create_layout(s->cr);
    PangoContext* ctx = pango_layout_get_context(layout);
    cairo_font_options_t* opts = cairo_font_options_create();
    cairo_font_options_set_antialias(opts, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(opts, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(opts, CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(ctx, opts);
    // The context has its own copy of the options by now.
    cairo_font_options_destroy(opts);
    pango_cairo_context_set_resolution(ctx, 96);
    // Lay out in device pixels whatever the surface's units.
    pango_cairo_update_context(s->cr, ctx);
    // The layout was created before the context's options changed, so it must be told to drop what
    // it worked out from the old ones.
    pango_layout_context_changed(layout);
    LOGFONTW lf = FontOf(s);
    PangoFontDescription* desc = Describe(s, lf);
    pango_layout_set_font_description(layout, desc);
    // The layout keeps a copy, so the description can go.
    pango_font_description_free(desc);
    if (lf.lfUnderline || lf.lfStrikeOut) {
        PangoAttrList* attrs = pango_attr_list_new();
        // The attributes get no range, so they cover the whole text. The layout takes its own
        // reference to the list.
        if (lf.lfUnderline) pango_attr_list_insert(attrs, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
        if (lf.lfStrikeOut) pango_attr_list_insert(attrs, pango_attr_strikethrough_new(TRUE));
        pango_layout_set_attributes(layout, attrs);
        pango_attr_list_unref(attrs);
    }
    pango_layout_set_text(layout, utf8.c_str(), static_cast<int>(utf8.size()));
    return layout;
}

std::wstring Slice(const wchar_t* text, int length) {
    // A negative length means the text ends at its null character. Otherwise the length is an
    // upper limit and an earlier null still ends the text: "abc" with length 10 gives three
    // characters.
    if (!text) return std::wstring();
    return length < 0 ? std::wstring(text) : std::wstring(text, wcsnlen(text, static_cast<size_t>(length)));
}

// Removes mnemonic markers: "&x" shows x, "&&" shows one '&'.
std::wstring StripPrefix(const std::wstring& text) {
    std::wstring out;
    for (size_t i = 0; i < text.size(); ++i) {
        // Both characters of a pair are consumed at once, so the second '&' of "&&" does not start
        // a new marker: "a&&b&c" becomes "a&bc". A lone '&' at the very end is dropped.
        if (text[i] == L'&' && i + 1 < text.size()) {
            out += text[i + 1];
            ++i;
        } else if (text[i] != L'&') {
            out += text[i];
        }
    }
    return out;
}

// The turn of the DC's font in radians (counterclockwise on the screen).
double Turn(const DcState* s) {
    // lfEscapement counts tenths of a degree, so 900 is a quarter turn, pi/2.
    return FontOf(s).lfEscapement / 10.0 * M_PI / 180.0;
}

// Shows a layout with its top-left corner at device (x, y), turned by
// `angle` around the device point (ox, oy).
void Show(DcState* s, PangoLayout* layout, double x, double y, double angle = 0, double ox = 0, double oy = 0) {
    cairo_save(s->cr);
    if (angle != 0) {
        cairo_translate(s->cr, ox, oy);
        // A positive angle turns clockwise in cairo's y-down space, hence the minus sign. The
        // translations around it make (ox, oy) the fixed point.
        cairo_rotate(s->cr, -angle);
        cairo_translate(s->cr, -ox, -oy);
    }
    // The background box is drawn after the rotation is set, so it turns with the text, and before
    // the text, so it lies beneath it.
    if (s->bkMode == OPAQUE) {
        int w, h;
        pango_layout_get_pixel_size(layout, &w, &h);
        platform::drawing::SetSourceColor(s->cr, s->bk);
        platform::drawing::AddRectangle(s, x, y, w, h);
        cairo_fill(s->cr);
    }
    platform::drawing::SetSourceColor(s->cr, s->text);
    cairo_move_to(s->cr, x, y);
    cairo_set_antialias(s->cr, CAIRO_ANTIALIAS_GRAY);
    pango_cairo_show_layout(s->cr, layout);
    cairo_restore(s->cr);
}

// Where the layout's top-left corner goes for a reference point at device
// (0, 0), as the text alignment says.
void AlignOffset(const DcState* s, PangoLayout* layout, double* dx, double* dy) {
    int w, h;
    pango_layout_get_pixel_size(layout, &w, &h);
    double baseline = pango_layout_get_baseline(layout) / static_cast<double>(PANGO_SCALE);
    // TA_CENTER contains the bit of TA_RIGHT, and TA_BASELINE that of TA_BOTTOM. The full masks
    // are therefore compared first; testing for right first would catch centred text too. A layout
    // 40 pixels wide moves by -20 when centred and by -40 when right aligned.
    UINT a = s->textAlign;
    *dx = (a & TA_CENTER) == TA_CENTER ? -w / 2.0 : (a & TA_RIGHT) ? -w : 0;
    *dy = (a & TA_BASELINE) == TA_BASELINE ? -baseline : (a & TA_BOTTOM) ? -h : 0;
}

}  // namespace

BOOL CDC::TextOut(int x, int y, const wchar_t* text, int length) {
    // ExtTextOut takes an unsigned length, so a negative one is turned into the real count here.
    return ExtTextOut(x, y, 0, nullptr, text, length < 0 ? static_cast<UINT>(Slice(text, -1).size()) : static_cast<UINT>(length));
}

BOOL CDC::ExtTextOut(int x, int y, UINT options, LPCRECT r, const wchar_t* text, UINT length, const INT* dx) {
    DcState* s = StateOf(this);
    // A null text with length 0 is allowed: the call can then serve to fill the rectangle alone.
    if (!s || (!text && length)) return FALSE;
    std::wstring t = text ? Slice(text, static_cast<int>(length)) : std::wstring();
    // Limits the clip of ETO_CLIPPED to this call.
    cairo_save(s->cr);
    if (r) {
        RECT d = platform::drawing::DeviceRect(s, r->left, r->top, r->right, r->bottom);
        if (options & ETO_OPAQUE) {
            platform::drawing::SetSourceColor(s->cr, s->bk);
            platform::drawing::AddRectangle(s, d.left, d.top, d.right - d.left, d.bottom - d.top);
            cairo_fill(s->cr);
        }
        if (options & ETO_CLIPPED) {
            platform::drawing::AddRectangle(s, d.left, d.top, d.right - d.left, d.bottom - d.top);
            cairo_clip(s->cr);
        }
    }
    // With TA_UPDATECP the text starts at the current position, and x and y are ignored.
    bool updateCp = (s->textAlign & TA_UPDATECP) != 0;
    POINT ref = updateCp ? s->position : POINT{x, y};
    double ox, oy;
    platform::drawing::ToDevice(s, ref.x, ref.y, &ox, &oy);
    double angle = Turn(s);
    double advance = 0;  // device pixels along the text
    if (!t.empty()) {
        if (!dx) {
            PangoLayout* layout = NewLayout(s, platform::WideToUtf8(t));
            double ax, ay;
            AlignOffset(s, layout, &ax, &ay);
            int w, h;
            pango_layout_get_pixel_size(layout, &w, &h);
            advance = w;
            Show(s, layout, ox + ax, oy + ay, angle, ox, oy);
            g_object_unref(layout);
        } else {
            // Each character at its own advance.
            double total = 0;
            // dx must hold one entry for each character of t. The entries are logical widths and
            // are scaled to device pixels.
            for (size_t i = 0; i < t.size(); ++i) total += dx[i] * AbsScaleX(s);
            // Laid out just to get the alignment offsets; it is not shown.
            PangoLayout* whole = NewLayout(s, platform::WideToUtf8(t));
            double ax, ay;
            AlignOffset(s, whole, &ax, &ay);
            int w, h;
            pango_layout_get_pixel_size(whole, &w, &h);
            g_object_unref(whole);
            // The offset was worked out from the natural width and is stretched to the given one.
            // A width of 50 with offset -25 and a total of 80 gives -40, so the text stays
            // centred. The maximum avoids dividing by zero.
            ax = ax == 0 ? 0 : ax * total / std::max(1, w);
            double at = 0;
            for (size_t i = 0; i < t.size(); ++i) {
                // Each character has a layout of its own, so no kerning or joining takes place
                // between them.
                PangoLayout* one = NewLayout(s, platform::WideToUtf8(t.substr(i, 1)));
                Show(s, one, ox + ax + at, oy + ay, angle, ox, oy);
                g_object_unref(one);
                at += dx[i] * AbsScaleX(s);
            }
            advance = total;
        }
    }
    cairo_restore(s->cr);
    if (updateCp) {
        double lx, ly;
        // The end point follows the turned text. y grows downward on the device, so the sine is
        // subtracted: at a quarter turn the position moves straight up by the advance.
        platform::drawing::ToLogical(s, ox + advance * std::cos(angle), oy - advance * std::sin(angle), &lx, &ly);
        s->position = POINT{static_cast<LONG>(std::lround(lx)), static_cast<LONG>(std::lround(ly))};
    }
    return TRUE;
}

// Returns the height of the text in logical units, both when drawing and when measuring; 0 means
// an argument or the DC was missing.
int CDC::DrawText(const wchar_t* text, int length, LPRECT r, UINT format) {
    DcState* s = StateOf(this);
    if (!s || !text || !r) return 0;
    std::wstring t = Slice(text, length);
    if (!(format & DT_NOPREFIX)) t = StripPrefix(t);
    // Pango would start a new line at these characters. They become blanks, so "\r\n" leaves two.
    if (format & DT_SINGLELINE)
        for (auto& c : t)
            if (c == L'\r' || c == L'\n') c = L' ';
    PangoLayout* layout = NewLayout(s, platform::WideToUtf8(t));
    RECT d = platform::drawing::DeviceRect(s, r->left, r->top, r->right, r->bottom);
    int width = d.right - d.left;
    // Wrapping takes precedence over the ellipsis, and DT_SINGLELINE switches wrapping off. A word
    // too long for the width is broken inside.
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
    int logicalHeight = static_cast<int>(std::lround(h / AbsScaleY(s)));
    // Measures without drawing. Left and top stay put. Where the mapping points upward the bottom
    // lies below the top in value: top 100 and height 13 give 87.
    if (format & DT_CALCRECT) {
        r->right = r->left + static_cast<LONG>(std::lround(w / AbsScaleX(s)));
        r->bottom = r->top + (platform::drawing::ScaleY(s) < 0 ? -logicalHeight : logicalHeight);
        g_object_unref(layout);
        return logicalHeight;
    }
    double x = d.left, y = d.top;
    // A width below zero means none was set above. Pango then has no box to align in, so the
    // offset is worked out here: text 40 wide in a box of 100 starts at 30.
    if (pango_layout_get_width(layout) < 0) {  // unwrapped: place by hand
        if (format & DT_CENTER) x = d.left + (width - w) / 2;
        else if (format & DT_RIGHT) x = d.right - w;
    }
    // Vertical placement applies to single lines; other text starts at the top.
    if (format & DT_SINGLELINE) {
        if (format & DT_VCENTER) y = d.top + (d.bottom - d.top - h) / 2;
        else if (format & DT_BOTTOM) y = d.bottom - h;
    }
    cairo_save(s->cr);
    if (!(format & DT_NOCLIP)) {
        platform::drawing::AddRectangle(s, d.left, d.top, d.right - d.left, d.bottom - d.top);
        cairo_clip(s->cr);
    }
    // No angle is passed, so the escapement of the font has no effect here.
    Show(s, layout, x, y);
    cairo_restore(s->cr);
    g_object_unref(layout);
    return logicalHeight;
}

CSize CDC::GetTextExtent(const wchar_t* text, int length) const {
    DcState* s = StateOf(this);
    if (!s || !text) return CSize();
    PangoLayout* layout = NewLayout(s, platform::WideToUtf8(Slice(text, length)));
    int w, h;
    pango_layout_get_pixel_size(layout, &w, &h);
    g_object_unref(layout);
    // The absolute scales keep both sizes positive under a mirrored mapping. 45 pixels at a scale
    // of 2 give 22.5, which rounds to 23.
    return CSize(static_cast<int>(std::lround(w / AbsScaleX(s))), static_cast<int>(std::lround(h / AbsScaleY(s))));
}

BOOL CDC::GetTextMetrics(TEXTMETRICW* m) const {
    DcState* s = StateOf(this);
    if (!s || !m) return FALSE;
    // The text does not matter; the layout is made for its context, which carries the font options
    // used for drawing.
    PangoLayout* layout = NewLayout(s, "x");
    PangoContext* ctx = pango_layout_get_context(layout);
    LOGFONTW lf = FontOf(s);
    PangoFontDescription* desc = Describe(s, lf);
    PangoFontMetrics* fm = pango_context_get_metrics(ctx, desc, nullptr);
    double sy = AbsScaleY(s), sx = AbsScaleX(s);
    *m = TEXTMETRICW{};
    // Ascent and descent are rounded up separately, so the height, their sum, has room for both.
    m->tmAscent = static_cast<LONG>(std::ceil(pango_font_metrics_get_ascent(fm) / double(PANGO_SCALE) / sy));
    m->tmDescent = static_cast<LONG>(std::ceil(pango_font_metrics_get_descent(fm) / double(PANGO_SCALE) / sy));
    m->tmHeight = m->tmAscent + m->tmDescent;
    int em = static_cast<int>(std::lround(EmPixels(s, lf) / sy));
    // What the cell height has beyond the em height, held at zero if rounding makes the em larger.
    m->tmInternalLeading = m->tmHeight > em ? m->tmHeight - em : 0;
    m->tmAveCharWidth = static_cast<LONG>(std::lround(pango_font_metrics_get_approximate_char_width(fm) / double(PANGO_SCALE) / sx));
    // An estimate from the average width, not a measured value.
    m->tmMaxCharWidth = m->tmAveCharWidth * 2;
    m->tmWeight = lf.lfWeight ? lf.lfWeight : FW_NORMAL;
    pango_font_metrics_unref(fm);
    pango_font_description_free(desc);
    g_object_unref(layout);
    return TRUE;
}

int EnumFontFamiliesExW(HDC, const LOGFONTW* filter, FONTENUMPROCW proc, LPARAM data, DWORD) {
    if (!proc) return 0;
    // Listing the families loads font data as well, so the release at exit has to know of it.
    g_usedFonts.store(true);
    struct Family {
        std::wstring name;
        bool monospace;
    };
    std::vector<Family> families;
    PangoFontFamily** list = nullptr;
    int n = 0;
    pango_font_map_list_families(pango_cairo_font_map_get_default(), &list, &n);
    for (int i = 0; i < n; ++i) {
        const char* name = pango_font_family_get_name(list[i]);
        if (name && *name) families.push_back({platform::Utf8ToWide(name), pango_font_family_is_monospace(list[i]) != 0});
    }
    // Just the array is freed. The families belong to the font map, and their names have been
    // copied.
    g_free(list);
    // Gives the callback a fixed order that does not depend on the font map.
    std::sort(families.begin(), families.end(), [](const Family& a, const Family& b) { return a.name < b.name; });
    // The face name may fill its array without a terminating null, so the search is bounded by
    // LF_FACESIZE.
    const std::wstring wanted = filter ? std::wstring(filter->lfFaceName, wcsnlen(filter->lfFaceName, LF_FACESIZE)) : L"";
    // Returned as it is when no family matches and the callback is not called.
    int answer = 1;
    for (const Family& family : families) {
        if (!wanted.empty() && !platform::EqualsNoCase(family.name, wanted)) continue;
        LOGFONTW lf{};
        lf.lfWeight = FW_NORMAL;
        lf.lfCharSet = ANSI_CHARSET;
        lf.lfPitchAndFamily = family.monospace ? (FIXED_PITCH | FF_MODERN) : (VARIABLE_PITCH | FF_SWISS);
        // The structure starts zeroed and the last element is left alone, so a name that is too
        // long is cut and still ends in a null.
        std::wcsncpy(lf.lfFaceName, family.name.c_str(), LF_FACESIZE - 1);
        TEXTMETRICW metrics{};
        metrics.tmWeight = FW_NORMAL;
        // The callback ends the listing by returning 0. Otherwise the result of its last call
        // becomes the return value.
        answer = proc(&lf, &metrics, TRUETYPE_FONTTYPE, data);
        if (answer == 0) break;
    }
    return answer;
}
