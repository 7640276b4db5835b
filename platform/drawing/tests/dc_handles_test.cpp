// Drawing objects by handle: fonts made, read back, selected and deleted
// through the free calls, the stock objects' handles, and the font families.
#include <gtest/gtest.h>

#include <algorithm>
#include <cwchar>
#include <string>
#include <vector>

#include "platform/dc.h"

namespace {

TEST(DcHandles, FontFamiliesOneByOneOrByName) {
    // The callback is a plain function pointer, so its lambda can capture nothing. The vector's
    // address travels through the LPARAM argument instead and is cast back inside.
    std::vector<std::wstring> all;
    EnumFontFamiliesExW(
        nullptr, nullptr,
        [](const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM data) {
            reinterpret_cast<std::vector<std::wstring>*>(data)->push_back(font->lfFaceName);
            return 1;
        },
        reinterpret_cast<LPARAM>(&all), 0);
    // The names are expected in the order of std::wstring's operator<, which compares code units
    // and so puts capitals before small letters.
    EXPECT_TRUE(std::is_sorted(all.begin(), all.end()));
    EXPECT_NE(std::find(all.begin(), all.end(), L"DejaVu Sans"), all.end());
    // A face name in the request lists that family alone, compared without case.
    LOGFONTW one{};
    // The structure starts zeroed and at most LF_FACESIZE - 1 characters are copied, so the name
    // stays terminated.
    std::wcsncpy(one.lfFaceName, L"dejavu sans mono", LF_FACESIZE - 1);
    std::vector<std::wstring> names;
    EXPECT_EQ(EnumFontFamiliesExW(
                  nullptr, &one,
                  [](const LOGFONTW* font, const TEXTMETRICW*, DWORD type, LPARAM data) {
                      EXPECT_EQ(type, static_cast<DWORD>(TRUETYPE_FONTTYPE));
                      EXPECT_EQ(font->lfPitchAndFamily, FIXED_PITCH | FF_MODERN);
                      reinterpret_cast<std::vector<std::wstring>*>(data)->push_back(font->lfFaceName);
                      // Any answer other than 0 continues the listing, and the last one becomes
                      // the result of the whole call, hence the 7 expected below.
                      return 7;
                  },
                  reinterpret_cast<LPARAM>(&names), 0),
              7);
    // The name comes back in the family's own spelling and not in that of the request.
    EXPECT_EQ(names, std::vector<std::wstring>{L"DejaVu Sans Mono"});
    // An answer of 0 stops the listing.
    int calls = 0;
    EXPECT_EQ(EnumFontFamiliesExW(
                  nullptr, nullptr, [](const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM data) {
                      ++*reinterpret_cast<int*>(data);
                      return 0;
                  },
                  reinterpret_cast<LPARAM>(&calls), 0),
              0);
    EXPECT_EQ(calls, 1);
}

TEST(DcHandles, FontsMadeReadSelectedAndDeleted) {
    // A negative height asks for the size of the characters, a positive one for the whole line
    // cell.
    HFONT font = CreateFontW(-16, 0, 0, 0, FW_BOLD, 1, 0, 0, ANSI_CHARSET, 0, 0, 0, VARIABLE_PITCH | FF_SWISS,
                             L"DejaVu Sans");
    ASSERT_NE(font, nullptr);
    LOGFONTW back{};
    // Without a buffer the call reports how many bytes the object needs.
    EXPECT_EQ(GetObjectW(font, 0, nullptr), static_cast<int>(sizeof(LOGFONTW)));
    ASSERT_EQ(GetObjectW(font, sizeof back, &back), static_cast<int>(sizeof back));
    EXPECT_EQ(back.lfHeight, -16);
    EXPECT_EQ(back.lfWeight, FW_BOLD);
    EXPECT_EQ(back.lfItalic, 1);
    EXPECT_EQ(std::wstring(back.lfFaceName), L"DejaVu Sans");
    EXPECT_EQ(GetObjectW(font, 4, &back), 4) << "cut to the size given";

    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    // Measured before the new font is selected, so that there is a size to compare with.
    const CSize small = dc.GetTextExtent(L"Wide text");
    HGDIOBJ old = SelectObject(dc.GetSafeHdc(), font);
    EXPECT_NE(old, nullptr) << "the DC's first font";
    const CSize big = dc.GetTextExtent(L"Wide text");
    EXPECT_GT(big.cy, small.cy) << "the selected font measures";
    // Getting `font` back proves that it was the selected one, and it leaves the DC free of it
    // before the deletion below.
    EXPECT_EQ(SelectObject(dc.GetSafeHdc(), old), font);
    EXPECT_EQ(SelectObject(dc.GetSafeHdc(), nullptr), nullptr);
    EXPECT_EQ(SelectObject(nullptr, font), nullptr);
    // The same call takes any kind of drawing object; the answer is the previous object of that
    // kind, here a pen.
    EXPECT_NE(SelectObject(dc.GetSafeHdc(), GetStockObject(BLACK_PEN)), nullptr);

    EXPECT_TRUE(DeleteObject(font));
    EXPECT_EQ(GetObjectW(font, sizeof back, &back), 0) << "deleted";
    EXPECT_FALSE(DeleteObject(font));
    EXPECT_TRUE(DeleteObject(GetStockObject(SYSTEM_FONT))) << "stock objects stay";
    // DeleteObject reports success for a stock object without removing it, so it can still be
    // read.
    EXPECT_NE(GetObjectW(GetStockObject(SYSTEM_FONT), 0, nullptr), 0);
    EXPECT_EQ(GetDeviceCaps(dc.GetSafeHdc(), LOGPIXELSY), 96);
}

}  // namespace
