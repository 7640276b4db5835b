// Window, number and configuration utilities of the support library.
#include <cfloat>
#include <cmath>
#include <cstring>
#include <cwchar>

#include "foundation/Configuration.h"
#include "platform/format.h"
#include "platform/winapi.h"
#include "support/SupportFrame.h"
#include "support/UtilityExports.h"
#include "xmlrpc/xrlConfiguration.h"

namespace {

// The host's callback; the host calls the exports from its user-interface
// thread, which is also the only thread that reads it.
SupportXMLRPCCallback g_xmlrpc_callback = nullptr;

constexpr int kNumberTextSize = 64;
// Shared by all calls of DisplayStringForDouble: the next call overwrites the text behind a
// pointer returned earlier, so a caller that needs two numbers copies the first.
wchar_t g_number_text[kNumberTextSize] = {};

// The configuration chain of "config.xml" at the default folder levels, read
// anew on every call.
std::unique_ptr<xrlConfiguration> LoadConfiguration() {
    return std::make_unique<xrlConfiguration>(L"config.xml", CONFIG_DEFAULT_MAKER, CONFIG_DEFAULT_PRODUCT,
                                              CONFIG_DEFAULT_VERSION);
}

}  // namespace

SupportXMLRPCCallback SupportXMLRPCBlock() { return g_xmlrpc_callback; }

// Returns the callback just stored, not the previous one; nullptr clears it.
SupportXMLRPCCallback SetXMLRPCBlock(SupportXMLRPCCallback callback) {
    g_xmlrpc_callback = callback;
    return callback;
}

HINSTANCE GetInstanceHandle() { return SupportResourceModule(); }

BOOL MySetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags) {
    return SetWindowPos(window, insertAfter, x, y, width, height, flags);
}

void SetWindowToFront(HWND window) { SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); }

// The edges are in the parent's client coordinates and become a size: 10, 20, 110, 70 gives a
// child 100 wide and 50 high at 10, 20.
HWND CreateFrame(HWND parent, int left, int top, int right, int bottom) {
    return CreateWindowExW(0, L"Static", L"", WS_CHILD | WS_VISIBLE, left, top, right - left, bottom - top, parent,
                           nullptr, SupportResourceModule(), nullptr);
}

void DestroyFrame(HWND window) {
    if (window) DestroyWindow(window);
}

int GetNormalWindowRect(HWND window, RECT* rect) {
    WINDOWPLACEMENT placement;
    if (!rect || !IsWindow(window) || !GetWindowPlacement(window, &placement)) return 0;
    const int frameWidth = GetSystemMetrics(SM_CXFRAME), frameHeight = GetSystemMetrics(SM_CYFRAME);
    // The restored rectangle, also for a minimised or maximised window, is shrunk to the inside of
    // its frame; `rect` is written only on success.
    RECT r = placement.rcNormalPosition;
    r.left += frameWidth;
    r.right -= frameWidth;
    r.top += frameHeight + GetSystemMetrics(SM_CYCAPTION);
    r.bottom -= frameHeight;
    *rect = r;
    return 1;
}

HDC GetHDCFromSmalltalkDC(void* drawingContext) {
    if (!drawingContext) return nullptr;
    // The object's first word leads to a second word, that one to a record, and the handle lies 16
    // bytes into the record. memcpy reads them without assuming alignment.
    void* first = nullptr;
    std::memcpy(&first, drawingContext, sizeof first);
    if (!first) return nullptr;
    void* record = nullptr;
    std::memcpy(&record, first, sizeof record);
    if (!record) return nullptr;
    HDC dc = nullptr;
    std::memcpy(&dc, static_cast<const char*>(record) + 16, sizeof dc);
    return dc;
}

// NaN fails both comparisons, and the strict bounds also refuse DBL_MAX itself.
int IsValidDouble(double x) { return x > -DBL_MAX && x < DBL_MAX ? 1 : 0; }

const wchar_t* DisplayStringForDouble(double x, int digits) {
    // What fails this test is an infinity, plus or minus DBL_MAX (about 1.8e308, so beyond 1e308),
    // or NaN, which fails every comparison and falls to the last branch.
    if (x > -DBL_MAX && x < DBL_MAX) {
        // 40 significant digits and the sign, point and exponent fit the buffer.
        const int clamped = digits < 0 ? 0 : (digits > 40 ? 40 : digits);
        // A precision of 0 counts as 1 for %g, so 12.5 with -3 digits becomes 1e+01.
        platform::SNPrintfW(g_number_text, kNumberTextSize, L"%.*lg", clamped, x);
    } else if (x > 1e308) {
        std::wcscpy(g_number_text, L"+Inf");
    } else if (x < -1e308) {
        std::wcscpy(g_number_text, L"-Inf");
    } else {
        std::wcscpy(g_number_text, L"NaN");
    }
    return g_number_text;
}

int StringLength(const wchar_t* text) { return text ? static_cast<int>(std::wcslen(text)) : 0; }

int IsPlatformWindowsNT() { return 0; }

const wchar_t* GetConfigStringPtr(const wchar_t* key) {
    if (!key) return nullptr;
    auto config = LoadConfiguration();
    if (!config->IsOk()) return nullptr;
    const wchar_t* text = config->GetStringPtr(key);
    if (!text) return nullptr;
    // The configuration object ends with this call, so the text is copied into the string behind
    // SupportResultText() and the pointer comes from there. An empty value gives an empty string;
    // nullptr means there is none.
    MyString& result = SupportResultText();
    result.AssignWide(text);
    return result.GetString() ? result.GetString() : L"";
}

int GetConfigBoolean(const wchar_t* key) {
    if (!key) return 0;
    auto config = LoadConfiguration();
    bool value = false;
    return config->IsOk() && config->GetBoolean(key, &value) && value ? 1 : 0;
}
