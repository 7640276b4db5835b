// The record translator: turns the records of one enhanced metafile, handed
// on in file order, into calls of the host's blocks, keeping a small drawing
// state between records (the current position, the mapping to display
// pixels, the pen, brush, text colour and font). Pens, brushes and fonts
// take effect when they are created; map modes, extents, clipping, paths,
// saved states and bitmap contents are not interpreted.
//
// Mapping: X(v) = v * scale x - origin offset x, Y(v) = v * scale y - origin
// offset y, in double. Results that are kept as integers (origin offsets,
// the pen width, the font size) are truncated toward zero and held to the
// int range (0 for a value that is not a number).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "metafile/MetafileBlocks.h"

namespace metafile {

// Record types the translator acts on.
enum EmfRecordType : uint32_t {
    kEmrPolyBezier = 2,
    kEmrPolygon = 3,
    kEmrPolyline = 4,
    kEmrPolyBezierTo = 5,
    kEmrPolylineTo = 6,
    kEmrSetWindowOrgEx = 10,
    kEmrSetTextColor = 24,
    kEmrSetBkColor = 25,
    kEmrMoveToEx = 27,
    kEmrSetWorldTransform = 35,
    kEmrSelectObject = 37,
    kEmrCreatePen = 38,
    kEmrCreateBrushIndirect = 39,
    kEmrEllipse = 42,
    kEmrRectangle = 43,
    kEmrArc = 45,
    kEmrLineTo = 54,
    kEmrStretchBlt = 77,
    kEmrExtCreateFontIndirectW = 82,
    kEmrExtTextOutA = 83,
    kEmrExtTextOutW = 84,
    kEmrPolyBezier16 = 85,
    kEmrPolygon16 = 86,
    kEmrPolyline16 = 87,
    kEmrPolyBezierTo16 = 88,
    kEmrPolylineTo16 = 89,
};

// The factor from radians to degrees for arc angles: it lies just above
// 180/pi so that an angle of a whole number of degrees never truncates one
// degree low.
constexpr double kArcDegreesPerRadian = 57.295781519243526;

class EmfTranslator {
public:
    // The blocks are read at each call, so registrations take effect at once.
    explicit EmfTranslator(const MetafileBlocks& blocks) : blocks_(blocks) {}

    // Before a metafile is opened: every field but the scale and the origin
    // offset takes its start value.
    void Reset();
    // After the header is read: the scale from the header's bounds (device
    // units) and frame (0.01 mm) and the display's pixels per millimetre;
    // the origin offset becomes (0, 0). The bounds have a width and height.
    void Start(const int32_t bounds[4], const int32_t frame[4], double pixelsPerMmX, double pixelsPerMmY);
    // One record, `size` bytes from its type on. Records of other types are
    // passed over. False, with the reason, when the record is shorter than
    // its fixed part or a count or offset of it reaches beyond its size;
    // then nothing of it was done.
    bool HandleRecord(uint32_t type, const uint8_t* record, size_t size, std::wstring* reason);

private:
    double X(double v) const { return v * scaleX_ - originX_; }
    double Y(double v) const { return v * scaleY_ - originY_; }
    void StyleCall() const;
    void Unfilled();
    bool Poly(uint32_t type, const uint8_t* record, size_t size, std::wstring* reason);
    void SelectStockObject(uint32_t stock);
    void CreateFont(const uint8_t* record);
    bool Text(bool wide, const uint8_t* record, size_t size, std::wstring* reason);

    const MetafileBlocks& blocks_;
    double currentX_ = 0, currentY_ = 0;
    double scaleX_ = 1, scaleY_ = 1;
    int originX_ = 0, originY_ = 0;
    int penStyle_ = 0, penWidth_ = 0, penColor_ = 0, brushColor_ = 0, textColor_ = 0;
    std::wstring fontName_ = L"Arial";
    int fontSize_ = 11, italic_ = 0, bold_ = 0, underline_ = 0, charSet_ = 0;
};

}  // namespace metafile
