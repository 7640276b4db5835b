// The SVG renderer: renders SVG files into bitmaps for the host and
// remembers, for every bitmap it made, the file and the parsed document behind
// it, so that the same picture can be rendered again at another size; it also
// rewrites an SVG file as the 2D library's SVG output of the same picture.
//
// The caller names a bitmap by the address of its own variable that holds a
// pointer to a qormSVGBitmap (an image location). LoadImageFromFile and
// CloneSVGBitmap write the new bitmap's address into that variable, and the
// same address is the key under which the library records the bitmap: the
// caller passes it again to IsSVGFile, GetFileName, CloneSVGBitmap and
// DeleteSVGBitmap, and keeps the variable at that address while the bitmap is
// recorded.
//
// Results: 0 for success and 1 for failure (LoadImageFromFile,
// CloneSVGBitmap, ConvertSVG); nothing shows a message. File names are narrow
// texts handed through to the SVG library unchanged (UTF-8 here). The caller
// calls Initialize once first, Terminate before it unloads the library, and
// every export from one thread; the library takes no lock.
#pragma once

#include "platform/export.h"

#ifdef __cplusplus
extern "C" {
#endif

// A rendered bitmap, read by the caller in place. Fields in order with
// natural 64-bit alignment: width at offset 0, height at 4, stride at 8,
// pixels at 16. The pixels are `height` rows of `stride` bytes, top row
// first; each pixel is one native-endian 32-bit word with alpha in the high
// byte, then red, green and blue, the colour channels PREMULTIPLIED by alpha
// (the 2D library's ARGB32 layout). Pixels the picture does not cover are 0.
// The record and its pixels belong to the library: they stay valid until the
// bitmap's record is removed (DeleteSVGBitmap), released (Terminate) or
// displaced by a later load under the same location.
typedef struct qormSVGBitmap {
    int width;
    int height;
    int stride;
    unsigned char* pixels;
} qormSVGBitmap;

// The largest bitmap asked for: each side at most this many pixels ...
#define QORMSVG_MAX_SIDE 32767
// ... and at most this many pixels in all (256 MiB of pixel memory). A larger
// request fails (1) without allocating.
#define QORMSVG_MAX_PIXELS (64 * 1024 * 1024)

// Prepares the SVG library (72 dots per inch); called once before any other.
VELTRA_C_EXPORT void Initialize(void);
// Releases every record and empties the table.
VELTRA_C_EXPORT void Terminate(void);

// Reads the SVG file and renders it at its own size (the width and height in
// whole pixels at 72 dots per inch; the view box when the file gives no size;
// the extent of its drawing, which then fills the bitmap, when it gives
// neither) times scale, each dimension truncated toward zero. 0 when a bitmap was made
// and its address written to *image. A file that does not read as SVG, or a
// name that is no regular file (a pipe, a device), gives 1 and changes
// nothing. Otherwise the document is recorded under image (an
// earlier record of image is released) even when the rendering fails (1: a
// size of zero or above the limits, a picture that cannot be drawn); *image
// is then left as it was, unless it pointed at the released earlier bitmap,
// in which case it is set to null.
VELTRA_C_EXPORT int LoadImageFromFile(const char* fileName, qormSVGBitmap** image, double scale);
// Reads the file recorded for image again from disk and renders it at scale
// into a new record under newImage, as LoadImageFromFile does. 1 when image is
// not recorded. The record of image is not touched.
VELTRA_C_EXPORT int CloneSVGBitmap(qormSVGBitmap** image, qormSVGBitmap** newImage, double scale);
// Removes the record of image and releases it (its bitmap too); nothing when
// image is not recorded.
VELTRA_C_EXPORT void DeleteSVGBitmap(qormSVGBitmap** image);
// 1 when image is recorded, 0 otherwise (0 for null).
VELTRA_C_EXPORT int IsSVGFile(qormSVGBitmap** image);
// The file name recorded for image, or an empty text when image is not
// recorded; never null. Valid until the record is removed, displaced or
// released.
VELTRA_C_EXPORT const char* GetFileName(qormSVGBitmap** image);
// Rewrites the SVG file as the 2D library's SVG output of the same picture at
// its own size. The new file is written beside the old one and renamed over
// it, so a failure (1: a file that does not read or draw, a write that fails)
// leaves the file as it was.
VELTRA_C_EXPORT int ConvertSVG(const char* fileName);

#ifdef __cplusplus
}
#endif
