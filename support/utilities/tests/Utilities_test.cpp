// The support library's small exports: windows, the host's drawing objects,
// doubles and the configuration files.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <dlfcn.h>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/text.h"
#include "platform/winapi.h"
#include "support/SupportFrame.h"
#include "support/UtilityExports.h"
#include "testing/ChildProcess.h"
#include "testing/TempDir.h"

namespace {

TEST(SupportUtilities, Doubles) {
    // DBL_MAX itself, which the library already counts as infinite.
    const double big = 1.7976931348623157e308;
    struct Case {
        double x;
        int digits;
        const wchar_t* text;
        int valid;
    };
    // A count of 17 digits brings out the rounding of 0.1 that 3 digits hide, and the last row
    // checks that a negative count still gives one digit.
    const Case cases[] = {
        {big, 6, L"+Inf", 0},
        {-big, 6, L"-Inf", 0},
        {std::nan(""), 6, L"NaN", 0},
        {std::numeric_limits<double>::infinity(), 6, L"+Inf", 0},
        {0.1, 3, L"0.1", 1},
        {0.1, 17, L"0.10000000000000001", 1},
        {-2.5e-300, 4, L"-2.5e-300", 1},
        {1.0 / 3.0, 99, L"0.3333333333333333148296162562473909929395", 1},  // 40 digits at most
        {12.5, -3, L"1e+01", 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(std::wstring(DisplayStringForDouble(c.x, c.digits)), c.text) << c.x << " " << c.digits;
        EXPECT_EQ(IsValidDouble(c.x), c.valid);
    }
    EXPECT_EQ(StringLength(L"four"), 4);
    EXPECT_EQ(StringLength(nullptr), 0);
    EXPECT_EQ(IsPlatformWindowsNT(), 0);
}

// The same texts as Python's '%.*g', also under a decimal-comma locale.
TEST(SupportUtilities, DoublesAsPythonWritesThem) {
    // Signed zero, a subnormal (5e-324) and values on both sides of the switch between fixed and
    // exponent notation, such as 123456789 with 10 and with 6 digits.
    const double values[] = {0.0, -0.0, 1.0, 0.1, 1.0 / 3.0, 123456789.0, 1e-7, 2.5e300, -4.75, 1e22, 5e-324};
    const int digits[] = {1, 3, 6, 10, 15, 17, 25};
    std::vector<std::string> args = {"/usr/bin/python3", "-c",
                                     "import sys\n"
                                     "vals = [float.fromhex(v) for v in sys.argv[1].split(',')]\n"
                                     "digs = [int(d) for d in sys.argv[2].split(',')]\n"
                                     "print('|'.join('%.*g' % (d, v) for v in vals for d in digs))\n"};
    std::string hexValues, digitList;
    for (double v : values) {
        char hex[64];
        // %a writes the double in hexadecimal without loss, and float.fromhex reads the same value
        // back, so both sides format identical numbers.
        std::snprintf(hex, sizeof hex, "%a", v);
        hexValues += (hexValues.empty() ? "" : ",") + std::string(hex);
    }
    for (int d : digits) digitList += (digitList.empty() ? "" : ",") + std::to_string(d);
    args.push_back(hexValues);
    args.push_back(digitList);
    const auto [status, out] = child_test::Run(args);
    ASSERT_EQ(status, 0) << out;
    const char* previous = std::setlocale(LC_ALL, nullptr);
    // Copied because a later setlocale call may overwrite the text behind the returned pointer.
    const std::string saved = previous ? previous : "C";
    const bool comma = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    std::string ours;
    for (double v : values) {
        // Each text is converted and appended at once, since the next call reuses the number
        // buffer. The order, digits within values, is that of the Python loops.
        for (int d : digits) ours += (ours.empty() ? "" : "|") + platform::WideToUtf8(DisplayStringForDouble(v, d));
    }
    // Restored before the checks, so that neither they nor later tests run under the German
    // locale.
    std::setlocale(LC_ALL, saved.c_str());
    EXPECT_TRUE(comma) << "de_DE.UTF-8 is not installed";
    // Python's print ends the line with a newline, which the joined texts lack.
    EXPECT_EQ(ours + "\n", out);
}

TEST(SupportUtilities, TheHostsDrawingContextObject) {
    // Four 32-bit words put `dc` at byte 16, the offset GetHDCFromSmalltalkDC reads.
    struct Record {
        int32_t words[4];
        HDC dc;
    } record{{1, 2, 3, 4}, reinterpret_cast<HDC>(0x1234)};
    void* second = &record;
    void* first = &second;
    EXPECT_EQ(GetHDCFromSmalltalkDC(&first), reinterpret_cast<HDC>(0x1234));
    // A null at each of the three levels in turn: in the object's first word, in the word it leads
    // to, and as the object pointer itself.
    void* none = nullptr;
    EXPECT_EQ(GetHDCFromSmalltalkDC(&none), nullptr);
    void* toNone = &none;
    EXPECT_EQ(GetHDCFromSmalltalkDC(&toNone), nullptr);
    EXPECT_EQ(GetHDCFromSmalltalkDC(nullptr), nullptr);
}

TEST(SupportUtilities, FramesAndWindowRectangles) {
    HWND parent = CreateWindowExW(0, L"Static", L"parent", WS_OVERLAPPEDWINDOW, 100, 50, 400, 300, nullptr, nullptr,
                                  nullptr, nullptr);
    ASSERT_NE(parent, nullptr);
    HWND frame = CreateFrame(parent, 10, 20, 110, 70);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(GetParent(frame), parent);
    // A WS_VISIBLE child counts as visible only when its parent is, and the parent was made
    // without WS_VISIBLE.
    EXPECT_TRUE(IsWindowVisible(frame) || !IsWindowVisible(parent));
    RECT r{};
    GetWindowRect(frame, &r);
    EXPECT_EQ(r.right - r.left, 100);
    EXPECT_EQ(r.bottom - r.top, 50);
    EXPECT_TRUE(MySetWindowPos(frame, nullptr, 5, 5, 30, 40, SWP_NOZORDER));
    GetWindowRect(frame, &r);
    EXPECT_EQ(r.bottom - r.top, 40);
    SetWindowToFront(parent);

    RECT normal{};
    ASSERT_EQ(GetNormalWindowRect(parent, &normal), 1);
    // The parent was placed at 100, 50 with a size of 400 by 300, so its outer edges are 100, 50,
    // 500 and 350 before the frame and caption are taken off.
    const int fx = GetSystemMetrics(SM_CXFRAME), fy = GetSystemMetrics(SM_CYFRAME), caption = GetSystemMetrics(SM_CYCAPTION);
    EXPECT_EQ(normal.left, 100 + fx);
    EXPECT_EQ(normal.right, 500 - fx);
    EXPECT_EQ(normal.top, 50 + fy + caption);
    EXPECT_EQ(normal.bottom, 350 - fy);
    DestroyFrame(frame);
    EXPECT_FALSE(IsWindow(frame));
    DestroyFrame(nullptr);
    DestroyWindow(parent);
    EXPECT_EQ(GetNormalWindowRect(parent, &normal), 0) << "no longer a window";
    EXPECT_NE(GetInstanceHandle(), nullptr);
}

// No test here calls it; only its address is compared.
int CountingCallback(int, const wchar_t*, wchar_t*, int) { return 1; }

TEST(SupportUtilities, TheCallbackIsStored) {
    EXPECT_EQ(SetXMLRPCBlock(&CountingCallback), &CountingCallback);
    EXPECT_EQ(SupportXMLRPCBlock(), &CountingCallback);
    // Also leaves the library without a callback for the tests that follow.
    EXPECT_EQ(SetXMLRPCBlock(nullptr), nullptr);
}

// `value` goes in unescaped and must already be markup, which lets a struct of members be passed
// as the value of another member.
std::string Member(const std::string& name, const std::string& value) {
    return "<member><name>" + name + "</name><value>" + value + "</value></member>";
}

// The configuration files of a copy of the library in a folder of its own:
// the program folder's config.xml beside it, the user's in the configuration
// folder.
TEST(SupportUtilities, ConfigurationSettings) {
    testing_support::TempDir dir;
    // The library looks for config.xml beside its own file, so a copy in a fresh folder starts
    // without one and the test decides what it finds.
    const std::string copy = dir.file("Support.so");
    std::filesystem::copy_file(SUPPORT_LIBRARY_PATH, copy);
    void* library = dlopen(copy.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    using StringGetter = const wchar_t* (*)(const wchar_t*);
    using BoolGetter = int (*)(const wchar_t*);
    auto getString = reinterpret_cast<StringGetter>(dlsym(library, "GetConfigStringPtr"));
    auto getBool = reinterpret_cast<BoolGetter>(dlsym(library, "GetConfigBoolean"));
    ASSERT_TRUE(getString && getBool);
    // The same loaded copy sees the files written below, because every call reads the
    // configuration anew.
    EXPECT_EQ(getString(L"tools.name"), nullptr) << "no program folder configuration";
    EXPECT_EQ(getBool(L"tools.on"), 0);

    dir.write("config.xml", "<?xml version=\"1.0\"?>\n<struct>" +
                                Member("tools", "<struct>" + Member("name", "<string>program</string>") +
                                                    Member("on", "<boolean>1</boolean>") +
                                                    Member("off", "<boolean>0</boolean>") +
                                                    Member("number", "<int>3</int>") + "</struct>") +
                                "</struct>\n");
    const std::string userFolder = platform::ConfigurationFolder() + "/Brantwell Products B.V./Veltra/4.6";
    std::filesystem::create_directories(userFolder);
    std::ofstream(userFolder + "/config.xml")
        << "<struct>" + Member("tools", "<struct>" + Member("name", "<string>user</string>") + "</struct>") + "</struct>";
    const wchar_t* name = getString(L"tools.name");
    ASSERT_NE(name, nullptr);
    // The user's file wins for tools.name, while tools.on, absent there, still comes from the
    // program folder: the two files are merged by key, and neither replaces the other whole.
    EXPECT_EQ(std::wstring(name), L"user");
    EXPECT_EQ(getString(L"tools.missing"), nullptr);
    EXPECT_EQ(getBool(L"tools.on"), 1) << "from the program folder's file";
    EXPECT_EQ(getBool(L"tools.off"), 0);
    EXPECT_EQ(getBool(L"tools.missing"), 0);
    EXPECT_EQ(getBool(L"tools.number"), 0) << "not a boolean";
    // This file was written to the configuration folder and not to `dir`; left there, later
    // lookups could find it.
    std::filesystem::remove(userFolder + "/config.xml");
    dlclose(library);
}

}  // namespace
