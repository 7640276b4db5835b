// The host's drawing callbacks ("blocks") that a conversion calls, one call
// per primitive, on the thread that asked for the conversion. Coordinates
// are display pixels; colours are 0x00BBGGRR (red in the low byte) or -1
// for none. Arrays and texts handed to a block belong to the library and are
// valid only during the call. Results are ignored.
#pragma once

#include <wchar.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef void (*MetafileRectangleBlock)(double x1, double y1, double x2, double y2);
// The bounding box of the ellipse.
typedef void (*MetafileEllipseBlock)(double x1, double y1, double x2, double y2);
// The bounding box, then the start and end angles in whole degrees, from the
// +x axis toward the +y axis of the metafile's coordinates.
typedef void (*MetafileArcBlock)(double x1, double y1, double x2, double y2, double startAngle, double endAngle);
// From (x1, y1) to (x2, y2).
typedef void (*MetafileLineBlock)(double x1, double y1, double x2, double y2);
typedef void (*MetafilePolylineBlock)(const double* x, const double* y, int count);
typedef void (*MetafileBezierBlock)(const double* x, const double* y, int count);
typedef void (*MetafileDrawStyleBlock)(int penStyle, int penWidth, int penColor, int brushColor);
// The anchor (the centre of the text's box), the number of characters and
// the NUL-terminated text.
typedef void (*MetafileTextBlock)(double x, double y, int count, const wchar_t* text);
// As the text block, with the font: face name, size (metafile units),
// italic, bold, underline (0 or 1 each) and the character-set flag (1 for a
// symbol or non-Western character set).
typedef void (*MetafileTextBlock2)(double x, double y, int count, const wchar_t* text, const wchar_t* fontName,
                                   int fontSize, int italic, int bold, int underline, int charSet);

#ifdef __cplusplus
}

namespace metafile {

// The nine slots; a null slot is not called.
struct MetafileBlocks {
    MetafileRectangleBlock rectangle = nullptr;
    MetafileEllipseBlock ellipse = nullptr;
    MetafileArcBlock arc = nullptr;
    MetafileLineBlock line = nullptr;
    MetafilePolylineBlock polyline = nullptr;
    MetafileBezierBlock bezier = nullptr;
    MetafileDrawStyleBlock drawStyle = nullptr;
    MetafileTextBlock text = nullptr;
    MetafileTextBlock2 text2 = nullptr;
};

}  // namespace metafile
#endif
