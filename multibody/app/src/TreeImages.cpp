#include "multibody/TreeImages.h"

#include <array>

#include "platform/dc.h"
#include "platform/image.h"
#include "platform/listctrl.h"
#include "platform/resources.h"

namespace multibody {

namespace {

constexpr int kTreeImageSize = 16;

}  // namespace

bool LoadBlendedPicture(int id, const wchar_t* type, COLORREF ground, CBitmap& bitmap) {
    HRSRC found = FindResourceW(nullptr, MAKEINTRESOURCE(id), type);
    if (!found) return false;
    HGLOBAL data = LoadResource(nullptr, found);
    const void* bytes = data ? LockResource(data) : nullptr;
    const DWORD size = SizeofResource(nullptr, found);
    platform::Image image;
    if (!bytes || !size || !image.LoadData(bytes, size, platform::ImageFormat::Png)) return false;
    if ((image.Width() != kTreeImageSize || image.Height() != kTreeImageSize) &&
        !image.Resample(kTreeImageSize, kTreeImageSize))
        return false;
    std::array<unsigned char, kTreeImageSize * kTreeImageSize * 4> bits{};
    for (int y = 0; y < kTreeImageSize; ++y)
        for (int x = 0; x < kTreeImageSize; ++x) {
            const COLORREF c = image.GetPixel(x, y);
            const int alpha = image.GetAlpha(x, y);
            auto blend = [&](int over, int under) { return (over * alpha + under * (255 - alpha) + 127) / 255; };
            unsigned char* p = &bits[static_cast<size_t>((y * kTreeImageSize + x) * 4)];
            p[0] = static_cast<unsigned char>(blend(GetBValue(c), GetBValue(ground)));
            p[1] = static_cast<unsigned char>(blend(GetGValue(c), GetGValue(ground)));
            p[2] = static_cast<unsigned char>(blend(GetRValue(c), GetRValue(ground)));
        }
    return bitmap.CreateBitmap(kTreeImageSize, kTreeImageSize, 1, 32, bits.data()) != FALSE;
}

int AddTreeImagePairs(CImageList& list, const std::vector<std::pair<int, int>>& pairs) {
    const COLORREF ground = GetSysColor(COLOR_WINDOW);
    std::vector<CBitmap> pictures(pairs.size() * 2);
    for (size_t p = 0; p < pairs.size(); ++p)
        if (!LoadBlendedPicture(pairs[p].first, L"PNG", ground, pictures[2 * p]) ||
            !LoadBlendedPicture(pairs[p].second, L"PNG", ground, pictures[2 * p + 1]))
            return 0;
    for (CBitmap& picture : pictures) list.Add(&picture, static_cast<CBitmap*>(nullptr));
    return static_cast<int>(pairs.size());
}

}  // namespace multibody
