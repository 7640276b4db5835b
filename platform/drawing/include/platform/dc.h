// Device contexts and drawing objects: CDC draws on cairo image surfaces,
// text goes through pango. Window painting (CPaintDC, CClientDC, CWindowDC)
// draws into the backing image of the window's top-level window; a memory DC
// draws into the CBitmap selected into it.
//
// Coordinates are pixels (the text mapping mode). Fonts: every face name maps
// to one of the DejaVu families installed with the system (sans, serif, mono),
// so text renders the same on every machine.
#pragma once

#include <string>

#include "platform/rect.h"
#include "platform/types.h"

class CWnd;
struct _cairo;
struct _cairo_surface;

namespace platform::drawing {
struct GdiObjectData;
struct DcState;
}  // namespace platform::drawing

// Pen styles.
#define PS_SOLID 0
#define PS_DASH 1
#define PS_DOT 2
#define PS_DASHDOT 3
#define PS_DASHDOTDOT 4
#define PS_NULL 5
#define PS_INSIDEFRAME 6

// Brush styles.
#define BS_SOLID 0
#define BS_NULL 1
#define BS_HOLLOW BS_NULL

// Stock objects.
#define WHITE_BRUSH 0
#define LTGRAY_BRUSH 1
#define GRAY_BRUSH 2
#define DKGRAY_BRUSH 3
#define BLACK_BRUSH 4
#define NULL_BRUSH 5
#define HOLLOW_BRUSH NULL_BRUSH
#define WHITE_PEN 6
#define BLACK_PEN 7
#define NULL_PEN 8
#define ANSI_VAR_FONT 12
#define SYSTEM_FONT 13
#define DEFAULT_GUI_FONT 17

// Background modes.
#define TRANSPARENT 1
#define OPAQUE 2

// Font weights and character sets.
#define FW_DONTCARE 0
#define FW_NORMAL 400
#define FW_BOLD 700
#define DEFAULT_CHARSET 1
#define ANSI_CHARSET 0
#define LF_FACESIZE 32

// Text drawing (DrawText) formats.
#define DT_TOP 0x00000000u
#define DT_LEFT 0x00000000u
#define DT_CENTER 0x00000001u
#define DT_RIGHT 0x00000002u
#define DT_VCENTER 0x00000004u
#define DT_BOTTOM 0x00000008u
#define DT_WORDBREAK 0x00000010u
#define DT_SINGLELINE 0x00000020u
#define DT_EXPANDTABS 0x00000040u
#define DT_NOCLIP 0x00000100u
#define DT_CALCRECT 0x00000400u
#define DT_NOPREFIX 0x00000800u
#define DT_END_ELLIPSIS 0x00008000u

// Raster operations of BitBlt (only copying is supported).
#define SRCCOPY 0x00CC0020u

// System colours (GetSysColor): a fixed light theme.
#define COLOR_SCROLLBAR 0
#define COLOR_BACKGROUND 1
#define COLOR_ACTIVECAPTION 2
#define COLOR_INACTIVECAPTION 3
#define COLOR_MENU 4
#define COLOR_WINDOW 5
#define COLOR_WINDOWFRAME 6
#define COLOR_MENUTEXT 7
#define COLOR_WINDOWTEXT 8
#define COLOR_CAPTIONTEXT 9
#define COLOR_ACTIVEBORDER 10
#define COLOR_HIGHLIGHT 13
#define COLOR_HIGHLIGHTTEXT 14
#define COLOR_BTNFACE 15
#define COLOR_3DFACE COLOR_BTNFACE
#define COLOR_BTNSHADOW 16
#define COLOR_3DSHADOW COLOR_BTNSHADOW
#define COLOR_GRAYTEXT 17
#define COLOR_BTNTEXT 18
#define COLOR_BTNHIGHLIGHT 20
#define COLOR_3DHIGHLIGHT COLOR_BTNHIGHLIGHT
#define COLOR_3DDKSHADOW 21
#define COLOR_3DLIGHT 22
#define COLOR_INFOTEXT 23
#define COLOR_INFOBK 24

PLATFORM_API COLORREF GetSysColor(int index);

// Device capabilities (CDC::GetDeviceCaps).
#define HORZSIZE 4
#define VERTSIZE 6
#define HORZRES 8
#define VERTRES 10
#define BITSPIXEL 12
#define PLANES 14
#define NUMCOLORS 24
#define LOGPIXELSX 88
#define LOGPIXELSY 90

struct LOGFONTW {
    LONG lfHeight;  // < 0: character (em) height in pixels; > 0: cell height; 0: default
    LONG lfWidth;
    LONG lfEscapement;
    LONG lfOrientation;
    LONG lfWeight;
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    BYTE lfPitchAndFamily;
    WCHAR lfFaceName[LF_FACESIZE];
};
typedef LOGFONTW LOGFONT;

struct TEXTMETRICW {
    LONG tmHeight;
    LONG tmAscent;
    LONG tmDescent;
    LONG tmInternalLeading;
    LONG tmExternalLeading;
    LONG tmAveCharWidth;
    LONG tmMaxCharWidth;
    LONG tmWeight;
};
typedef TEXTMETRICW TEXTMETRIC;

// A pen, brush, font or bitmap. The handle names the object's data; the
// object deletes it when it is destroyed (or by DeleteObject).
class PLATFORM_API CGdiObject {
public:
    CGdiObject() = default;
    virtual ~CGdiObject();
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;

    HGDIOBJ GetSafeHandle() const { return m_hObject; }
    operator HGDIOBJ() const { return m_hObject; }
    BOOL DeleteObject();

    HGDIOBJ m_hObject = nullptr;

protected:
    platform::drawing::GdiObjectData* Data() const;
    bool stock_ = false;
    friend class CDC;
};

class PLATFORM_API CPen : public CGdiObject {
public:
    CPen() = default;
    CPen(int style, int width, COLORREF color) { CreatePen(style, width, color); }
    BOOL CreatePen(int style, int width, COLORREF color);
    operator HPEN() const { return static_cast<HPEN>(m_hObject); }
};

class PLATFORM_API CBrush : public CGdiObject {
public:
    CBrush() = default;
    explicit CBrush(COLORREF color) { CreateSolidBrush(color); }
    BOOL CreateSolidBrush(COLORREF color);
    BOOL CreateSysColorBrush(int index) { return CreateSolidBrush(GetSysColor(index)); }
    BOOL CreateStockObject(int index);
    operator HBRUSH() const { return static_cast<HBRUSH>(m_hObject); }
};

class PLATFORM_API CFont : public CGdiObject {
public:
    BOOL CreateFontIndirect(const LOGFONTW* font);
    // Height in tenths of a point (at 96 pixels per inch).
    BOOL CreatePointFont(int pointSizeTenths, LPCWSTR faceName, class CDC* dc = nullptr);
    BOOL CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                    BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision,
                    BYTE quality, BYTE pitchAndFamily, LPCWSTR faceName);
    BOOL CreateStockObject(int index);
    int GetLogFont(LOGFONTW* font) const;
    operator HFONT() const { return static_cast<HFONT>(m_hObject); }
};

// A bitmap: an opaque 24-bit image (cairo RGB24) or one with alpha.
class PLATFORM_API CBitmap : public CGdiObject {
public:
    // A new image, filled with black, of the size given.
    BOOL CreateCompatibleBitmap(class CDC* dc, int width, int height);
    BOOL CreateBitmap(int width, int height);
    // Reads a PNG file; false when it cannot be read.
    BOOL LoadPng(const std::string& path);
    // Reads PNG bytes held in memory.
    BOOL LoadPngData(const void* data, size_t size);
    // A bitmap resource (RT_BITMAP holding PNG bytes) of the module (NULL:
    // the main program).
    BOOL LoadBitmap(UINT id, HINSTANCE module = nullptr);
    // Writes the image as PNG (atomically: temporary file, then rename).
    BOOL SavePng(const std::string& path, std::string* error = nullptr) const;
    CSize GetSize() const;
    // The colour of one pixel; 0xFFFFFFFF outside the image.
    COLORREF GetPixel(int x, int y) const;
    // Wraps a cairo image surface (a reference is taken).
    BOOL AttachSurface(_cairo_surface* surface);
    _cairo_surface* Surface() const;
    operator HBITMAP() const { return static_cast<HBITMAP>(m_hObject); }
};

// The device context.
class PLATFORM_API CDC {
public:
    CDC();
    virtual ~CDC();
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    HDC m_hDC = nullptr;
    HDC GetSafeHdc() const { return m_hDC; }
    operator HDC() const { return m_hDC; }

    // A memory DC: draws into the bitmap selected into it.
    BOOL CreateCompatibleDC(CDC* dc);
    BOOL DeleteDC();
    // Takes over a DC handle without owning it (Detach gives it back).
    BOOL Attach(HDC dc);
    HDC Detach();

    // Selection: each returns the object selected before (a stock object at
    // first), so that it can be put back.
    CPen* SelectObject(CPen* pen);
    CBrush* SelectObject(CBrush* brush);
    CFont* SelectObject(CFont* font);
    CBitmap* SelectObject(CBitmap* bitmap);
    CGdiObject* SelectStockObject(int index);
    CFont* GetCurrentFont() const;
    CPen* GetCurrentPen() const;
    CBrush* GetCurrentBrush() const;
    CBitmap* GetCurrentBitmap() const;

    COLORREF SetTextColor(COLORREF color);
    COLORREF GetTextColor() const;
    COLORREF SetBkColor(COLORREF color);
    COLORREF GetBkColor() const;
    int SetBkMode(int mode);
    int GetBkMode() const;

    // Origin and clipping.
    CPoint SetViewportOrg(int x, int y);
    CPoint SetViewportOrg(POINT p) { return SetViewportOrg(p.x, p.y); }
    CPoint GetViewportOrg() const;
    CPoint OffsetViewportOrg(int dx, int dy);
    int IntersectClipRect(int left, int top, int right, int bottom);
    int IntersectClipRect(LPCRECT r) { return IntersectClipRect(r->left, r->top, r->right, r->bottom); }
    int GetClipBox(LPRECT r) const;
    int SaveDC();
    BOOL RestoreDC(int saved);

    // Lines and shapes: outlines with the pen, insides with the brush.
    CPoint MoveTo(int x, int y);
    CPoint MoveTo(POINT p) { return MoveTo(p.x, p.y); }
    BOOL LineTo(int x, int y);
    BOOL LineTo(POINT p) { return LineTo(p.x, p.y); }
    CPoint GetCurrentPosition() const;
    BOOL Rectangle(int left, int top, int right, int bottom);
    BOOL Rectangle(LPCRECT r) { return Rectangle(r->left, r->top, r->right, r->bottom); }
    BOOL Ellipse(int left, int top, int right, int bottom);
    BOOL Ellipse(LPCRECT r) { return Ellipse(r->left, r->top, r->right, r->bottom); }
    BOOL Polyline(const POINT* points, int count);
    BOOL Polygon(const POINT* points, int count);
    void FillRect(LPCRECT r, CBrush* brush);
    void FillSolidRect(LPCRECT r, COLORREF color);
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF color);
    void FrameRect(LPCRECT r, CBrush* brush);
    void Draw3dRect(LPCRECT r, COLORREF topLeft, COLORREF bottomRight);
    void Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight);
    void DrawFocusRect(LPCRECT r);
    COLORREF SetPixel(int x, int y, COLORREF color);
    COLORREF GetPixel(int x, int y) const;
    BOOL BitBlt(int x, int y, int width, int height, CDC* source, int xSource, int ySource, DWORD rop);

    // Text: TextOut puts the text's top-left corner at (x, y); DrawText lays
    // the text out in a rectangle (DT_ flags; '&' marks a mnemonic unless
    // DT_NOPREFIX) and returns its height.
    BOOL TextOut(int x, int y, const wchar_t* text, int length = -1);
    int DrawText(const wchar_t* text, int length, LPRECT r, UINT format);
    int DrawText(const wchar_t* text, LPRECT r, UINT format) { return DrawText(text, -1, r, format); }
    CSize GetTextExtent(const wchar_t* text, int length = -1) const;
    BOOL GetTextMetrics(TEXTMETRICW* metrics) const;

    // 96 pixels per inch; the size of the image drawn on; 24 bits per pixel.
    int GetDeviceCaps(int index) const;

    // The cairo context (for drawing code of the platform).
    _cairo* Cairo() const;
    platform::drawing::DcState* State() const;

protected:
    bool owns_ = false;
};

// Painting a window: between BeginPaint and EndPaint of its WM_PAINT.
class PLATFORM_API CPaintDC : public CDC {
public:
    explicit CPaintDC(CWnd* wnd);
    ~CPaintDC() override;
    struct {
        HDC hdc;
        BOOL fErase;
        RECT rcPaint;
    } m_ps{};

private:
    HWND hwnd_;
};

// The client area of a window, outside WM_PAINT.
class PLATFORM_API CClientDC : public CDC {
public:
    explicit CClientDC(CWnd* wnd);
    ~CClientDC() override;

private:
    HWND hwnd_;
};

// The whole window, frame included.
class PLATFORM_API CWindowDC : public CDC {
public:
    explicit CWindowDC(CWnd* wnd);
    ~CWindowDC() override;

private:
    HWND hwnd_;
};

namespace platform {
// The font family that a face name renders with ("DejaVu Sans", "DejaVu Serif"
// or "DejaVu Sans Mono").
PLATFORM_API std::string FontFamilyFor(const wchar_t* faceName);
}  // namespace platform
