// Text conversions: UTF-8, UTF-16LE, code page 1252 and the Win32-shaped calls.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "platform/lasterror.h"
#include "platform/text.h"

using namespace platform;

namespace {

std::string Bytes(std::initializer_list<unsigned> values) {
    std::string s;
    for (unsigned v : values) s += static_cast<char>(v);
    return s;
}

TEST(TextUtf8, RoundTripsEveryPlane) {
    // "A", e acute, euro sign, a CJK character and U+1F600 (outside the basic plane).
    const std::wstring wide = L"A\u00E9\u20AC\u4E2D\U0001F600";
    const std::string utf8 = WideToUtf8(wide);
    EXPECT_EQ(utf8, Bytes({0x41, 0xC3, 0xA9, 0xE2, 0x82, 0xAC, 0xE4, 0xB8, 0xAD, 0xF0, 0x9F, 0x98, 0x80}));
    EXPECT_EQ(Utf8ToWide(utf8), wide);
    EXPECT_EQ(Utf8ToWide(""), L"");
    // An embedded NUL is a character like any other.
    EXPECT_EQ(Utf8ToWide(std::string("a\0b", 3)), std::wstring(L"a\0b", 3));
}

TEST(TextUtf8, MalformedInputBecomesReplacementCharacters) {
    // Expected code points from Python's bytes.decode("utf-8", "replace"),
    // which also replaces each maximal ill-formed part by one U+FFFD.
    struct Case {
        std::string bytes;
        std::wstring wide;
    } cases[] = {
        {Bytes({'a', 0x80, 'b'}), L"a\uFFFDb"},                       // lone continuation byte
        {Bytes({0xC3}), L"\uFFFD"},                                    // cut at the end
        {Bytes({0xE2, 0x82, 'x'}), L"\uFFFDx"},                        // cut inside the text
        {Bytes({0xC0, 0xAF}), L"\uFFFD\uFFFD"},                        // overlong '/'
        {Bytes({0xE0, 0x80, 0x80}), L"\uFFFD\uFFFD\uFFFD"},            // overlong NUL
        {Bytes({0xED, 0xA0, 0x80}), L"\uFFFD\uFFFD\uFFFD"},            // encoded surrogate
        {Bytes({0xF4, 0x90, 0x80, 0x80}), L"\uFFFD\uFFFD\uFFFD\uFFFD"},  // above U+10FFFF
        {Bytes({0xF0, 0x9F, 0x98, 'A'}), L"\uFFFDA"},                  // 4-byte form cut short
        {Bytes({0xFF}), L"\uFFFD"},                                    // never a UTF-8 byte
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf8ToWide(c.bytes), c.wide) << "input of " << c.bytes.size() << " bytes";
    }
}

TEST(TextFileName, ANameOfNoUtf8KeepsItsBytesThroughWideTexts) {
    // Expected code points from Python's bytes.decode("utf-8",
    // "surrogateescape"): each byte of an ill-formed part as U+DC00 + byte.
    struct Case {
        std::string bytes;
        std::wstring wide;
    } cases[] = {
        {"/tmp/bytes-\xE9t\xE9/m.vmx", L"/tmp/bytes-\xDCE9t\xDCE9/m.vmx"},     // Latin-1 letters
        {Bytes({0xE2, 0x82, 'x'}), L"\xDCE2\xDC82x"},                       // cut inside the text
        {Bytes({0xED, 0xA0, 0x80}), L"\xDCED\xDCA0\xDC80"},                 // encoded surrogate
        {Bytes({0xC3}), L"\xDCC3"},                                        // cut at the end
        {Bytes({0xFF, 0xC3, 0xA9}), L"\xDCFF\u00E9"},                       // then valid UTF-8
        {"\xC3\xA9t\xC3\xA9 \xE2\x82\xAC", L"\u00E9t\u00E9 \u20AC"},         // valid UTF-8 as ever
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FileNameToWide(c.bytes), c.wide) << c.bytes;
        EXPECT_EQ(WideToFileName(c.wide), c.bytes) << c.bytes;
    }
    // Shown in a message or written to a file, a kept byte is U+FFFD, so the
    // text stays UTF-8.
    EXPECT_EQ(WideToUtf8(FileNameToWide("a\xE9")), "a\xEF\xBF\xBD");
    // Only U+DC80-U+DCFF stand for bytes; other lone surrogates stay U+FFFD.
    const std::wstring other{L'a', static_cast<wchar_t>(0xDC7F), static_cast<wchar_t>(0xD800), L'b'};
    EXPECT_EQ(WideToFileName(other), "a\xEF\xBF\xBD\xEF\xBF\xBD"
                                     "b");
}

TEST(TextUtf8, InvalidWideCharactersBecomeReplacementCharacters) {
    const std::wstring wide{L'a', static_cast<wchar_t>(0xD800), static_cast<wchar_t>(0x110000), L'b'};
    EXPECT_EQ(WideToUtf8(wide), "a\xEF\xBF\xBD\xEF\xBF\xBD"
                                "b");
}

TEST(TextUtf16LE, SurrogatePairsAndUnpairedSurrogates) {
    const std::wstring wide = L"A\u00E9\U0001F600";
    const std::string bytes = WideToUtf16LE(wide);
    EXPECT_EQ(bytes, Bytes({0x41, 0x00, 0xE9, 0x00, 0x3D, 0xD8, 0x00, 0xDE}));
    EXPECT_EQ(Utf16LEToWide(bytes.data(), bytes.size()), wide);

    struct Case {
        std::string bytes;
        std::wstring wide;
    } cases[] = {
        {Bytes({0x3D, 0xD8, 0x41, 0x00}), L"\uFFFDA"},              // high surrogate, then a letter
        {Bytes({0x3D, 0xD8}), L"\uFFFD"},                           // high surrogate at the end
        {Bytes({0x00, 0xDE, 0x41, 0x00}), L"\uFFFDA"},              // low surrogate alone
        {Bytes({0x00, 0xDE, 0x3D, 0xD8}), L"\uFFFD\uFFFD"},         // pair in the wrong order
        {Bytes({0x41, 0x00, 0x42}), L"A"},                          // odd trailing byte ignored
        {Bytes({0x3D, 0xD8, 0x3D, 0xD8, 0x00, 0xDE}), L"\uFFFD\U0001F600"},  // second high pairs
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf16LEToWide(c.bytes.data(), c.bytes.size()), c.wide)
            << "input of " << c.bytes.size() << " bytes";
    }
    EXPECT_EQ(Utf16LEToWide(nullptr, 4), L"");
}

// Code points of the bytes 0x80-0x9F, made once with
//   python3 -c "print([hex(ord(bytes([b]).decode('cp1252'))) for b in range(0x80, 0xA0)])"
// (the codec has no mapping for 0x81, 0x8D, 0x8F, 0x90 and 0x9D; those stand
// for the code point of the same value).
const unsigned kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

TEST(TextCp1252, EveryByteConvertsAndConvertsBack) {
    std::string all;
    for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
    const std::wstring wide = Cp1252ToWide(all);
    ASSERT_EQ(wide.size(), all.size());
    for (int b = 1; b < 256; ++b) {
        const unsigned expected = b >= 0x80 && b < 0xA0 ? kCp1252High[b - 0x80] : static_cast<unsigned>(b);
        EXPECT_EQ(static_cast<unsigned>(wide[b - 1]), expected) << "byte 0x" << std::hex << b;
    }
    bool lossy = true;
    EXPECT_EQ(WideToCp1252(wide, &lossy), all);
    EXPECT_FALSE(lossy);
}

TEST(TextCp1252, UnmappableCharactersBecomeQuestionMarks) {
    struct Case {
        std::wstring wide;
        std::string narrow;
        bool lossy;
    } cases[] = {
        {L"\u20AC 5", "\x80 5", false},
        {L"\u0178\u00FF", "\x9F\xFF", false},
        {L"a?b", "a?b", false},                     // a real question mark is no loss
        {L"\u4E2D", "?", true},                     // not in the code page
        {L"x\U0001F600y", "x?y", true},             // outside the basic plane
        {std::wstring(1, wchar_t(0x80)), "?", true},  // U+0080 has no byte (0x80 is the euro)
    };
    for (const Case& c : cases) {
        bool lossy = !c.lossy;
        EXPECT_EQ(WideToCp1252(c.wide, &lossy), c.narrow);
        EXPECT_EQ(lossy, c.lossy) << c.narrow;
    }
    EXPECT_EQ(WideToCp1252(L"\u4E2D"), "?");  // the flag is optional
}

TEST(TextWin32, MultiByteToWideCharSizesAndLengths) {
    const char* utf8 = "a\xC3\xA9\xF0\x9F\x98\x80";  // a, e acute, U+1F600: 3 characters
    // -1: the terminator is converted and counted.
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, utf8, -1, nullptr, 0), 4);
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, utf8, 7, nullptr, 0), 3);
    wchar_t buffer[8];
    std::fill(std::begin(buffer), std::end(buffer), L'#');
    ASSERT_EQ(MultiByteToWideChar(CP_UTF8, 0, utf8, -1, buffer, 8), 4);
    EXPECT_EQ(std::wstring(buffer), L"a\u00E9\U0001F600");
    EXPECT_EQ(buffer[4], L'#');  // nothing written past the result

    SetLastError(0);
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, utf8, -1, buffer, 3), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));

    // The ANSI code page is 1252.
    ASSERT_EQ(MultiByteToWideChar(CP_ACP, 0, "\x80\x9F", -1, buffer, 8), 3);
    EXPECT_EQ(std::wstring(buffer), L"\u20AC\u0178");
    ASSERT_EQ(MultiByteToWideChar(CP_1252, 0, "\xE9", 1, buffer, 8), 1);
    EXPECT_EQ(buffer[0], L'\u00E9');

    struct Bad {
        UINT codePage;
        const char* src;
        int srcBytes;
        int dstChars;
    } bad[] = {{437, "x", -1, 8}, {CP_UTF8, nullptr, -1, 8}, {CP_UTF8, "x", 0, 8}, {CP_UTF8, "x", -2, 8},
               {CP_UTF8, "x", -1, -1}};
    for (const Bad& b : bad) {
        SetLastError(0);
        EXPECT_EQ(MultiByteToWideChar(b.codePage, 0, b.src, b.srcBytes, buffer, b.dstChars), 0);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    }
}

TEST(TextWin32, WideCharToMultiByteDefaultCharacter) {
    char buffer[16];
    BOOL used = TRUE;
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, L"\u20AC", -1, nullptr, 0, nullptr, &used), 4);
    EXPECT_FALSE(used);
    ASSERT_EQ(WideCharToMultiByte(CP_UTF8, 0, L"\u20AC", -1, buffer, 16, nullptr, nullptr), 4);
    EXPECT_STREQ(buffer, "\xE2\x82\xAC");

    ASSERT_EQ(WideCharToMultiByte(CP_ACP, 0, L"?\u4E2D\u20AC", 3, buffer, 16, nullptr, &used), 3);
    EXPECT_EQ(std::string(buffer, 3), "??\x80");
    EXPECT_TRUE(used);
    ASSERT_EQ(WideCharToMultiByte(CP_ACP, 0, L"?\u4E2D\u20AC", 3, buffer, 16, "_", &used), 3);
    EXPECT_EQ(std::string(buffer, 3), "?_\x80");
    EXPECT_TRUE(used);
    ASSERT_EQ(WideCharToMultiByte(CP_ACP, 0, L"ok", -1, buffer, 16, nullptr, &used), 3);
    EXPECT_FALSE(used);

    SetLastError(0);
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, L"\u20AC", -1, buffer, 3, nullptr, nullptr), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    SetLastError(0);
    EXPECT_EQ(WideCharToMultiByte(850, 0, L"x", -1, buffer, 16, nullptr, nullptr), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

}  // namespace
