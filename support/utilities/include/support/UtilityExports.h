// Small exports of the support library: placing and making windows, the
// restored rectangle of a window, the device context of the host's drawing
// objects, checking and showing doubles, the configuration file, and the
// host's XML-RPC callback.
#pragma once

#include "platform/export.h"
#include "platform/types.h"

// The host's XML-RPC callback: a model index (-1 here), the methodCall text,
// a reply buffer and its capacity in characters.
using SupportXMLRPCCallback = int (*)(int modelIndex, const wchar_t* methodCall, wchar_t* reply, int replyCapacity);

VELTRA_C_EXPORT HINSTANCE GetInstanceHandle();
VELTRA_C_EXPORT BOOL MySetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags);
// Puts the window on top of the others (and activates it), where it is.
VELTRA_C_EXPORT void SetWindowToFront(HWND window);
// A visible "Static" child of the parent at the rectangle (parent's client
// coordinates); null when it cannot be made.
VELTRA_C_EXPORT HWND CreateFrame(HWND parent, int left, int top, int right, int bottom);
VELTRA_C_EXPORT void DestroyFrame(HWND window);
// The window's restored rectangle less its sizing frame and caption: 1, or
// 0 for a handle that is no window.
VELTRA_C_EXPORT int GetNormalWindowRect(HWND window, RECT* rect);
// The device context of the host's drawing-context object: a pointer to a
// reference to a reference to a record whose pointer-sized handle lies at
// byte 16. Null for a null step.
VELTRA_C_EXPORT HDC GetHDCFromSmalltalkDC(void* drawingContext);
// 1 for a finite double strictly inside the largest magnitudes, else 0.
VELTRA_C_EXPORT int IsValidDouble(double x);
// The number with that many significant digits (0 to 40), or "+Inf", "-Inf",
// "NaN"; a library buffer of 64 characters, valid until the next call.
VELTRA_C_EXPORT const wchar_t* DisplayStringForDouble(double x, int digits);
// The length of a text in characters; 0 for null.
VELTRA_C_EXPORT int StringLength(const wchar_t* text);
// Always 0.
VELTRA_C_EXPORT int IsPlatformWindowsNT();
// A setting of the configuration files (the user's config.xml, then the
// program folder's) at a dotted key: its text in the shared result text, or
// null; GetConfigBoolean 1 only for a setting that is the boolean true.
VELTRA_C_EXPORT const wchar_t* GetConfigStringPtr(const wchar_t* key);
VELTRA_C_EXPORT int GetConfigBoolean(const wchar_t* key);
// Stores the host's callback (null allowed) and returns it.
VELTRA_C_EXPORT SupportXMLRPCCallback SetXMLRPCBlock(SupportXMLRPCCallback callback);

// The stored callback, null when none.
SupportXMLRPCCallback SupportXMLRPCBlock();
