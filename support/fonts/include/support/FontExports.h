// The host's current font and colours through the support library.
//
// The library keeps one process-wide current font (a LOGFONTW, every field 0
// at start) and a font colour (0 at start). A font-name export loads one of
// the system's fonts into it, checks it against the installed font families
// (listed on the first font-name call, forgotten by SupportTerminate) and
// answers its face name, or null. A face that is not installed is replaced by
// the default font: height -10, weight 400, variable pitch of the Swiss
// family, and the first installed of "Tahoma", "Verdana", "Arial", "MS Sans
// Serif", "Times New Roman", "Times", "Courier New", "Courier" (else
// "Arial"). Sizes in points use the screen's 96 pixels per inch. Every
// export runs on the host's user-interface thread.
#pragma once

#include "platform/dc.h"
#include "platform/export.h"
#include "platform/types.h"

// The font-name exports: the face name of the font loaded (valid until the
// next of them), or null.
VELTRA_C_EXPORT const wchar_t* CaptionFontName();
VELTRA_C_EXPORT const wchar_t* SmallCaptionFontName();
VELTRA_C_EXPORT const wchar_t* MenuFontName();
VELTRA_C_EXPORT const wchar_t* StatusFontName();
VELTRA_C_EXPORT const wchar_t* MessageFontName();
VELTRA_C_EXPORT const wchar_t* GUIFontName();
VELTRA_C_EXPORT const wchar_t* SystemFontName();
VELTRA_C_EXPORT const wchar_t* IconFontName();

// The current face name, in the shared result text.
VELTRA_C_EXPORT const wchar_t* GetFontName();
// The current height in points (see SupportFontPoints).
VELTRA_C_EXPORT int FontSize();
VELTRA_C_EXPORT int GetFontSize();
// The current height field as it stands.
VELTRA_C_EXPORT int FontSizeOrg();
// Style bits: 1 bold (weight above 400), 2 italic, 4 underline, 8 strike-out,
// 16 symbol character set, 32 OEM character set, 64 pitch and family set.
VELTRA_C_EXPORT int GetFontAttributes();
// Replaces the current font (not checked until the next font-name call): the
// face (cut to 31 characters), the size in points, weight 700 when bold > 0,
// the other styles on when > 0, variable pitch; the character set 255 for the
// script "oem", 2 for "symbol" or a face beginning with "symbol" (any case),
// else 0.
VELTRA_C_EXPORT void SetFont(const wchar_t* face, int size, int bold, int underline, int italic, int strikeOut,
                             const wchar_t* script);
VELTRA_C_EXPORT int SetFontColor(int color);
VELTRA_C_EXPORT int GetFontColor();
// The stock system font.
VELTRA_C_EXPORT HGDIOBJ GetSystemFont();
// The vertical dialog base unit.
VELTRA_C_EXPORT int MenuHeight();

// System colours.
VELTRA_C_EXPORT COLORREF ToolTipBackground();
VELTRA_C_EXPORT COLORREF ToolTipForeground();
VELTRA_C_EXPORT COLORREF GetColorButtonFace();
VELTRA_C_EXPORT COLORREF GetColorButtonHighlight();
VELTRA_C_EXPORT COLORREF GetColorButtonShadow();

// For the library's dialogs: the current font and colour, and a height in
// points: p = height x 72 / 96, -p when negative, p x 0.733 (cell to
// character height) when positive, rounded half up.
LOGFONTW& SupportCurrentFont();
// Checks the current font: a character set other than 0, 1, 2 and 255
// becomes 0; the font is made and its record read back; a face that is not
// installed gives the default font. False when no font can be made.
bool SupportValidateCurrentFont();
int& SupportFontColor();
int SupportFontPoints(int height);
