// The clipboard on the desktop, with xclip as the other program; and the
// decoding of what other programs put on selections.
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/clipboard.h"
#include "platform/detail/selection_codec.h"
#include "platform/dialog.h"
#include "platform/detail/clipboard_desktop.h"
#include "platform/dlgres.h"
#include "platform/image.h"
#include "platform/memory.h"
#include "platform/process.h"
#include "platform/text.h"
#include "platform/uidriver.h"
#include "platform/winapi.h"
#include "testing/DisplayTest.h"

using platform::display::DecodeSelectionPng;
using platform::display::DecodeSelectionText;
using platform::display::DecodeUriList;
using platform::display::EncodeSelectionText;
using testing_support::DisplayTest;

namespace {

// Non-ASCII text of about `bytes` UTF-8 bytes, with line ends.
std::wstring LongText(size_t bytes) {
    const std::wstring line = L"Gr\u00fc\u00dfe \u03c9=2\u03c0f \u2713 \U0001F600 line\r\n";
    const size_t lineBytes = platform::WideToUtf8(line).size();
    std::wstring text;
    for (size_t made = 0; made < bytes; made += lineBytes) text += line;
    return text;
}

class DisplayClipboard : public DisplayTest {
protected:
    // Starts `xclip -i` with `bytes` as the clipboard's text (or as data of
    // the target given); it serves one request for it (besides TARGETS) and
    // ends. Waits until it owns the clipboard.
    std::unique_ptr<platform::Process> OfferWithXclip(const std::string& bytes, const std::string& target = {}) {
        const unsigned long before = SelectionOwner("CLIPBOARD");
        platform::ProcessOptions options;
        options.arguments = {"xclip", "-i", "-selection", "clipboard", "-quiet", "-loops", "1"};
        if (!target.empty()) options.arguments.insert(options.arguments.end(), {"-t", target});
        options.environment = ToolEnvironment();
        options.input = platform::ChildStream::Pipe;
        options.output = platform::ChildStream::Pipe;
        options.error = platform::ChildStream::Pipe;
        std::string error;
        auto child = platform::Process::Start(options, &error);
        EXPECT_TRUE(child) << error;
        if (!child) return child;
        EXPECT_TRUE(child->Write(bytes, 20000));
        child->CloseInput();
        // xclip says "Waiting for selection requests" once it owns the clipboard.
        std::string said;
        for (int i = 0; i < 200 && said.find("Waiting") == std::string::npos; ++i) {
            child->Pump(100);
            said += child->TakeErrorOutput() + child->TakeOutput();
        }
        EXPECT_NE(said.find("Waiting"), std::string::npos) << said;
        // It says so before the server has made it the owner.
        EXPECT_TRUE(PumpUntil([&] {
            unsigned long owner = SelectionOwner("CLIPBOARD");
            return owner != 0 && owner != before;
        }));
        return child;
    }
};

// Text the program puts on the clipboard is what xclip prints: non-ASCII,
// LF line ends, a megabyte at once, and beyond the server's request size
// (which goes in pieces).
TEST_F(DisplayClipboard, ProgramTextIsWhatXclipPrints) {
    for (size_t size : {size_t(40), size_t(1) << 20, size_t(20) << 20}) {
        SCOPED_TRACE(size);
        const std::wstring text = LongText(size);
        ASSERT_TRUE(platform::SetClipboardText(text));
        platform::ProcessResult r = RunTool({"xclip", "-o", "-selection", "clipboard"});
        ASSERT_TRUE(r.Succeeded()) << r.errorOutput << r.startError;
        EXPECT_EQ(r.output, EncodeSelectionText(text));
        EXPECT_EQ(r.output.find('\r'), std::string::npos);
    }
}

// Ctrl+C in an edit or the edit part of a drop-down combo box, pressed by
// the person, puts the selected text on the desktop's clipboard.
TEST_F(DisplayClipboard, CtrlCInAnEditCopies) {
    static const platform::DialogItemTemplate editItems[] = {
        {1300, L"IDC_TEXT", WC_EDIT, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 0, 7, 7, 120, 14, L""},
        {IDOK, L"IDOK", WC_BUTTON, BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 40, 30, 50, 14, L"OK"},
    };
    static const platform::DialogItemTemplate comboItems[] = {
        {1300, L"IDC_TEXT", WC_COMBOBOX, CBS_DROPDOWN | WS_TABSTOP, 0, 7, 7, 120, 60, L""},
        {IDOK, L"IDOK", WC_BUTTON, BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 40, 30, 50, 14, L"OK"},
    };
    static const platform::DialogTemplate templates[] = {
        {0, L"IDD_COPY", WS_POPUP | WS_CAPTION, 0, 0, 0, 140, 52, L"Copy", 8, L"MS Sans Serif", PLATFORM_ITEMS(editItems)},
        {0, L"IDD_COPY", WS_POPUP | WS_CAPTION, 0, 0, 0, 140, 52, L"Copy", 8, L"MS Sans Serif", PLATFORM_ITEMS(comboItems)},
    };
    for (const platform::DialogTemplate& tmpl : templates) {
        SCOPED_TRACE(platform::WideToUtf8(tmpl.items[0].className));
        CDialog dialog;
        ASSERT_TRUE(dialog.CreateIndirect(&tmpl));
        dialog.ShowWindow(SW_SHOW);
        const std::wstring text = L"\u00c4rger \u00fcber \u20ac 5";
        dialog.SetDlgItemText(1300, text.c_str());
        platform::SetClipboardText(L"before");
        Settle();
        RECT r;
        dialog.GetDlgItem(1300)->GetWindowRect(&r);
        Click((r.left + r.right) / 2, r.top + 8);  // the field (a combo box's list opens and closes below it)
        ASSERT_TRUE(PumpUntil([&] { return ::GetFocus() == dialog.GetDlgItem(1300)->GetSafeHwnd(); }));
        const unsigned control = KeycodeOf(XK_Control_L);
        Key(control, true);
        Tap(KeycodeOf(XK_a));
        Tap(KeycodeOf(XK_c));
        Key(control, false);
        std::wstring got;
        ASSERT_TRUE(PumpUntil([&] { return platform::GetClipboardText(&got) && got == text; }))
            << platform::WideToUtf8(got);
        platform::ProcessResult printed = RunTool({"xclip", "-o", "-selection", "clipboard"});
        EXPECT_EQ(printed.output, platform::WideToUtf8(text));
        dialog.DestroyWindow();
    }
}

// What xclip offers comes in when the clipboard is opened: non-ASCII, line
// ends as CR LF, a megabyte, and beyond the server's request size (which
// xclip sends in pieces).
TEST_F(DisplayClipboard, XclipTextPastes) {
    for (size_t size : {size_t(40), size_t(1) << 20, size_t(20) << 20}) {
        SCOPED_TRACE(size);
        const std::wstring text = LongText(size);
        auto xclip = OfferWithXclip(EncodeSelectionText(text));
        ASSERT_TRUE(xclip);
        std::wstring got;
        ASSERT_TRUE(platform::GetClipboardText(&got));
        EXPECT_EQ(got.size(), text.size());
        EXPECT_TRUE(got == text);
        EXPECT_TRUE(xclip->Wait(20000));
    }
}

// A person pastes xclip's text into an edit with Ctrl+V.
TEST_F(DisplayClipboard, CtrlVPastesIntoAnEdit) {
    static const platform::DialogItemTemplate items[] = {
        {1300, L"IDC_TEXT", WC_EDIT, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 0, 7, 7, 120, 14, L""},
    };
    static const platform::DialogTemplate tmpl = {0, L"IDD_PASTE", WS_POPUP | WS_CAPTION, 0, 0, 0, 140, 30,
                                                  L"Paste", 8, L"MS Sans Serif", PLATFORM_ITEMS(items)};
    CDialog dialog;
    ASSERT_TRUE(dialog.CreateIndirect(&tmpl));
    dialog.ShowWindow(SW_SHOW);
    Settle();
    auto xclip = OfferWithXclip("na\xc3\xafve caf\xc3\xa9");
    ASSERT_TRUE(xclip);
    RECT r;
    dialog.GetDlgItem(1300)->GetWindowRect(&r);
    Click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    const unsigned control = KeycodeOf(XK_Control_L);
    Key(control, true);
    Tap(KeycodeOf(XK_v));
    Key(control, false);
    EXPECT_TRUE(PumpUntil([&] { return platform::user::Text(dialog.m_hWnd, 1300) == L"na\u00efve caf\u00e9"; }))
        << platform::WideToUtf8(platform::user::Text(dialog.m_hWnd, 1300));
    dialog.DestroyWindow();
    xclip->Wait(20000);
}

// A picture that xclip offers as image/png comes in as CF_DIB (and
// CF_BITMAP) with every pixel where it was; a damaged one is refused and the
// store keeps what it had.
TEST_F(DisplayClipboard, XclipPicturesPasteAsBitmaps) {
    platform::Image picture;
    ASSERT_TRUE(picture.Create(5, 3));
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) picture.SetPixel(x, y, RGB(40 * x + 10, 100 * y + 5, 200 - 30 * x));
    std::string png;
    ASSERT_TRUE(picture.Encode(platform::ImageFormat::Png, &png));
    auto xclip = OfferWithXclip(png, "image/png");
    ASSERT_TRUE(xclip);
    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_BITMAP));
    HGLOBAL block = GetClipboardData(CF_DIB);
    ASSERT_NE(block, nullptr);
    platform::Image got;
    std::string why;
    ASSERT_TRUE(got.LoadDib(GlobalLock(block), GlobalSize(block), &why)) << why;
    GlobalUnlock(block);
    CloseClipboard();
    ASSERT_EQ(got.Width(), 5);
    ASSERT_EQ(got.Height(), 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) EXPECT_EQ(got.GetPixel(x, y), picture.GetPixel(x, y)) << x << "," << y;
    EXPECT_TRUE(xclip->Wait(20000));

    // A PNG cut short brings nothing: the text before stays.
    ASSERT_TRUE(platform::SetClipboardText(L"kept"));
    auto damaged = OfferWithXclip(png.substr(0, png.size() / 2), "image/png");
    ASSERT_TRUE(damaged);
    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_DIB));
    CloseClipboard();
    std::wstring text;
    EXPECT_TRUE(platform::GetClipboardText(&text));
    EXPECT_TRUE(text == L"kept");
    EXPECT_TRUE(damaged->Wait(20000));
}

// Whether a format can be had, asked without opening the clipboard, is what
// xclip offers while it has the clipboard (a registered format by its name,
// a picture, text), not what the store still holds from the process's own.
TEST_F(DisplayClipboard, AvailableFormatsAreWhatXclipOffers) {
    const UINT metafile = RegisterClipboardFormatW(L"image/x-emf");
    const UINT points = RegisterClipboardFormatW(L"Veltra Curve Points");
    ASSERT_TRUE(platform::SetClipboardText(L"ours"));
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_UNICODETEXT));
    EXPECT_FALSE(IsClipboardFormatAvailable(metafile));
    struct Case {
        const char* target;
        std::vector<UINT> offered;
        std::vector<UINT> notOffered;
    };
    const Case cases[] = {
        {"image/x-emf", {metafile}, {CF_UNICODETEXT, CF_TEXT, CF_DIB, CF_BITMAP, points}},
        {"image/png", {CF_DIB, CF_BITMAP}, {CF_UNICODETEXT, metafile}},
        {"", {CF_UNICODETEXT, CF_TEXT}, {CF_DIB, metafile, points}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        auto xclip = OfferWithXclip("bytes", c.target);
        ASSERT_TRUE(xclip);
        for (UINT format : c.offered) EXPECT_TRUE(IsClipboardFormatAvailable(format)) << format;
        for (UINT format : c.notOffered) EXPECT_FALSE(IsClipboardFormatAvailable(format)) << format;
        // xclip still waits for its one request: the person's tool takes it.
        std::vector<std::string> take = {"xclip", "-o", "-selection", "clipboard"};
        if (*c.target) take.insert(take.end(), {"-t", c.target});
        EXPECT_EQ(RunTool(take).output, "bytes");
        EXPECT_TRUE(xclip->Wait(20000));
    }
}

// A registered format that xclip offers by its name (in any case) comes in
// with its bytes as they are; a name nobody registered is left alone and
// registers nothing.
TEST_F(DisplayClipboard, XclipRegisteredFormatsPasteByTheirNames) {
    const UINT format = RegisterClipboardFormatW(L"Veltra Curve Points");
    const std::string bytes = std::string("0 1\n0.5 \x00\x01\xfe\xff 2\n", 16);
    auto xclip = OfferWithXclip(bytes, "VELTRA curve POINTS");
    ASSERT_TRUE(xclip);
    ASSERT_TRUE(OpenClipboard(nullptr));
    HGLOBAL block = GetClipboardData(format);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(std::string(static_cast<const char*>(GlobalLock(block)), GlobalSize(block)), bytes);
    GlobalUnlock(block);
    CloseClipboard();
    EXPECT_TRUE(xclip->Wait(20000));

    ASSERT_TRUE(platform::SetClipboardText(L"kept"));
    auto unknown = OfferWithXclip(bytes, "application/x-nobody-registered-this");
    ASSERT_TRUE(unknown);
    ASSERT_TRUE(OpenClipboard(nullptr));
    CloseClipboard();
    std::wstring text;
    EXPECT_TRUE(platform::GetClipboardText(&text));
    EXPECT_TRUE(text == L"kept");
    EXPECT_EQ(platform::detail::RegisteredFormatNamed(L"application/x-nobody-registered-this"), 0u);
    // xclip still waits for its one request: the person's tool takes it.
    platform::ProcessResult taken =
        RunTool({"xclip", "-o", "-selection", "clipboard", "-t", "application/x-nobody-registered-this"});
    EXPECT_EQ(taken.output, bytes);
    EXPECT_TRUE(unknown->Wait(20000));
}

TEST(SelectionCodec, PicturesByPng) {
    platform::Image picture;
    ASSERT_TRUE(picture.Create(4, 2));
    picture.SetPixel(3, 1, RGB(1, 2, 3));
    std::string png;
    ASSERT_TRUE(picture.Encode(platform::ImageFormat::Png, &png));
    std::string dib, why;
    ASSERT_TRUE(DecodeSelectionPng(png, &dib, &why)) << why;
    platform::Image back;
    ASSERT_TRUE(back.LoadDib(dib.data(), dib.size(), &why)) << why;
    EXPECT_EQ(back.GetPixel(3, 1), RGB(1, 2, 3));
    // Damaged data and data that is no PNG are refused with a reason.
    for (const std::string& bad : {png.substr(0, 20), std::string("GIF89a"), std::string()}) {
        why.clear();
        EXPECT_FALSE(DecodeSelectionPng(bad, &dib, &why));
        EXPECT_FALSE(why.empty());
    }
    // A header that claims a huge picture in a few bytes is refused before
    // anything of that size is made.
    std::string huge = png;
    const unsigned char side[4] = {0x00, 0x01, 0x00, 0x00};  // 65536 pixels each way
    huge.replace(16, 4, reinterpret_cast<const char*>(side), 4);
    huge.replace(20, 4, reinterpret_cast<const char*>(side), 4);
    // The header's check sum over its type and data, so that only the size is wrong.
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 12; i < 29; ++i) {
        crc ^= static_cast<unsigned char>(huge[i]);
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    crc ^= 0xFFFFFFFFu;
    for (int i = 0; i < 4; ++i) huge[29 + static_cast<size_t>(i)] = static_cast<char>((crc >> (24 - 8 * i)) & 0xFF);
    why.clear();
    EXPECT_FALSE(DecodeSelectionPng(huge, &dib, &why));
    EXPECT_NE(why.find("size"), std::string::npos) << why;
}

TEST(SelectionCodec, TextByType) {
    struct Case {
        const char* type;
        std::string bytes;
        bool ok;
        std::wstring text;
    };
    const Case cases[] = {
        {"UTF8_STRING", "a\nb\r\nc", true, L"a\r\nb\r\nc"},
        {"UTF8_STRING", "\xc3\xa4\xe2\x82\xac\xf0\x9f\x98\x80", true, L"\u00e4\u20ac\U0001F600"},
        {"UTF8_STRING", std::string("end\0", 4), true, L"end"},
        {"text/plain;charset=utf-8", "x", true, L"x"},
        {"STRING", "\xe4\xf6", true, L"\u00e4\u00f6"},
        {"UTF8_STRING", "\xc3", false, L""},              // cut short
        {"UTF8_STRING", "\xc0\xaf", false, L""},          // overlong
        {"UTF8_STRING", "\xed\xa0\x80", false, L""},      // a surrogate
        {"UTF8_STRING", "\xf4\x90\x80\x80", false, L""},  // above U+10FFFF
        {"UTF8_STRING", std::string("a\0b", 3), false, L""},
        {"image/png", "x", false, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        std::wstring text;
        std::string why;
        EXPECT_EQ(DecodeSelectionText(c.type, c.bytes, &text, &why), c.ok) << why;
        if (c.ok) {
            EXPECT_TRUE(text == c.text);
        } else {
            EXPECT_FALSE(why.empty());
        }
    }
    EXPECT_EQ(EncodeSelectionText(L"a\r\nb\n\u00e4"), "a\nb\n\xc3\xa4");
}

TEST(SelectionCodec, UriLists) {
    struct Case {
        std::string bytes;
        bool ok;
        std::vector<std::string> paths;
    };
    const Case cases[] = {
        {"file:///tmp/a%20b.vmx\r\nfile://localhost/home/x\r\n", true, {"/tmp/a b.vmx", "/home/x"}},
        {"# comment\nfile:/tmp/c\n", true, {"/tmp/c"}},
        {"file:///tmp/%C3%A4", true, {"/tmp/\xc3\xa4"}},
        {"http://example.org/a", false, {}},
        {"file://other/tmp/a", false, {}},
        {"file:///tmp/%2", false, {}},
        {"file:///tmp/%zz", false, {}},
        {"file:///tmp/%00x", false, {}},
        {"file:relative", false, {}},
        {"# only a comment\n", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        std::vector<std::string> paths;
        std::string why;
        EXPECT_EQ(DecodeUriList(c.bytes, &paths, &why), c.ok) << why;
        if (c.ok) {
            EXPECT_EQ(paths, c.paths);
            // Written again, the list reads back to the same paths.
            std::vector<std::string> again;
            EXPECT_TRUE(DecodeUriList(platform::display::EncodeUriList(paths), &again));
            EXPECT_EQ(again, paths);
        }
    }
    EXPECT_EQ(platform::display::EncodeUriList({"/tmp/a b#1%.vmx", "/x/\xc3\xa4~_-."}),
              "file:///tmp/a%20b%231%25.vmx\r\nfile:///x/%C3%A4~_-.\r\n");
}

// A registered format on the clipboard goes to other programs by its name
// (in any case), with the block's bytes as they are (also beyond the
// server's request size, in pieces), and TARGETS lists it.
TEST_F(DisplayClipboard, RegisteredFormatsGoByTheirNames) {
    const UINT format = RegisterClipboardFormatW(L"Veltra Body Xml");
    std::string large(size_t(20) << 20, '\0');
    uint32_t state = 12345;
    for (char& c : large) c = static_cast<char>((state = state * 1103515245u + 12345u) >> 24);
    for (const std::string& bytes : {std::string("<Body id=\"Body0\"/>\n\x01\x02\xff", 22), large}) {
        SCOPED_TRACE(bytes.size());
        ASSERT_TRUE(OpenClipboard(nullptr));
        ASSERT_TRUE(EmptyClipboard());
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
        std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
        GlobalUnlock(block);
        ASSERT_TRUE(SetClipboardData(format, block));
        CloseClipboard();
        platform::ProcessResult targets = RunTool({"xclip", "-o", "-selection", "clipboard", "-t", "TARGETS"});
        ASSERT_TRUE(targets.Succeeded()) << targets.errorOutput << targets.startError;
        // Format names are kept without case.
        EXPECT_NE(targets.output.find("veltra body xml\n"), std::string::npos) << targets.output;
        // No text is offered when the clipboard holds none.
        EXPECT_EQ(targets.output.find("UTF8_STRING"), std::string::npos) << targets.output;
        platform::ProcessResult data = RunTool({"xclip", "-o", "-selection", "clipboard", "-t", "Veltra Body Xml"});
        ASSERT_TRUE(data.Succeeded()) << data.errorOutput << data.startError;
        EXPECT_EQ(data.output.size(), bytes.size());
        EXPECT_TRUE(data.output == bytes);
    }
}

// A picture on the clipboard goes to other programs as image/png: a
// bottom-up 24-bit bitmap of 3 x 2 pixels comes back with its rows in order
// and its colours.
TEST_F(DisplayClipboard, PicturesGoAsPng) {
    const int width = 3, height = 2, stride = 12;  // 9 bytes a row, padded to 12
    std::string dib(40 + stride * height, '\0');
    auto put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) dib[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    put32(0, 40);
    put32(4, width);
    put32(8, height);
    dib[12] = 1;   // planes
    dib[14] = 24;  // bits a pixel
    put32(20, stride * height);
    // Bottom row first: blue, green, red pixels as B, G, R bytes.
    const uint32_t top[3] = {0xFF0000, 0x00FF00, 0x0000FF}, bottom[3] = {0x102030, 0x405060, 0x708090};
    for (int x = 0; x < width; ++x) {
        for (int row = 0; row < 2; ++row) {
            const uint32_t rgb = row == 0 ? bottom[x] : top[x];
            const size_t at = 40 + static_cast<size_t>(row) * stride + static_cast<size_t>(x) * 3;
            dib[at] = static_cast<char>(rgb & 0xFF);
            dib[at + 1] = static_cast<char>((rgb >> 8) & 0xFF);
            dib[at + 2] = static_cast<char>((rgb >> 16) & 0xFF);
        }
    }
    ASSERT_TRUE(OpenClipboard(nullptr));
    ASSERT_TRUE(EmptyClipboard());
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, dib.size());
    std::memcpy(GlobalLock(block), dib.data(), dib.size());
    GlobalUnlock(block);
    ASSERT_TRUE(SetClipboardData(CF_DIB, block));
    CloseClipboard();
    platform::ProcessResult targets = RunTool({"xclip", "-o", "-selection", "clipboard", "-t", "TARGETS"});
    ASSERT_TRUE(targets.Succeeded()) << targets.errorOutput << targets.startError;
    EXPECT_NE(targets.output.find("image/png\n"), std::string::npos) << targets.output;
    // A picture alone offers no text (a program that pastes text found nothing there).
    for (const char* text : {"UTF8_STRING\n", "STRING\n", "TEXT\n", "text/plain"})
        EXPECT_EQ(targets.output.find(text), std::string::npos) << text << " in " << targets.output;
    platform::ProcessResult png = RunTool({"xclip", "-o", "-selection", "clipboard", "-t", "image/png"});
    ASSERT_TRUE(png.Succeeded()) << png.errorOutput << png.startError;
    // Read back by the drawing layer's PNG reader.
    CBitmap image;
    ASSERT_TRUE(image.LoadPngData(png.output.data(), png.output.size()));
    const testing_support::Picture picture = testing_support::PictureOf(image);
    ASSERT_EQ(picture.width, width);
    ASSERT_EQ(picture.height, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            EXPECT_EQ(picture.pixels[static_cast<size_t>(y * width + x)], (y == 0 ? top : bottom)[x]) << x << "," << y;
}

}  // namespace

// A metafile alone on the clipboard (a plot copied as a vector picture) goes
// to other programs as image/png, drawn at its own size.
TEST_F(DisplayClipboard, AMetafileAloneGoesAsPng) {
    // A 100 x 50 pixel picture at 96 per inch: red on the left, blue on the right.
    RECT frame{0, 0, 2646, 1323};
    CMetaFileDC meta;
    ASSERT_TRUE(meta.CreateEnhanced(nullptr, nullptr, &frame, L"Veltra"));
    meta.FillSolidRect(0, 0, 50, 50, RGB(200, 0, 0));
    meta.FillSolidRect(50, 0, 50, 50, RGB(0, 0, 200));
    HENHMETAFILE picture = meta.CloseEnhanced();
    ASSERT_NE(nullptr, picture);
    ASSERT_TRUE(OpenClipboard(nullptr));
    ASSERT_TRUE(EmptyClipboard());
    ASSERT_TRUE(SetClipboardData(CF_ENHMETAFILE, picture));
    CloseClipboard();
    platform::ProcessResult targets = RunTool({"xclip", "-o", "-selection", "clipboard", "-t", "TARGETS"});
    ASSERT_TRUE(targets.Succeeded()) << targets.errorOutput << targets.startError;
    EXPECT_NE(targets.output.find("image/png\n"), std::string::npos) << targets.output;
    platform::ProcessResult png = RunTool({"xclip", "-o", "-selection", "clipboard", "-t", "image/png"});
    ASSERT_TRUE(png.Succeeded()) << png.errorOutput << png.startError;
    CBitmap image;
    ASSERT_TRUE(image.LoadPngData(png.output.data(), png.output.size()));
    const testing_support::Picture got = testing_support::PictureOf(image);
    ASSERT_EQ(got.width, 100);
    ASSERT_EQ(got.height, 50);
    EXPECT_EQ(got.pixels[static_cast<size_t>(25 * 100 + 25)], 0xC80000u);
    EXPECT_EQ(got.pixels[static_cast<size_t>(25 * 100 + 75)], 0x0000C8u);
}
