// The images the host supplies for the nodes of the model's variable trees.

#include <cstring>
#include <vector>

#include "platform/dc.h"
#include "platform/listctrl.h"
#include "views/ModelViews.h"

// Keeps host-supplied square pictures with their names and builds image lists from them on
// request. Names and bitmaps sit in two parallel vectors that change together under
// nodeImageMutex, so one position means the same entry in both. Input that fails the checks
// returns 0 and stores nothing.
int ModelViews::AddGDIPlusImageForNode(const MyString& name, int side, int bitsPerPixel, const unsigned char* pixels) {
    if (!pixels || side < 1 || side > kMaxNodeImageSide || (bitsPerPixel != 24 && bitsPerPixel != 32)) return 0;
    const size_t count = static_cast<size_t>(side) * static_cast<size_t>(side);
    // Pixels are read tightly packed, without row padding: at 24 bits and side 3, the second row
    // starts at byte 9.
    const size_t step = static_cast<size_t>(bitsPerPixel / 8);
    // Rows of blue, green, red and an unused byte, as a 32-bit bitmap takes
    // them.
    std::vector<unsigned char> bits(count * 4);
    for (size_t i = 0; i < count; ++i) {
        const unsigned char* in = pixels + i * step;
        unsigned char* out = bits.data() + i * 4;
        // Only alpha 0 turns white; any other alpha keeps its colour and is dropped.
        const bool transparent = step == 4 && in[3] == 0;
        out[0] = transparent ? 0xFF : in[0];
        out[1] = transparent ? 0xFF : in[1];
        out[2] = transparent ? 0xFF : in[2];
        out[3] = 0;
    }
    // The bitmap is made before locking, so a failure leaves both vectors unchanged.
    auto image = std::make_unique<CBitmap>();
    if (!image->CreateBitmap(side, side, 1, 32, bits.data())) return 0;
    std::lock_guard<std::mutex> lock(nodeImageMutex);
    nodeImageNames.emplace_back(name);
    nodeImages.push_back(std::move(image));
    return 1;
}

int ModelViews::GetNodeImageCount() const {
    std::lock_guard<std::mutex> lock(nodeImageMutex);
    return static_cast<int>(nodeImages.size());
}

// Returns a copy made under the lock, or an empty name for a position out of range.
MyString ModelViews::GetNodeImageName(int position) const {
    std::lock_guard<std::mutex> lock(nodeImageMutex);
    if (position < 0 || position >= static_cast<int>(nodeImageNames.size())) return MyString();
    return nodeImageNames[static_cast<size_t>(position)];
}

CImageList* ModelViews::CreateNodeImageList() const {
    std::lock_guard<std::mutex> lock(nodeImageMutex);
    if (nodeImages.empty()) return nullptr;
    // The first picture sets the size for the whole list.
    const CSize size = nodeImages.front()->GetSize();
    auto list = std::make_unique<CImageList>();
    if (!list->Create(size.cx, size.cy, ILC_COLOR24, 0, 8)) return nullptr;
    for (const auto& image : nodeImages) list->Add(image.get(), static_cast<CBitmap*>(nullptr));
    // The caller owns the returned list and must delete it.
    return list.release();
}

void ModelViews::ClearNodeImages() {
    std::lock_guard<std::mutex> images(nodeImageMutex);
    nodeImageNames.clear();
    nodeImages.clear();
}
