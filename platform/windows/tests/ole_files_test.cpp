// Lists of dropped files: names made into a block read back one by one,
// cut to the caller's buffer, and only within the block's bytes.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/ole.h"

// Builds dropped-file blocks, once through MakeDropFiles and otherwise by hand, and checks what
// DragQueryFileW reads out of them. Index 0xFFFFFFFF asks for the number of names, a null buffer
// for a name's length without its terminator, and a real buffer for the name, cut to fit. The
// blocks built by hand vary the header's offset, its wide flag and the bytes behind it, so the
// count shows where reading stops.
TEST(DropFiles, NamesReadBackInOrder) {
    const std::vector<std::wstring> names = {L"/home/u/a.csv", L"/tmp/\u00fcber b.xml", L"c"};
    HGLOBAL block = platform::MakeDropFiles(names);
    ASSERT_NE(nullptr, block);
    ASSERT_EQ(3u, DragQueryFileW(block, 0xFFFFFFFFu, nullptr, 0));
    for (UINT i = 0; i < 3; ++i) {
        UINT length = DragQueryFileW(block, i, nullptr, 0);
        std::wstring name(length, L'\0');
        EXPECT_EQ(length, DragQueryFileW(block, i, name.data(), length + 1));
        EXPECT_EQ(names[i], name);
    }
    // Five places include the terminator, so the 13 characters of the first name are cut to four,
    // and four is returned.
    wchar_t cut[5];
    EXPECT_EQ(4u, DragQueryFileW(block, 0, cut, 5));
    EXPECT_EQ(std::wstring(L"/hom"), cut);
    EXPECT_EQ(0u, DragQueryFileW(block, 3, cut, 5));
    GlobalFree(block);
    EXPECT_EQ(0u, DragQueryFileW(nullptr, 0xFFFFFFFFu, nullptr, 0));
}

TEST(DropFiles, ReadsOnlyTheBlocksBytes) {
    struct Case {
        const char* name;
        DWORD offset;
        std::vector<unsigned char> tail;  // after the header
        BOOL wide;
        UINT count;
    };
    auto wide = [](const std::wstring& text) {
        std::vector<unsigned char> bytes(text.size() * sizeof(wchar_t));
        std::memcpy(bytes.data(), text.data(), bytes.size());
        return bytes;
    };
    std::vector<unsigned char> two = wide(std::wstring(L"ab\0cd\0\0", 7));
    // The first name has its own zero and counts; cd meets the end of the block without one and
    // does not.
    std::vector<unsigned char> unended = wide(std::wstring(L"ab\0cd", 5));
    const Case cases[] = {
        {"two wide names", sizeof(DROPFILES), two, TRUE, 2},
        {"the last name runs to the end", sizeof(DROPFILES), unended, TRUE, 1},
        {"an offset past the block", 100000, two, TRUE, 0},
        {"half a character", sizeof(DROPFILES), {'a', 0}, TRUE, 0},
        {"narrow names", sizeof(DROPFILES), {'x', 0, 'y', 'z', 0, 0}, FALSE, 2},
        {"a narrow name without its end", sizeof(DROPFILES), {'x', 0, 'y'}, FALSE, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, sizeof(DROPFILES) + c.tail.size());
        auto* bytes = static_cast<unsigned char*>(GlobalLock(block));
        DROPFILES header{};
        header.pFiles = c.offset;
        header.fWide = c.wide;
        std::memcpy(bytes, &header, sizeof header);
        if (!c.tail.empty()) std::memcpy(bytes + sizeof header, c.tail.data(), c.tail.size());
        GlobalUnlock(block);
        EXPECT_EQ(c.count, DragQueryFileW(block, 0xFFFFFFFFu, nullptr, 0));
        GlobalFree(block);
    }
    // Three bytes cannot hold a DROPFILES header, so there is no offset to follow and the count is
    // 0.
    HGLOBAL tiny = GlobalAlloc(GMEM_MOVEABLE, 3);
    EXPECT_EQ(0u, DragQueryFileW(tiny, 0xFFFFFFFFu, nullptr, 0));
    GlobalFree(tiny);
}
