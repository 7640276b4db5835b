// The eight exports over the table of recorded bitmaps.
#include "qormSVG.h"

#include <map>
#include <new>
#include <string>

#include "platform/files.h"
#include "qormSVGData.h"

namespace {

using qormsvg::qormSVGData;

// The recorded bitmaps by image location (ordered by address); the table owns
// the records. Used from the caller's one thread only: no lock.
std::map<qormSVGBitmap**, qormSVGData*>& Table() {
    static std::map<qormSVGBitmap**, qormSVGData*> table;
    return table;
}

qormSVGData* Find(qormSVGBitmap** image) {
    if (!image) return nullptr;
    auto it = Table().find(image);
    return it == Table().end() ? nullptr : it->second;
}

// The requested size of one dimension: own size times scale, truncated
// toward zero; -1 when that is no size a bitmap can have.
int RequestedSize(int ownSize, double scale) {
    const double size = static_cast<double>(ownSize) * scale;
    if (!(size >= 0.0 && size <= QORMSVG_MAX_SIDE)) return -1;
    return static_cast<int>(size);
}

}  // namespace

VELTRA_C_EXPORT void Initialize(void) {
    // The GObject type system needs no set-up of its own; documents are read
    // at 72 dots per inch.
    rsvg_set_default_dpi(72.0);
}

VELTRA_C_EXPORT void Terminate(void) {
    for (auto& [image, record] : Table()) delete record;
    Table().clear();
}

VELTRA_C_EXPORT int LoadImageFromFile(const char* fileName, qormSVGBitmap** image, double scale) {
    if (!fileName || !image) return 1;
    RsvgHandle* document = qormsvg::ReadDocument(fileName);
    if (!document) return 1;
    qormSVGData* record = nullptr;
    try {
        record = new qormSVGData(document, fileName);
    } catch (const std::bad_alloc&) {
        g_object_unref(document);
        return 1;
    }
    // A load under a location that already has a record releases that
    // record; when the caller's variable still points at its bitmap and no
    // new bitmap takes its place, the variable is cleared rather than left
    // pointing at freed memory.
    bool pointedAtDisplaced = false;
    try {
        qormSVGData*& slot = Table()[image];
        if (slot) {
            pointedAtDisplaced = *image == slot->bitmap();
            delete slot;
        }
        slot = record;
    } catch (const std::bad_alloc&) {
        delete record;
        return 1;
    }
    const int width = RequestedSize(qormsvg::GetWidth(document), scale);
    const int height = RequestedSize(qormsvg::GetHeight(document), scale);
    if (!record->Render(width, height)) {
        if (pointedAtDisplaced) *image = nullptr;
        return 1;
    }
    *image = record->bitmap();
    return 0;
}

VELTRA_C_EXPORT int CloneSVGBitmap(qormSVGBitmap** image, qormSVGBitmap** newImage, double scale) {
    const qormSVGData* record = Find(image);
    if (!record) return 1;
    try {
        // A copy: a clone under the image's own location releases the record
        // whose name this is.
        const std::string fileName = record->fileName();
        return LoadImageFromFile(fileName.c_str(), newImage, scale);
    } catch (const std::bad_alloc&) {
        return 1;
    }
}

VELTRA_C_EXPORT void DeleteSVGBitmap(qormSVGBitmap** image) {
    if (!image) return;
    auto it = Table().find(image);
    if (it == Table().end()) return;
    delete it->second;
    Table().erase(it);
}

VELTRA_C_EXPORT int IsSVGFile(qormSVGBitmap** image) { return Find(image) ? 1 : 0; }

VELTRA_C_EXPORT const char* GetFileName(qormSVGBitmap** image) {
    const qormSVGData* record = Find(image);
    return record ? record->fileName().c_str() : "";
}

VELTRA_C_EXPORT int ConvertSVG(const char* fileName) {
    if (!fileName) return 1;
    RsvgHandle* document = qormsvg::ReadDocument(fileName);
    if (!document) return 1;
    std::string bytes;
    bool written = false;
    try {
        written = qormsvg::WriteSvg(document, &bytes) && platform::WriteFileAtomic(fileName, bytes);
    } catch (const std::bad_alloc&) {
        written = false;
    }
    g_object_unref(document);
    return written ? 0 : 1;
}
