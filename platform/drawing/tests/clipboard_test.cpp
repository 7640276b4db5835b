// The process-wide clipboard: opening per thread, block ownership, the two
// text formats and the image formats (bitmaps, device-independent bitmaps,
// metafiles), registered formats.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "platform/clipboard.h"
#include "platform/dc.h"
#include "platform/image.h"
#include "platform/memory.h"
#include "testing/ChildProcess.h"
#include "testing/LogCapture.h"

namespace {

// Counts one extra unit so that the terminator travels with the text: L"first" gives 6 units. The
// block is returned unlocked and belongs to the caller until SetClipboardData accepts it.
HGLOBAL WideBlock(const std::wstring& text) {
    size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes);
    std::memcpy(GlobalLock(block), text.c_str(), bytes);
    GlobalUnlock(block);
    return block;
}

// GPTR asks for fixed memory, so the handle is itself the address and can be written without
// GlobalLock.
HGLOBAL NarrowBlock(const std::string& text) {
    HGLOBAL block = GlobalAlloc(GPTR, text.size() + 1);
    std::memcpy(block, text.c_str(), text.size() + 1);
    return block;
}

TEST(Clipboard, CallsNeedTheClipboardOpenOnTheirThread) {
    EXPECT_EQ(EmptyClipboard(), FALSE);
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_CLIPBOARD_NOT_OPEN);
    HGLOBAL block = WideBlock(L"x");
    // The block is a good one, so the refusal can come only from the clipboard not being open on
    // this thread.
    EXPECT_EQ(SetClipboardData(CF_UNICODETEXT, block), nullptr);
    EXPECT_EQ(GetClipboardData(CF_UNICODETEXT), nullptr);
    EXPECT_EQ(CloseClipboard(), FALSE);
    // A refused SetClipboardData takes nothing over, so the test still has to free the block.
    GlobalFree(block);

    // The two promises fix the order of events: `opened` holds this thread back until the other
    // one has the clipboard, and `release` keeps it held until the checks below are done.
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
    // The helper has to open the clipboard as well, so it fails while another thread holds it.
    EXPECT_FALSE(platform::SetClipboardText(L"blocked"));
    release.set_value();
    // Joining guarantees that the holder's CloseClipboard has run; without it the next
    // OpenClipboard could still be refused.
    holder.join();
    EXPECT_EQ(OpenClipboard(nullptr), TRUE);
    EXPECT_EQ(CloseClipboard(), TRUE);
}

TEST(Clipboard, BlocksBelongToTheClipboard) {
    // An arbitrary value that the test merely compares; no window is created for it.
    HWND owner = reinterpret_cast<HWND>(0x1234);
    ASSERT_EQ(OpenClipboard(owner), TRUE);
    // EmptyClipboard gives ownership to the window named when the clipboard was opened, so the
    // owner can be checked only after this call.
    ASSERT_EQ(EmptyClipboard(), TRUE);
    EXPECT_EQ(GetClipboardOwner(), owner);
    EXPECT_EQ(SetClipboardData(CF_UNICODETEXT, reinterpret_cast<HANDLE>(0x10)), nullptr) << "no global block";
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_PARAMETER);

    HGLOBAL first = WideBlock(L"first");
    ASSERT_EQ(SetClipboardData(CF_UNICODETEXT, first), first);
    HGLOBAL second = WideBlock(L"second");
    ASSERT_EQ(SetClipboardData(CF_UNICODETEXT, second), second);
    // GlobalSize serves as the probe for a freed block throughout this test: it answers 0 once the
    // handle names no block. The test itself frees neither `first` nor `second`.
    EXPECT_EQ(GlobalSize(first), 0u) << "the replaced block was freed";
    EXPECT_EQ(GetClipboardData(CF_UNICODETEXT), second);
    // Setting a format a second time replaces its entry, so two calls leave one format and not
    // two.
    EXPECT_EQ(CountClipboardFormats(), 1);

    ASSERT_EQ(EmptyClipboard(), TRUE);
    EXPECT_EQ(GlobalSize(second), 0u);
    EXPECT_EQ(CountClipboardFormats(), 0);
    // CF_TEXT can be derived from wide text, so its absence shows that emptying also ends the
    // formats offered by conversion.
    EXPECT_EQ(IsClipboardFormatAvailable(CF_TEXT), FALSE);
    CloseClipboard();
}

TEST(Clipboard, TextFormatsConvert) {
    ASSERT_TRUE(platform::SetClipboardText(L"Gr\u00fc\u00dfe \u20ac \u4e2d"));
    // Availability is asked before OpenClipboard, since this query does not need the clipboard
    // open, and before any narrow copy has been fetched.
    EXPECT_EQ(IsClipboardFormatAvailable(CF_TEXT), TRUE);
    ASSERT_EQ(OpenClipboard(nullptr), TRUE);
    HANDLE narrow = GetClipboardData(CF_TEXT);
    ASSERT_NE(narrow, nullptr);
    // In the Windows-1252 code page the euro sign is 0x80, and the Chinese character has no place,
    // so it becomes '?'. The literal is split after \xdf because the following 'e' would otherwise
    // be read as a further hex digit.
    EXPECT_STREQ(static_cast<const char*>(GlobalLock(narrow)), "Gr\xfc\xdf" "e \x80 ?");
    GlobalUnlock(narrow);
    EXPECT_EQ(GetClipboardData(CF_TEXT), narrow) << "the converted copy is kept";

    ASSERT_EQ(EmptyClipboard(), TRUE);
    // With the clipboard just emptied, this narrow block is the sole source, so the wide text read
    // below has to be converted from it: 0xe9 becomes U+00E9.
    ASSERT_NE(SetClipboardData(CF_TEXT, NarrowBlock("caf\xe9")), nullptr);
    CloseClipboard();
    std::wstring text;
    ASSERT_TRUE(platform::GetClipboardText(&text));
    EXPECT_EQ(text, L"caf\u00e9");

    // A block without a terminator is read up to its end.
    ASSERT_EQ(OpenClipboard(nullptr), TRUE);
    EmptyClipboard();
    // Room for exactly two characters. GPTR clears the block, but both units are then overwritten,
    // so no zero is left inside and the reader has to stop at the block's size.
    HGLOBAL unterminated = GlobalAlloc(GPTR, 2 * sizeof(wchar_t));
    static_cast<wchar_t*>(unterminated)[0] = L'o';
    static_cast<wchar_t*>(unterminated)[1] = L'k';
    SetClipboardData(CF_UNICODETEXT, unterminated);
    CloseClipboard();
    ASSERT_TRUE(platform::GetClipboardText(&text));
    EXPECT_EQ(text, L"ok");
}

// A bitmap whose every pixel differs from its neighbours.
void Paint(CBitmap* bitmap, int w, int h, int seed) {
    // The colours depend on nothing but position and seed, so painting twice with the same
    // arguments gives equal bitmaps. The tests use this to have a reference that outlives the
    // original.
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    bitmap->CreateBitmap(w, h);
    CBitmap* old = dc.SelectObject(bitmap);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) dc.SetPixel(x, y, RGB(x * 30 + seed, y * 40, (x + y) * 9 + seed));
    // Puts the previous bitmap back so that the painted one is no longer selected when the local
    // DC goes away.
    dc.SelectObject(old);
}

// Whether two bitmaps hold the same pixels.
bool SamePixels(const CBitmap& a, const CBitmap& b) {
    // Equal sizes come first because the loops below take their limits from `a` and use them to
    // read `b` too.
    if (a.GetSize() != b.GetSize()) return false;
    for (int y = 0; y < a.GetSize().cy; ++y)
        for (int x = 0; x < a.GetSize().cx; ++x)
            if (a.GetPixel(x, y) != b.GetPixel(x, y)) return false;
    return true;
}

// Reads four bytes, lowest first, so 28 00 00 00 (hex) gives 40. The top byte is widened to
// unsigned before the shift, since a value of 0x80 or more moved up by 24 would not fit a signed
// int. The caller must have four readable bytes at `p`.
uint32_t Le32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }

// The block gets exactly the given bytes with no terminator, because the bitmap tests depend on
// the block size matching the data.
HGLOBAL BlockOf(const std::string& bytes) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
    GlobalUnlock(block);
    return block;
}

TEST(Clipboard, BitmapsAreCopiedAndComeBackAsDeviceIndependentBitmapsAndAsBitmaps) {
    CBitmap original;
    Paint(&original, 7, 5, 0);
    CBitmap expected;
    Paint(&expected, 7, 5, 0);

    ASSERT_EQ(OpenClipboard(nullptr), TRUE);
    ASSERT_EQ(EmptyClipboard(), TRUE);
    ASSERT_EQ(SetClipboardData(CF_BITMAP, original.GetSafeHandle()), original.GetSafeHandle());
    // The clipboard keeps a copy: the caller's bitmap may change or go.
    original.DeleteObject();
    EXPECT_EQ(IsClipboardFormatAvailable(CF_DIB), TRUE);
    // The count covers stored formats; CF_DIB is available by conversion but does not add to it.
    EXPECT_EQ(CountClipboardFormats(), 1);

    HANDLE dib = GetClipboardData(CF_DIB);
    ASSERT_NE(dib, nullptr);
    auto* bytes = static_cast<const unsigned char*>(GlobalLock(dib));
    size_t size = GlobalSize(dib);
    // Stops the test before the fields at offsets 4 and 8 are read from a block too short to hold
    // a header.
    ASSERT_GE(size, 40u);
    EXPECT_EQ(Le32(bytes), 40u) << "header size";
    EXPECT_EQ(Le32(bytes + 4), 7u) << "width";
    // A negative height marks rows stored from the top down, so the value is read as signed and
    // its sign dropped.
    EXPECT_EQ(std::abs(static_cast<int32_t>(Le32(bytes + 8))), 5) << "height (rows either way up)";
    platform::Image image;
    ASSERT_TRUE(image.LoadDib(bytes, size));
    GlobalUnlock(dib);
    CBitmap fromDib;
    ASSERT_TRUE(image.ToBitmap(&fromDib));
    EXPECT_TRUE(SamePixels(fromDib, expected));
    EXPECT_EQ(GetClipboardData(CF_DIB), dib) << "the converted copy is kept";

    HANDLE handle = GetClipboardData(CF_BITMAP);
    ASSERT_NE(handle, nullptr);
    EXPECT_TRUE(platform::IsBitmapHandle(handle));
    CBitmap view;
    // Attaching lends the clipboard's handle to `view` for reading. It must be detached again, or
    // the CBitmap would delete a bitmap that the clipboard still owns.
    ASSERT_TRUE(view.Attach(handle));
    EXPECT_TRUE(SamePixels(view, expected));
    view.Detach();

    // A device-independent bitmap put on the clipboard comes back as a bitmap.
    CBitmap second;
    // Another size and seed, so a bitmap left over from the first half could not pass for this
    // one.
    Paint(&second, 3, 9, 77);
    std::string encoded;
    ASSERT_TRUE(platform::BitmapToDib(static_cast<HBITMAP>(second.GetSafeHandle()), &encoded));
    ASSERT_EQ(EmptyClipboard(), TRUE);
    // `handle` was fetched before the emptying and is kept just for this check that it no longer
    // names a bitmap.
    EXPECT_FALSE(platform::IsBitmapHandle(handle)) << "emptying frees the clipboard's bitmap";
    ASSERT_NE(SetClipboardData(CF_DIB, BlockOf(encoded)), nullptr);
    EXPECT_EQ(IsClipboardFormatAvailable(CF_BITMAP), TRUE);
    HANDLE converted = GetClipboardData(CF_BITMAP);
    ASSERT_NE(converted, nullptr);
    ASSERT_TRUE(view.Attach(converted));
    EXPECT_TRUE(SamePixels(view, second));
    view.Detach();

    // Handles that name no bitmap are refused.
    HGLOBAL notABitmap = GlobalAlloc(GPTR, 16);
    EXPECT_EQ(SetClipboardData(CF_BITMAP, notABitmap), nullptr);
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_PARAMETER);
    // The refused block is a real global block that still belongs to the test.
    GlobalFree(notABitmap);
    EXPECT_EQ(SetClipboardData(CF_BITMAP, nullptr), nullptr);
    EXPECT_EQ(GetClipboardData(CF_BITMAP), converted) << "the earlier conversion stays";
    EmptyClipboard();
    CloseClipboard();
}

TEST(Clipboard, TheClipboardOwnsAMetafileHandedToIt) {
    CMetaFileDC recorder;
    RECT frame{0, 0, 2000, 1000};  // 20 x 10 mm
    ASSERT_TRUE(recorder.CreateEnhanced(nullptr, nullptr, &frame, L"picture"));
    CBrush red(RGB(220, 0, 0));
    recorder.SelectObject(&red);
    // Without a pen the rectangle has no outline, so the picture consists of red fill alone.
    recorder.SelectStockObject(NULL_PEN);
    recorder.Rectangle(0, 0, 40, 40);
    // Closing the recorder ends the recording and yields the metafile handle, which the test owns
    // until the clipboard takes it.
    HENHMETAFILE metafile = recorder.CloseEnhanced();
    ASSERT_NE(metafile, nullptr);

    ASSERT_EQ(OpenClipboard(nullptr), TRUE);
    ASSERT_EQ(EmptyClipboard(), TRUE);
    ASSERT_EQ(SetClipboardData(CF_ENHMETAFILE, metafile), metafile);
    EXPECT_EQ(IsClipboardFormatAvailable(CF_ENHMETAFILE), TRUE);
    // A metafile is not offered as a bitmap, unlike the conversions between CF_BITMAP and CF_DIB.
    EXPECT_EQ(IsClipboardFormatAvailable(CF_DIB), FALSE);
    auto back = static_cast<HENHMETAFILE>(GetClipboardData(CF_ENHMETAFILE));
    // The same handle comes back: a metafile is handed over, whereas a bitmap is copied.
    ASSERT_EQ(back, metafile);

    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap target;
    // The target has the 2 to 1 shape of the 20 x 10 mm frame, so playing into it scales both
    // directions alike. The red square starts at the left edge and ends before x = 70, which puts
    // the two samples on either side of its border.
    target.CreateBitmap(80, 40);
    dc.SelectObject(&target);
    dc.FillSolidRect(0, 0, 80, 40, RGB(255, 255, 255));
    RECT bounds{0, 0, 80, 40};
    ASSERT_TRUE(dc.PlayMetaFile(back, &bounds));
    EXPECT_EQ(target.GetPixel(10, 10), RGB(220, 0, 0));
    EXPECT_EQ(target.GetPixel(70, 30), RGB(255, 255, 255));

    // A handle that names no metafile is refused; emptying deletes the metafile.
    EXPECT_EQ(SetClipboardData(CF_ENHMETAFILE, reinterpret_cast<HANDLE>(&dc)), nullptr);
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_PARAMETER);
    ASSERT_EQ(EmptyClipboard(), TRUE);
    // The frame lookup fails once the metafile is gone, which shows that emptying deleted it. The
    // test must not delete it again.
    EXPECT_FALSE(platform::MetaFileFrame(metafile, nullptr, nullptr));
    CloseClipboard();
}

TEST(Clipboard, DamagedDeviceIndependentBitmapsAreRefused) {
    // A whole 2 x 2, 24-bit block: header, then two rows of 8 bytes.
    auto put32 = [](std::string& b, size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) b[at + static_cast<size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xff);
    };
    auto put16 = [](std::string& b, size_t at, uint32_t v) {
        b[at] = static_cast<char>(v & 0xff), b[at + 1] = static_cast<char>((v >> 8) & 0xff);
    };
    // 40 bytes of header plus 16 of pixels. A row of two 24-bit pixels takes 6 bytes and is padded
    // to a multiple of four, hence 8. Each case below changes a copy of this block.
    std::string whole(40 + 16, '\0');
    put32(whole, 0, 40);
    put32(whole, 4, 2);
    put32(whole, 8, 2);
    put16(whole, 12, 1);
    put16(whole, 14, 24);
    struct Case {
        const char* what;
        std::string bytes;
    };
    std::vector<Case> cases;
    cases.push_back({"shorter than any header", whole.substr(0, 10)});
    std::string header = whole;
    put32(header, 0, 100);
    cases.push_back({"header size past the block", header.substr(0, 56)});
    std::string huge = whole;
    // Added to another size in 32 bits this value wraps round: 0xFFFFFFF0 + 16 is 0. A check on
    // such a sum would take the block for large enough.
    put32(huge, 0, 0xFFFFFFF0u);
    cases.push_back({"header size near 4 GiB", huge});
    std::string tall = whole;
    // Three rows need 24 bytes, but 16 follow the header.
    put32(tall, 8, 3);
    cases.push_back({"rows past the block", tall});
    std::string wide = whole;
    // Multiplied by 24 bits per pixel, this width no longer fits in 32 bits, so the row size has
    // to be worked out in a wider type or bounded first.
    put32(wide, 4, 0x7FFFFFFF);
    cases.push_back({"width past the block", wide});
    std::string palette = whole;
    put16(palette, 14, 8);
    // At 8 bits per pixel the header announces 200 palette entries of 4 bytes each, 800 bytes in a
    // block of 56.
    put32(palette, 32, 200);
    cases.push_back({"palette past the block", palette});

    std::vector<std::wstring> logged;
    testing_support::LogCapture log;
    ASSERT_EQ(OpenClipboard(nullptr), TRUE);
    ASSERT_EQ(EmptyClipboard(), TRUE);
    for (const Case& k : cases) {
        HGLOBAL block = BlockOf(k.bytes);
        EXPECT_EQ(SetClipboardData(CF_DIB, block), nullptr) << k.what;
        // The handle itself is valid and the contents are at fault, hence a different error from
        // the one for a handle that names no block.
        EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_DATA) << k.what;
        EXPECT_EQ(GlobalSize(block), k.bytes.size()) << k.what << ": the caller keeps the block";
        GlobalFree(block);
    }
    EXPECT_EQ(CountClipboardFormats(), 0);
    // The unchanged block is accepted, so the refusals above come from the single alteration in
    // each case.
    HGLOBAL good = BlockOf(whole);
    EXPECT_EQ(SetClipboardData(CF_DIB, good), good);
    EmptyClipboard();
    CloseClipboard();
    logged = log.texts();
    // One message per refused block and none for the good one. The test stops here on a mismatch,
    // so logged[0] below exists.
    ASSERT_EQ(logged.size(), cases.size());
    EXPECT_NE(logged[0].find(L"refused"), std::wstring::npos);
}

TEST(Clipboard, RegisteredFormatsAreSharedWithOtherProcessesAndKeptLikeAnyOther) {
    UINT format = RegisterClipboardFormatW(L"CFBodyEditor");
    // Registered formats are numbered from 0xC000 to 0xFFFF, apart from the predefined ones.
    EXPECT_GE(format, 0xC000u);
    EXPECT_LE(format, 0xFFFFu);
    EXPECT_EQ(RegisterClipboardFormat(L"cfbodyeditor"), format);
    EXPECT_EQ(RegisterClipboardFormatW(L""), 0u);

    // Another process gets the same number; a name only it registered is
    // known here by its number.
    child_test::Child child(
        {child_test::SyncChildPath(), "register", "CFBODYEDITOR", "FormatOnlyInTheChild"});
    // The child answers with one number per line in the order of the names it was given. The first
    // name differs from the one registered here in case alone.
    EXPECT_EQ(child.ReadLine(), std::to_string(format));
    std::string childOnly = child.ReadLine();
    EXPECT_EQ(child.Wait(), 0);
    // An empty line would make std::stoul throw further down.
    ASSERT_FALSE(childOnly.empty());
    wchar_t name[64];
    // The child has already ended, so a registered name outlives the process that made it. The
    // result counts characters without the terminator, and the name comes back in lower case.
    EXPECT_EQ(GetClipboardFormatNameW(static_cast<UINT>(std::stoul(childOnly)), name, 64), 20);
    EXPECT_STREQ(name, L"formatonlyinthechild");
    // Four units hold three characters and the terminator.
    EXPECT_EQ(GetClipboardFormatNameW(format, name, 4), 3);  // cut to the buffer
    EXPECT_STREQ(name, L"cfb");
    EXPECT_EQ(GetClipboardFormatNameW(CF_UNICODETEXT, name, 64), 0);
    EXPECT_EQ(GetClipboardFormatNameW(format, nullptr, 64), 0);

    // A block of the format goes on the clipboard like any other.
    const unsigned char bytes[] = {'a', 0, 'b', 0};
    HGLOBAL block = GlobalAlloc(GHND, sizeof bytes);
    std::memcpy(GlobalLock(block), bytes, sizeof bytes);
    GlobalUnlock(block);
    ASSERT_TRUE(OpenClipboard(nullptr));
    ASSERT_TRUE(EmptyClipboard());
    ASSERT_TRUE(SetClipboardData(CF_UNICODETEXT, WideBlock(L"text")));
    ASSERT_EQ(SetClipboardData(format, block), block);
    // Enumeration begins with 0, and each answer is passed in to get the next until 0 comes back.
    // The formats appear in the order they were set.
    EXPECT_EQ(EnumClipboardFormats(0), static_cast<UINT>(CF_UNICODETEXT));
    EXPECT_EQ(EnumClipboardFormats(CF_UNICODETEXT), format);
    EXPECT_EQ(EnumClipboardFormats(format), 0u);
    EXPECT_EQ(GetClipboardData(format), block);
    ASSERT_TRUE(CloseClipboard());
    EXPECT_EQ(EnumClipboardFormats(0), 0u);  // closed
    EXPECT_TRUE(IsClipboardFormatAvailable(format));
    EXPECT_EQ(platform::ClipboardFormats(), (std::vector<UINT>{CF_UNICODETEXT, format}));
    // The copy is made with the clipboard closed and belongs to the caller, who frees it below;
    // the clipboard's own block stays where it is.
    HGLOBAL copy = platform::CopyClipboardBlock(format);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, block);
    ASSERT_EQ(GlobalSize(copy), sizeof bytes);
    EXPECT_EQ(std::memcmp(GlobalLock(copy), bytes, sizeof bytes), 0);
    GlobalUnlock(copy);
    GlobalFree(copy);
    EXPECT_EQ(platform::CopyClipboardBlock(CF_BITMAP), nullptr);
    // Emptying frees it.
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    CloseClipboard();
    EXPECT_FALSE(IsClipboardFormatAvailable(format));
}

}  // namespace
