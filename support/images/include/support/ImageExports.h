// The host's images, pixel blocks and model clipboard through the support
// library.
//
// Images: a table of images made from the icons of XML model files; an
// image's handle is its slot's index. A deleted image leaves its slot empty
// and the next image takes the lowest empty slot. An index is valid when it
// lies inside the table and its slot holds an image. SupportTerminate deletes
// every image.
//
// Pixel layouts the host exchanges with the library:
//   ARGB buffers (written here): 4 bytes a pixel, alpha, red, green, blue,
//     rows from the top; an image without transparency gives alpha 0.
//   GetDIB's input: 4 bytes a pixel, blue, green, red, unused; rows from the
//     top. Its result is a packed 24-bit device-independent bitmap: a 40-byte
//     bitmap info header, then the rows bottom-up, each padded to 4 bytes.
//   GetPNGIconString's input: a square of 24-bit red-green-blue or 32-bit
//     blue-green-red-alpha pixels, rows from the top.
// Rectangles are left, top, right, bottom.
//
// The clipboard format "Veltra model" holds the model text as UTF-8 with its
// NUL. Every export runs on the host's user-interface thread.
#pragma once

#include "platform/export.h"
#include "platform/types.h"

// The icon of an XML model file as a new image: its index, or -1 when the
// file has no icon or the icon does not decode.
VELTRA_C_EXPORT int CreateXImageFromveltraFile(const wchar_t* path);
// 1 (also for an empty slot), or 0 for an index outside the table.
VELTRA_C_EXPORT int DeleteXImage(int index);
// Draws the image into the target rectangle (resampled bilinearly when its
// size differs), inside the clip rectangle when one is given. 1, or 0 for an
// invalid index or a null target.
VELTRA_C_EXPORT int DrawXImage(int index, HWND window, const RECT* target, const RECT* clip);
VELTRA_C_EXPORT int DrawXImageOnHDC(int index, HDC dc, const RECT* target, const RECT* clip);
// size[0] = width, size[1] = height; 1, or 0.
VELTRA_C_EXPORT int GetXImageSize(int index, int* size);
// The pixels in the ARGB layout: width x 4 x height bytes written, or 0
// (nothing written) when the buffer is smaller.
VELTRA_C_EXPORT int XImageSaveARGBToBuffer(int index, unsigned char* buffer, int size);
// The same at width x height, resampled with the mode (1 nearest pixel,
// 2 bicubic, any other bilinear) unless the image has that size.
VELTRA_C_EXPORT int XImageSaveARGBToBufferWithResize(int index, unsigned char* buffer, int size, int width, int height,
                                                     int mode);
// The file-dialog filter of the image formats.
VELTRA_C_EXPORT const wchar_t* GetBitmapFileFilter();
// A moveable, zeroed global memory block (the caller's) with the pixels as a
// packed 24-bit device-independent bitmap; null for null pixels or a size
// that makes no image.
VELTRA_C_EXPORT HGLOBAL GetDIB(const unsigned char* pixels, int width, int height);
// The icon as hexadecimal PNG text in the shared result text; null for null
// pixels or a bit count other than 24 and 32.
VELTRA_C_EXPORT const wchar_t* GetPNGIconString(const unsigned char* pixels, int side, int bpp);
// The model text on the clipboard (valid until the next call), or null when
// there is none. At most the block's size is read when it holds no NUL.
VELTRA_C_EXPORT const wchar_t* GetPasteBuffer();
// Puts the model text on the clipboard beside what is there (the clipboard
// is not emptied); nothing for a null or empty text.
VELTRA_C_EXPORT void SetPasteBuffer(const wchar_t* text);
// Empties the clipboard and puts the picture of the active top-level window
// on it as a bitmap.
VELTRA_C_EXPORT void CopyScreenToClipboard();
