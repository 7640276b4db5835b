// Declaring a model through the exports, as the host does.

#include "host/VariableExports.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "host/HostExports.h"
#include "host/HostModel.h"
#include "host/ModelTable.h"
#include "model/Model.h"
#include "platform/dc.h"
#include "platform/listctrl.h"

namespace {

// side x side pixels of one colour (blue, green, red, alpha).
std::vector<unsigned char> Pixels(int side, unsigned char b, unsigned char g, unsigned char r, unsigned char a) {
    std::vector<unsigned char> pixels;
    for (int i = 0; i < side * side; ++i) pixels.insert(pixels.end(), {b, g, r, a});
    return pixels;
}

// The colour of the image list's image at (x, y), drawn onto black.
COLORREF ImagePixel(CImageList& list, int image, int x, int y) {
    int cx = 0, cy = 0;
    list.GetIconSize(&cx, &cy);
    CBitmap canvas;
    canvas.CreateBitmap(cx, cy);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap* old = dc.SelectObject(&canvas);
    list.Draw(&dc, image, POINT{0, 0}, 0);
    dc.SelectObject(old);
    return canvas.GetPixel(x, y);
}

TEST(NodeImages, ValidImagesJoinTheModelsImageListInOrder) {
    host::HostModel host;
    ASSERT_TRUE(host.Valid());
    EXPECT_EQ(CreateModelImageList(host.Index()), nullptr) << "no images yet";

    std::vector<unsigned char> red = Pixels(16, 0, 0, 255, 255);
    std::vector<unsigned char> clear = Pixels(16, 10, 20, 30, 0);
    // The top row blue, the rest green.
    std::vector<unsigned char> rows = Pixels(16, 0, 255, 0, 255);
    for (int x = 0; x < 16; ++x) rows[4 * x] = 255, rows[4 * x + 1] = 0;

    AddGDIPlusImageForNode(host.Index(), L"red", 16, red.data());
    AddGDIPlusImageForNode(host.Index(), L"none", 16, nullptr);
    AddGDIPlusImageForNode(host.Index(), L"empty", 0, red.data());
    AddGDIPlusImageForNode(host.Index(), L"clear", 16, clear.data());
    AddGDIPlusImageForNode(host.Index(), L"rows", 16, rows.data());
    AddGDIPlusImageForNode(-1, L"bad index", 16, red.data());

    ModelHolder model = GetModelFromIndex(host.Index());
    ASSERT_TRUE(model);
    ASSERT_EQ(model->GetNodeImageCount(), 3);
    EXPECT_EQ(model->GetNodeImageName(1).CompareWide(L"clear"), 0);

    std::unique_ptr<CImageList> list(CreateModelImageList(host.Index()));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetImageCount(), 3);
    EXPECT_EQ(ImagePixel(*list, 0, 5, 5), RGB(255, 0, 0));
    EXPECT_EQ(ImagePixel(*list, 1, 5, 5), RGB(255, 255, 255)) << "alpha 0 becomes white";
    EXPECT_EQ(ImagePixel(*list, 2, 3, 0), RGB(0, 0, 255));
    EXPECT_EQ(ImagePixel(*list, 2, 3, 1), RGB(0, 255, 0));
    EXPECT_EQ(CreateModelImageList(-1), nullptr);
}

}  // namespace
