// The picture pairs of the workspace bar's trees: PNG resources of the
// program (type "PNG"), a normal picture under its key and the selected one
// under the key + kTreeSelectedImageOffset, both 16 x 16 with alpha.
//
// Threads: the user-interface thread only.
#pragma once

#include <utility>
#include <vector>

#include "platform/types.h"

class CBitmap;
class CImageList;

namespace multibody {

constexpr int kTreeSelectedImageOffset = 1000;

// Adds the pairs (normal, selected resource) in order, each picture scaled
// to 16 x 16 and blended over the window colour by its alpha, so pair p is
// image 2p and 2p + 1. When any picture is missing or unreadable nothing
// is added. The number of pairs added.
int AddTreeImagePairs(CImageList& list, const std::vector<std::pair<int, int>>& pairs);

// One PNG resource of the program (of the type given: "PNG", "PNG_DATA"),
// scaled to 16 x 16 and blended over the colour by its alpha, as a bitmap;
// false when it is missing or unreadable.
bool LoadBlendedPicture(int id, const wchar_t* type, COLORREF ground, CBitmap& bitmap);

}  // namespace multibody
