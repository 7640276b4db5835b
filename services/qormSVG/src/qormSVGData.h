// One recorded bitmap: the parsed SVG document behind it, the pixel memory
// its bitmap is built over and the file it was read from; and the drawing of
// a document into pixel memory or an SVG stream.
#pragma once

#include <librsvg/rsvg.h>

#include <cstddef>
#include <string>

#include "qormSVG.h"

namespace qormsvg {

// Reads an SVG file (always taken as a path, never as a URI) into a closed
// document at 72 dots per inch; null when it does not read as SVG. The
// caller holds the one reference.
RsvgHandle* ReadDocument(const char* fileName);

// The document's own width and height in whole pixels; -1 for null.
int GetWidth(RsvgHandle* document);
int GetHeight(RsvgHandle* document);

class qormSVGData {
public:
    // Takes over the caller's reference to `document`.
    qormSVGData(RsvgHandle* document, std::string fileName);
    ~qormSVGData();
    qormSVGData(const qormSVGData&) = delete;
    qormSVGData& operator=(const qormSVGData&) = delete;

    // Frees any earlier pixel memory and obtains `size` zeroed bytes; false
    // when there is no memory.
    bool allocateMemory(size_t size);
    void freeMemory();

    // Renders the document into new pixel memory of width x height, which
    // it fills to every edge, each dimension scaled on its own from the
    // document's exact size (its own size before rounding). False
    // (no pixel memory left) for a size of zero or past the limits, lack of
    // memory, a drawing error of either library.
    bool Render(int width, int height);

    RsvgHandle* document() const { return document_; }
    const std::string& fileName() const { return fileName_; }
    qormSVGBitmap* bitmap() { return &bitmap_; }

private:
    RsvgHandle* document_;
    unsigned char* memory_ = nullptr;
    std::string fileName_;
    qormSVGBitmap bitmap_{};
};

// Draws the document at its own size into SVG output (in points, one per
// pixel at 72 dots per inch) held in *bytes; false when it does not draw or
// the output cannot be made.
bool WriteSvg(RsvgHandle* document, std::string* bytes);

}  // namespace qormsvg
