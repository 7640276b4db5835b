// The drawing side of the clipboard: copying, checking, converting and
// freeing the bitmaps and metafiles that the clipboard store keeps.
#include "platform/detail/clipboard_images.h"

#include "platform/clipboard.h"
#include "platform/dc.h"
#include "platform/image.h"

namespace {

HANDLE Keep(UINT format, HANDLE handle) {
    if (format == CF_BITMAP) return platform::CopyBitmapHandle(handle);
    if (format == CF_ENHMETAFILE && platform::MetaFileFrame(static_cast<HENHMETAFILE>(handle), nullptr, nullptr))
        return handle;
    return nullptr;
}

void Release(UINT format, HANDLE handle) {
    if (format == CF_BITMAP) platform::DeleteBitmapHandle(static_cast<HBITMAP>(handle));
    else if (format == CF_ENHMETAFILE) DeleteEnhMetaFile(static_cast<HENHMETAFILE>(handle));
}

bool ClipboardBitmapToDib(HANDLE bitmap, std::string* bytes) {
    return platform::BitmapToDib(static_cast<HBITMAP>(bitmap), bytes);
}

HANDLE ClipboardDibToBitmap(const unsigned char* data, size_t size) { return platform::DibToBitmap(data, size); }

bool CheckDib(const unsigned char* data, size_t size, std::string* why) {
    platform::Image image;
    return image.LoadDib(data, size, why);
}

bool MetafileToDib(HANDLE metafile, std::string* bytes) {
    platform::Image image;
    return image.FromMetaFile(static_cast<HENHMETAFILE>(metafile)) && image.EncodeDib(bytes);
}

// Registers the calls when the platform library loads.
const bool registered = [] {
    platform::detail::SetClipboardImageCalls(
        {Keep, Release, ClipboardBitmapToDib, ClipboardDibToBitmap, CheckDib, MetafileToDib});
    return true;
}();

}  // namespace
