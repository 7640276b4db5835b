// Device contexts and drawing objects: CDC draws on cairo surfaces (images
// for windows, memory DCs and bitmaps; PDF for printing; a recording surface
// for metafiles), text goes through pango. Window painting (CPaintDC,
// CClientDC, CWindowDC) draws into the backing image of the window's
// top-level window; a memory DC draws into the CBitmap selected into it.
//
// Coordinates: logical units map to device pixels through the mapping mode
// (window and viewport origins and extents); clip regions are in device
// pixels. Fonts: every face name maps to one of the DejaVu families installed
// with the system (sans, serif, mono), so text renders the same on every
// machine. Each DC and object belongs to the thread that uses it; nothing
// here needs the GUI thread.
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

// Pen styles. A pen of width 0 (or 1 in MM_TEXT) is cosmetic: one device
// pixel wide whatever the mapping. Styled (dashed, dotted) lines exist only
// for cosmetic pens; their gaps take the background colour in OPAQUE mode.
#define PS_SOLID 0
#define PS_DASH 1
#define PS_DOT 2
#define PS_DASHDOT 3
#define PS_DASHDOTDOT 4
#define PS_NULL 5
#define PS_INSIDEFRAME 6

// Brush styles and hatches (8 x 8 device pixels, aligned to the device origin).
#define BS_SOLID 0
#define BS_NULL 1
#define BS_HOLLOW BS_NULL
#define BS_HATCHED 2
#define BS_PATTERN 3
#define HS_HORIZONTAL 0
#define HS_VERTICAL 1
#define HS_FDIAGONAL 2
#define HS_BDIAGONAL 3
#define HS_CROSS 4
#define HS_DIAGCROSS 5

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

// Raster operations of BitBlt, StretchBlt, PatBlt and MaskBlt: bits 16..23
// are the truth table over pattern (brush), source and destination.
#define SRCCOPY 0x00CC0020u
#define SRCPAINT 0x00EE0086u
#define SRCAND 0x008800C6u
#define SRCINVERT 0x00660046u
#define SRCERASE 0x00440328u
#define NOTSRCCOPY 0x00330008u
#define NOTSRCERASE 0x001100A6u
#define MERGECOPY 0x00C000CAu
#define MERGEPAINT 0x00BB0226u
#define PATCOPY 0x00F00021u
#define PATPAINT 0x00FB0A09u
#define PATINVERT 0x005A0049u
#define DSTINVERT 0x00550009u
#define BLACKNESS 0x00000042u
#define WHITENESS 0x00FF0062u
// MaskBlt: `fore` where the mask is 1 (white), `back` where it is 0.
#define MAKEROP4(fore, back) ((DWORD)((((back) << 8) & 0xFF000000u) | (fore)))
#define COLORONCOLOR 3
#define HALFTONE 4

// Binary raster operations (SetROP2): how the pen or brush colour P meets
// the destination D, bit by bit. The value minus one is the truth table:
// bit (2 x P + D) gives the result.
#define R2_BLACK 1
#define R2_NOTMERGEPEN 2
#define R2_MASKNOTPEN 3
#define R2_NOTCOPYPEN 4
#define R2_MASKPENNOT 5
#define R2_NOT 6
#define R2_XORPEN 7
#define R2_NOTMASKPEN 8
#define R2_MASKPEN 9
#define R2_NOTXORPEN 10
#define R2_NOP 11
#define R2_MERGENOTPEN 12
#define R2_COPYPEN 13
#define R2_MERGEPENNOT 14
#define R2_MERGEPEN 15
#define R2_WHITE 16

// Mapping modes.
#define MM_TEXT 1
#define MM_LOMETRIC 2
#define MM_HIMETRIC 3
#define MM_LOENGLISH 4
#define MM_HIENGLISH 5
#define MM_TWIPS 6
#define MM_ISOTROPIC 7
#define MM_ANISOTROPIC 8

// Text alignment (SetTextAlign) and ExtTextOut options.
#define TA_NOUPDATECP 0
#define TA_UPDATECP 1
#define TA_LEFT 0
#define TA_RIGHT 2
#define TA_CENTER 6
#define TA_TOP 0
#define TA_BOTTOM 8
#define TA_BASELINE 24
#define ETO_OPAQUE 0x0002u
#define ETO_CLIPPED 0x0004u

// Polygon fill modes.
#define ALTERNATE 1
#define WINDING 2

// Regions: kinds of result and combination modes.
#define NULLREGION 1
#define SIMPLEREGION 2
#define COMPLEXREGION 3
#ifndef RGN_ERROR
#define RGN_ERROR 0
#endif
#define RGN_AND 1
#define RGN_OR 2
#define RGN_XOR 3
#define RGN_DIFF 4
#define RGN_COPY 5

namespace platform {
// The screen: 1920 x 1080 pixels at 96 pixels per inch (508 x 286 mm).
constexpr int kScreenWidth = 1920;
constexpr int kScreenHeight = 1080;
constexpr int kScreenWidthMm = 508;
constexpr int kScreenHeightMm = 286;
}  // namespace platform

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
#define TECHNOLOGY 2
#define PHYSICALWIDTH 110
#define PHYSICALHEIGHT 111
#define PHYSICALOFFSETX 112
#define PHYSICALOFFSETY 113
// TECHNOLOGY answers.
#define DT_RASDISPLAY 1
#define DT_RASPRINTER 2
#define DT_METAFILE 5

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

// A pen, brush, font, bitmap or region. The handle names the object's data;
// the object deletes it when it is destroyed (or by DeleteObject).
class PLATFORM_API CGdiObject {
public:
    CGdiObject() = default;
    virtual ~CGdiObject();
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;

    HGDIOBJ GetSafeHandle() const { return m_hObject; }
    operator HGDIOBJ() const { return m_hObject; }
    BOOL DeleteObject();
    // Takes over a handle (false when this object holds one already);
    // Detach gives it up without deleting it.
    BOOL Attach(HGDIOBJ object);
    HGDIOBJ Detach();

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
    // Width in logical units; 0 is one device pixel.
    BOOL CreatePen(int style, int width, COLORREF color);
    operator HPEN() const { return static_cast<HPEN>(m_hObject); }
};

class CBitmap;

class PLATFORM_API CBrush : public CGdiObject {
public:
    CBrush() = default;
    explicit CBrush(COLORREF color) { CreateSolidBrush(color); }
    CBrush(int hatch, COLORREF color) { CreateHatchBrush(hatch, color); }
    BOOL CreateSolidBrush(COLORREF color);
    BOOL CreateSysColorBrush(int index) { return CreateSolidBrush(GetSysColor(index)); }
    // Hatch lines in `color`; between them the DC's background colour in
    // OPAQUE mode, the destination in TRANSPARENT mode.
    BOOL CreateHatchBrush(int hatch, COLORREF color);
    // Tiles the bitmap (copied now); a monochrome one paints its white
    // pixels in the DC's background colour and its black ones in the text colour.
    BOOL CreatePatternBrush(CBitmap* bitmap);
    BOOL CreateStockObject(int index);
    operator HBRUSH() const { return static_cast<HBRUSH>(m_hObject); }
};

class PLATFORM_API CFont : public CGdiObject {
public:
    BOOL CreateFontIndirect(const LOGFONTW* font);
    // Height in tenths of a point; with a DC, of its resolution and mapping
    // (else 96 pixels per inch).
    BOOL CreatePointFont(int pointSizeTenths, LPCWSTR faceName, class CDC* dc = nullptr);
    // The same with a LOGFONT whose lfHeight holds tenths of a point.
    BOOL CreatePointFontIndirect(const LOGFONTW* font, class CDC* dc = nullptr);
    BOOL CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                    BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision,
                    BYTE quality, BYTE pitchAndFamily, LPCWSTR faceName);
    BOOL CreateStockObject(int index);
    int GetLogFont(LOGFONTW* font) const;
    operator HFONT() const { return static_cast<HFONT>(m_hObject); }
};

struct BITMAP {
    LONG bmType;
    LONG bmWidth;
    LONG bmHeight;
    LONG bmWidthBytes;
    WORD bmPlanes;
    WORD bmBitsPixel;
    void* bmBits;
};

// A bitmap: an opaque 24-bit image (cairo RGB24), or a monochrome one (1 bit
// per pixel: only black and white pixels).
class PLATFORM_API CBitmap : public CGdiObject {
public:
    // A new image, filled with black, of the size given.
    BOOL CreateCompatibleBitmap(class CDC* dc, int width, int height);
    BOOL CreateBitmap(int width, int height);
    // 1 bit per pixel gives a monochrome bitmap (rows of bits, each row a
    // whole number of 16-bit words, 1 = white); 24 or 32 a colour one (rows of
    // blue, green, red(, unused) bytes, padded to 16 bits). `bits` may be null.
    BOOL CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
    // Reads a PNG file; false when it cannot be read.
    BOOL LoadPng(const std::string& path);
    // Reads image bytes held in memory (PNG, BMP, JPEG, GIF or TIFF).
    BOOL LoadPngData(const void* data, size_t size);
    // A bitmap resource (RT_BITMAP holding PNG or BMP bytes) of the module
    // (NULL: the main program).
    BOOL LoadBitmap(UINT id, HINSTANCE module = nullptr);
    // Writes the image as PNG (atomically: temporary file, then rename).
    BOOL SavePng(const std::string& path, std::string* error = nullptr) const;
    CSize GetSize() const;
    int GetBitmap(BITMAP* info) const;
    bool IsMonochrome() const;
    // The colour of one pixel; 0xFFFFFFFF outside the image.
    COLORREF GetPixel(int x, int y) const;
    // Wraps a cairo image surface (a reference is taken).
    BOOL AttachSurface(_cairo_surface* surface);
    _cairo_surface* Surface() const;
    operator HBITMAP() const { return static_cast<HBITMAP>(m_hObject); }
};

// A region: a set of device pixels made of rectangles, ellipses and polygons.
class PLATFORM_API CRgn : public CGdiObject {
public:
    BOOL CreateRectRgn(int left, int top, int right, int bottom);
    BOOL CreateRectRgnIndirect(LPCRECT r) { return CreateRectRgn(r->left, r->top, r->right, r->bottom); }
    // The pixels whose centres lie inside the ellipse of the bounding box.
    BOOL CreateEllipticRgn(int left, int top, int right, int bottom);
    BOOL CreateEllipticRgnIndirect(LPCRECT r) { return CreateEllipticRgn(r->left, r->top, r->right, r->bottom); }
    BOOL CreatePolygonRgn(const POINT* points, int count, int fillMode);
    // This region becomes a combined with b (RGN_AND, RGN_OR, RGN_XOR,
    // RGN_DIFF, RGN_COPY; b unused for RGN_COPY); gives the kind of result.
    int CombineRgn(const CRgn* a, const CRgn* b, int mode);
    int CopyRgn(const CRgn* source) { return CombineRgn(source, nullptr, RGN_COPY); }
    BOOL PtInRegion(int x, int y) const;
    BOOL PtInRegion(POINT p) const { return PtInRegion(p.x, p.y); }
    BOOL RectInRegion(LPCRECT r) const;
    int GetRgnBox(LPRECT r) const;
    int OffsetRgn(int dx, int dy);
    BOOL EqualRgn(const CRgn* other) const;
    operator HRGN() const { return static_cast<HRGN>(m_hObject); }
};

// Printing: a document of pages (a PDF file; see platform::CreatePrinterDC).
struct DOCINFOW {
    int cbSize;
    LPCWSTR lpszDocName;
    LPCWSTR lpszOutput;  // the file to write; null: the printer's file
    LPCWSTR lpszDatatype;
    DWORD fwType;
};
typedef DOCINFOW DOCINFO;

// An enhanced metafile: recorded drawing that can be played into any DC.
PLATFORM_DECLARE_HANDLE(HENHMETAFILE);

// The device context.
class PLATFORM_API CDC {
public:
    CDC();
    virtual ~CDC();
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    HDC m_hDC = nullptr;
    HDC m_hAttribDC = nullptr;  // the same DC: measuring and output are one
    HDC GetSafeHdc() const { return m_hDC; }
    operator HDC() const { return m_hDC; }
    static CDC* FromHandle(HDC dc);

    // A memory DC: draws into the bitmap selected into it.
    BOOL CreateCompatibleDC(CDC* dc);
    BOOL DeleteDC();
    // Takes over a DC handle without owning it (Detach gives it back).
    BOOL Attach(HDC dc);
    HDC Detach();
    // Whether the DC prints (a printer DC, or a metafile made for one).
    // Drawing code that asks it draws for paper: white for the window's
    // colour, everything at once rather than double-buffered. SetPrinting
    // changes the answer for this DC (a metafile about to be printed).
    BOOL IsPrinting() const;
    void SetPrinting(BOOL printing);

    // Selection: each returns the object selected before (a stock object at
    // first), so that it can be put back.
    CPen* SelectObject(CPen* pen);
    CBrush* SelectObject(CBrush* brush);
    CFont* SelectObject(CFont* font);
    CBitmap* SelectObject(CBitmap* bitmap);
    // A region selects a copy of itself as the clip region; gives its kind.
    int SelectObject(CRgn* region);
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
    int SetPolyFillMode(int mode);
    int GetPolyFillMode() const;
    // The binary raster operation of lines and shapes (R2_*; R2_COPYPEN at
    // first); gives the earlier one, 0 for an unknown mode. Image surfaces
    // apply every mode; printers and metafiles draw R2_COPYPEN and skip
    // R2_NOP.
    int SetROP2(int mode);
    int GetROP2() const;
    int SetStretchBltMode(int mode);
    UINT SetTextAlign(UINT flags);
    UINT GetTextAlign() const;

    // Mapping: device = (logical - window origin) x viewport extent / window
    // extent + viewport origin. The fixed modes use the device's resolution
    // (y grows upwards); MM_ISOTROPIC keeps both axes at the same scale by
    // shrinking one viewport extent.
    int SetMapMode(int mode);
    int GetMapMode() const;
    CPoint SetViewportOrg(int x, int y);
    CPoint SetViewportOrg(POINT p) { return SetViewportOrg(p.x, p.y); }
    CPoint GetViewportOrg() const;
    CPoint OffsetViewportOrg(int dx, int dy);
    CSize SetViewportExt(int cx, int cy);
    CSize SetViewportExt(SIZE s) { return SetViewportExt(s.cx, s.cy); }
    CSize GetViewportExt() const;
    CPoint SetWindowOrg(int x, int y);
    CPoint SetWindowOrg(POINT p) { return SetWindowOrg(p.x, p.y); }
    CPoint GetWindowOrg() const;
    CPoint OffsetWindowOrg(int dx, int dy);
    CSize SetWindowExt(int cx, int cy);
    CSize SetWindowExt(SIZE s) { return SetWindowExt(s.cx, s.cy); }
    CSize GetWindowExt() const;
    void LPtoDP(LPPOINT points, int count = 1) const;
    void LPtoDP(LPRECT r) const;
    void LPtoDP(LPSIZE size) const;
    void DPtoLP(LPPOINT points, int count = 1) const;
    void DPtoLP(LPRECT r) const;
    void DPtoLP(LPSIZE size) const;

    // Clipping (the clip region is in device pixels).
    int IntersectClipRect(int left, int top, int right, int bottom);
    int IntersectClipRect(LPCRECT r) { return IntersectClipRect(r->left, r->top, r->right, r->bottom); }
    int ExcludeClipRect(int left, int top, int right, int bottom);
    int ExcludeClipRect(LPCRECT r) { return ExcludeClipRect(r->left, r->top, r->right, r->bottom); }
    // Null removes the clip region.
    int SelectClipRgn(CRgn* region);
    int SelectClipRgn(CRgn* region, int mode);
    // The smallest logical rectangle around what may be drawn.
    int GetClipBox(LPRECT r) const;
    BOOL PtVisible(int x, int y) const;
    BOOL RectVisible(LPCRECT r) const;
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
    BOOL RoundRect(int left, int top, int right, int bottom, int width, int height);
    BOOL Ellipse(int left, int top, int right, int bottom);
    BOOL Ellipse(LPCRECT r) { return Ellipse(r->left, r->top, r->right, r->bottom); }
    // Arcs of the ellipse in the box, counterclockwise from the ray through
    // (x1, y1) to the ray through (x2, y2); a pie adds the two radii, a chord
    // the line between the ends.
    BOOL Arc(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2);
    BOOL Pie(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2);
    BOOL Chord(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2);
    BOOL Polyline(const POINT* points, int count);
    BOOL Polygon(const POINT* points, int count);
    BOOL PolyPolygon(const POINT* points, const INT* counts, int polygons);
    void FillRect(LPCRECT r, CBrush* brush);
    void FillSolidRect(LPCRECT r, COLORREF color);
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF color);
    void FrameRect(LPCRECT r, CBrush* brush);
    void InvertRect(LPCRECT r);
    BOOL FillRgn(CRgn* region, CBrush* brush);
    BOOL PaintRgn(CRgn* region);
    void Draw3dRect(LPCRECT r, COLORREF topLeft, COLORREF bottomRight);
    void Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight);
    void DrawFocusRect(LPCRECT r);
    COLORREF SetPixel(int x, int y, COLORREF color);
    COLORREF SetPixel(POINT p, COLORREF color) { return SetPixel(p.x, p.y, color); }
    // The colour at a logical point; 0xFFFFFFFF outside the surface or on a
    // surface that cannot be read (PDF, metafile).
    COLORREF GetPixel(int x, int y) const;

    // Block transfers with raster operations (see SRCCOPY and the others):
    // the pattern is the selected brush. A monochrome source meets a colour
    // destination as text colour (black bits) and background colour (white
    // bits); a colour source meets a monochrome destination as white where it
    // has the source DC's background colour, black elsewhere.
    BOOL BitBlt(int x, int y, int width, int height, CDC* source, int xSource, int ySource, DWORD rop);
    BOOL StretchBlt(int x, int y, int width, int height, CDC* source, int xSource, int ySource, int sourceWidth,
                    int sourceHeight, DWORD rop);
    BOOL PatBlt(int x, int y, int width, int height, DWORD rop);
    // `mask`: a monochrome bitmap; MAKEROP4(fore, back).
    BOOL MaskBlt(int x, int y, int width, int height, CDC* source, int xSource, int ySource, CBitmap& mask,
                 int xMask, int yMask, DWORD rop);

    // Text: TextOut puts the text at (x, y) as SetTextAlign says (top-left
    // by default); a font's escapement turns it (tenths of a degree,
    // counterclockwise). DrawText lays the text out in a rectangle (DT_
    // flags; '&' marks a mnemonic unless DT_NOPREFIX) and returns its height.
    BOOL TextOut(int x, int y, const wchar_t* text, int length = -1);
    // `dx`: the advance of each character in logical units (may be null).
    BOOL ExtTextOut(int x, int y, UINT options, LPCRECT r, const wchar_t* text, UINT length, const INT* dx = nullptr);
    int DrawText(const wchar_t* text, int length, LPRECT r, UINT format);
    int DrawText(const wchar_t* text, LPRECT r, UINT format) { return DrawText(text, -1, r, format); }
    // Width and height of the text in logical units (unturned).
    CSize GetTextExtent(const wchar_t* text, int length = -1) const;
    CSize GetOutputTextExtent(const wchar_t* text, int length = -1) const { return GetTextExtent(text, length); }
    BOOL GetTextMetrics(TEXTMETRICW* metrics) const;

    // Screens, windows and memory DCs: 96 pixels per inch, the screen's
    // pixels and millimetres (HORZRES, HORZSIZE, ...), 24 bits per pixel.
    // Printers: their resolution and page. Metafiles: their reference's
    // resolution and their frame.
    int GetDeviceCaps(int index) const;

    // Printing (a printer DC from platform::CreatePrinterDC): a document of
    // pages written as one PDF file when it ends. StartDoc gives a job id > 0.
    // A document whose file cannot be made or written fails (StartDoc or
    // EndDoc -1) with a warning in the platform log naming the file.
    int StartDoc(const DOCINFOW* info);
    int StartDoc(LPCWSTR documentName);
    int StartPage();
    int EndPage();
    int EndDoc();
    int AbortDoc();
    // Plays a metafile scaled into the logical rectangle.
    BOOL PlayMetaFile(HENHMETAFILE metafile, LPCRECT bounds);

    // The cairo context (for drawing code of the platform).
    _cairo* Cairo() const;
    platform::drawing::DcState* State() const;

protected:
    bool owns_ = false;
};

// Records drawing into an enhanced metafile (a cairo recording surface).
class PLATFORM_API CMetaFileDC : public CDC {
public:
    // `reference`: the device the picture is made for (null: the screen);
    // `frame`: the picture's size in 0.01 mm (null: unbounded); `file`: where
    // CloseEnhanced writes the picture (as SVG; null: memory only).
    BOOL CreateEnhanced(CDC* reference, LPCWSTR file, LPCRECT frame, LPCWSTR description);
    HENHMETAFILE CloseEnhanced();
};

// Double buffering: draws into a memory bitmap of the rectangle (the DC's
// clip box when none is given) and copies it onto the DC when it goes out of
// scope. Printing DCs are drawn on directly.
class PLATFORM_API CMemDC : public CDC {
public:
    explicit CMemDC(CDC* dc, const RECT* rect = nullptr);
    ~CMemDC() override;
    CMemDC* operator->() { return this; }
    operator CMemDC*() { return this; }

private:
    CDC* target_;
    CBitmap bitmap_;
    CBitmap* oldBitmap_ = nullptr;
    CRect rect_;
    bool memory_ = false;
};

// A metafile DC; null (ERROR_INVALID_PARAMETER) for a frame that reaches
// 2^23 pixels of the reference or more from the origin, which no drawing
// can address.
PLATFORM_API HDC CreateEnhMetaFileW(HDC reference, LPCWSTR file, const RECT* frame, LPCWSTR description);
PLATFORM_API HENHMETAFILE CloseEnhMetaFile(HDC dc);
PLATFORM_API BOOL PlayEnhMetaFile(HDC dc, HENHMETAFILE metafile, const RECT* bounds);
PLATFORM_API BOOL DeleteEnhMetaFile(HENHMETAFILE metafile);
// Writes the metafile's picture to a file (as SVG); null file: a copy in memory.
PLATFORM_API HENHMETAFILE CopyEnhMetaFileW(HENHMETAFILE metafile, LPCWSTR file);
#ifndef ERROR_INVALID_DATA
#define ERROR_INVALID_DATA 13
#endif
// Reads a metafile file written by this layer (CloseEnhMetaFile or
// CopyEnhMetaFile with a file); null for a missing file
// (ERROR_FILE_NOT_FOUND) or one that holds no whole drawing of this layer
// (ERROR_INVALID_DATA, the reason in the platform log).
PLATFORM_API HENHMETAFILE GetEnhMetaFileW(LPCWSTR file);
inline HENHMETAFILE GetEnhMetaFile(LPCWSTR file) { return GetEnhMetaFileW(file); }
inline HDC CreateEnhMetaFile(HDC reference, LPCWSTR file, const RECT* frame, LPCWSTR description) {
    return CreateEnhMetaFileW(reference, file, frame, description);
}
inline HENHMETAFILE CopyEnhMetaFile(HENHMETAFILE metafile, LPCWSTR file) { return CopyEnhMetaFileW(metafile, file); }
PLATFORM_API BOOL DeleteDC(HDC dc);
PLATFORM_API int StartDocW(HDC dc, const DOCINFOW* info);
PLATFORM_API int StartPage(HDC dc);
PLATFORM_API int EndPage(HDC dc);
PLATFORM_API int EndDoc(HDC dc);
PLATFORM_API int AbortDoc(HDC dc);

namespace platform {
// A printer DC for a page of the size given (millimetres, portrait; landscape
// swaps them) at `dpi` device pixels per inch. Its documents go to
// `outputFile` unless StartDoc names another file; with neither, to
// "<document name>.pdf" in the runtime folder's "printed" folder. Free it
// with DeleteDC.
PLATFORM_API HDC CreatePrinterDC(int paperWidthMm, int paperHeightMm, bool landscape, const std::wstring& outputFile,
                                 int dpi = 600);
// The copies a printer DC makes of each page it prints (1 unless set): the
// copies of a page follow it at once (not collated). False for no printer
// DC or fewer than 1.
PLATFORM_API bool SetPrinterCopies(HDC printer, int copies);
// The file the last document of a printer DC was written to; empty when
// that document could not be written.
PLATFORM_API std::wstring PrintedFile(HDC printer);
// Bitmap handles held outside a CBitmap (as the clipboard holds them; a
// CBitmap can Attach one): whether a handle names a live bitmap; a new bitmap
// with a copy of a bitmap's pixels (null when the handle names none); freeing
// such a bitmap (false for a handle that names no bitmap).
PLATFORM_API bool IsBitmapHandle(HANDLE handle);
PLATFORM_API HBITMAP CopyBitmapHandle(HANDLE bitmap);
PLATFORM_API bool DeleteBitmapHandle(HBITMAP bitmap);
// A bitmap as a device-independent bitmap (see Image::EncodeDib) and back: a
// new bitmap from a block whose sizes are all checked first; null with the
// reason in `error` when the block is damaged.
PLATFORM_API bool BitmapToDib(HBITMAP bitmap, std::string* bytes);
PLATFORM_API HBITMAP DibToBitmap(const void* data, size_t size, std::string* error = nullptr);
// The picture of a metafile: its size in 0.01 mm and its reference device's
// pixels per inch; false for a handle that is no metafile.
PLATFORM_API bool MetaFileFrame(HENHMETAFILE metafile, RECT* frame, int* dpi);
}  // namespace platform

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

// Drawing objects by handle. A handle from CreateFontIndirectW or CreateFontW
// is the caller's until DeleteObject; GetStockObject's are never deleted
// (DeleteObject answers TRUE and keeps them). SelectObject takes fonts,
// pens and brushes made or given here and answers the handle of the object
// of that kind selected before (null for anything else).
PLATFORM_API HFONT CreateFontIndirectW(const LOGFONTW* font);
PLATFORM_API HFONT CreateFontW(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                               DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision,
                               DWORD clipPrecision, DWORD quality, DWORD pitchAndFamily, LPCWSTR faceName);
PLATFORM_API HGDIOBJ GetStockObject(int index);
// A font's record: the bytes copied (at most `size`), or the size of the
// record when `out` is null; 0 for a handle that names no font.
PLATFORM_API int GetObjectW(HGDIOBJ object, int size, void* out);
PLATFORM_API HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
PLATFORM_API BOOL DeleteObject(HGDIOBJ object);
PLATFORM_API int GetDeviceCaps(HDC dc, int index);

// Font families as fontconfig lists them (always the DejaVu families).
#define RASTER_FONTTYPE 0x0001
#define DEVICE_FONTTYPE 0x0002
#define TRUETYPE_FONTTYPE 0x0004
#define DEFAULT_PITCH 0
#define FIXED_PITCH 1
#define VARIABLE_PITCH 2
#define FF_DONTCARE 0x00
#define FF_ROMAN 0x10
#define FF_SWISS 0x20
#define FF_MODERN 0x30
#define SYMBOL_CHARSET 2
#define OEM_CHARSET 255
typedef int (*FONTENUMPROCW)(const LOGFONTW* font, const TEXTMETRICW* metrics, DWORD fontType, LPARAM data);
// Calls `proc` once per family, in the order of their names (face names
// longer than 31 characters are cut), with the family's pitch and family
// bits; with a face name in `filter`, only for that family (compared
// without case). Stops when `proc` answers 0; answers what `proc` last did
// (1 when it was never called).
PLATFORM_API int EnumFontFamiliesExW(HDC dc, const LOGFONTW* filter, FONTENUMPROCW proc, LPARAM data, DWORD flags);

namespace platform {
// The font family that a face name renders with ("DejaVu Sans", "DejaVu Serif"
// or "DejaVu Sans Mono").
PLATFORM_API std::string FontFamilyFor(const wchar_t* faceName);
}  // namespace platform
