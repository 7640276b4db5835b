// Comparing a rendering with a stored reference image: per-pixel tolerance
// per channel, and a small share of pixels allowed beyond it (font rendering
// may differ slightly between machines). Shared by every test that compares
// renderings with images kept beside it.
#pragma once

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "platform/dc.h"
#include "testing/TempDir.h"

namespace image_compare {

inline int Channel(COLORREF c, int i) { return static_cast<int>((c >> (8 * i)) & 0xFF); }

// Pixels whose colour differs by more than `tolerance` in any channel.
inline int Differing(const CBitmap& a, const CBitmap& b, int tolerance = 48) {
    CSize size = a.GetSize();
    int count = 0;
    for (int y = 0; y < size.cy; ++y)
        for (int x = 0; x < size.cx; ++x) {
            COLORREF p = a.GetPixel(x, y), q = b.GetPixel(x, y);
            for (int i = 0; i < 3; ++i)
                if (std::abs(Channel(p, i) - Channel(q, i)) > tolerance) {
                    ++count;
                    break;
                }
        }
    return count;
}

// One image of an image list (a CImageList, whose header the caller
// includes) drawn over `background` into `out`, a bitmap of the list's image
// size.
template <class ImageList>
void DrawListImage(ImageList& list, int index, COLORREF background, CBitmap* out) {
    int cx = 0, cy = 0;
    list.GetIconSize(&cx, &cy);
    out->CreateBitmap(cx, cy);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap* old = dc.SelectObject(out);
    dc.FillSolidRect(0, 0, cx, cy, background);
    list.Draw(&dc, index, CPoint(0, 0), 0);  // ILD_NORMAL
    dc.SelectObject(old);
}

// Whether the reference is to be written anew (VELTRA_WRITE_REFERENCE=1).
inline bool WriteReference() {
    const char* write = std::getenv("VELTRA_WRITE_REFERENCE");
    return write && *write == '1';
}

// Compares an image with the reference PNG at `reference`: at most
// `allowed` pixels may differ by more than `tolerance`. With
// VELTRA_WRITE_REFERENCE=1 the image is written as the new reference
// instead. A mismatching image is saved in the test's home folder as
// <reference name>_actual.png and named in the failure.
inline ::testing::AssertionResult MatchesReference(const CBitmap& image, const std::string& reference, int allowed,
                                                   int tolerance = 48) {
    if (WriteReference()) {
        if (!image.SavePng(reference)) return ::testing::AssertionFailure() << "cannot write " << reference;
        return ::testing::AssertionSuccess() << "reference written to " << reference;
    }
    CBitmap expected;
    if (!expected.LoadPng(reference)) return ::testing::AssertionFailure() << "cannot read " << reference;
    if (expected.GetSize() != image.GetSize())
        return ::testing::AssertionFailure() << "size differs from " << reference;
    int differing = Differing(image, expected, tolerance);
    if (differing <= allowed) return ::testing::AssertionSuccess();
    std::string name = reference.substr(reference.find_last_of('/') + 1);
    std::string actual = testing_support::TestHome() + "/" + name.substr(0, name.size() - 4) + "_actual.png";
    image.SavePng(actual);
    return ::testing::AssertionFailure() << differing << " pixels differ (allowed " << allowed
                                         << "); rendering saved as " << actual;
}

}  // namespace image_compare
