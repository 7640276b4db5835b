// The record table of the translator: which record makes which block call,
// and how each changes the drawing state.
#include "metafile/EmfTranslator.h"

#include <climits>
#include <cmath>
#include <cstring>
#include <string_view>
#include <vector>

#include "foundation/MyString.h"
#include "metafile/EmfReader.h"
#include "platform/format.h"
#include "platform/text.h"

namespace metafile {

namespace {

// Truncated toward zero and held to the int range; 0 for a value that is
// not a number.
int TruncatedInt(double v) {
    // Tested first because every comparison with a NaN is false: it would slip past both limits
    // into the cast, which is undefined for it.
    if (std::isnan(v)) return 0;
    if (v >= double(INT_MAX)) return INT_MAX;
    if (v <= double(INT_MIN)) return INT_MIN;
    return static_cast<int>(v);
}

int SaturatedSum(int a, int b) {
    // Two ints always fit in the 64-bit sum, so the limits are applied to the true value and not
    // to one that has wrapped.
    const int64_t sum = int64_t(a) + b;
    return sum > INT_MAX ? INT_MAX : sum < INT_MIN ? INT_MIN : int(sum);
}

// Dropping the top byte keeps the result between 0 and 0xFFFFFF, so a colour read from a record
// can never be mistaken for -1, none.
int ColorOf(const uint8_t* p) { return static_cast<int>(EmfU32(p) & 0x00FFFFFFu); }

double FloatOf(const uint8_t* p) {
    const uint32_t bits = EmfU32(p);
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

// The bytes of each acted-on record's fixed part, type and size included.
size_t FixedBytes(uint32_t type) {
    // This table is also the filter of HandleRecord: a type that gets 0 here is passed over before
    // the switch there, so a new record type needs an entry in both places.
    switch (type) {
    case kEmrPolyBezier: case kEmrPolygon: case kEmrPolyline: case kEmrPolyBezierTo: case kEmrPolylineTo:
    case kEmrPolyBezier16: case kEmrPolygon16: case kEmrPolyline16: case kEmrPolyBezierTo16: case kEmrPolylineTo16:
        return 28;  // bounds, point count
    case kEmrSetWindowOrgEx: case kEmrMoveToEx: case kEmrLineTo: return 16;
    case kEmrSetTextColor: case kEmrSetBkColor: case kEmrSelectObject: return 12;
    case kEmrSetWorldTransform: return 32;
    case kEmrCreatePen: return 28;
    case kEmrCreateBrushIndirect: return 24;
    case kEmrEllipse: case kEmrRectangle: return 24;
    case kEmrArc: return 40;
    case kEmrStretchBlt: return 108;
    case kEmrExtCreateFontIndirectW: return 104;  // object index and the logical font
    case kEmrExtTextOutA: case kEmrExtTextOutW: return 76;
    default: return 0;
    }
}

constexpr uint32_t kStockObjectBit = 0x80000000u;

}  // namespace

void EmfTranslator::Reset() {
    currentX_ = currentY_ = 0;
    penStyle_ = penWidth_ = penColor_ = brushColor_ = textColor_ = 0;
    fontName_ = L"Arial";
    fontSize_ = 11;
    italic_ = bold_ = underline_ = charSet_ = 0;
}

void EmfTranslator::Start(const int32_t bounds[4], const int32_t frame[4], double pixelsPerMmX,
                          double pixelsPerMmY) {
    // With bounds 0 to 1000, frame[2] = 20000 (200 mm) and 4 pixels per mm, the scale is 800 /
    // 1000 = 0.8. The divisor is widened first so that extreme edges cannot overflow.
    scaleX_ = pixelsPerMmX * (frame[2] * 0.01) / double(int64_t(bounds[2]) - bounds[0]);
    scaleY_ = pixelsPerMmY * (frame[3] * 0.01) / double(int64_t(bounds[3]) - bounds[1]);
    originX_ = originY_ = 0;
}

void EmfTranslator::StyleCall() const {
    if (blocks_.drawStyle) blocks_.drawStyle(penStyle_, penWidth_, penColor_, brushColor_);
}

void EmfTranslator::Unfilled() {
    // The brush stays off after the open figure: later shapes are unfilled too, until a brush,
    // background colour or stock brush record sets it again.
    brushColor_ = -1;
    StyleCall();
}

bool EmfTranslator::HandleRecord(uint32_t type, const uint8_t* r, size_t size, std::wstring* reason) {
    const size_t fixed = FixedBytes(type);
    if (fixed == 0) return true;  // passed over
    // Checked once here, so the cases below read their fixed fields without tests of their own;
    // only Poly and Text, whose data varies in length, check further.
    if (size < fixed) {
        if (reason) *reason = platform::FormatW(L"a record of type %u has %Iu bytes, below its %Iu", type, size, fixed);
        return false;
    }
    switch (type) {
    case kEmrPolyBezier: case kEmrPolygon: case kEmrPolyline: case kEmrPolyBezierTo: case kEmrPolylineTo:
    case kEmrPolyBezier16: case kEmrPolygon16: case kEmrPolyline16: case kEmrPolyBezierTo16: case kEmrPolylineTo16:
        return Poly(type, r, size, reason);
    case kEmrSetWindowOrgEx:
        // The offset is kept in pixels, worked out with the scale of this moment: an origin of 100
        // at scale 0.8 gives 80, and X(100) is then 0. A later change of scale does not recompute
        // it.
        originX_ = TruncatedInt(EmfI32(r + 8) * scaleX_);
        originY_ = TruncatedInt(EmfI32(r + 12) * scaleY_);
        return true;
    case kEmrSetTextColor:
        textColor_ = ColorOf(r + 8);
        // The text colour travels in the pen colour's place for this call only; `penColor_` is
        // untouched, so the next StyleCall reports the real pen again.
        if (blocks_.drawStyle) blocks_.drawStyle(penStyle_, penWidth_, textColor_, brushColor_);
        return true;
    case kEmrSetBkColor:
        brushColor_ = ColorOf(r + 8);
        StyleCall();
        return true;
    case kEmrMoveToEx:
        // Stored already mapped to pixels, so a mapping change between this record and the next
        // line does not move the starting point.
        currentX_ = X(EmfI32(r + 8));
        currentY_ = Y(EmfI32(r + 12));
        return true;
    case kEmrSetWorldTransform: {
        const double m11 = FloatOf(r + 8), m12 = FloatOf(r + 12), m21 = FloatOf(r + 16), m22 = FloatOf(r + 20);
        const double dx = FloatOf(r + 24), dy = FloatOf(r + 28);
        // The new x scale enters the new y scale, as the transform has always
        // been applied here.
        const double scaleX = scaleX_ * m11 + scaleY_ * m21;
        const double scaleY = scaleX * m12 + scaleY_ * m22;
        // Each term is held to the int range before the sum is, so a huge offset saturates instead
        // of overflowing, and one that is not a number adds 0.
        originX_ = SaturatedSum(originX_, TruncatedInt(scaleX * dx));
        originY_ = SaturatedSum(originY_, TruncatedInt(scaleY * dy));
        scaleX_ = scaleX;
        scaleY_ = scaleY;
        return true;
    }
    case kEmrSelectObject: {
        const uint32_t index = EmfU32(r + 8);
        // The stock number is what remains without the high bit: 0x80000007 selects 7, the black
        // pen. An index without that bit changes nothing, since created objects are already in
        // effect.
        if (index & kStockObjectBit) SelectStockObject(index & ~kStockObjectBit);
        return true;
    }
    case kEmrCreatePen:
        penStyle_ = EmfI32(r + 12);
        // Adding 0.4 before the floor rounds up only from a fraction of about .6: width 3 at scale
        // 0.9 is 2.7 and becomes 3, while at scale 0.5 it is 1.5 and becomes 1. A thin pen can
        // reach 0.
        penWidth_ = TruncatedInt(std::floor(EmfI32(r + 16) * scaleX_ + 0.4));
        // Style 5 is the null pen (PS_NULL); its colour field is ignored.
        penColor_ = penStyle_ == 5 ? -1 : ColorOf(r + 24);
        StyleCall();
        return true;
    case kEmrCreateBrushIndirect:
        // Style 1 is the null brush. Any other style, hatches and patterns included, is reduced to
        // the record's colour.
        brushColor_ = EmfU32(r + 12) == 1 ? -1 : ColorOf(r + 16);
        StyleCall();
        return true;
    case kEmrEllipse:
    case kEmrRectangle: {
        const auto block = type == kEmrEllipse ? blocks_.ellipse : blocks_.rectangle;
        // The corners are mapped one by one and not sorted, so the block can get x1 above x2 when
        // the record's edges are reversed or a scale is negative.
        if (block) block(X(EmfI32(r + 8)), Y(EmfI32(r + 12)), X(EmfI32(r + 16)), Y(EmfI32(r + 20)));
        return true;
    }
    case kEmrArc: {
        const int64_t left = EmfI32(r + 8), top = EmfI32(r + 12), right = EmfI32(r + 16), bottom = EmfI32(r + 20);
        // The 64-bit edges keep the sum from overflowing. The halving is a whole-number one: edges
        // 0 and 5 give a centre of 2.
        const int64_t cx = (left + right) / 2, cy = (top + bottom) / 2;
        // Angles are measured in metafile units, before scaling, and lie from -180 to 180. In a
        // box from (0, 0) to (100, 100) the point (50, 100) gives atan2(50, 0), so 90, and (50, 0)
        // gives -90.
        const double start =
            std::trunc(std::atan2(double(EmfI32(r + 28) - cy), double(EmfI32(r + 24) - cx)) * kArcDegreesPerRadian);
        const double end =
            std::trunc(std::atan2(double(EmfI32(r + 36) - cy), double(EmfI32(r + 32) - cx)) * kArcDegreesPerRadian);
        if (blocks_.arc) blocks_.arc(X(double(left)), Y(double(top)), X(double(right)), Y(double(bottom)), start, end);
        return true;
    }
    case kEmrLineTo: {
        const double x = X(EmfI32(r + 8)), y = Y(EmfI32(r + 12));
        if (blocks_.line) blocks_.line(currentX_, currentY_, x, y);
        // The position advances even when no line block is registered, so that later records still
        // start from the right point.
        currentX_ = x;
        currentY_ = y;
        return true;
    }
    case kEmrStretchBlt: {
        // The bitmap becomes a box without an outline.
        const int pen = penColor_;
        // The pen colour is taken away only around the rectangle. The second StyleCall below is
        // needed as well: without it the host would go on drawing without outlines.
        penColor_ = -1;
        StyleCall();
        if (blocks_.rectangle)
            blocks_.rectangle(X(EmfI32(r + 8)), Y(EmfI32(r + 12)), X(EmfI32(r + 16)), Y(EmfI32(r + 20)));
        penColor_ = pen;
        StyleCall();
        return true;
    }
    case kEmrExtCreateFontIndirectW:
        CreateFont(r);
        return true;
    case kEmrExtTextOutA:
    case kEmrExtTextOutW:
        return Text(type == kEmrExtTextOutW, r, size, reason);
    default:
        return true;
    }
}

bool EmfTranslator::Poly(uint32_t type, const uint8_t* r, size_t size, std::wstring* reason) {
    const bool small = type >= kEmrPolyBezier16;
    // Maps each 16-bit type to its 32-bit twin, which relies on both groups being numbered in the
    // same order: 88 - 85 + 2 = 5, kEmrPolyBezierTo.
    const uint32_t kind = small ? type - kEmrPolyBezier16 + kEmrPolyBezier : type;
    const uint32_t count = EmfU32(r + 24);
    const size_t pointBytes = small ? 4 : 8;
    // The product is formed in 64 bits, as a large count times 8 does not fit in 32. `size - 28`
    // cannot wrap, because HandleRecord has already refused anything shorter than the fixed part.
    if (uint64_t(count) * pointBytes > size - 28) {
        if (reason)
            *reason = platform::FormatW(L"its %u points need %I64u bytes, the record holds %Iu", count,
                                        uint64_t(count) * pointBytes + 28, size);
        return false;
    }
    auto point = [&](uint32_t i, double* x, double* y) {
        const uint8_t* p = r + 28 + size_t(i) * pointBytes;
        *x = X(small ? EmfI16(p) : EmfI32(p));
        *y = Y(small ? EmfI16(p + 2) : EmfI32(p + 4));
    };
    const bool fromCurrent = kind == kEmrPolyBezierTo || kind == kEmrPolylineTo;
    // Only a polygon keeps its brush. This comes before the count test, so even a figure with too
    // few points switches the fill off.
    if (kind != kEmrPolygon) Unfilled();
    // A figure that continues from the current position needs one point of its own, the others
    // two. With too few, nothing is drawn and the position stays.
    if (count < (fromCurrent ? 1u : 2u)) return true;
    // There is no polygon block: a polygon goes out as a polyline whose first point is repeated at
    // the end, so three points arrive as four.
    const auto block = kind == kEmrPolyBezier || kind == kEmrPolyBezierTo ? blocks_.bezier : blocks_.polyline;
    // Room for the points and one more: the current position before them, or
    // the polygon's first point again after them.
    std::vector<double> xs, ys;
    if (block) {
        xs.reserve(size_t(count) + 1);
        ys.reserve(size_t(count) + 1);
    }
    if (fromCurrent && block) {
        xs.push_back(currentX_);
        ys.push_back(currentY_);
    }
    double x = 0, y = 0;
    for (uint32_t i = 0; i < count; ++i) {
        // Without a block the points are not needed, except the last one of a continuing figure,
        // which becomes the current position.
        if (!block && !(fromCurrent && i + 1 == count)) continue;
        point(i, &x, &y);
        if (block) {
            xs.push_back(x);
            ys.push_back(y);
        }
    }
    if (fromCurrent) {
        currentX_ = x;
        currentY_ = y;
    }
    if (kind == kEmrPolygon && block) {
        // The early return above guarantees at least two points here, so front() exists.
        xs.push_back(xs.front());
        ys.push_back(ys.front());
    }
    if (block) block(xs.data(), ys.data(), static_cast<int>(xs.size()));
    return true;
}

void EmfTranslator::SelectStockObject(uint32_t stock) {
    switch (stock) {
    case 0: brushColor_ = 0xFFFFFF; break;  // white brush
    case 1: brushColor_ = 0xC0C0C0; break;  // light grey brush
    case 2: brushColor_ = 0x808080; break;  // grey brush
    case 3: brushColor_ = 0x404040; break;  // dark grey brush
    case 4: brushColor_ = 0; break;         // black brush
    case 5: brushColor_ = -1; break;        // null brush
    case 6: penColor_ = 0xFFFFFF; penWidth_ = 1; break;  // white pen
    case 7: penColor_ = 0; penWidth_ = 1; break;         // black pen
    case 8: penColor_ = -1; penWidth_ = 0; break;        // null pen
    default: break;  // fonts, the palette and the rest change nothing
    }
    // Sent for every stock number, even one that changed nothing.
    StyleCall();
}

void EmfTranslator::CreateFont(const uint8_t* r) {
    // The logical font follows the object index: height, width, escapement,
    // orientation, weight, then the italic, underline, strike-out and
    // character-set bytes, four more bytes and 32 UTF-16 units of face name.
    const uint8_t* font = r + 12;
    // Stops at the first unit with both bytes zero, so "A" (41 00) does not end the name. A name
    // without a terminator ends at 32 units, which is exactly byte 12 + 28 + 64 = 104, the
    // record's fixed size.
    size_t units = 0;
    while (units < 32 && (font[28 + 2 * units] | font[29 + 2 * units]) != 0) ++units;
    fontName_ = platform::Utf16LEToWide(font + 28, 2 * units);
    const int charSet = font[23];
    // The record's face name is kept only for character sets 0, 1, 2 and 255. Set 204, for
    // example, gets Arial here, while `charSet_` below still becomes 1.
    if (fontName_.empty() || (charSet > 2 && charSet != 255) || platform::EqualsNoCase(fontName_, L"Helvetica"))
        fontName_ = L"Arial";
    const int height = EmfI32(font);
    // A negative height is enlarged by 1.3: -12 gives 15.6, so 15. It is negated as a double
    // because the lowest int has no positive counterpart.
    fontSize_ = height == 0 ? 11 : height > 0 ? height : TruncatedInt(-double(height) * 1.3);
    // Weight 400 is normal and not bold; 700 is bold.
    bold_ = EmfI32(font + 16) > 400 ? 1 : 0;
    italic_ = font[20] != 0 ? 1 : 0;
    underline_ = font[21] != 0 ? 1 : 0;
    charSet_ = charSet >= 2 && charSet != 255 ? 1 : 0;
}

bool EmfTranslator::Text(bool wide, const uint8_t* r, size_t size, std::wstring* reason) {
    // Bounds at 8; the text structure at 36: reference point, character
    // count, string offset (from the record's start), options, rectangle.
    const int count = EmfI32(r + 44);
    const uint32_t offset = EmfU32(r + 48);
    const size_t unitBytes = wide ? 2 : 1;
    // The end is computed in 64 bits so that a large offset cannot wrap to a small one. A negative
    // count skips this test, and the return before decoding keeps it from reaching any string
    // read.
    if (count > 0 && uint64_t(offset) + uint64_t(count) * unitBytes > size) {
        if (reason)
            *reason = platform::FormatW(L"its %d characters at byte %u reach beyond its %Iu bytes", count, offset, size);
        return false;
    }
    // The record's bounds serve as the text's box only when their right and bottom are both
    // positive; otherwise the rectangle of the text structure, at byte 56, is used.
    const uint8_t* box = EmfI32(r + 16) > 0 && EmfI32(r + 20) > 0 ? r + 8 : r + 56;
    const double x1 = X(EmfI32(box)), y1 = Y(EmfI32(box + 4)), x2 = X(EmfI32(box + 8)), y2 = Y(EmfI32(box + 12));
    // A record without characters still paints its box, filled with the current brush and without
    // an outline.
    if (count == 0 && blocks_.rectangle) {
        const int pen = penColor_;
        penColor_ = -1;
        StyleCall();
        blocks_.rectangle(x1, y1, x2, y2);
        // No StyleCall is needed after this, since the next statement sends a style anyway.
        penColor_ = pen;
    }
    // Must precede the text block, which has no colour argument: the host learns the text colour
    // from the pen colour's place in this call.
    if (blocks_.drawStyle) blocks_.drawStyle(penStyle_, penWidth_, textColor_, brushColor_);
    if (count <= 0 || (!blocks_.text2 && !blocks_.text)) return true;
    const std::wstring decoded =
        wide ? platform::Utf16LEToWide(r + offset, size_t(count) * 2)
             : platform::Cp1252ToWide(std::string_view(reinterpret_cast<const char*>(r + offset), size_t(count)));
    // Pairs of UTF-16 surrogates are one character each: the count handed on
    // is the text's own.
    const int characters = static_cast<int>(decoded.size());
    MyString text;
    text.AssignWide(decoded.c_str());
    const wchar_t* buffer = text.GetBuffer(characters + 1);
    // Without a buffer the text is dropped, but the record still counts as handled, so the walk
    // goes on.
    if (!buffer) return true;
    const double x = (x1 + x2) * 0.5, y = (y1 + y2) * 0.5;
    // Only one of the two blocks is called; the one that takes the font wins when both are
    // registered.
    if (blocks_.text2)
        blocks_.text2(x, y, characters, buffer, fontName_.c_str(), fontSize_, italic_, bold_, underline_, charSet_);
    else
        blocks_.text(x, y, characters, buffer);
    return true;
}

}  // namespace metafile
