// The process-wide clipboard: opening per thread, block ownership and the
// two text formats.
#include <gtest/gtest.h>

#include <cstring>
#include <future>
#include <string>
#include <thread>

#include "platform/clipboard.h"
#include "platform/memory.h"

namespace {

HGLOBAL WideBlock(const std::wstring& text) {
    // Counts the terminator too, in bytes: "x" needs two wide characters.
    size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes);
    // A moveable block's handle is not its address, so the memory is reached through GlobalLock.
    std::memcpy(GlobalLock(block), text.c_str(), bytes);
    GlobalUnlock(block);
    return block;
}

HGLOBAL NarrowBlock(const std::string& text) {
    // GPTR makes a fixed block, whose handle is the address itself, so no lock is needed before
    // copying.
    HGLOBAL block = GlobalAlloc(GPTR, text.size() + 1);
    std::memcpy(block, text.c_str(), text.size() + 1);
    return block;
}

TEST(Clipboard, CallsNeedTheClipboardOpenOnTheirThread) {
    EXPECT_EQ(EmptyClipboard(), FALSE);
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_CLIPBOARD_NOT_OPEN);
    HGLOBAL block = WideBlock(L"x");
    EXPECT_EQ(SetClipboardData(CF_UNICODETEXT, block), nullptr);
    EXPECT_EQ(GetClipboardData(CF_UNICODETEXT), nullptr);
    EXPECT_EQ(CloseClipboard(), FALSE);
    // The refused SetClipboardData did not take the block, so it still belongs to the test.
    GlobalFree(block);

    // `opened` makes sure the other thread holds the clipboard before this one tries, and
    // `release` keeps it held until the checks are done. Without them the result would depend on
    // scheduling.
    std::promise<void> opened, release;
    std::thread holder([&] {
        OpenClipboard(nullptr);
        opened.set_value();
        release.get_future().wait();
        CloseClipboard();
    });
    opened.get_future().wait();
    EXPECT_EQ(OpenClipboard(nullptr), FALSE);
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_ACCESS_DENIED);
    EXPECT_FALSE(platform::SetClipboardText(L"blocked"));
    release.set_value();
    // The join guarantees that the holder has closed the clipboard before it is opened here again.
    holder.join();
    EXPECT_EQ(OpenClipboard(nullptr), TRUE);
    EXPECT_EQ(CloseClipboard(), TRUE);
}

TEST(Clipboard, BlocksBelongToTheClipboard) {
    // An invented handle, used only to compare with what GetClipboardOwner returns; no window
    // stands behind it.
    HWND owner = reinterpret_cast<HWND>(0x1234);
    ASSERT_EQ(OpenClipboard(owner), TRUE);
    ASSERT_EQ(EmptyClipboard(), TRUE);
    EXPECT_EQ(GetClipboardOwner(), owner);
    EXPECT_EQ(SetClipboardData(CF_UNICODETEXT, reinterpret_cast<HANDLE>(0x10)), nullptr) << "no global block";
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_PARAMETER);

    HGLOBAL first = WideBlock(L"first");
    ASSERT_EQ(SetClipboardData(CF_UNICODETEXT, first), first);
    HGLOBAL second = WideBlock(L"second");
    ASSERT_EQ(SetClipboardData(CF_UNICODETEXT, second), second);
    // `first` now serves only as a value to look up; a size of 0 shows that no block is known
    // under it. The count below stays 1 because both blocks had the same format.
    EXPECT_EQ(GlobalSize(first), 0u) << "the replaced block was freed";
    EXPECT_EQ(GetClipboardData(CF_UNICODETEXT), second);
    EXPECT_EQ(CountClipboardFormats(), 1);

    ASSERT_EQ(EmptyClipboard(), TRUE);
    EXPECT_EQ(GlobalSize(second), 0u);
    EXPECT_EQ(CountClipboardFormats(), 0);
    EXPECT_EQ(IsClipboardFormatAvailable(CF_TEXT), FALSE);
    CloseClipboard();
}

TEST(Clipboard, TextFormatsConvert) {
    ASSERT_TRUE(platform::SetClipboardText(L"Gr\u00fc\u00dfe \u20ac \u4e2d"));
    EXPECT_EQ(IsClipboardFormatAvailable(CF_TEXT), TRUE);
    ASSERT_EQ(OpenClipboard(nullptr), TRUE);
    HANDLE narrow = GetClipboardData(CF_TEXT);
    ASSERT_NE(narrow, nullptr);
    // Expects Windows-1252 bytes: the euro sign becomes 0x80, and the Chinese character, which has
    // no place there, becomes a question mark. The literal is split because the hex escape would
    // otherwise take the following "e" as another digit.
    EXPECT_STREQ(static_cast<const char*>(GlobalLock(narrow)), "Gr\xfc\xdf" "e \x80 ?");
    GlobalUnlock(narrow);
    EXPECT_EQ(GetClipboardData(CF_TEXT), narrow) << "the converted copy is kept";

    ASSERT_EQ(EmptyClipboard(), TRUE);
    // The opposite direction: the single byte 0xE9 must come back as U+00E9.
    ASSERT_NE(SetClipboardData(CF_TEXT, NarrowBlock("caf\xe9")), nullptr);
    CloseClipboard();
    std::wstring text;
    ASSERT_TRUE(platform::GetClipboardText(&text));
    EXPECT_EQ(text, L"caf\u00e9");

    // A block without a terminator is read up to its end.
    ASSERT_EQ(OpenClipboard(nullptr), TRUE);
    EmptyClipboard();
    // Room for exactly two characters, so only the block's size can tell the reader where the text
    // ends.
    HGLOBAL unterminated = GlobalAlloc(GPTR, 2 * sizeof(wchar_t));
    static_cast<wchar_t*>(unterminated)[0] = L'o';
    static_cast<wchar_t*>(unterminated)[1] = L'k';
    SetClipboardData(CF_UNICODETEXT, unterminated);
    CloseClipboard();
    ASSERT_TRUE(platform::GetClipboardText(&text));
    EXPECT_EQ(text, L"ok");
}

}  // namespace
