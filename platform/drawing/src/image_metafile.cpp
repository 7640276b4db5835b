// Metafile files turned into images: the recorded drawing played over white
// into a bitmap of the size asked for.
#include <cmath>

#include "platform/dc.h"
#include "platform/image.h"
#include "platform/lasterror.h"
#include "platform/text.h"

namespace platform {

// Draws a recorded enhanced metafile into a bitmap and takes the image from it. The file loader
// gets a handle, passes it to FromMetaFile and deletes it whatever the outcome, since FromMetaFile
// leaves the handle to its caller. When either dimension asked for is below 1, both come from the
// metafile's frame and resolution.
bool Image::LoadMetaFile(const std::string& path, int width, int height, std::string* error) {
    HENHMETAFILE metafile = GetEnhMetaFileW(FileNameToWide(path).c_str());
    if (!metafile) {
        if (error)
            *error = GetLastError() == ERROR_FILE_NOT_FOUND ? "the file cannot be read"
                                                            : "the file holds no drawing of this system";
        return false;
    }
    bool ok = FromMetaFile(metafile, width, height, error);
    DeleteEnhMetaFile(metafile);
    return ok;
}

bool Image::FromMetaFile(HENHMETAFILE metafile, int width, int height, std::string* error) {
    auto fail = [error](const char* why) {
        if (error) *error = why;
        return false;
    };
    RECT frame{};
    int dpi = 96;
    if (!MetaFileFrame(metafile, &frame, &dpi)) return fail("the metafile is not one of this system");
    bool ownSize = width < 1 || height < 1;
    if (ownSize) {
        // The frame is in 0.01 mm, 2540 to the inch: a width of 10160 at 96 dpi gives 384 pixels.
        width = static_cast<int>(std::lround((frame.right - frame.left) * static_cast<double>(dpi) / 2540.0));
        height =
            static_cast<int>(std::lround((frame.bottom - frame.top) * static_cast<double>(dpi) / 2540.0));
    }
    bool ok = false;
    {
        CDC memory;
        CBitmap bitmap;
        // A throwaway Image tries the size first, so a size that Create refuses stops here before
        // a bitmap is made.
        if (memory.CreateCompatibleDC(nullptr) && width > 0 && height > 0 && Image().Create(width, height) &&
            bitmap.CreateBitmap(width, height)) {
            CBitmap* old = memory.SelectObject(&bitmap);
            memory.FillSolidRect(0, 0, width, height, RGB(255, 255, 255));
            RECT bounds{0, 0, width, height};
            memory.PlayMetaFile(metafile, &bounds);
            // The bitmap is taken out of the DC before FromBitmap reads it.
            memory.SelectObject(old);
            ok = FromBitmap(bitmap);
        }
    }
    if (!ok) return fail("the picture's size cannot be had");
    if (ownSize) dpiX = dpiY = dpi;
    return true;
}

} // namespace platform
