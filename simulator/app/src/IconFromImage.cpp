// Icons from images: a 24-bit colour bitmap and a monochrome mask handed to
// CreateIconIndirect.

#include "app/IconFromImage.h"

#include <vector>

#include "platform/dc.h"
#include "platform/winapi.h"

int CreateIconFromImage(const platform::Image& image, HICON* icon, int size) {
    if (icon) *icon = nullptr;
    if (!icon || !image.IsValid() || size < 1) return 0;
    // The mask: black where the picture shows, white where it is transparent.
    platform::Image colour = image;
    platform::Image mask;
    if (!mask.Create(image.Width(), image.Height(), RGB(0, 0, 0))) return 0;
    if (image.HasTransparency()) {
        for (int y = 0; y < image.Height(); ++y)
            for (int x = 0; x < image.Width(); ++x)
                if (image.GetAlpha(x, y) != 255) mask.SetPixel(x, y, RGB(255, 255, 255));
    }
    for (int y = 0; y < colour.Height(); ++y)
        for (int x = 0; x < colour.Width(); ++x) colour.SetPixel(x, y, colour.GetPixel(x, y));
    if (colour.Height() != size && (!colour.Resample(size, size) || !mask.Resample(size, size))) return 0;

    const int width = colour.Width();
    const int height = colour.Height();
    const size_t colourStride = (static_cast<size_t>(width) * 3 + 1) / 2 * 2;
    const size_t maskStride = (static_cast<size_t>(width) + 15) / 16 * 2;
    std::vector<unsigned char> colourBits(colourStride * static_cast<size_t>(height));
    std::vector<unsigned char> maskBits(maskStride * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const COLORREF c = colour.GetPixel(x, y);
            unsigned char* p = &colourBits[static_cast<size_t>(y) * colourStride + 3 * static_cast<size_t>(x)];
            p[0] = GetBValue(c);
            p[1] = GetGValue(c);
            p[2] = GetRValue(c);
            // A resampled edge counts as transparent unless it is mostly opaque.
            if (GetRValue(mask.GetPixel(x, y)) >= 128)
                maskBits[static_cast<size_t>(y) * maskStride + static_cast<size_t>(x) / 8] |=
                    static_cast<unsigned char>(0x80 >> (x % 8));
        }
    }
    CBitmap colourBitmap;
    CBitmap maskBitmap;
    if (!colourBitmap.CreateBitmap(width, height, 1, 24, colourBits.data()) ||
        !maskBitmap.CreateBitmap(width, height, 1, 1, maskBits.data()))
        return 0;
    ICONINFO info;
    info.fIcon = TRUE;
    info.hbmColor = static_cast<HBITMAP>(colourBitmap);
    info.hbmMask = static_cast<HBITMAP>(maskBitmap);
    *icon = CreateIconIndirect(&info);
    return *icon ? 1 : 0;
}
