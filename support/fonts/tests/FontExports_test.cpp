// The current font, the system's fonts and colours through the library's
// exports, with the installed families as EnumFontFamiliesExW lists them.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <string>
#include <vector>

#include "platform/dc.h"
#include "platform/text.h"
#include "platform/winapi.h"
#include "support/FontExports.h"
#include "support/SupportFrame.h"

namespace {

std::vector<std::wstring> InstalledFamilies() {
    std::vector<std::wstring> names;
    LOGFONTW all{};
    all.lfCharSet = DEFAULT_CHARSET;
    EnumFontFamiliesExW(
        nullptr, &all,
        [](const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM data) {
            reinterpret_cast<std::vector<std::wstring>*>(data)->push_back(font->lfFaceName);
            return 1;
        },
        reinterpret_cast<LPARAM>(&names), 0);
    return names;
}

// The default face the library must choose: the first preferred face that is
// installed, else "Arial".
std::wstring ExpectedDefaultFace() {
    const std::vector<std::wstring> installed = InstalledFamilies();
    for (const wchar_t* face : {L"Tahoma", L"Verdana", L"Arial", L"MS Sans Serif", L"Times New Roman", L"Times",
                                L"Courier New", L"Courier"})
        for (const std::wstring& name : installed)
            if (platform::EqualsNoCase(name, face)) return face;
    return L"Arial";
}

class SupportFonts : public ::testing::Test {
protected:
    void SetUp() override {
        SupportTerminate();
        SupportCurrentFont() = LOGFONTW{};
    }
};

TEST_F(SupportFonts, TheInstalledFamiliesIncludeDejaVu) {
    const std::vector<std::wstring> installed = InstalledFamilies();
    for (const wchar_t* face : {L"DejaVu Sans", L"DejaVu Serif", L"DejaVu Sans Mono"})
        EXPECT_NE(std::find(installed.begin(), installed.end(), face), installed.end()) << platform::WideToUtf8(face);
    EXPECT_TRUE(std::is_sorted(installed.begin(), installed.end()));
}

TEST_F(SupportFonts, SetFontRequestsGiveHeightsSizesAndStyleBits) {
    struct Case {
        const wchar_t* face;
        int size, bold, underline, italic, strikeOut;
        const wchar_t* script;
        int height;  // as stored
        int points;  // FontSize
        int bits;    // GetFontAttributes
    };
    const Case cases[] = {
        {L"DejaVu Sans", 10, 0, 0, 0, 0, nullptr, -13, 10, 64},
        {L"DejaVu Sans", 8, 1, 1, 1, 1, nullptr, -11, 8, 64 | 1 | 2 | 4 | 8},
        {L"Symbol", 12, 0, 0, 0, 0, nullptr, -16, 12, 64 | 16},
        {L"SYMBOLS extra", 9, 0, 0, 0, 0, nullptr, -12, 9, 64 | 16},
        {L"Symbo", 9, 0, 0, 0, 0, nullptr, -12, 9, 64},
        {L"DejaVu Sans", 10, 0, 0, 0, 0, L"oem", -13, 10, 64 | 32},
        {L"DejaVu Sans", 10, 0, 0, 0, 0, L"symbol", -13, 10, 64 | 16},
        {L"DejaVu Sans", 10, 0, 0, 0, 0, L"Symbol", -13, 10, 64},  // scripts are exact, lower case
        {L"DejaVu Sans", 11, 0, 0, 0, 0, nullptr, -15, 11, 64},    // 14.67 rounds to 15
    };
    for (const Case& c : cases) {
        SetFont(c.face, c.size, c.bold, c.underline, c.italic, c.strikeOut, c.script);
        EXPECT_EQ(FontSizeOrg(), c.height) << platform::WideToUtf8(c.face) << " " << c.size;
        EXPECT_EQ(FontSize(), c.points) << platform::WideToUtf8(c.face) << " " << c.size;
        EXPECT_EQ(GetFontSize(), c.points);
        EXPECT_EQ(GetFontAttributes(), c.bits) << platform::WideToUtf8(c.face) << " " << c.size;
        EXPECT_EQ(std::wstring(GetFontName()), std::wstring(c.face));
    }
    // A face name past 31 characters is cut.
    SetFont(L"A face name that runs well past thirty-one characters", 10, 0, 0, 0, 0, nullptr);
    EXPECT_EQ(std::wstring(GetFontName()), L"A face name that runs well past");
}

TEST_F(SupportFonts, HeightsInPoints) {
    struct Case {
        int height;
        int points;
    };
    // Negative heights: -h x 72 / 96; positive: h x 72 / 96 x 0.733, halves up.
    const Case cases[] = {{-13, 10}, {-11, 8}, {-10, 8}, {16, 9}, {0, 0}, {-2, 2}, {-6, 5}, {1, 1}, {30, 16}};
    for (const Case& c : cases) {
        EXPECT_EQ(SupportFontPoints(c.height), c.points) << c.height;
        SupportCurrentFont().lfHeight = c.height;
        EXPECT_EQ(FontSize(), c.points) << c.height;
    }
}

TEST_F(SupportFonts, TheSystemsFontsLoadCheckedAgainstTheInstalledFamilies) {
    const std::wstring defaultFace = ExpectedDefaultFace();
    struct Case {
        const char* name;
        const wchar_t* (*load)();
        const wchar_t* face;  // null: the default
        int height;
        int bits;
    };
    const Case cases[] = {
        {"caption", &CaptionFontName, L"DejaVu Sans", -11, 1 | 64},
        {"small caption", &SmallCaptionFontName, L"DejaVu Sans", -11, 1 | 64},
        {"menu", &MenuFontName, L"DejaVu Sans", -11, 64},
        {"status", &StatusFontName, L"DejaVu Sans", -11, 64},
        {"message", &MessageFontName, L"DejaVu Sans", -11, 64},
        {"icon", &IconFontName, L"DejaVu Sans", -11, 64},
        // The stock fonts' face is not installed: the default font takes over.
        {"GUI", &GUIFontName, nullptr, -10, 64},
        {"system", &SystemFontName, nullptr, -10, 64},
    };
    for (const Case& c : cases) {
        const wchar_t* face = c.load();
        ASSERT_NE(face, nullptr) << c.name;
        const std::wstring expected = c.face ? c.face : defaultFace;
        EXPECT_EQ(std::wstring(face), expected) << c.name;
        EXPECT_EQ(std::wstring(GetFontName()), expected) << c.name;
        EXPECT_EQ(FontSizeOrg(), c.height) << c.name;
        EXPECT_EQ(GetFontAttributes(), c.bits) << c.name;
    }
    EXPECT_EQ(CaptionFontName(), CaptionFontName()) << "one face-name buffer";
    CaptionFontName();
    EXPECT_EQ(FontSize(), 8) << "the caption font's size";
}

TEST_F(SupportFonts, ValidationReplacesWhatIsNotInstalled) {
    const std::wstring defaultFace = ExpectedDefaultFace();
    struct Case {
        const wchar_t* face;
        int charSet;
        const wchar_t* faceAfter;  // null: the default font
        int charSetAfter;
    };
    const Case cases[] = {
        {L"DejaVu Serif", 128, L"DejaVu Serif", 0},  // set to 0 before the font is made
        {L"dejavu sans mono", 255, L"dejavu sans mono", 255},
        {L"DejaVu Sans", 2, L"DejaVu Sans", 2},
        {L"DejaVu Sans", 3, L"DejaVu Sans", 0},
        {L"No Such Face Anywhere", 0, nullptr, 0},
        {L"", 0, nullptr, 0},
    };
    for (const Case& c : cases) {
        SetFont(c.face, 20, 1, 1, 0, 0, nullptr);
        SupportCurrentFont().lfCharSet = static_cast<BYTE>(c.charSet);
        ASSERT_TRUE(SupportValidateCurrentFont()) << platform::WideToUtf8(c.face);
        const LOGFONTW& f = SupportCurrentFont();
        if (c.faceAfter) {
            EXPECT_EQ(std::wstring(f.lfFaceName), c.faceAfter);
            EXPECT_EQ(f.lfHeight, -27) << "the record as it was made";
            EXPECT_EQ(f.lfWeight, FW_BOLD);
        } else {
            EXPECT_EQ(std::wstring(f.lfFaceName), defaultFace) << platform::WideToUtf8(c.face);
            EXPECT_EQ(f.lfHeight, -10);
            EXPECT_EQ(f.lfWeight, FW_NORMAL);
            EXPECT_EQ(f.lfUnderline, 0);
            EXPECT_EQ(f.lfPitchAndFamily, VARIABLE_PITCH | FF_SWISS);
        }
        EXPECT_EQ(f.lfCharSet, c.charSetAfter) << platform::WideToUtf8(c.face);
    }
}

TEST_F(SupportFonts, ColoursAndMetrics) {
    EXPECT_EQ(GetFontColor(), 0);
    EXPECT_EQ(SetFontColor(0x123456), 0x123456);
    EXPECT_EQ(GetFontColor(), 0x123456);
    EXPECT_EQ(SupportFontColor(), 0x123456);
    SetFontColor(0);
    EXPECT_EQ(ToolTipBackground(), GetSysColor(COLOR_INFOBK));
    EXPECT_EQ(ToolTipForeground(), GetSysColor(COLOR_INFOTEXT));
    EXPECT_EQ(GetColorButtonFace(), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(GetColorButtonHighlight(), GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(GetColorButtonShadow(), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_NE(ToolTipBackground(), GetColorButtonShadow());
    EXPECT_EQ(MenuHeight(), 13);
    EXPECT_EQ(GetSystemFont(), GetStockObject(SYSTEM_FONT));
    EXPECT_NE(GetSystemFont(), nullptr);
}

// The library as the host loads it carries every export of this area.
TEST(SupportFontExports, TheLibraryCarriesTheExports) {
    void* library = dlopen(SUPPORT_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    for (const char* name : {"CaptionFontName", "SmallCaptionFontName", "MenuFontName", "StatusFontName", "MessageFontName",
                             "GUIFontName", "SystemFontName", "IconFontName", "GetFontName", "FontSize", "GetFontSize",
                             "FontSizeOrg", "GetFontAttributes", "SetFont", "SetFontColor", "GetFontColor", "GetSystemFont",
                             "MenuHeight", "ToolTipBackground", "ToolTipForeground", "GetColorButtonFace",
                             "GetColorButtonHighlight", "GetColorButtonShadow"})
        EXPECT_NE(dlsym(library, name), nullptr) << name;
    dlclose(library);
}

}  // namespace
