#include "multibody/ToolbarImages.h"

#include "platform/ctrlconst.h"
#include "platform/dc.h"
#include "platform/resources.h"

namespace multibody {

int LoadPngResource(UINT id, platform::Image& image) {
    HRSRC found = FindResourceW(nullptr, MAKEINTRESOURCE(id), kPngResourceType);
    if (!found) return 0;
    HGLOBAL data = LoadResource(nullptr, found);
    const void* bytes = data ? LockResource(data) : nullptr;
    const DWORD size = SizeofResource(nullptr, found);
    if (!bytes || size == 0) return 0;
    return image.LoadData(bytes, size, platform::ImageFormat::Png) ? 1 : 0;
}

platform::Image BlendOnFace(const platform::Image& image, COLORREF face) {
    platform::Image result;
    if (!image.IsValid() || !result.Create(image.Width(), image.Height(), face)) return result;
    const int faceRgb[3] = {GetRValue(face), GetGValue(face), GetBValue(face)};
    for (int x = 0; x < image.Width(); ++x) {
        for (int y = 0; y < image.Height(); ++y) {
            const int alpha = image.GetAlpha(x, y);
            if (alpha == 0) continue;
            const COLORREF source = image.GetPixel(x, y);
            if (alpha == 255) {
                result.SetPixel(x, y, source);
                continue;
            }
            const int sourceRgb[3] = {GetRValue(source), GetGValue(source), GetBValue(source)};
            int blended[3];
            for (int c = 0; c < 3; ++c) blended[c] = faceRgb[c] + (sourceRgb[c] - faceRgb[c]) * alpha / 255;
            result.SetPixel(x, y, RGB(blended[0], blended[1], blended[2]));
        }
    }
    return result;
}

int AddImageOnButtonFace(const platform::Image& image, CImageList& images, CImageList* second, CImageList* disabled) {
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const platform::Image onFace = BlendOnFace(image, face);
    CBitmap bitmap;
    if (!onFace.IsValid() || !onFace.ToBitmap(&bitmap)) return 1;
    images.Add(&bitmap, face);
    if (second) second->Add(&bitmap, face);
    if (disabled) {
        platform::Image grey = onFace;
        for (int x = 0; x < grey.Width(); ++x) {
            for (int y = 0; y < grey.Height(); ++y) {
                const COLORREF c = grey.GetPixel(x, y);
                if (c == face) continue;
                const int level = (GetRValue(c) * 30 + GetGValue(c) * 59 + GetBValue(c) * 11) / 100;
                grey.SetPixel(x, y, RGB(level, level, level));
            }
        }
        CBitmap greyBitmap;
        if (grey.ToBitmap(&greyBitmap)) disabled->Add(&greyBitmap, face);
    }
    return 1;
}

void LoadToolbarImages(CToolBar& toolbar, CImageList& images, UINT pngResourceId, int width, int height, int count) {
    CToolBarCtrl& control = toolbar.GetToolBarCtrl();
    CImageList* shown = control.GetImageList();
    if (shown && shown->m_hImageList == images.m_hImageList) control.SetImageList(nullptr);
    images.DeleteImageList();
    images.Create(width, height, ILC_COLOR24 | ILC_MASK, count, 0);
    platform::Image strip;
    if (LoadPngResource(pngResourceId, strip)) AddImageOnButtonFace(strip, images);
    control.SetImageList(&images);
}

}  // namespace multibody
