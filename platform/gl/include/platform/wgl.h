// OpenGL rendering contexts for the platform's windows: pixel formats,
// contexts, buffer swaps and font display lists.
//
// A context is a GLX context (compatibility profile: immediate mode, display
// lists, selection and extensions through GLEW all work) on the platform's X
// display (see platform::GlDisplayName). Windows are headless, so the device
// context of a window draws into an off-screen drawable of the window's
// client size, made again when that size changes; SwapBuffers copies the
// frame into the window's painted image, where painting and rendering the
// window (platform::RenderWindow) show it.
//
// Threads: a context is current on one thread at a time (making it current
// on a second thread fails until the first releases it); each thread has its
// own current context. The calls may be made on any thread.
//
// Fonts: glyphs come from FreeType through fontconfig, in the DejaVu family
// that the selected font's face maps to (platform::FontFamilyFor). Bitmap
// lists draw with glBitmap; outline lists are the glyph outlines tessellated
// into polygons, in pixels of the font's size (so metrics grow with the
// font's height). Lists are made for the code points asked for (0..255 in
// practice).
#pragma once

#include <cstdint>
#include <string>

#include "platform/types.h"

// Flags of PIXELFORMATDESCRIPTOR::dwFlags.
#define PFD_DOUBLEBUFFER 0x00000001
#define PFD_STEREO 0x00000002
#define PFD_DRAW_TO_WINDOW 0x00000004
#define PFD_DRAW_TO_BITMAP 0x00000008
#define PFD_SUPPORT_GDI 0x00000010
#define PFD_SUPPORT_OPENGL 0x00000020
#define PFD_GENERIC_FORMAT 0x00000040
#define PFD_DEPTH_DONTCARE 0x20000000
#define PFD_DOUBLEBUFFER_DONTCARE 0x40000000
#define PFD_STEREO_DONTCARE 0x80000000

#define PFD_TYPE_RGBA 0
#define PFD_TYPE_COLORINDEX 1
#define PFD_MAIN_PLANE 0

#define WGL_FONT_LINES 0
#define WGL_FONT_POLYGONS 1

struct PIXELFORMATDESCRIPTOR {
    WORD nSize;
    WORD nVersion;
    DWORD dwFlags;
    BYTE iPixelType;
    BYTE cColorBits;
    BYTE cRedBits;
    BYTE cRedShift;
    BYTE cGreenBits;
    BYTE cGreenShift;
    BYTE cBlueBits;
    BYTE cBlueShift;
    BYTE cAlphaBits;
    BYTE cAlphaShift;
    BYTE cAccumBits;
    BYTE cAccumRedBits;
    BYTE cAccumGreenBits;
    BYTE cAccumBlueBits;
    BYTE cAccumAlphaBits;
    BYTE cDepthBits;
    BYTE cStencilBits;
    BYTE cAuxBuffers;
    BYTE iLayerType;
    BYTE bReserved;
    DWORD dwLayerMask;
    DWORD dwVisibleMask;
    DWORD dwDamageMask;
};
typedef PIXELFORMATDESCRIPTOR* LPPIXELFORMATDESCRIPTOR;

struct POINTFLOAT {
    float x;
    float y;
};

// Metrics of one outline glyph: its black box, the box's top-left corner
// relative to the glyph's origin, and the advance to the next origin.
struct GLYPHMETRICSFLOAT {
    float gmfBlackBoxX;
    float gmfBlackBoxY;
    POINTFLOAT gmfptGlyphOrigin;
    float gmfCellIncX;
    float gmfCellIncY;
};
typedef GLYPHMETRICSFLOAT* LPGLYPHMETRICSFLOAT;

// Pixel formats are numbered from 1. ChoosePixelFormat gives the closest the
// platform has: RGBA with 8 bits a channel, double or single buffered as
// asked, then the depth, stencil and accumulation buffers nearest to the
// request (a request beyond what exists gets the largest: 24 depth bits).
PLATFORM_API int ChoosePixelFormat(HDC dc, const PIXELFORMATDESCRIPTOR* descriptor);
// Describes a format; returns the number of formats (0 for a bad format or
// size, with only the count asked for when the descriptor is null).
PLATFORM_API int DescribePixelFormat(HDC dc, int format, UINT bytes, LPPIXELFORMATDESCRIPTOR descriptor);
// Sets the window's format, once: setting another one later fails.
PLATFORM_API BOOL SetPixelFormat(HDC dc, int format, const PIXELFORMATDESCRIPTOR* descriptor);
// The window's format, 0 when none was set.
PLATFORM_API int GetPixelFormat(HDC dc);

// A context for the window's pixel format; null (logged) when the window has
// no format or there is no X display with GLX.
PLATFORM_API HGLRC wglCreateContext(HDC dc);
// Makes the context current on this thread, drawing into the window of the
// device context; a null context releases this thread's current one. Fails
// when the context is current on another thread or was made for another
// pixel format.
PLATFORM_API BOOL wglMakeCurrent(HDC dc, HGLRC context);
// Deletes a context (released first when current on this thread); fails
// while it is current on another thread.
PLATFORM_API BOOL wglDeleteContext(HGLRC context);
// Makes `second` share the textures and display lists of `first` (and of
// every context that shares them). Ask before `second` is first made current:
// a context that has been current (it may hold objects of its own), or that
// others share with already, is refused (ERROR_BUSY), and so is a pair the
// display cannot share (logged). TRUE when they share, also when they did
// already.
PLATFORM_API BOOL wglShareLists(HGLRC first, HGLRC second);
PLATFORM_API HGLRC wglGetCurrentContext();
PLATFORM_API HDC wglGetCurrentDC();
// Copies the frame of the context current on this thread, which must draw
// into the device context's window, into the window's painted image.
PLATFORM_API BOOL SwapBuffers(HDC dc);

// Display lists first..first+count-1 of the current context, from listBase
// on, drawing the glyphs of the font selected into the device context.
PLATFORM_API BOOL wglUseFontBitmapsW(HDC dc, DWORD first, DWORD count, DWORD listBase);
// Outline glyphs (WGL_FONT_POLYGONS or WGL_FONT_LINES); each list ends by
// moving the origin by the glyph's advance. `deviation` is the largest
// distance of a flattened curve from the true outline (0: a fine default);
// extrusion is not supported and must be 0. `metrics` (may be null)
// receives count records.
PLATFORM_API BOOL wglUseFontOutlinesW(HDC dc, DWORD first, DWORD count, DWORD listBase, float deviation,
                                      float extrusion, int format, LPGLYPHMETRICSFLOAT metrics);
// Advances in pixels of the characters first..last of the device context's
// font (the same advances the bitmap lists move by).
PLATFORM_API BOOL GetCharWidth32W(HDC dc, UINT first, UINT last, INT* widths);

namespace platform {

// The share group of a context: contexts with the same number share their
// textures and display lists (wglShareLists), and a number is never given to
// another group. 0 for a null or deleted context.
PLATFORM_API uint64_t GlShareGroup(HGLRC context);

// The X display that contexts use (see the header comment), opened or
// started on first use; empty with the reason in *error when there is none.
PLATFORM_API std::string GlDisplayName(std::string* error = nullptr);

}  // namespace platform
