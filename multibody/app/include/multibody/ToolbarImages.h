// The toolbars' images: PNG strips of the program's resources of type
// "PNG_DATA", drawn over the button-face colour by their alpha and put into
// a toolbar's image list.
//
// Threads: the user-interface thread only.
#pragma once

#include "platform/bars.h"
#include "platform/image.h"
#include "platform/listctrl.h"

namespace multibody {

// The resource type of the toolbar strips.
inline constexpr const wchar_t* kPngResourceType = L"PNG_DATA";

// Decodes the program's "PNG_DATA" resource `id` into `image`; 0 when it is
// missing or does not decode.
int LoadPngResource(UINT id, platform::Image& image);

// The image over an opaque face: alpha 0 gives the face, 255 the pixel's
// colour, and between each of red, green and blue is
// face + (colour - face) * alpha / 255, truncated toward zero.
platform::Image BlendOnFace(const platform::Image& image, COLORREF face);

// Adds the image blended over the system's button-face colour to `images`
// (the face colour its mask), the same to `second` when given, and a grey
// copy to `disabled` when given. 1.
int AddImageOnButtonFace(const platform::Image& image, CImageList& images, CImageList* second = nullptr,
                         CImageList* disabled = nullptr);

// Makes `images` anew (24-bit colour with a mask, `count` images of
// width x height, no growth), fills it from the PNG resource (left empty
// when the resource is missing) and gives it to the toolbar, which keeps
// showing it; `images` must outlive the toolbar's use of it.
void LoadToolbarImages(CToolBar& toolbar, CImageList& images, UINT pngResourceId, int width, int height, int count);

}  // namespace multibody
