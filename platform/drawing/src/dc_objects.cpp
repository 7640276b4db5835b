// Pens, brushes, fonts, bitmaps and the stock objects; PNG reading and
// writing; system colours.
#include <cairo.h>

#include <cmath>
#include <cstring>
#include <cwctype>
#include <mutex>
#include <set>
#include <string>

#include "platform/detail/drawing_internal.h"
#include "platform/files.h"
#include "platform/image.h"
#include "platform/resources.h"
#include "platform/text.h"

using platform::drawing::GdiKind;
using platform::drawing::GdiObjectData;

// A fixed palette. An index not listed gives black, which a caller cannot tell from entries that
// are black, such as COLOR_BTNTEXT.
COLORREF GetSysColor(int index) {
    switch (index) {
        case COLOR_SCROLLBAR: return RGB(200, 200, 200);
        case COLOR_BACKGROUND: return RGB(0, 99, 177);
        case COLOR_ACTIVECAPTION: return RGB(153, 180, 209);
        case COLOR_INACTIVECAPTION: return RGB(191, 205, 219);
        case COLOR_MENU: return RGB(240, 240, 240);
        case COLOR_WINDOW: return RGB(255, 255, 255);
        case COLOR_WINDOWFRAME: return RGB(100, 100, 100);
        case COLOR_MENUTEXT: return RGB(0, 0, 0);
        case COLOR_WINDOWTEXT: return RGB(0, 0, 0);
        case COLOR_CAPTIONTEXT: return RGB(0, 0, 0);
        case COLOR_ACTIVEBORDER: return RGB(180, 180, 180);
        case COLOR_HIGHLIGHT: return RGB(0, 120, 215);
        case COLOR_HIGHLIGHTTEXT: return RGB(255, 255, 255);
        case COLOR_BTNFACE: return RGB(240, 240, 240);
        case COLOR_BTNSHADOW: return RGB(160, 160, 160);
        case COLOR_GRAYTEXT: return RGB(109, 109, 109);
        case COLOR_BTNTEXT: return RGB(0, 0, 0);
        case COLOR_BTNHIGHLIGHT: return RGB(255, 255, 255);
        case COLOR_3DDKSHADOW: return RGB(105, 105, 105);
        case COLOR_3DLIGHT: return RGB(227, 227, 227);
        case COLOR_INFOTEXT: return RGB(0, 0, 0);
        case COLOR_INFOBK: return RGB(255, 255, 225);
        default: return RGB(0, 0, 0);
    }
}

namespace platform {

// Picks one of the installed families by looking for fragments of the requested name, so "Courier
// New" becomes the mono face. The order matters: the fixed-width test comes first, then the serif
// test, and whatever is left falls to the sans face.
std::string FontFamilyFor(const wchar_t* faceName) {
    std::wstring face = FoldCase(faceName ? faceName : L"");
    auto has = [&](const wchar_t* s) { return face.find(s) != std::wstring::npos; };
    if (has(L"mono") || has(L"courier") || has(L"consolas") || has(L"fixedsys") || has(L"terminal") ||
        has(L"lucida console"))
        return "DejaVu Sans Mono";
    // "serif" counts only without "sans", so "MS Sans Serif" passes on to the sans face, while
    // "Times New Roman" matches by "times".
    if ((has(L"serif") && !has(L"sans")) || has(L"times") || has(L"georgia") || has(L"roman"))
        return "DejaVu Serif";
    // The dialogs' face (platform::DialogFont) keeps its narrower letters.
    if (face == L"dejavu sans condensed") return "DejaVu Sans Condensed";
    return "DejaVu Sans";
}

}  // namespace platform

namespace platform::drawing {

cairo_surface_t* NewImage(int width, int height, COLORREF fill) {
    // Sizes below 1 are raised to 1, so a request for 0 by 5 yields a 1 by 5 image. The caller
    // owns the returned reference and must destroy it or hand it on.
    if (width < 1) width = 1;
    if (height < 1) height = 1;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(s);
    SetSourceColor(cr, fill);
    cairo_paint(cr);
    cairo_destroy(cr);
    return s;
}

namespace {

// Live drawing objects, so that a handle from outside (the clipboard's) can
// be checked before use. LiveLock() guards Live().
std::mutex& LiveLock() {
    static auto* m = new std::mutex;
    return *m;
}
std::set<const GdiObjectData*>& Live() {
    static auto* s = new std::set<const GdiObjectData*>;
    return *s;
}

}  // namespace

// Every data record made here enters the live set, which is what lets IsLiveGdiData recognise its
// address later. It must be released through FreeGdiData, not with a plain delete, or the set
// would keep a dangling address.
GdiObjectData* NewGdiData(GdiKind kind) {
    auto* d = new GdiObjectData;
    d->kind = kind;
    std::lock_guard<std::mutex> lock(LiveLock());
    Live().insert(d);
    return d;
}

void FreeGdiData(GdiObjectData* d) {
    if (!d) return;
    {
        std::lock_guard<std::mutex> lock(LiveLock());
        // The address leaves the set before the memory is freed, so a concurrent IsLiveGdiData
        // either finishes its read first or no longer finds it.
        Live().erase(d);
    }
    // This drops the record's own reference; a surface that someone else also references lives on.
    if (d->surface) cairo_surface_destroy(d->surface);
    if (d->region) cairo_region_destroy(d->region);
    delete d;
}

bool IsLiveGdiData(const void* handle, GdiKind kind) {
    std::lock_guard<std::mutex> lock(LiveLock());
    auto* d = static_cast<const GdiObjectData*>(handle);
    // The lookup compares addresses only, and `kind` is read only once the address is known to be
    // live. The lock covers both steps. The answer describes this moment: it does not keep the
    // object alive afterwards.
    return Live().count(d) && d->kind == kind;
}

namespace {

GdiObjectData* NewData(GdiKind kind) { return NewGdiData(kind); }

LOGFONTW DefaultGuiFont() {
    LOGFONTW lf{};
    // 8 * 96 / 72 is 10.67, rounded to 11. The minus sign asks for a character height instead of a
    // cell height.
    lf.lfHeight = -11;  // 8 points at 96 pixels per inch
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    std::wcsncpy(lf.lfFaceName, L"MS Shell Dlg", LF_FACESIZE - 1);
    return lf;
}

}  // namespace

// Returns a shared object that callers must not delete, or null for an unknown index. Concurrent
// first calls wait in call_once until the tables are filled.
CGdiObject* StockObject(int index) {
    // The stock objects live for the whole process; created once.
    static CPen* pens[3];
    static CBrush* brushes[6];
    static CFont* fonts[3];
    static std::once_flag once;
    std::call_once(once, [] {
        // Listed in the order of the stock indexes from WHITE_BRUSH to BLACK_BRUSH, because the
        // switch below uses the index directly as the array position.
        COLORREF brushColors[5] = {RGB(255, 255, 255), RGB(192, 192, 192), RGB(128, 128, 128), RGB(64, 64, 64),
                                   RGB(0, 0, 0)};
        for (int i = 0; i < 5; ++i) {
            brushes[i] = new CBrush(brushColors[i]);
        }
        brushes[5] = new CBrush;
        // The null brush is put together by hand because the create methods build only solid,
        // hatched and patterned brushes from scratch. Its data goes straight into m_hObject.
        auto* nullBrush = NewData(GdiKind::Brush);
        nullBrush->style = BS_NULL;
        brushes[5]->m_hObject = nullBrush;
        pens[0] = new CPen(PS_SOLID, 1, RGB(255, 255, 255));
        pens[1] = new CPen(PS_SOLID, 1, RGB(0, 0, 0));
        pens[2] = new CPen(PS_NULL, 1, RGB(0, 0, 0));
        LOGFONTW lf = DefaultGuiFont();
        // All three fonts have the same description but are separate objects, so each stock index
        // has its own handle.
        for (auto& f : fonts) {
            f = new CFont;
            f->CreateFontIndirect(&lf);
        }
    });
    switch (index) {
        case WHITE_BRUSH:
        case LTGRAY_BRUSH:
        case GRAY_BRUSH:
        case DKGRAY_BRUSH:
        case BLACK_BRUSH:
        case NULL_BRUSH: return brushes[index];
        case WHITE_PEN: return pens[0];
        case BLACK_PEN: return pens[1];
        case NULL_PEN: return pens[2];
        case ANSI_VAR_FONT: return fonts[0];
        case SYSTEM_FONT: return fonts[1];
        case DEFAULT_GUI_FONT: return fonts[2];
        default: return nullptr;
    }
}

}  // namespace platform::drawing

// ---- CGdiObject and its kinds ----

CGdiObject::~CGdiObject() { DeleteObject(); }

// The cast does not check the kind of object. Methods that depend on the kind, such as Surface and
// GetLogFont, test it themselves.
GdiObjectData* CGdiObject::Data() const { return static_cast<GdiObjectData*>(m_hObject); }

BOOL CGdiObject::DeleteObject() {
    GdiObjectData* d = Data();
    if (!d) return FALSE;
    platform::drawing::FreeGdiData(d);
    // Clearing the handle makes a second call, or the destructor after an explicit delete, return
    // FALSE without freeing again.
    m_hObject = nullptr;
    return TRUE;
}

// The object becomes the owner: its destructor frees the handle unless Detach is called first. An
// object that already holds a handle refuses a new one, so nothing is leaked by overwriting.
BOOL CGdiObject::Attach(HGDIOBJ object) {
    if (!object || m_hObject) return FALSE;
    m_hObject = object;
    return TRUE;
}

// Gives up ownership without freeing, so the caller must release the returned handle or attach it
// elsewhere. It is null when nothing was held.
HGDIOBJ CGdiObject::Detach() {
    HGDIOBJ object = m_hObject;
    m_hObject = nullptr;
    return object;
}

BOOL CPen::CreatePen(int style, int width, COLORREF color) {
    // Creating again replaces the old pen. Its handle becomes invalid, so a copy of that handle
    // kept elsewhere must no longer be used.
    DeleteObject();
    auto* d = platform::drawing::NewData(GdiKind::Pen);
    d->style = style;
    // A negative width is stored as 0.
    d->width = width < 0 ? 0 : width;
    d->color = color;
    m_hObject = d;
    return TRUE;
}

BOOL CBrush::CreateSolidBrush(COLORREF color) {
    DeleteObject();
    auto* d = platform::drawing::NewData(GdiKind::Brush);
    d->style = BS_SOLID;
    d->color = color;
    m_hObject = d;
    return TRUE;
}

BOOL CBrush::CreateHatchBrush(int hatch, COLORREF color) {
    // Checked before DeleteObject, so a bad hatch value leaves the present brush as it was.
    if (hatch < HS_HORIZONTAL || hatch > HS_DIAGCROSS) return FALSE;
    DeleteObject();
    auto* d = platform::drawing::NewData(GdiKind::Brush);
    d->style = BS_HATCHED;
    d->hatch = hatch;
    d->color = color;
    m_hObject = d;
    return TRUE;
}

BOOL CBrush::CreatePatternBrush(CBitmap* bitmap) {
    cairo_surface_t* src = bitmap ? bitmap->Surface() : nullptr;
    if (!src) return FALSE;
    // A copy: the brush keeps its pattern when the bitmap changes.
    int w = cairo_image_surface_get_width(src), h = cairo_image_surface_get_height(src);
    cairo_surface_t* copy = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    cairo_t* cr = cairo_create(copy);
    cairo_set_source_surface(cr, src, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    // The old brush goes only after the source is known to be usable and the copy is drawn, so a
    // null or empty bitmap leaves this brush unchanged.
    DeleteObject();
    auto* d = platform::drawing::NewData(GdiKind::Brush);
    d->style = BS_PATTERN;
    // The record takes over the only reference to the copy, and FreeGdiData destroys it with the
    // brush.
    d->surface = copy;
    d->monochrome = bitmap->IsMonochrome();
    m_hObject = d;
    return TRUE;
}

BOOL CBrush::CreateStockObject(int index) {
    // The cast rejects the index of a pen or font as well as an unknown one, for which the pointer
    // is null.
    auto* stock = dynamic_cast<CBrush*>(platform::drawing::StockObject(index));
    if (!stock) return FALSE;
    auto* s = static_cast<GdiObjectData*>(stock->m_hObject);
    DeleteObject();
    // This brush gets its own data instead of the stock handle, so deleting it cannot free the
    // shared object. Style and colour are enough, since the stock brushes are solid or null and
    // have no hatch or pattern.
    auto* d = platform::drawing::NewData(GdiKind::Brush);
    d->style = s->style;
    d->color = s->color;
    m_hObject = d;
    return TRUE;
}

BOOL CFont::CreateFontIndirect(const LOGFONTW* font) {
    if (!font) return FALSE;
    DeleteObject();
    auto* d = platform::drawing::NewData(GdiKind::Font);
    d->font = *font;
    // The caller's record may fill the whole name array, so the last element is forced to null
    // before anyone reads it as text.
    d->font.lfFaceName[LF_FACESIZE - 1] = 0;
    m_hObject = d;
    return TRUE;
}

BOOL CFont::CreatePointFont(int pointSizeTenths, LPCWSTR faceName, CDC* dc) {
    LOGFONTW lf{};
    // The height holds tenths of a point for now, so 90 means 9 points. CreatePointFontIndirect
    // converts it.
    lf.lfHeight = pointSizeTenths;
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    if (faceName) std::wcsncpy(lf.lfFaceName, faceName, LF_FACESIZE - 1);
    return CreatePointFontIndirect(&lf, dc);
}

BOOL CFont::CreatePointFontIndirect(const LOGFONTW* font, CDC* dc) {
    if (!font) return FALSE;
    LOGFONTW lf = *font;
    // Tenths of a point to device pixels, then to logical units of the DC.
    int dpi = dc && dc->GetSafeHdc() ? dc->GetDeviceCaps(LOGPIXELSY) : 96;
    // An inch has 72 points, or 720 tenths. A height of 90 at 96 pixels per inch gives 90 * 96 /
    // 720 = 12 pixels. The sign of the input is ignored.
    double pixels = std::fabs(static_cast<double>(font->lfHeight)) * dpi / 720.0;
    if (dc && dc->GetSafeHdc()) {
        // Two points are converted and their difference taken, so that an origin offset in the
        // DC's mapping cancels out and only the scale remains.
        POINT p[2] = {{0, 0}, {0, static_cast<LONG>(std::lround(pixels))}};
        dc->DPtoLP(p, 2);
        // The absolute value covers mappings whose y axis runs upwards; the height is then made
        // negative to mean character height, as in the other branch.
        lf.lfHeight = -std::labs(p[1].y - p[0].y);
    } else {
        lf.lfHeight = -static_cast<LONG>(std::lround(pixels));
    }
    return CreateFontIndirect(&lf);
}

BOOL CFont::CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                       BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision,
                       BYTE quality, BYTE pitchAndFamily, LPCWSTR faceName) {
    LOGFONTW lf{};
    lf.lfHeight = height;
    lf.lfWidth = width;
    lf.lfEscapement = escapement;
    lf.lfOrientation = orientation;
    lf.lfWeight = weight;
    lf.lfItalic = italic;
    lf.lfUnderline = underline;
    lf.lfStrikeOut = strikeOut;
    lf.lfCharSet = charSet;
    lf.lfOutPrecision = outPrecision;
    lf.lfClipPrecision = clipPrecision;
    lf.lfQuality = quality;
    lf.lfPitchAndFamily = pitchAndFamily;
    // The zeroed record and the limit of LF_FACESIZE - 1 keep the name terminated even when it has
    // to be cut.
    if (faceName) std::wcsncpy(lf.lfFaceName, faceName, LF_FACESIZE - 1);
    return CreateFontIndirect(&lf);
}

BOOL CFont::CreateStockObject(int index) {
    auto* stock = dynamic_cast<CFont*>(platform::drawing::StockObject(index));
    if (!stock) return FALSE;
    // The description is copied to a local first, because CreateFontIndirect frees this object's
    // data before it reads its argument.
    LOGFONTW lf;
    stock->GetLogFont(&lf);
    return CreateFontIndirect(&lf);
}

int CFont::GetLogFont(LOGFONTW* font) const {
    GdiObjectData* d = Data();
    // On failure `font` is left untouched, so callers should look at the return value before using
    // it.
    if (!d || !font || d->kind != GdiKind::Font) return 0;
    *font = d->font;
    return static_cast<int>(sizeof(LOGFONTW));
}

BOOL CBitmap::CreateBitmap(int width, int height) {
    // Rejected before anything is deleted, so a bad size keeps the present bitmap. NewImage would
    // otherwise turn it into a size of 1.
    if (width <= 0 || height <= 0) return FALSE;
    DeleteObject();
    auto* d = platform::drawing::NewData(GdiKind::Bitmap);
    d->surface = platform::drawing::NewImage(width, height, RGB(0, 0, 0));
    m_hObject = d;
    return TRUE;
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* dc, int width, int height) {
    // A monochrome memory DC gives monochrome bitmaps.
    CBitmap* current = dc ? dc->GetCurrentBitmap() : nullptr;
    if (current && current->IsMonochrome()) return CreateBitmap(width, height, 1, 1, nullptr);
    return CreateBitmap(width, height);
}

// Builds the bitmap through the two-argument form, then overwrites its black pixels from `bits`.
// Every depth is stored as 32-bit cairo pixels, and a 1-bit bitmap differs only by its flag and by
// holding just black and white.
BOOL CBitmap::CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
    if (width <= 0 || height <= 0 || planes != 1 || (bitsPerPixel != 1 && bitsPerPixel != 24 && bitsPerPixel != 32))
        return FALSE;
    if (!CreateBitmap(width, height)) return FALSE;
    GdiObjectData* d = Data();
    d->monochrome = bitsPerPixel == 1;
    cairo_surface_t* s = d->surface;
    unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    auto* in = static_cast<const unsigned char*>(bits);
    // Input rows are padded to an even number of bytes. At 1 bit, a width of 17 takes (17 + 15) /
    // 16 * 2 = 4 bytes; at 24 bits, a width of 3 takes 9 bytes, padded to 10.
    size_t rowBytes = bitsPerPixel == 1 ? static_cast<size_t>((width + 15) / 16 * 2)
                                        : static_cast<size_t>((width * static_cast<int>(bitsPerPixel) / 8 + 1) / 2 * 2);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Stays 0 when `bits` is null, so the bitmap comes out black.
            uint32_t v = 0;
            if (in) {
                const unsigned char* row = in + rowBytes * static_cast<size_t>(y);
                // The leftmost pixel is the highest bit of its byte: x = 10 tests bit 0x20 of byte
                // 1. A set bit becomes white and a clear one black.
                if (bitsPerPixel == 1) v = (row[x / 8] & (0x80 >> (x % 8))) ? 0xFFFFFF : 0;
                else {
                    const unsigned char* p = row + static_cast<size_t>(x) * (bitsPerPixel / 8);
                    // Input bytes run blue, green, red, so 10 20 30 in hex becomes 0x302010. The
                    // fourth byte of a 32-bit pixel is ignored.
                    v = (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[1]) << 8) | p[0];
                }
            }
            // Cairo keeps an RGB24 pixel as a native-endian 32-bit word, so the whole value is
            // copied instead of separate bytes. Rows are found by cairo's stride, which is
            // unrelated to rowBytes.
            std::memcpy(data + static_cast<ptrdiff_t>(y) * stride + 4 * x, &v, 4);
        }
    // The pixels were written behind cairo's back; this tells it to drop anything it has cached
    // for the surface.
    cairo_surface_mark_dirty(s);
    return TRUE;
}

int CBitmap::GetBitmap(BITMAP* info) const {
    cairo_surface_t* s = Surface();
    if (!s || !info) return 0;
    *info = BITMAP{};
    info->bmWidth = cairo_image_surface_get_width(s);
    info->bmHeight = cairo_image_surface_get_height(s);
    info->bmPlanes = 1;
    // Colour bitmaps report 24 bits although the surface stores 32 per pixel. The width in bytes
    // follows the reported depth: 5 pixels take 15 bytes, padded to 16, or 2 bytes when
    // monochrome. Neither figure is the stride of the surface.
    info->bmBitsPixel = IsMonochrome() ? 1 : 24;
    info->bmWidthBytes = IsMonochrome() ? (info->bmWidth + 15) / 16 * 2 : (info->bmWidth * 3 + 1) / 2 * 2;
    return static_cast<int>(sizeof(BITMAP));
}

bool CBitmap::IsMonochrome() const {
    GdiObjectData* d = Data();
    return d && d->kind == GdiKind::Bitmap && d->monochrome;
}

BOOL CBitmap::AttachSurface(cairo_surface_t* surface) {
    // Only image surfaces are accepted, because methods such as GetPixel and GetSize use cairo's
    // image calls on whatever is stored.
    if (!surface || cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE) return FALSE;
    DeleteObject();
    auto* d = platform::drawing::NewData(GdiKind::Bitmap);
    // The bitmap takes a reference of its own; the caller still holds its reference and must drop
    // it. Both then see the same pixels.
    d->surface = cairo_surface_reference(surface);
    m_hObject = d;
    return TRUE;
}

// The surface is lent, not given: callers must not destroy it, and it may go away when the bitmap
// is deleted or created anew. Null means no data or data of another kind.
cairo_surface_t* CBitmap::Surface() const {
    GdiObjectData* d = Data();
    return d && d->kind == GdiKind::Bitmap ? d->surface : nullptr;
}

CSize CBitmap::GetSize() const {
    cairo_surface_t* s = Surface();
    if (!s) return CSize();
    return CSize(cairo_image_surface_get_width(s), cairo_image_surface_get_height(s));
}

COLORREF CBitmap::GetPixel(int x, int y) const {
    cairo_surface_t* s = Surface();
    // The failure value has its top byte set, which RGB() never does, so it cannot be mistaken for
    // a pixel.
    if (!s) return 0xFFFFFFFFu;
    // Drawing that cairo still has pending must reach the memory before it is read directly.
    cairo_surface_flush(s);
    int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    if (x < 0 || y < 0 || x >= w || y >= h) return 0xFFFFFFFFu;
    const unsigned char* row = cairo_image_surface_get_data(s) + static_cast<ptrdiff_t>(y) * cairo_image_surface_get_stride(s);
    uint32_t px;
    std::memcpy(&px, row + 4 * x, 4);
    // The cairo word has red in the high position and a COLORREF has it in the low byte, so
    // 0x102030 is returned as 0x302010.
    return RGB((px >> 16) & 0xff, (px >> 8) & 0xff, px & 0xff);
}

namespace {

// Cairo delivers the PNG in pieces of varying length; `closure` is the string that gathers them in
// order.
cairo_status_t AppendToString(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

BOOL CBitmap::SavePng(const std::string& path, std::string* error) const {
    cairo_surface_t* s = Surface();
    if (!s) {
        if (error) *error = "no bitmap";
        return FALSE;
    }
    cairo_surface_flush(s);
    std::string bytes;
    // The picture is encoded in memory first, so an encoding error is reported before the file at
    // `path` is touched.
    cairo_status_t st = cairo_surface_write_to_png_stream(s, AppendToString, &bytes);
    if (st != CAIRO_STATUS_SUCCESS) {
        if (error) *error = cairo_status_to_string(st);
        return FALSE;
    }
    return platform::WriteFileAtomic(path, bytes, error) ? TRUE : FALSE;
}

BOOL CBitmap::LoadPng(const std::string& path) {
    std::string bytes;
    if (!platform::ReadWholeFile(path, &bytes)) return FALSE;
    return LoadPngData(bytes.data(), bytes.size());
}

BOOL CBitmap::LoadBitmap(UINT id, HINSTANCE module) {
    // The resource is looked up as RT_BITMAP, but its bytes go through the same image decoder as
    // LoadPngData, not through a separate bitmap path.
    HRSRC r = FindResourceW(module, MAKEINTRESOURCE(id), RT_BITMAP);
    if (!r) return FALSE;
    const void* data = LockResource(LoadResource(module, r));
    return data ? LoadPngData(data, SizeofResource(module, r)) : FALSE;
}

BOOL CBitmap::LoadPngData(const void* data, size_t size) {
    if (!data) return FALSE;
    platform::Image image;
    // Decoding goes into a separate image, so data that cannot be read leaves this bitmap as it
    // was.
    if (!image.LoadData(data, size)) return FALSE;
    return image.ToBitmap(this) ? TRUE : FALSE;
}

// ---- bitmap handles held outside a CBitmap (the clipboard's) ----

namespace platform {

bool IsBitmapHandle(HANDLE handle) {
    // Takes any handle value, including one that was already freed, because the live set is
    // searched by address before the data is read.
    return handle && drawing::IsLiveGdiData(handle, GdiKind::Bitmap);
}

HBITMAP CopyBitmapHandle(HANDLE bitmap) {
    if (!IsBitmapHandle(bitmap)) return nullptr;
    const auto* source = static_cast<const GdiObjectData*>(bitmap);
    cairo_surface_t* s = source->surface;
    if (!s) return nullptr;
    cairo_surface_flush(s);
    int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    cairo_surface_t* copy = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    cairo_t* cr = cairo_create(copy);
    cairo_set_source_surface(cr, s, 0, 0);
    // SOURCE replaces the new surface's pixels outright instead of blending over them.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    // Checked before a record is made, so a failed copy is released here and never gets a handle.
    // On success the record owns the surface and the caller owns the handle.
    if (cairo_surface_status(copy) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(copy);
        return nullptr;
    }
    GdiObjectData* d = drawing::NewGdiData(GdiKind::Bitmap);
    d->surface = copy;
    d->monochrome = source->monochrome;
    return static_cast<HBITMAP>(static_cast<HGDIOBJ>(d));
}

bool DeleteBitmapHandle(HBITMAP bitmap) {
    if (!IsBitmapHandle(bitmap)) return false;
    // The handle must not also be held by a CBitmap, whose destructor would free the same data
    // again.
    drawing::FreeGdiData(static_cast<GdiObjectData*>(static_cast<HGDIOBJ>(bitmap)));
    return true;
}

bool BitmapToDib(HBITMAP bitmap, std::string* bytes) {
    if (!bytes || !IsBitmapHandle(bitmap)) return false;
    CBitmap view;
    // The view only borrows the caller's bitmap so that the CBitmap interface can be used on it.
    view.Attach(bitmap);
    Image image;
    bool ok = image.FromBitmap(view) && image.EncodeDib(bytes);
    // Without this the view's destructor would free a bitmap that still belongs to the caller. It
    // must run whether or not the conversion succeeded.
    view.Detach();
    return ok;
}

HBITMAP DibToBitmap(const void* data, size_t size, std::string* error) {
    Image image;
    if (!image.LoadDib(data, size, error)) return nullptr;
    CBitmap bitmap;
    if (!image.ToBitmap(&bitmap)) {
        if (error) *error = "the bitmap cannot be made";
        return nullptr;
    }
    // Detaching passes ownership to the caller; otherwise `bitmap` would free the data on return
    // and the handle would be dead.
    return static_cast<HBITMAP>(bitmap.Detach());
}

}  // namespace platform
